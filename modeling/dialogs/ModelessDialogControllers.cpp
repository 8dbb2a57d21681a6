#include "dialogs/ModelessDialogControllers.h"

#include "dialogs/SelectMaskDlg.h"
#include "dialogs/zolAttBomDlgC.h"
#include "dialogs/zolSelectMaskDlgC.h"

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
