#include "windows/system/ProgramWindows.h"

#include <array>

#include "cad_entities/core/AppContext.h"
#include "plat/drop.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/MainWindows.h"
#include "windows/system/MiniCaption.h"
#include "windows/system/Window.h"

using namespace plat;

namespace {

std::array<Wnd, kWindowTableSize> gTable{};

// Mini-caption bits of the palette kinds.
constexpr std::uint32_t kPaletteBase = WS_POPUP | WS_BORDER | WS_SYSMENU;

bool StyleForKind(short kind, std::uint32_t& style) {
  switch (kind) {
    case 2: style = kPaletteBase | kMiniCaptionLeft; return true;
    case 3:
    case 9: style = kPaletteBase | kMiniCaptionTop; return true;
    case 4: style = WS_POPUP | WS_BORDER; return true;
    case 6: style = kPaletteBase | kMiniCaptionTop | kMiniCaptionZoomBox; return true;
    case 11:
    case 12:
    case 13: style = WS_CHILD; return true;
    default: return false;
  }
}

}  // namespace

void ClearWindowTable() {
  for (short i = 0; i < kFrameWindowIndex; ++i) gTable[static_cast<std::size_t>(i)] = 0;
}

bool IsValidWindowIndex(short index) {
  return index >= 0 && index < kWindowTableSize && gTable[static_cast<std::size_t>(index)] != 0;
}

short FindFreeWindowSlot() {
  for (short i = 0; i < kFrameWindowIndex; ++i)
    if (!gTable[static_cast<std::size_t>(i)]) return i;
  return -1;
}

Wnd GetViewWindowHandle(short index) { return IsValidWindowIndex(index) ? gTable[static_cast<std::size_t>(index)] : 0; }

void SetFrameWindows(Wnd frame, Wnd mdiClient) {
  gTable[kFrameWindowIndex] = frame;
  gTable[kMdiClientIndex] = mdiClient;
  // The OpenGL layer reads the two handles through its own globals.
  gFrameWindow = frame;
  gMDIClientWindow = mdiClient;
}

Wnd FrameWindow() { return gTable[kFrameWindowIndex]; }
Wnd MdiClientWindow() { return gTable[kMdiClientIndex]; }

bool CreateFrameWindow() {
  Rect area;
  if (!WorkArea(&area)) {
    if (!ScreenRect(&area)) area = {0, 0, 1024, 768};
    area.bottom -= 32;
  }
  const Wnd frame = CreateWindow(kFrameClass, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, area, 0, 0);
  if (!frame || !MdiClientWindow()) {
    if (frame) DestroyWindow(frame);
    SetFrameWindows(0, 0);
    return false;
  }
  DragAcceptFiles(MdiClientWindow(), true);
  return true;
}

Wnd MdiCreateDocWindow(short left, short top, short width, short height) {
  const Wnd client = MdiClientWindow();
  if (!client) return 0;
  Rect rect{left, top, left + width, top + height};
  if (const Wnd active = static_cast<Wnd>(SendMessage(client, WM_MDIGETACTIVE, 0, 0))) {
    // Placed by the system: a little below and right of the active child.
    Rect client;
    GetClientRect(active, &client);
    Point origin{0, 0};
    ClientToScreen(active, &origin);
    Point clientOrigin{0, 0};
    ClientToScreen(MdiClientWindow(), &clientOrigin);
    const int x = origin.x - clientOrigin.x + 24, y = origin.y - clientOrigin.y + 24;
    rect = {x, y, x + width, y + height};
  }
  return CreateWindow(kChildClass, "Untitled", WS_CHILD | WS_HSCROLL | WS_VSCROLL, WS_EX_MDICHILD, rect, client, 0);
}

bool CreateProgramWindow(Window* record) {
  if (!record) return false;
  const short slot = FindFreeWindowSlot();
  if (slot < 0) return false;
  Wnd wnd = 0;
  if (record->kind == kDrawingWindow) {
    wnd = MdiCreateDocWindow(record->left, record->top, static_cast<short>(record->right - record->left),
                             static_cast<short>(record->bottom - record->top));
    if (wnd) DragAcceptFiles(wnd, true);
  } else {
    std::uint32_t style = 0;
    if (!StyleForKind(record->kind, style)) return false;
    const bool child = (style & WS_CHILD) != 0;
    const std::uint32_t exStyle = child ? 0 : WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    Rect rect{record->left, record->top, record->right, record->bottom};
    wnd = CreateWindow(kMenuClass, "", style, exStyle, rect, FrameWindow(), 0);
    if (wnd && record->kind != 12 && record->kind != 13) {
      MiniCaption_AdjustWindowRect(wnd, &rect);
      // The rectangle is where the window's own area goes: the window
      // manager's frame lies around it.
      const Point frame = ClientOffset(wnd);
      MoveWindow(wnd, {rect.left - frame.x, rect.top - frame.y, rect.right - frame.x, rect.bottom - frame.y}, false);
    }
  }
  if (!wnd) return false;
  gTable[static_cast<std::size_t>(slot)] = wnd;
  SetWindowLong(wnd, kWindowTagOffset, kWindowTag);
  SetWindowLong(wnd, kWindowRecordOffset, reinterpret_cast<std::intptr_t>(record));
  record->index = slot;
  return true;
}

