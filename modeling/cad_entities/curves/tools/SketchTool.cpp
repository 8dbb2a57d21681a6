// The sketch tool: freehand strokes made into faired curves, in space or on
// a picked surface or solid.
#include "cad_entities/curves/tools/SketchTool.h"

#include <cstdlib>
#include <string>

#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/SketchCurves.h"
#include "cad_entities/curves/tools/CurveUtilShared.h"
#include "display/DrawUtil.h"
#include "display/view/View.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/EventPumpState.h"
#include "windows/system/ShellGlobals.h"

short gSketchClose = 0;

namespace {

constexpr std::uint32_t kInSpaceHelp = 4577;
constexpr std::uint32_t kOnSurfaceHelp = 4578;
constexpr int kSurfacePrompt = 4584;
constexpr int kStrokePrompt = 3247;
constexpr std::uint32_t kSketchTitle = 3248;
constexpr std::uint32_t kCrossesFacesText = 4581;
constexpr std::uint32_t kMessageTitle = 4582;
constexpr std::uint32_t kMissedText = 4583;
constexpr short kInSpacePicture = 7680;
constexpr short kOnSurfacePicture = 7681;
// Moves of at most this many pixels both ways add no point.
constexpr int kStillPixels = 4;

// The time stamp of the last Ctrl press acted on, by which OnSketchCtrlKey tells a new press from
// a repeated call for the same one.
int gSketchCtrlStamp = -1;

bool SketchToolStopped() { return ToolChanged != 0 || QuitRequested != 0; }
// -1 means no window. ReadStroke also tests the event's window against -1, so an event outside the
// windows cannot match a missing current window.
short CurrentWindow() { return globals ? globals->CurDrawWindow : -1; }

// The right and bottom edges are outside: with left 0 and right 800, x from 0 to 799 counts.
// Without a current view every position is inside.
bool InsideView(short x, short y) {
  if (!gCurView) return true;
  return x >= gCurView->screenLeft && x < gCurView->screenRight && y >= gCurView->screenTop &&
         y < gCurView->screenBottom;
}

// The drafting assistant's point when it is on, else the cursor's point on
// the work plane.
Pt3D StrokePoint(short x, short y) {
  return gSCData->IsOn(0) ? gSCData->GetPoint() : SCData::CursorPoint(x, y, gSCData->IsFlagSet(SnapKind::kGrid));
}

void ShowChoiceFields() {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  const std::string inSpace = curveutils::Text(kInSpaceHelp);
  const std::string onSurface = curveutils::Text(kOnSurfaceHelp);
  line->Init();
  // Field 0 is "in space" and field 1 "on a surface"; SketchTool reads the pressed field back
  // after each pass, so these numbers and LastSketchSelect must agree.
  line->PressedField = LastSketchSelect == 1 ? 1 : 0;
  line->SetField(kStatusIconButton, 0, 1, kInSpacePicture, 0, "", inSpace.c_str());
  line->SetField(kStatusIconButton, 1, 1, kOnSurfacePicture, 0, "", onSurface.c_str());
  line->ClearSelection();
  line->Draw();
}

EntData* PickSurface() {
  if (!gSelect) return nullptr;
  // Works on a copy of the selection mask, so the filters set here do not outlast this pick.
  SelectRequest request = gSelect->Mask;
  request.CountPrompt = 0;
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kKernelSurface, kFilterAllow);
  ShowStatusText(1, kSurfacePrompt);
  const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
  if (!picked || SketchToolStopped() || gSelect->SelList().empty()) return nullptr;
  // The entity is still selected on return; CaptureSketch deselects it once the stroke is drawn.
  return gSelect->SelList().front().Entity;
}

// Waits for the press that starts the stroke and follows the held button;
// the marks of the points are taken away again at the end.
SketchStroke ReadStroke() {
  SketchStroke stroke;
  // Only a fresh press starts the stroke: a button still held from before
  // does not. Polling for the release instead would swallow a press already
  // waiting in the queue.
  short x = 0, y = 0, button = 0, window = -1;
  while (!SketchToolStopped()) {
    GetToolEvent(&x, &y, nullptr, &button, kToolEventUntilButton, &window);
    if (button == kButtonPrimary && LastEventPress == kButtonPrimary && window != -1 && window == CurrentWindow() &&
        InsideView(x, y))
      break;
  }
  // Stopping before the press returns a stroke with no points, which CaptureSketch takes as
  // nothing to commit.
  if (SketchToolStopped()) return stroke;
  stroke.Start(x, y, StrokePoint(x, y));
  DrawUtil::DrawDot(&stroke.Points().back(), 2);
  while (!SketchToolStopped() && !stroke.Full()) {
    GetToolEvent(&x, &y, nullptr, &button, kToolEventOne, &window);
    // Release, leaving the view or changing window ends the stroke before the position is offered,
    // so the curve ends at the last point taken. The points gathered so far are kept.
    if (SketchToolStopped() || button == kButtonNone || window == -1 || window != CurrentWindow() || !InsideView(x, y)) break;
    if (stroke.Offer(x, y, StrokePoint(x, y))) DrawUtil::DrawDot(&stroke.Points().back(), 2);
  }
  // Drawing each dot a second time in the same mode takes it away. This works only if every point
  // held was drawn exactly once, which is why the loop above draws a dot only when Offer took the
  // point.
  for (const Pt3D& p : stroke.Points()) DrawUtil::DrawDot(&p, 2);
  // A stroke cut short by leaving the window or by a full buffer still
  // waits for its release, so that it does not start the next one.
  while (!SketchToolStopped() && PollMouse() != 0) {
  }
  return stroke;
}

