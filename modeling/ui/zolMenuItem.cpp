/*
 * Holds a menu entry's command, text, state and callback, and passes changes on to the native
 * menu. An item gets its menu pointer when it is added; before that, the setters change only the
 * stored values. Native calls address the item by the position its menu looks up, and Invoke runs
 * the callback with the two stored values.
 */
#include "ui/zolMenuItem.h"

#include "ui/zolMenu.h"

zolMenuItem::zolMenuItem(const char* itemText, std::int32_t id, std::uint8_t letter, std::uint8_t modifiers,
                         Callback cb, std::intptr_t data, std::intptr_t arg)
    : commandId(id),
      userData(data),
      argument(arg),
      callback(cb),
      text(itemText ? itemText : ""),
      accelModifiers(modifiers),
      accelLetter(letter) {}

// Copies the title as it is now; a later SetTitle on the sub-menu does not reach this item.
zolMenuItem::zolMenuItem(zolMenu* sub, std::int32_t id)
    : commandId(id), text(sub ? sub->GetTitle() : ""), subMenu(sub) {}

// Adding an item hands over no enabled or checked state, so a state that should show is set after
// the item is in its menu.
void zolMenuItem::SetEnabled(std::int16_t flag) {
  if (menu) menu->EnableItem(menu->GetItemPosition(this), flag);
  enabled = flag;
}

void zolMenuItem::SetChecked(std::int16_t flag) {
  if (menu) menu->CheckItem(menu->GetItemPosition(this), flag);
  checked = flag;
}

void zolMenuItem::SetText(const char* newText) {
  // A text that brings its own accelerator suffix replaces the shown one;
  // a plain text keeps the suffix the entry shows.
  const std::string given = newText ? newText : "";
  const std::size_t givenTab = given.find('\t');
  // Only the part before the tab is stored. If the menu shows "Save\tCtrl+S", setting "Store"
  // stores "Store" and shows "Store\tCtrl+S".
  text = given.substr(0, givenTab);
  if (!menu) return;
  const std::string suffix = givenTab != std::string::npos ? given.substr(givenTab) : [&] {
    char buffer[512];
    MenuGetItemText(menu->GetHandle(), menu->GetItemPosition(this), buffer, sizeof buffer);
    const std::string shown = buffer;
    const std::size_t tab = shown.find('\t');
    return tab != std::string::npos ? shown.substr(tab) : std::string();
  }();
  MenuSetItemText(menu->GetHandle(), menu->GetItemPosition(this), (text + suffix).c_str());
}

std::uint8_t zolMenuItem::GetAccelerator(std::uint8_t* modifiers) const {
  if (modifiers) *modifiers = accelModifiers;
  return accelLetter;
}

std::int16_t zolMenuItem::Invoke() { return callback ? callback(userData, argument) : 0; }

zolBitmapItem::zolBitmapItem(std::int32_t id, std::int32_t command, Callback cb, std::intptr_t data,
                             std::intptr_t arg)
    : zolMenuItem("bitmap", command, 0, 0, cb, data, arg), bitmapId(id) {}

// The flag is set directly because this class overrides SetEnabled to do nothing.
zolSeparatorItem::zolSeparatorItem() : zolMenuItem("-", 0, 0, 0, nullptr, 0, 0) { enabled = 0; }
