#pragma once
// Native controls: the built-in classes "STATIC", "EDIT", "BUTTON",
// "LISTBOX", "COMBOBOX", "msctls_trackbar32", "SCROLLBAR" and
// "SysTabControl32", created with CreateWindow as children of a window and
// driven by their Win32 messages (WM_SETTEXT, BM_, EM_, LB_, CB_, TBM_, SBM_,
// TCM_). Their notifications are posted to the parent as WM_COMMAND (low word:
// the control id, high word: the code, lParam: the control) or WM_HSCROLL /
// WM_VSCROLL (low word: the request, high word: the position, lParam: the
// control), so that a handler may destroy the control. Tab controls send
// WM_NOTIFY (wParam: the id, lParam: a NotifyHeader) with TCN_SELCHANGING and
// TCN_KEYDOWN, whose answers count, and TCN_SELCHANGE.
//
// A control's keys and clicks are queued as messages like any window's and
// reach the control only when the message is dispatched, so the pump sees
// them first. A message without its original event (posted by the program,
// replayed) is turned into an equivalent event; WM_CHAR sent to an edit
// control types the character.
#include <cstdint>

#include "plat/types.h"

namespace plat {

using Font = std::int32_t;  // 0 = none

inline constexpr const char* kStaticClass = "STATIC";
inline constexpr const char* kEditClass = "EDIT";
inline constexpr const char* kButtonClass = "BUTTON";
inline constexpr const char* kListBoxClass = "LISTBOX";
inline constexpr const char* kComboBoxClass = "COMBOBOX";
inline constexpr const char* kTrackbarClass = "msctls_trackbar32";
inline constexpr const char* kScrollBarClass = "SCROLLBAR";
inline constexpr const char* kTabControlClass = "SysTabControl32";
inline constexpr const char* kProgressClass = "msctls_progress32";

// The record behind WM_NOTIFY's lParam.
struct NotifyHeader {
  Wnd from = 0;
  std::uintptr_t id = 0;
  std::uint32_t code = 0;
};
// TCN_KEYDOWN: the header, then the virtual key.
struct TabKeyDown {
  NotifyHeader header;
  std::uint16_t virtualKey = 0;
  std::uint32_t flags = 0;
};
// TCM_GETITEM's lParam: the tab's text is copied into the buffer (cut to
// size - 1). TCM_INSERTITEM takes the text itself as lParam.
struct TabItemText {
  char* buffer = nullptr;
  int size = 0;
};

// Owner-drawn buttons (BS_OWNERDRAW) and list boxes (LBS_OWNERDRAWFIXED)
// send WM_DRAWITEM (wParam: the control id, lParam: a DrawItem) to their
// parent whenever an item is to be painted; the parent draws into the
// control's surface (GetSurface of the item's window) inside the rectangle,
// which is in the control's client coordinates. A list box measures its item
// height once with WM_MEASUREITEM (lParam: a MeasureItem) before its first
// item is shown. The handlers only draw or answer.
//
// A press of any mouse button on a control first sends WM_PARENTNOTIFY to its
// parent: wParam low word the button-down message, high word the control id;
// lParam the point in the parent's client coordinates.
struct DrawItem {
  std::uint32_t ctlType = 0;  // ODT_
  std::uint32_t ctlId = 0;
  std::int32_t itemId = -1;  // list item index
  std::uint32_t itemAction = 0;
  std::uint32_t itemState = 0;  // ODS_
  Wnd item = 0;
  Dc dc = 0;
  Rect rect;
  std::intptr_t itemData = 0;
};
struct MeasureItem {
  std::uint32_t ctlType = 0;
  std::uint32_t ctlId = 0;
  std::int32_t itemId = -1;
  std::uint32_t itemWidth = 0;
  std::uint32_t itemHeight = 0;
  std::intptr_t itemData = 0;
};

// Before a list box item leaves (LB_DELETESTRING, LB_RESETCONTENT), the list
// box sends WM_DELETEITEM (wParam: the control id, lParam: a DeleteItem) to
// its parent when the list is owner-drawn or the item holds non-zero data;
// one message for each item, the item still in the list.
struct DeleteItem {
  std::uint32_t ctlType = 0;  // ODT_LISTBOX
  std::uint32_t ctlId = 0;
  std::int32_t itemId = -1;
  Wnd item = 0;
  std::intptr_t itemData = 0;
};

// pixelHeight: character height in pixels.
Font CreateFont(const char* face, int pixelHeight, bool bold, bool italic, bool underline);
bool DeleteFont(Font);
bool IsFont(Font);

// The text of any window: a control's own text or a top-level window's title.
int GetWindowText(Wnd, char* buffer, int size);
int GetWindowTextLength(Wnd);

// Window rectangle in screen coordinates (right and bottom exclusive).
bool GetWindowRect(Wnd, Rect* rect);
// How far a top-level window's own area lies inside the frame the window
// manager drew around it; (0, 0) for children and undecorated windows.
Point GetWindowFrameMargin(Wnd);
// The width and height in which a control shows its text whole, in its own
// font and with its check mark or frame; (0, 0) for no window.
Point GetControlFitSize(Wnd);
// The width of one line of text in the control's font, in pixels.
int GetControlTextWidth(Wnd, const char* text);
bool SetWindowRedraw(Wnd, bool on);
bool SetWindowZOrder(Wnd, bool top);
// An SS_BITMAP static shows a copy of the bitmap (an id of gdi.h's Bitmap),
// centred in the control; 0 clears the picture. False for another window.
bool SetStaticBitmap(Wnd, std::int32_t bitmap);
void ClearFocus();
bool HasFocus(Wnd);

// The dialog manager's keyboard interface for a dialog window: Tab and
// Shift+Tab move the focus over WS_TABSTOP children, arrows move it within a
// WS_GROUP of radio buttons, Enter posts WM_COMMAND with the default id
// (DM_SETDEFID; IDOK when none), Esc posts WM_COMMAND with IDCANCEL. True when
// the message was such a key for that dialog; the caller then neither
// translates nor dispatches it.
bool IsDialogMessage(Wnd dialog, const Msg& msg);

}  // namespace plat
