#include "ui/commands/RenderCommand.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellOpen.h"
#include "base/Log.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "dialogs/zolProgressDlgC.h"
#include "display/LightClass.h"
#include "display/view/View.h"
#include "plat/shell.h"
#include "rurarivadev/RenderFilter.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/RenderSceneBuild.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/RenderViewWatch.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShaderKinds.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PointTracking.h"
#include "ui/commands/RenderFileOutput.h"
#include "ui/commands/RenderMenuCommands.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/Window.h"

namespace {

constexpr int kRegionPromptText = 3178;
constexpr int kRenderingText = 3179;
constexpr int kLightsText = 3782;
// "Nothing in this drawing renders: ..." and the box's title, "Render".
constexpr int kNothingRendersText = 10175;
constexpr int kRenderTitleText = 4340;
constexpr short kPromptField = 4, kMessageField = 5;
constexpr short kDrawTargetOnly = 1, kDrawTargetShown = 2;

RenderCommandHooks gRenderCommandHooks;
bool gRenderCommandRunning = false;

// The default background and foreground of a model without its own: they
// live as long as the world may draw with them, until the next render.
std::unique_ptr<zolShaderInfo> gOwnBackground, gOwnForeground;

void WriteJournal(const char* line) {
  if (LiFile journal = RND2_Journal()) {
    LiFileFlush(journal);
    LiFileWriteText(journal, line);
    LiFileFlush(journal);
  }
}

std::string RenderText(int id) {
  const LocalString text(static_cast<std::uint32_t>(id));
  return text.c_str() ? text.c_str() : "";
}

// The world takes its camera as float points.
DPt3D ToFloat(const Pt3D& p) {
  DPt3D out;
  out.FromDouble(p);
  return out;
}

// A point of the view plane (view coordinates) back in the model.
Pt3D ViewToModel(const ViewClass* view, double x, double y, double z) {
  Pt3D out;
  ViewClass::TransformPoint(view, x, y, z, &out.x, &out.y, &out.z);
  return out;
}

// Moves eye and reference point by what lies between the projection of
// the given model point and the centre of the view's model window, so
// that a panned view renders what it shows.
void CorrectPan(const ViewClass* view, const Pt3D& projectedFrom, Pt3D* eye, Pt3D* reference) {
  const double cx = (view->windowMin.x + view->windowMax.x) / 2, cy = (view->windowMin.y + view->windowMax.y) / 2;
  Pt3D projected = projectedFrom;
  ViewClass::Project(view, 1, &projected, 0);
  const Pt3D shift = ViewToModel(view, cx, cy, 0) - ViewToModel(view, projected.x, projected.y, 0);
  *eye = *eye + shift;
  *reference = *reference + shift;
}

// The command's state that every way out puts back.
class RenderRun {
 public:
  explicit RenderRun(zolRenderWorld& world) : world_(world), angle_(world.GetPerspFieldOfView()) {
    gRenderCommandRunning = true;
    WriteJournal("\n# BEGIN: ren2_MenuRender()\n");
  }
  ~RenderRun() {
    world_.SetPerspFieldOfView(angle_);
    WriteJournal("\n# END: ren2_MenuRender()\n");
    RefreshToolCursor();
    gRenderCommandRunning = false;
  }
  RenderRun(const RenderRun&) = delete;
  RenderRun& operator=(const RenderRun&) = delete;

