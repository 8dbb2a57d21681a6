/*
 * Builds the work-plane menu in one pass: the plane commands, three sub-menus left empty for the
 * stored planes, and the display switches. The triad and grid items get their check marks from the
 * current preferences at the time of building, so a later change of a preference has to update the
 * marks elsewhere.
 */
#include "ui/commands/WorkPlaneMenu.h"

#include "preferences/DrawingPrefs.h"
#include "ui/commands/MenuBars.h"
#include "ui/zolMenuItem.h"
#include "windows/system/NativeMenu.h"

namespace {

// Used both to add the item and to find it again for its check mark, so the two cannot drift
// apart.
constexpr short kTriadItem = 16;
constexpr short kGridItem = 17;

void AddPlaneSubmenu(zolMenu* menu, short submenuId, std::uint32_t textId, const char* englishName) {
  menu->AddSubMenu(NewMenu(submenuId, textId, englishName));
}

}  // namespace

zolMenu* BuildWorkPlaneMenu() {
  const short m = kWorkPlaneMenuId;
  zolMenu* menu = NewMenu(m, 1771, "Work Plane");
  AddMenuCommand(menu, m, 1, 4547, "Global");
  AddMenuCommand(menu, m, 2, 1772, "Front");
  AddMenuCommand(menu, m, 3, 1773, "Side");
  AddMenuCommand(menu, m, 4, 1774, "Top");
  AddMenuCommand(menu, m, 5, 1775, "Screen");
  AddMenuCommand(menu, m, 6, 1776, "Three Points");
  AddMenuCommand(menu, m, 7, 1777, "Pick Plane");
  AddMenuCommand(menu, m, 8, 1778, "New Origin");
  AddMenuCommand(menu, m, 9, 1779, "Offset Along Normal...");
  menu->AddSeparator();
  AddMenuCommand(menu, m, 11, 4548, "Store Plane...");
  AddPlaneSubmenu(menu, kMakePlaneCurrentMenuId, 4549, "Set Stored Plane");
  AddPlaneSubmenu(menu, kEditPlaneMenuId, 4550, "Edit Stored Plane");
  AddPlaneSubmenu(menu, kDeletePlaneMenuId, 4665, "Delete Stored Plane");
  menu->AddSeparator();
  AddMenuCommand(menu, m, kTriadItem, 1744, "Show Triad");
  AddMenuCommand(menu, m, kGridItem, 1736, "Show Grid", 'G', kAccelControl);
  AddMenuCommand(menu, m, 18, 1781, "Show Plane");
  AddMenuCommand(menu, m, 19, 4705, "Fade Off-Plane Objects");
  const zolGeneralPrefsGroup& general = CurrentGeneralPrefs();
  const zolGridPrefsGroup& grid = CurrentGridPrefs();
  // An item is found by menu id * 256 + item number, here 133 * 256 + 16 = 34064. If the lookup
  // finds nothing, the mark is left out.
  if (zolMenuItem* triad = menu->FindItem(m * 256 + kTriadItem)) triad->SetChecked(general.TriadShown ? 1 : 0);
  if (zolMenuItem* shown = menu->FindItem(m * 256 + kGridItem)) shown->SetChecked(grid.IsGridOn() ? 1 : 0);
  return menu;
}
