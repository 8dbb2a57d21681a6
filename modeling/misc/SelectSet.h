#pragma once
// The shell's side of the global selection: the set itself lives with the
// entities; this adds the command that runs the selection tools.
#include "cad_entities/core/SelectSet.h"

void SelectionToolsCommand();
