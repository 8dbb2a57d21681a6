/*
 * Builds the View and Window menus from fixed lists of numbered commands and keeps the View menu
 * in step with the document. BuildViewMenu leaves its two named-view sub-menus empty and disabled;
 * BuildViewMenus fills them later from the stored view names and enables their entries.
 * UpdateViewMenu moves the check mark to the view now shown. Both of these work on menus reached
 * by id, so the menus must have been built and put on the bar before a call has an effect.
 */
#include "ui/commands/ViewWindowMenus.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/MenuState.h"
#include "display/ViewScrollBars.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/RenderMenus.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "windows/system/NativeMenu.h"

// The item numbers count separators and sub-menus too: Redraw Screen is 1, the separator 2, Right
// View 3, and the sub-menus fall on 18 and 19, between New at 17 and item 20. An entry inserted
// above them would shift the positions that BuildViewMenus enables.
zolMenu* BuildViewMenu() {
  const short m = kViewMenuId;
  zolMenu* menu = NewMenu(m, 1754, "View");
  AddMenuCommand(menu, m, 1, 1755, "Redraw Screen", 'R', kAccelControl);
  menu->AddSeparator();
  AddMenuCommand(menu, m, 3, 4013, "Right View", '1', kAccelAlt);
  AddMenuCommand(menu, m, 4, 1757, "Front View", '2', kAccelAlt);
  AddMenuCommand(menu, m, 5, 1758, "Top View", '3', kAccelAlt);
  AddMenuCommand(menu, m, 6, 4012, "Left View");
  AddMenuCommand(menu, m, 7, 4014, "Back View");
  AddMenuCommand(menu, m, 8, 2139, "Bottom View");
  AddMenuCommand(menu, m, 9, 1759, "Isometric View");
  AddMenuCommand(menu, m, 10, 1760, "Trimetric View");
  menu->AddSeparator();
  AddMenuCommand(menu, m, 12, 1769, "Work Plane");
  AddMenuCommand(menu, m, 13, 5312, "Normal To");
  AddMenuCommand(menu, m, 14, 4397, "Flip");
  AddMenuCommand(menu, m, 15, 4398, "Rotate");
  menu->AddSeparator();
  AddMenuCommand(menu, m, 17, 1761, "New");
  // The named views, listed by the view code when there are any.
  menu->AddSubMenu(NewMenu(kNamedViewMenuId, 1863, "Views"));
  menu->AddSubMenu(NewMenu(kNamedViewEditMenuId, 1861, "Edit Views"));
  AddMenuCommand(menu, m, 20, 4457, nullptr);
  menu->AddSeparator();
  AddMenuCommand(menu, m, 22, 1762, "Zoom In", '[', kAccelAlt);
  AddMenuCommand(menu, m, 23, 1763, "Zoom Out", ']', kAccelAlt);
  AddMenuCommand(menu, m, 24, 1764, "Zoom Previous");
  AddMenuCommand(menu, m, 25, 1765, "Zoom All", 'F', kAccelControl);
  AddMenuCommand(menu, m, 26, 1766, "Zoom Window", '4', kAccelAlt);
  AddMenuCommand(menu, m, 27, 1767, "Zoom Home", '6', kAccelAlt);
  AddMenuCommand(menu, m, 28, 1768, "Zoom Ratio");
  AddMenuCommand(menu, m, 29, 4403, "Zoom Scale");
  AddMenuCommand(menu, m, 30, 4452, "Zoom Select");
  menu->AddSeparator();
  AddMenuCommand(menu, m, 32, 1743, "Show Axis");
  menu->AddSeparator();
  AddMenuCommand(menu, m, 34, 4404, "Now", 'T', kAccelControl);
  AddMenuCommand(menu, m, 35, 4405, "Options");
  // Its number, 60, leaves the running count, which does no harm at the end of the menu because no
  // entry follows it.
  AddAmbientSettingsItem(menu, m, kAmbientSettingsItem, 3163);
  // The named-view sub-menus hold nothing yet, so their entries stay disabled until BuildViewMenus
  // finds a stored view.
  menu->EnableItem(18, 0);
  menu->EnableItem(20, 1);
  menu->EnableItem(19, 0);
  return menu;
}