// Ties the Ctrl hook to one pass of CaptureSketch, so that it is removed on every return path. The
// destructor sets no hook rather than restoring an earlier one, and copying is barred because a
// copy's end would remove the hook too soon.
struct CtrlHookScope {
  CtrlHookScope() {
    if (globals) globals->SetControlKeyHook(OnSketchCtrlKey);
  }
  ~CtrlHookScope() {
    if (globals) globals->SetControlKeyHook(nullptr);
  }
  CtrlHookScope(const CtrlHookScope&) = delete;
  CtrlHookScope& operator=(const CtrlHookScope&) = delete;
};

}  // namespace

void SketchStroke::Start(short x, short y, const Pt3D& point) {
  // Replaces whatever points were held, so a stroke object can be started again.
  points_.assign(1, point);
  lastX_ = x, lastY_ = y;
}

bool SketchStroke::Offer(short x, short y, const Pt3D& point) {
  if (points_.empty() || Full()) return false;
  // Measured from the last point taken, not the last one offered, so slow movement adds up until
  // it counts. After a point at (100, 100), (104, 96) is refused and (105, 100) is taken.
  if (std::abs(x - lastX_) <= kStillPixels && std::abs(y - lastY_) <= kStillPixels) return false;
  points_.push_back(point);
  lastX_ = x, lastY_ = y;
  return true;
}

bool SketchStroke::Full() const { return points_.size() >= static_cast<std::size_t>(kMostSketchPoints); }

// Both ways of making the curve leave it null on failure and meet at one test. Until Append
// succeeds the curve belongs to this function, which deletes it if the list refuses it.
bool CommitSketch(const std::vector<Pt3D>& stroke, bool close, EntData* surface) {
  if (!gEntList) return false;
  CurveClass* curve = nullptr;
  if (surface) {
    // Without a view the projection looks from (0, 0, 1) to the origin, that is along (0, 0, -1).
    const Pt3D eye = gCurView ? gCurView->eye : Pt3D{0, 0, 1};
    const Pt3D target = gCurView ? gCurView->target : Pt3D{0, 0, 0};
    const SketchProjection made = ProjectSketchOntoSurface(surface, stroke, close, eye, target - eye, &curve);
    // Only these two results are explained to the user; any other that yields no curve ends
    // quietly with false.
    if (made == SketchProjection::kMissed || made == SketchProjection::kCrossesFaces) {
      const std::string text =
          curveutils::Text(made == SketchProjection::kMissed ? kMissedText : kCrossesFacesText);
      ShowMessageBox(kMessageBoxInformation, text.c_str(), curveutils::Text(kMessageTitle).c_str());
    }
  } else {
    const double width = gCurView ? gCurView->ModelWindowWidth() : 0;
    curve = SketchToCurve(stroke, close, width);
  }
  if (!curve) return false;
  if (!gEntList->Append(curve)) {
    delete curve;
    return false;
  }
  // The undo step opens only after the curve is in the list, so a failed sketch leaves no empty
  // step behind.
  const std::int32_t step = curveutils::BeginStep(kSketchTitle);
  curve->UndoAction(3, 0);
  curveutils::EndStep(step);
  if (gSelect) gSelect->Select(curve, 1, 1, 0);
  curve->Draw(1);
  return true;
}

void CaptureSketch(bool onSurface) {
  // Must live until the end of the pass: gSketchClose is read after the stroke is finished, and
  // the hook has to keep it up to date until then.
  const CtrlHookScope hook;
  EntData* surface = nullptr;
  if (onSurface) {
    surface = PickSurface();
    if (!surface) return;
  }
  ShowStatusText(1, kStrokePrompt);
  const SketchStroke stroke = ReadStroke();
  // A plain click gives one point and still goes on to CommitSketch, which returns false if no
  // curve comes of it.
  if (SketchToolStopped() || stroke.Points().empty()) return;
  if (surface && gSelect) gSelect->DeselectAll(1);
  CommitSketch(stroke.Points(), gSketchClose != 0, surface);
}

void SketchTool() {
  ShowChoiceFields();
  // A click in the status line also sets ToolChanged, which breaks off the pick or stroke in
  // progress. That value is cleared and the loop goes on with the newly pressed field; any other
  // nonzero value ends the tool.
  while (ToolChanged == 0 || ToolChanged == kStatusFieldChanged) {
    ToolChanged = 0;
    CaptureSketch(LastSketchSelect == 1);
    if (StatusLine* line = GetStatusLine()) LastSketchSelect = line->PressedField == 1 ? 1 : 0;
  }
  if (StatusLine* line = GetStatusLine()) line->Clear();
}

// A stamp of -1 clears the closing flag, a new nonzero stamp sets it, and 0 or a stamp already
// seen changes nothing. Stamps 5000, 5000, -1 in turn set it, leave it and clear it.
short OnSketchCtrlKey(short) {
  const int stamp = globals ? globals->CtrlDownTime : -1;
  if (stamp == -1) {
    ShowStatusMessage(5, 0, "");
    gSketchClose = 0;
  } else if (stamp != 0 && stamp != gSketchCtrlStamp) {
    gSketchCtrlStamp = stamp;
    gSketchClose = 1;
  }
  return 0;
}
