// The end slopes of a through-points B-spline as angles in the work plane.
#include <cmath>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

// World X and Z stand in while no work plane is set, so angles can still be measured then.
struct WorkPlaneAxes {
  Pt3D x{1, 0, 0};
  Pt3D normal{0, 0, 1};
};

WorkPlaneAxes CurrentAxes() {
  WorkPlaneAxes axes;
  if (gWorkPlane) axes.x = gWorkPlane->GetXAxis(), axes.normal = gWorkPlane->GetNormal();
  return axes;
}

// The base (through point) and the slope point of the slope index; false
// for any other index.
bool SlopeEnds(const BSplClass& curve, int slopeIndex, int* base, int* slope) {
  const int start = curve.SlopeStart;
  // The through points fill indices 0 to start - 1 and the two slope points follow them. With
  // start = 4 the slopes are Pts[4] and Pts[5], so at least six points are needed.
  if (!curve.Pts || start < 1 || start + 1 >= curve.NumDefPts) return false;
  if (slopeIndex == start) {
    *base = 0;
  } else if (slopeIndex == start + 1) {
    *base = start - 1;
  } else {
    return false;
  }
  *slope = slopeIndex;
  return true;
}

double AngleOf(const BSplClass& curve, int slopeIndex) {
  int base = 0, slope = 0;
  // A curve without slope points also answers 0, which a caller can't tell from a slope along the
  // X axis.
  if (!SlopeEnds(curve, slopeIndex, &base, &slope)) return 0;
  const WorkPlaneAxes axes = CurrentAxes();
  const Pt3D& b = curve.Pts[base];
  return Pt3DAngleDegrees(b + axes.x, b, curve.Pts[slope], axes.normal);
}

}  // namespace

double BSplClass::GetStartSlopeAngle() const { return AngleOf(*this, SlopeStart); }

double BSplClass::GetEndSlopeAngle() const { return AngleOf(*this, SlopeStart + 1); }

void BSplClass::SetSlopeAngle(short slopeIndex, double degrees) {
  int base = 0, slope = 0;
  if (!SlopeEnds(*this, slopeIndex, &base, &slope) || !std::isfinite(degrees)) return;
  const WorkPlaneAxes axes = CurrentAxes();
  Xform3D turn;
  Xform3DRotation(Pt3D{}, axes.normal, degrees, &turn);
  Pt3D direction;
  Xform3D::TransformPoint(&direction, axes.x, turn);
  // The length is read before the slope point is overwritten, so only the direction changes. The
  // new direction is the turned X axis, so any part of the old slope off the work plane is
  // dropped.
  const double length = Pt3DDistance(Pts[base], Pts[slope]);
  Pts[slope] = Pts[base] + direction.WithLength(length);
  SetStatus(slope - SlopeStart, 1);
}
