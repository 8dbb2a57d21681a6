// The openers of the render material dialog: an object's material and one
// shader of the model, run modally on copies.
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"

#include "ui/DialogParts.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kStyleFlags = 0x8000001;
// When set, this callback answers the dialog in place of the modal loop.
RenderMaterialDlgAnswerer gAnswerer = nullptr;

// Returns 1 for OK and 0 for every other outcome, including a dialog that has no window.
std::int16_t Run(zolRenderMaterialDlgC& dialog) {
  if (gAnswerer) {
    // No loop runs on this path, so the opened event is delivered by hand before the answer is
    // asked for.
    zolEventDlg opened(DLG_OPENED);
    dialog.DoDialog(kIdDialog, &opened);
    const std::int16_t answer = gAnswerer(dialog);
    if (answer == 1)
      dialog.Ok();
    else
      dialog.Cancel();
    return answer == 1 ? 1 : 0;
  }
  if (!dialog.GetSysObj()) return 0;
  return dialog.RunLoop() == 1 ? 1 : 0;
}

}  // namespace

// Passing null brings back the modal loop.
void SetRenderMaterialDlgAnswerer(RenderMaterialDlgAnswerer answerer) { gAnswerer = answerer; }

std::int16_t RunRenderMaterialDlg(zolRenderMaterial* material, EntData* object) {
  if (!material) return 0;
  zolRenderMaterialDlgC dialog(material, object, nullptr, 0, kStyleFlags | DialogOwnerFlag());
  return Run(dialog);
}

std::int16_t RunRenderShaderDlg(zolShaderInfo* shader) {
  if (!shader) return 0;
  zolRenderMaterialDlgC dialog(shader, nullptr, 0, kStyleFlags | DialogOwnerFlag());
  return Run(dialog);
}

std::int16_t RunNestedShaderDlg(zolShaderInfo* shader) {
  if (!shader) return 0;
  // Differs from RunRenderShaderDlg only in the 1 passed as the third argument.
  zolRenderMaterialDlgC dialog(shader, nullptr, 1, kStyleFlags | DialogOwnerFlag());
  return Run(dialog);
}
