#include "base/MenuState.h"

namespace {

MenuStateHooks gHooks;

}  // namespace

void SetMenuStateHooks(const MenuStateHooks& hooks) { gHooks = hooks; }

void MenuEnableItem(short menuId, short item, bool on) {
  if (gHooks.enableItem) gHooks.enableItem(menuId, item, on);
}

void MenuCheckItem(short menuId, short item, bool on) {
  if (gHooks.checkItem) gHooks.checkItem(menuId, item, on);
}

void MenuSetItemText(short menuId, short item, const char* text) {
  if (gHooks.setItemText) gHooks.setItemText(menuId, item, text);
}
