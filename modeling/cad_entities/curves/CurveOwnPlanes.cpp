#include "cad_entities/curves/CurveOwnPlanes.h"

#include "cad_entities/core/CurveShape.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/SplineClass.h"
#include "math/CurvePlane.h"

namespace {

bool CirclePlane(CurveClass* curve, Pt3D* normal, Pt3D* point) {
  auto* circle = dynamic_cast<CircleClass*>(curve);
  if (!circle) return false;
  const CircleData& d = circle->GetCircleData();
  const double l = d.Normal.Length();
  if (!(l > 0)) return false;
  *normal = (d.ReverseNormals ? -1.0 / l : 1.0 / l) * d.Normal;
  *point = d.Center;
  return true;
}

bool SplinePlane(CurveClass* curve, Pt3D* normal, Pt3D* point) {
  auto* spline = dynamic_cast<SplineClass*>(curve);
  if (!spline || !spline->Pts || spline->GetNumDefPoints() < 3) return false;
  // A first span that starts straight fixes no plane: the plane of all its
  // defining points then, and without one the curve base's own search.
  if (!spline->GetPlaneNormal(normal) && !CurvePlaneNormal(spline->Pts, spline->GetNumDefPoints(), normal))
    return false;
  *point = spline->Pts[0];
  return true;
}

}  // namespace

void InstallCurveOwnPlanes() {
  static const bool installed = [] {
    InstallCurveOwnPlane(EntKind::kCircle, CirclePlane);
    InstallCurveOwnPlane(EntKind::kSpline, SplinePlane);
    return true;
  }();
  (void)installed;
}
