#pragma once
// The Arrange menu (menu 131) of the main bar: the layer commands, the Group
// (141) and Stacking order (183) sub-menus, construction lines and the title
// block.
class zolMenu;

constexpr short kArrangeBarMenuId = 131;
constexpr short kGroupMenuId = 141;
constexpr short kStackingOrderMenuId = 183;

zolMenu* BuildArrangeMenu();
