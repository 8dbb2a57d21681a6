#include "windows/EventPump.h"

#include <cstdio>
#include <string_view>
#include <strings.h>

#include "base/AsciiCase.h"
#include "cad_entities/core/AppContext.h"
#include "misc/DataEntryBar.h"
#include "plat/menu.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/commands/KeySet.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ShortcutKeyField.h"
#include "ui/DialogKeys.h"
#include "windows/system/EventPumpState.h"
#include "windows/system/Journal.h"
#include "windows/system/ModifierKeys.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"
#include "windows/WindowProcs.h"

short MouseButtonState = 0;
std::uint32_t LastPressTime = 0;
std::uint8_t EventKeyCode = kNoKey;
std::string EventWideCharacter;
int TabKeyFlag = 0;
plat::Msg LastDispatchedMessage;
int ScrollInProgress = 0;

namespace {

bool CtrlDown() { return (plat::AsyncKeyState(plat::VK_CONTROL) & 0x8000) != 0; }
// The modifiers held when the key being handled was pressed.
bool CtrlHeldForKey() { return (plat::KeyState(plat::VK_CONTROL) & 0x8000) != 0; }
bool ShiftHeldForKey() { return (plat::KeyState(plat::VK_SHIFT) & 0x8000) != 0; }
bool AltHeldForKey() { return (plat::KeyState(plat::VK_MENU) & 0x8000) != 0; }
bool IsKeyPress(const plat::Msg& msg) { return msg.message == plat::WM_KEYDOWN || msg.message == plat::WM_SYSKEYDOWN; }

// Where the event happened in its window: a mouse message's own position
// (posted and captured messages carry it), else the cursor when it was queued.
plat::Point ClientPoint(const plat::Msg& msg) {
  if ((msg.message >= plat::WM_MOUSEFIRST && msg.message <= plat::WM_MOUSELAST && msg.message != plat::WM_MOUSEWHEEL) ||
      msg.message == plat::WM_MOUSELEAVE)
    return {plat::PointX(msg.lParam), plat::PointY(msg.lParam)};
  plat::Point p = msg.pt;
  if (msg.wnd) plat::ScreenToClient(msg.wnd, &p);
  return p;
}

void Record(const plat::Msg& msg) {
  if (JournalIsRecording()) JournalWriteRecord(MessageToRecord(msg));
}

bool IsEditBox(plat::Wnd wnd) {
  char cls[8] = {};
  // Class names compare without case ("EDIT", "Edit").
  return wnd && plat::GetClassName(wnd, cls, 7) > 0 && AsciiEqualNoCase(cls, "edit");
}

bool IsSecretKeyMessage(const plat::Msg& msg) {
  const bool key = msg.message >= plat::WM_KEYFIRST && msg.message <= plat::WM_KEYLAST;
  return key && IsEditBox(msg.wnd) && (plat::GetWindowStyle(msg.wnd) & plat::ES_PASSWORD);
}

// The editing keys of the text box that has the keyboard stay with the box,
// where the menus would act on the entities: Ctrl+A selects the box's whole
// text, Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste within it.
// A key typed without Ctrl or Alt is the box's text too, though a shortcut
// ("~") may name it.
bool IsEditBoxKey(const plat::Msg& msg) {
  if (msg.message != plat::WM_KEYDOWN) return false;
  const auto vk = static_cast<int>(msg.wParam & 0xFF);
  if (!CtrlHeldForKey()) {
    const bool typing = (vk >= plat::VK_SPACE && vk < plat::VK_F1) || (vk >= plat::VK_OEM_1 && vk <= plat::VK_OEM_7);
    return typing && !(plat::AsyncKeyState(plat::VK_MENU) & 0x8000) && IsEditBox(msg.wnd);
  }
  return (vk == 'A' || vk == 'C' || vk == 'X' || vk == 'V') && IsEditBox(msg.wnd);
}

// A key that reaches the frame's own surface or the MDI client belongs to
// the drawing window in front: the keyboard was left there when the window
// that held it closed, or when a box gave the activation back to the frame.
// The drawing window takes the keyboard and the key, as if it had held it.
void KeyToTheDrawingInFront(plat::Msg& msg) {
  const bool key = msg.message >= plat::WM_KEYFIRST && msg.message <= plat::WM_KEYLAST;
  if (!key || !msg.wnd || (msg.wnd != FrameWindow() && msg.wnd != MdiClientWindow())) return;
  if (!globals || !IsValidWindowIndex(globals->CurDrawWindow)) return;
  const plat::Wnd drawing = GetViewWindowHandle(globals->CurDrawWindow);
  if (!drawing || !plat::IsWindowVisible(drawing) || !plat::IsWindowEnabled(FrameWindow())) return;
  // The MDI client's keys reach the program as the frame's.
  if (const plat::Wnd focus = plat::GetFocusWindow(); !focus || focus == FrameWindow() || focus == MdiClientWindow())
    plat::SetFocus(drawing);
  msg.wnd = drawing;
}

// Esc in a field of the data-entry bar: a value being typed gives way to
// the tool's value and the keyboard goes back to the drawing window; with
// nothing typed the Esc goes on to the drawing window, where it ends the
// tool. True when the key was used up here.
bool EscapeInBarField(plat::Msg& msg) {
  if (msg.message != plat::WM_KEYDOWN || (msg.wParam & 0xFF) != plat::VK_ESCAPE || !DataEntryBar_IsFieldWindow(msg.wnd))
    return false;
  if (DataEntryBar_DropTyping()) return true;
  if (!globals || !IsValidWindowIndex(globals->CurDrawWindow)) return false;
  const plat::Wnd drawing = GetViewWindowHandle(globals->CurDrawWindow);
  if (!drawing) return false;
  msg.wnd = drawing;
  return false;
}

// Ctrl+A's character, which the key leaves for the box it was typed in.
bool SelectAllInEditBox(const plat::Msg& msg) {
  constexpr std::uintptr_t kCtrlA = 1;
  if (msg.message != plat::WM_CHAR || msg.wParam != kCtrlA || !IsEditBox(msg.wnd)) return false;
  plat::SendMessage(msg.wnd, plat::EM_SETSEL, 0, -1);
  return true;
}

// A shortcut bound to a key with Ctrl, or to a function key with Ctrl or
// Shift, runs when it is pressed in the frame, a drawing window or a palette
// (a menu's own accelerator had its turn before). Plain function keys and
// characters reach the tools' key handling as before.
bool RunModifiedShortcutKey(const plat::Msg& msg) {
  if (!IsKeyPress(msg) || !(WindowFromHandle(msg.wnd) || msg.wnd == FrameWindow()) || IsEditBox(msg.wnd)) return false;
  const KeyCode key =
      ShortcutKeyOfPress(static_cast<int>(msg.wParam & 0xFF), CtrlHeldForKey(), ShiftHeldForKey(), AltHeldForKey());
  if (!(key & kKeyModifiers) || (msg.lParam & (1L << 30))) return false;
  return RunShortcutKey(key);
}

// The MDI client's system keys are served by the platform's MDI area itself;
// the frame's accelerator table is the one installed with the shown menu bar.
bool TranslateAccelerators(const plat::Msg& msg) { return !IsEditBoxKey(msg) && plat::TranslateAccelerator(FrameWindow(), msg); }
bool TakesAccelerator(const plat::Msg& msg) { return !IsEditBoxKey(msg) && plat::IsAcceleratorKey(FrameWindow(), msg); }

// Palettes (kinds 2 to 4) and the status line follow the item under the
// pointer with their tooltips; the pointer over any other window takes the
// tooltip away.
bool FollowsHoveredItem(const Window* record) {
  return (record->kind >= 2 && record->kind <= kMainToolPalette) || record->kind == kStatusLineWindow;
}

bool IsMouseMessage(const plat::Msg& msg) { return msg.message >= plat::WM_MOUSEFIRST && msg.message <= plat::WM_MOUSELAST; }

void NotifyWindowHover(Window* record, const plat::Msg& msg) {
  if (!record || (IsMouseMessage(msg) && !FollowsHoveredItem(record)))
    HideToolTip(1);
  else
    Window::Hover(record, static_cast<short>(msg.pt.x), static_cast<short>(msg.pt.y));
}

short PressedButton(std::uint32_t message) {
  switch (message) {
    case plat::WM_LBUTTONDOWN: return 1;
    case plat::WM_MBUTTONDOWN: return 2;
    case plat::WM_RBUTTONDOWN: return 3;
    default: return 0;
  }
}

void NoteEvent(const plat::Msg& msg) {
  LastEventTime = msg.time;
  LastEventPress = PressedButton(msg.message);
  LastEventFromMouse = IsMouseMessage(msg) || msg.message == plat::WM_MOUSELEAVE;
}

void SendRecorded(const plat::Msg& msg) {
  NoteEvent(msg);
  LastDispatchedMessage = msg;
  plat::SendMessage(msg.wnd, msg.message, msg.wParam, msg.lParam);
  MouseButtonState = ButtonStateAfter(msg.message, msg.wParam, MouseButtonState);
  if (MouseButtonState != 0) LastPressTime = msg.time;
}

void Playback(short* x, short* y, std::uint8_t* key, short* buttons, short* window) {
  JournalRecord record;
  if (!JournalPlayNext(record)) return;
  plat::Msg msg;
  const bool resolved = RecordToMessage(record, msg);
  if (record.time == 0) return;
  if (DialogPreTranslateMessage(msg)) {
    if (globals) globals->EventQueueIdle = 1;
    return;
  }
  if (record.lParam == JOURNAL_MENU_MARK) {
    DispatchMenuCommandId(static_cast<std::uint16_t>(record.message & 0xFFFF));
    MouseButtonState = 0;
    return;
  }
  if (!resolved) return;
  if (record.lParam == JOURNAL_PAINT_MARK) {
    Window::Paint(WindowFromHandle(msg.wnd));
    return;
  }
  SendRecorded(msg);
  if (key) *key = EventKeyCode;
  if (x) *x = static_cast<short>(record.x);
  if (y) *y = static_cast<short>(record.y);
  if (window) *window = WindowIdFromHandle(msg.wnd);
  if (buttons) *buttons = MouseButtonState;
}

}  // namespace

