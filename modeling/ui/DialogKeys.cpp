#include "ui/DialogKeys.h"

#include "plat/control.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "ui/zolEventPump.h"
#include "windows/system/EventPumpState.h"
#include "windows/system/Journal.h"

using namespace plat;

namespace {

struct KeyTarget {
  zolDialog* dialog = nullptr;
  std::int32_t controlId = 0;
  zolControl* control = nullptr;
};

zolDialog* DialogOf(Wnd window) {
  zolDialog* dialog = nullptr;
  return GetDialogObject(window, &dialog) ? dialog : nullptr;
}

// The dialog window itself, a control window of a dialog, or a window inside
// an owner-drawn control of a dialog.
KeyTarget FindKeyTarget(Wnd window) {
  KeyTarget target;
  if ((target.dialog = DialogOf(window))) {
    target.controlId = target.dialog->GetId();
    return target;
  }
  const Wnd parent = GetParent(window);
  target.dialog = DialogOf(parent);
  if (!target.dialog && IsOwnerDrawWindow(parent)) target.dialog = DialogOf(GetParent(parent));
  if (target.dialog) {
    target.controlId = GetDlgCtrlID(window);
    target.control = target.dialog->FindControlBySysObj(window);
  }
  return target;
}

}  // namespace

std::uint32_t ModifierWord(bool shift, bool control, bool primary, bool secondary, bool middle) {
  std::uint32_t word = 0;
  if (shift) word |= kModShift;
  if (control) word |= kModCtrl;
  word |= primary ? kModPrimaryDown : kModPrimaryUp;
  word |= secondary ? kModSecondaryDown : kModSecondaryUp;
  word |= middle ? kModMiddleDown : kModMiddleUp;
  return word;
}

std::uint32_t GetModifierState() {
  auto down = [](int vk) { return (AsyncKeyState(vk) & 0x8000) != 0; };
  // The X server swaps the buttons itself, so the left button is the primary one.
  return ModifierWord(down(VK_SHIFT), down(VK_CONTROL), down(VK_LBUTTON), down(VK_RBUTTON), down(VK_MBUTTON));
}

std::uint8_t DialogKeyCode(int vk) {
  switch (vk) {
    case VK_TAB: return 9;
    case VK_RETURN: return 7;
    case VK_ESCAPE: return 5;
    case VK_DELETE: return 8;
    case VK_LEFT: return 0x80;
    case VK_RIGHT: return 0x81;
    case VK_UP: return 0x82;
    case VK_DOWN: return 0x83;
    case VK_PRIOR: return 0x84;
    case VK_NEXT: return 0x85;
    case VK_HELP: return 0x86;
    case VK_HOME: return 0x87;
    case VK_END: return 0x88;
    case VK_INSERT: return 0x89;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: return 0;
  }
}

std::int16_t DialogPreTranslateMessage(const Msg& msg) {
  std::uint8_t code = 0;
  if (msg.message == WM_KEYDOWN)
    code = DialogKeyCode(static_cast<int>(msg.wParam & 0xFF));
  else if (msg.message == WM_CHAR)
    code = static_cast<std::uint8_t>(msg.wParam & 0xFF);
  if (code == 0 || !msg.wnd) return 0;
  const KeyTarget target = FindKeyTarget(msg.wnd);
  if (!target.dialog) return 0;
  zolEvent event(KEYDOWN, kGroupInput, target.control);
  event.key = code;
  event.fromWindow = msg.wnd;
  target.dialog->DispatchEvent(target.controlId, &event);
  // The dialog window's own procedure would deliver the same character again.
  if (msg.message == WM_CHAR && target.dialog->GetSysObj() == msg.wnd) return 1;
  if (event.handled) return 1;
  // A key that no toolkit object handled gets the standard dialog keyboard
  // behaviour (Tab, arrows, Enter, Esc) from the newest dialog that takes it.
  // A handler may have opened or closed dialogs: the slot count is taken once.
  const int slots = DialogWindowSlotCount();
  for (int slot = slots - 1; slot >= 0; --slot) {
    const Wnd window = DialogWindowInSlot(slot);
    if (window && IsDialogMessage(window, msg)) return 1;
  }
  return 0;
}

std::int16_t ToolCursorAt(Point* point) {
  if (!point) return 0;
  *point = CursorPos();
  if (JournalIsRecording()) {
    JournalRecord record;
    record.x = point->x;
    record.y = point->y;
    record.lParam = ButtonHeldFlag ? JOURNAL_CURSOR_MARK : 0;
    JournalWriteRecord(record);
  }
  return 1;
}

void FlushPendingEvents() {
  while (QueueStatus() & QS_ALLEVENTS) ToolkitNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
}
