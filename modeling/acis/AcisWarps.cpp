/*
 * Deforms solids by one shared path: each entry point wraps its kernel call in a lambda, and
 * Deform copies the source body, folds its placement, runs the lambda and binds the result to the
 * target. The target's body is replaced only after both kernel steps succeed. Degrees become
 * radians inside the lambdas, just before the kernel call.
 */
#include "acis/AcisWarps.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/CurveEdges.h"
#include "acis/KernelPoints.h"
#include "kernel/Transform.h"
#include "kernel/Warps.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kContinuityLimit = 1000;

short Deform(EntData* source, EntData* target, const std::function<kern::Outcome(kern::Body&)>& warp) {
  if (!source || !target) return 0;
  kern::BodyPtr copy;
  if (!CopyAcisBody(source, copy) || !copy) return 0;
  AcisClearInterrupt();
  // Folding comes before the warp so that the warp works on geometry that already carries the
  // placement; a failed fold skips the warp and is reported the same way.
  kern::Outcome outcome = kern::FoldTransform(*copy);
  if (outcome.ok()) outcome = warp(*copy);
  if (!outcome.ok()) {
    if (!AcisInterrupted(outcome)) AcisReportOutcome(AcisAsFailure(outcome), target, nullptr);
    return 0;
  }
  ReplaceAcisEntity(target, copy.release(), 0);
  return 1;
}

}  // namespace

int WarpContinuity(double continuityNumber) {
  if (!std::isfinite(continuityNumber)) return 0;
  // Limiting the value before the cast matters, as converting a double outside int's range is
  // undefined. 2.9 truncates to 2 and gives 1; 0.5 gives -1, raised to 0.
  const double clamped = std::fmax(-kContinuityLimit, std::fmin(kContinuityLimit, continuityNumber));
  return std::clamp(static_cast<int>(std::trunc(clamped)) - 1, 0, kern::kWarpContinuityMax);
}

short AcisBendSolid(EntData* source, EntData* target, const AcisBendParams& p) {
  return Deform(source, target, [&](kern::Body& body) {
    return kern::Bend(body, ToKernelPt(p.root), ToKernelPt(p.neutralAxis), ToKernelPt(p.direction), p.radius, p.degrees * kRadiansPerDegree,
                      p.option == 1);
  });
}

short AcisTwistSolid(EntData* source, EntData* target, const Pt3D& start, const Pt3D& end, double startDegrees,
                     double endDegrees, double continuityNumber) {
  return Deform(source, target, [&](kern::Body& body) {
    return kern::Twist(body, ToKernelPt(start), ToKernelPt(end), startDegrees * kRadiansPerDegree, endDegrees * kRadiansPerDegree,
                       WarpContinuity(continuityNumber));
  });
}

short AcisStretchSolid(EntData* source, EntData* target, const Pt3D& start, const Pt3D& end, double distance,
                       double continuityNumber) {
  return Deform(source, target, [&](kern::Body& body) {
    return kern::Stretch(body, ToKernelPt(start), ToKernelPt(end), 0.0, distance, WarpContinuity(continuityNumber));
  });
}

short AcisBendToCurve(EntData* source, EntData* curve, EntData* target, const Pt3D (&points)[4]) {
  const kern::Ref edge = curve ? GetCurveEdge(curve) : kern::Ref{};
  if (edge.IsNull()) return 0;
  const Pt3D a(points[3].x - points[2].x, points[3].y - points[2].y, points[3].z - points[2].z);
  const Pt3D b(points[1].x - points[0].x, points[1].y - points[0].y, points[1].z - points[0].z);
  // b x (a x b): the part of a at right angles to b, scaled; the kernel
  // refuses it when it is zero.
  const Pt3D axb(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  // With b = (2, 0, 0) and a = (1, 3, 0), a x b is (0, 0, -6) and the direction (0, 12, 0): the
  // part of a across b, times b's squared length 4.
  const Pt3D direction(b.y * axb.z - b.z * axb.y, b.z * axb.x - b.x * axb.z, b.x * axb.y - b.y * axb.x);
  return Deform(source, target, [&](kern::Body& body) {
    return kern::BendToCurve(body, ToKernelPt(points[0]), ToKernelPt(points[1]), ToKernelPt(direction), edge);
  });
}
