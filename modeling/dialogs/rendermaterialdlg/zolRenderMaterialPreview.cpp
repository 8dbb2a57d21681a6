// The render material dialog's preview: its shape, camera, surroundings and
// lights in a world of its own, the countdown that renders it once after a
// burst of edits, and the render of the whole model with the edit applied.
#include <algorithm>
#include <cmath>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "drafting/RenderImage.h"
#include "preferences/ColorPrefs.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderFixFile.h"
#include "rurarivadev/RenderSceneBuild.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/RenderViewWatch.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "windows/system/CursorTable.h"
#include "plat/win32_values.h"
#include "plat/window.h"

namespace {

constexpr std::uint32_t kRenderMaterialPreviewPreviewText = 2837, kRenderMaterialPreviewObjectShapeText = 2847;
constexpr int kShapeTextSize = 256;
RenderMaterialDlgHooks gHooks;
bool gPreviewBusy = false;
int gPreviewRenders = 0;

struct Camera {
  DPt3D eye{10, 10, 7}, reference{0, 0, 0.15}, up{0, 0, 10};
  double size = 1.6;
};

double Dot(const Pt3D& a, const Pt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Pt3D Cross(const Pt3D& a, const Pt3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The object seen as the drawing window's view sees it (from the default
// direction without one), filling the preview: the larger of the width and
// height of its box across that view.
bool ObjectCamera(EntData& object, Camera& camera) {
  Pt3D lo{1e12, 1e12, 1e12}, hi{-1e12, -1e12, -1e12};
  object.GetExtents(0, &lo, &hi);
  if (lo.x > hi.x) return false;
  const Pt3D centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  Pt3D toEye{10, 10, 6.85}, up{0, 0, 1};
  if (gWinView) toEye = gWinView->ViewDirection(), up = gWinView->up;
  const double length = std::sqrt(Dot(toEye, toEye));
  if (!(length > 0)) return false;
  toEye = {toEye.x / length, toEye.y / length, toEye.z / length};
  Pt3D right = Cross(up, toEye);
  const double width = std::sqrt(Dot(right, right));
  if (!(width > 0)) return false;
  right = {right.x / width, right.y / width, right.z / width};
  const Pt3D across = Cross(toEye, right);
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (int k = 0; k < 8; ++k) {
    const Pt3D p{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
    const double x = Dot(p, right), y = Dot(p, across);
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // The eye outside the box: the projection is parallel, so only the
  // near clip sees how far it is.
  const Pt3D diagonal{hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
  const double away = std::sqrt(Dot(diagonal, diagonal)) + 1.0;
  const Pt3D eye{centre.x + away * toEye.x, centre.y + away * toEye.y, centre.z + away * toEye.z};
  camera.reference.FromDouble(centre);
  camera.eye.FromDouble(eye);
  camera.up.FromDouble(up);
  camera.size = std::max(maxX - minX, maxY - minY);
  if (!(camera.size > 0)) camera.size = 1.0;
  return true;
}

}  // namespace

void SetRenderMaterialDlgHooks(const RenderMaterialDlgHooks& hooks) { gHooks = hooks; }

int zolRenderMaterialDlgC::PreviewRenderCount() { return gPreviewRenders; }

std::string PreviewShapeNameFromLabel(const std::string& label) {
  static constexpr struct {
    std::uint32_t text;
    const char* name;
  } kNames[] = {{2844, "Cone"}, {2845, "Cube"}, {2846, "Cylinder"}, {2848, "Sphere"}, {2849, "Torus"}, {5261, "Flat"}};
  for (const auto& n : kNames)
    if (label == LanguageText(n.text)) return n.name;
  return label;
}

void UpdateTimer::Countdown(std::int32_t steps) {
  if (owner_) owner_->ShowUpdateCountdown(steps);
}

void UpdateTimer::CountdownEnded() {
  if (!owner_) return;
  owner_->ShowUpdateCountdown(0);
  if (owner_->Checked(zolRenderMaterialDlgC::kModelWindow)) {
    owner_->RenderInModelWindow();
  } else {
    owner_->RenderPreview();
    if (REN2_pRenderWorld) REN2_pRenderWorld->StopIIR();
  }
}

void zolRenderMaterialDlgC::ShowUpdateCountdown(std::int32_t steps) {
  if (!GetSysObj()) return;
  std::string caption = LanguageText(kRenderMaterialPreviewPreviewText);
  if (steps != 0) {
    char text[128] = {};
    std::snprintf(text, sizeof text, "%s %2.1lf", caption.c_str(), steps / 10.0);
    caption = text;
    // One decimal under every locale.
    for (char& c : caption)
      if (c == ',') c = '.';
  }
  SetControlText(kPreviewButton, caption.c_str());
}

void zolRenderMaterialDlgC::StorePreviewShape() {
  const std::string label = SelectedText(kShapeList, kShapeTextSize);
  if (callerMaterial_) callerMaterial_->SetPreviewGeometry(PreviewShapeNameFromLabel(label));
}

void zolRenderMaterialDlgC::PaintPreview() {
  if (!previewImage_ || !previewImage_->IsValid()) return;
  RenderImageRect rect;
  rect.left = kPreviewLeft, rect.top = kPreviewTop, rect.right = kPreviewRight, rect.bottom = kPreviewBottom;
  previewImage_->DrawToWindow(this, rect, 1);
}

void zolRenderMaterialDlgC::EnableForRender(bool on) {
  for (std::int32_t id : {kShaderList, kArgList, kShapeList, kAutoUpdate}) EnableControl(id, on ? 1 : 0);
  if (!on) {
    DisableControl(kPreviewButton);
    DisableControl(kClassList);
    return;
  }
  std::int32_t classes = 0;
  if (auto* list = dynamic_cast<zolDropDownControl*>(List(kClassList))) list->GetCount(&classes);
  EnableControl(kClassList, classes > 1 ? 1 : 0);
}

std::int16_t zolRenderMaterialDlgC::BuildPreviewGeometry() {
  const std::string label = SelectedText(kShapeList, 32);
  if (label.empty()) return 0;
  const std::string shape = PreviewShapeNameFromLabel(label);
  zolRenderMaterial* material = workingMaterial_.get();
  if (material) material->ApplyDecals(nullptr);
  Camera camera;
  const RenderSwitches flags;
  zolRenderWorld& world = *previewWorld_;
  if (shape == "Cone") {
    world.AddCone({0.7, 0.7, 0.23}, 0.7, {0.7, 0.7, 1.43}, 0.0, material, flags);
  } else if (shape == "Cylinder") {
    world.AddCylinder({0.7, 0.7, 1.15}, {0.7, 0.7, 0.15}, 0.7, material, flags);
  } else if (shape == "Sphere") {
    world.AddSphere({0.7, 0.7, 0.63}, 0.7, material, flags);
  } else if (shape == "Flat") {
    world.AddBox({0, 0, 0}, 1, 1, 1, material, flags);
    // Seen from straight above: "up" is the square's y axis (an up vector
    // along the line of sight gives no camera).
    camera.eye = {0.5, 0.5, 4}, camera.reference = {0.5, 0.5, 0}, camera.up = {0, 1, 0}, camera.size = 1.0;
  } else if (shape == LanguageText(kRenderMaterialPreviewObjectShapeText) && object_) {
    world.AddObject(object_, nullptr, material);
    ObjectCamera(*object_, camera);
  } else {
    world._AddBox({0, 0, 0}, 1, 1, 1, material, flags);
  }
  if (!world.SetViewCamera(camera.eye, camera.reference, camera.up))
    AssertFailed("_pPreviewWorld->SetViewCamera() failed", "modeling/dialogs/rendermaterialdlg", __LINE__);
  world.SetOrthoFieldOfView(camera.size);
  return 1;
}

// The edited background, or the model's, or one in the preference colour
// made for this render only: a preview never changes the document.
void zolRenderMaterialDlgC::PreviewBackground(std::unique_ptr<zolShaderInfo>& temporary) {
  zolRenderWorld& world = *previewWorld_;
  if (shaderCopy_ && shaderCopy_->ClassId() == kShaderClassBackground) {
    world.SetBackground(shaderCopy_.get());
    return;
  }
  if (BackgroundShaderInfo* model = RENU_GetModelBackground(0)) {
    world.SetBackground(model);
    return;
  }
  auto plain = std::make_unique<BackgroundShaderInfo>("plain");
  if (gColorPrefs) plain->SetColor("colour", *gColorPrefs->GetBackgroundColor());
  if (plain->GetShader()) world.SetBackground(plain.get());
  temporary = std::move(plain);
}

void zolRenderMaterialDlgC::RenderPreview() {
  if (gPreviewBusy || !previewWorld_) return;
  gPreviewBusy = true;
  EnableForRender(false);
  zolRenderWorld& world = *previewWorld_;
  world.ResetWorld();
  world.RenderModeCode = renderMode_;
  world.SetProjection(kProjectionOrthographic);
  world.Settings.autoClip = 1;
  std::unique_ptr<zolRenderMaterial> temporaryMaterial;
  if (shaderCopy_ && currentShader_ && zolRenderMaterial::IsValidShaderClass(currentShader_->ClassId())) {
    temporaryMaterial = std::make_unique<zolRenderMaterial>("");
    std::unique_ptr<zolShaderInfo> copy = CopyShaderOfClass(*currentShader_);
    if (copy && temporaryMaterial->SetShaderByClass(copy.get())) copy.release();
    workingMaterial_ = std::move(temporaryMaterial);
  }
  const bool shaderMode = shaderCopy_ != nullptr;
  if (BuildPreviewGeometry()) {
    // The kit's scene has one background and foreground: the ones the
    // preview installs go again after its render.
    const LiShader keptBackground = LiBackgroundGet();
    PreviewBackground(temporaryBackground_);
    LiForegroundSet(nullptr);
    if (shaderCopy_ && shaderCopy_->ClassId() == kShaderClassForeground) world.SetForeground(shaderCopy_.get());
    LoadPreviewLights(world);
    world.SunOn = 0;
    // The display options the render may read are put back afterwards; the
    // drawing window's view keeps its projection and zoom (the preview has
    // a camera and projection of its own).
    const std::uint8_t eyeClip = gRenderOptions ? gRenderOptions->EyeClip : 1;
    const std::uint8_t appPerspective = globals ? globals->Perspective : 0;
    if (gRenderOptions) gRenderOptions->EyeClip = 0;
    if (globals) globals->Perspective = 0;
    RND2_ApplyDecalsToAll();
    RenderImage fresh(previewImage_ ? previewImage_->GetWidth() : 0, previewImage_ ? previewImage_->GetHeight() : 0);
    ++gPreviewRenders;
    // A render that fails keeps the old preview.
    if (fresh.IsValid() && world.RenderToImage(fresh, nullptr) && previewImage_) *previewImage_ = std::move(fresh);
    world.SunOn = 1;
    if (globals) globals->Perspective = appPerspective;
    if (gRenderOptions) gRenderOptions->EyeClip = eyeClip;
    LiBackgroundSet(keptBackground);
    LiForegroundSet(nullptr);
    world.ResetWorld();
    if (GetSysObj()) {
      const plat::Rect area{kPreviewLeft, kPreviewTop, kPreviewRight + 1, kPreviewBottom + 1};
      plat::InvalidateRectNow(GetSysObj(), &area, false);
    }
  }
  if (shaderMode) workingMaterial_.reset();
  SetModified(0);
  EnableForRender(true);
  ReselectLists();
  SelectedArgChanged();
  SetCursorShape(0);
  gPreviewBusy = false;
}

void zolRenderMaterialDlgC::RenderInModelWindow() {
  DisableControl(kPreviewButton);
  std::unique_ptr<zolRenderMaterial> savedMaterial;
  std::unique_ptr<zolShaderInfo> savedShader;
  if (callerMaterial_ && workingMaterial_) {
    savedMaterial = std::make_unique<zolRenderMaterial>();
    savedMaterial->CopyShaders(*callerMaterial_);
    callerMaterial_->CopyShaders(*workingMaterial_);
  } else if (callerShader_ && shaderCopy_) {
    savedShader = std::make_unique<zolShaderInfo>();
    *savedShader = *callerShader_;
    *callerShader_ = *shaderCopy_;
    if (shaderCopy_->ClassId() == kShaderClassBackground) RENU_SetModelRenderValue(0);
  }
  const std::string modeText = SelectedText(kRenderModeList, 64);
  std::int16_t mode = 7;
  static constexpr struct {
    std::uint32_t text;
    std::int16_t mode;
  } kModes[] = {{3166, 7}, {3167, 8}, {3168, 9}, {4419, 10}, {4699, 11}, {4698, 12}};
  for (const auto& m : kModes)
    if (modeText == LanguageText(m.text)) mode = m.mode;
  if (GetSysObj()) plat::ShowWindow(GetSysObj(), plat::SW_HIDE);
  const std::int16_t renderFlag = RND2_GetRenderFlag();
  RND2_SetRenderFlag(1);
  // A refinement session of the mode still running takes the edit in place;
  // otherwise the model renders anew. A session whose view has changed
  // since is over: its scene shows what the drawing no longer does.
  zolRenderWorld* main = REN2_pRenderWorld;
  const ViewClass* view = gWinView ? gWinView : gCurView;
  if (main && main->IIRActive() && !(view && view == sessionView_ && view->IsShownAs(sessionShown_))) main->StopIIR();
  if (main && !main->StartIIR(mode) && main->IIRActive()) {
    if (object_ && callerMaterial_) main->SetObjectMaterial(object_, callerMaterial_);
    // The edited background or foreground is a shader of its own now: the
    // world shows it in place of the one it holds.
    if (savedShader && callerShader_->ClassId() == kShaderClassBackground) main->SetBackground(callerShader_);
    if (savedShader && callerShader_->ClassId() == kShaderClassForeground) main->SetForeground(callerShader_);
    main->RefreshWindow();
    const RenderViewWatch watch(*view);
    main->ExecuteRenderStyle();
  } else if (gHooks.renderModel) {
    sessionView_ = view;
    if (view) sessionShown_ = view->CurrentShown();
    gHooks.renderModel(mode);
  }
  RND2_SetRenderFlag(renderFlag);
  if (GetSysObj()) plat::ShowWindow(GetSysObj(), plat::SW_SHOW);
  if (REN2_pRenderWorld) REN2_pRenderWorld->RefreshWindow();
  // The caller's material or shader is put back on every road.
  if (savedMaterial) callerMaterial_->CopyShaders(*savedMaterial);
  if (savedShader) *callerShader_ = *savedShader;
  EnableControl(kPreviewButton, 1);
}
