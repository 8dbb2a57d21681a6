#pragma once
// Controllers of the modeless dialogs that are not built yet: the snap
// filters, drafting assistant settings and equations dialogs (99
// reopen, 100 remember), and the re-show of each. No such dialog is ever
// open, so remembering keeps the stored "DisplayAtStartup" as it is and
// reopening opens nothing; every call answers 0. The re-shows of the
// selection mask and the attribute dialog act on those dialogs when they
// exist.
#include <cstdint>

std::int16_t SnapFiltersDlgCommand(std::int16_t code);
std::int16_t DraftAsstSettingsDlgCommand(std::int16_t code);
std::int16_t EquationDlgCommand(std::int16_t code);

void ReshowSelectMaskDlg(std::int16_t flag);
void ReshowRenderDlg(std::int16_t flag);
void ReshowDraftAsstDlg(std::int16_t flag);
void ReshowEquationDlg(std::int16_t flag);
void ReshowAttBomDlg(std::int16_t flag);
