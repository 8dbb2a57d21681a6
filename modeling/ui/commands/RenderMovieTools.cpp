// The Animation menu's movie tools: the picks that give the camera its
// positions, the movie output settings, and the hand-over to the renderer.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/IString.h"
#include "base/zolList.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "display/view/View.h"
#include "rurarivadev/MovieCameraPaths.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/RenderFileOutput.h"
#include "ui/commands/RenderMovie.h"
#include "ui/commands/ToolCursor.h"
#include "ui/zolEventPump.h"
#include "windows/system/QuickTimeMovie.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kEyePathPrompt = 3232, kReferencePathPrompt = 3233, kLookAtPathPrompt = 3234, kTargetPrompt = 3235,
              kAlongPathPrompt = 3236, kFixedCameraPrompt = 5432, kNoMovieText = 4439, kNoMovieTitle = 4440,
              kNoSettingsText = 6891;
constexpr short kMovieToolCursor = 38;
// Bounds the drain loop, so a button that is reported down without end cannot hang the tool.
constexpr int kMouseDrainLimit = 100000;

MovieOutputDialog gOutputDialog;

std::string RenderMovieToolsText(int id) {
  const LocalString text(static_cast<std::uint32_t>(id));
  return text.c_str() ? text.c_str() : "";
}

// Drops pending events while the mouse is still being tracked, so the click that ended one pick is
// not taken as input by the next pick or by the dialog.
void WaitForButtonsUp() {
  for (int i = 0; i < kMouseDrainLimit && ToolkitTrackMouse(); ++i)
    ToolkitNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, 1);
}

// The picked curves in pick order, a group's members in its place; empty
// when nothing was picked.
std::vector<EntData*> PickPath(int prompt) {
  std::vector<EntData*> path;
  if (!gSelect) return path;
  SelectRequest request = gSelect->Mask;
  // The order matters: curves are made the only admitted kinds first, then points are taken out
  // and groups let in as exceptions to that.
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kPoint, kFilterRefuse);
  SetPickFilter(request.KindFilter, EntKind::kGroup, kFilterAllow);
  if (globals) {
    globals->SetShiftKeyHook(nullptr);
    globals->SetControlKeyHook(nullptr);
  }
  ShowStatusText(1, prompt);
  // A cancelled pick and a switch to another tool both end with a cleared selection and an empty
  // path, which the callers take as the end of the tool.
  if (!gSelect->SelectEntities(request, 0, 0) || ToolChanged) {
    gSelect->DeselectAll(1);
    return path;
  }
  std::vector<EntData*> picked;
  // Collected before DeselectAll below empties the selection.
  CollectSelection(1, &picked);
  for (EntData* entity : picked) {
    if (!entity) continue;
    if (entity->Header.Kind != EntKind::kGroup) {
      path.push_back(entity);
      continue;
    }
    zolList members;
    // The group itself never enters the path. Picking curve A, a group of B and C, then D gives A,
    // B, C, D when the group lists B before C.
    GroupClass::ForEachMember(entity, &members);
    for (int i = 0; i < members.Count(); ++i)
      if (auto* member = static_cast<EntData*>(members.Get(i))) path.push_back(member);
  }
  gSelect->DeselectAll(1);
  return path;
}

// One point picked; false when the tool was interrupted.
bool PickPoint(int prompt, Pt3D* point) {
  ShowStatusText(1, prompt);
  InputEvent event;
  event.Init(1, 1);
  event.GetInputEvent(kInputUntilMinimum);
  // An interrupted tool counts as no pick even if a point came in, and then the caller's point is
  // left untouched. The point is read before the event is destroyed.
  const bool picked = ToolChanged == 0 && event.count >= 1;
  if (picked) *point = event.GetPt(0);
  event.Destroy();
  return picked;
}

double WindowAspect() {
  const ViewClass* view = gCurView;
  if (!view) return 4.0 / 3.0;
  // The screen edges are inclusive, hence the 1: 0 to 639 by 0 to 479 is 640 by 480, an aspect of
  // 1.333. Without a view, or with an empty one, 4:3 stands in.
  const double width = view->screenRight - view->screenLeft + 1;
  const double height = view->screenBottom - view->screenTop + 1;
  return width > 0 && height > 0 ? width / height : 4.0 / 3.0;
}

// Asks for the movie settings and writes them into the main world; false
// when the user cancelled or there is no way to ask.
bool AskMovieSettings(std::int16_t kind, MovieOutputSettings* settings) {
  WaitForButtonsUp();
  zolRenderWorld* world = REN2_pRenderWorld;
  if (!world) {
    ShowMessageBox(kMessageBoxInformation, RenderMovieToolsText(kNoSettingsText).c_str(),
                   RenderMovieToolsText(kNoMovieTitle).c_str());
    return false;
  }
  settings->kind = kind;
  // Sets only width, height and aspect, so a fixed camera's eye and target filled in by the caller
  // survive.
  RND2_ProposeMovieFrame(WindowAspect(), settings);
  // The texts left in the world by the last movie or render are offered again; empty ones leave
  // the defaults.
  if (const char* text = world->GetImageText(); text && *text) settings->outputText1 = text;
  if (const char* text = world->GetImageCredit(); text && *text) settings->outputText2 = text;
  // A cancel returns before anything is written, so the world keeps its former output settings.
  if (!(gOutputDialog ? gOutputDialog(*settings) : RND2_AskMovieOutput(*settings))) return false;
  ShowStatusText(1, 0);
  world->OutputWidth = settings->width;
  world->OutputHeight = settings->height;
  world->SetPerspFieldOfView(settings->viewAngle);
  world->RenderModeCode = settings->renderMode;
  world->SetProjection(kProjectionPerspective);
  // The movie's title and copyright, kept for the next movie as a render to
  // a file keeps them.
  world->SetImageText(settings->outputText1.c_str());
  world->SetImageCredit(settings->outputText2.c_str());
  return true;
}

