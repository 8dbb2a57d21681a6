#pragma once
// The menus whose entries list what the program or the document holds: the
// fonts menus and the named-view menus. They follow the current document
// when one is brought forward and the stored views whenever they change.

// Marks the fonts in use and rebuilds the fonts and named-view menus.
void RefreshListedMenus();
// Keeps the listed menus current: after the stored views change and after
// the menus are refreshed for a document (base/MenuState.h).
void InstallListedMenuHooks();
