// The through-point, vector and Bezier spline tools: each pass collects
// points from clicks or the bar and rebuilds its curve after every point.
#include <cmath>
#include <new>
#include <string>

#include "base/CLocaleNumbers.h"
#include "base/IString.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/tools/SplineTools.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

BSplClass* gPointSplineCurve = nullptr;
bool gReplaceLastPoint = false;

namespace {

constexpr int kBSplinePrompt = 373;
constexpr int kPointSplineToolsVectorPrompt = 374;
constexpr int kBezierFirstPrompt = 376;
constexpr int kBezierNextPrompt = 375;
constexpr std::uint32_t kCreateUndoTitle = 371;
constexpr std::uint32_t kPointsUndoTitle = 372;
constexpr std::uint32_t kPointSplineToolsFieldLabels[3] = {134, 135, 136};
constexpr std::uint8_t kPointSplineToolsFieldKinds[3] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ};
constexpr double kPointSplineToolsSame = 1e-6;
constexpr double kTypedRepeat = 0.0001;

struct SplinePass {
  short tool = kBSplineTool;
  std::vector<Pt3D> points;
  // The curve is on screen drawn inverting, as it follows the points.
  bool inverting = false;
};
SplinePass gPass;

void ShowInverting(BSplClass* curve) {
  curve->Draw(2);
  gPass.inverting = true;
}

// Drawing the curve inverting once more takes it away.
void TakeInverting(BSplClass* curve) {
  if (!gPass.inverting) return;
  curve->Draw(-2);
  gPass.inverting = false;
}

std::string PointSplineToolsText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

bool PointSplineToolsSame(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kPointSplineToolsSame && std::fabs(a.y - b.y) <= kPointSplineToolsSame && std::fabs(a.z - b.z) <= kPointSplineToolsSame;
}

void ShowPointFields(const Pt3D& p) {
  std::string labels[3];
  const char* pointers[3];
  for (int i = 0; i < 3; ++i) {
    labels[i] = PointSplineToolsText(kPointSplineToolsFieldLabels[i]);
    pointers[i] = labels[i].c_str();
  }
  const double values[3] = {p.x, p.y, p.z};
  DataEntryBar_SetFields(3, pointers, values, kPointSplineToolsFieldKinds);
}

// The points the tool's curve is defined by.
std::vector<Pt3D> PointSplineToolsDefiningPoints(short tool, const std::vector<Pt3D>& points) {
  if (tool == kVectorSplineTool && points.size() == 3) return {points[0], points[1], points[1], points[2]};
  if (tool == kBezierSplineTool) return BezierFromAnchors(points);
  return points;
}

std::size_t FirstCount(short tool) { return tool == kVectorSplineTool ? 3 : 2; }

// A new curve for the tool's subtype from its defining points; not listed.
BSplClass* MakeCurve(short tool, const std::vector<Pt3D>& points) {
  if (tool == kBSplineTool) {
    BSplClass* curve = nullptr;
    BSplClass::ToBSpline(points.data(), static_cast<int>(points.size()), &curve);
    return curve;
  }
  auto* curve = new (std::nothrow) BSplClass;
  if (!curve) return nullptr;
  curve->Header.SetSubType(tool == kVectorSplineTool ? BSplSubType::kControlPoints : BSplSubType::kThroughWithSlopes);
  curve->Header.DisplayFlags |= 0x01;
  curve->AssignPoints(points.data(), static_cast<int>(points.size()));
  if (!curve->Regenerate()) {
    delete curve;
    return nullptr;
  }
  return curve;
}

void Reshape(short tool, BSplClass* curve, const std::vector<Pt3D>& points) {
  if (tool == kBSplineTool) {
    BSplClass::ToBSpline(points.data(), static_cast<int>(points.size()), &curve);
    return;
  }
  curve->AssignPoints(points.data(), static_cast<int>(points.size()));
  curve->Regenerate();
}

void PointSplineToolsGroup(std::uint32_t title, EntData* entity, int action) {
  UndoManager* undo = gUndo;
  if (!undo) return;
  undo->BeginGroup(PointSplineToolsText(title).c_str(), 1);
  entity->UndoAction(action, 0);
  undo->CloseGroup();
}

