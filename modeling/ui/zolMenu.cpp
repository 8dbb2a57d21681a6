/*
 * Mirrors a native menu with a list of owned entries, so that callers can find, change and delete
 * them as objects. Each add method links the object to this menu, appends it to the native one and
 * then records it, so entry index i stands for native position i + 1. Sub-menus are entries too,
 * and the searches go down into them. From the moment it is added an object belongs to the menu,
 * which deletes it on DeleteItem or in the destructor.
 */
#include "ui/zolMenu.h"

#include <cstring>

#include "base/Log.h"
#include "ui/zolMenuItem.h"

zolMenu::zolMenu(const char* menuTitle, std::int32_t base)
    : handle(MenuCreatePopup(menuTitle)), commandBase(base), title(menuTitle ? menuTitle : "") {}

zolMenu::zolMenu(std::int32_t base) : handle(MenuCreateBar()), commandBase(base) {}

zolMenu::~zolMenu() {
  for (const Entry& e : entries) {
    // The stored pointer has lost its type, so the kind decides the cast. Bitmap and separator
    // entries are deleted through zolMenuItem, which works because its destructor is virtual and
    // it is their first base.
    if (e.kind == zolMenuEntryKind::SubMenu)
      delete static_cast<zolMenu*>(e.object);
    else
      delete static_cast<zolMenuItem*>(e.object);
  }
  MenuDestroy(handle);
}

bool zolMenu::Append(zolMenuEntryKind kind, void* object, bool nativeDone) {
  // The entry is recorded even when the native call failed. A false result at this point therefore
  // still means that the menu owns the object, and the caller must not delete it.
  entries.push_back({kind, object});
  if (!nativeDone) Log::Warning("Menu entry could not be added to the native menu.");
  return nativeDone;
}

bool zolMenu::AddItem(zolMenuItem* item) {
  if (!item) return false;
  item->menu = this;
  // The native menu receives only the low 16 bits of the command id. Ids match on both sides up to
  // menu 255, item 255, which is 255 * 256 + 255 = 65535.
  const bool done = MenuAppendItem(handle, static_cast<std::uint16_t>(item->commandId), item->text.c_str(),
                                   item->accelLetter, item->accelModifiers);
  return Append(zolMenuEntryKind::Item, item, done);
}

bool zolMenu::AddBitmapItem(zolBitmapItem* item) {
  if (!item) return false;
  item->menu = this;
  const auto id = static_cast<std::uint16_t>(item->commandId);
  // The picture and its text are read at this moment, so SetPicture has to be called before the
  // item is added.
  const bool done = item->GetPicture() ? MenuAppendPictureItem(handle, id, item->GetText(), item->GetPicture(), item->GetPictureSize())
                                       : MenuAppendBitmapItem(handle, id, item->GetBitmap());
  return Append(zolMenuEntryKind::Bitmap, item, done);
}

bool zolMenu::AddSubMenu(zolMenu* menu) {
  // A menu inside itself would send the recursive searches and the destructor round without end.
  if (!menu || menu == this) return false;
  menu->parent = this;
  const bool done = MenuAppendSubMenu(handle, menu->handle, static_cast<std::uint16_t>(menu->commandBase),
                                      menu->title.c_str());
  return Append(zolMenuEntryKind::SubMenu, menu, done);
}

bool zolMenu::AddSeparator() {
  auto* item = new zolSeparatorItem;
  item->menu = this;
  return Append(zolMenuEntryKind::Separator, item, MenuAppendSeparator(handle));
}

void zolMenu::SetTitle(const char* text) {
  // A sub-menu's title is displayed by its parent, so the native text is changed there. A root or
  // a menu not yet added just stores the title.
  if (parent) MenuSetItemText(parent->handle, parent->FindSubMenuPosition(this), text ? text : "");
  title = text ? text : "";
}

