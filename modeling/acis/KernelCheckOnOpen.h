#pragma once
// The check of kernel bodies read from model records, which the filing
// preference "AcisCheckOnOpen" switches on.
#include "kernel/Body.h"

class EntData;

bool KernelCheckOnOpen();
// Checks a body restored for the entity. False only when the check could not
// run; the faults a check finds leave the body as it is and are written to
// the log in one entry.
bool CheckRestoredBody(EntData* entity, kern::Body& body);
