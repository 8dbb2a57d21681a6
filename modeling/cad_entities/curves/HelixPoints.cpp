/*
 * Turns checked winding values into points spaced at even angles around an axis. HelixPoints runs
 * HelixProblem first and returns an empty list when it names a problem, so the divisions by pitch
 * are not reached with a zero pitch. It then builds a frame from the axis and two perpendicular
 * directions and steps along the turns in it.
 */
#include "cad_entities/curves/HelixPoints.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "math/XformBuilders.h"

namespace {

constexpr int kPointsPerTurn = 24;
constexpr double kMostTurns = 1000;
constexpr double kLeastAxis = 1e-6;

}  // namespace

std::string HelixProblem(const HelixValues& v) {
  if (!std::isfinite(v.pitch) || v.pitch <= 0) return "the pitch must be positive";
  if (!std::isfinite(v.diameter) || v.diameter <= 0) return "the diameter must be positive";
  if (!std::isfinite(v.taper) || std::fabs(v.taper) >= 90) return "the taper angle must lie below 90 degrees";
  if (!std::isfinite(v.height) || v.height < 0) return "the height must not be negative";
  // A spiral runs from a radius of one pitch out to half the diameter: pitch 1 and diameter 10
  // give 5 - 1 = 4 turns, while diameter 2 would give none.
  if (v.height == 0 && 2 * v.pitch >= v.diameter) return "a flat spiral needs a diameter above twice its pitch";
  const double turns = v.height > 0 ? v.height / v.pitch : (v.diameter / 2 / v.pitch - 1);
  if (turns > kMostTurns) return "more than 1000 turns";
  return {};
}

std::vector<Pt3D> HelixPoints(const Pt3D& axisStart, const Pt3D& axisEnd, const Pt3D& startDir,
                              const HelixValues& v, std::string* why) {
  std::vector<Pt3D> points;
  std::string problem = HelixProblem(v);
  const Pt3D axisVector = axisEnd - axisStart;
  const double axisLength = axisVector.Length();
  // Written as a negated comparison so that a NaN length fails too.
  if (problem.empty() && !(axisLength >= kLeastAxis)) problem = "the axis points coincide";
  if (!problem.empty()) {
    if (why) *why = problem;
    return points;
  }
  const Pt3D axis = (1.0 / axisLength) * axisVector;
  Pt3D u = startDir - Pt3DDot(startDir, axis) * axis;
  if (!(u.Length() > kLeastAxis)) {
    Pt3D second;
    Pt3DAxesFromDirection(axis, &u, &second);
  }
  u = u.Normalized();
  Pt3D w = Pt3DCross(axis, u);
  // Turning w round makes the same growing angle run the other way about the axis.
  if (v.hand == 0) w = -1.0 * w;

  const double twoPi = 2 * std::numbers::pi;
  const bool spiral = v.height == 0;
  const double turns = spiral ? v.diameter / 2 / v.pitch - 1 : v.height / v.pitch;
  // Two turns give 48 steps and 49 points; below a third of a turn the minimum of 8 steps takes
  // over.
  const int count = std::max(8, static_cast<int>(std::ceil(turns * kPointsPerTurn))) + 1;
  const double slope = std::tan(v.taper * std::numbers::pi / 180);
  points.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / (count - 1);
    const double angle = twoPi * turns * t;
    double radius;
    double along = 0;
    if (spiral) {
      radius = v.pitch * (1 + turns * t);
    } else {
      along = v.height * t;
      radius = v.diameter / 2 + along * slope;
    }
    points.push_back(axisStart + along * axis + radius * (std::cos(angle) * u + std::sin(angle) * w));
  }
  return points;
}
