/*
 * Assembles the tree of the Dimension menu. BuildDimensionMenu makes the top level, and the
 * file-local builders each create one sub-menu under its own id, fill it and return the pointer,
 * which goes straight into AddSubMenu. Items are appended, so the order of the calls is the order
 * on screen. The item numbers given here are what a chosen command is identified by, so moving an
 * item and renumbering it are separate changes. No state is kept between calls.
 */
#include "ui/commands/DimensionMenu.h"

#include <cstdint>

#include "ui/commands/MenuBars.h"
#include "ui/commands/PenMenu.h"
#include "ui/commands/TextMenu.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuItem.h"

namespace {

// Only the id and title are set here. The items come from a filler that works on an existing menu,
// so a change to the precision list belongs in that filler, not in this wrapper.
zolMenu* BuildDimLinearPrecisionSubMenu() {
  zolMenu* menu = NewMenu(kLinearPrecisionMenuId, 2023, "Linear Precision");
  BuildLinearPrecisionMenu(menu, false);
  return menu;
}

zolMenu* BuildDimLinTolPrecisionSubMenu() {
  zolMenu* menu = NewMenu(kLinTolPrecisionMenuId, 3161, "Tolerance Precision");
  BuildLinTolPrecisionMenu(menu);
  return menu;
}

// Degrees and minutes, and degrees, minutes and seconds, are shown by
// example in every language; the degree sign is UTF-8.
constexpr const char* kDegreesMinutes = "xx\xC2\xB0xx'";
// A hex escape takes in every hex digit that follows it. These literals work because the x after
// \xB0 is not one; a placeholder starting with a digit or with a to f would be swallowed into the
// escape.
constexpr const char* kDegreesMinutesSeconds = "xx\xC2\xB0xx'xx\"";

// Item n gives angular format n - 1: whole degrees, degrees and minutes,
// degrees, minutes and seconds, then decimal degrees with one to three
// places.
zolMenu* BuildAngularFormatMenu() {
  // Items 2 and 3 carry literal text, so they are built by hand between the numbered texts: item 1
  // uses 2009 and the run for items 4 to 6 starts at 2012, leaving 2010 and 2011 unused here.
  const short m = kAngularFormatMenuId;
  zolMenu* menu = NewMenu(m, 2008, "Angular Format");
  AddMenuCommand(menu, m, 1, 2009, nullptr);
  // The menu and item travel twice, packed in the id and as separate callback arguments, and both
  // must agree. For menu 195, item 2, the id is 195 * 256 + 2 = 49922. Item numbers must stay at
  // or below 255, or the id would run into the next menu's range.
  menu->AddItem(new zolMenuItem(MenuEntryText(kDegreesMinutes).c_str(), m * 256 + 2, 0, 0, MenuCommandCallback, m, 2));
  menu->AddItem(new zolMenuItem(MenuEntryText(kDegreesMinutesSeconds).c_str(), m * 256 + 3, 0, 0, MenuCommandCallback, m, 3));
  AddMenuCommandRun(menu, m, 4, 6, 2012);
  return menu;
}

zolMenu* BuildAngularTolPrecisionMenu() {
  const short m = kAngularTolPrecisionMenuId;
  zolMenu* menu = NewMenu(m, 6840, "Angular Tolerance Precision");
  AddMenuCommandRun(menu, m, 1, 6, 2024);
  return menu;
}

zolMenu* BuildDimTextPlacementMenu() {
  const short m = kDimTextPlacementMenuId;
  zolMenu* menu = NewMenu(m, 2002, "Text Placement");
  AddMenuCommand(menu, m, 1, 2003, "Text Horizontal");
  AddMenuCommand(menu, m, 2, 2004, "Text Breakin");
  AddMenuCommand(menu, m, 3, 2005, "Text Over");
  AddMenuCommand(menu, m, 4, 2006, "Text Under");
  return menu;
}

zolMenu* BuildDimTextSizeMenu() {
  const short m = kDimTextSizeMenuId;
  zolMenu* menu = NewMenu(m, 1985, "Text Size");
  // The numbers step over the separators: 1 to 9, a separator in place of 10, 11 to 15, another in
  // place of 16, then 17. The text numbers have no such gaps, so the second run starts at 1995,
  // nine after 1986.
  AddMenuCommandRun(menu, m, 1, 9, 1986);
  menu->AddSeparator();
  AddMenuCommandRun(menu, m, 11, 15, 1995);
  menu->AddSeparator();
  AddMenuCommand(menu, m, 17, 2000, "Size (More)");
  return menu;
}

zolMenu* BuildDimTextStyleMenu() {
  const short m = kDimTextStyleMenuId;
  zolMenu* menu = NewMenu(m, 1979, "Text Style");
  AddMenuCommandRun(menu, m, 1, 4, 1980);
  return menu;
}

// Filled from the standards list by the menu refresh.
zolMenu* BuildDimStandardMenu() { return NewMenu(kDimStandardMenuId, 2063, "Standard"); }

zolMenu* BuildDimColorMenu() {
  const short m = kDimColorMenuId;
  zolMenu* menu = NewMenu(m, 1968, "Color");
  AddMenuCommandRun(menu, m, 1, 8, 1969);
  menu->AddSeparator();
  AddMenuCommand(menu, m, 10, 1977, "Color (More)");
  return menu;
}

zolMenu* BuildDimWeightMenu() {
  const short m = kDimWeightMenuId;
  zolMenu* menu = NewMenu(m, 1953, "Line Weight");
  AddMenuCommandRun(menu, m, 1, 8, 1954);
  menu->AddSeparator();
  AddMenuCommandRun(menu, m, 10, 13, 1962);
  menu->AddSeparator();
  AddMenuCommand(menu, m, 15, 1966, "Weight (More)");
  return menu;
}

zolMenu* BuildDimLayerMenu() {
  const short m = kDimLayerMenuId;
  zolMenu* menu = NewMenu(m, 5693, "Layer");
  AddMenuCommand(menu, m, 1, 4787, nullptr);
  // Item 1 starts out checked, so the menu shows a choice as soon as it is built.
  menu->CheckItem(1, 1);
  menu->AddSeparator();
  AddMenuCommand(menu, m, 3, 5694, "Layer");
  return menu;
}

zolMenu* BuildDimArrowMenu() {
  zolMenu* menu = NewMenu(kDimArrowMenuId, 1951, "Arrowhead");
  AddArrowheadItems(menu, kDimArrowMenuId);
  return menu;
}

zolMenu* BuildWitnessLineMenu() {
  const short m = kWitnessLineMenuId;
  zolMenu* menu = NewMenu(m, 1947, "Witness Lines");
  AddMenuCommand(menu, m, 1, 1948, "Witness Line Start");
  AddMenuCommand(menu, m, 2, 1949, "Witness Line End");
  return menu;
}

}  // namespace