// Rebuilds the pass's curve from its points. A new curve is listed and
// recorded as created; a change of a listed one records its points first,
// unless it only follows a drag.
void Rebuild(short code) {
  const short tool = gPass.tool;
  if (gPass.points.size() < FirstCount(tool)) return;
  const std::vector<Pt3D> defining = PointSplineToolsDefiningPoints(tool, gPass.points);
  if (defining.empty()) return;
  BSplClass* curve = gPointSplineCurve;
  if (!curve) {
    curve = MakeCurve(tool, defining);
    if (!curve || !gEntList || !gEntList->Append(curve)) {
      delete curve;
      return;
    }
    gPointSplineCurve = curve;
    PointSplineToolsGroup(kCreateUndoTitle, curve, 3);
  } else {
    TakeInverting(curve);
    UndoManager* undo = gUndo;
    if (code == 2) undo = nullptr;
    if (undo) {
      undo->BeginGroup(PointSplineToolsText(kPointsUndoTitle).c_str(), 1);
      curve->UndoAction(1, 0);
    }
    Reshape(tool, curve, defining);
    if (undo) undo->CloseGroup();
  }
  if (gSelect) {
    gSelect->Select(curve, 1, 1, 0);
  } else {
    // Without a selection set the curve is still the one shown selected.
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* other = e->GetEnt()) other->Header.Selected = 0;
    curve->Header.Selected = 1;
  }
  ShowInverting(curve);
}

// The first point of a new curve lets the last one go: it stays in the model.
void ReleaseCurve() {
  if (!gPointSplineCurve) return;
  TakeInverting(gPointSplineCurve);
  gPointSplineCurve->Header.Selected = 0;
  gPointSplineCurve->Draw(1);
  gPointSplineCurve = nullptr;
}

// The record of the running pass, so that typed points join its points.
InputEvent* gPointSplineInput = nullptr;
// How many of the record's points the pass has taken.
std::int32_t gTakenPoints = 0;

// The input engine's report: once after each accepted press (the pressed
// point), and while the pressed point is dragged.
void OnSplinePoint(InputEvent* input, Pt3D point, short reason) {
  if (reason == kPreviewMovedHeld && input->count > gTakenPoints) {
    gTakenPoints = input->count;
    SplinePointClicked(input->GetPt(input->count - 1), 1);
  } else if (reason == kPreviewDragged && input->count >= 1 && input->count == gTakenPoints) {
    SplinePointClicked(point, 2);
  }
}

// Enter ends the curve as the secondary button does.
short EndSplineInput(short) { return FinishInput(); }

// One pass: presses until the secondary button, a double-click or Enter ends
// the curve, 200 points are held or the tool changes.
void RunPass(short tool) {
  BeginSplinePass(tool);
  ShowStatusText(1, tool == kBSplineTool ? kBSplinePrompt : tool == kVectorSplineTool ? kPointSplineToolsVectorPrompt : kBezierFirstPrompt);
  if (tool == kBSplineTool) RedrawBracket(1);
  InputEvent input;
  input.Init(tool == kBezierSplineTool ? 4 : 2, kMaxSplinePoints);
  input.showMarkers = 0;
  input.finishOnSecondary = 1;
  // A dragged point is the pressed point moved, never a second point.
  input.dragMovesPressed = 1;
  input.callback = OnSplinePoint;
  gPointSplineInput = &input;
  gTakenPoints = 0;
  input.GetInputEvent(kInputUntilFinish);
  // The finish belongs to this curve, not to the next pass.
  ClearInputFinish();
  gPointSplineInput = nullptr;
  input.Destroy();
  EndSplinePass();
  if (tool == kBSplineTool) RedrawBracket(2);
}

void PointSplineToolsLoop(short tool) {
  DataEntryBar_SetMode(0);
  ShowPointFields({0, 0, 0});
  DataEntryBar_SetHandler(OnSplinePointTyped, 1);
  const AppContext::WindowInputHookFn previous = globals ? globals->GetEventHook() : nullptr;
  if (globals) globals->SetEventHook(EndSplineInput);
  while (ToolChanged == 0) RunPass(tool);
  if (globals) globals->SetEventHook(previous);
  DataEntryBar_SetHandler(nullptr, 1);
}

}  // namespace

void BSplineTool() { PointSplineToolsLoop(kBSplineTool); }
void VectorSplineTool() { PointSplineToolsLoop(kVectorSplineTool); }
void BezierSplineTool() { PointSplineToolsLoop(kBezierSplineTool); }

void BeginSplinePass(short tool) {
  gPass = SplinePass{};
  gPass.tool = tool;
  gPointSplineCurve = nullptr;
  gReplaceLastPoint = false;
}

const std::vector<Pt3D>& SplinePassPoints() { return gPass.points; }

