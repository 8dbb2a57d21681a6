/*
 * Maps small window indexes to platform handles and runs the life of the windows behind them.
 * Creation takes a free slot, makes the window and links it with its Window record in both
 * directions; destruction undoes the link before the window goes. Functions taking an index check
 * it with IsValidWindowIndex first, and WindowFromHandle goes the other way through the tag and
 * record kept in the window's extra bytes. The frame and its MDI client must exist before a
 * drawing window can be made, because drawing windows are created inside the client.
 */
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

namespace {

// Zero marks a free slot. Slots 100 and 101 are written only through SetFrameWindows.
std::array<plat::Wnd, kWindowTableSize> gTable{};

// Mini-caption bits of the palette kinds.
constexpr std::uint32_t kPaletteBase = plat::WS_POPUP | plat::WS_BORDER | plat::WS_SYSMENU;

// A kind without a case leaves style untouched and returns false, so CreateProgramWindow gives up
// before a window exists. Drawing windows take the MDI path and don't come here.
bool StyleForKind(short kind, std::uint32_t& style) {
  switch (kind) {
    case 2: style = kPaletteBase | kMiniCaptionLeft; return true;
    case 3:
    case 9: style = kPaletteBase | kMiniCaptionTop; return true;
    case 4: style = plat::WS_POPUP | plat::WS_BORDER; return true;
    case 6: style = kPaletteBase | kMiniCaptionTop | kMiniCaptionZoomBox; return true;
    case 11:
    case 12:
    case 13: style = plat::WS_CHILD; return true;
    default: return false;
  }
}

}  // namespace

void ClearWindowTable() {
  // Stops below slot 100, so the frame and client handles survive. Windows are only forgotten
  // here, not destroyed.
  for (short i = 0; i < kFrameWindowIndex; ++i) gTable[static_cast<std::size_t>(i)] = 0;
}

bool IsValidWindowIndex(short index) {
  // The range test comes first, so -1 or 102 never reaches the array.
  return index >= 0 && index < kWindowTableSize && gTable[static_cast<std::size_t>(index)] != 0;
}

// Returns the lowest free index, so numbers are reused: with 0, 1 and 3 taken the next is 2.
// Returns -1 when all 100 slots are in use.
short FindFreeWindowSlot() {
  for (short i = 0; i < kFrameWindowIndex; ++i)
    if (!gTable[static_cast<std::size_t>(i)]) return i;
  return -1;
}

plat::Wnd GetViewWindowHandle(short index) { return IsValidWindowIndex(index) ? gTable[static_cast<std::size_t>(index)] : 0; }

void SetFrameWindows(plat::Wnd frame, plat::Wnd mdiClient) {
  gTable[kFrameWindowIndex] = frame;
  gTable[kMdiClientIndex] = mdiClient;
  // The OpenGL layer reads the two handles through its own globals.
  gFrameWindow = frame;
  gMDIClientWindow = mdiClient;
}

plat::Wnd FrameWindow() { return gTable[kFrameWindowIndex]; }
plat::Wnd MdiClientWindow() { return gTable[kMdiClientIndex]; }

bool CreateFrameWindow() {
  plat::Rect area;
  // Falls back from the work area to the whole screen, then to a fixed size. Both fallbacks lose
  // 32 pixels at the bottom, so 768 becomes 736.
  if (!plat::WorkArea(&area)) {
    if (!plat::ScreenRect(&area)) area = {0, 0, 1024, 768};
    area.bottom -= 32;
  }
  const plat::Wnd frame = plat::CreateWindow(kFrameClass, "", plat::WS_OVERLAPPEDWINDOW | plat::WS_CLIPCHILDREN | plat::WS_CLIPSIBLINGS, 0, area, 0, 0);
  // The client isn't made here: the frame's window procedure has to store both handles while
  // CreateWindow runs. A frame without a client is useless and is taken down again.
  if (!frame || !MdiClientWindow()) {
    if (frame) plat::DestroyWindow(frame);
    SetFrameWindows(0, 0);
    return false;
  }
  plat::DragAcceptFiles(MdiClientWindow(), true);
  return true;
}

