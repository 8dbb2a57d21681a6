// The Smart Dimension tool.
#include "dimensions/tools/SmartDimension.h"

#include <cmath>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "dimensions/AngularDimen.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimenClass.h"
#include "dimensions/tools/DimValueBar.h"
#include "dimensions/tools/DimensionTools.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/PlaneQueries.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"
#include "cad_entities/core/CPClass.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "plat/win32_values.h"
#include "windows/system/ModifierKeys.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kSmartDimensionFirstPrompt = 5769, kSmartDimensionSecondPrompt = 4664, kCircleDragPrompt = 5102, kLinearDragPrompt = 4994;
constexpr std::uint32_t kSmartDimensionUndoText = 463;
constexpr std::uint8_t kAligned = 76, kSmartDimensionHorizontal = 77, kSmartDimensionVertical = 78, kSmartDimensionOblique = 79;
constexpr std::uint8_t kRadius = 92, kDiameter = 95;
constexpr std::uint8_t kAngularLink = 11;
constexpr double kFullSweep = 359;
constexpr double kSmartDimensionSamePoint = 1e-4;
constexpr double kSameCursor = 1e-6;
constexpr double kClosedCurve = 0.001;
constexpr double kParallel = 0.999999;
constexpr double kBand = 50;
constexpr short kEndCursor = 38;

bool SmartDimensionInterrupted() { return ToolChanged != 0 || QuitRequested != 0; }

bool IsSpecialSnap(short kind) {
  return kind == SnapKind::kEnd || kind == SnapKind::kCentre || kind == SnapKind::kPoint;
}

bool ShiftHeld() {
  const int stamp = globals ? globals->ShiftDownTime : 0;
  return (stamp != 0 && stamp != -1) || IsKeyDown(plat::VK_SHIFT) != 0;
}

bool IsKind(const EntData* e, int kind) { return e && e->Header.Kind == kind; }

void WaitForRelease() {
  while (!SmartDimensionInterrupted() && PollMouse() != kButtonNone) {
    short button = kButtonNone;
    GetToolEvent(nullptr, nullptr, nullptr, &button, kToolEventOne, nullptr);
    if (button == kButtonNone) break;
  }
}

double DrawingScale() {
  const double s = GetDrawingScale(nullptr);
  return s > 0 ? s : 1;
}

Pt3D SmartDimensionSnappedPoint(const Pt3D& fallback) { return gSCData ? gSCData->GetPoint() : fallback; }

// The cursor point seen along the view, on the dimension's plane.
Pt3D OntoDimensionPlane(const DimenClass* dimension, const Pt3D& p) {
  if (!gCurView || !dimension->Pts || dimension->GetNumDefPoints() < 1) return p;
  const Pt3D along = gCurView->eye - gCurView->target;
  Pt3D out = p;
  Pt3DLinePlaneIntersect(&out, p, along, dimension->Style.ZAxis, dimension->Pts[0]);
  return out;
}

// Linear dimensions move their text point on their own; the others move
// the points they are told of.
void MoveTextPoint(DimenClass* dimension, const Pt3D& move) {
  const std::uint8_t subtype = dimension->Header.SubType;
  const bool linear = subtype >= kAligned && subtype <= kSmartDimensionOblique;
  const std::int32_t textPoint = 2;
  if (!linear) dimension->SetPointRefs(1, &textPoint, 0);
  XformRequest request;
  request.mode = kXformReferencedPoints;
  Xform3D shift;
  shift.SetIdentity();
  shift.Translate(move.x, move.y, move.z);
  request.xform = shift;
  dimension->Transform(request);
  if (!linear) dimension->SetPointRefs(0, nullptr, 0);
}

// Deletes a dimension the user gave up on while placing it.
DimenClass* Abandon(DimenClass* dimension) {
  if (gSelect) gSelect->DeselectAll(1);
  dimension->Draw(0);
  if (gEntList) gEntList->RemoveEnt(dimension);
  dimension->Relink(false, false);
  LINK_RemoveLinks(dimension, false, false);
  delete dimension;
  return nullptr;
}

