#pragma once
// The thin caption bar of palette windows: at the left or top edge, with a
// close box at its near end and an optional zoom box at its far end.
//
// Palette windows have no frame of the system's: their surface covers the
// whole window rectangle, and the bar is drawn into its edge.
// MiniCaption_RouteClientMouse turns the mouse messages over the frame and the
// bar into their non-client forms, so the bar works from the pump's messages.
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
// The client rectangle inside the frame and the bar.
plat::Rect MiniCaption_ClientRectFor(const plat::Rect& window, std::uint32_t style, int thickness);
// The answer to a non-client hit test, given the default procedure's answer.
int MiniCaption_HitTestFor(const plat::Rect& window, std::uint32_t style, int thickness, plat::Point screen,
                           int defaultHit);
// Smallest size that keeps the bar and its close box whole (thick frames).
plat::Point MiniCaption_MinTrackSize(std::uint32_t style, int thickness);

// The same parts of a window, in screen coordinates.
bool MiniCaption_GetCaptionRect(plat::Wnd wnd, plat::Rect* out);
bool MiniCaption_GetCloseBoxRect(plat::Wnd wnd, plat::Rect* out);
bool MiniCaption_GetZoomBoxRect(plat::Wnd wnd, plat::Rect* out);
// The last square of the bar, whether or not it holds the zoom box.
bool MiniCaption_GetEndBoxRect(plat::Wnd wnd, plat::Rect* out);

void MiniCaption_DrawCaption(plat::Wnd wnd);
void MiniCaption_DrawCloseBox(plat::Wnd wnd, bool pressed);
void MiniCaption_DrawZoomBox(plat::Wnd wnd, bool pressed);
// Run until the left button is released; true when it was released inside the box.
bool MiniCaption_TrackCloseBox(plat::Wnd wnd);
bool MiniCaption_TrackZoomBox(plat::Wnd wnd);
// Moves an outline with the pointer until the left button is released, then
// moves the window there. window: its rectangle; offset: the pointer in it.
void MiniCaption_DragWindow(plat::Wnd wnd, plat::Rect window, plat::Point offset);
// Shows the window's outline at *window and moves it with the pointer (less
// offset, snapped to other palettes) until the primary button is released;
// *window ends where the outline was. The outline is four thin top-level
// windows: X11 offers no device that draws across the whole screen. False
// when the window went away meanwhile.
bool MiniCaption_TrackOutline(plat::Wnd wnd, plat::Rect* window, plat::Point offset);

// For a mouse message over the frame or the bar: sends its non-client form to
// the window and answers true with the result.
bool MiniCaption_RouteClientMouse(plat::Wnd wnd, std::uint32_t message, std::intptr_t lParam, std::intptr_t* result);

std::intptr_t MiniCaptionWndProc(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
