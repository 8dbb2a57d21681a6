// The sketch dialog's preview: the sample shape rendered with the dialog's
// preset after a short countdown, and the drawing rendered with the preset.
#include <cstdio>

#include "base/CLocaleNumbers.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/sketchsettingsdlg/zolSketchSettingsDlgC.h"
#include "display/view/ShadedRenderOptions.h"
#include "drafting/RenderImage.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/RenderSceneBuild.h"
#include "rurarivadev/RenderStyleShaderInfo.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShaderKinds.h"
#include "ui/zolDropDownControl.h"
#include "windows/system/CursorTable.h"
#include "plat/win32_values.h"
#include "plat/window.h"

namespace {

constexpr std::uint32_t kUpdateText = 2837;
SketchSettingsHooks gHooks;
// One preview update at a time in the whole program.
bool gPreviewBusy = false;
// Counts attempts, not successes: it goes up just before the render, so a failed one is included.
int gPreviewRenders = 0;

// The values are compared with the selected index of the shape list, so their order has to match
// the order of that list's items.
enum Shape { kCone, kCube, kCylinder, kFlat, kSphere };

// Looks the file up by name in the material folder. A name that isn't found gives a material made
// from an empty path, so the result is an object in either case and not null.
std::unique_ptr<zolRenderMaterial> PreviewMaterial(const char* name) {
  std::string path;
  zolFolder materials(zolSketchSettingsDlgC::kMaterialFolder, "", "*.twm", 1, kSearchAll);
  materials.Refresh(true);
  if (!materials.Find(name, path)) path.clear();
  return std::make_unique<zolRenderMaterial>(path.c_str());
}

}  // namespace

void SetSketchSettingsHooks(const SketchSettingsHooks& hooks) { gHooks = hooks; }
// Returns the stored hooks by reference, so a caller sees a later replacement too. A hook may be
// unset, which is why the callers test it before the call.
const SketchSettingsHooks& GetSketchSettingsHooks() { return gHooks; }

int zolSketchSettingsDlgC::PreviewRenderCount() { return gPreviewRenders; }

void zolSketchSettingsDlgC::_MakePreviewResources() {
  SetPreviewRect(zolRect{kPreviewLeft, kPreviewTop, kPreviewRight, kPreviewBottom});
  // The rectangle's right and bottom edges belong to it, hence the + 1: edges at 10 and 109 would
  // make 100 pixels.
  SetPreviewImage(std::make_unique<RenderImage>(kPreviewRight - kPreviewLeft + 1, kPreviewBottom - kPreviewTop + 1));
  background_ = std::make_unique<BackgroundShaderInfo>("graduated");
  background_->SetColor("top colour", RGBColor{158, 158, 255});
  background_->SetColor("bottom colour", RGBColor{255, 255, 255});
  graphite_ = PreviewMaterial("MetalGraphite.twm");
  aluminium_ = PreviewMaterial("MetalAluminium.twm");
  wood_ = PreviewMaterial("WoodBlackLimb.twm");
}

// A step is shown as a tenth: 10 adds " 1.0" to the caption, 9 adds " 0.9", and 0 leaves the bare
// caption. The text is kept in updateCaption_ even when there is no window to show it.
void zolSketchSettingsDlgC::ShowUpdateCountdown(std::int32_t steps) {
  std::string caption = LanguageText(kUpdateText);
  if (steps != 0) {
    caption = CFormatText("%s %2.1lf", caption.c_str(), steps / 10.0);
  }
  updateCaption_ = caption;
  if (GetSysObj()) SetControlText(kUpdate, caption.c_str());
}

// Marking the preview stale again while automatic update is on starts the countdown over, so a run
// of edits keeps pushing the render back. With it off, only the flag is set.
void zolSketchSettingsDlgC::SetPreviewStale(std::int16_t flag) {
  stale_ = flag ? 1 : 0;
  if (stale_ && Checked(kAutoUpdate)) RestartCountdown();
}

void zolSketchSettingsDlgC::RestartCountdown() {
  Timer().Activate(0);
  Timer().SetIntervalF(0.5F);
  Timer().Start();
}

void zolSketchSettingsDlgC::EnableInputs(bool on) {
  for (std::int32_t id : {kUpdate, kRenderDrawing, kPresetList, kShapeList, kAutoUpdate}) EnableControl(id, on ? 1 : 0);
}

// Returns without rendering when another update is running or no style is current; RenderPreview
// uses the current style unchecked and relies on this test. The stale flag is cleared only after
// the render, and the busy flag last, so that a nested call at any step in between is turned away.
void zolSketchSettingsDlgC::UpdatePreview(std::int16_t withDrawing) {
  if (gPreviewBusy || !CurrentStyle()) return;
  gPreviewBusy = true;
  EnableInputs(false);
  RenderPreview();
  if (withDrawing) RenderDrawing();
  SetPreviewStale(0);
  EnableInputs(true);
  SetCursorShape(0);
  gPreviewBusy = false;
}

// The flat shape and the sphere have no material of their own and get null.
zolRenderMaterial* zolSketchSettingsDlgC::ShapeMaterial(int shape) const {
  switch (shape) {
    case kCone: return graphite_.get();
    case kCube: return wood_.get();
    case kCylinder: return aluminium_.get();
    default: return nullptr;
  }
}

