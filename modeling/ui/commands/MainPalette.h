#pragma once
// The main tool palette: the column of the program's principal tools at the
// left of the screen (command group 100). Item i stands for the sub-palette
// of group i, which the tool areas attach.
#include "ui/commands/PopUpClass.h"

constexpr short kMainPaletteGroup = 100;
constexpr short kMainPaletteItems = 13;
constexpr short kMainPaletteX = 0;
constexpr short kMainPaletteY = 72;

extern PopUpClass* MainPalette;
// Screen y just below the main palette; the view tools stand 3 pixels lower.
extern short MainPaletteBottom;

// Builds, lays out and registers the main palette; false when its window
// could not be made or the table was full.
bool BuildMainToolPalette();