// Ctrl went into a combination: the Ctrl hook is called as for a release
// (the press time -1 while it runs), and its answer latches the combination.
void EndCtrlAloneForCombination() {
  if (!globals) return;
  globals->CtrlDownTime = -1;
  ControlComboLatch = globals->CallControlKeyHook(1);
  globals->CtrlDownTime = 0;
}

short ButtonStateAfter(std::uint32_t message, std::uintptr_t wParam, short current) {
  switch (message) {
    case plat::WM_MOUSEMOVE:
      if (wParam & plat::MK_LBUTTON) return 1;
      if (wParam & plat::MK_RBUTTON) return 3;
      if (wParam & plat::MK_MBUTTON) return 2;
      return 0;
    case plat::WM_LBUTTONDOWN: return 1;
    case plat::WM_RBUTTONDOWN: return 3;
    case plat::WM_MBUTTONDOWN: return 2;
    case plat::WM_LBUTTONUP:
    case plat::WM_RBUTTONUP:
    case plat::WM_MBUTTONUP: return 0;
    default: return current;
  }
}

JournalRecord MessageToRecord(const plat::Msg& msg) {
  JournalRecord r;
  // What is typed into a masked field is a secret: a journal never holds it.
  if (IsSecretKeyMessage(msg)) return r;
  const Window* record = msg.wnd ? WindowFromHandle(msg.wnd) : nullptr;
  if (!record) return r;
  r.window = record->index;
  r.time = static_cast<std::int32_t>(msg.time);
  if (msg.message == plat::WM_PAINT) {
    r.lParam = JOURNAL_PAINT_MARK;
    return r;
  }
  const plat::Point p = ClientPoint(msg);
  r.lParam = static_cast<std::int32_t>(msg.lParam);
  r.message = static_cast<std::int32_t>(msg.message);
  r.x = p.x;
  r.y = p.y;
  r.wParam = static_cast<std::int32_t>(msg.wParam);
  if (msg.message == plat::WM_CHAR) r.character = static_cast<std::uint8_t>(msg.wParam & 0xFF);
  return r;
}

