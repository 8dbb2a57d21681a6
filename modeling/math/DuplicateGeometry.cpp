#include "math/DuplicateGeometry.h"

#include <cmath>

#include "math/FinitePoint.h"
#include "math/MathUtil.h"

namespace {

bool AngleInRange(double a) { return std::isfinite(a) && a >= -360.0 && a <= 360.0; }

// Copies of count x groups positions less the source's place, each made
// through `perCopy` model entities; refused when above the limit.
bool TooMany(std::int64_t count, std::int64_t groups, std::int64_t perCopy) {
  if (count <= 0 || groups <= 0) return false;
  if (count > kMaxDuplicateCopies || groups > kMaxDuplicateCopies) return true;
  return (count * groups - 1) * perCopy > kMaxDuplicateCopies;
}

bool ApproxEqual4(double a, double b) { return std::fabs(a - b) < 0.0001; }

}  // namespace

std::uint32_t CheckLinearDupValues(const LinearDupValues& v) {
  if (v.count1 < 1 || v.count2 < 1) return DuplicateText::kCountTooSmall;
  if (TooMany(v.count1, v.count2, 1)) return DuplicateText::kTooManyCopies;
  if (!IsFinitePoint(v.vector1) || !IsFinitePoint(v.vector2)) return DuplicateText::kSpacingNotPositive;
  if (v.count1 > 1 && v.vector1.Length() <= 0) return DuplicateText::kSpacingNotPositive;
  if (v.count2 > 1 && v.vector2.Length() <= 0) return DuplicateText::kSpacingNotPositive;
  return 0;
}

std::uint32_t CheckPolarDupValues(const PolarDupValues& v) {
  if (v.numCopies < 1 || v.numRings < 1) return DuplicateText::kCountTooSmall;
  if (!AngleInRange(v.angle)) return DuplicateText::kAngleOutOfRange;
  if (!(std::isfinite(v.spacing) && v.spacing > 0)) return DuplicateText::kSpacingNotPositive;
  if (!IsFinitePoint(v.rotCenter) || !IsFinitePoint(v.rotRef)) return DuplicateText::kSpacingNotPositive;
  if (v.doGrid) {
    // A disc's outer ring holds about 2 pi x rings positions for a circle.
    std::int64_t total = 1;
    const double span = PositionTotal(v);
    for (std::int64_t i = 1; i < v.numRings; ++i) {
      total += ComputeDiscRing(span, i).count * (v.rotateDups ? 2 : 1);
      if (total > kMaxDuplicateCopies) return DuplicateText::kTooManyCopies;
    }
    return 0;
  }
  return TooMany(v.numCopies, v.numRings, v.rotateDups ? 2 : 1) ? DuplicateText::kTooManyCopies : 0;
}

std::uint32_t CheckCylinDupValues(const CylinDupValues& v) {
  if (v.numCopies < 1 || v.numRings < 1) return DuplicateText::kCountTooSmall;
  if (!AngleInRange(v.angle) || !AngleInRange(v.turnAngle)) return DuplicateText::kAngleOutOfRange;
  if (!(std::isfinite(v.spacing) && v.spacing > 0) || !IsFinitePoint(v.rotCenter)) return DuplicateText::kSpacingNotPositive;
  return TooMany(v.numCopies, v.numRings, 2) ? DuplicateText::kTooManyCopies : 0;
}

std::uint32_t CheckSpherDupValues(const SpherDupValues& v) {
  if (v.verNumCopies < 1 || v.horNumCopies < 1) return DuplicateText::kCountTooSmall;
  if (!AngleInRange(v.verAngle) || !AngleInRange(v.horAngle)) return DuplicateText::kAngleOutOfRange;
  if (TooMany(v.verNumCopies, v.horNumCopies, 2)) return DuplicateText::kTooManyCopies;
  return IsFinitePoint(v.rotCenter) && IsFinitePoint(v.rotRef) && IsFinitePoint(v.rotMer) ? 0 : DuplicateText::kCollinear;
}

double DuplicateStepAngle(double angle, bool asTotal, std::int64_t count) {
  if (!asTotal || count <= 1) return angle;
  if (angle == 360.0 || angle == -360.0) return angle / static_cast<double>(count);
  return angle / static_cast<double>(count - 1);
}

double DuplicateTotalAngle(double angle, bool asTotal, std::int64_t count) {
  if (!asTotal && count != 0) return static_cast<double>(count - 1) * angle;
  return angle;
}

double DuplicateAngleAsTotal(double perCopy, std::int64_t n) {
  if (n < 2 || !std::isfinite(perCopy)) return perCopy;
  const double span = static_cast<double>(n) * perCopy;
  if (std::fabs(std::fabs(span) - 360.0) < 0.0001) return span < 0 ? -360.0 : 360.0;
  return perCopy * static_cast<double>(n - 1);
}

double DuplicateAngleAsPerCopy(double total, std::int64_t n) {
  if (n < 2 || !std::isfinite(total)) return total;
  if (total == 360.0 || total == -360.0) return total / static_cast<double>(n);
  return total / static_cast<double>(n - 1);
}

double ClampDuplicateAngle(double angle) { return angle < -360.0 ? -360.0 : angle > 360.0 ? 360.0 : angle; }

namespace {

template <class Values>
double StepOf(const Values& v) {
  return DuplicateStepAngle(v.angle, v.angleAsTotal != 0, v.numCopies);
}
template <class Values>
double TotalOf(const Values& v) {
  return DuplicateTotalAngle(v.angle, v.angleAsTotal != 0, v.numCopies);
}

}  // namespace

