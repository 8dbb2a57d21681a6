#include "dialogs/ModelessDialogControllers.h"

#include <string>

#include "base/Log.h"
#include "dialogs/SelectMaskDlg.h"
#include "dialogs/zolAttBomDlgC.h"
#include "dialogs/zolSelectMaskDlgC.h"

namespace {

// Reopening a dialog that does not exist yet is told in the log.
std::int16_t Controller(const char* dialog, std::int16_t code, std::int16_t reopen) {
  if (code == reopen) Log::Info(std::string("The ") + dialog + " dialog is not available; it does not reopen.");
  return 0;
}

}  // namespace

std::int16_t SnapFiltersDlgCommand(std::int16_t code) { return Controller("snap filters", code, 99); }
std::int16_t DraftAsstSettingsDlgCommand(std::int16_t code) {
  return Controller("drafting assistant settings", code, 99);
}
std::int16_t EquationDlgCommand(std::int16_t code) { return Controller("equations", code, 99); }

void ReshowSelectMaskDlg(std::int16_t fit) {
  zolSelectMaskDlgC* dialog = GetSelectMaskDlg();
  if (!dialog) return;
  dialog->SetCollapseModes(0, 0);
  dialog->Uncollapse();
  if (fit)
    FitWindowInWorkArea(dialog);
  else if (dialog->Shown())
    ToggleSelectMaskDlg(1);
}
void ReshowRenderDlg(std::int16_t) {}
void ReshowDraftAsstDlg(std::int16_t) {}
void ReshowEquationDlg(std::int16_t) {}
void ReshowAttBomDlg(std::int16_t flag) {
  zolAttBomDlgC* dialog = AttBomDlg();
  if (!dialog) return;
  dialog->SetCollapseModes(0, 0);
  dialog->Uncollapse();
  if (flag == 1)
    FitWindowInWorkArea(dialog);
  else if (flag == 0)
    dialog->SetShown(0);
}
