#include "ui/commands/ShortcutKeyField.h"

#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/commands/ShortcutFile.h"

namespace {

plat::Wnd gField = 0;

}  // namespace

KeyCode ShortcutKeyOfPress(int vk, bool ctrl, bool shift, bool alt) {
  if (alt) return 0;
  const KeyCode modifiers = static_cast<KeyCode>((ctrl ? kKeyCtrl : 0) | (shift ? kKeyShift : 0));
  if (vk >= plat::VK_F1 && vk < plat::VK_F1 + 15) return MakeKeyCode(static_cast<KeyCode>(kKeyF1 + (vk - plat::VK_F1)), modifiers);
  if (!ctrl) return 0;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return MakeKeyCode(static_cast<KeyCode>(vk), modifiers);
  return 0;
}

void SetShortcutKeyField(plat::Wnd edit) { gField = edit; }
plat::Wnd ShortcutKeyField() { return gField; }

bool ShortcutKeyFieldTakesPress(plat::Wnd target, int vk, bool ctrl, bool shift, bool alt) {
  if (!gField || target != gField || !plat::IsWindow(gField)) return false;
  const KeyCode key = ShortcutKeyOfPress(vk, ctrl, shift, alt);
  if (!key) return false;
  char text[kKeyTextBytes] = {};
  KeyToText(key, text);
  plat::SetWindowText(gField, text);
  plat::SendMessage(gField, plat::EM_SETSEL, 0, -1);
  return true;
}
