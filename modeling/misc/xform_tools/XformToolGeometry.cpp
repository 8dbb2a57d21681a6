/*
 * Turns picked points and stored choices into transforms, unit normals, axes and factors, without
 * touching the model or any shared state. Input that defines no direction or ratio comes back as
 * an empty optional, so callers have to test the result before building a transform from it. Unit
 * does the normalising for the mirror normals and refuses lengths too short to give a reliable
 * direction.
 */
#include "misc/xform_tools/XformToolGeometry.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "math/PointsEqual.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace xformtools {

namespace {

constexpr double kPlaneTolerance = 1e-4;
constexpr double kTurnTolerance = 1e-5;
constexpr double kPointTolerance = 1e-6;

std::optional<Pt3D> Unit(const Pt3D& v, double tolerance) {
  const double length = v.Length();
  // A NaN or infinite length is refused too, so the division cannot pass bad coordinates on.
  if (!std::isfinite(length) || length <= tolerance) return std::nullopt;
  return Pt3D{v.x / length, v.y / length, v.z / length};
}

}  // namespace

Xform3D TranslationXform(const Pt3D& from, const Pt3D& to) {
  Xform3D t;
  Xform3DTranslationBy(to - from, &t);
  return t;
}

Xform3D ScaleXformAbout(const Pt3D& base, double sx, double sy, double sz) {
  Xform3D t;
  Xform3DScaleAbout(base, sx, sy, sz, &t);
  return t;
}

Xform3D MirrorXformAbout(const Pt3D& normal, const Pt3D& point) {
  Xform3D t;
  Xform3DMirrorAbout(point, normal, &t);
  return t;
}

std::optional<Pt3D> MirrorNormalFromLine(const Pt3D& p0, const Pt3D& p1, const Pt3D& workNormal) {
  const std::optional<Pt3D> along = Unit(p1 - p0, kPointTolerance);
  if (!along) return std::nullopt;
  // With a unit work normal the cross product's length is the sine of the angle between the two,
  // so a line almost parallel to the normal is refused. A line along X with work normal Z gives
  // (0, -1, 0).
  return Unit(Pt3DCross(*along, workNormal), kPlaneTolerance);
}

std::optional<Pt3D> MirrorNormalFromPoints(const Pt3D& p0, const Pt3D& p1, const Pt3D& p2) {
  Pt3D n = Pt3DCross(p0 - p1, p2 - p1);
  double squared = 0;
  Pt3DLengthSquared(n, &squared);
  // Written as a negated comparison so that NaN also ends here.
  if (!(squared >= 1e-14)) return std::nullopt;
  return Unit(n, kPlaneTolerance);
}

std::optional<Pt3D> MirrorNormalOfMode(int mode) {
  switch (mode) {
    case 2: return Pt3D{0, 0, 1};
    case 3: return Pt3D{1, 0, 0};
    case 4: return Pt3D{0, 1, 0};
    default: return std::nullopt;
  }
}

std::optional<int> MirrorModeOf(double stored) {
  if (!std::isfinite(stored)) return std::nullopt;
  // Rounding comes before the range check: 0.5 becomes 1 and 5.4 becomes 5, while 0.4 and 5.5 fall
  // outside.
  const double mode = std::round(stored);
  if (mode < 1 || mode > 5) return std::nullopt;
  return static_cast<int>(mode);
}

std::optional<Pt3D> FixedRotateAxis(int choice, const Pt3D& workNormal) {
  switch (choice) {
    case 0:
    case 1: return workNormal;
    case 2: return Pt3D{1, 0, 0};
    case 3: return Pt3D{0, 1, 0};
    case 4: return Pt3D{0, 0, 1};
    default: return std::nullopt;
  }
}

std::optional<ThreePointTurn> TurnFromThreePoints(const Pt3D& p0, const Pt3D& p1, const Pt3D& p2,
                                                  const Pt3D& workNormal) {
  if (PointsEqual(p0, p1) || PointsEqual(p0, p2) || PointsEqual(p1, p2)) return std::nullopt;
  Pt3D n;
  Pt3DPlaneNormal(&n, p1, p0, p2);
  const double length = n.Length();
  // Nearly collinear points leave no usable plane, so the work normal stands in and a half turn
  // still has an axis.
  n = length >= kTurnTolerance ? (1.0 / length) * n : workNormal;
  ThreePointTurn turn;
  turn.degrees = Pt3DAngleDegrees(p2, p0, p1, n);
  // The angle is taken from p2 to p1 about n, hence the reversed axis for turning p1 to p2. Pivot
  // (0,0,0), p1 (1,0,0) and p2 (0,1,0) give n = (0,0,-1) and axis (0,0,1).
  turn.axis = -1.0 * n;
  return turn;
}

std::optional<double> ScaleFactorFromPoints(const Pt3D& base, const Pt3D& reference, const Pt3D& target) {
  const double d1 = Pt3DDistance(base, reference);
  const double d2 = Pt3DDistance(base, target);
  if (!(d1 > kPointTolerance) || !(d2 > kPointTolerance)) return std::nullopt;
  // A reference 2 away and a target 3 away give 1.5.
  return d2 / d1;
}

double BarNumber(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  // from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand.
  if (*text == '+') ++text;
  double value = 0;
  const char* end = text + std::strlen(text);
  const auto [ptr, ec] = std::from_chars(text, end, value);
  // Only the start of the text must parse: "12mm" gives 12 and "1,5" gives 1. The finite check is
  // needed because from_chars also reads "inf" and "nan".
  if (ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

}  // namespace xformtools
