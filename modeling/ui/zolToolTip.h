#pragma once
// The one tooltip window of the program: a small topmost pop-up with a thin
// border that shows one line of text next to the pointer. Palettes and
// dialog controls drive it through ToolTipControl (or ShowToolTip and
// HideToolTip); the application creates it after start-up and destroys it
// after the main loop.
#include <cstdint>

#include "plat/types.h"

constexpr short kToolTipHide = 0;
constexpr short kToolTipShow = 1;
constexpr short kToolTipCreate = 2;
constexpr short kToolTipDestroy = 3;

// 0 hides a shown tooltip; 1 shows text (cut to 255 characters) next to the
// screen point (x, y), nothing for an empty text or before creation; 2
// creates the window (owned by the frame window); 3 destroys it. Other codes
// do nothing.
void ToolTipControl(short code, int x, int y, const char* text);
// Places rect (its size kept) next to the pointer's box from (x, y) to
// (x + 6, y + 16): right of and below it, else left of or above it, always
// inside the screen's work area.
void PlaceToolTipRect(int x, int y, plat::Rect* rect);
// The window procedure's handling of the tooltip class.
std::intptr_t ToolTipMessage(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
plat::Wnd ToolTipWindow();

// The toolkit's entry points: x, y are in the window's client coordinates
// (screen coordinates without a window).
void HideToolTip(short flag);
void ShowToolTip(plat::Wnd window, std::int32_t tooltipId, int x, int y, const char* text);
// The text shown last; empty once hidden.
const char* LastToolTip();
