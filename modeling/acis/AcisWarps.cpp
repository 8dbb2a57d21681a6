#include "acis/AcisWarps.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "kernel/Transform.h"
#include "kernel/Warps.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kContinuityLimit = 1000;

kern::Pt K(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }

short Deform(EntData* source, EntData* target, const std::function<kern::Outcome(kern::Body&)>& warp) {
  if (!source || !target) return 0;
  kern::BodyPtr copy;
  if (!CopyAcisBody(source, copy) || !copy) return 0;
  AcisClearInterrupt();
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
  const double clamped = std::fmax(-kContinuityLimit, std::fmin(kContinuityLimit, continuityNumber));
  return std::clamp(static_cast<int>(std::trunc(clamped)) - 1, 0, kern::kWarpContinuityMax);
}

short AcisBendSolid(EntData* source, EntData* target, const AcisBendParams& p) {
  return Deform(source, target, [&](kern::Body& body) {
    return kern::Bend(body, K(p.root), K(p.neutralAxis), K(p.direction), p.radius, p.degrees * kRadiansPerDegree,
                      p.option == 1);
  });
}

short AcisTwistSolid(EntData* source, EntData* target, const Pt3D& start, const Pt3D& end, double startDegrees,
                     double endDegrees, double continuityNumber) {
  return Deform(source, target, [&](kern::Body& body) {
    return kern::Twist(body, K(start), K(end), startDegrees * kRadiansPerDegree, endDegrees * kRadiansPerDegree,
                       WarpContinuity(continuityNumber));
  });
}

short AcisStretchSolid(EntData* source, EntData* target, const Pt3D& start, const Pt3D& end, double distance,
                       double continuityNumber) {
  return Deform(source, target, [&](kern::Body& body) {
    return kern::Stretch(body, K(start), K(end), 0.0, distance, WarpContinuity(continuityNumber));
  });
}
