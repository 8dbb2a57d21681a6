#include "windows/system/PaletteSnap.h"

#include "cad_entities/core/AppContext.h"
#include "plat/control.h"
#include "plat/screen.h"
#include "plat/window.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr int kWindowReach = 6;
constexpr int kScreenReach = 9;
constexpr int kMaxSnapWindows = 48;
constexpr short kDockedSlots[] = {12, 16};

ShownPaletteWindowsFn gShownPalettes = nullptr;

bool Near(int value, int line, int reach) { return line - reach < value && value < line + reach; }

bool OverlapsVertically(const plat::Rect& o, short y, short h) {
  return o.bottom + kWindowReach >= y && y + h >= o.top - kWindowReach;
}

bool OverlapsHorizontally(const plat::Rect& o, short x, short w) {
  return o.right + kWindowReach >= x && x + w >= o.left - kWindowReach;
}

bool ScreenRectOf(short id, plat::Rect* rect) {
  const plat::Wnd wnd = GetViewWindowHandle(id);
  return wnd && plat::IsWindowVisible(wnd) && plat::GetWindowRect(wnd, rect);
}

}  // namespace

void SnapToLeftEdge(const plat::Rect& o, short* x, short* y, short w, short h) {
  if (!x || !y || !OverlapsVertically(o, *y, h)) return;
  if (Near(*x, o.left, kWindowReach))
    *x = static_cast<short>(o.left);
  else if (Near(*x + w, o.left, kWindowReach))
    *x = static_cast<short>(o.left - w);
}

void SnapToTopEdge(const plat::Rect& o, short* x, short* y, short w, short h) {
  if (!x || !y || !OverlapsHorizontally(o, *x, w)) return;
  if (Near(*y, o.top, kWindowReach))
    *y = static_cast<short>(o.top);
  else if (Near(*y + h, o.top, kWindowReach))
    *y = static_cast<short>(o.top - h);
}

void SnapToRightEdge(const plat::Rect& o, short* x, short* y, short, short h) {
  if (x && y && OverlapsVertically(o, *y, h) && Near(*x, o.right, kWindowReach)) *x = static_cast<short>(o.right);
}

void SnapToBottomEdge(const plat::Rect& o, short* x, short* y, short w, short h) {
  if (!x || !y || !OverlapsHorizontally(o, *x, w)) return;
  if (Near(*y, o.bottom, kWindowReach))
    *y = static_cast<short>(o.bottom);
  else if (Near(*y + h, o.bottom, kWindowReach))
    *y = static_cast<short>(o.bottom - h);
}

void SnapPosition(const plat::Rect* others, int count, const plat::Rect& work, short* x, short* y, short w, short h) {
  if (!x || !y) return;
  for (int i = 0; others && i < count; ++i) {
    SnapToRightEdge(others[i], x, y, w, h);
    SnapToBottomEdge(others[i], x, y, w, h);
    SnapToLeftEdge(others[i], x, y, w, h);
    SnapToTopEdge(others[i], x, y, w, h);
  }
  if (*x >= -(kScreenReach - 1) && *x <= kScreenReach - 1) *x = 0;
  if (*y >= -(kScreenReach - 1) && *y <= kScreenReach - 1) *y = 0;
  if (Near(*x + w, work.right, kScreenReach)) *x = static_cast<short>(work.right - w);
  if (Near(*y + h, work.bottom, kScreenReach)) *y = static_cast<short>(work.bottom - h);
}

void SnapWindowPosition(short moving, short* x, short* y, short w, short h) {
  plat::Rect others[kMaxSnapWindows];
  int count = 0;
  short ids[kMaxSnapWindows];
  const int shown = gShownPalettes ? gShownPalettes(ids, kMaxSnapWindows) : 0;
  for (int i = 0; i < shown && i < kMaxSnapWindows; ++i)
    if (ids[i] != moving && ScreenRectOf(ids[i], &others[count])) ++count;
  for (const short slot : kDockedSlots) {
    if (!globals || !globals->IsPaletteShown(slot) || count >= kMaxSnapWindows) continue;
    const short id = globals->GetWindowSlot(slot);
    if (id != moving && ScreenRectOf(id, &others[count])) ++count;
  }
  plat::Rect work{};
  if (!plat::WorkArea(&work) && !plat::ScreenRect(&work)) work = {0, 0, 0x7FFF, 0x7FFF};
  SnapPosition(others, count, work, x, y, w, h);
}

void SetShownPaletteWindowsSource(ShownPaletteWindowsFn fn) { gShownPalettes = fn; }
