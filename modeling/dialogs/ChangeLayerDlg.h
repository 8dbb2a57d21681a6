#pragma once
// The modal Change Layer dialog.
#include <cstdint>

// Runs the dialog with the current layer's name preselected; 1 on OK with
// the chosen layer in outLayer, 0 when the user cancels or no dialog can run.
short RunChangeLayerDlg(const char* currentLayerName, std::uint16_t* outLayer);
