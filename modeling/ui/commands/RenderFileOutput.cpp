#include "ui/commands/RenderFileOutput.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "base/FileSpec.h"
#include "base/document/FileDialog.h"
#include "dialogs/zolRenFileDlgC.h"
#include "drafting/PictClass.h"
#include "display/view/View.h"
#include "math/dpt3d.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/SunLightSettings.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/commands/RenderMovie.h"

namespace {

constexpr std::int16_t kPanoramic = 28, kObjectVR = 29;
constexpr const char* kProposedName = "Render";

RenderFileDialogRunner gRunner;

// The VR angles as the world and the dialog hold them.
struct VrAngle {
  double ObjectMovieSettings::*world;
  double zolRenFileDlgC::*dialog;
};
constexpr VrAngle kVrAngles[] = {
    {&ObjectMovieSettings::horizontalStart, &zolRenFileDlgC::panStart},
    {&ObjectMovieSettings::horizontalEnd, &zolRenFileDlgC::panEnd},
    {&ObjectMovieSettings::horizontalInitial, &zolRenFileDlgC::panInitial},
    {&ObjectMovieSettings::verticalStart, &zolRenFileDlgC::tiltStart},
    {&ObjectMovieSettings::verticalEnd, &zolRenFileDlgC::tiltEnd},
    {&ObjectMovieSettings::verticalInitial, &zolRenFileDlgC::tiltInitial},
};

DPt3D RenderFileOutputToFloat(const Pt3D& p) {
  DPt3D out;
  out.FromDouble(p);
  return out;
}

// The VR camera: the dialog's eye and target with the model's up axis up,
// so that the turntable turns and the panorama looks round level; the
// view's up direction, or y, only for an eye straight above or below the
// target.
void SetVrCamera(zolRenderWorld& world, const zolRenFileDlgC& dialog, const ViewClass& view) {
  world.SetProjection(kProjectionPerspective);
  world.SetPerspFieldOfView(dialog.fieldOfView);
  const DPt3D eye = RenderFileOutputToFloat(dialog.GetEyePoint()),
              target = RenderFileOutputToFloat(dialog.GetTargetPoint());
  for (const Pt3D& up : {Pt3D{0, 0, 1}, view.up, Pt3D{0, 1, 0}})
    if (world.SetViewCamera(eye, target, RenderFileOutputToFloat(up))) return;
}

// The dialog lists the named render modes. A progressive render leaves the
// world in its refinement mode (7 to 10: preview and ray tracing, each
// without and with shadows), which a file renders as the named mode of the
// same kind; any other unnamed mode as the default preview.
std::int32_t FileRenderMode(std::int32_t mode) {
  char name[128] = {};
  if (RND2_GetRenderModeName(mode, name, sizeof name)) return mode;
  if (mode >= 7 && mode <= 10) return mode - 6;
  return RenderMode::kPreviewNoShadowsNoAA;
}

}  // namespace

void SetRenderFileDialogRunner(RenderFileDialogRunner runner) { gRunner = std::move(runner); }

std::int16_t RND2_RunRenderFileDialog(zolRenFileDlgC& dialog) {
  if (gRunner) return gRunner(dialog);
  return dialog.GetSysObj() ? dialog.RunLoop() : 0;
}

double RND2_ViewAspect(const ViewClass& view) {
  const double width = view.screenRight - view.screenLeft + 1, height = view.screenBottom - view.screenTop + 1;
  return width > 0 && height > 0 ? width / height : 1.0;
}

