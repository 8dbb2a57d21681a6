#pragma once
#include "base/msglog.h"

// Failed checks of the file manager are reported under one source name.
inline void FILEMGR_Failed(const char* message, int line) { AssertFailed(message, "modeling/base/filemgr", line); }