bool SameCursor(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) < kSameCursor && std::fabs(a.y - b.y) < kSameCursor && std::fabs(a.z - b.z) < kSameCursor;
}

// The placing drag: moves until a click (true) or an interruption (false).
// step gets the point it returned last and the cursor point projected onto
// the dimension's plane. Only a moved cursor redraws: the point step returns
// need not be the cursor (a radial text point keeps to its leader), so it
// cannot tell whether the cursor moved.
template <class Step>
bool PlacingDrag(DimenClass* dimension, bool everyPixel, Step step) {
  Pt3D cursor = SmartDimensionSnappedPoint(dimension->Pts[dimension->GetNumDefPoints() > 2 ? 2 : 0]);
  Pt3D reference = cursor;
  short lastX = -1, lastY = -1;
  bool placed = false;
  while (!placed && !SmartDimensionInterrupted()) {
    short x = 0, y = 0, button = kButtonNone, window = -1;
    std::uint8_t key = 126;
    GetToolEvent(&x, &y, &key, &button, kToolEventOne, &window);
    if (SmartDimensionInterrupted()) break;
    placed = button == kButtonPrimary;
    if (globals && globals->CurDrawWindow >= 0 && window >= 0 && window != globals->CurDrawWindow) continue;
    if (everyPixel && !placed && x == lastX && y == lastY) continue;
    lastX = x, lastY = y;
    const Pt3D p = SmartDimensionSnappedPoint(cursor);
    if (SameCursor(p, cursor)) continue;
    cursor = p;
    dimension->Draw(0);
    reference = step(reference, OntoDimensionPlane(dimension, p));
  }
  WaitForRelease();
  return placed;
}

bool InPolygon(const Pt3D& c, const Pt3D* polygon, const Pt3D& normal) {
  PolygonPointQuery query;
  query.point = c;
  query.normal = &normal;
  query.polygon = polygon;
  query.count = 4;
  return PointInPolygon3D(query) != 0;
}

double Sweep(EntData* curve) {
  if (auto* circle = dynamic_cast<CircleClass*>(curve)) return std::fabs(circle->GetAngle());
  if (auto* ellipse = dynamic_cast<EllipseClass*>(curve))
    return std::fabs(ellipse->GetEndAngle() - ellipse->GetStartAngle());
  return 0;
}

void ScaleOffsetsToSheet(DimenClass* dimension, bool both) {
  double r = 1;
  if (!ScaleRatio(&r, DrawingScale(), 1)) return;
  if (both) {
    dimension->Style.FirstOffset /= r;
    dimension->Style.NextOffset /= r;
  } else {
    dimension->SetLineOffset(dimension->GetLineOffset(true) / r, true);
  }
}

}  // namespace

std::uint8_t SetDragDisplayMode(std::uint8_t mode) {
  if (!gRenderOptions) return 1;
  const std::uint8_t previous = gRenderOptions->CurrentMode;
  gRenderOptions->CurrentMode = mode == 0 ? 1 : mode;
  return previous;
}

EntData* FindSolidEdgeCurveAt(EntData* solid, const Pt3D& point) {
  auto* body = dynamic_cast<SolidClass*>(solid);
  if (!body) return nullptr;
  for (const auto& edge : body->data.edgeCurves) {
    auto* curve = dynamic_cast<CurveClass*>(edge.get());
    if (!curve) continue;
    Pt3D closest;
    double t = 0;
    if (curve->ClosestPoint(0, point, &closest, nullptr, &t) && Pt3DDistance(closest, point) <= kSmartDimensionSamePoint)
      return curve;
  }
  return nullptr;
}

