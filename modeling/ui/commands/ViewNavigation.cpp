#include "ui/commands/ViewNavigation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"
#include "display/view/ShadedRenderOptions.h"
#include "plat/win32_values.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "windows/system/ModifierKeys.h"
#include "windows/system/ShellGlobals.h"

namespace {

bool gNavigating = false;
constexpr int kArrowScroll = 202;
constexpr double kArrowDegrees = 5.0;
constexpr double kDegreesPerPixel = 0.5;
constexpr short kViewNavigationPanCursor = 9;

double PixelsPerUnitX(const ViewClass& v) {
  const double w = v.windowMax.x - v.windowMin.x;
  return w > 0 ? (v.screenRight - v.screenLeft) / w : 1.0;
}
double PixelsPerUnitY(const ViewClass& v) {
  const double h = v.windowMax.y - v.windowMin.y;
  return h > 0 ? (v.screenBottom - v.screenTop) / h : 1.0;
}

// Moves the model window so that the picture follows the mouse by (dx, dy) pixels.
void PanBy(int dx, int dy) {
  if (!gCurView) return;
  ViewClass& v = *gCurView;
  const double ux = dx / PixelsPerUnitX(v), uy = dy / PixelsPerUnitY(v);
  v.windowMin.x -= ux;
  v.windowMax.x -= ux;
  v.windowMin.y += uy;
  v.windowMax.y += uy;
  if (globals) globals->ViewChanged = 1;
}

// Dragging down by one pixel zooms out by one percent, up zooms in.
void ZoomBy(int dy) {
  if (!gCurView || dy == 0) return;
  ViewClass& v = *gCurView;
  const double factor = std::pow(1.01, dy);
  const double cx = (v.windowMin.x + v.windowMax.x) / 2, cy = (v.windowMin.y + v.windowMax.y) / 2;
  const double hw = (v.windowMax.x - v.windowMin.x) / 2 * factor, hh = (v.windowMax.y - v.windowMin.y) / 2 * factor;
  v.windowMin.x = cx - hw;
  v.windowMax.x = cx + hw;
  v.windowMin.y = cy - hh;
  v.windowMax.y = cy + hh;
  if (globals) globals->ViewChanged = 1;
}

Pt3D RotateAbout(const Pt3D& p, const Pt3D& axis, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return c * p + s * Pt3DCross(axis, p) + (1 - c) * Pt3DDot(axis, p) * axis;
}

void RememberView() {
  if (gCurView) gCurView->RememberPlacement();
}

// The view after a drawn change: the chosen shaded mode comes back.
void RedrawCheck() {
  if (gRenderOptions && gRenderOptions->IsModeChanged())
    gRenderOptions->CurrentMode = gRenderOptions->StaticMode;
}

// Follows the held button; step gets the motion since the last event.
template <typename Step>
void ViewNavigationFollowDrag(short x, short y, Step step) {
  short lastX = x, lastY = y;
  for (;;) {
    short ex = lastX, ey = lastY, buttons = 0, window = -1;
    std::uint8_t key = kNoKey;
    ToolkitNextEvent(&ex, &ey, &key, &buttons, &window, kWaitMode);
    if (ToolChanged || QuitRequested) return;
    if (window != -1 && (ex != lastX || ey != lastY)) {
      step(ex - lastX, ey - lastY);
      lastX = ex;
      lastY = ey;
    }
    if (buttons == 0) return;
  }
}

bool SlotSet(short slot) {
  const int* value = KeyStateSlot(slot);
  return value && *value != 0;
}

bool SpaceBound() {
  const ToolInputHooks& hooks = GetToolInputHooks();
  return hooks.isKeyBound && hooks.isKeyBound(kKeySpace);
}

bool NavigateSpacePan(std::uint8_t key) {
  if (key != kKeySpace || SpaceBound()) return false;
  bool panned = false;
  while (IsKeyDown(plat::VK_SPACE) && ToolChanged == 0 && QuitRequested == 0) {
    SetToolCursorMode(1, kViewNavigationPanCursor, -1);
    short x = 0, y = 0, buttons = 0, window = -1;
    std::uint8_t k = kNoKey;
    ToolkitNextEvent(&x, &y, &k, &buttons, &window, kWaitMode);
    if (buttons == kButtonPrimary && window != -1) {
      ViewPanDrag(x, y);
      panned = true;
    }
  }
  SetToolCursorMode(2, 0, -1);
  if (panned) RedrawCheck();
  return true;
}

bool NavigateZoom(short button, short x, short y) {
  if (button != kButtonSecondary || !SlotSet(2)) return false;
  ViewZoomDrag(x, y);
  ToolkitTrackMouse();
  RedrawCheck();
  return true;
}

bool NavigatePan(short button, short x, short y) {
  if (!(button == kButtonMiddle || (button == kButtonSecondary && SlotSet(3)))) return false;
  ViewPanDrag(x, y);
  ToolkitTrackMouse();
  RedrawCheck();
  return true;
}

bool NavigateRotate(short button, short x, short y) {
  if (button != kButtonSecondary || !SlotSet(11)) return false;
  ViewRotateDrag(x, y);
  ToolkitTrackMouse();
  RedrawCheck();
  return true;
}

bool NudgesSelection() {
  const ToolInputHooks& hooks = GetToolInputHooks();
  return globals && globals->CommandGroup == 100 && globals->CommandItem == 0 && hooks.selectedCount &&
         hooks.selectedCount() > 0 && CurrentGeneralPrefs().NudgeDistance != 0.0;
}

}  // namespace

