// Geometry of program windows by index.
#include "plat/control.h"
#include "plat/screen.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/MiniCaption.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

using namespace plat;

namespace {

void Store(const Rect& r, short* left, short* top, short* right, short* bottom) {
  if (left) *left = static_cast<short>(r.left);
  if (top) *top = static_cast<short>(r.top);
  if (right) *right = static_cast<short>(r.right);
  if (bottom) *bottom = static_cast<short>(r.bottom);
}

// A child window is placed in its parent's client coordinates.
Rect InParent(Wnd wnd, Rect screen) {
  const Wnd parent = GetParent(wnd);
  if (!parent || !(GetWindowStyle(wnd) & WS_CHILD)) return screen;
  Point a{screen.left, screen.top}, b{screen.right, screen.bottom};
  ScreenToClient(parent, &a);
  ScreenToClient(parent, &b);
  return {a.x, a.y, b.x, b.y};
}

// Offset of the client origin from the outer corner: the window manager's
// frame and, on palettes, the mini caption the window draws itself.
Point FrameOffset(Wnd wnd, const Window& rec) {
  Point offset = ClientOffset(wnd);
  switch (rec.kind) {
    case 2:
      offset.x += MiniCaption_GetThickness(wnd);
      offset.y += 1;
      break;
    case 3:
    case 6:
    case 9:
      offset.x += 1;
      offset.y += MiniCaption_GetThickness(wnd);
      break;
    default: break;
  }
  return offset;
}

}  // namespace

Rect ClientRectOnScreen(Wnd wnd) {
  Rect client;
  if (!GetClientRect(wnd, &client)) return {};
  Point origin{0, 0};
  ClientToScreen(wnd, &origin);
  return {origin.x, origin.y, origin.x + client.Width(), origin.y + client.Height()};
}

Point ClientOffset(Wnd wnd) {
  Rect outer;
  if (!GetWindowRect(wnd, &outer)) return {};
  const Rect client = ClientRectOnScreen(wnd);
  return {client.left - outer.left, client.top - outer.top};
}

bool IsViewWindowZoomed(short index) { return IsValidWindowIndex(index) && IsZoomed(GetViewWindowHandle(index)); }

void GetViewWindowRect(short index, short* left, short* top, short* right, short* bottom) {
  if (!IsValidWindowIndex(index)) return;
  const Wnd wnd = GetViewWindowHandle(index);
  Rect r;
  if (index >= kFrameWindowIndex) {
    if (!GetWindowRect(wnd, &r)) return;
  } else {
    r = ClientRectOnScreen(wnd);
  }
  Store(r, left, top, right, bottom);
}

void GetWindowRectShort(short index, short* left, short* top, short* right, short* bottom) {
  Rect r;
  if (IsValidWindowIndex(index) && GetWindowRect(GetViewWindowHandle(index), &r)) Store(r, left, top, right, bottom);
}

void MoveViewWindow(short index, short x, short y, short keepFrame) {
  if (!IsValidWindowIndex(index)) return;
  const Wnd wnd = GetViewWindowHandle(index);
  Rect outer;
  if (!GetWindowRect(wnd, &outer)) return;
  Point corner{x, y};
  if (keepFrame == 0)
    if (const Window* rec = WindowFromHandle(wnd)) {
      const Point offset = FrameOffset(wnd, *rec);
      corner = {x - offset.x, y - offset.y};
    }
  const Rect placed = InParent(wnd, outer);
  MoveWindow(wnd, {corner.x, corner.y, corner.x + placed.Width(), corner.y + placed.Height()}, true);
}

bool GetViewWindowPlace(short index, short* x, short* y) {
  if (!IsValidWindowIndex(index)) return false;
  const Wnd wnd = GetViewWindowHandle(index);
  Rect outer;
  if (!GetWindowRect(wnd, &outer)) return false;
  Point corner{outer.left, outer.top};
  if (const Window* rec = WindowFromHandle(wnd)) {
    const Point offset = FrameOffset(wnd, *rec);
    corner = {corner.x + offset.x, corner.y + offset.y};
  }
  if (x) *x = static_cast<short>(corner.x);
  if (y) *y = static_cast<short>(corner.y);
  return true;
}

void SizeViewWindow(short index, short width, short height) {
  if (!IsValidWindowIndex(index)) return;
  const Wnd wnd = GetViewWindowHandle(index);
  if (index == kFrameWindowIndex) ShowWindow(wnd, SW_SHOW);
  if (width == 0 && height == 0) {
    ShowWindow(wnd, SW_SHOWMAXIMIZED);
    return;
  }
  if (width == -1 && height == -1) {
    ShowWindow(wnd, SW_MINIMIZE);
    return;
  }
  Rect outer;
  if (!GetWindowRect(wnd, &outer)) return;
  const Window* rec = WindowFromHandle(wnd);
  Rect wanted{outer.left, outer.top, outer.left + width, outer.top + height};
  if (rec && rec->kind == kDrawingWindow) {
    // The frame, the title and both scroll bars come on top of the client size.
    Rect client;
    GetClientRect(wnd, &client);
    wanted.right += outer.Width() - client.Width();
    wanted.bottom += outer.Height() - client.Height();
  } else if (rec) {
    MiniCaption_AdjustWindowRect(wnd, &wanted);
    wanted = {outer.left, outer.top, outer.left + wanted.Width(), outer.top + wanted.Height()};
  }
  MoveWindow(wnd, InParent(wnd, wanted), true);
}

bool HasPendingPaint(short index) {
  Rect update;
  return IsValidWindowIndex(index) && GetUpdateRect(GetViewWindowHandle(index), &update);
}

void GetWorkArea(short full, short* left, short* top, short* right, short* bottom, short* count) {
  if (count) *count = 1;
  Rect r;
  if (full) {
    if (plat::WorkArea(&r)) {
      r.right -= 1;
      r.bottom -= 1;
    } else if (ScreenRect(&r)) {
      r = {0, 0, r.Width() - 1, r.Height() - 1};
    } else {
      r = {};
    }
  } else {
    if (!GetClientRect(MdiClientWindow(), &r)) r = {};
    r.left += 7;
    r.right -= 3;
  }
  Store(r, left, top, right, bottom);
}

short ScreenMode(short) { return 1; }

short GetDisplayColorBits() { return 8; }

void SetWindowTopmost(Wnd wnd) {
  SetWindowZOrder(wnd, true);
  ShowWindow(wnd, SW_SHOWNA);
}
