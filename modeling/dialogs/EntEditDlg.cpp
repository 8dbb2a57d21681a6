#include "dialogs/EntEditDlg.h"

#include "base/Log.h"
#include "cad_entities/core/SelectSet.h"

namespace {

InPlaceEntityEditor gInPlaceEditor = nullptr;

}  // namespace

void SetInPlaceEntityEditor(InPlaceEntityEditor editor) { gInPlaceEditor = editor; }

// The dialog cannot be opened in this build, so there is never one to reload.
void RefreshEntEditDlg(short /*flag*/) {}

// The dialog's pages do not exist yet: the command says so in the log and
// leaves the dialog closed.
short EntEditDlgCommand(short) {
  if (gInPlaceEditor && gSelect && gSelect->Count() == 1 && gInPlaceEditor(gSelect->SelList()[0].Entity)) return 0;
  Log::Info("EntEditDlgCommand: the Edit Object dialog is not available in this build");
  return 0;
}

bool IsEntEditDlgOpen() { return false; }
