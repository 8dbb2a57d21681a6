// The sketch render settings dialog run from the render menu.
#include "dialogs/sketchsettingsdlg/zolSketchSettingsDlgC.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/zolEvent.h"

namespace {
SketchSettingsAnswerer gAnswerer = nullptr;
}  // namespace

void SetSketchSettingsAnswerer(SketchSettingsAnswerer answerer) { gAnswerer = answerer; }

// The result is 1 after Cancel as well; what the user chose shows only in the world's preset.
std::int16_t RunSketchSettings() {
  {
    zolSketchSettingsDlgC dialog;
    if (REN2_pRenderWorld) dialog.SetPresetName(REN2_pRenderWorld->SketchPreset().c_str());
    std::int16_t result = 0;
    // An installed answerer plays the user, so the opened and closed events are sent by hand
    // around its call, and only a return of exactly 1 counts as OK.
    if (gAnswerer) {
      zolEventDlg opened(DLG_OPENED);
      dialog.DoDialog(kIdDialog, &opened);
      result = gAnswerer(dialog) == 1 ? 1 : 0;
      if (result) dialog.Ok();
      zolEventDlg closed(DLG_CLOSED);
      dialog.DoDialog(kIdDialog, &closed);
    } else if (dialog.GetSysObj()) {
      result = dialog.RunLoop() == 1 ? 1 : 0;
    }
    // The name must be read inside this block, while the dialog still exists.
    if (result && REN2_pRenderWorld) REN2_pRenderWorld->SetSketchPreset(dialog.GetPresetName());
  }
  if (const auto rebuild = GetSketchSettingsHooks().rebuildPresetMenu) rebuild();
  return 1;
}
