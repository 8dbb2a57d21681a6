#pragma once
// Dump hooks that kernel routines call with a file name such as "blend.sat".
// They write nothing.
#include <vector>

#include "kernel/Body.h"

inline void AcisDebugSaveEntity(const char* /*fileName*/, const kern::Body* /*body*/, int /*flag*/) {}
inline void AcisDebugSaveList(const char* /*fileName*/, const std::vector<kern::Body*>& /*bodies*/, int /*flag*/) {}
