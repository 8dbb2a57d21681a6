// Geometry of program windows by index.
#include "plat/control.h"
#include "plat/screen.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/MiniCaption.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

void Store(const plat::Rect& r, short* left, short* top, short* right, short* bottom) {
  if (left) *left = static_cast<short>(r.left);
  if (top) *top = static_cast<short>(r.top);
  if (right) *right = static_cast<short>(r.right);
  if (bottom) *bottom = static_cast<short>(r.bottom);
}

// A child window is placed in its parent's client coordinates.
plat::Rect InParent(plat::Wnd wnd, plat::Rect screen) {
  const plat::Wnd parent = plat::GetParent(wnd);
  if (!parent || !(plat::GetWindowStyle(wnd) & plat::WS_CHILD)) return screen;
  plat::Point a{screen.left, screen.top}, b{screen.right, screen.bottom};
  plat::ScreenToClient(parent, &a);
  plat::ScreenToClient(parent, &b);
  return {a.x, a.y, b.x, b.y};
}

// Offset of the client origin from the outer corner: the window manager's
// frame and, on palettes, the mini caption the window draws itself.
plat::Point FrameOffset(plat::Wnd wnd, const Window& rec) {
  plat::Point offset = ClientOffset(wnd);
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

plat::Rect ClientRectOnScreen(plat::Wnd wnd) {
  plat::Rect client;
  if (!plat::GetClientRect(wnd, &client)) return {};
  plat::Point origin{0, 0};
  plat::ClientToScreen(wnd, &origin);
  return {origin.x, origin.y, origin.x + client.Width(), origin.y + client.Height()};
}

plat::Point ClientOffset(plat::Wnd wnd) {
  plat::Rect outer;
  if (!plat::GetWindowRect(wnd, &outer)) return {};
  const plat::Rect client = ClientRectOnScreen(wnd);
  return {client.left - outer.left, client.top - outer.top};
}

bool IsViewWindowZoomed(short index) { return IsValidWindowIndex(index) && plat::IsZoomed(GetViewWindowHandle(index)); }

void GetViewWindowRect(short index, short* left, short* top, short* right, short* bottom) {
  if (!IsValidWindowIndex(index)) return;
  const plat::Wnd wnd = GetViewWindowHandle(index);
  plat::Rect r;
  if (index >= kFrameWindowIndex) {
    if (!plat::GetWindowRect(wnd, &r)) return;
  } else {
    r = ClientRectOnScreen(wnd);
  }
  Store(r, left, top, right, bottom);
}

void GetWindowRectShort(short index, short* left, short* top, short* right, short* bottom) {
  plat::Rect r;
  if (IsValidWindowIndex(index) && plat::GetWindowRect(GetViewWindowHandle(index), &r)) Store(r, left, top, right, bottom);
}

void MoveViewWindow(short index, short x, short y, short keepFrame) {
  if (!IsValidWindowIndex(index)) return;
  const plat::Wnd wnd = GetViewWindowHandle(index);
  plat::Rect outer;
  if (!plat::GetWindowRect(wnd, &outer)) return;
  plat::Point corner{x, y};
  if (keepFrame == 0)
    if (const Window* rec = WindowFromHandle(wnd)) {
      const plat::Point offset = FrameOffset(wnd, *rec);
      corner = {x - offset.x, y - offset.y};
    }
  const plat::Rect placed = InParent(wnd, outer);
  plat::MoveWindow(wnd, {corner.x, corner.y, corner.x + placed.Width(), corner.y + placed.Height()}, true);
}

bool GetViewWindowPlace(short index, short* x, short* y) {
  if (!IsValidWindowIndex(index)) return false;
  const plat::Wnd wnd = GetViewWindowHandle(index);
  plat::Rect outer;
  if (!plat::GetWindowRect(wnd, &outer)) return false;
  plat::Point corner{outer.left, outer.top};
  if (const Window* rec = WindowFromHandle(wnd)) {
    const plat::Point offset = FrameOffset(wnd, *rec);
    corner = {corner.x + offset.x, corner.y + offset.y};
  }
  if (x) *x = static_cast<short>(corner.x);
  if (y) *y = static_cast<short>(corner.y);
  return true;
}

void SizeViewWindow(short index, short width, short height) {
  if (!IsValidWindowIndex(index)) return;
  const plat::Wnd wnd = GetViewWindowHandle(index);
  if (index == kFrameWindowIndex) plat::ShowWindow(wnd, plat::SW_SHOW);
  if (width == 0 && height == 0) {
    plat::ShowWindow(wnd, plat::SW_SHOWMAXIMIZED);
    return;
  }
  if (width == -1 && height == -1) {
    plat::ShowWindow(wnd, plat::SW_MINIMIZE);
    return;
  }
  plat::Rect outer;
  if (!plat::GetWindowRect(wnd, &outer)) return;
  const Window* rec = WindowFromHandle(wnd);
  plat::Rect wanted{outer.left, outer.top, outer.left + width, outer.top + height};
  if (rec && rec->kind == kDrawingWindow) {
    // The frame, the title and both scroll bars come on top of the client size.
    plat::Rect client;
    plat::GetClientRect(wnd, &client);
    wanted.right += outer.Width() - client.Width();
    wanted.bottom += outer.Height() - client.Height();
  } else if (rec) {
    MiniCaption_AdjustWindowRect(wnd, &wanted);
    wanted = {outer.left, outer.top, outer.left + wanted.Width(), outer.top + wanted.Height()};
  }
  plat::MoveWindow(wnd, InParent(wnd, wanted), true);
}

bool HasPendingPaint(short index) {
  plat::Rect update;
  return IsValidWindowIndex(index) && plat::GetUpdateRect(GetViewWindowHandle(index), &update);
}

void GetWorkArea(short full, short* left, short* top, short* right, short* bottom, short* count) {
  if (count) *count = 1;
  plat::Rect r;
  if (full) {
    if (plat::WorkArea(&r)) {
      r.right -= 1;
      r.bottom -= 1;
    } else if (plat::ScreenRect(&r)) {
      r = {0, 0, r.Width() - 1, r.Height() - 1};
    } else {
      r = {};
    }
  } else {
    if (!plat::GetClientRect(MdiClientWindow(), &r)) r = {};
    r.left += 7;
    r.right -= 3;
  }
  Store(r, left, top, right, bottom);
}

short ScreenMode(short) { return 1; }

short GetDisplayColorBits() { return 8; }

void SetWindowTopmost(plat::Wnd wnd) {
  plat::SetWindowZOrder(wnd, true);
  plat::ShowWindow(wnd, plat::SW_SHOWNA);
}
