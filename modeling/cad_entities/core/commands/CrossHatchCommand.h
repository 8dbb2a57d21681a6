#pragma once
// The hatch command of the Pen menu's two hatch items and the program's
// shutdown, the one cross-hatch dialog it keeps, and the refresh and menu
// state that follow the selection.
#include <string>

class zolCrossHatchDlgC;

// (0, 0) opens the modeless cross-hatch dialog (made the first time),
// (1, 0) hatches the selection with the default pattern, (99, 99) destroys
// the dialog. Always 1.
int CrossHatchDlg_Command(short code, short argument);
// Refreshes the open dialog from the selection.
void CrossHatchDlg_Refresh();
// Pass 1 enables Pen item 13 when the selection holds a boundary entity;
// pass 2 disables it.
void CrossHatchDlg_UpdateMenu(short pass);
// The dialog, or null.
zolCrossHatchDlgC* CrossHatchDlg();
// Tests: the pattern file the dialog reads (empty: the installed one).
void SetCrossHatchLibraryPath(const std::string& path);

// Routes the Pen menu's hatch items and the selection refresh here.
void InstallCrossHatchHooks();
