/*
 * Runs modal input loops for the drawing window and the palettes. TrackRubberBandRect gets its
 * points from NextMousePoint, which reads the journal during playback and the live message queue
 * otherwise; DragScreenFrame leaves its loop to MiniCaption_TrackOutline, and EditTextInPlace
 * pumps messages for its edit box. MouseButtonState is the shared state: the rubber band runs
 * until it is 0, whether playback, a dispatched message or the end of input clears it.
 */
#include "windows/ScreenTracking.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/misc/FontTable.h"
#include "plat/control.h"
#include "plat/gdi.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/EventPump.h"
#include "windows/system/Journal.h"
#include "windows/system/MiniCaption.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

// Edit styles: centred and right-aligned text, Return typed into the text.
constexpr std::uint32_t kEditCentre = 0x0001, kEditRight = 0x0002, kEditWantReturn = 0x1000;

bool IsMouseMessage(std::uint32_t message) {
  return message >= plat::WM_MOUSEFIRST && message <= plat::WM_MOUSELAST;
}

// The button state a replayed mouse record leaves behind.
short ButtonsAfterRecord(const JournalRecord& record, short current) {
  // The codes are 1 left, 2 middle, 3 right, 0 none. A move with several buttons held reports the
  // first in the order left, right, middle, so right and middle together give 3. Messages without
  // a case, such as the wheel, keep the current state.
  switch (static_cast<std::uint32_t>(record.message)) {
    case plat::WM_MOUSEMOVE:
      if (record.wParam & plat::MK_LBUTTON) return 1;
      if (record.wParam & plat::MK_RBUTTON) return 3;
      if (record.wParam & plat::MK_MBUTTON) return 2;
      return 0;
    case plat::WM_LBUTTONUP:
    case plat::WM_RBUTTONUP:
    case plat::WM_MBUTTONUP: return 0;
    case plat::WM_LBUTTONDOWN: return 1;
    case plat::WM_RBUTTONDOWN: return 3;
    case plat::WM_MBUTTONDOWN: return 2;
    default: return current;
  }
}

// The next mouse point, in client coordinates of the device's window: from
// the journal during playback, else from the queue (other messages are
// dispatched on the way). False when playback ended.
bool NextMousePoint(plat::Wnd deviceWindow, plat::Point* point) {
  for (;;) {
    if (JournalState()) {
      JournalRecord record;
      if (!JournalPlayNext(record)) {
        MouseButtonState = 0;
        return false;
      }
      // Other records are used up without being dispatched, so playback goes on to the next mouse
      // record.
      if (!IsMouseMessage(static_cast<std::uint32_t>(record.message))) continue;
      MouseButtonState = ButtonsAfterRecord(record, MouseButtonState);
      *point = {record.x, record.y};
      return true;
    }
    plat::Msg msg;
    // No further message will come; clearing the button state also ends a caller that loops while
    // a button is held.
    if (!plat::GetMessage(msg)) {
      MouseButtonState = 0;
      return false;
    }
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
    // Every message dispatched here is recorded, not only those of the mouse, and this happens
    // before the mouse test below skips the others.
    if (JournalIsRecording()) {
      JournalRecord record;
      record.window = WindowIdFromHandle(msg.wnd);
      record.message = static_cast<std::int32_t>(msg.message);
      record.wParam = static_cast<std::int32_t>(msg.wParam);
      record.lParam = static_cast<std::int32_t>(msg.lParam);
      record.time = static_cast<std::int32_t>(msg.time);
      record.x = plat::PointX(msg.lParam);
      record.y = plat::PointY(msg.lParam);
      JournalWriteRecord(record);
    }
    if (!IsMouseMessage(msg.message)) continue;
    plat::Point screen = msg.pt;
    // Wheel messages carry screen coordinates, other mouse messages client coordinates of their
    // own window. All are brought to screen coordinates first, since the message's window need not
    // be the device's window.
    if (msg.message != plat::WM_MOUSEWHEEL) {
      screen = {plat::PointX(msg.lParam), plat::PointY(msg.lParam)};
      plat::ClientToScreen(msg.wnd, &screen);
    }
    *point = screen;
    if (deviceWindow) plat::ScreenToClient(deviceWindow, point);
    return true;
  }
}

// With a black pen this mode inverts the pixels below, so drawing the same band twice restores
// them: white becomes black, then white again.
struct BandPen {
  plat::Dc dc;
  void Select() const {
    plat::SetDcWriteMode(dc, plat::R2_NOTXORPEN);
    plat::SetDcPen(dc, plat::PS_DASH, 0, plat::Rgb(0, 0, 0));
    plat::SetDcFill(dc, {});
  }
  // Another drawing inside the loop may have changed the pen.
  bool Changed() const {
    const plat::PenState pen = plat::GetDcPen(dc);
    return pen.style != plat::PS_DASH || pen.color != plat::Rgb(0, 0, 0) ||
           plat::GetDcWriteMode(dc) != plat::R2_NOTXORPEN;
  }
};

// The corners may come in any order. Rectangle leaves out its right and bottom edges, hence the
// added 1: a band from (50, 40) to (10, 20) is passed as 10, 20, 51, 41.
void DrawBand(plat::Dc dc, int x1, int y1, int x2, int y2) {
  plat::Rect r;
  NormalizeRect(&r, x1, y1, x2, y2);
  plat::Rectangle(dc, {r.left, r.top, r.right + 1, r.bottom + 1});
}

}  // namespace

