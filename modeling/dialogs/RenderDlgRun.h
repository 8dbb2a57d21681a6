#pragma once
// The modal run of the render property dialogs (environment map, library
// entry name, light source). Runs without a user put an answerer in place
// of the loop: it is given the dialog, already sent its opening event, and
// answers OK (1) or Cancel (0).
#include <cstdint>
#include <functional>

class zolDialog;

using RenderDlgAnswerer = std::function<std::int16_t(zolDialog& dialog)>;
void SetRenderDlgAnswerer(RenderDlgAnswerer answerer);
// 0 without a window and without an answerer.
std::int16_t RunRenderDlg(zolDialog& dialog);
