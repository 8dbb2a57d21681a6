// The ellipse's description derived from its defining points, by subtype.
// The parallelogram subtypes take the one ellipse inscribed in the
// parallelogram that touches its four sides at their midpoints: in the
// parallelogram's plane frame it is a general conic whose rotation and
// semi-axes come in closed form.
#include <cmath>
#include <utility>

#include "base/msglog.h"
#include "cad_entities/curves/EllipseClass.h"
#include "math/Pt3DGeometry.h"

namespace {

// An absolute bound, applied unscaled to radii, areas and products of areas alike.
constexpr double kEllipseFitDegenerate = 1e-6;

// Distance from `from` to the foot of p on the line. With p and `from` the same point it is the
// distance to the line; with `from` on the line it is p's offset along it.
double FootDistance(const Pt3D& p, const Pt3D& linePoint, const Pt3D& direction, const Pt3D& from) {
  Pt3D foot;
  Pt3DFootOnLine(p, linePoint, linePoint + direction, &foot);
  return Pt3DDistance(from, foot);
}

}  // namespace

// Start and end angles are left alone, and the rectangle subtypes read the axes as given. Too few
// points also answers 1.
char EllipseClass::UpdateFromPoints(char reset) {
  const auto subType = Header.SubType;
  const int n = Pts ? NumDefPts : 0;
  EllipseData& d = Data;
  const bool parallelogram =
      subType == EllipseSubType::kCentreSideCorner || subType == EllipseSubType::kThreeCorners;
  // Zero radii make the fit forget which axis was shorter, so XAxis then gets the longer one.
  if (parallelogram && reset) {
    d.MajorRadius = d.MinorRadius = 0;
    d.XAxis = d.YAxis = d.Center = Pt3D{0, 0, 0};
  }
  switch (subType) {
    case EllipseSubType::kDiagonal:
      if (n < 2) break;
      d.Center = 0.5 * (Pts[0] + Pts[1]);
      // Corners (0,0) and (6,4) with default axes: centre (3,2), minor radius 2, major radius 3.
      d.MinorRadius = FootDistance(d.Center, Pts[0], d.XAxis, d.Center);
      d.MajorRadius = FootDistance(d.Center, Pts[1], d.YAxis, d.Center);
      break;
    case EllipseSubType::kCentreSideCorner: {
      if (n < 3) break;
      // Half-sides of the parallelogram; the corners are the centre plus or minus each.
      const Pt3D u = Pts[1] - Pts[0], v = Pts[2] - Pts[1];
      d.Center = Pts[0];
      return FitParallelogram(Pts[0] - u - v, Pts[0] - u + v, Pts[0] + u - v);
    }
    case EllipseSubType::kThreeCorners:
      if (n < 3) break;
      d.Center = 0.5 * (Pts[0] + Pts[2]);
      return FitParallelogram(Pts[1], Pts[0], Pts[2]);
    case EllipseSubType::kCentreOnly:
      if (n > 0) d.Center = Pts[0];
      break;
    case EllipseSubType::kCentreCorner:
      if (n < 2) break;
      d.Center = Pts[0];
      // The corner's offset along each axis is that axis's radius.
      d.MinorRadius = FootDistance(Pts[1], d.Center, d.YAxis, d.Center);
      d.MajorRadius = FootDistance(Pts[1], d.Center, d.XAxis, d.Center);
      break;
    default:
      break;
  }
  return 1;
}

char EllipseClass::FitParallelogram(const Pt3D& o, const Pt3D& ob, const Pt3D& oc) {
  EllipseData& d = Data;
  // An ellipse whose X axis carried the shorter radius keeps it there.
  const bool swapped = std::fabs(d.MajorRadius) > kEllipseFitDegenerate && std::fabs(d.MinorRadius) > kEllipseFitDegenerate &&
                       d.MajorRadius < d.MinorRadius;
  const Pt3D e1 = (oc - o).Normalized();
  // Exchanging ob and oc flips this normal and so the sense of the angles; ReverseDirection relies
  // on it.
  const Pt3D normal = Pt3DCross(e1, (ob - o).Normalized()).Normalized();
  const Pt3D e2 = Pt3DCross(normal, e1).Normalized();
  const double bx = Pt3DDot(ob - o, e1), by = Pt3DDot(ob - o, e2);
  const double cx = Pt3DDot(oc - o, e1), cy = Pt3DDot(oc - o, e2);
  const double det = cx * by - bx * cy;
  if (!(std::fabs(det) >= kEllipseFitDegenerate)) {
    AssertFailed("cx * by - bx * cy = 0", __FILE__, __LINE__);
    return 0;
  }
  // Raw coefficients; the conic's own are these over det^2.
  const double rawA = by * by + cy * cy, rawB = -(bx * by + cx * cy), rawC = bx * bx + cx * cx;
  // This difference equals -det^2, so the test really asks for an area of at least 0.001. Written
  // negated, it also stops NaN.
  if (!(std::fabs(rawB * rawB - rawA * rawC) >= kEllipseFitDegenerate)) {
    AssertFailed("0 = a_znamenatel = (B * B - A * C) * (sqrt((A - C) * (A - C) + 4 * B * B) - (A + C))", __FILE__,
                 __LINE__);
    return 0;
  }
  // The direction in which the quadratic form is smallest: the longer axis.
  double turn = 0;
  // Equal coefficients would divide by zero below. A square, with rawB 0, takes the 45 degree
  // turn.
  if (std::fabs(rawA - rawC) < kEllipseFitDegenerate)
    turn = rawB <= 0 ? 0.7853981633974483 : -0.7853981633974483;
  else if (std::fabs(rawB) < kEllipseFitDegenerate)
    turn = rawA < rawC ? 0 : 1.5707963267948966;
  else
    turn = 0.5 * std::atan(2 * rawB / (rawA - rawC)) + (rawA > rawC ? 1.5707963267948966 : 0);
  if (swapped) turn += 1.5707963267948966;
  const double c = std::cos(turn), s = std::sin(turn);
  const Pt3D axes[2] = {(c * e1 + s * e2).Normalized(), (-s * e1 + c * e2).Normalized()};
  // The axes change before the radii are checked, so a caller that needs the old description after
  // a 0 must save it.
  SetAxes(axes);

  const double det2 = det * det;
  const double A = rawA / det2, B = rawB / det2, C = rawC / det2;
  const double D = (cy - by) / (2 * det), E = (bx - cx) / (2 * det), F = 0.25;
  const double G = B * B - A * C;
  const double R = std::sqrt((A - C) * (A - C) + 4 * B * B);
  const double M = A * E * E + C * D * D + F * B * B - 2 * B * D * E - A * C * F;
  // Square of the longer semi-axis, q of the shorter. A 6 by 4 rectangle gives p = 9, q = 4: radii
  // 3 and 2.
  const double p = 2 * M / (G * (R - (A + C)));
  if (!(p >= 0)) {
    AssertFailed("a * a < 0", __FILE__, __LINE__);
    return 0;
  }
  const double q = 2 * M / (G * (-R - (A + C)));
  if (!(q >= 0)) {
    AssertFailed("b * b < 0", __FILE__, __LINE__);
    return 0;
  }
  d.MajorRadius = std::sqrt(p);
  d.MinorRadius = std::sqrt(q);
  // Matches the extra quarter turn, keeping each radius with its axis.
  if (swapped) std::swap(d.MajorRadius, d.MinorRadius);
  return 1;
}
