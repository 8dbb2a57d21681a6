#pragma once
// Background colours of program windows.
#include "math/RGBColor.h"

// Gives the window (by index) a background colour. The status line takes the
// system menu colour once, on the first call for it, which also becomes the
// panel background shared with the palettes; later calls for it do nothing.
// Nothing for an index without a window.
void SetWindowBkColor(short index, RGBColor color);
// The colour given last; false when the window was never given one.
bool GetWindowBkColor(short index, RGBColor* color);
// The panel background of the status line and the palettes (the system menu
// colour once the status line has taken it).
RGBColor PanelBackground();
// Starts again as at program start (tests).
void ResetWindowBackgrounds();
