#pragma once
#include "base/MenuState.h"
// The File menu (menu 129) of the main bar and the short one of the
// no-document bar, with the recent-file entries after Quit.
class zolMenu;

constexpr short kQuitItem = 22;
constexpr short kSendToCamItem = 11;
constexpr short kPreferencesItem = 14;
constexpr short kShortcutManagerItem = 15;
constexpr short kConvertFilesItem = 101;
// Recent file n (from 0) is item kFirstRecentFileItem + n.
constexpr short kFirstRecentFileItem = 24;

// Whether the outside CAM program is registered: the File menu offers the
// hand-off to it only then. Asked once, when the menu is built; without a
// probe the item is left out.
using CamProgramProbe = bool (*)();
void SetCamProgramProbe(CamProgramProbe probe);

zolMenu* BuildFileMenu();
zolMenu* BuildNoDocumentFileMenu();
// Replaces the entries after Quit in both bars by a separator and one entry
// per listed file of the recent-files list, then a separator and the
// Samples sub-menu.
void UpdateRecentFileItems();
