#include "ui/commands/ViewWindowMenus.h"

#include "ui/commands/MenuBars.h"
#include "ui/zolMenu.h"

zolMenu* BuildViewMenu() {
  zolMenu* menu = NewMenu(kViewMenuId, 6454, "View");
  AddMenuCommand(menu, kViewMenuId, 1, 6463, "Redraw Screen");
  menu->AddSeparator();
  AddMenuCommand(menu, kViewMenuId, 61, 6455, "Rotate Up");
  AddMenuCommand(menu, kViewMenuId, 62, 6456, "Rotate Down");
  AddMenuCommand(menu, kViewMenuId, 63, 6457, "Rotate Left");
  AddMenuCommand(menu, kViewMenuId, 64, 6458, "Rotate Right");
  return menu;
}

zolMenu* BuildWindowMenu() {
  zolMenu* menu = NewMenu(kWindowMenuId, 6459, "Window");
  AddMenuCommand(menu, kWindowMenuId, kTrackballItem, 6460, "Trackball");
  menu->AddSeparator();
  AddMenuCommand(menu, kWindowMenuId, kHideAllWindowsItem, 6461, "Hide All Windows");
  AddMenuCommand(menu, kWindowMenuId, kResetLayoutItem, 6462, "Reset Window Layout");
  return menu;
}
