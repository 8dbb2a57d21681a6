#pragma once
// The modal Change Layer dialog.
#include <cstdint>
#include <functional>

// Runs the dialog under the title with the layer *layer preselected; 1 on OK
// with the chosen layer in *layer, 0 (the layer unchanged) when the user
// cancels or no dialog can run.
short RunChangeLayerDlg(const char* title, std::uint16_t* layer);

// Runs without a user answer the dialog through this: it gets the title and
// the layer and answers as the dialog would; an empty function restores the
// dialog.
using ChangeLayerDlgAnswerer = std::function<short(const char* title, std::uint16_t* layer)>;
void SetChangeLayerDlgAnswerer(ChangeLayerDlgAnswerer answerer);
