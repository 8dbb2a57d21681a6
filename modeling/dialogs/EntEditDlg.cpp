#include "dialogs/EntEditDlg.h"

#include "base/Log.h"

// The dialog cannot be opened in this build, so there is never one to reload.
void RefreshEntEditDlg(short /*flag*/) {}

// The dialog's pages do not exist yet: the command says so in the log and
// leaves the dialog closed.
short EntEditDlgCommand(short) {
  Log::Info("EntEditDlgCommand: the Edit Object dialog is not available in this build");
  return 0;
}

bool IsEntEditDlgOpen() { return false; }