zolMenu* BuildDimensionMenu() {
  const short m = kDimensionMenuId;
  zolMenu* menu = NewMenu(m, 1794, "Dimension");
  AddMenuCommand(menu, m, 1, 1796, "Standards");
  menu->AddSeparator();
  menu->AddSubMenu(BuildDimLinearPrecisionSubMenu());
  menu->AddSubMenu(BuildDimLinTolPrecisionSubMenu());
  menu->AddSubMenu(BuildAngularFormatMenu());
  menu->AddSubMenu(BuildAngularTolPrecisionMenu());
  menu->AddSeparator();
  menu->AddSubMenu(BuildDimTextPlacementMenu());
  // Only an empty sub-menu is attached for the fonts; unlike its neighbours it gets no items while
  // the tree is built.
  menu->AddSubMenu(BuildEmptySubMenu(kDimFontMenuId));
  menu->AddSubMenu(BuildDimTextSizeMenu());
  menu->AddSubMenu(BuildDimTextStyleMenu());
  menu->AddSubMenu(BuildDimStandardMenu());
  menu->AddSeparator();
  menu->AddSubMenu(BuildDimColorMenu());
  menu->AddSubMenu(BuildDimWeightMenu());
  menu->AddSubMenu(BuildDimLayerMenu());
  menu->AddSeparator();
  menu->AddSubMenu(BuildDimArrowMenu());
  AddMenuCommand(menu, m, 17, 1798, "Arrow Size");
  menu->AddSubMenu(BuildWitnessLineMenu());
  return menu;
}
