/*
 * Carries a bevel law from a closed edge to a closed edge on the same curve whose seam lies
 * elsewhere. Each law point goes from its fraction to a parameter on the old edge, then round to
 * the moved edge's range and back to a fraction, and both places must coincide in space. Points
 * for the new seam are added at 0 and 1 before the list is sorted. Edges that do not match give no
 * law.
 */
#include "kernel/src/LawOnMovedSeam.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>

#include <algorithm>
#include <cmath>

namespace kern::detail {

std::optional<std::vector<BevelAt>> LawOnMovedSeam(const TopoDS_Edge& old, const TopoDS_Edge& moved,
                                                   const std::vector<BevelAt>& law) {
  if (law.empty() || !BRep_Tool::IsClosed(old) || !BRep_Tool::IsClosed(moved)) return std::nullopt;
  const BRepAdaptor_Curve was(old), now(moved);
  const double first = was.FirstParameter(), span = was.LastParameter() - first;
  const double start = now.FirstParameter();
  // The negated test also refuses a span that is not a number. The spans must agree because
  // parameters are shifted by whole turns and not scaled.
  if (!(span > 0) || std::fabs(now.LastParameter() - start - span) > 1e-9 * std::max(1.0, span)) return std::nullopt;
  const bool wasForward = old.Orientation() != TopAbs_REVERSED;
  const bool nowForward = moved.Orientation() != TopAbs_REVERSED;
  const double tolerance = std::max(BRep_Tool::Tolerance(old), Precision::Confusion());
  // Old fraction to parameter, and a parameter to its place round the moved
  // edge (the same parameter a whole number of turns on) and its fraction there.
  const auto parameter = [&](double f) { return wasForward ? first + f * span : first + span - f * span; };
  // The second fmod lifts a negative remainder: with start 2 and span 10, p = 1 gives -1, then 9,
  // so q = 11, which is fraction 0.9 forward and 0.1 reversed.
  const auto round = [&](double p) { return start + std::fmod(std::fmod(p - start, span) + span, span); };
  const auto fraction = [&](double q) { return nowForward ? (q - start) / span : (start + span - q) / span; };
  std::vector<BevelAt> carried;
  for (const BevelAt& point : law) {
    const double p = parameter(point.fraction), q = round(p);
    if (was.Value(p).Distance(now.Value(q)) > tolerance) return std::nullopt;
    carried.push_back({std::clamp(fraction(q), 0.0, 1.0), point.distance, point.right});
  }
  // The distances at the new start, read off the old law there.
  const double p = first + std::fmod(std::fmod(start - first, span) + span, span);
  if (was.Value(p).Distance(now.Value(start)) > tolerance) return std::nullopt;
  const double f = wasForward ? (p - first) / span : (first + span - p) / span;
  BevelAt seam{0.0, law.front().distance, law.front().right};
  for (size_t i = 1; i < law.size(); ++i) {
    const BevelAt& a = law[i - 1];
    const BevelAt& b = law[i];
    if (f < a.fraction || f > b.fraction) continue;
    // With points at 0.2 and 0.6 around f = 0.3, w is 0.25, so distances 1 and 3 give 1.5.
    const double w = b.fraction > a.fraction ? (f - a.fraction) / (b.fraction - a.fraction) : 0;
    seam = {0.0, a.distance + (b.distance - a.distance) * w, a.right + (b.right - a.right) * w};
    break;
  }
  carried.push_back(seam);
  carried.push_back({1.0, seam.distance, seam.right});
  std::stable_sort(carried.begin(), carried.end(),
                   [](const BevelAt& a, const BevelAt& b) { return a.fraction < b.fraction; });
  return carried;
}

}  // namespace kern::detail
