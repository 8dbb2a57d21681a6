// The photorealistic settings dialog run on the render world's preset.
#include "dialogs/photorealisticsettingsdlg/zolPhotorealisticSettingsDlgC.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/zolEvent.h"

namespace {
// When set, it answers in place of the dialog's own loop; null is the normal run.
PhotorealisticSettingsAnswerer gAnswerer = nullptr;
}  // namespace

void SetPhotorealisticSettingsAnswerer(PhotorealisticSettingsAnswerer answerer) { gAnswerer = answerer; }

std::int16_t RunPhotorealisticSettings() {
  zolPhotorealisticSettingsDlgC dialog;
  if (REN2_pRenderWorld) dialog.SetPresetName(REN2_pRenderWorld->PhotorealisticPreset().c_str());
  std::int16_t result = 0;
  if (gAnswerer) {
    zolEventDlg opened(DLG_OPENED);
    dialog.DispatchEvent(kIdDialog, &opened);
    result = gAnswerer(dialog) == 1 ? 1 : 0;
    // Sent for Cancel too, since the ray-traced pages store the last tab on it.
    zolEventDlg closed(DLG_CLOSED);
    dialog.DispatchEvent(kIdDialog, &closed);
  } else if (dialog.GetSysObj()) {
    result = dialog.RunLoop() == 1 ? 1 : 0;
  }
  // The answer decides on the preset's name alone: argument changes were written while the dialog
  // ran and stay after Cancel.
  if (result && REN2_pRenderWorld) REN2_pRenderWorld->SetPhotorealisticPreset(dialog.GetPresetName());
  return 1;
}
