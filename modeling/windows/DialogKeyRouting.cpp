/*
 * Turns a key-down or character message into one KEYDOWN event, aimed at the dialog itself or at
 * the control whose window has the key. When that yields zero, or the message is of another kind,
 * the live dialog windows get it through IsDialogMessage.
 */
#include "windows/DialogKeyRouting.h"

#include "plat/control.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "windows/DialogWindows.h"

namespace {

// The toolkit's key code of a key-down; 0 for keys that only type characters.
std::uint8_t ToolkitKeyCode(int vk) {
  switch (vk) {
    case plat::VK_TAB: return 9;
    case plat::VK_RETURN: return 7;
    case plat::VK_ESCAPE: return 5;
    case plat::VK_DELETE: return 8;
    case plat::VK_LEFT: return 0x80;
    case plat::VK_RIGHT: return 0x81;
    case plat::VK_UP: return 0x82;
    case plat::VK_DOWN: return 0x83;
    case plat::VK_PRIOR: return 0x84;
    case plat::VK_NEXT: return 0x85;
    case plat::VK_HELP: return 0x86;
    case plat::VK_HOME: return 0x87;
    case plat::VK_END: return 0x88;
    case plat::VK_INSERT: return 0x89;
    case plat::VK_MULTIPLY: return '*';
    case plat::VK_ADD: return '+';
    case plat::VK_SUBTRACT: return '-';
    case plat::VK_DECIMAL: return '.';
    case plat::VK_DIVIDE: return '/';
    default: return 0;
  }
}

zolDialog* DialogOf(plat::Wnd window) {
  zolDialog* dialog = nullptr;
  return GetDialogObject(window, &dialog) ? dialog : nullptr;
}

// Both a dialog's own window and a child window can hold the key. For a child, the dialog is
// looked up through its parent and the event carries the child's control id; with no dialog found
// the answer is 0, not consumed.
std::int16_t OfferToToolkit(const plat::Msg& msg, std::uint8_t key) {
  zolDialog* dialog = DialogOf(msg.wnd);
  std::int32_t controlId = 0;
  zolControl* control = nullptr;
  if (dialog) {
    controlId = dialog->GetId();
  } else {
    const plat::Wnd parent = plat::GetParent(msg.wnd);
    dialog = DialogOf(parent);
    // A control inside an owner-draw window sits one level deeper, so the search goes up once
    // more.
    if (!dialog && IsOwnerDrawWindow(parent)) dialog = DialogOf(plat::GetParent(parent));
    if (!dialog) return 0;
    controlId = plat::GetDlgCtrlID(msg.wnd);
    control = dialog->FindControlBySysObj(msg.wnd);
  }
  zolEvent event(KEYDOWN, kGroupInput, control);
  event.key = key;
  event.fromWindow = msg.wnd;
  return dialog->DispatchEvent(controlId, &event);
}

}  // namespace

std::int16_t DialogPreTranslateMessage(const plat::Msg& msg) {
  std::int16_t consumed = 0;
  if (msg.message == plat::WM_KEYDOWN) {
    // A letter key has code 0 and is not offered here; it comes later as WM_CHAR. Enter is offered
    // as 7, and as character 13 only if the key-down went unconsumed and was translated.
    if (const std::uint8_t key = ToolkitKeyCode(static_cast<int>(msg.wParam & 0xFF))) consumed = OfferToToolkit(msg, key);
  } else if (msg.message == plat::WM_CHAR) {
    consumed = OfferToToolkit(msg, static_cast<std::uint8_t>(msg.wParam & 0xFF));
  }
  if (consumed) return 1;
  // A handler may have opened or closed dialogs: the slot count is taken once.
  const int slots = DialogWindowSlotCount();
  for (int slot = slots - 1; slot >= 0; --slot) {
    const plat::Wnd window = DialogWindowInSlot(slot);
    if (window && plat::IsDialogMessage(window, msg)) return 1;
  }
  return 0;
}
