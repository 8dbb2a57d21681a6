#pragma once
// The re-show of each modeless palette after a layout change, and the
// controllers of the palettes that have their own files.
#include <cstdint>

#include "dialogs/DraftAsstPalettes.h"
#include "dialogs/zolEquationDlgC.h"


void ReshowSelectMaskDlg(std::int16_t flag);
void ReshowRenderDlg(std::int16_t flag);
void ReshowAttBomDlg(std::int16_t flag);
