#include "windows/ProgramIcons.h"

#include <cstring>

// Scans the table for an exact, case-sensitive match; a null name finds nothing.
const ProgramIconData* FindProgramIcon(const char* name) {
  for (int i = 0; name && i < kProgramIconCount; ++i)
    if (std::strcmp(kProgramIcons[i].name, name) == 0) return &kProgramIcons[i];
  return nullptr;
}