void ResolveSmartPick(EntData** entity, EntData** curve, Pt3D* point) {
  *entity = gSCData ? gSCData->GetHitEntity() : nullptr;
  *curve = gSCData ? gSCData->GetHitCurve() : nullptr;
  *point = gSCData ? gSCData->GetPoint() : Pt3D{};
  if (!IsKind(*entity, EntKind::kSolid)) return;
  for (EntListElement* e = gEntList ? gEntList->Head() : nullptr; e; e = e->Next()) {
    EntData* p = e->GetEnt();
    if (IsKind(p, EntKind::kPoint) && !p->Header.Deleted && p->Header.Shown && p->Pts &&
        Pt3DDistance(p->Pts[0], *point) <= kSmartDimensionSamePoint)
      *entity = *curve = p;
  }
  if (*curve && IsKind(*entity, EntKind::kSolid) && gSCData && IsKind(gSCData->HitCurve2, EntKind::kPoint))
    *entity = *curve = gSCData->HitCurve2;
  if (!*curve && IsKind(*entity, EntKind::kSolid)) *curve = FindSolidEdgeCurveAt(*entity, *point);
}

short PickedLinesCrossing(EntData* first, EntData* second) {
  if (!IsKind(first, EntKind::kLine) || !IsKind(second, EntKind::kLine) || !first->Pts || !second->Pts) return 0;
  const Pt3D d1 = (first->Pts[1] - first->Pts[0]).Normalized();
  const Pt3D d2 = (second->Pts[1] - second->Pts[0]).Normalized();
  return std::fabs(Pt3DDot(d1, d2)) < kParallel ? 1 : 0;
}

std::uint8_t LinearSubtypeAtCursor(const Pt3D& p0, const Pt3D& p1, const Pt3D& cursor) {
  Pt3D x, y;
  LinearDimPlane(p0, p1, &x, &y);
  const Pt3D n = Pt3DCross(x, y).Normalized();
  Pt3D box[4] = {p0, {}, p1, {}};
  Pt3DFootOnLine(p1, p0, p0 + x, &box[1]);
  Pt3DFootOnLine(p0, p1, p1 + x, &box[3]);
  if (InPolygon(cursor, box, n)) return kSmartDimensionOblique;
  const Pt3D across[4] = {p0 + kBand * y, p1 + kBand * y, p1 - kBand * y, p0 - kBand * y};
  if (InPolygon(cursor, across, n)) return kSmartDimensionHorizontal;
  const Pt3D beside[4] = {p0 - kBand * x, p1 - kBand * x, p1 + kBand * x, p0 + kBand * x};
  if (InPolygon(cursor, beside, n)) return kSmartDimensionVertical;
  return kSmartDimensionOblique;
}

short SetPlacementPoint(Pt3D points[6], const Pt3D& placement) {
  points[4] = placement;
  points[5] = placement;
  return 1;
}

DimenClass* SmartDimCircle(EntData* curve, const Pt3D points[2]) {
  WaitForRelease();
  const bool full = Sweep(curve) > kFullSweep;
  DimenClass* dimension = full ? CreateDiameterDim(curve, points, false) : CreateRadiusDim(curve, points, false);
  if (!dimension) return nullptr;
  dimension->Header.SetSubType(full ? kDiameter : kRadius);
  ScaleOffsetsToSheet(dimension, true);
  const double s = DrawingScale();
  dimension->ScalePenWidth(s, 1);
  dimension->Regenerate();
  ShowStatusText(1, kCircleDragPrompt);
  // The text point goes to the cursor: the dimension keeps it as offsets
  // along its leader, so a move by the cursor's own steps would drift.
  const bool placed = PlacingDrag(dimension, false, [dimension](const Pt3D&, const Pt3D& to) {
    MoveTextPoint(dimension, to - dimension->Pts[2]);
    dimension->Draw(1);
    return dimension->Pts[2];
  });
  if (!placed) return Abandon(dimension);
  dimension->ScalePenWidth(1, s);
  return dimension;
}

