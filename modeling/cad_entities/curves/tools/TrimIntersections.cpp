// Where the clicked curve of a trim meets the cutting edges: every visible
// selected entity but the curve itself.
#include <algorithm>
#include <cmath>
#include <memory>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveBodyIntersect.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/tools/TrimTools.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kOnCurve = 0.0001;

// The parameter and foot of the point on the curve, clamped to it.
double ParamOn(CurveClass* curve, const Pt3D& point, Pt3D* foot) {
  double t = 0;
  Pt3D f = point;
  curve->ClosestPoint(0, point, &f, nullptr, &t);
  if (foot) *foot = f;
  return t;
}

bool IsTwoPointLine(const EntData* curve) {
  return curve->Header.Kind == EntKind::kLine && curve->NumDefPts == 2 && curve->Pts;
}

bool IsArcOrCircle(const EntData* curve) { return curve->Header.Kind == EntKind::kCircle; }

// The meetings of the curve with one curve cutter. Relimit of an arc that
// meets the cutter fewer than twice also tries the arc's whole circle; true
// when the whole circle's meeting lies beyond the arc (the arc must grow).
bool CurveCutterPoints(CurveClass* curve, std::int16_t mode, const EntData* cutter, std::vector<Pt3D>* raw) {
  Pt3D found[kCurveIntersectionRoom];
  int n = IntersectCurves(curve, cutter, 0, found, kCurveIntersectionRoom);
  raw->assign(found, found + std::clamp(n, 0, kCurveIntersectionRoom));
  if (mode != kTrimRelimit || !IsArcOrCircle(curve) || n >= 2) return false;
  n = IntersectCurves(curve, cutter, 1, found, kCurveIntersectionRoom);
  raw->assign(found, found + std::clamp(n, 0, kCurveIntersectionRoom));
  if (raw->size() == 1) {
    const double t = ParamOn(curve, raw->front(), nullptr);
    if (t > 0 && t < 1) return false;
  }
  return true;
}

// A cutter in a plane parallel to the curve's that crosses it only in the
// view: its meetings with a copy of it slid along the viewing direction
// into the curve's plane.
void ApparentCutterPoints(CurveClass* curve, const EntData* cutter, std::vector<Pt3D>* raw) {
  if (!gCurView || !dynamic_cast<const CurveClass*>(cutter) || !cutter->Pts || cutter->NumDefPts < 1) return;
  Pt3D curvePoint, curveNormal;
  curve->GetPlane(&curvePoint, &curveNormal);
  // The plane of a straight curve is the work plane's; the cutter's defining
  // points must all lie at one height above it.
  const double height = Pt3DDot(cutter->Pts[0] - curvePoint, curveNormal);
  for (int i = 1; i < cutter->NumDefPts; ++i)
    if (std::fabs(Pt3DDot(cutter->Pts[i] - curvePoint, curveNormal) - height) > 1e-9) return;
  const Pt3D view = gCurView->ViewDirection();
  const double across = Pt3DDot(view, curveNormal);
  if (std::fabs(across) < 1e-9) return;
  const double distance = -height / across;
  if (std::fabs(distance) < kOnCurve) return;
  Xform3D shift;
  shift.SetIdentity();
  shift.m[3][0] = distance * view.x;
  shift.m[3][1] = distance * view.y;
  shift.m[3][2] = distance * view.z;
  std::unique_ptr<EntData> copy(cutter->Copy(shift));
  if (!copy) return;
  copy->Regenerate();
  Pt3D found[kCurveIntersectionRoom];
  const int n = IntersectCurves(curve, copy.get(), 0, found, kCurveIntersectionRoom);
  raw->assign(found, found + std::clamp(n, 0, kCurveIntersectionRoom));
}

// 0 nothing added, 1 points added, 2 points added that only the whole
// circle of a Relimit arc reaches.
int IntersectWithCutter(EntData* cutter, CurveClass* curve, std::int16_t mode, TrimIntersections* list) {
  if (cutter == curve) return 0;
  std::vector<Pt3D> raw;
  bool wholeCircle = false;
  const short category = cutter->HasCurveBlock();
  if (category == 1) {
    wholeCircle = CurveCutterPoints(curve, mode, cutter, &raw);
    if (raw.empty()) ApparentCutterPoints(curve, cutter, &raw);
  } else if (category == EntKind::kSolid || category == EntKind::kKernelSurface) {
    Pt3D found[kTrimIntersectionStop];
    const int n = IntersectCurveWithBody(curve, cutter, found, kTrimIntersectionStop);
    raw.assign(found, found + std::clamp(n, 0, kTrimIntersectionStop));
  }
  if (raw.empty()) return 0;
  Pt3D planePoint, normal;
  curve->GetPlane(&planePoint, &normal);
  const Pt3D viewDirection = gCurView ? gCurView->ViewDirection() : normal;
  const std::size_t before = list->Count();
  for (Pt3D point : raw) {
    if (list->Full()) break;
    Pt3D foot;
    double t = ParamOn(curve, point, &foot);
    if (Pt3DDistance(foot, point) > kOnCurve) {
      // Met only in the view: the point of the curve's plane behind it.
      Pt3DLinePlaneIntersect(&point, point, viewDirection, normal, planePoint);
      t = ParamOn(curve, point, &foot);
    }
    list->points.push_back(point);
    list->params.push_back(t);
  }
  if (list->Count() == before) return 0;
  return wholeCircle ? 2 : 1;
}

