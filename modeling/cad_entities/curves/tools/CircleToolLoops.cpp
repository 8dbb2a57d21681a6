// The tool loops: each waits for its points with a rubber-band circle that
// follows the pointer, then commits the circle the points define.
#include <algorithm>
#include <cmath>
#include <new>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleTangents.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "math/Pt3DGeometry.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr short kIdleCursor = 38;

// What one tool asks: its points, preview mode and subtype, cursors,
// prompts and error box.
struct CircleToolSpec {
  short points;
  short mode;
  std::uint8_t subType;
  short waitCursor, previewCursor;
  int firstPrompt, secondPrompt, thirdPrompt;
  int errorText, errorTitle;
  // The prompts after the first and second point while tangent mode is on,
  // and the first of the three hints shown while Ctrl is held.
  int secondTangentPrompt, thirdTangentPrompt, firstTangentHint;
};

constexpr CircleToolSpec kCentreCircle{2, 1, CircleSubType::kCentrePoint, 85, 86, 168, 164, 0, 166, 169};
constexpr CircleToolSpec kOppositeCircle{2, 2, CircleSubType::kDiameter, 83, 84, 165, 163, 0, 166, 167};
constexpr CircleToolSpec kThreePointCircle{
    3, 1, CircleSubType::kThreePoint, 80, 82, 180, 171, 173, 182, 184, 170, 172, 157};
constexpr CircleToolSpec kThreePointArc{
    3, 2, CircleSubType::kThreePointArcB, 77, 79, 181, 175, 177, 183, 185, 174, 176, 160};
constexpr CircleToolSpec kTangentArc{3, 4, CircleSubType::kStartTangentEnd, 88, 90, 195, 178, 179, 193, 196};
constexpr CircleToolSpec kCentreArc{3, 3, CircleSubType::kCentreStartEndB, 74, 76, 192, 190, 191, 193, 194};

// The input under way and its preview, which the input owns until it ends.
struct RunningInput {
  const CircleToolSpec* spec = nullptr;
  CircleClass* preview = nullptr;
  bool begun = false;  // a point is placed
};
RunningInput gRunning;

// Tangent mode and the curves the points of the circle under way touch, by
// id (kept across user actions).
short gTangentMode = 0;
int gLast3PointCtrlStamp = -2;
// The points fixed so far in the three-point input under way.
int g3PointIndex = 0;
std::int32_t gTangentCurveIds[3] = {0, 0, 0};

bool TakesTangency(const CircleToolSpec& spec) {
  return spec.points == 3 && spec.subType != CircleSubType::kStartTangentEnd && spec.mode != 3;
}

// After a point is fixed: the curve under it, in tangent mode.
void RecordTangentCurve(const CircleToolSpec& spec, InputEvent* event) {
  const int fixed = static_cast<int>(event->count);
  if (fixed == 1) gTangentCurveIds[0] = gTangentCurveIds[1] = gTangentCurveIds[2] = 0;
  if (!gTangentMode || !TakesTangency(spec) || fixed < 1) return;
  CurveClass* curve = CurveUnderPoint(event->GetPt(fixed - 1));
  if (!curve) return;
  for (std::int32_t& id : gTangentCurveIds)
    if (id == 0) {
      id = curve->Header.EntityId;
      break;
    }
}

// The circle touching the recorded curves through the points; null when
// none are recorded or the construction makes none (the plain three-point
// circle then stays).
CircleClass* TangentCircle(const CircleToolSpec& spec, const Pt3D points[3]) {
  CurveClass* curves[3];
  int n = 0;
  for (std::int32_t id : gTangentCurveIds)
    if (CurveClass* c = FindCurveById(id)) curves[n++] = c;
  const short arc = spec.subType == CircleSubType::kThreePointArcB ? 1 : 0;
  if (n == 1) return CircleThroughTwoPointsTangentToCurve(curves[0], points, arc);
  if (n == 2) return CircleThroughPointTangentToTwoCurves(curves[0], curves[1], points, arc);
  if (n == 3) return CircleTangentToThreeCurves(curves, points, arc);
  return nullptr;
}

bool Same(const Pt3D& a, const Pt3D& b, double tol) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}

// The defining points of the tool's circle from the fixed points and the
// live one; false when they cannot make one yet.
bool PreviewPoints(const CircleToolSpec& spec, InputEvent* event, const Pt3D& live, Pt3D* out, int* count) {
  const int fixed = static_cast<int>(event->count);
  if (fixed < 1) return false;
  if (spec.points == 2) {
    out[0] = event->GetPt(0), out[1] = live;
    *count = 2;
    return Pt3DDistance(out[0], out[1]) > 1e-5;
  }
  if (fixed < 2) return false;
  out[0] = event->GetPt(0), out[1] = event->GetPt(1), out[2] = live;
  *count = 3;
  return !Same(out[1], out[2], 1e-6) && !Same(out[0], out[1], 1e-6);
}

