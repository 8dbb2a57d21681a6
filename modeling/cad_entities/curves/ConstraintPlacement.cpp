#include "cad_entities/curves/ConstraintPlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/SketchGeometry.h"
#include "undo/UndoAction.h"

namespace {

constexpr double kCentreTolerance = 0.001;
constexpr double kOnCurveTolerance = 0.0001;
constexpr int kConstraintPlacementCurveClass = 1;

bool ConstraintPlacementIsKind(const EntData* e, int kind) { return e && e->Header.Kind == kind; }
int ClassOf(const EntData* e) { return e ? GeometryClass(e) : 0; }

// The parameter of the point of the geometry nearest to the point (0 for
// anything but a curve) and that point.
double NearestParam(EntData* geometry, const Pt3D& point, Pt3D* nearest) {
  double t = 0;
  *nearest = point;
  if (auto* curve = dynamic_cast<CurveClass*>(geometry)) {
    curve->ClosestPoint(0, point, nearest, nullptr, &t);
  } else if (geometry && geometry->Pts && geometry->NumDefPts > 0) {
    *nearest = geometry->Pts[0];
  }
  return t;
}

double Snapped(double t) {
  if (t > 1.0 - kEndSnap) return 1.0;
  if (t < kEndSnap) return 0.0;
  return t;
}

std::int32_t EndKeyPoint(double t) {
  if (t <= 0) return kKeyPointStart;
  if (t >= 1) return kKeyPointEnd;
  return kKeyPointElsewhere;
}

bool NearCentre(EntData* circle, const Pt3D* point) {
  auto* c = dynamic_cast<CircleClass*>(circle);
  Pt3D centre;
  return c && point && c->GetCenter(&centre) && Pt3DDistance(centre, *point) <= kCentreTolerance;
}

DCMClass* ApplyAxis(EntData* entity, std::int16_t code, bool x) {
  if (!entity || !ConstraintAllowed(entity, nullptr, code)) return nullptr;
  auto* constraint = new DCMClass(code);
  constraint->DcmPoint = WorkPlaneAxis(x);
  return AddConstraint(constraint, {entity}, true);
}

// The closest points of the two geometries, or the points given when both
// are.
void ClosestPair(EntData* a, EntData* b, const Pt3D* pa, const Pt3D* pb, Pt3D* qa, Pt3D* qb) {
  if (pa && pb) {
    *qa = *pa;
    *qb = *pb;
    return;
  }
  double distance = 0;
  CurveCurveClosestPoints(a, b, qa, qb, &distance);
}

}  // namespace

Pt3D WorkPlaneAxis(bool x) {
  if (gWorkPlane) return x ? gWorkPlane->GetXAxis() : gWorkPlane->GetYAxis();
  return x ? Pt3D{1, 0, 0} : Pt3D{0, 1, 0};
}

EntData* ResolveGeometry(EntData* entity, std::int32_t hit) {
  if (ConstraintPlacementIsKind(entity, EntKind::kSolid)) return FindSolidEdge(entity, hit);
  return entity;
}

int ConstraintAllowed(EntData* a, EntData* b, std::int16_t code) {
  EntityList ofA;
  CollectConstraints(a, code, ofA, true, false);
  if (!b) return ofA.empty() ? 1 : 0;
  EntityList ofB;
  CollectConstraints(b, code, ofB, true, false);
  for (EntData* c : ofA)
    if (std::find(ofB.begin(), ofB.end(), c) != ofB.end()) return 0;
  return 1;
}

int ContactParameters(DCMClass* c, EntData* a, EntData* b, const Pt3D* pa, const Pt3D* pb, double tolerance) {
  EntData* ga = ResolveGeometry(a, c->GeomIdA);
  EntData* gb = ResolveGeometry(b, c->GeomIdB);
  const int classA = ClassOf(ga), classB = ClassOf(gb);
  const bool aQualifies = classA == kConstraintPlacementCurveClass || classA == EntKind::kPoint || classA == EntKind::kSurface;
  const bool bQualifies = classB == kConstraintPlacementCurveClass || classB == EntKind::kSurface || classA == EntKind::kPoint;
  if (!ga || !aQualifies || !bQualifies) return 0;
  c->ParamA = c->ParamB = 0;
  double ta = 0, tb = 0;
  if (gb && CurveTouchPoint(ga, gb, pa, tolerance, &ta, nullptr) && CurveTouchPoint(gb, ga, pb, tolerance, &tb, nullptr)) {
    c->ParamA = ta;
    c->ParamB = tb;
  } else {
    if (classA == EntKind::kSurface || classB == EntKind::kSurface) return 0;
    Pt3D qa, qb, nearest;
    ClosestPair(ga, gb, pa, pb, &qa, &qb);
    c->ParamA = Snapped(NearestParam(ga, qa, &nearest));
    c->ParamB = gb ? Snapped(NearestParam(gb, qb, &nearest)) : 0.0;
  }
  c->KeyPointA = EndKeyPoint(c->ParamA);
  c->KeyPointB = EndKeyPoint(c->ParamB);
  if (ConstraintPlacementIsKind(ga, EntKind::kCircle) && ConstraintPlacementIsKind(gb, EntKind::kLine) && NearCentre(ga, pb)) c->KeyPointA = kKeyPointCentre;
  if (ConstraintPlacementIsKind(ga, EntKind::kLine) && ConstraintPlacementIsKind(gb, EntKind::kCircle) && NearCentre(gb, pa)) c->KeyPointB = kKeyPointCentre;
  return 1;
}