void SplinePointClicked(const Pt3D& point, short code) {
  std::vector<Pt3D>& points = gPass.points;
  if (code == 2) {
    if (gPass.tool != kBSplineTool || points.size() < 2) return;
    if (PointSplineToolsSame(point, points[points.size() - 2]) || PointSplineToolsSame(point, points.back())) return;
    points.back() = point;
    Rebuild(2);
    return;
  }
  if (code != 1) return;
  if (points.size() >= static_cast<std::size_t>(kMaxSplinePoints)) return;
  if (points.size() >= 1 && PointSplineToolsSame(point, points.back())) return;
  points.push_back(point);
  if (gPass.tool == kBezierSplineTool) ShowStatusText(1, kBezierNextPrompt);
  if (gPass.tool == kBSplineTool) {
    ShowStatusText(1, kBSplinePrompt);
    gReplaceLastPoint = true;
  }
  if (points.size() == 1) {
    ShowPointFields(point);
    ReleaseCurve();
    return;
  }
  Rebuild(1);
  ShowPointFields(point);
}

short SplinePointTyped(const Pt3D& point) {
  std::vector<Pt3D>& points = gPass.points;
  const bool replace = gReplaceLastPoint && !points.empty();
  gReplaceLastPoint = false;
  InputEvent* input = gPointSplineInput;
  if (replace) {
    // Enter on the fields as the click left them changes nothing.
    if (PointSplineToolsSame(points.back(), point)) return 1;
    points.back() = point;
    if (input && input->count > 0) input->SetPt(input->count - 1, point);
  } else {
    if (points.size() >= static_cast<std::size_t>(kMaxSplinePoints)) return 0;
    if (!points.empty() && Pt3DDistance(points.back(), point) < kTypedRepeat) {
      Beep(0);
      return 0;
    }
    if (points.empty()) ReleaseCurve();
    points.push_back(point);
    // The running input holds it too, so that the next press follows it.
    if (input && input->count < input->maxPoints && input->EnsureIndex(input->count)) {
      input->SetPt(input->count, point);
      if (input->AppendSlot()) gTakenPoints = input->count;
    }
  }
  Rebuild(0);
  ShowPointFields(point);
  return 1;
}

void EndSplinePass() {
  BSplClass* curve = gPointSplineCurve;
  if (!curve) return;
  // The inverting drawing that followed the points goes; the next picture
  // shows the curve as it is.
  TakeInverting(curve);
  const std::vector<Pt3D>& points = gPass.points;
  const int n = curve->NumDefPts;
  if (gPass.tool == kBSplineTool && points.size() >= 3 && PointSplineToolsSame(points.front(), points.back()) && curve->Pts && n >= 4) {
    if (UndoManager* undo = gUndo) {
      undo->BeginGroup(PointSplineToolsText(kPointsUndoTitle).c_str(), 1);
      curve->UndoAction(1, 0);
      undo->CloseGroup();
    }
    curve->slopeStatus.assign(2, 1);
    // The start and end meet: the end takes the start's slope.
    curve->Pts[n - 1] = curve->Pts[n - 1 - 1] - points.front() + points.back();
    curve->Regenerate();
  }
  curve->Draw(1);
}

std::vector<Pt3D> BezierFromAnchors(const std::vector<Pt3D>& anchors) {
  const std::size_t n = anchors.size();
  if (n < 2) return {};
  BSplClass* through = nullptr;
  BSplClass::ToBSpline(anchors.data(), static_cast<int>(n), &through);
  std::vector<Pt3D> out = anchors;
  for (std::size_t i = 0; i < n; ++i) {
    double chord = -1;
    if (i > 0) chord = Pt3DDistance(anchors[i], anchors[i - 1]);
    if (i + 1 < n) {
      const double next = Pt3DDistance(anchors[i], anchors[i + 1]);
      chord = chord < 0 ? next : std::min(chord, next);
    }
    Pt3D direction = i + 1 < n ? anchors[i + 1] - anchors[i - (i > 0 ? 1 : 0)] : anchors[i] - anchors[i - 1];
    if (through) {
      Pt3D foot, tangent;
      double t = 0;
      if (through->ClosestPoint(0, anchors[i], &foot, &tangent, &t) && tangent.Length() > 1e-12) direction = tangent;
    }
    const double length = direction.Length();
    out.push_back(length > 1e-12 ? anchors[i] + (chord / 2 / length) * direction : anchors[i]);
  }
  delete through;
  return out;
}

void OnSplinePointTyped(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t quiet) {
  if (quiet) return;
  double v[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if (CScan(texts[i], "%lf", &v[i]) != 1) v[i] = 0;
    if (!std::isfinite(v[i])) return;
  }
  SplinePointTyped({v[0], v[1], v[2]});
}