bool RecordToMessage(const JournalRecord& record, plat::Msg& msg) {
  msg = plat::Msg{};
  // A journal names windows by the program's own indexes; a negative field
  // held a system handle of the recording run and is never used as one.
  if (record.window >= 0 && record.window < kWindowTableSize)
    msg.wnd = GetViewWindowHandle(static_cast<short>(record.window));
  msg.message = static_cast<std::uint32_t>(record.message);
  msg.wParam = static_cast<std::uintptr_t>(static_cast<std::uint32_t>(record.wParam));
  msg.lParam = record.lParam;
  msg.time = static_cast<std::uint32_t>(record.time);
  msg.pt = {record.x, record.y};
  if (msg.wnd && record.time != 0) {
    plat::ClientToScreen(msg.wnd, &msg.pt);
    plat::SetCursorPos(msg.pt);
  }
  return msg.wnd != 0;
}

void GetNextEvent(short* x, short* y, std::uint8_t* key, short* buttons, short* window, short mode) {
  if (globals) globals->EventQueueIdle = 0;
  LastEventPress = 0;
  LastEventFromMouse = false;
  EventKeyCode = kNoKey;
  TabKeyFlag = 0;
  if (window) *window = -1;
  if (key) *key = kNoKey;

  if (JournalState()) {
    Playback(x, y, key, buttons, window);
    return;
  }

  PollModifierKeys();
  plat::Msg msg;
  for (;;) {
    if (mode == kPollMode) {
      if (!plat::PeekMessage(msg)) {
        if (globals) globals->EventQueueIdle = 1;
        if (buttons) *buttons = MouseButtonState;
        if (JournalIsRecording()) JournalWriteRecord(JournalRecord{});
        return;
      }
    } else if (!plat::GetMessage(msg)) {
      return;
    }
    if (msg.message != plat::WM_TIMER) break;
    Record(msg);
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
  }

  if (msg.message == plat::WM_DROPFILES && msg.wnd == MdiClientWindow()) plat::SendMessage(FrameWindow(), msg.message, msg.wParam, msg.lParam);

  KeyToTheDrawingInFront(msg);
  if (EscapeInBarField(msg)) {
    Record(msg);
    if (globals) globals->EventQueueIdle = 1;
    return;
  }

  // The shortcut manager's Key field shows a key pressed with its modifiers.
  if (IsKeyPress(msg) && ShortcutKeyFieldTakesPress(msg.wnd, static_cast<int>(msg.wParam & 0xFF), CtrlHeldForKey(),
                                                    ShiftHeldForKey(), AltHeldForKey())) {
    if (CtrlDown()) EndCtrlAloneForCombination();
    return;
  }
  if (TranslateControlShortcut(msg.wnd, msg)) {
    EndCtrlAloneForCombination();
    return;
  }
  if (SelectAllInEditBox(msg)) {
    // A tool that took the Ctrl press for Ctrl alone (a copy mode) hears it
    // end, as with any other combination.
    EndCtrlAloneForCombination();
    ControlComboLatch = 1;
    if (globals) globals->EventQueueIdle = 1;
    return;
  }
  // Ctrl stops being held alone before the shortcut's command runs: the
  // box the command opens (Save As) may see it let go, which must not read
  // as Ctrl pressed and let go alone (a tool's options box).
  const bool ctrlShortcut = globals && CtrlHeldForKey() && TakesAccelerator(msg);
  if (ctrlShortcut) EndCtrlAloneForCombination();
  if (TranslateAccelerators(msg)) {
    if (globals) {
      globals->EventQueueIdle = 1;
      if (!ctrlShortcut) {
        if (CtrlDown())
          EndCtrlAloneForCombination();
        else
          ControlComboLatch = 0;
      }
    }
    return;
  }
  if (RunModifiedShortcutKey(msg)) {
    if (CtrlDown()) EndCtrlAloneForCombination();
    Record(msg);
    if (globals) globals->EventQueueIdle = 1;
    return;
  }
  if (DialogPreTranslateMessage(msg)) {
    Record(msg);
    if (globals) globals->EventQueueIdle = 1;
    return;
  }
  if (!FilterTabEnterKey(msg)) plat::TranslateMessage(msg);
  LastDispatchedMessage = msg;
  NoteEvent(msg);
  plat::DispatchMessage(msg);
  PollModifierKeys();

  Window* record = nullptr;
  bool programWindow = false;
  if (msg.wnd) {
    if ((record = WindowFromHandle(msg.wnd))) {
      programWindow = true;
      if (window) *window = record->index;
    } else if (globals) {
      const plat::Wnd parent = plat::GetParent(msg.wnd);
      record = WindowFromHandle(parent);
      if (record && record->index == globals->GetWindowSlot(16) && window) *window = record->index;
    }
  }
  // The pointer left the window it was over, perhaps for no window of the
  // program: the event is over no window (tooltips stay as they were).
  if (msg.message == plat::WM_MOUSELEAVE) {
    if (window) *window = -1;
  } else if (!(msg.wnd && !programWindow && plat::GetParent(msg.wnd) == FrameWindow())) {
    NotifyWindowHover(record, msg);
  }
  if (buttons) *buttons = MouseButtonState;

  if (TabKeyFlag) {
    EventKeyCode = 9;
    if (globals && DataEntryBarExists() && !CtrlDown() &&
        (programWindow || (globals->CurDrawWindow != -1 && msg.wnd == FrameWindow())))
      DataEntryBar_NextField();
  }
  if (key) *key = EventKeyCode;
  const plat::Point p = ClientPoint(msg);
  if (x) *x = static_cast<short>(p.x);
  if (y) *y = static_cast<short>(p.y);
  Record(msg);
}