void PreviewCallback(InputEvent* event, Pt3D live, short phase) {
  if (!event || !gRunning.spec) return;
  const CircleToolSpec& spec = *gRunning.spec;
  if (phase == kPreviewMovedHeld) {
    RecordTangentCurve(spec, event);
    const int fixed = static_cast<int>(event->count);
    gRunning.begun = fixed > 0;
    // The centre-point arc shows nothing until its start: the bar starts at
    // the centre placed, so that a typed radius makes the arc there.
    if (spec.mode == 3 && fixed == 1) {
      const Pt3D centre = event->GetPt(0);
      ShowArcCenterBar(nullptr, &centre);
    }
    // The others show their circle only once the pointer moves off the
    // point just placed: until then their bars start at the points placed,
    // so that values typed with the pointer still make the circle there.
    if (spec.points == 2 && fixed == 1) {
      const Pt3D first = event->GetPt(0);
      spec.mode == 1 ? ShowCircleCenterBarAt(first, 2 * gCircleRadius) : ShowCircleOppositeBarFrom(first, {0, 0, 0});
    }
    if (spec.points == 3 && spec.mode != 3 && (fixed == 1 || fixed == 2)) {
      const Pt3D placed[2] = {event->GetPt(0), event->GetPt(fixed - 1)};
      if (spec.mode == 4) {
        const Pt3D axis = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
        const double angle = fixed == 2 ? Pt3DAngleDegrees(placed[0] + axis, placed[0], placed[1], event->normal) : 0;
        ShowArcTangentBarFrom(placed[0], angle, {0, 0, 0});
      } else {
        ShowCircle3PointBarAt(placed, fixed);
      }
    }
    g3PointIndex = fixed;
    const bool touching = gTangentMode && TakesTangency(spec);
    const int prompt = fixed == 1   ? (touching ? spec.secondTangentPrompt : spec.secondPrompt)
                       : fixed == 2 ? (touching ? spec.thirdTangentPrompt : spec.thirdPrompt)
                                    : 0;
    if (prompt) ShowStatusText(1, prompt);
  }
  Pt3D points[3];
  int count = 0;
  if (!PreviewPoints(spec, event, live, points, &count)) {
    if (phase == kPreviewRedraw && gRunning.preview && gRunning.preview->HasPoints()) gRunning.preview->Draw(2);
    return;
  }
  if (!gRunning.preview) {
    gRunning.preview = MakeCirclePreview(event);
    if (!gRunning.preview) return;
    gRunning.preview->Header.SetSubType(spec.subType);
    event->toolObject = 1;
    SetCursorIndex(spec.previewCursor);
    // From here until the next circle Ctrl starts nothing.
    if (globals) globals->SetControlKeyHook(nullptr);
  }
  CircleClass* preview = gRunning.preview;
  if (preview->HasPoints() && phase != kPreviewRedraw) preview->Draw(-2);
  // A preview that touched the curves last time starts again from the
  // points.
  preview->Header.SetSubType(spec.subType);
  if (spec.mode == 3 || (spec.points == 3 && spec.subType != CircleSubType::kStartTangentEnd))
    SetCircleAxesFromPoints(preview, points);
  preview->AssignPoints(points, count);
  // The circle touching the curves recorded so far follows the pointer.
  if (TakesTangency(spec))
    if (CircleClass* touching = TangentCircle(spec, points)) {
      touching->SetColor(0, 0, 0);
      touching->AxesSet = preview->AxesSet;
      delete preview;
      gRunning.preview = preview = touching;
    }
  if (preview->Regenerate()) preview->Draw(2);
  ShowCircleBarForEntity(nullptr);
  // The bars follow the pointer.
  if (spec.points == 2) spec.mode == 1 ? ShowCircleCenterBar(preview) : ShowCircleOppositeBar(preview);
  if (spec.mode == 3) ShowArcCenterBar(preview, nullptr);
  if (spec.points == 3 && (spec.mode == 1 || spec.mode == 2)) ShowCircle3PointBar(preview);
  if (spec.mode == 4) ShowArcTangentBar(preview);
}

