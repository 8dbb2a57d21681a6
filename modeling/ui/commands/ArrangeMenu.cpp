/*
 * Builds the Arrange menu with its Group and Stacking Order sub-menus. Each command is added with
 * its menu id, item number, language text id and English text, and the caller receives the
 * finished menu.
 */
#include "ui/commands/ArrangeMenu.h"

#include "ui/commands/MenuBars.h"
#include "ui/zolMenu.h"
#include "windows/system/NativeMenu.h"

namespace {

// Item numbers start again at 1 in each sub-menu, so only the pair of menu id and item names a
// command: 3 is Lock in menu 141 and Move Backward in menu 183.
zolMenu* BuildGroupMenu() {
  const short m = kGroupMenuId;
  zolMenu* menu = NewMenu(m, 1855, "Group");
  AddMenuCommand(menu, m, 1, 1856, "Group");
  AddMenuCommand(menu, m, 2, 1857, "Ungroup");
  AddMenuCommand(menu, m, 3, 1858, "Lock");
  AddMenuCommand(menu, m, 4, 1859, "Unlock");
  return menu;
}

zolMenu* BuildStackingOrderMenu() {
  const short m = kStackingOrderMenuId;
  zolMenu* menu = NewMenu(m, 1849, "Stacking Order");
  AddMenuCommand(menu, m, 1, 1850, "Move Forward");
  AddMenuCommand(menu, m, 2, 1851, "Move To Front");
  AddMenuCommand(menu, m, 3, 1852, "Move Backward");
  AddMenuCommand(menu, m, 4, 1853, "Move To Back");
  return menu;
}

}  // namespace

zolMenu* BuildArrangeMenu() {
  const short m = kArrangeBarMenuId;
  zolMenu* menu = NewMenu(m, 1735, "Arrange");
  AddMenuCommand(menu, m, 1, 1739, "Isolate Layer", '7', kAccelAlt);
  AddMenuCommand(menu, m, 2, 1740, "Inc Layer", '0', kAccelAlt);
  AddMenuCommand(menu, m, 3, 1741, "Dec Layer", '9', kAccelAlt);
  AddMenuCommand(menu, m, 4, 1742, "Layer Mgr", 'L', kAccelControl);
  menu->AddSeparator();
  menu->AddSubMenu(BuildGroupMenu());
  menu->AddSubMenu(BuildStackingOrderMenu());
  menu->AddSeparator();
  // The numbers are given explicitly and jump from 4 to 10 and from 11 to 13, so an entry added in
  // between does not renumber these.
  AddMenuCommand(menu, m, 10, 1746, "Construction", 'K', kAccelControl);
  AddMenuCommand(menu, m, 11, 1747, "Del Constructions");
  menu->AddSeparator();
  AddMenuCommand(menu, m, 13, 1822, "Title Block");
  return menu;
}