void RND2_ObjectMovieEye(const ViewClass& view, const RenderSceneBox& scene, double fieldOfView, double aspect,
                         Pt3D* eye, Pt3D* target) {
  const Pt3D centre{(scene.low.x + scene.high.x) / 2, (scene.low.y + scene.high.y) / 2,
                    (scene.low.z + scene.high.z) / 2};
  const Pt3D half{(scene.high.x - scene.low.x) / 2, (scene.high.y - scene.low.y) / 2,
                  (scene.high.z - scene.low.z) / 2};
  double radius = std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z);
  if (!(radius > 1e-9)) radius = 1;
  Pt3D towards = view.eye - view.target;
  double length = towards.Length();
  if (!(length > 1e-12)) {
    towards = {-1, -1, 1};
    length = towards.Length();
  }
  towards = (1.0 / length) * towards;
  // From straight above or below, the turntable would only spin the
  // picture: it starts raised 30 degrees on the side the view's up points
  // away from, as a plan view's front is.
  if (std::fabs(towards.z) > std::cos(std::numbers::pi / 180)) {
    Pt3D level{-view.up.x, -view.up.y, 0};
    if (!(level.Length() > 1e-9)) level = {0, -1, 0};
    level = (1.0 / level.Length()) * level;
    const double rise = std::numbers::pi / 6;
    towards = std::cos(rise) * level + Pt3D{0, 0, towards.z > 0 ? std::sin(rise) : -std::sin(rise)};
  }
  const double angle = fieldOfView > 0 && fieldOfView < 180 ? fieldOfView : 65.0;
  double halfAngle = angle * std::numbers::pi / 360;
  if (aspect > 1) halfAngle = std::atan(std::tan(halfAngle) / aspect);
  const double distance = radius / std::sin(halfAngle);
  *target = centre;
  *eye = centre + distance * towards;
}

void RND2_PanoramaEye(const zolRenderWorld& world, const ViewClass& view, const RenderSceneBox* scene,
                      double fieldOfView, double aspect, Pt3D* eye, Pt3D* target) {
  if (world.Panorama.chosen) {
    *eye = world.Panorama.eye;
    *target = world.Panorama.target;
    return;
  }
  *eye = view.eye;
  *target = view.target;
  // A camera the user placed in perspective is the stand point. An
  // orthographic view's eye is only a direction far off: the panorama stands
  // on that side where the model fills the view, level with its middle, so
  // that the ring looking level meets it.
  if (ViewClass::IsPerspective(&view) || !scene) return;
  RND2_ObjectMovieEye(view, *scene, fieldOfView, aspect, eye, target);
  eye->z = target->z;
}