double PositionStep(const PolarDupValues& v) { return StepOf(v); }
double PositionTotal(const PolarDupValues& v) { return TotalOf(v); }
double PositionStep(const CylinDupValues& v) { return StepOf(v); }
double PositionTotal(const CylinDupValues& v) { return TotalOf(v); }
double RowStep(const SpherDupValues& v) { return DuplicateStepAngle(v.verAngle, v.verAngleAsTotal != 0, v.verNumCopies); }
double RowPositionStep(const SpherDupValues& v) {
  return DuplicateStepAngle(v.horAngle, v.horAngleAsTotal != 0, v.horNumCopies);
}

LinearGrid ComputeLinearGrid(const Pt3D& vector1, const Pt3D& vector2, const Pt3D& normal) {
  LinearGrid g;
  g.d1 = vector1.Normalized();
  const Pt3D n = normal.Normalized();
  g.m = Pt3DCross(n, g.d1);
  if (g.m.x == 0 && g.m.y == 0 && g.m.z == 0) g.m = vector2;
  g.m = g.m.Normalized();
  g.s1 = vector1.Length();
  g.s2 = vector2.Length();
  if (Pt3DDot(g.m, vector2.Normalized()) < 0) g.s2 = -g.s2;
  return g;
}

std::vector<Pt3D> LinearGridOffsets(std::int64_t count1, std::int64_t count2, const LinearGrid& grid) {
  std::vector<Pt3D> offsets;
  if (count1 < 1 || count2 < 1 || TooMany(count1, count2, 1)) return offsets;
  offsets.reserve(static_cast<std::size_t>(count1 * count2 - 1));
  for (std::int64_t i = 0; i < count2; ++i) {
    Pt3D row;
    Pt3DScaleTo(&row, grid.m, static_cast<double>(i) * grid.s2);
    if (i == 0) row = {};
    for (std::int64_t j = 0; j < count1; ++j) {
      if (i == 0 && j == 0) continue;
      offsets.push_back(row + (static_cast<double>(j) * grid.s1) * grid.d1);
    }
  }
  return offsets;
}

DiscRing ComputeDiscRing(double total, std::int64_t ring) {
  DiscRing r;
  std::int64_t n = static_cast<std::int64_t>(2.0 * kPi * total / 360.0 * static_cast<double>(ring));
  const bool full = std::trunc(std::fabs(total)) > 359.99;
  if (!full) ++n;
  if (n < 1) n = 1;
  r.count = n;
  r.step = n == 1 ? 0.0 : (full ? total / static_cast<double>(n) : total / static_cast<double>(n - 1));
  return r;
}

Pt3D ComputeRadialOffset(const Pt3D& centre, const Pt3D& ref, double d, const Pt3D& xAxis) {
  Pt3D v = ref - centre;
  double length = v.Length();
  if (length < 1e-4) {
    v = xAxis.Normalized();
    length = 1.0;
    d -= 1.0;
  }
  if (length == 0) return {};
  const Pt3D p = centre + ((d + length) / length) * v;
  return p - ref;
}

double CylinderPositionAngle(std::int64_t j, std::int64_t k, double step, double turn, bool stagger) {
  const double extra = stagger ? static_cast<double>(k % 2) * step / 2.0 : static_cast<double>(k) * turn;
  return static_cast<double>(j) * step + extra;
}

std::int16_t PointsCollinear(const Pt3D& c, const Pt3D& r, const Pt3D& m) {
  const Pt3D a = r - c, b = m - c;
  return ApproxEqual4(a.y * b.x, b.y * a.x) && ApproxEqual4(a.z * b.x, b.z * a.x) && ApproxEqual4(a.z * b.y, b.z * a.y)
             ? 1
             : 0;
}

std::optional<Pt3D> SphericalAxis(const Pt3D& c, const Pt3D& r, const Pt3D& m) {
  if (PointsCollinear(c, r, m)) return std::nullopt;
  return Pt3DCross(r - c, m - c);
}

Pt3D AnyPerpendicular(const Pt3D& v) {
  const Pt3D u = v.Normalized();
  // Cross with the axis least aligned with the vector.
  const Pt3D axis = std::fabs(u.x) <= std::fabs(u.y) && std::fabs(u.x) <= std::fabs(u.z) ? Pt3D{1, 0, 0}
                    : std::fabs(u.y) <= std::fabs(u.z)                                  ? Pt3D{0, 1, 0}
                                                                                        : Pt3D{0, 0, 1};
  return Pt3DCross(u, axis).Normalized();
}

std::optional<DuplicateFrame> FixedDuplicateFrame(std::int16_t type) {
  switch (type) {
    case 2: return DuplicateFrame{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}};
    case 3: return DuplicateFrame{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {}};
    case 4: return DuplicateFrame{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {}};
    default: return std::nullopt;
  }
}

std::optional<DuplicateFrame> TwoPointDuplicateFrame(const Pt3D& first, const Pt3D& second) {
  const Pt3D normal = (second - first).Normalized();
  if (normal.Length() == 0 || !IsFinitePoint(normal)) return std::nullopt;
  DuplicateFrame f;
  f.normal = normal;
  f.xAxis = AnyPerpendicular(normal);
  f.yAxis = Pt3DCross(f.xAxis, normal).Normalized();
  return f;
}

std::int16_t DuplicatePlaneOption(std::int16_t value, std::int16_t last) {
  return value >= 0 && value <= last ? value : 0;
}