DCMClass* AddConstraint(DCMClass* constraint, std::initializer_list<EntData*> geometry, bool draw) {
  if (!gEntList || !gEntList->Append(constraint)) {
    delete constraint;
    return nullptr;
  }
  std::vector<EntData*> sources;
  for (EntData* g : geometry)
    if (g) sources.push_back(g);
  LINK_AddLinksTo(sources, constraint, LINK_CONSTRAINTS, LinkFlag::kDependency);
  constraint->Regenerate();
  constraint->UndoAction(UNDO_REMOVE, 0);
  if (draw && constraint->IsVisible()) {
    constraint->Header.SetSelected(1);
    constraint->Draw(1);
  }
  return constraint;
}

DCMClass* CreateTangent(EntData* a, EntData* b, std::int32_t hitA, std::int32_t hitB) {
  auto* c = new DCMClass(ConstraintCode::kTangent);
  c->GeomIdA = hitA;
  c->GeomIdB = hitB;
  ContactParameters(c, a, b, nullptr, nullptr, kTouchTolerance);
  return AddConstraint(c, {a, b}, true);
}

DCMClass* CreatePerpendicular(EntData* a, EntData* b, std::int32_t hitA, std::int32_t hitB) {
  const bool lines = ConstraintPlacementIsKind(a, EntKind::kLine) && ConstraintPlacementIsKind(b, EntKind::kLine);
  auto* c = new DCMClass(lines ? ConstraintCode::kPerpendicularLines : ConstraintCode::kPerpendicular);
  c->GeomIdA = hitA;
  c->GeomIdB = hitB;
  ContactParameters(c, a, b, nullptr, nullptr, kTouchTolerance);
  return AddConstraint(c, {a, b}, true);
}

DCMClass* CreateConcentric(EntData* a, EntData* b, std::int32_t hitA, std::int32_t hitB) {
  auto* c = new DCMClass(ConstraintCode::kConcentric);
  c->GeomIdA = hitA;
  c->GeomIdB = hitB;
  return AddConstraint(c, {a, b}, true);
}

DCMClass* CreateSymmetric(EntData* axis, EntData* a, EntData* b, std::int32_t hitAxis, std::int32_t hitB) {
  auto* c = new DCMClass(ConstraintCode::kSymmetric);
  c->GeomIdA = hitAxis;
  c->GeomIdB = hitB;
  if (!gEntList || !gEntList->Append(c)) {
    delete c;
    return nullptr;
  }
  LINK_AddLinksTo({axis, a, b}, c, LINK_CONSTRAINTS, LinkFlag::kDependency);
  c->Regenerate();
  return c;
}

int CreateCoincident(EntData* a, EntData* b, const Pt3D& pa, const Pt3D& pb, const double* ta, const double* tb,
                     std::int32_t hitA, std::int32_t hitB) {
  auto usable = [](const EntData* e) {
    const int k = ClassOf(e);
    return k == kConstraintPlacementCurveClass || k == EntKind::kPoint || k == EntKind::kSolid || k == EntKind::kSurface;
  };
  if (!usable(a) || !usable(b)) return 0;
  EntData* ga = ResolveGeometry(a, hitA);
  EntData* gb = ResolveGeometry(b, hitB);
  auto* c = new DCMClass(ConstraintCode::kCoincident);
  c->GeomIdA = hitA;
  c->GeomIdB = hitB;
  auto onGeometry = [](EntData* g, const Pt3D& p, double* param) {
    if (ClassOf(g) == EntKind::kSurface) return;
    Pt3D nearest;
    const double t = NearestParam(g, p, &nearest);
    if (Pt3DDistance(nearest, p) <= kOnCurveTolerance) *param = t;
  };
  onGeometry(ga, pa, &c->ParamA);
  onGeometry(gb, pb, &c->ParamB);
  c->KeyPointA = KeyPointCode(ga, pa);
  c->KeyPointB = KeyPointCode(gb, pb);
  if (ta) {
    c->ParamA = *ta;
    if (*ta == 1.0) c->KeyPointA = kKeyPointEnd;
  }
  if (tb) {
    c->ParamB = *tb;
    if (*tb == 1.0) c->KeyPointB = kKeyPointEnd;
  }
  DCMClass* made = AddConstraint(c, {a, b}, false);
  return made && made->IsVisible() ? 1 : 0;
}

DCMClass* CreateCoincidentAuto(EntData* a, EntData* b, double tolerance) {
  auto* c = new DCMClass(ConstraintCode::kCoincident);
  ContactParameters(c, a, b, nullptr, nullptr, tolerance);
  return AddConstraint(c, {a, b}, true);
}

DCMClass* ApplyHorizontal(EntData* entity) { return ApplyAxis(entity, ConstraintCode::kHorizontal, true); }
DCMClass* ApplyVertical(EntData* entity) { return ApplyAxis(entity, ConstraintCode::kVertical, false); }