 private:
  zolRenderWorld& world_;
  double angle_;
};

bool DragRegion(short* left, short* top, short* right, short* bottom, short* single) {
  if (gRenderCommandHooks.dragRegion) return gRenderCommandHooks.dragRegion(left, top, right, bottom, single);
  return GetRubberBandRect(left, top, right, bottom, 1, single);
}

bool CtrlHeld() {
  if (gRenderCommandHooks.ctrlHeld) return gRenderCommandHooks.ctrlHeld();
  return globals && globals->CtrlDownTime != 0;
}

bool ShowProgressOn() {
  return gRenderCommandHooks.showProgress ? gRenderCommandHooks.showProgress() : RND2_ShowProgressSwitch();
}

// The region to render as insets from the window's edges; false when the
// user gave none (the prompt is cleared and the command ends).
bool AskRegion(const ViewClass& view, std::int32_t insets[4]) {
  ShowStatusMessage(kPromptField, 0, RenderText(kRegionPromptText).c_str());
  short left = 0, top = 0, right = 0, bottom = 0, single = 0;
  const bool dragged = DragRegion(&left, &top, &right, &bottom, &single);
  ShowStatusMessage(kMessageField, 0, " ");
  if (!dragged || single) {
    plat::Beep();
    return false;
  }
  const int width = view.screenRight - view.screenLeft + 1, height = view.screenBottom - view.screenTop + 1;
  insets[0] = left - view.screenLeft;
  insets[1] = width - (right - view.screenLeft);
  insets[2] = top - view.screenTop;
  insets[3] = height - (bottom - view.screenTop);
  return true;
}

RenderFilterOptions SceneFilter() {
  RenderFilterOptions options;
  const WireframeGeometrySettings* flags = RENU_GetModelRenderFlags(0);
  options.includeLines = flags && flags->_is_on && flags->wireframe_is_on ? 1 : 0;
  options.includeSurfaces = 1;
  options.excludeByLayerName = 0;
  options.spare = 0;
  return options;
}

void ShowProgress(zolProgressDlgC* dialog, const char* message, double fraction) {
  if (!dialog) return;
  dialog->RunLoop();
  if (message) dialog->SetMessage(message);
  dialog->SetProgress(fraction);
}

// An entity's model box grows the scene box. Entities keep their box
// current as they change, so only one never measured is measured now; one
// without extent leaves the box alone.
void GrowBox(EntData* entity, Pt3D* low, Pt3D* high) {
  if (!entity->Extents || entity->Extents->IsUnset()) entity->ComputeExtents(2);
  if (!entity->Extents || entity->Extents->IsUnset()) return;
  const Pt3D& min = entity->Extents->Min;
  const Pt3D& max = entity->Extents->Max;
  *low = {std::min(low->x, min.x), std::min(low->y, min.y), std::min(low->z, min.z)};
  *high = {std::max(high->x, max.x), std::max(high->y, max.y), std::max(high->z, max.z)};
}

// The box of the entities a render takes; false when none has an extent.
bool ModelBox(Pt3D* low, Pt3D* high) {
  std::vector<EntData*> entities;
  RND2_CollectRenderEntities(SceneFilter(), &entities, nullptr);
  bool any = false;
  for (EntData* entity : entities) {
    if (!entity->Extents || entity->Extents->IsUnset()) entity->ComputeExtents(2);
    if (!entity->Extents || entity->Extents->IsUnset()) continue;
    if (!any) *low = *high = entity->Extents->Min;
    any = true;
    GrowBox(entity, low, high);
  }
  return any;
}

// The entities and lights of the model into the world; the scene box
// (which always holds the origin) comes back, and whether the drawing has
// something to show: false when the drawing holds entities and none of them
// went into the world (curves alone, which are not rendered, whether the
// render flags leave them out or the world refuses them). An empty drawing
// shows its surroundings.
bool BuildScene(zolRenderWorld& world, zolProgressDlgC* dialog, Pt3D* low, Pt3D* high) {
  ShowProgress(dialog, RenderText(kRenderingText).c_str(), 0.0);
  RND2_ApplyDecalsToAll();

  const RenderFilterOptions filter = SceneFilter();
  std::vector<EntData*> entities;
  RND2_CollectRenderEntities(filter, &entities, nullptr);
  // What the drawing shows beside what the render takes: the model's render
  // flags leave its curves out before the world sees them.
  std::size_t shown = entities.size();
  if (!filter.includeLines) {
    RenderFilterOptions everything = filter;
    everything.includeLines = 1;
    std::vector<EntData*> all;
    RND2_CollectRenderEntities(everything, &all, nullptr);
    shown = all.size();
  }
  const double total = static_cast<double>(entities.size());
  int added = 0, left = 0;
  for (EntData* entity : entities) {
    const std::int16_t ok = gRenderCommandHooks.addObject ? gRenderCommandHooks.addObject(world, entity, dialog)
                                                          : world.AddObject(entity, dialog, nullptr);
    if (ok) {
      ++added;
      ShowProgress(dialog, nullptr, added / total);
    } else {
      ++left;
    }
  }
  const std::size_t leftOut = static_cast<std::size_t>(left) + (shown - entities.size());
  if (leftOut > 0)
    Log::Info("Render: " + std::to_string(leftOut) + " of " + std::to_string(shown) +
              " entities have no faces to render (curves and the like) and are left out.");
  *low = *high = {0, 0, 0};
  for (EntData* entity : entities) GrowBox(entity, low, high);

  ShowProgress(dialog, RenderText(kLightsText).c_str(), 0.0);
  SetUpDisplayLights(0);
  const int lights = gDisplayLightCount;
  for (int i = 0; i < lights; ++i) {
    ShowProgress(dialog, nullptr, static_cast<double>(i) / lights);
    LightClass* light = gDisplayLights[i];
    if (gRenderCommandHooks.addLight)
      gRenderCommandHooks.addLight(world, light);
    else
      world.AddLightEntity(light, -1.0);
  }
  return added > 0 || shown == 0;
}

// Says that the drawing has nothing the render shows.
void SayNothingRenders() {
  ShowMessageBox(kMessageBoxInformation, RenderText(kNothingRendersText).c_str(), RenderText(kRenderTitleText).c_str());
}

// The model's background, foreground and environment into the world.
void SetSurroundings(zolRenderWorld& world, const Pt3D& low, const Pt3D& high) {
  // Made now when the model has none yet: the first picture of a model
  // shows its background as every later one does.
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  const zolShaderInfo* background = model ? model->GetBackground(0) : nullptr;
  if (!background && model) background = model->GetBackground(1);
  std::unique_ptr<zolShaderInfo> made;
  if (!background) {
    made = std::make_unique<zolShaderInfo>(kShaderClassBackground, nullptr);
    background = made.get();
  }
  // The one the world holds now stays until the world takes another.
  if (world.SetBackground(background) && made) gOwnBackground = std::move(made);
  const zolShaderInfo* foreground = model ? model->GetForeground(0) : nullptr;
  if (!foreground && model) foreground = model->GetForeground(1);
  made.reset();
  if (!foreground) {
    made = std::make_unique<zolShaderInfo>(kShaderClassForeground, nullptr);
    foreground = made.get();
  }
  if (world.SetForeground(foreground) && made) gOwnForeground = std::move(made);

  world.SetEnvironment(nullptr, nullptr);
  const RenderParams* stored = RENU_GetModelRenderParams(1);
  if (!stored) return;
  RenderParams environment = *stored;
  if (environment.is_on && environment.fit_to_model) {
    environment.centre = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    const Pt3D half{(high.x - low.x) / 2, (high.y - low.y) / 2, (high.z - low.z) / 2};
    environment.size = std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z) * 1.5 + 1.0;
  }
  if (environment.is_on) world.SetEnvironment(&environment, nullptr);
}

