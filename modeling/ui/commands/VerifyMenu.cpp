#include "ui/commands/VerifyMenu.h"

#include "ui/commands/MenuBars.h"
#include "ui/zolMenu.h"

namespace {

zolMenu* BuildSurfaceAnalysisMenu() {
  const short m = kSurfaceAnalysisMenuId;
  zolMenu* menu = NewMenu(m, 3150, "Surface Analysis");
  // Items 2 (curvature) and 4 (draft angle) are reached by shortcut only.
  AddMenuCommand(menu, m, 8, 5519, nullptr);
  AddMenuCommand(menu, m, 6, 4646, nullptr);
  AddMenuCommand(menu, m, 7, 5720, nullptr);
  AddMenuCommand(menu, m, 5, 3153, "Normals");
  AddMenuCommand(menu, m, 1, 3154, "Zebra");
  return menu;
}

}  // namespace

zolMenu* BuildVerifyMenu() {
  const short m = kVerifyMenuId;
  zolMenu* menu = NewMenu(m, 1800, "Verify");
  AddMenuCommand(menu, m, 1, 1801, "Verify xyz");
  AddMenuCommand(menu, m, 2, 1802, "Verify Angle");
  AddMenuCommand(menu, m, 3, 1803, "Verify Distance");
  AddMenuCommand(menu, m, 4, 1804, "Verify Min Dist");
  menu->AddSeparator();
  AddMenuCommand(menu, m, 6, 1805, "Verify Length");
  AddMenuCommand(menu, m, 7, 1806, "Verify Area");
  AddMenuCommand(menu, m, 8, 1807, "Verify Volume");
  AddMenuCommand(menu, m, 9, 1808, "Verify Properties");
  AddMenuCommand(menu, m, 10, 3155, "Verify Interference");
  menu->AddSeparator();
  AddMenuCommand(menu, m, 12, 3475, "Verify Direction");
  AddMenuCommand(menu, m, 13, 3474, "Verify Curvature");
  AddMenuCommand(menu, m, 14, 4406, "Verify Curvature Settings");
  menu->AddSeparator();
  AddMenuCommand(menu, m, 16, 1811, "Verify Object Counts");
  AddMenuCommand(menu, m, 17, 1812, "Verify Check Object");
  menu->AddSeparator();
  menu->AddSubMenu(BuildSurfaceAnalysisMenu());
  return menu;
}
