#pragma once
// The Pen menu (menu 134) of the main bar and its sub-menus: pen style (187,
// with the user-style sub-menus 207 and 208), pen colour (188), pen weight
// (189), line pattern (190), arrowhead style (191), fill pattern (147) and
// fill colour (192).
class zolMenu;

zolMenu* BuildPenMenu();
// Appends the eleven arrowhead pictures as items 1 to 11 of menu `menuId`.
void AddArrowheadItems(zolMenu* menu, short menuId);
// Lists the user pen styles after the built-in ones in menu 187 (command
// items 14 + table index) and in the remove and edit sub-menus (207, 208),
// which are greyed while there is none.
void RebuildUserPenStyleItems();