void SmartDragLinearStep(DimenClass* dimension, const Pt3D& p0, const Pt3D& p1, bool alignedForced,
                         const Pt3D& from, const Pt3D& to) {
  dimension->Header.SetSubType(alignedForced ? kAligned : LinearSubtypeAtCursor(p0, p1, to));
  const std::uint8_t measured = dimension->Style.ValueIsMeasured;
  dimension->Style.ValueIsMeasured = 1;
  MoveTextPoint(dimension, to - from);
  dimension->Style.ValueIsMeasured = measured;
}

DimenClass* SmartDimLinear(EntData* first, EntData* second, bool special1, bool special2, const Pt3D points[2]) {
  WaitForRelease();
  if (!first || (IsKind(first, EntKind::kSurface) && !second)) return nullptr;
  const bool alignedForced = (!special1 || !special2) && second;
  Pt3D ends[2] = {points[0], points[1]};
  if (!second && CurveClass::IsCurve(first)) {
    Pt3D tangent;
    if (!CurveClass::Evaluate(first, 0, 0, &ends[0], &tangent) || !CurveClass::Evaluate(first, 1, 0, &ends[1], &tangent))
      return nullptr;
    if (Pt3DDistance(ends[0], ends[1]) < kClosedCurve) return nullptr;
  }
  const std::uint8_t subtype = alignedForced ? kAligned : LinearSubtypeAtCursor(ends[0], ends[1], points[1]);
  DimenClass* dimension = CreateLinearDim(subtype, false, ends, 2, 0);
  if (!dimension) return nullptr;
  ScaleOffsetsToSheet(dimension, false);
  const double s = DrawingScale();
  dimension->ScalePenWidth(s, 1);
  dimension->Draw(1);
  ShowStatusText(1, kLinearDragPrompt);
  const bool placed = PlacingDrag(dimension, true, [&](const Pt3D& from, const Pt3D& to) {
    SmartDragLinearStep(dimension, ends[0], ends[1], alignedForced, from, to);
    dimension->Draw(1);
    return dimension->Pts[2];
  });
  if (!placed) return Abandon(dimension);
  dimension->ScalePenWidth(1, s);
  dimension->Draw(0);
  return dimension;
}

DimenClass* SmartDimAngular(EntData* first, EntData* second, const Pt3D points[2]) {
  WaitForRelease();
  auto* dimension = new (std::nothrow) AngularDimen(DefaultDimStyle);
  if (!dimension) return nullptr;
  const double s = DrawingScale();
  dimension->ScalePenWidth(s, 1);
  dimension->Style.DecimalPlaces = AngularDimDefaults.DecimalPlaces;
  dimension->SetText(gDimDefaultTexts.Angular.c_str());
  if (gWorkPlane) dimension->SetTextPlane(gWorkPlane->GetXAxis(), gWorkPlane->GetYAxis());
  AssignDimensionLayer(dimension);
  Pt3D placement;
  Pt3DLerp(0.5, points[0], points[1], &placement);
  LinkPickedToDimension(dimension, kAngularLink);
  Pt3D set[6];
  // Lines that pass the crossing test but give no angle make nothing: the
  // dimension was never a member of the list and nothing is recorded.
  if (!AngularDimen::SetupLines(*dimension, first, second, placement, set, true)) return Abandon(dimension);
  SetPlacementPoint(set, placement);
  dimension->AssignPoints(set, 6);
  dimension->SetFontStyle(dimension->Style.FontStyle);
  dimension->Regenerate();
  AppendNewDimension(dimension);
  dimension->Draw(1);
  DataEntryBar_Update(dimension);
  const bool placed = PlacingDrag(dimension, true, [&](const Pt3D&, const Pt3D& to) {
    AngularDimen::SetupLines(*dimension, first, second, to, set, true);
    SetPlacementPoint(set, to);
    dimension->AssignPoints(set, 6);
    dimension->Regenerate();
    dimension->Draw(1);
    return to;
  });
  if (!placed) return Abandon(dimension);
  dimension->ScalePenWidth(1, s);
  AngularDimen::StoreArcPick(*dimension);
  return dimension;
}

