#pragma once
// The stored-plane submenus of the work-plane menu: make current, edit and
// delete, one item per stored plane named by the plane.
#include <cstdint>

class CPClass;

void BuildPlaneSubmenus();
// Checks the item of the make-current submenu when the plane is the one the
// current work plane was set from.
void CheckIfCurrentPlane(const CPClass* plane, int item);
// The callback of the submenu items; answers 1.
std::int16_t OnPlaneSubmenu(int submenu, int item);
// Shows a plane that became current: the data-entry bar's indicator, and
// with redraw the window and the work-plane menu.
void ShowCurrentPlane(short indicator, bool redraw);
// Makes the work-plane menu follow the current document and its planes.
void InstallWorkPlaneMenuHooks();
