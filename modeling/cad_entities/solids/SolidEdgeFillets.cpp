/*
 * Rounds edges on a copy of the parent solid's body and gives the feature the result only when the
 * kernel succeeds. The three rebuilds share one path: ParentCopy fetches the body, a pending
 * interrupt is cleared, the edges are gathered, RoundAll blends them with the radius in params[0],
 * and Finish hands the body over or reports. They differ in how they find edges: from one face,
 * from the feature records, or from an edge id checked against two face ids. The feature's own
 * body is not replaced before Finish, so an early return leaves it as it was.
 */
#include "cad_entities/solids/SolidEdgeFillets.h"

#include <algorithm>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/BlendEdgeQueries.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/BlendFaceCodes.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFillet.h"
#include "kernel/Blends.h"
#include "kernel/CornerBulge.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

constexpr std::uint8_t kFaceEdges = 221;
constexpr std::uint8_t kVertexFillet = 222;

kern::Outcome SolidEdgeFilletsUnavailable(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

// Records may name the same edge twice; the linear search keeps the first and the order of the
// rest, so the kernel gets one spec per edge.
void SolidEdgeFilletsAddOnce(std::vector<kern::Ref>& list, const kern::Ref& edge) {
  if (std::find(list.begin(), list.end(), edge) == list.end()) list.push_back(edge);
}

// The parent and a fresh copy of its body; false when either is missing.
bool ParentCopy(SolidClass* feature, kern::BodyPtr& body) {
  EntData* parent = nullptr;
  if (!feature || !LINK_GetPLink(feature->Links, LINK_SOLID_FILLET, 1, &parent) || !parent) return false;
  return CopyAcisBody(parent, body) != 0;
}

// Both radius fields get the same value, so the rounding is constant. The body is replaced only on
// success; after a failure it is still the unrounded copy.
kern::Outcome RoundAll(kern::BodyPtr& body, const std::vector<kern::Ref>& edges, double radius) {
  std::vector<kern::FilletEdge> specs;
  for (const kern::Ref& edge : edges) specs.push_back({edge, radius, radius});
  kern::BodyPtr result;
  kern::Outcome outcome = kern::Fillet(*body, specs, result);
  if (outcome.ok()) body = std::move(result);
  return outcome;
}

// Hands the body over, or reports the failure naming the feature.
short Finish(SolidClass* feature, kern::BodyPtr& body, const kern::Outcome& outcome) {
  // Tested before ok(), because an interrupted outcome would otherwise be reported to the user as
  // a failure.
  if (AcisInterrupted(outcome)) return 0;
  if (!outcome.ok()) {
    AcisReportOutcome(AcisAsFailure(outcome), feature, nullptr);
    return 0;
  }
  // release() gives up ownership here, so the body pointer is empty afterwards and must not be
  // used by the caller.
  ReplaceAcisEntity(feature, body.release(), 0);
  return 1;
}

// Vertices where two or more of the edges meet.
std::vector<kern::Ref> SharedVertices(kern::Body& body, const std::vector<kern::Ref>& edges) {
  std::vector<kern::Ref> shared;
  for (const kern::Ref& vertex : kern::Vertices(body)) {
    // With three edges of a box corner chosen, the corner counts 3 and is listed, while their far
    // ends count 1 each and are not.
    int touching = 0;
    for (const kern::Ref& edge : kern::VertexEdges(vertex))
      if (std::find(edges.begin(), edges.end(), edge) != edges.end()) ++touching;
    if (touching > 1) shared.push_back(vertex);
  }
  return shared;
}

}  // namespace

short RebuildFaceEdgesFillet(SolidClass* feature) {
  kern::BodyPtr body;
  if (!ParentCopy(feature, body)) return 0;
  AcisClearInterrupt();
  const kern::Ref face = FindFaceById(body.get(), feature->data.auxIndex, false);
  if (face.IsNull()) return 0;
  std::vector<kern::Ref> edges;
  // Left out are edges already tangent and edges with fewer than two faces, which have no second
  // face to blend into.
  for (const kern::Ref& edge : kern::FaceEdges(face))
    if (!IsTangentEdge(body.get(), edge) && kern::EdgeFaces(edge).size() > 1) SolidEdgeFilletsAddOnce(edges, edge);
  if (edges.empty()) return 0;
  return Finish(feature, body, RoundAll(body, edges, feature->data.params[0]));
}

