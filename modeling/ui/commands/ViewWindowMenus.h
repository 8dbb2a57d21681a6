#pragma once
// The View and Window menus of the document menu bar.
class zolMenu;

constexpr short kLayerMenuId = 131;
constexpr short kViewMenuId = 132;
constexpr short kWindowMenuId = 138;
constexpr short kRenderMenuId = 139;
constexpr short kNamedViewMenuId = 140;
constexpr short kNamedViewEditMenuId = 148;
constexpr short kNamedViewShortcutMenuId = 165;
constexpr short kOptionsMenuId = 166;
constexpr short kAnimationMenuId = 202;

constexpr short kAmbientSettingsItem = 60;

// The outside parts catalog's palette; also its palette window slot.
constexpr short kCatalogItem = 10;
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

// Lists the current document's stored views in the named-view sub-menus
// (those the bar has), item n for the n-th view (255 at most), and enables
// the two sub-menu entries of the View menu while there is one. Nothing
// without the main bar.
void BuildViewMenus();
// Marks the View menu's standard view (items 3 to 10 for subtypes 1 to 8)
// that the window view shows, or item 18 for a view of a subtype above 14,
// and sets the scroll bars; false without a window view.
bool UpdateViewMenu();