void SmartDimensionTool() {
  if (globals && globals->SketchMode) BindDimensionToValueBar(nullptr);
  SetLastToolDim(nullptr);
  const SelectRequest saved = gCurrentRequest;
  SelectRequest request = saved;
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterAllow);
  SetPickFilter(request.KindFilter, EntKind::kSurface, kFilterAllow);
  SelectSet::SetCurrentRequest(request);
  if (gSCData) gSCData->PushFlags();
  while (!SmartDimensionInterrupted()) {
    bool special1 = false, special2 = false;
    gDimPicks = DimPickState{};
    InputEvent event;
    event.Init(1, 2);
    ShowStatusText(1, kSmartDimensionFirstPrompt);
    if (gSCData) {
      gSCData->SetOnlyFlag(SnapKind::kOnCurve, 0);
      for (short kind : {SnapKind::kEnd, SnapKind::kCentre, SnapKind::kPoint, SnapKind::kMid})
        gSCData->SetFlag(kind, 1, 1);
    }
    event.GetInputEvent(kInputUntilMinimum);
    // An input that ended without a point (a finish request) starts the
    // next pass; only an interruption ends the tool.
    if (SmartDimensionInterrupted() || event.count < 1) {
      event.Destroy();
      if (SmartDimensionInterrupted()) break;
      continue;
    }
    ResolveSmartPick(&gDimPicks.Entity[0], &gDimPicks.Curve[0], &gDimPicks.Point[0]);
    special1 = gSCData && IsSpecialSnap(gSCData->GetSnapKind());
    if (ShiftHeld() || special1) {
      ShowStatusText(1, kSmartDimensionSecondPrompt);
      event.GetInputEvent(kInputOnePoint);
      if (SmartDimensionInterrupted() || event.count < 2) {
        event.Destroy();
        if (SmartDimensionInterrupted()) break;
        continue;
      }
      ResolveSmartPick(&gDimPicks.Entity[1], &gDimPicks.Curve[1], &gDimPicks.Point[1]);
      special2 = gSCData && IsSpecialSnap(gSCData->GetSnapKind());
    }
    for (int i = 0; i < 2; ++i) {
      EntData* e = gDimPicks.Entity[i];
      if (CurveClass::IsCurve(e) || IsKind(e, EntKind::kPoint) || IsKind(e, EntKind::kSurface)) gDimPicks.Curve[i] = e;
    }
    EntData* c1 = gDimPicks.Curve[0];
    EntData* c2 = gDimPicks.Curve[1];
    DimenClass* made = nullptr;
    if (c1) {
      const std::uint8_t mode = SetDragDisplayMode(0);
      if (!special1 && !special2 && PickedLinesCrossing(c1, c2))
        made = SmartDimAngular(c1, c2, gDimPicks.Point);
      else if ((IsKind(c1, EntKind::kCircle) || IsKind(c1, EntKind::kEllipse)) && !c2)
        made = SmartDimCircle(c1, gDimPicks.Point);
      else if (CurveClass::IsCurve(c1) || IsKind(c1, EntKind::kSurface) || IsKind(c1, EntKind::kPoint))
        made = SmartDimLinear(c1, c2, special1, special2, gDimPicks.Point);
      SetDragDisplayMode(mode);
    }
    SetLastToolDim(made);
    if (made && gUndo) {
      const bool grouped = gUndo->BeginGroup(LanguageText(kSmartDimensionUndoText).c_str(), 1);
      made->UndoAction(3, 0);
      if (grouped) gUndo->CloseGroup();
    }
    BindDimensionToValueBar(made);
    if (gSCData) gSCData->Reset();
    event.Destroy();
  }
  if (gSCData) gSCData->PopFlags();
  SetCursorIndex(kEndCursor);
  DataEntryBar_SetHandler(nullptr, 0);
  SelectSet::SetCurrentRequest(saved);
}
