#pragma once
// The work-plane menu (menu 133) of the main bar, with the three submenus of
// stored planes, whose items the work-plane code fills.
class zolMenu;

constexpr short kWorkPlaneMenuId = 133;
constexpr short kMakePlaneCurrentMenuId = 12;
constexpr short kEditPlaneMenuId = 13;
constexpr short kDeletePlaneMenuId = 14;

zolMenu* BuildWorkPlaneMenu();