bool NavigationRunning() { return gNavigating; }

bool ToolViewNavigation(std::uint8_t* key, short* button, short x, short y, short) {
  if (gNavigating) return true;
  if (!key || !button) return false;
  // Ctrl and Shift serve the drags here, not the gestures.
  const std::uint8_t gestures = GestureSwitch;
  GestureSwitch = 0;
  gNavigating = true;
  bool ran = NavigateSpacePan(*key);
  ran = NavigateZoom(*button, x, y) || ran;
  ran = NavigatePan(*button, x, y) || ran;
  ran = NavigateRotate(*button, x, y) || ran;
  if (ran) {
    *button = 0;
    *key = kNoKey;
  }
  gNavigating = false;
  GestureSwitch = gestures;
  return ran;
}

void ViewPanDrag(short x, short y) {
  RememberView();
  ViewNavigationFollowDrag(x, y, [](int dx, int dy) { PanBy(dx, dy); });
}

void ViewZoomDrag(short x, short y) {
  RememberView();
  ViewNavigationFollowDrag(x, y, [](int, int dy) { ZoomBy(dy); });
}

void ViewRotateDrag(short x, short y) {
  RememberView();
  ViewNavigationFollowDrag(x, y, [](int dx, int dy) {
    RotateView(2, dx * kDegreesPerPixel);
    RotateView(1, dy * kDegreesPerPixel);
  });
}

void ScrollView(short direction, int pixels) {
  if (direction == 0)
    PanBy(pixels, 0);
  else
    PanBy(0, pixels);
}

void RotateView(short axis, double degrees) {
  if (!gCurView || degrees == 0.0 || (axis != 1 && axis != 2)) return;
  ViewClass& v = *gCurView;
  Pt3D z = v.eye - v.target;
  Pt3D y = v.up;
  Pt3D x = Pt3DCross(y, z);
  if (x.Normalize() == 0) return;
  Pt3D about = axis == 2 ? y : x;
  if (about.Normalize() == 0) return;
  const double radians = degrees * std::numbers::pi / 180.0;
  v.eye = v.target + RotateAbout(z, about, radians);
  v.up = RotateAbout(v.up, about, radians);
  if (globals) globals->ViewChanged = 1;
}

void ToolArrowKeys(std::uint8_t key) {
  if (key < kKeyLeft || key > kKeyDown || NudgesSelection()) return;
  RememberView();
  const bool shift = SlotSet(3);
  // Without Shift the keys step the view a fiftieth of its box, as the
  // scroll bars' arrows do.
  const auto scroll = [](short vertical, int code) {
    if (gCurView) gCurView->Scroll(vertical, code);
  };
  switch (key) {
    case kKeyLeft: shift ? RotateView(2, kArrowDegrees) : scroll(0, kArrowScroll); break;
    case kKeyRight: shift ? RotateView(2, -kArrowDegrees) : scroll(0, -kArrowScroll); break;
    case kKeyUp: shift ? RotateView(1, kArrowDegrees) : scroll(1, kArrowScroll); break;
    default: shift ? RotateView(1, -kArrowDegrees) : scroll(1, -kArrowScroll); break;
  }
}

bool ZoomViewToScreenRect(short mode, short x1, short y1, short x2, short y2) {
  if (!gCurView || (mode != 3 && mode != 5) || x1 == x2 || y1 == y2) return false;
  ViewClass& v = *gCurView;
  if (v.screenRight - v.screenLeft <= 0 || v.screenBottom - v.screenTop <= 0) return false;
  v.RememberPlacement();
  // The view's own rectangle zoom keeps both scales equal.
  return v.ZoomWindow(mode, x1, y1, x2, y2) != 0;
}

bool PreviousView(int count) {
  if (!gCurView || !gCurView->PreviousView(count)) return false;
  if (globals) globals->ViewChanged = 1;
  return true;
}