bool RND2_AskRenderFile(std::int16_t kind, zolRenderWorld& world, const ViewClass& view, RenderFileChoice* choice,
                        const RenderSceneBox* scene) {
  zolRenFileDlgC dialog(kind, kDlgModal);
  RND2_FillRenderModeNames();
  dialog.renderMode = FileRenderMode(world.RenderModeCode);
  dialog.fileType = world.GetOutputFileType();
  const bool windowSize =
      !world.OutputSizeChosen && view.screenRight > view.screenLeft && view.screenBottom > view.screenTop;
  const std::int32_t width = windowSize ? view.screenRight - view.screenLeft + 1 : world.OutputWidth;
  const std::int32_t height = windowSize ? view.screenBottom - view.screenTop + 1 : world.OutputHeight;
  dialog.width = width > 0 ? static_cast<std::uint32_t>(width) : 0;
  dialog.height = height > 0 ? static_cast<std::uint32_t>(height) : 0;
  dialog.aspect = RND2_ViewAspect(view);
  // The fields keep their own first texts while the world has none.
  if (const char* text = world.GetImageText(); text && *text) dialog.SetOutputText1(text);
  if (const char* text = world.GetImageCredit(); text && *text) dialog.SetOutputText2(text);
  const ObjectMovieSettings& vr = world.ObjectMovie;
  dialog.panSteps = static_cast<std::uint16_t>(vr.horizontalFrames);
  dialog.tiltSteps = static_cast<std::uint16_t>(vr.verticalFrames);
  for (const VrAngle& angle : kVrAngles) dialog.*angle.dialog = vr.*angle.world;
  dialog.objectMovieFlag = vr.turnObject;
  dialog.fieldOfView = world.GetPerspFieldOfView();
  const bool panorama = kind == kPanoramic || (kind == 0 && dialog.fileType == kPanoramic);
  if (scene && (kind == kObjectVR || (kind == 0 && dialog.fileType == kObjectVR))) {
    Pt3D eye, target;
    RND2_ObjectMovieEye(view, *scene, dialog.fieldOfView, dialog.aspect, &eye, &target);
    dialog.SetEyePoint(eye);
    dialog.SetTargetPoint(target);
  } else if (panorama) {
    Pt3D eye, target;
    RND2_PanoramaEye(world, view, scene, dialog.fieldOfView, dialog.aspect, &eye, &target);
    dialog.SetEyePoint(eye);
    dialog.SetTargetPoint(target);
  } else {
    dialog.SetEyePoint(view.eye);
    dialog.SetTargetPoint(view.target);
  }
  if (RND2_RunRenderFileDialog(dialog) != 1) return false;

  FileSpec spec;
  if (!world.GetOutputFileName().empty())
    spec.SetFromPath(world.GetOutputFileName().c_str());
  else
    spec = FileSpec("", kProposedName);
  // A picture's file dialog offers every picture type the dialog does, and
  // a name typed with one of their extensions is written in its type.
  const bool movie = dialog.fileType == kPanoramic || dialog.fileType == kObjectVR;
  std::vector<short> pictures;
  if (!movie)
    for (std::int16_t type : zolRenFileDlgC::OfferedTypes(false))
      if (type != kPanoramic) pictures.push_back(type);
  if (!FileDialog::Save(dialog.fileType, spec, pictures)) return false;
  const char* path = spec.GetFullPath();
  if (!path || !*path) return false;
  if (!movie)
    if (const std::int16_t typed = SavablePictureTypeOfName(path, {pictures.begin(), pictures.end()}))
      dialog.fileType = typed;

  world.SetOutputFileName(path);
  world.RenderModeCode = dialog.renderMode;
  world.SetOutputFileType(dialog.fileType);
  world.OutputWidth = static_cast<std::int32_t>(dialog.width);
  world.OutputHeight = static_cast<std::int32_t>(dialog.height);
  world.OutputSizeChosen = true;
  world.SetImageText(dialog.GetOutputText1());
  world.SetImageCredit(dialog.GetOutputText2());
  ObjectMovieSettings& out = world.ObjectMovie;
  out.horizontalFrames = static_cast<std::int16_t>(dialog.panSteps);
  out.verticalFrames = static_cast<std::int16_t>(dialog.tiltSteps);
  for (const VrAngle& angle : kVrAngles) out.*angle.world = dialog.*angle.dialog;
  if (dialog.fileType == kPanoramic || dialog.fileType == kObjectVR) {
    SetVrCamera(world, dialog, view);
    out.turnObject = dialog.objectMovieFlag;
  }
  if (dialog.fileType == kPanoramic) world.Panorama = {true, dialog.GetEyePoint(), dialog.GetTargetPoint()};
  if (choice) {
    choice->path = path;
    choice->openResult = dialog.openResult;
  }
  return true;
}

bool RND2_AskMovieOutput(MovieOutputSettings& settings) {
  zolRenFileDlgC dialog(settings.kind, kDlgModal);
  dialog.aspect = settings.aspect;
  dialog.width = settings.width > 0 ? static_cast<std::uint32_t>(settings.width) : 0;
  const SunLightSettings* sun = RENU_GetModelSunLight(0);
  dialog.sunLightOn = sun ? sun->is_on : 0;
  if (!settings.outputText1.empty()) dialog.SetOutputText1(settings.outputText1.c_str());
  if (!settings.outputText2.empty()) dialog.SetOutputText2(settings.outputText2.c_str());
  const bool fixedCamera = settings.kind == kMovieOutputFixedCamera;
  if (fixedCamera) {
    dialog.SetEyePoint(settings.eye);
    dialog.SetTargetPoint(settings.target);
  }
  if (RND2_RunRenderFileDialog(dialog) != 1) return false;
  settings.renderMode = dialog.renderMode;
  settings.width = static_cast<std::int32_t>(dialog.width);
  settings.height = static_cast<std::int32_t>(dialog.height);
  settings.viewAngle = dialog.fieldOfView;
  settings.frames = dialog.frameCount;
  settings.outputText1 = dialog.GetOutputText1();
  settings.outputText2 = dialog.GetOutputText2();
  if (fixedCamera) {
    settings.eye = dialog.GetEyePoint();
    settings.target = dialog.GetTargetPoint();
  }
  return true;
}