plat::Wnd MdiCreateDocWindow(short left, short top, short width, short height) {
  const plat::Wnd client = MdiClientWindow();
  if (!client) return 0;
  plat::Rect rect{left, top, left + width, top + height};
  // The requested left and top count only while no child is active; width and height are kept
  // either way.
  if (const plat::Wnd active = static_cast<plat::Wnd>(plat::SendMessage(client, plat::WM_MDIGETACTIVE, 0, 0))) {
    // Placed by the system: a little below and right of the active child.
    plat::Rect client;
    plat::GetClientRect(active, &client);
    plat::Point origin{0, 0};
    plat::ClientToScreen(active, &origin);
    plat::Point clientOrigin{0, 0};
    plat::ClientToScreen(MdiClientWindow(), &clientOrigin);
    // Both origins are on the screen, so their difference is a position inside the client. An
    // active child at (300, 200) in a client at (100, 80) puts the new one at (224, 144).
    const int x = origin.x - clientOrigin.x + 24, y = origin.y - clientOrigin.y + 24;
    rect = {x, y, x + width, y + height};
  }
  return plat::CreateWindow(kChildClass, "Untitled", plat::WS_CHILD | plat::WS_HSCROLL | plat::WS_VSCROLL, plat::WS_EX_MDICHILD, rect, client, 0);
}

bool CreateProgramWindow(Window* record) {
  if (!record) return false;
  // The slot is only looked up here and filled once the window exists, so the early returns leave
  // the table unchanged.
  const short slot = FindFreeWindowSlot();
  if (slot < 0) return false;
  plat::Wnd wnd = 0;
  if (record->kind == kDrawingWindow) {
    wnd = MdiCreateDocWindow(record->left, record->top, static_cast<short>(record->right - record->left),
                             static_cast<short>(record->bottom - record->top));
    if (wnd) plat::DragAcceptFiles(wnd, true);
  } else {
    std::uint32_t style = 0;
    if (!StyleForKind(record->kind, style)) return false;
    // Popups are tool windows that don't take activation when clicked, so the drawing window keeps
    // it. Child kinds need neither style.
    const bool child = (style & plat::WS_CHILD) != 0;
    const std::uint32_t exStyle = child ? 0 : plat::WS_EX_TOOLWINDOW | plat::WS_EX_NOACTIVATE;
    plat::Rect rect{record->left, record->top, record->right, record->bottom};
    wnd = plat::CreateWindow(kMenuClass, "", style, exStyle, rect, FrameWindow(), 0);
    // Kinds 12 and 13 keep the record's rectangle as it is; the others are corrected after
    // creation, because the adjustment needs the window itself.
    if (wnd && record->kind != 12 && record->kind != 13) {
      MiniCaption_AdjustWindowRect(wnd, &rect);
      // The rectangle is where the window's own area goes: the window
      // manager's frame lies around it.
      const plat::Point frame = ClientOffset(wnd);
      plat::MoveWindow(wnd, {rect.left - frame.x, rect.top - frame.y, rect.right - frame.x, rect.bottom - frame.y}, false);
    }
  }
  if (!wnd) return false;
  // The link is made only after creation, so messages handled during CreateWindow find no record.
  // The window holds a plain pointer, so the record must stay alive until DestroyProgramWindow has
  // cleared it.
  gTable[static_cast<std::size_t>(slot)] = wnd;
  plat::SetWindowLong(wnd, kWindowTagOffset, kWindowTag);
  plat::SetWindowLong(wnd, kWindowRecordOffset, reinterpret_cast<std::intptr_t>(record));
  record->index = slot;
  return true;
}

void DestroyProgramWindow(short index) {
  // The frame and client are refused here; DestroyFrameWindows takes care of them.
  if (!IsValidWindowIndex(index) || index >= kFrameWindowIndex) return;
  const plat::Wnd wnd = gTable[static_cast<std::size_t>(index)];
  // Cleared first, so messages sent during destruction no longer lead to the record. The record
  // itself is not freed.
  plat::SetWindowLong(wnd, kWindowTagOffset, 0);
  plat::SetWindowLong(wnd, kWindowRecordOffset, 0);
  plat::DestroyWindow(wnd);
  gTable[static_cast<std::size_t>(index)] = 0;
}

void DestroyFrameWindows() {
  // The client goes before the frame, since destroying a parent also destroys its children.
  if (const plat::Wnd client = MdiClientWindow()) plat::DestroyWindow(client);
  if (const plat::Wnd frame = FrameWindow()) plat::DestroyWindow(frame);
  SetFrameWindows(0, 0);
}

Window* WindowFromHandle(plat::Wnd wnd) {
  // The order matters: the handle must be a live window before its extra bytes are read, and the
  // tag must match before the second value is taken for a pointer. The record's signature is the
  // last test.
  if (!wnd || !plat::IsWindow(wnd) || plat::GetWindowLong(wnd, kWindowTagOffset) != kWindowTag) return nullptr;
  auto* record = reinterpret_cast<Window*>(plat::GetWindowLong(wnd, kWindowRecordOffset));
  return record && record->signature == kWindowSignature ? record : nullptr;
}

