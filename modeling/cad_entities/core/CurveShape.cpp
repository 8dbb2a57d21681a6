/*
 * Finds the plane of a curve and tests whether it is straight or flat, working mostly from points
 * and tangents that the curve's own Evaluate returns. GetPlane takes points and lines from their
 * stored points, asks a plane function installed for the kind next, and then tries pairs of
 * tangents. The work plane's normal stands in when these give none.
 */
#include "cad_entities/core/CurveShape.h"

#include <cmath>
#include <map>
#include <vector>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "math/CurvePlane.h"
#include "math/PlaneQueries.h"

namespace {

std::map<int, CurveOwnPlaneFn>& OwnPlanes() {
  static std::map<int, CurveOwnPlaneFn> table;
  return table;
}

// Tangents whose cross product is shorter than this are parallel.
constexpr double kParallelTangents = 1e-14;
constexpr double kDegenerate = 0.0001;

// Written as !(l > 0) so that a NaN length fails too; on failure *out is left untouched.
bool Unit(const Pt3D& v, Pt3D* out) {
  const double l = v.Length();
  if (!(l > 0) || !std::isfinite(l)) return false;
  *out = (1.0 / l) * v;
  return true;
}

}  // namespace

// A second install for a kind replaces the first, and a null function sends GetPlane on to the
// tangent pairs. Entries for points and lines are not consulted, as GetPlane handles those kinds
// earlier.
void InstallCurveOwnPlane(int kind, CurveOwnPlaneFn fn) { OwnPlanes()[kind] = fn; }

Pt3D WorkPlaneNormal() { return gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1}; }

// The order of t1 and t2 decides which way the normal points. With parallel tangents the result is
// 0, yet outPoint already holds the point at t1.
short PlaneNormalFromTangents(CurveClass* curve, double t1, double t2, Pt3D* outPoint, Pt3D* outNormal) {
  Pt3D p, d1, d2, n;
  if (curve && curve->Evaluate(0, t1, &p, &d1) && curve->Evaluate(0, t2, nullptr, &d2)) {
    if (outPoint) *outPoint = p;
    const Pt3D c = Pt3DCross(d1, d2);
    if (c.Length() >= kParallelTangents && Unit(c, &n)) {
      if (outNormal) *outNormal = n;
      return 1;
    }
  }
  if (outNormal) *outNormal = WorkPlaneNormal();
  return 0;
}

short CurveClass::GetPlane(Pt3D* point, Pt3D* normal) {
  Pt3D n = WorkPlaneNormal(), p;
  short result = 2;
  const int count = GetNumDefPoints();
  if (Header.Kind == EntKind::kPoint || Header.Kind == EntKind::kLine) {
    if (Pts && count > 0) p = Pts[0];
    if (Header.Kind == EntKind::kLine && Pts && count >= 3) {
      result = 1;
      if (!Unit(Pt3DCross(Pts[1] - Pts[0], Pts[2] - Pts[1]), &n) ||
          Pt3DCross(Pts[1] - Pts[0], Pts[2] - Pts[1]).Length() < kDegenerate) {
        // The first corner is straight: the polygon's normal of all points.
        if (!Pt3DPolygonNormal(Pts, count, &n)) n = WorkPlaneNormal();
      }
    }
  } else if (auto own = OwnPlanes().find(Header.Kind);
             own != OwnPlanes().end() && own->second && own->second(this, &n, &p)) {
    result = 1;
  } else {
    // One pair can fail on a curve that has a plane: if it runs straight up to t = 0.25, the first
    // pair's tangents are parallel, and a later pair reaches the bend.
    static constexpr double kPairs[4][2] = {{0, 0.25}, {0.1, 0.3}, {0.3, 0.6}, {0.2, 0.9}};
    for (const auto& pair : kPairs) {
      if (PlaneNormalFromTangents(this, pair[0], pair[1], &p, &n)) {
        result = 1;
        break;
      }
    }
  }
  if (point) *point = p;
  if (normal) *normal = n;
  return result;
}

short CurveClass::IsStraight(EntData* entity) {
  auto* curve = dynamic_cast<CurveClass*>(entity);
  Pt3D start;
  if (!curve || !curve->Evaluate(0, 0, nullptr, &start) || !Unit(start, &start)) return 0;
  // Each tangent is compared with the start's, not its neighbour's, so a slow bend adds up; 0.999
  // allows about 2.6 degrees.
  for (int i = 1; i <= 9; ++i) {
    Pt3D d;
    if (!curve->Evaluate(0, i / 9.0, nullptr, &d) || !Unit(d, &d) || Pt3DDot(d, start) < 0.999) return 0;
  }
  return 1;
}

short CurveClass::IsPlanarKind(EntData* entity) {
  if (!entity || entity->HasCurveBlock() != 1) return 0;
  switch (entity->Header.Kind) {
    case EntKind::kLine:
    case EntKind::kCircle:
    case EntKind::kConic:
    case EntKind::kEllipse:
      return 1;
    default:
      break;
  }
  // Must come before the sampling, because collinear samples fix no single plane.
  if (IsStraight(entity)) return 1;
  auto* curve = dynamic_cast<CurveClass*>(entity);
  if (!curve) return 0;
  Pt3D samples[10];
  for (int i = 0; i < 10; ++i)
    if (!curve->Evaluate(0, i / 9.0, &samples[i], nullptr)) return 0;
  Pt3D n;
  if (!CurvePlaneNormal(samples, 10, &n)) return 0;
  for (const Pt3D& s : samples)
    if (std::fabs(Pt3DDot(s - samples[0], n)) > 0.001) return 0;
  return 1;
}

short GetStraightInfo(EntData* entity, Pt3D* outDirection, Pt3D* outMidpoint) {
  auto* curve = dynamic_cast<CurveClass*>(entity);
  if (!curve || (entity->Header.Kind != EntKind::kLine && !CurveClass::IsStraight(entity))) return 0;
  Pt3D start, end, mid;
  if (!curve->Evaluate(0, 0, &start, nullptr) || !curve->Evaluate(0, 1, &end, nullptr) ||
      !curve->Evaluate(0, 0.5, &mid, nullptr))
    return 0;
  Pt3D d;
  // Coinciding ends give a zero direction but still return 1. Otherwise it is the unit chord:
  // (0,0,0) to (3,4,0) gives (0.6,0.8,0).
  if (!Unit(end - start, &d)) d = Pt3D{};
  if (outDirection) *outDirection = d;
  if (outMidpoint) *outMidpoint = mid;
  return 1;
}