bool FilterTabEnterKey(const plat::Msg& msg) {
  if (msg.message != plat::WM_KEYDOWN || (msg.wParam != plat::VK_TAB && msg.wParam != plat::VK_RETURN)) return false;
  if (!plat::IsWindow(msg.wnd) || !globals || !IsValidWindowIndex(globals->CurDrawWindow)) return false;
  if (IsEditBox(msg.wnd)) {
    const std::uint16_t command = msg.wParam == plat::VK_RETURN ? kAcceptValueCommand : kNextFieldCommand;
    plat::PostMessage(GetViewWindowHandle(globals->CurDrawWindow), plat::WM_COMMAND, command, 0);
    return true;
  }
  if (msg.wParam == plat::VK_TAB && !CtrlDown()) {
    TabKeyFlag = 1;
    return true;
  }
  return false;
}

bool TranslateControlShortcut(plat::Wnd wnd, const plat::Msg& msg) {
  if (msg.message != plat::WM_KEYDOWN && msg.message != plat::WM_SYSKEYDOWN) return false;
  if (!wnd) wnd = plat::GetFocusWindow();
  const int vk = static_cast<int>(msg.wParam & 0xFF);
  if (vk == plat::VK_SHIFT || vk == plat::VK_CONTROL || vk == plat::VK_MENU || !CtrlDown()) return false;
  std::uint16_t command = 0;
  if (vk == plat::VK_F4) command = 129 * 256 + 4;
  if (vk == plat::VK_OEM_4) command = 132 * 256 + 23;
  if (vk == plat::VK_OEM_6) command = 132 * 256 + 22;
  if (!command) return false;
  plat::PostMessage(FrameWindow(), plat::WM_COMMAND, static_cast<std::uintptr_t>(command) | (1u << 16), 0);
  return true;
}

