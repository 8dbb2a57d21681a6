#pragma once
// The View and Window menus of the document menu bar.
class zolMenu;

constexpr short kLayerMenuId = 131;
constexpr short kViewMenuId = 132;
constexpr short kWindowMenuId = 138;
constexpr short kRenderMenuId = 139;
constexpr short kOptionsMenuId = 166;
constexpr short kAnimationMenuId = 202;

constexpr short kTrackballItem = 12;
constexpr short kHideAllWindowsItem = 24;
constexpr short kResetLayoutItem = 123;

zolMenu* BuildViewMenu();
zolMenu* BuildWindowMenu();
