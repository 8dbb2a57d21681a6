/*
 * Samples a curve at evenly spaced parameters and builds short lines across it from the cross
 * product of the side vector and the unit tangent. The drawing function scales their length to the
 * current view, so it does nothing without one, and leaves the choice of direction to the shared
 * flip flag.
 */
#include "cad_entities/core/draw/CurveSideTicks.h"

#include <cmath>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "display/DrawUtil.h"
#include "display/view/View.h"

std::int16_t gCurveSideFlip = 0;

namespace {

constexpr int kTicks = 10;
constexpr double kTickShare = 0.04;
constexpr int kEllipseKind = 13;

}  // namespace

std::vector<std::pair<Pt3D, Pt3D>> CurveSideTickLines(EntData* curve, const Pt3D& side, double length) {
  std::vector<std::pair<Pt3D, Pt3D>> lines;
  if (!curve || !CurveClass::IsCurve(curve)) return lines;
  bool flip = gCurveSideFlip != 0;
  // Circles and ellipses invert the flag instead of forcing it, so a set flag and a circle cancel
  // out.
  if (curve->Header.IsType(EntKind::kCircle) || curve->Header.Kind == kEllipseKind) flip = !flip;
  for (int i = 0; i < kTicks; ++i) {
    const double t = static_cast<double>(i) / (kTicks - 1);
    Pt3D p, tangent;
    // A parameter that cannot be evaluated is skipped, so fewer than ten lines can come back.
    if (!CurveClass::Evaluate(curve, t, 2, &p, &tangent)) continue;
    const double n = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y + tangent.z * tangent.z);
    if (n > 0) tangent = Pt3D(tangent.x / n, tangent.y / n, tangent.z / n);
    // Side (0,0,1) and tangent (1,0,0) give (0,1,0): the tick points to the left of the curve's
    // direction.
    Pt3D s(side.y * tangent.z - side.z * tangent.y, side.z * tangent.x - side.x * tangent.z,
           side.x * tangent.y - side.y * tangent.x);
    const double m = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    // A side parallel to the tangent gives m = 0; the tick then shrinks to a point instead of
    // dividing by zero.
    const double scale = m > 0 ? (flip ? -length : length) / m : 0;
    lines.emplace_back(p, Pt3D(p.x + s.x * scale, p.y + s.y * scale, p.z + s.z * scale));
  }
  return lines;
}

void DrawCurveSideTicks(EntData* curve, Pt3D side) {
  if (!gCurView) return;
  const double length = kTickShare * gCurView->ModelWindowWidth();
  for (auto& [from, to] : CurveSideTickLines(curve, side, length)) {
    Pt3D points[2] = {from, to};
    DrawUtil::DrawPolyline(2, points, nullptr, DrawUtil::kModelPoints);
  }
}
