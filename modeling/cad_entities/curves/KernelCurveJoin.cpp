/*
 * Joins the edges of two curve entities into one kernel edge and puts it into a target curve. All
 * checks run on a separate body first, so a refused join is logged before the target is touched.
 * The edge-level join and the kink test can also be used on their own.
 */
#include "cad_entities/curves/KernelCurveJoin.h"

#include <string>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/CurveEdges.h"
#include "base/Log.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/ACurveClass.h"
#include "kernel/CurveJoin.h"
#include "kernel/Topology.h"

namespace {

constexpr double kKernelCurveJoinEndsMeet = 0.0001;
constexpr double kExtraKnots = 0.001;

void Refuse(const std::string& why) { Log::Trace("JoinCurveEntities: " + why); }

}  // namespace

short JoinSplineEdges(const kern::Ref& first, const kern::Ref& second, kern::BodyPtr& out) {
  kern::BodyPtr joined;
  const kern::Outcome made = kern::JoinEdgeCurves(first, second, kKernelCurveJoinEndsMeet, kExtraKnots, joined);
  if (!made.ok() || !joined) return 0;
  // Set only on success; a failed join leaves the caller's body alone.
  out = std::move(joined);
  return 1;
}

short IsCurveSmooth(const kern::Ref& edge) {
  int kinks = 0;
  // A failed reading counts as not smooth, so an unreadable edge is never passed as free of kinks.
  return kern::EdgeKinks(edge, kinks).ok() && kinks == 0 ? 1 : 0;
}

short JoinCurveEntities(zolList* curves, EntData* target, short smoothCheck) {
  auto* curve = dynamic_cast<ACurveClass*>(target);
  if (!curves || !curve) return 0;
  std::vector<kern::Ref> edges;
  for (int i = 0; i < curves->Count(); ++i) {
    const kern::Ref edge = GetCurveEdge(static_cast<EntData*>(curves->Get(i)));
    // Entities without a single edge are skipped, so the count that matters is that of the edges
    // found, not the list's length.
    if (edge.kind == kern::RefKind::Edge) edges.push_back(edge);
  }
  if (edges.size() != 2) {
    Refuse(std::to_string(edges.size()) + " curves with an edge; two are joined");
    return 0;
  }
  kern::BodyPtr joined;
  if (!JoinSplineEdges(edges[0], edges[1], joined)) {
    Refuse("the kernel could not join the curves (their ends must meet within 0.0001)");
    return 0;
  }
  const std::vector<kern::Ref> made = kern::Edges(*joined);
  if (made.empty() || (smoothCheck && !IsCurveSmooth(made.front()))) {
    Refuse("the joined curve has a kink");
    return 0;
  }
  // The target keeps the joined edge as it is until it takes the edge's
  // control points.
  curve->nurbData.reset();
  curve->Header.SetSubType(ACurveSubType::kKept);
  // Ownership of the body leaves the local pointer here.
  ReplaceAcisEntity(curve, joined.release(), 0);
  curve->Regenerate();
  return ACurveClass::SetControlPointMode(curve);
}
