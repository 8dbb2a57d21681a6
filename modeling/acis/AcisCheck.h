#pragma once
// Checking kernel bodies for damage. The check runs on a copy, so the body
// under check never changes.
#include <cstdio>

#include "kernel/Body.h"

class EntData;

// 1 when no error was found. Without a log file the findings go to
// "checkEntity.log" in the per-user temporary folder.
short CheckAcisEntity(kern::Body* body, short* warning, std::FILE* log);
// 1 when "checkEntity.log" holds an error line; a warning line sets the flag.
short ReadCheckEntityLog(short* warning);
short CheckAcisEntitySimple(kern::Body* body);
short CheckEntityAcisBody(EntData* entity);
short CheckEntityAcisBodyLog(EntData* entity, short* warning, std::FILE* log);
