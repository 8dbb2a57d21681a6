#include "acis/RegionOps.h"

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/EntityWires.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "kernel/CurveRelations.h"
#include "kernel/FaceQueries.h"
#include "kernel/PlanarCover.h"
#include "kernel/Topology.h"

namespace {

// Edges of a region's outline count as lying on another region within this.
constexpr double kOnRegion = 1e-5;

}  // namespace

short RegionRelation(EntData* a, EntData* b, short* out) {
  if (out) *out = RegionRelationCode::kApart;
  kern::Body* bodyA = GetAcisEntity(a);
  kern::Body* bodyB = GetAcisEntity(b);
  if (!bodyA || !bodyB) return 0;
  const std::vector<kern::Ref> edges = kern::Edges(*bodyA);
  if (edges.empty()) return 0;
  // Regions apart as a whole need no look at each edge.
  kern::Pt onA, onB;
  double gap = 0;
  if (kern::Distance(*bodyA, *bodyB, onA, onB, gap).ok() && gap > kOnRegion) return 1;
  int within = 0, apart = 0;
  for (const kern::Ref& edge : edges) {
    kern::EdgeRelationRecord relation;
    if (!kern::EdgeRelation(edge, *bodyB, kOnRegion, relation).ok()) continue;
    if (relation.contact == kern::EdgeContact::Within) ++within;
    if (relation.contact == kern::EdgeContact::Apart) ++apart;
  }
  const int n = static_cast<int>(edges.size());
  short code = RegionRelationCode::kCrossing;
  if (within == n) code = RegionRelationCode::kInside;
  else if (apart == n) code = RegionRelationCode::kApart;
  if (out) *out = code;
  return 1;
}

short SweepAndCoverRegion(zolList* orderedCurves, EntData* region) {
  if (!orderedCurves || !region || orderedCurves->Count() == 0) return 0;
  std::vector<kern::BodyPtr> wires;
  for (int i = 0; i < orderedCurves->Count(); ++i) {
    auto* entity = static_cast<EntData*>(orderedCurves->Get(i));
    kern::BodyPtr wire = entity ? MakeEntityWireBody(entity) : nullptr;
    // An outline with a piece that gives no wire is covered loop by loop.
    if (!wire) return 0;
    wires.push_back(std::move(wire));
  }
  std::vector<const kern::Body*> pieces;
  for (const kern::BodyPtr& wire : wires) pieces.push_back(wire.get());
  kern::BodyPtr covered;
  if (!kern::CoverPlanarEdges(pieces, covered).ok() || !covered) return 0;
  return ReplaceAcisEntity(region, covered.release(), 0) ? 1 : 0;
}