void BuildViewMenus() {
  if (!gMenuBar) return;
  // An item's command is menu id * 256 + n, so n has to fit the low byte: in menu 140, view 1
  // gives 35841 and view 255 gives 36095, while 256 would run into the numbers of menu 141. Views
  // past the limit get no item.
  constexpr std::size_t kMostItems = 255;
  constexpr int kGoToPosition = 18, kDeletePosition = 19;
  const std::vector<std::string> names = StoredViewNames();
  const std::size_t count = std::min(names.size(), kMostItems);
  for (short id : {kNamedViewMenuId, kNamedViewEditMenuId, kNamedViewShortcutMenuId}) {
    zolMenu* menu = gMenuBar->GetMenu()->FindSubMenu(id);
    if (!menu) continue;
    // Emptying the menu first keeps a second call from listing the names twice.
    gMenuBar->RemoveItemsFrom(id, 1);
    for (std::size_t i = 0; i < count; ++i) {
      const short n = static_cast<short>(i + 1);
      menu->AddItem(new zolMenuItem(MenuTextWithMnemonic(names[i]).c_str(), id * 256 + n, 0, 0, MenuCommandCallback, id, n));
    }
  }
  // Done apart from the filling, so that the entries are disabled again when the last stored view
  // has gone.
  if (zolMenu* view = gMenuBar->GetMenu()->FindSubMenu(kViewMenuId)) {
    view->EnableItem(kGoToPosition, count > 0 ? 1 : 0);
    view->EnableItem(kDeletePosition, count > 0 ? 1 : 0);
  }
}

bool UpdateViewMenu() {
  if (!gWinView) return false;
  constexpr short kFirstStandardItem = 3, kLastStandardItem = 10, kOtherViewsItem = 18;
  // Subtype 4 gives item 6, Left View. Subtypes 9 to 14 give 11 to 16, which match neither the
  // loop nor the test for item 18, so no item is marked for them.
  const int marked = gWinView->subType + 2;
  // Each item is set on or off, not just the marked one, which also removes the mark of the view
  // shown before.
  for (short item = kFirstStandardItem; item <= kLastStandardItem; ++item)
    MenuCheckItem(kViewMenuId, item, item == marked);
  MenuCheckItem(kViewMenuId, kOtherViewsItem, marked > 16);
  // The scroll bars show where the view now lies among the entities.
  UpdateScrollBars();
  return true;
}

// Here the number names the command and not the place: 18 stands above 17, and 123 stands between
// 24 and 25. Entries can be moved without renumbering, but a changed number changes the command.
zolMenu* BuildWindowMenu() {
  const short m = kWindowMenuId;
  zolMenu* menu = NewMenu(m, 1813, "Window");
  AddMenuCommand(menu, m, 1, 1814, "Tools");
  AddMenuCommand(menu, m, 2, 1577, "Meshes");
  AddMenuCommand(menu, m, 3, 1815, "Surfaces");
  AddMenuCommand(menu, m, 4, 1816, "Solids");
  AddMenuCommand(menu, m, 5, 1610, nullptr);
  AddMenuCommand(menu, m, 6, 3162, "Show Light Palette");
  AddMenuCommand(menu, m, 7, 1821, "Symbols");
  AddMenuCommand(menu, m, 8, 1823, "Sheet Tools");
  AddMenuCommand(menu, m, 9, 3156, "Assembly");
  AddMenuCommand(menu, m, kCatalogItem, 9571, "Parts Catalog");
  menu->AddSeparator();
  AddMenuCommand(menu, m, kTrackballItem, 1818, "Trackball");
  AddMenuCommand(menu, m, 13, 1819, "Show/Hide");
  AddMenuCommand(menu, m, 14, 4212, "Snaps");
  AddRenderLibraryItem(menu, m, 15, 3164);
  // Ctrl+L is the layer manager's key on the Arrange menu, which opens the
  // explorer at its layers: the explorer itself has no key of its own.
  AddMenuCommand(menu, m, 16, 1817, "Design Explorer");
  AddMenuCommand(menu, m, 18, 1731, "Objects", 'I', kAccelControl);
  AddMenuCommand(menu, m, 17, 1724, "Select Mask");
  AddMenuCommand(menu, m, 19, 1820, nullptr);
  AddMenuCommand(menu, m, 20, 4430, nullptr);
  AddMenuCommand(menu, m, 21, 5203, nullptr);
  AddMenuCommand(menu, m, 22, 4706, nullptr);
  menu->AddSeparator();
  AddMenuCommand(menu, m, kHideAllWindowsItem, 4407, "Hide All Windows");
  AddMenuCommand(menu, m, kResetLayoutItem, 5543, "Reset Window Layout");
  menu->AddSeparator();
  AddMenuCommand(menu, m, kTileVerticalItem, 1824, nullptr);
  AddMenuCommand(menu, m, kTileHorizontalItem, 1825, nullptr);
  menu->AddSeparator();
  AddMenuCommand(menu, m, kArrangeIconsItem, 1826, nullptr);
  return menu;
}