// Hands over the up list every time, so movies made by these tools use its vectors and not the
// renderer's fixed (0, 0, 1).
std::int16_t RenderMovieToolsRender(const MovieCameraLists& lists) {
  return RND2_RenderMovie(&lists.eye, &lists.reference, &lists.up);
}

}  // namespace

void SetMovieOutputDialog(MovieOutputDialog dialog) { gOutputDialog = std::move(dialog); }

void RND2_ProposeMovieFrame(double aspect, MovieOutputSettings* settings) {
  settings->width = kMovieFrameWidth;
  // An aspect of 4:3 gives 320 / 1.333 = 240 and 1.5 gives 213.3, rounded to 213. A zero or
  // negative aspect gives a square 320 by 320 frame, and a very wide window still gets a height of
  // 1.
  const double height = aspect > 0 ? kMovieFrameWidth / aspect : kMovieFrameWidth;
  settings->height = std::max<std::int32_t>(1, static_cast<std::int32_t>(height + 0.5));
  settings->aspect = aspect;
}

std::int16_t RND2_MovieOfPicks(std::int16_t kind, const MoviePicks& picks) {
  MovieOutputSettings settings;
  // The picked eye and target go in as the dialog's starting values. The fixed camera is later
  // built from the settings, so changes made in the dialog count; the look-at-point tool uses its
  // picked target directly.
  if (kind == kMovieOutputFixedCamera) {
    settings.eye = picks.eye;
    settings.target = picks.target;
  }
  // Asked before the camera lists are built, because their length comes from the frame count in
  // the settings.
  if (!AskMovieSettings(kind, &settings)) return 0;
  MovieCameraLists lists;
  bool made = false;
  switch (kind) {
    case kMovieOutputAlongPath: made = RND2_CamerasAlongPath(picks.path, settings.frames, &lists); break;
    case kMovieOutputLookAtPoint:
      made = RND2_CamerasLookAtPoint(picks.path, settings.frames, picks.target, &lists);
      break;
    case kMovieOutputTwoPaths:
      made = RND2_CamerasTwoPaths(picks.path, picks.referencePath, settings.frames, &lists);
      break;
    case kMovieOutputFixedCamera: made = RND2_CamerasFixed(settings.eye, settings.target, settings.frames, &lists); break;
    // An unknown kind leaves made false, so nothing is rendered and the result is 0.
    default: break;
  }
  return made ? RenderMovieToolsRender(lists) : 0;
}

std::int16_t RND2_MovieAlongPath() {
  MoviePicks picks;
  picks.path = PickPath(kAlongPathPrompt);
  if (picks.path.empty()) return 0;
  return RND2_MovieOfPicks(kMovieOutputAlongPath, picks);
}

std::int16_t RND2_MovieLookAtPoint() {
  MoviePicks picks;
  picks.path = PickPath(kLookAtPathPrompt);
  if (picks.path.empty()) return 0;
  // The click that finished the path must be over first, or it could be read as the target point.
  WaitForButtonsUp();
  if (!PickPoint(kTargetPrompt, &picks.target)) return 0;
  return RND2_MovieOfPicks(kMovieOutputLookAtPoint, picks);
}

std::int16_t RND2_MovieTwoPaths() {
  MoviePicks picks;
  picks.path = PickPath(kEyePathPrompt);
  if (picks.path.empty()) return 0;
  WaitForButtonsUp();
  // The eye path is already held as a list of its own, since PickPath clears the selection before
  // it returns.
  picks.referencePath = PickPath(kReferencePathPrompt);
  if (picks.referencePath.empty()) return 0;
  return RND2_MovieOfPicks(kMovieOutputTwoPaths, picks);
}

std::int16_t RND2_MovieFixedCamera() {
  SetCursorIndex(kMovieToolCursor);
  ShowStatusText(1, kFixedCameraPrompt);
  InputEvent event;
  // Both points come from one event: the first is the eye, the second the target. With fewer than
  // two, or after an interruption, the tool ends without asking for settings.
  event.Init(2, 2);
  event.GetInputEvent(kInputUntilMinimum);
  const bool picked = ToolChanged == 0 && event.count >= 2;
  MoviePicks picks;
  if (picked) {
    picks.eye = event.GetPt(0);
    picks.target = event.GetPt(1);
  }
  event.Destroy();
  if (!picked) return 0;
  return RND2_MovieOfPicks(kMovieOutputFixedCamera, picks);
}

std::int16_t RND2_MovieCommand(short item) {
  std::int16_t result = 0;
  if (QT_IsAvailable()) {
    // Cleared so that entities selected earlier do not end up in the camera path.
    if (gSelect) gSelect->DeselectAll(1);
    switch (item) {
      case kMovieAlongPathItem: result = RND2_MovieAlongPath(); break;
      case kMovieLookAtPointItem: result = RND2_MovieLookAtPoint(); break;
      case kMovieTwoPathsItem: result = RND2_MovieTwoPaths(); break;
      case kMovieFixedCameraItem: result = RND2_MovieFixedCamera(); break;
      default: break;
    }
  } else {
    ShowMessageBox(kMessageBoxInformation, RenderMovieToolsText(kNoMovieText).c_str(),
                   RenderMovieToolsText(kNoMovieTitle).c_str());
  }
  // Raised only after the tool has run: the picks read a nonzero ToolChanged as an interruption
  // and would give up at once.
  ToolChanged = 1;
  return result;
}
