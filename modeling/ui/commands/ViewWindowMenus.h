#pragma once
// The View and Window menus of the document menu bar.
class zolMenu;

constexpr short kLayerMenuId = 131;
constexpr short kViewMenuId = 132;
constexpr short kWindowMenuId = 138;
constexpr short kRenderMenuId = 139;
constexpr short kNamedViewMenuId = 140;
constexpr short kNamedViewEditMenuId = 148;
constexpr short kOptionsMenuId = 166;
constexpr short kAnimationMenuId = 202;

constexpr short kAmbientSettingsItem = 60;

constexpr short kTrackballItem = 12;
constexpr short kHideAllWindowsItem = 24;
constexpr short kResetLayoutItem = 123;
// Handled by the frame window: tile the drawing windows side by side
// (vertical) or one above the other (horizontal), and line up the
// minimised ones.
constexpr short kTileVerticalItem = 25;
constexpr short kTileHorizontalItem = 26;
constexpr short kArrangeIconsItem = 28;

zolMenu* BuildViewMenu();
zolMenu* BuildWindowMenu();

// Lists the current document's stored views in the named-view sub-menus,
// item n for the n-th view (255 at most), and enables the two sub-menu
// entries of the View menu while there is one. Nothing without the main bar.
void BuildViewMenus();
