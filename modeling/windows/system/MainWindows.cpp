/*
 * Defines the two shared window handles, both starting at 0.
 */
#include "windows/system/MainWindows.h"

plat::Wnd gFrameWindow = 0;
plat::Wnd gMDIClientWindow = 0;
