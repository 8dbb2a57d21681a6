#include "cad_entities/solids/SolidVariableChamfer.h"

#include <algorithm>
#include <cmath>

#include "acis/AcisOperation.h"
#include "kernel/CurveEval.h"
#include "kernel/EllipticalBlend.h"
#include "kernel/FaceQueries.h"

namespace {

constexpr double kMeets = 1e-6;  // relative to the chain's length

double Apart(const kern::Pt& a, const kern::Pt& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

struct ChainEdge {
  kern::Ref edge;
  bool forward = true;  // runs along the chain
  double from = 0, to = 0;  // the chain's length at its ends along the chain
};

// The chain's edges with their senses along it and where they lie on it;
// false where an edge cannot be measured.
bool LayOut(const std::vector<kern::Ref>& edges, std::vector<ChainEdge>& laid, double& total) {
  laid.clear();
  total = 0;
  std::vector<kern::Pt> starts, ends;
  std::vector<double> lengths;
  for (const kern::Ref& edge : edges) {
    kern::Pt s, e;
    double length = 0;
    if (!kern::EdgePointAt(edge, 0, s).ok() || !kern::EdgePointAt(edge, 1, e).ok() ||
        !kern::EdgeLengthBetween(edge, 0, 1, length).ok() || !(length > 0))
      return false;
    starts.push_back(s), ends.push_back(e), lengths.push_back(length);
    total += length;
  }
  const double near = kMeets * std::max(total, 1.0);
  // The first edge runs towards the second (either way when it meets it at
  // both ends, as the halves of a closed chain do); each next one leaves
  // where the one before arrived.
  bool forward = edges.size() < 2 || Apart(ends[0], starts[1]) <= near || Apart(ends[0], ends[1]) <= near;
  kern::Pt at = forward ? ends[0] : starts[0];
  laid.push_back({edges[0], forward, 0, 0});
  for (size_t k = 1; k < edges.size(); ++k) {
    forward = Apart(starts[k], at) <= near;
    if (!forward && Apart(ends[k], at) > near) return false;
    at = forward ? ends[k] : starts[k];
    laid.push_back({edges[k], forward, 0, 0});
  }
  double run = 0;
  for (size_t k = 0; k < edges.size(); ++k) {
    laid[k].from = run;
    laid[k].to = run += lengths[k];
  }
  return true;
}

}  // namespace

kern::Outcome VariableChamferRuns(const kern::Body& body, const std::vector<ChamferRun>& runs, kern::BodyPtr& out) {
  std::vector<kern::BevelRun> bevels;
  std::vector<kern::Ref> covered;
  const auto add = [&](const kern::Ref& edge, double l0, double l1, double r0, double r1) {
    if (std::find(covered.begin(), covered.end(), edge) != covered.end()) return;
    covered.push_back(edge);
    bevels.push_back({edge, {{0, std::fabs(l0), std::fabs(r0)}, {1, std::fabs(l1), std::fabs(r1)}}});
  };
  for (const ChamferRun& run : runs) {
    if (!run.chain || run.edges.size() < 2) {
      for (const kern::Ref& edge : run.edges) add(edge, run.leftStart, run.leftEnd, run.rightStart, run.rightEnd);
      continue;
    }
    std::vector<ChainEdge> laid;
    double total = 0;
    if (!LayOut(run.edges, laid, total)) return AcisFailure();
    // The chain runs the way the record's own edge runs.
    const auto own = std::find_if(laid.begin(), laid.end(), [&](const ChainEdge& item) { return item.edge == run.edge; });
    if (own != laid.end() && !own->forward) {
      std::reverse(laid.begin(), laid.end());
      for (ChainEdge& item : laid) {
        item.forward = !item.forward;
        std::swap(item.from, item.to);
        item.from = total - item.from, item.to = total - item.to;
      }
    }
    const auto left = [&](double at) { return run.leftStart + (run.leftEnd - run.leftStart) * at / total; };
    const auto right = [&](double at) { return run.rightStart + (run.rightEnd - run.rightStart) * at / total; };
    for (const ChainEdge& item : laid) {
      if (item.forward)
        add(item.edge, left(item.from), left(item.to), right(item.from), right(item.to));
      else  // its own start is the chain's later end, its left the chain's right
        add(item.edge, right(item.to), right(item.from), left(item.to), left(item.from));
    }
  }
  return kern::VariableBevels(body, bevels, out);
}
