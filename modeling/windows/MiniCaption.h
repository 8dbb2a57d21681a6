#pragma once
// The thin caption bar of palette windows: at the left or top edge, with a
// close box at its near end and an optional zoom box at its far end.
#include <cstdint>

#include "plat/types.h"

constexpr std::uint32_t kMiniCaptionLeft = 0x8000;
constexpr std::uint32_t kMiniCaptionTop = 0x4000;
constexpr std::uint32_t kMiniCaptionZoomBox = 0x10000;
// Command sent to the window when its zoom box is clicked.
constexpr std::uint16_t kZoomBoxCommand = 1025;

// Hit-test codes used by the bar
constexpr int kHitCaption = 2;
constexpr int kHitSysMenu = 3;
constexpr int kHitMaxButton = 9;

// The system caption height the bar is derived from.
constexpr int kSystemCaptionHeight = 18;

// Bar thickness for a system caption height: half of it plus 1.
int MiniCaption_ThicknessFor(int systemCaptionHeight);
// The stored thickness plus 1, as callers place windows by it.
int MiniCaption_GetThickness(plat::Wnd wnd);
void MiniCaption_AdjustWindowRect(plat::Wnd wnd, plat::Rect* rect);

// Parts of the bar for a window rectangle and style (screen coordinates);
// false with an empty rectangle when the part does not exist.
bool MiniCaption_CaptionRectFor(const plat::Rect& window, std::uint32_t style, int thickness, plat::Rect* out);
bool MiniCaption_CloseBoxRectFor(const plat::Rect& window, std::uint32_t style, int thickness, plat::Rect* out);
bool MiniCaption_ZoomBoxRectFor(const plat::Rect& window, std::uint32_t style, int thickness, plat::Rect* out);
// The answer to a non-client hit test, given the default procedure's answer.
int MiniCaption_HitTestFor(const plat::Rect& window, std::uint32_t style, int thickness, plat::Point screen,
                           int defaultHit);

std::intptr_t MiniCaptionWndProc(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
