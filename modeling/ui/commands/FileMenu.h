#pragma once
#include "base/MenuState.h"
// The File menu (menu 129) of the main bar and the short one of the
// no-document bar, with the recent-file entries after Quit.
class zolMenu;

constexpr short kSendToCamItem = 11;
constexpr short kQuitItem = 22;
// Recent file n (from 0) is item kFirstRecentFileItem + n.
constexpr short kFirstRecentFileItem = 24;

zolMenu* BuildFileMenu();
zolMenu* BuildNoDocumentFileMenu();
// Replaces the entries after Quit in both bars by a separator and one entry
// per file of the recent-files list.
void UpdateRecentFileItems();