short RunOnce(const CircleToolSpec& spec) {
  // Ctrl copies the last circle until the first point of the next is placed;
  // in the three-point tools it switches tangent mode on.
  if (globals)
    globals->SetControlKeyHook(spec.points == 2 ? OnCircleToolCtrlKey : TakesTangency(spec) ? OnCircle3PointCtrlKey : nullptr);
  SetCursorIndex(spec.waitCursor);
  ShowStatusText(1, spec.firstPrompt);
  InputEvent event;
  event.Init(spec.points, spec.points);
  event.callback = PreviewCallback;
  event.callbackData = spec.mode;
  event.normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  gRunning = {&spec, nullptr};
  g3PointIndex = 0;
  event.GetPlanarInputEvent(kInputUntilMinimum);
  CircleClass* preview = gRunning.preview;
  gRunning = {};
  short done = 0;
  const bool typed = ToolChanged == kCircleFromValuesInterrupt;
  if (typed) ToolChanged = 0;
  bool touching = false;
  if (!ToolChanged && event.count >= spec.points && preview && TakesTangency(spec)) {
    Pt3D points[3];
    for (int i = 0; i < 3; ++i) points[i] = event.GetPt(i);
    if (CircleClass* tangent = TangentCircle(spec, points)) {
      if (preview->HasPoints()) preview->Draw(-2);
      delete preview;
      preview = tangent;
      touching = true;
    }
  }
  if (typed || ToolChanged || event.count < spec.points) {
    // Nothing is committed: the preview goes, drawn once more in its
    // inverting mode (a window over a rendered picture keeps what that mode
    // drew until it is drawn again).
    if (preview) {
      if (preview->HasPoints()) preview->Draw(-2);
      delete preview;
    }
  } else {
    if (!preview) preview = MakeCirclePreview(&event);
    if (preview && !touching) {
      // The circle is made from the points the user placed.
      Pt3D points[3];
      for (int i = 0; i < spec.points; ++i) points[i] = event.GetPt(i);
      preview->Header.SetSubType(spec.subType);
      if (spec.mode == 3) SetCircleAxesFromPoints(preview, points);
      preview->AssignPoints(points, spec.points);
      if (preview->HasPoints()) preview->Draw(-2);
      if (globals) preview->SetColor(globals->GetPenColor());
    }
    done = FinishCircle(preview);
    if (!done) {
      const LocalString text(static_cast<std::uint32_t>(spec.errorText));
      const LocalString title(static_cast<std::uint32_t>(spec.errorTitle));
      ShowMessageBox(kMessageBoxInformation, text.c_str() ? text.c_str() : "", title.c_str() ? title.c_str() : "");
    }
  }
  event.Destroy();
  return done;
}

void Loop(const CircleToolSpec& spec) {
  while (ToolChanged == 0) RunOnce(spec);
  if (globals) globals->SetControlKeyHook(nullptr);
  SetCursorIndex(kIdleCursor);
}

// The tools take typed values for as long as they run.
void LoopWithBar(const CircleToolSpec& spec, void (*show)(CircleClass*), DataEntryBarHandler handler) {
  ShowCircleBarForEntity(nullptr);
  show(nullptr);
  DataEntryBar_SetHandler(handler, 1);
  Loop(spec);
  DataEntryBar_SetHandler(nullptr, 1);
}

}  // namespace

short OnCircle3PointCtrlKey(short) {
  if (!globals) return 0;
  const int stamp = globals->CtrlDownTime;
  if (stamp == -1) {
    gTangentMode = 0;
    ShowStatusMessage(5, 0, "");
    gLast3PointCtrlStamp = 0;
    if (gSCData) gSCData->Reset();
    return 0;
  }
  if (stamp == gLast3PointCtrlStamp) return 0;
  gLast3PointCtrlStamp = stamp;
  gTangentMode = 1;
  // Only points on curves snap while the curves are picked.
  if (gSCData) gSCData->SetOnlyFlag(-3, 0);
  const CircleToolSpec& spec = gRunning.spec ? *gRunning.spec : kThreePointCircle;
  if (spec.firstTangentHint) ShowStatusText(4, spec.firstTangentHint + std::min(g3PointIndex, 2));
  return 2;
}

short CircleTangentModeOn() { return gTangentMode; }

void EndBegunCircleForTypedValues() {
  if (gRunning.spec && gRunning.begun) ToolChanged = kCircleFromValuesInterrupt;
}

short CircleCenterToolOnce() { return RunOnce(kCentreCircle); }
short CircleOppositeToolOnce() { return RunOnce(kOppositeCircle); }
short Circle3PointToolOnce(short makesCircle) { return RunOnce(makesCircle ? kThreePointCircle : kThreePointArc); }
short ArcTangentToolOnce() { return RunOnce(kTangentArc); }
short ArcCenterToolOnce() { return RunOnce(kCentreArc); }

void CircleCenterTool() { LoopWithBar(kCentreCircle, ShowCircleCenterBar, OnCircleCenterBar); }
void CircleOppositeTool() { LoopWithBar(kOppositeCircle, ShowCircleOppositeBar, OnCircleOppositeBar); }
void Circle3PointTool(short makesCircle) {
  gTangentMode = 0;
  LoopWithBar(makesCircle ? kThreePointCircle : kThreePointArc, ShowCircle3PointBar, OnCircle3PointBar);
  // Left with Ctrl still held: the release no longer reaches the tool, so
  // the assistant gets its snaps back here.
  if (gTangentMode && gSCData) gSCData->Reset();
  gTangentMode = 0;
}
void ArcTangentTool() { LoopWithBar(kTangentArc, ShowArcTangentBar, OnArcTangentBar); }
void ArcCenterTool() {
  ShowCircleBarForEntity(nullptr);
  ShowArcCenterBar(nullptr, nullptr);
  DataEntryBar_SetHandler(OnArcCenterBar, 1);
  Loop(kCentreArc);
  DataEntryBar_SetHandler(nullptr, 1);
}