// The world set up by the output settings rendered into their file, which
// is opened afterwards when the settings ask for it.
void RenderToFile(zolRenderWorld& world, const RenderFileChoice& choice, double orthoSize) {
  world.Crop = 0;
  Pt3D low{0, 0, 0}, high{0, 0, 0};
  bool shows = true;
  {
    std::unique_ptr<zolProgressDlgC> dialog;
    if (gRenderCommandHooks.withProgressDialog) dialog.reset(new (std::nothrow) zolProgressDlgC(0));
    shows = BuildScene(world, dialog.get(), &low, &high);
  }
  if (!shows) {
    SayNothingRenders();
    return;
  }
  world.SetOrthoFieldOfView(orthoSize);
  SetSurroundings(world, low, high);
  RND2_FlushEvents();
  const std::int16_t written =
      gRenderCommandHooks.renderToFile ? gRenderCommandHooks.renderToFile(world) : world.RenderToFile();
  if (!written) {
    Log::Warning("Render to file: \"" + choice.path + "\" was not written");
    return;
  }
  if (choice.openResult && !ShellOpen(choice.path)) Log::Warning("Render to file: \"" + choice.path + "\" could not be opened");
}

}  // namespace

void RND2_BuildRenderScene(zolRenderWorld& world, zolProgressDlgC* progress, Pt3D* low, Pt3D* high) {
  (void)BuildScene(world, progress, low, high);
}

void RND2_SetRenderSurroundings(zolRenderWorld& world, const Pt3D& low, const Pt3D& high) {
  SetSurroundings(world, low, high);
}

void RND2_GrowSceneBox(EntData* entity, Pt3D* low, Pt3D* high) {
  if (entity) GrowBox(entity, low, high);
}