short TrackMouse() {
  if (ScrollInProgress) return 0;
  if (JournalState()) {
    JournalRecord record;
    if (!JournalPlayNext(record)) return MouseButtonState;
    plat::Msg msg;
    const bool resolved = RecordToMessage(record, msg);
    if (record.time == 0 || !resolved) return MouseButtonState;
    SendRecorded(msg);
    return MouseButtonState;
  }
  plat::Msg msg;
  const bool got = plat::PeekMessage(msg, plat::WM_MOUSEFIRST, plat::WM_MOUSELAST, true);
  if (got && !TranslateAccelerators(msg)) {
    NoteEvent(msg);
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
  }
  if (JournalIsRecording()) JournalWriteRecord(got ? MessageToRecord(msg) : JournalRecord{});
  return MouseButtonState;
}

std::uint8_t PollKey() {
  if (JournalState()) {
    JournalRecord record;
    if (!JournalPlayNext(record)) return kNoKey;
    plat::Msg msg;
    if (RecordToMessage(record, msg) && record.time != 0) plat::SendMessage(msg.wnd, msg.message, msg.wParam, msg.lParam);
    return static_cast<std::uint8_t>(msg.wParam & 0xFF);
  }
  plat::Msg msg;
  const bool got = plat::PeekMessage(msg, plat::WM_KEYDOWN, plat::WM_KEYDOWN, true);
  if (JournalIsRecording()) JournalWriteRecord(got ? MessageToRecord(msg) : JournalRecord{});
  return got ? static_cast<std::uint8_t>(msg.wParam & 0xFF) : kNoKey;
}

bool CheckEscape() {
  plat::Msg msg;
  if (!plat::PeekMessage(msg, plat::WM_KEYDOWN, plat::WM_KEYDOWN, true)) return false;
  if ((msg.wParam & 0xFF) != plat::VK_ESCAPE) return false;
  if (globals) globals->EscapePressed = 1;
  return true;
}

bool IsButtonPressMessage() {
  const std::uint32_t m = LastDispatchedMessage.message;
  return m == plat::WM_LBUTTONDOWN || m == plat::WM_RBUTTONDOWN || m == plat::WM_MBUTTONDOWN;
}