short RebuildVertexFillet(SolidClass* feature) {
  kern::BodyPtr body;
  if (!ParentCopy(feature, body)) return 0;
  AcisClearInterrupt();
  std::vector<kern::Ref> edges;
  if (const std::vector<SolidFeature>* records = feature->FeatureRecords()) {
    for (const SolidFeature& record : *records) {
      std::int32_t id = -1, f1 = -1, f2 = -1;
      record.GetParam(SolidFeature::kFeatureIdCode, &id, nullptr);
      record.GetParam(kFaceId1Code, &f1, nullptr);
      record.GetParam(kFaceId2Code, &f2, nullptr);
      const kern::Ref edge = FindRecordEdge(body.get(), id, f1, f2);
      // One record without its edge ends the whole fillet; the remaining edges are not rounded on
      // their own.
      if (edge.IsNull()) return Finish(feature, body, SolidEdgeFilletsUnavailable(kVertexFilletEdgeGoneText));
      SolidEdgeFilletsAddOnce(edges, edge);
    }
  }
  if (edges.empty()) return Finish(feature, body, SolidEdgeFilletsUnavailable(kFilletNoEdgesText));
  const double value1 = feature->data.params[1];
  // Values outside 0 to 1, and 0 itself, fall back to 1: 0.4 stays 0.4, but 0, -2 and 1.5 all
  // become 1.0, which skips the corner loop below.
  const double bulge = value1 > 0 && value1 <= 1 ? value1 : 1.0;
  const std::vector<kern::Ref> corners = SharedVertices(*body, edges);
  if (corners.empty()) return Finish(feature, body, SolidEdgeFilletsUnavailable(kVertexFilletNoCornerText));
  // The positions are read before RoundAll, which replaces the body the corner references belong
  // to. Afterwards the points are the only way to find the corners again.
  std::vector<kern::Pt> places;
  for (const kern::Ref& corner : corners) {
    kern::Pt place;
    if (kern::VertexPosition(corner, place).ok()) places.push_back(place);
  }
  kern::Outcome outcome = RoundAll(body, edges, feature->data.params[0]);
  // The kernel's own corner is the corner of bulge 1; a flatter one is
  // filled again through a lower middle.
  for (std::size_t k = 0; outcome.ok() && bulge != 1.0 && k < places.size(); ++k) {
    kern::Ref patch;
    kern::Pt nearest;
    double u = 0, v = 0;
    // Looked up afresh on each pass, since the pass before replaced the body. The first failure
    // stops the loop, and Finish then drops the partly flattened body with it.
    outcome = kern::NearestFace(*body, places[k], patch, nearest, u, v);
    kern::BodyPtr flatter;
    if (outcome.ok()) outcome = kern::BulgeCorner(*body, patch, places[k], bulge, flatter);
    if (outcome.ok()) body = std::move(flatter);
  }
  return Finish(feature, body, outcome);
}

kern::Ref FindEdgeByFacePair(SolidClass* feature, kern::Body* body, const kern::Ref& edge) {
  if (!feature || !body) return {};
  const int want1 = static_cast<int>(feature->data.params[5]);
  const int want2 = static_cast<int>(feature->data.params[6]);
  // The order of the faces counts: with 7 and 12 wanted, an edge giving 12 and 7 does not match.
  auto matches = [&](const kern::Ref& candidate) {
    int id1 = -1, id2 = -1;
    return GetEdgeFaceIds(candidate, &id1, &id2) && id1 == want1 && id2 == want2;
  };
  if (!edge.IsNull() && matches(edge)) return edge;
  kern::Ref found;
  int count = 0;
  for (const kern::Ref& candidate : kern::Edges(*body)) {
    if (!matches(candidate)) continue;
    found = candidate;
    ++count;
  }
  // Two edges between the same pair of faces give a count of 2 and so a null reference, rather
  // than an arbitrary choice.
  return count == 1 ? found : kern::Ref{};
}

short RebuildSingleEdgeFillet(SolidClass* feature) {
  kern::BodyPtr body;
  if (!ParentCopy(feature, body)) return 0;
  AcisClearInterrupt();
  // The id alone does not settle the edge: FindEdgeByFacePair keeps this one only if its faces
  // match, and otherwise, or when it is null, searches the body.
  const kern::Ref byId = FindEdgeById(body.get(), static_cast<int>(feature->data.params[4]), false);
  const kern::Ref edge = FindEdgeByFacePair(feature, body.get(), byId);
  if (edge.IsNull()) return 0;
  // The rounding always follows the edge's smooth chain, which is what
  // option 0 asks; without it the chain of a lone edge is the edge.
  return Finish(feature, body, RoundAll(body, {edge}, feature->data.params[0]));
}

// Any other subtype gives 0 and changes nothing; the single edge fillet is not reached from here.
short RebuildFaceOrVertexFillet(SolidClass* feature) {
  if (!feature) return 0;
  if (feature->Header.SubType == kFaceEdges) return RebuildFaceEdgesFillet(feature);
  if (feature->Header.SubType == kVertexFillet) return RebuildVertexFillet(feature);
  return 0;
}