// Fills the preview world with the selected shape and its camera. With no selection, or an index
// outside the shape values, it returns 0 before it touches the world.
std::int16_t zolSketchSettingsDlgC::_BuildPreviewScene() {
  std::int32_t shape = -1;
  auto* shapes = dynamic_cast<zolDropDownControl*>(FindControlById(kShapeList));
  if (!shapes || !shapes->GetSelection(&shape, nullptr, 0) || shape < kCone || shape > kSphere) return 0;
  DPt3D eye{10, 10, 7}, reference{0, 0, 0.15}, up{0, 0, 10};
  double size = 1.6;
  const RenderSwitches switches;
  zolRenderWorld& world = PreviewWorld();
  zolRenderMaterial* material = ShapeMaterial(shape);
  switch (shape) {
    case kCone: world.AddCone({0.7, 0.7, 0.23}, 0.7, {0.7, 0.7, 1.43}, 0.0, material, switches); break;
    case kCylinder: world.AddCylinder({0.7, 0.7, 1.15}, {0.7, 0.7, 0.15}, 0.7, material, switches); break;
    case kSphere: world.AddSphere({0.7, 0.7, 0.63}, 0.7, material, switches); break;
    case kFlat:
      world.AddBox({0, 0, 0}, 1, 1, 1, material, switches);
      // Straight down on the unit square: "up" is the square's y axis (one
      // along the line of sight gives no camera).
      eye = {0.5, 0.5, 4}, reference = {0.5, 0.5, 0}, up = {0, 1, 0}, size = 1.0;
      break;
    default: world.AddBox({0, 0, 0}, 1, 1, 1, material, switches); break;
  }
  if (!world.SetViewCamera(eye, reference, up))
    AssertFailed("_pPreviewWorld->SetViewCamera() failed", "modeling/dialogs/sketchsettingsdlg", __LINE__);
  // The projection is orthographic, so the distance of the eye doesn't change the shape's size in
  // the picture; this value does. The flat view uses 1.0 for its unit square, the other shapes
  // 1.6.
  world.SetOrthoFieldOfView(size);
  return 1;
}

// Renders the selected shape into the dialog's image. The world is reset first, so nothing from an
// earlier scene is left in it, and again at the end. Without a scene it returns early and keeps
// the old picture; the global switches aren't changed yet at that point, so there is nothing to
// restore.
void zolSketchSettingsDlgC::RenderPreview() {
  zolRenderWorld& world = PreviewWorld();
  world.ResetWorld();
  world.RenderModeCode = kSketchMode;
  world.SetProjection(kProjectionOrthographic);
  world.Settings.autoClip = 1;
  if (!_BuildPreviewScene()) return;
  world.SetBackground(background_.get());
  {
    ForegroundShaderInfo none;
    world.SetForeground(&none);
    none.Release();
  }
  LoadPreviewLights(world);
  // The display switches the render reads are cleared for it and put back
  // afterwards, both of them.
  const std::uint8_t eyeClip = gRenderOptions ? gRenderOptions->EyeClip : 1;
  const std::uint8_t perspective = globals ? globals->Perspective : 0;
  if (gRenderOptions) gRenderOptions->EyeClip = 0;
  if (globals) globals->Perspective = 0;
  RND2_ApplyDecalsToAll();
  world.SetSketchPreset(GetPresetName());
  RenderImage* image = PreviewImage();
  // Rendered into a second image of the same size, so the shown one is replaced only as a whole
  // and only on success.
  RenderImage fresh(image ? image->GetWidth() : 0, image ? image->GetHeight() : 0);
  ++gPreviewRenders;
  // A failed render keeps the last picture.
  if (image && fresh.IsValid() && world.RenderToImage(fresh, CurrentStyle()->GetShader())) *image = std::move(fresh);
  if (globals) globals->Perspective = perspective;
  if (gRenderOptions) gRenderOptions->EyeClip = eyeClip;
  world.ResetWorld();
  if (GetSysObj()) {
    // This rectangle's right and bottom edges lie outside the area, unlike the preview constants,
    // so both are moved by one to include the last column and row.
    const plat::Rect area{kPreviewLeft, kPreviewTop, kPreviewRight + 1, kPreviewBottom + 1};
    plat::InvalidateRectNow(GetSysObj(), &area, false);
  }
}

// Only draws the stored image and never starts a render, so repainting is cheap and shows the last
// good picture.
void zolSketchSettingsDlgC::PaintPreview() {
  const RenderImage* image = PreviewImage();
  if (!image || !image->IsValid()) return;
  RenderImageRect rect;
  rect.left = kPreviewLeft, rect.top = kPreviewTop, rect.right = kPreviewRight, rect.bottom = kPreviewBottom;
  image->DrawToWindow(this, rect, 1);
}

// Renders the drawing with the dialog's preset while the dialog is hidden. The drawing's world
// takes the preset only for the length of the call and then gets its own back, so trying a preset
// here doesn't choose it; RunSketchSettings does that on OK. The render flag is likewise cleared
// and restored.
void zolSketchSettingsDlgC::RenderDrawing() {
  if (GetSysObj()) plat::ShowWindow(GetSysObj(), plat::SW_HIDE);
  const std::int16_t renderFlag = RND2_GetRenderFlag();
  RND2_SetRenderFlag(0);
  const std::string kept = REN2_pRenderWorld ? REN2_pRenderWorld->SketchPreset() : std::string();
  if (REN2_pRenderWorld) REN2_pRenderWorld->SetSketchPreset(GetPresetName());
  if (gHooks.renderDrawing) gHooks.renderDrawing(kSketchMode);
  if (REN2_pRenderWorld) REN2_pRenderWorld->SetSketchPreset(kept);
  RND2_SetRenderFlag(renderFlag);
  if (GetSysObj()) plat::ShowWindow(GetSysObj(), plat::SW_SHOW);
  if (REN2_pRenderWorld) REN2_pRenderWorld->RefreshWindow();
}