// Searches depth first in menu order and returns the first match. Sub-menus are entered but never
// tested themselves; separators are tested, so command id 0 or the text "-" can find one. A failed
// inner search may set kind to None, which a later match overwrites.
template <typename Pred>
zolMenuItem* zolMenu::FindItemWhere(Pred pred, zolMenuEntryKind* kind) const {
  for (const Entry& e : entries) {
    if (e.kind == zolMenuEntryKind::SubMenu) {
      if (zolMenuItem* found = static_cast<zolMenu*>(e.object)->FindItemWhere(pred, kind)) return found;
      continue;
    }
    auto* item = static_cast<zolMenuItem*>(e.object);
    if (pred(*item)) {
      if (kind) *kind = e.kind;
      return item;
    }
  }
  if (kind) *kind = zolMenuEntryKind::None;
  return nullptr;
}

zolMenuItem* zolMenu::FindItem(std::int32_t commandId, zolMenuEntryKind* kind) const {
  return FindItemWhere([commandId](const zolMenuItem& i) { return i.GetCommandId() == commandId; }, kind);
}

zolMenuItem* zolMenu::FindItemByText(const char* text) const {
  if (!text) return nullptr;
  return FindItemWhere([text](const zolMenuItem& i) { return std::strcmp(i.GetText(), text) == 0; }, nullptr);
}

zolMenuItem* zolMenu::FindCheckedItem() const {
  return FindItemWhere([](const zolMenuItem& i) { return i.IsChecked() != 0; }, nullptr);
}

// Looks through nested menus, never at this one. A menu id matches a command base of 256 times its
// value, so id 3 finds the menu with base 768.
zolMenu* zolMenu::FindSubMenu(std::int32_t menuId) const {
  for (const Entry& e : entries) {
    if (e.kind != zolMenuEntryKind::SubMenu) continue;
    auto* sub = static_cast<zolMenu*>(e.object);
    if (sub->commandBase == menuId * 256) return sub;
    if (zolMenu* found = sub->FindSubMenu(menuId)) return found;
  }
  return nullptr;
}

// Only direct entries count; an item inside a sub-menu gives -1.
int zolMenu::GetItemPosition(const zolMenuItem* item) const {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].kind != zolMenuEntryKind::SubMenu && entries[i].object == item) return static_cast<int>(i) + 1;
  return -1;
}

int zolMenu::FindSubMenuPosition(const zolMenu* menu) const {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].kind == zolMenuEntryKind::SubMenu && entries[i].object == menu) return static_cast<int>(i) + 1;
  return -1;
}

zolMenuItem* zolMenu::GetItem(int position) const {
  if (position < 1 || position > static_cast<int>(entries.size())) return nullptr;
  const Entry& e = entries[static_cast<std::size_t>(position - 1)];
  return e.kind == zolMenuEntryKind::SubMenu ? nullptr : static_cast<zolMenuItem*>(e.object);
}

zolMenu* zolMenu::GetSubMenu(int position) const {
  if (position < 1 || position > static_cast<int>(entries.size())) return nullptr;
  const Entry& e = entries[static_cast<std::size_t>(position - 1)];
  return e.kind == zolMenuEntryKind::SubMenu ? static_cast<zolMenu*>(e.object) : nullptr;
}

bool zolMenu::DeleteItem(int position) {
  if (position < 1 || position > static_cast<int>(entries.size())) return false;
  // A copy is taken because erase moves the later entries into this slot. The object is deleted
  // last, and pointers to it held elsewhere become invalid.
  const Entry e = entries[static_cast<std::size_t>(position - 1)];
  entries.erase(entries.begin() + (position - 1));
  MenuDeleteItem(handle, position);
  if (e.kind == zolMenuEntryKind::SubMenu)
    delete static_cast<zolMenu*>(e.object);
  else
    delete static_cast<zolMenuItem*>(e.object);
  return true;
}

// Changes only what the native menu shows. The item's own flag stays as it was;
// zolMenuItem::SetEnabled updates both. The same holds for CheckItem, so FindCheckedItem does not
// notice a check made by position.
bool zolMenu::EnableItem(int position, std::int16_t flag) { return MenuEnableItem(handle, position, flag != 0); }

bool zolMenu::CheckItem(int position, std::int16_t flag) { return MenuCheckItem(handle, position, flag != 0); }
