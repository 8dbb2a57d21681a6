#pragma once
// Controllers of the modeless dialogs that are not built yet: the snap
// filters and drafting assistant settings dialogs (99
// reopen, 100 remember), and the re-show of each. No such dialog is ever
// open, so remembering keeps the stored "DisplayAtStartup" as it is and
// reopening opens nothing; every call answers 0.
#include <cstdint>

#include "dialogs/zolEquationDlgC.h"

std::int16_t SnapFiltersDlgCommand(std::int16_t code);
std::int16_t DraftAsstSettingsDlgCommand(std::int16_t code);

void ReshowSelectMaskDlg(std::int16_t flag);
void ReshowRenderDlg(std::int16_t flag);
void ReshowDraftAsstDlg(std::int16_t flag);
void ReshowAttBomDlg(std::int16_t flag);