void DestroyProgramWindow(short index) {
  if (!IsValidWindowIndex(index) || index >= kFrameWindowIndex) return;
  const Wnd wnd = gTable[static_cast<std::size_t>(index)];
  SetWindowLong(wnd, kWindowTagOffset, 0);
  SetWindowLong(wnd, kWindowRecordOffset, 0);
  DestroyWindow(wnd);
  gTable[static_cast<std::size_t>(index)] = 0;
}

void DestroyFrameWindows() {
  if (const Wnd client = MdiClientWindow()) DestroyWindow(client);
  if (const Wnd frame = FrameWindow()) DestroyWindow(frame);
  SetFrameWindows(0, 0);
}

Window* WindowFromHandle(Wnd wnd) {
  if (!wnd || !IsWindow(wnd) || GetWindowLong(wnd, kWindowTagOffset) != kWindowTag) return nullptr;
  auto* record = reinterpret_cast<Window*>(GetWindowLong(wnd, kWindowRecordOffset));
  return record && record->signature == kWindowSignature ? record : nullptr;
}

short WindowIdFromHandle(Wnd wnd) {
  const Window* record = WindowFromHandle(wnd);
  return record ? record->index : -1;
}

short ShowDocWindow(short index, short mode) {
  if (globals && globals->Printing) return 1;
  if (!IsValidWindowIndex(index)) return 0;
  const Wnd wnd = gTable[static_cast<std::size_t>(index)];
  const Window* record = WindowFromHandle(wnd);
  if (mode == kShowHide) {
    ShowWindow(wnd, SW_HIDE);
  } else if (mode == 2 || mode == 3 || mode == 5) {
    if (record && record->kind == kDrawingWindow) {
      ShowWindow(wnd, SW_SHOW);
      SendMessage(MdiClientWindow(), WM_MDIACTIVATE, static_cast<std::uintptr_t>(wnd), 0);
      SetFocus(wnd);
    } else {
      ShowWindow(wnd, index == kFrameWindowIndex ? SW_SHOW : SW_SHOWNA);
    }
  }
  return static_cast<short>(wnd & 0xFFFF);
}

void SetViewWindowTitle(short index, const char* text) {
  if (!IsValidWindowIndex(index)) return;
  const Wnd wnd = GetViewWindowHandle(index);
  SetWindowText(wnd, text);
  if (GetWindowStyle(wnd) & (kMiniCaptionLeft | kMiniCaptionTop)) MiniCaption_DrawCaption(wnd);
}

bool IsViewWindowIconic(short index) { return IsValidWindowIndex(index) && IsIconic(GetViewWindowHandle(index)); }

void GetViewWindowSize(short index, short* width, short* height) {
  Rect r;
  if (!IsValidWindowIndex(index) || !GetClientRect(GetViewWindowHandle(index), &r)) r = {};
  if (width) *width = static_cast<short>(r.Width());
  if (height) *height = static_cast<short>(r.Height());
}

void InvalidateViewRect(short index, short left, short top, short right, short bottom) {
  if (!IsValidWindowIndex(index)) return;
  const Rect r{left, top, right, bottom};
  InvalidateRect(GetViewWindowHandle(index), right < left ? nullptr : &r, false);
}

void SetWindowScrollBar(short index, short bar, short position) {
  if (!IsValidWindowIndex(index) || (bar != 1 && bar != 2)) return;
  const Wnd wnd = GetViewWindowHandle(index);
  const int which = bar == 1 ? SB_HORZ : SB_VERT;
  if (!SetScrollRange(wnd, which, 0, 100)) return;
  SetScrollPos(wnd, which, position);
}

void EnableViewScrollBars(short index, short on) {
  if (IsValidWindowIndex(index)) EnableScrollBars(GetViewWindowHandle(index), on != 0);
}

void ViewScreenToClient(short index, short* x, short* y) {
  Point p{x ? *x : 0, y ? *y : 0};
  if (!IsValidWindowIndex(index) || !ScreenToClient(GetViewWindowHandle(index), &p)) return;
  if (x) *x = static_cast<short>(p.x);
  if (y) *y = static_cast<short>(p.y);
}

void ViewClientToScreen(short index, short* x, short* y) {
  Point p{x ? *x : 0, y ? *y : 0};
  if (!IsValidWindowIndex(index) || !ClientToScreen(GetViewWindowHandle(index), &p)) return;
  if (x) *x = static_cast<short>(p.x);
  if (y) *y = static_cast<short>(p.y);
}