// The diagonal of the selected entities' box, the line included.
double SelectionDiagonal(EntData* line) {
  const std::uint8_t selected = line->Header.Selected;
  line->Header.Selected = 1;
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  GetEntityListExtents(3, &x0, &y0, &z0, &x1, &y1, &z1, 0);
  line->Header.Selected = selected;
  return Pt3DDistance({x0, y0, z0}, {x1, y1, z1});
}

// Puts back each end no cutter lies beyond; the parameters then refer to
// the line as it stands. Changes are recorded in the click's group.
void RestoreRelimitLine(CurveClass* line, const Pt3D saved[2], TrimIntersections* list) {
  bool startNeeded = false, endNeeded = false;
  for (const Pt3D& p : list->points) {
    Pt3D foot;
    const double t = Pt3DFootOnLine(p, saved[0], saved[1], &foot);
    if (t < 0) startNeeded = true;
    if (t > 1) endNeeded = true;
  }
  const Pt3D lengthened[2] = {line->Pts[0], line->Pts[1]};
  const Pt3D final[2] = {startNeeded ? lengthened[0] : saved[0], endNeeded ? lengthened[1] : saved[1]};
  line->Pts[0] = saved[0];
  line->Pts[1] = saved[1];
  if (startNeeded || endNeeded) {
    BeginTrimUndoGroup();
    line->UndoAction(1, 0);
    line->Pts[0] = final[0];
    line->Pts[1] = final[1];
  }
  line->Regenerate();
  for (std::size_t i = 0; i < list->Count(); ++i) {
    Pt3D foot;
    list->params[i] = Pt3DFootOnLine(list->points[i], line->Pts[0], line->Pts[1], &foot);
  }
}

// Moves the arc's nearer end onto the listed point nearest the pick when
// that point lies beyond the arc; the list is emptied either way.
void RelimitArcToIntersection(CurveClass* arc, TrimIntersections* list, const Pt3D& pick) {
  auto* circle = dynamic_cast<CircleClass*>(arc);
  if (!circle || circle->GetCircleData().Angle > 359.999 || list->Count() == 0) return;
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < list->Count(); ++i)
    if (Pt3DDistance(list->points[i], pick) < Pt3DDistance(list->points[nearest], pick)) nearest = i;
  const Pt3D target = list->points[nearest];
  list->Clear();
  double t = -10;
  Pt3D foot;
  arc->ClosestPoint(0, target, &foot, nullptr, &t);
  if (t >= 0 && t <= 1 && Pt3DDistance(foot, target) <= kOnCurve) return;
  Pt3D start, end;
  arc->Evaluate(0, 0, &start, nullptr);
  arc->Evaluate(0, 1, &end, nullptr);
  const short which = Pt3DDistance(start, target) > Pt3DDistance(end, target) ? 2 : 1;
  // Arcs whose form cannot move that end are left alone, with nothing recorded.
  Xform3D same;
  same.SetIdentity();
  std::unique_ptr<EntData> trial(arc->Copy(same));
  auto* trialArc = dynamic_cast<CurveClass*>(trial.get());
  if (!trialArc) return;
  trialArc->Regenerate();
  trialArc->ExtendToPoint(&target, which);
  Pt3D moved;
  trialArc->Evaluate(0, which == 2 ? 1 : 0, &moved, nullptr);
  if (Pt3DDistance(moved, target) > kOnCurve) return;
  arc->Draw(0);
  BeginTrimUndoGroup();
  arc->UndoAction(6, 0);
  arc->UndoAction(1, 0);
  arc->ExtendToPoint(&target, which);
  arc->Regenerate();
  EndTrimUndoGroup();
  arc->Draw(1);
}

}  // namespace

void SortByParameter(TrimIntersections* list) {
  std::vector<std::size_t> order(list->Count());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return list->params[a] < list->params[b]; });
  TrimIntersections sorted;
  for (std::size_t i : order) {
    sorted.points.push_back(list->points[i]);
    sorted.params.push_back(list->params[i]);
  }
  *list = std::move(sorted);
}

void CollectTrimIntersections(EntData* entity, std::int16_t mode, const Pt3D& pick, TrimIntersections* out) {
  out->Clear();
  auto* curve = dynamic_cast<CurveClass*>(entity);
  if (!curve || !gEntList) return;
  const bool lengthen = mode == kTrimRelimit && IsTwoPointLine(curve);
  Pt3D saved[2];
  if (lengthen) {
    saved[0] = curve->Pts[0];
    saved[1] = curve->Pts[1];
    const Pt3D d = curve->Pts[1] - curve->Pts[0];
    const double length = SelectionDiagonal(curve);
    if (d.Length() > 0 && length > 0) {
      const Pt3D step = length / d.Length() * d;
      curve->Pts[0] = saved[0] - step;
      curve->Pts[1] = saved[1] + step;
      curve->Regenerate();
    }
  }
  bool wholeCircle = false;
  for (EntListElement* e = gEntList->Head(); e && !out->Full(); e = e->Next()) {
    EntData* cutter = e->GetEnt();
    if (!cutter || !cutter->IsVisible() || !cutter->Header.Selected) continue;
    if (IntersectWithCutter(cutter, curve, mode, out) == 2) wholeCircle = true;
  }
  if (mode == kTrimRelimit && IsArcOrCircle(curve) && wholeCircle)
    RelimitArcToIntersection(curve, out, pick);
  else if (lengthen)
    RestoreRelimitLine(curve, saved, out);
}