short WindowIdFromHandle(plat::Wnd wnd) {
  const Window* record = WindowFromHandle(wnd);
  return record ? record->index : -1;
}

short ShowDocWindow(short index, short mode) {
  // While printing, no window changes state and the call reports success.
  if (globals && globals->Printing) return 1;
  if (!IsValidWindowIndex(index)) return 0;
  const plat::Wnd wnd = gTable[static_cast<std::size_t>(index)];
  const Window* record = WindowFromHandle(wnd);
  if (mode == kShowHide) {
    plat::ShowWindow(wnd, plat::SW_HIDE);
  } else if (mode == 2 || mode == 3 || mode == 5) {
    // A drawing window has to be activated through the MDI client, which keeps track of the active
    // child. Other windows are shown without activation, except the frame.
    if (record && record->kind == kDrawingWindow) {
      plat::ShowWindow(wnd, plat::SW_SHOW);
      plat::SendMessage(MdiClientWindow(), plat::WM_MDIACTIVATE, static_cast<std::uintptr_t>(wnd), 0);
      plat::SetFocus(wnd);
    } else {
      plat::ShowWindow(wnd, index == kFrameWindowIndex ? plat::SW_SHOW : plat::SW_SHOWNA);
    }
  }
  // Only the low 16 bits come back, so this is a nonzero-style result and not a usable handle:
  // 0x0001002A returns 42. Modes not handled above get here too.
  return static_cast<short>(wnd & 0xFFFF);
}

void SetViewWindowTitle(short index, const char* text) {
  if (!IsValidWindowIndex(index)) return;
  const plat::Wnd wnd = GetViewWindowHandle(index);
  plat::SetWindowText(wnd, text);
  // The mini caption is drawn by the program, so a new title shows only after it is repainted.
  if (plat::GetWindowStyle(wnd) & (kMiniCaptionLeft | kMiniCaptionTop)) MiniCaption_DrawCaption(wnd);
}

bool IsViewWindowIconic(short index) { return IsValidWindowIndex(index) && plat::IsIconic(GetViewWindowHandle(index)); }

void GetViewWindowSize(short index, short* width, short* height) {
  plat::Rect r;
  // An empty rectangle stands in for a missing window, so the caller gets 0 by 0. Either output
  // pointer may be null.
  if (!IsValidWindowIndex(index) || !plat::GetClientRect(GetViewWindowHandle(index), &r)) r = {};
  if (width) *width = static_cast<short>(r.Width());
  if (height) *height = static_cast<short>(r.Height());
}

void InvalidateViewRect(short index, short left, short top, short right, short bottom) {
  if (!IsValidWindowIndex(index)) return;
  const plat::Rect r{left, top, right, bottom};
  // A right edge below the left one asks for the whole client area, as with (0, 0, -1, -1). The
  // background is not erased.
  plat::InvalidateRect(GetViewWindowHandle(index), right < left ? nullptr : &r, false);
}

void SetWindowScrollBar(short index, short bar, short position) {
  if (!IsValidWindowIndex(index) || (bar != 1 && bar != 2)) return;
  const plat::Wnd wnd = GetViewWindowHandle(index);
  const int which = bar == 1 ? plat::SB_HORZ : plat::SB_VERT;
  // The range is set before the position, which is held within it.
  if (!plat::SetScrollRange(wnd, which, 0, 100)) return;
  plat::SetScrollPos(wnd, which, position);
}

void EnableViewScrollBars(short index, short on) {
  if (IsValidWindowIndex(index)) plat::EnableScrollBars(GetViewWindowHandle(index), on != 0);
}

void ViewScreenToClient(short index, short* x, short* y) {
  // A null coordinate counts as 0 and is not written back. On failure both values stay as they
  // were.
  plat::Point p{x ? *x : 0, y ? *y : 0};
  if (!IsValidWindowIndex(index) || !plat::ScreenToClient(GetViewWindowHandle(index), &p)) return;
  if (x) *x = static_cast<short>(p.x);
  if (y) *y = static_cast<short>(p.y);
}

void ViewClientToScreen(short index, short* x, short* y) {
  plat::Point p{x ? *x : 0, y ? *y : 0};
  if (!IsValidWindowIndex(index) || !plat::ClientToScreen(GetViewWindowHandle(index), &p)) return;
  if (x) *x = static_cast<short>(p.x);
  if (y) *y = static_cast<short>(p.y);
}
