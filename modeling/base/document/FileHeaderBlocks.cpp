#include "base/document/FileHeaderBlocks.h"

#include "base/document/FileDocumentHooks.h"
#include "base/Log.h"
#include "files/ModelHeaderBlocks.h"
#include "preferences/ColorPrefs.h"
#include "preferences/DrawingPrefs.h"

namespace {

constexpr short kSpinTurning = 1;
constexpr short kSpinWhiteOnBlack = 3;

void SetBackground(RGBColor color) {
  if (!gColorPrefs) return;
  gColorPrefs->SetBackground2Color(color);
}

}  // namespace

void FILE_ApplyHeaderBlocks(const ModelHeaderBlocks& blocks) {
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  if (blocks.backgroundFlag) SetBackground(RGBColor{blocks.red, blocks.green, blocks.blue});
  if (blocks.zoomExtents && hooks.fitView) hooks.fitView();
  if (blocks.autoSpin == kSpinTurning) {
    if (hooks.autoSpin)
      hooks.autoSpin();
    else
      Log::Warning("The file asks the view to spin; there is no view to spin.");
  }
  if (blocks.autoSpin == kSpinWhiteOnBlack) {
    if (gGeneralPrefs) gGeneralPrefs->AerospaceViewDefs = 0;
    SetBackground(RGBColor{0, 0, 0});
    if (gColorPrefs) gColorPrefs->Foreground = RGBColor{255, 255, 255};
  }
  if (hooks.applyHeaderBlocks) hooks.applyHeaderBlocks(blocks);
}