void SetRenderCommandHooks(const RenderCommandHooks& hooks) { gRenderCommandHooks = hooks; }
bool RND2_RenderCommandRunning() { return gRenderCommandRunning; }

void ren2_MenuRender(std::int16_t renderMode, std::int16_t toFile, std::int16_t region) {
  zolRenderWorld* const world = REN2_pRenderWorld;
  if (!world) {
    Log::Warning("Render: there is no render world");
    return;
  }
  // Events let through while a render runs must not start another one.
  if (gRenderCommandRunning) {
    Log::Warning("Render: a render was asked for while one runs; refused");
    plat::Beep();
    return;
  }
  Window* const window = globals ? Window::Get(globals->CurDrawWindow) : nullptr;
  const ViewClass* const view = gWinView ? gWinView : gCurView;
  if (!window || !view) {
    AssertFailed("Cannot get current window", __FILE__, __LINE__);
    return;
  }
  const RenderRun run(*world);

  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0;
  view->ScreenToPlaneD(view->screenLeft, view->screenTop, &x0, &y0, &z);
  view->ScreenToPlaneD(view->screenRight, view->screenBottom, &x1, &y1, &z);
  const double visibleWidth = std::fabs(x1 - x0), visibleHeight = std::fabs(y1 - y0);

  Pt3D eye = view->eye, reference = view->target;
  const bool perspective = ViewClass::IsPerspective(view);
  world->SetProjection(perspective ? kProjectionPerspective : kProjectionOrthographic);
  if (perspective) {
    double nearDistance = 0, farDistance = 0;
    ViewClass::Fit(view, &eye, &reference, &nearDistance, &farDistance, 0, 0, 1);
    CorrectPan(view, view->target, &eye, &reference);
  } else {
    CorrectPan(view, view->eye, &eye, &reference);
  }

  bool scene = true;
  if (!world->ResetWorld()) {
    AssertFailed("ResetWorld() failed", __FILE__, __LINE__);
    scene = false;
  } else if (!world->SetViewCamera(ToFloat(eye), ToFloat(reference), ToFloat(view->up))) {
    AssertFailed("SetView() failed", __FILE__, __LINE__);
    scene = false;
  }
  world->Crop = 0;

  Pt3D low{0, 0, 0}, high{0, 0, 0};
  if (scene && toFile) {
    if (perspective) world->SetPerspFieldOfView(ViewClass::GetFieldOfView(view, 0) * kRadiansToDegrees);
    RenderFileChoice choice;
    RenderSceneBox box;
    const bool boxed = ModelBox(&box.low, &box.high);
    if (!RND2_AskRenderFile(renderMode, *world, *view, &choice, boxed ? &box : nullptr)) return;
    RenderToFile(*world, choice, std::min(visibleWidth, visibleHeight));
    return;
  }
  if (scene) {
    if (perspective) world->SetPerspFieldOfView(ViewClass::GetFieldOfView(view, 0) * kRadiansToDegrees);
    if (region || CtrlHeld()) {
      std::int32_t insets[4] = {};
      if (!AskRegion(*view, insets)) return;
      world->Crop = 1;
      std::copy(insets, insets + 4, world->CropInsets);
    }
    std::unique_ptr<zolProgressDlgC> dialog;
    if (gRenderCommandHooks.withProgressDialog) dialog.reset(new (std::nothrow) zolProgressDlgC(0));
    if (!BuildScene(*world, dialog.get(), &low, &high)) {
      dialog.reset();
      SayNothingRenders();
      return;
    }
  }

  world->SetOrthoFieldOfView(std::min(visibleWidth, visibleHeight));
  SetSurroundings(*world, low, high);
  Window::SetDrawPort(window->id, kDrawTargetOnly);
  RND2_FlushEvents();

  world->RenderModeCode = renderMode;
  {
    const RenderViewWatch watch(*view);
    if (gRenderCommandHooks.renderToWindow)
      gRenderCommandHooks.renderToWindow(*world);
    else
      world->RenderToWin();
  }
  if (ShowProgressOn()) {
    Window::SetDrawPort(window->id, kDrawTargetShown);
    if (gRenderCommandHooks.keepWindowPicture) gRenderCommandHooks.keepWindowPicture(*world, window);
  }
}
