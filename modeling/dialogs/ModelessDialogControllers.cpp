#include "dialogs/ModelessDialogControllers.h"

#include "dialogs/zolAttBomDlgC.h"

void ReshowSelectMaskDlg(std::int16_t) {}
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
