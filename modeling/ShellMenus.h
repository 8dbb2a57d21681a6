#pragma once
// The handlers of the Layer, View, Render, option, Animation and Window
// menus: each turns an item number into the command of the subsystem that
// owns it. Commands of parts of the program that do not exist yet say in the
// log that they are not available.
#include <string>

#include "ui/commands/ViewWindowMenus.h"

void DoLayerMenu(short item);
void DoViewMenu(short item);
// The named-view menus: item n of the first shows the n-th stored view in
// the drawing window, of the second deletes it.
void DoStoredViewMenu(short menuId, short item);
void DoRenderMenu(short item);
void DoOptionsMenu(short item);
void DoAnimationMenu(short item);
void DoWindowMenu(short item);
// What the Edit Object dialog asks of the shell: the Window menu's record of
// its item, the tool cursor, snap candidates and dimension variables.
void InstallEditObjectHooks();
// Whether the View and Window handlers can run an item yet; the others are
// greyed when the menus are built and stay greyed.
bool ViewMenuItemBuilt(short item);
bool WindowMenuItemBuilt(short item);

// Shows and hides one palette of the Window menu.
void ToggleWindowSlot(short item);
// Hides every palette, floating dialog and the rotation window (true), or
// shows again what was shown (false); the Window menu's items follow.
void SetAllWindowsHidden(bool hide);
// The layout reset of the general page: the open dialogs shown again, the
// layout stored and forgotten, every palette hidden, the frame maximised.
void ResetWindowLayout();
// At start-up: resets the window layout when fewer monitors are attached
// than at the last start, and remembers the count in the settings file
// (section "Monitor", key "CountMonitors"). True when the layout was reset.
bool CheckMonitorCount(const std::string& iniPath, int attached);
void CheckMonitorCount();

// The window layout kept at the last quit, applied at start-up (not with
// "HIDE"); nothing while the preferences are not loaded.
void RestoreWindowLayout();

// Whether the Window menu's item shows its window (a flag per item).
bool WindowItemShown(short item);

// The display-mode toggle of the option menu: wireframe (1) becomes the
// mode, any other mode wireframe; mode 9 stays. Answers the new mode.
int ToggleDisplayMode(int current, int mode);
