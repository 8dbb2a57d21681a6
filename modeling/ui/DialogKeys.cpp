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

namespace {

struct KeyTarget {
  zolDialog* dialog = nullptr;
  std::int32_t controlId = 0;
  zolControl* control = nullptr;
};

zolDialog* DialogOf(plat::Wnd window) {
  zolDialog* dialog = nullptr;
  return GetDialogObject(window, &dialog) ? dialog : nullptr;
}

// The dialog window itself, a control window of a dialog, or a window inside
// an owner-drawn control of a dialog.
KeyTarget FindKeyTarget(plat::Wnd window) {
  KeyTarget target;
  if ((target.dialog = DialogOf(window))) {
    target.controlId = target.dialog->GetId();
    return target;
  }
  const plat::Wnd parent = plat::GetParent(window);
  target.dialog = DialogOf(parent);
  if (!target.dialog && IsOwnerDrawWindow(parent)) target.dialog = DialogOf(plat::GetParent(parent));
  if (target.dialog) {
    target.controlId = plat::GetDlgCtrlID(window);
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
  auto down = [](int vk) { return (plat::AsyncKeyState(vk) & 0x8000) != 0; };
  // The X server swaps the buttons itself, so the left button is the primary one.
  return ModifierWord(down(plat::VK_SHIFT), down(plat::VK_CONTROL), down(plat::VK_LBUTTON), down(plat::VK_RBUTTON),
                      down(plat::VK_MBUTTON));
}

std::uint8_t DialogKeyCode(int vk) {
  switch (vk) {
    case plat::VK_TAB:
      return 9;
    case plat::VK_RETURN:
      return 7;
    case plat::VK_ESCAPE:
      return 5;
    case plat::VK_DELETE:
      return 8;
    case plat::VK_LEFT:
      return 0x80;
    case plat::VK_RIGHT:
      return 0x81;
    case plat::VK_UP:
      return 0x82;
    case plat::VK_DOWN:
      return 0x83;
    case plat::VK_PRIOR:
      return 0x84;
    case plat::VK_NEXT:
      return 0x85;
    case plat::VK_HELP:
      return 0x86;
    case plat::VK_HOME:
      return 0x87;
    case plat::VK_END:
      return 0x88;
    case plat::VK_INSERT:
      return 0x89;
    case plat::VK_MULTIPLY:
      return '*';
    case plat::VK_ADD:
      return '+';
    case plat::VK_SUBTRACT:
      return '-';
    case plat::VK_DECIMAL:
      return '.';
    case plat::VK_DIVIDE:
      return '/';
    default: return 0;
  }
}

std::int16_t DialogPreTranslateMessage(const plat::Msg& msg) {
  std::uint8_t code = 0;
  if (msg.message == plat::WM_KEYDOWN)
    code = DialogKeyCode(static_cast<int>(msg.wParam & 0xFF));
  else if (msg.message == plat::WM_CHAR)
    code = static_cast<std::uint8_t>(msg.wParam & 0xFF);
  if (code == 0 || !msg.wnd) return 0;
  const KeyTarget target = FindKeyTarget(msg.wnd);
  if (!target.dialog) return 0;
  zolEvent event(KEYDOWN, kGroupInput, target.control);
  event.key = code;
  event.fromWindow = msg.wnd;
  target.dialog->DispatchEvent(target.controlId, &event);
  // The dialog window's own procedure would deliver the same character again.
  if (msg.message == plat::WM_CHAR && target.dialog->GetSysObj() == msg.wnd) return 1;
  if (event.handled) return 1;
  // A key that no toolkit object handled gets the standard dialog keyboard
  // behaviour (Tab, arrows, Enter, Esc) from the newest dialog that takes it.
  // A handler may have opened or closed dialogs: the slot count is taken once.
  const int slots = DialogWindowSlotCount();
  for (int slot = slots - 1; slot >= 0; --slot) {
    const plat::Wnd window = DialogWindowInSlot(slot);
    if (window && plat::IsDialogMessage(window, msg)) return 1;
  }
  return 0;
}

std::int16_t ToolCursorAt(plat::Point* point) {
  if (!point) return 0;
  *point = plat::CursorPos();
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
  while (plat::QueueStatus() & plat::QS_ALLEVENTS)
    ToolkitNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
}