void TrackRubberBandRect(int startX, int startY, int* x, int* y) {
  const plat::Dc dc = CurrentDC();
  if (!dc) return;
  const plat::PenState oldPen = plat::GetDcPen(dc);
  const int oldMode = plat::GetDcWriteMode(dc);
  const BandPen pen{dc};
  pen.Select();
  int lastX = startX, lastY = startY;
  // This first band has no extent yet, but it must be drawn so that the first pass of the loop has
  // something to erase.
  DrawBand(dc, startX, startY, lastX, lastY);
  const plat::Wnd deviceWindow = plat::WindowFromDC(dc);
  while (MouseButtonState != 0) {
    plat::Point p;
    // On a break *x and *y keep the last point read.
    if (!NextMousePoint(deviceWindow, &p)) break;
    if (x) *x = p.x;
    if (y) *y = p.y;
    // The pen is put right before erasing: a band redrawn with another pen or mode would not
    // cancel the old one.
    if (pen.Changed()) pen.Select();
    DrawBand(dc, startX, startY, lastX, lastY);
    lastX = p.x;
    lastY = p.y;
    DrawBand(dc, startX, startY, lastX, lastY);
    plat::FlushDc(dc);
    if (deviceWindow) plat::FlushSurface(deviceWindow, nullptr);
  }
  // Draws the last band once more, which removes it from the window before the old pen and mode
  // return.
  if (pen.Changed()) pen.Select();
  DrawBand(dc, startX, startY, lastX, lastY);
  plat::SetDcPen(dc, oldPen.style, oldPen.width, oldPen.color);
  plat::SetDcWriteMode(dc, oldMode);
  plat::FlushDc(dc);
  if (deviceWindow) plat::FlushSurface(deviceWindow, nullptr);
}

void DragScreenFrame(short paletteIndex, short* x, short* y, short width, short height) {
  if (!x || !y) return;
  const plat::Wnd palette = GetViewWindowHandle(paletteIndex);
  plat::Rect window{*x, *y, *x + width, *y + height};
  // The outline windows stand in for a frame drawn on the screen.
  MiniCaption_TrackOutline(palette, &window, {0, 0});
  // The drag is over, so loops that run while a button is held must not find one still down.
  MouseButtonState = 0;
  *x = static_cast<short>(window.left);
  *y = static_cast<short>(window.top);
  if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
}

void SelectViewPort(short windowId) { Window::SetDrawPort(windowId, 0); }

bool EditTextInPlace(short windowIndex, const FontChoice& font, short alignment, int left, int top, int right,
                     int bottom, char* buffer, int size, bool endOnEnter, bool endOnEsc) {
  if (!buffer || size <= 1) return false;
  const plat::Wnd parent = GetViewWindowHandle(windowIndex);
  if (!parent || !plat::IsWindow(parent)) return false;
  std::uint32_t style = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_BORDER | plat::ES_MULTILINE | kEditWantReturn;
  if (alignment == 1) style |= kEditCentre;
  if (alignment == 2) style |= kEditRight;
  // The box is wider than the text rectangle by 4 on each side and taller by 6 at top and bottom:
  // 100, 100, 200, 120 becomes 96, 94, 204, 126.
  const plat::Wnd edit = plat::CreateWindow(plat::kEditClass, "", style, 0,
                                            {left - 4, top - 6, right + 4, bottom + 6}, parent, kInPlaceEditId);
  if (!edit) return false;
  // A font index outside the table, or an empty entry, gives an empty face name instead of a
  // failed call.
  const std::string face = font.font >= 0 && font.font < FontTable::Count() && FontTable::At(font.font)
                               ? FontTable::At(font.font)->face
                               : std::string();
  const plat::Font editFont = plat::CreateFont(face.c_str(), std::max<int>(font.size, 6), font.style & kFontBold,
                                               font.style & kFontItalic, font.style & kFontUnderline);
  if (editFont) plat::SendMessage(edit, plat::WM_SETFONT, static_cast<std::uintptr_t>(editFont), 1);
  // One character is kept back for the terminating zero: a buffer of 256 takes 255. The same limit
  // on strnlen keeps a buffer without a terminator from being read past its end.
  plat::SendMessage(edit, plat::EM_LIMITTEXT, static_cast<std::uintptr_t>(size - 1), 0);
  std::string start(buffer, strnlen(buffer, static_cast<std::size_t>(size - 1)));
  plat::SetWindowText(edit, start.c_str());
  // Typing goes on after the text.
  plat::SendMessage(edit, plat::EM_SETSEL, start.size(), static_cast<std::intptr_t>(start.size()));
  plat::SetFocus(edit);

  for (bool done = false; !done;) {
    plat::Msg msg;
    if (!plat::GetMessage(msg)) break;
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
    // A dispatched message may have destroyed the box; the buffer then stays as it was, and the
    // result is still true.
    if (!plat::IsWindow(edit)) break;
    // The message has already been dispatched, so the click that ends the editing also acts on the
    // window it hit.
    if (IsMouseMessage(msg.message) && msg.message != plat::WM_MOUSEMOVE && msg.wnd != edit) done = true;
    if (msg.message == plat::WM_CHAR) {
      if (msg.wParam == '\r' && endOnEnter) done = true;
      if (msg.wParam == 27 && endOnEsc) done = true;
    }
  }
  // Each way out of the loop comes here, so Esc keeps the typed text just as Return does.
  if (plat::IsWindow(edit)) {
    std::string text(static_cast<std::size_t>(size), '\0');
    const int n = plat::GetWindowText(edit, text.data(), size);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(std::clamp(n, 0, size - 1)));
    buffer[std::clamp(n, 0, size - 1)] = '\0';
    plat::DestroyWindow(edit);
  }
  // The box used this font, so it is deleted only after the box is gone.
  if (editFont) plat::DeleteFont(editFont);
  return true;
}
