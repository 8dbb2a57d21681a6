#pragma once
// The pop-up menu of a palette window's caption.
#include "windows/system/WindowPlacement.h"

short RunCollapseMenu(const PaletteMenuState& state, short x, short y);
