/*
 * Routes commands and state changes to the entries of one menu tree. A command id is looked up
 * through the whole tree and the found item's callback runs. State changes arrive as a menu id and
 * an item number, either from direct calls or from the model through the installed hooks, which
 * act on the bar in gMenuBar. Deleting the bar deletes the tree below its root.
 */
#include "ui/zolMenuBar.h"

#include <cstring>

#include "base/MenuState.h"
#include "ui/zolMenuItem.h"

zolMenuBar* gMenuBar = nullptr;

void InstallMenuBarHooks() {
  // Starting from the present hooks keeps any that are not replaced here. The new ones read
  // gMenuBar on each call, so they can be installed before a bar exists and follow a later change
  // of bar.
  MenuStateHooks hooks = GetMenuStateHooks();
  hooks.enableItem = [](short menuId, short item, bool on) {
    if (gMenuBar) gMenuBar->EnableItem(menuId, item, on ? 1 : 0);
  };
  hooks.checkItem = [](short menuId, short item, bool on) {
    if (gMenuBar) gMenuBar->CheckItem(menuId, item, on ? 1 : 0);
  };
  hooks.setItemText = [](short menuId, short item, const char* text) {
    if (gMenuBar) gMenuBar->SetItemText(menuId, item, text);
  };
  SetMenuStateHooks(hooks);
}

zolMenuBar::zolMenuBar(std::int32_t barId) : id(barId), root(new zolMenu(barId)) {}

zolMenuBar::~zolMenuBar() {
  delete root;
  if (gMenuBar == this) gMenuBar = nullptr;
}

std::int16_t zolMenuBar::Install(std::int16_t flag) {
  installed = flag;
  if (flag && !MenuSetFrameMenu(root->GetHandle())) return 0;
  return 1;
}

void zolMenuBar::Redraw() const { MenuRedrawBar(); }

// Returns the callback's own result. Zero may also mean that the id is unknown or the item has no
// callback.
std::int16_t zolMenuBar::DispatchCommand(std::int32_t commandId) {
  zolMenuItem* item = root->FindItem(commandId);
  return item ? item->Invoke() : 0;
}

// The position counts separators and sub-menus as well, so it can differ from the item number
// inside the command id.
std::int16_t zolMenuBar::DispatchByPosition(std::int32_t menuId, int position) {
  zolMenu* menu = root->FindSubMenu(menuId);
  zolMenuItem* item = menu ? menu->GetItem(position) : nullptr;
  return item ? item->Invoke() : 0;
}

void zolMenuBar::CheckItem(std::int32_t menuId, int item, std::int16_t flag) {
  // Menu 3, item 5 is first sought as command 3 * 256 + 5 = 773. If no item has that id, 5 is
  // taken as a position in menu 3, which can also reach a sub-menu entry; then only the native
  // state changes.
  if (zolMenuItem* found = root->FindItem(menuId * 256 + item))
    found->SetChecked(flag);
  else if (zolMenu* menu = root->FindSubMenu(menuId))
    menu->CheckItem(item, flag);
}

void zolMenuBar::EnableItem(std::int32_t menuId, int item, std::int16_t flag) {
  if (zolMenuItem* found = root->FindItem(menuId * 256 + item))
    found->SetEnabled(flag);
  else if (zolMenu* menu = root->FindSubMenu(menuId))
    menu->EnableItem(item, flag);
}

// When no item has the id, the text becomes the title of the menu itself, whatever the item number
// was.
void zolMenuBar::SetItemText(std::int32_t menuId, int item, const char* text) {
  if (zolMenuItem* found = root->FindItem(menuId * 256 + item))
    found->SetText(text);
  else if (zolMenu* menu = root->FindSubMenu(menuId))
    menu->SetTitle(text);
}

void zolMenuBar::GetItemText(std::int32_t menuId, int item, char* buffer, int length) const {
  if (!buffer || length <= 0) return;
  buffer[0] = '\0';
  if (const zolMenuItem* found = root->FindItem((menuId & 0xFFFFFF) * 256 + item)) {
    std::strncpy(buffer, found->GetText(), static_cast<std::size_t>(length - 1));
    // strncpy writes no terminator when the text fills the space, so the last byte is set here. An
    // unknown item leaves the buffer as an empty string.
    buffer[length - 1] = '\0';
  }
}

void zolMenuBar::UncheckAll(std::int32_t menuId) {
  zolMenu* menu = root->FindSubMenu(menuId);
  if (!menu) return;
  for (int pos = 1; pos <= menu->GetItemCount(); ++pos)
    if (zolMenuItem* item = menu->GetItem(pos)) item->SetChecked(0);
}

void zolMenuBar::RemoveItemsFrom(std::int32_t menuId, int position) {
  zolMenu* menu = root->FindSubMenu(menuId);
  if (!menu) return;
  if (position < 1) position = 1;
  // Deletes from the end because every removal moves the later entries up. With five entries and
  // position 3 it removes 5, 4 and 3; counting upwards would skip entries.
  for (int pos = menu->GetItemCount(); pos >= position; --pos) menu->DeleteItem(pos);
}

void zolMenuBar::RemoveLastItem(std::int32_t menuId) {
  // An empty menu gives position 0, which DeleteItem refuses.
  if (zolMenu* menu = root->FindSubMenu(menuId)) menu->DeleteItem(menu->GetItemCount());
}
