/*
 * Gathers the faces beside the selected edges, with the end points of their edges, and turns edges
 * round until neighbours on a face run head to tail. OrientFeatureEdges reads the solid and hands
 * its data to OrientEdgeChains, which orders each face's edges into a chain and then passes the
 * faces to OrientFace one by one. Two things carry over from face to face: the edge table, whose
 * entries are reversed in place, and the set of edges already fixed. Faces handled early therefore
 * constrain later ones. The pick collectors at the end work separately and only fill a set of edge
 * ids.
 */
#include "cad_entities/solids/tools/EdgeOrientation.h"

#include <algorithm>
#include <utility>

#include "acis/AcisBinding.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "base/msglog.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/SelectSet.h"
#include "kernel/FaceQueries.h"
#include "kernel/ShapeDescriptors.h"

namespace {

// Ends 0.00005 apart count as one point, ends 0.0002 apart do not.
constexpr double kTouching = 0.0001;
constexpr double kFarAway = 1e12;
constexpr std::uint8_t kEdgeOrientationEdgeHit = 5;
constexpr std::uint8_t kEdgeOrientationFaceHit = 6;

bool Touch(const Pt3D& a, const Pt3D& b) { return Pt3DDistance(a, b) < kTouching; }

using Chain = std::vector<int>;
using Edges = std::map<int, EdgeInfo>;

// Nearest-neighbour order of a face's edges, starting with its first.
Chain ChainOrder(const Chain& raw, const Edges& edges) {
  Chain chain;
  if (raw.empty()) return chain;
  std::vector<bool> used(raw.size(), false);
  chain.push_back(raw[0]);
  used[0] = true;
  for (std::size_t n = 1; n < raw.size(); ++n) {
    const EdgeInfo& last = edges.at(chain.back());
    double best = kFarAway;
    std::size_t pick = raw.size();
    // Starts at 1 because the first edge already opens the chain. At equal distances the strict
    // comparison keeps the edge that comes first in the raw order.
    for (std::size_t i = 1; i < raw.size(); ++i) {
      if (used[i]) continue;
      const double d = EdgeEndsDistance(last, edges.at(raw[i]));
      if (d < best) best = d, pick = i;
    }
    // Reached when no unused edge is closer than kFarAway; the chain then stays shorter than the
    // face's edge list.
    if (pick == raw.size()) {
      AssertFailed("iNearestEdgeId != -1", __FILE__, __LINE__);
      break;
    }
    used[pick] = true;
    chain.push_back(raw[pick]);
  }
  ZOL_ASSERT(chain.size() == raw.size());
  return chain;
}

// Whether the chain's edge at position i, taken as it stands, disagrees with
// an edge already fixed further round the chain.
bool RunsAgainstFixed(const Chain& chain, std::size_t i, const Edges& edges, const std::set<int>& fixed) {
  const std::size_t n = chain.size();
  auto next = [n](std::size_t k) { return k + 1 == n ? 0 : k + 1; };
  const EdgeInfo& a = edges.at(chain[i]);
  // A closed edge has no end that meets a neighbour, and a lone edge has no neighbour, so neither
  // can disagree.
  if (Touch(a.start, a.end) || n < 2) return false;
  const EdgeInfo& b = edges.at(chain[next(i)]);
  const bool forward = Touch(a.end, b.start) || Touch(a.end, b.end);
  ZOL_ASSERT(forward != (Touch(a.start, b.start) || Touch(a.start, b.end)));
  // Walks once round the chain with p one step behind j. A fixed edge whose start meets its
  // predecessor runs forward, and it disagrees when the edge at i runs the other way.
  for (std::size_t p = i, j = next(i); j != i; p = j, j = next(j)) {
    if (!fixed.count(chain[j])) continue;
    const EdgeInfo& prev = edges.at(chain[p]);
    const EdgeInfo& f = edges.at(chain[j]);
    const bool fStart = Touch(f.start, prev.end) || Touch(f.start, prev.start);
    ZOL_ASSERT(fStart != (Touch(f.end, prev.end) || Touch(f.end, prev.start)));
    if (fStart != forward) return true;
  }
  return false;
}

// Needs a chain with at least one edge; OrientEdgeChains stores no empty ones. Unselected edges
// are turned and fixed too, since they carry the direction between selected edges that do not
// touch.
void OrientFace(const Chain& chain, Edges& edges, std::set<int>& fixed) {
  // A face whose fixed edges already disagree is left alone.
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (!fixed.count(chain[i])) continue;
    if (RunsAgainstFixed(chain, i, edges, fixed)) return;
    // Testing the first fixed edge is enough, as it is compared with the other fixed ones round
    // the chain.
    break;
  }
  if (RunsAgainstFixed(chain, 0, edges, fixed)) {
    ZOL_ASSERT(fixed.count(chain[0]) == 0);
    edges.at(chain[0]).Reverse();
  }
  fixed.insert(chain[0]);
  for (std::size_t t = 1; t < chain.size(); ++t) {
    const EdgeInfo& prev = edges.at(chain[t - 1]);
    EdgeInfo& cur = edges.at(chain[t]);
    const bool startStart = Touch(prev.start, cur.start), startEnd = Touch(prev.start, cur.end);
    const bool endStart = Touch(prev.end, cur.start), endEnd = Touch(prev.end, cur.end);
    // Start on start or end on end means the two run against each other. With prev from (0,0) to
    // (1,0) and cur from (1,1) to (1,0), the ends meet, so cur becomes (1,0) to (1,1). The next
    // step compares with cur as it now stands, which carries the direction along.
    if (startStart || endEnd) {
      ZOL_ASSERT(!endStart && !startEnd);
      ZOL_ASSERT(startStart != endEnd);
      ZOL_ASSERT(fixed.count(chain[t]) == 0);
      cur.Reverse();
    }
    fixed.insert(chain[t]);
  }
}

}  // namespace

void EdgeInfo::Reverse() {
  reversed = !reversed;
  std::swap(start, end);
}

double EdgeEndsDistance(const EdgeInfo& a, const EdgeInfo& b) {
  return std::min({Pt3DDistance(a.start, b.start), Pt3DDistance(a.start, b.end), Pt3DDistance(a.end, b.start),
                   Pt3DDistance(a.end, b.end)});
}

// The input is taken by value because its edges are reversed during the work.
void OrientEdgeChains(const std::set<int>& selected, EdgeOrientationInput input, std::map<int, bool>& result) {
  for (int id : selected) result[id] = false;
  if (result.size() < 2) return;
  std::map<int, Chain> chains;
  for (const auto& [face, raw] : input.faceEdges)
    if (!raw.empty()) chains[face] = ChainOrder(raw, input.edges);

  // Faces by how many selected edges they bring that no earlier face covered.
  std::vector<int> order;
  std::set<int> chosen, covered;
  for (;;) {
    int best = 0;
    std::size_t bestCount = 0;
    for (const auto& [face, chain] : chains) {
      if (chosen.count(face)) continue;
      const std::size_t count = static_cast<std::size_t>(std::count_if(
          chain.begin(), chain.end(), [&](int id) { return selected.count(id) && !covered.count(id); }));
      // The strict comparison gives a tie to the lowest face id. With edges 1, 2, 3 selected, face
      // 10 holding 1 and 2 and face 20 holding 2 and 3, face 10 goes first and face 20 then counts
      // only edge 3.
      if (count > bestCount) best = face, bestCount = count;
    }
    // Ends the search once no remaining face adds an uncovered selected edge; such faces are not
    // oriented at all.
    if (bestCount == 0) break;
    chosen.insert(best);
    for (int id : chains[best])
      if (selected.count(id)) covered.insert(id);
    order.push_back(best);
  }

  std::set<int> fixed;
  for (int face : order) OrientFace(chains[face], input.edges, fixed);
  for (int id : selected) {
    // A selected edge that was met on none of the gathered faces keeps false.
    const auto it = input.edges.find(id);
    result[id] = it != input.edges.end() && it->second.reversed;
  }
}

short OrientFeatureEdges(EntData* solid, std::set<int> selected, std::map<int, bool>& result) {
  for (int id : selected) result[id] = false;
  if (selected.size() < 2) return 1;
  kern::Body* body = solid ? GetAcisEntity(solid) : nullptr;
  if (!body) return 1;
  std::set<int> faces;
  for (int id : selected) {
    // Zero is the id skipped below, so a lookup that writes nothing adds no face.
    int face1 = 0, face2 = 0;
    GetEntityEdgeFaceIds(solid, id, &face1, &face2);
    faces.insert(face1);
    faces.insert(face2);
  }
  EdgeOrientationInput input;
  for (int faceId : faces) {
    // An id 0 or -1 stands for a face the lookup did not find.
    if (faceId == 0 || faceId == -1) continue;
    const kern::Ref face = FindFaceById(body, faceId, false);
    if (face.IsNull()) continue;
    std::vector<int>& raw = input.faceEdges[faceId];
    for (const kern::Ref& edge : kern::FaceEdges(face)) {
      const int id = GetTopologyId(edge);
      // An edge shared by two faces is read once, so both chains refer to the same entry and a
      // reversal made for one face is seen by the other.
      if (!input.edges.count(id)) {
        EdgeInfo info;
        const bool found = GetEdgeFaceIds(edge, &info.face1, &info.face2) != 0;
        ZOL_ASSERT(found);
        ZOL_ASSERT(info.face1 == faceId || info.face2 == faceId);
        kern::Pt a, b;
        if (!kern::EdgePointAt(edge, 0.0, a).ok() || !kern::EdgePointAt(edge, 1.0, b).ok()) {
          AssertFailed("bOK2 && bOK", __FILE__, __LINE__);
          return 0;
        }
        info.start = {a.x, a.y, a.z};
        info.end = {b.x, b.y, b.z};
        input.edges[id] = info;
      }
      raw.push_back(id);
    }
  }
  OrientEdgeChains(selected, std::move(input), result);
  return 1;
}

void CollectSelectedEdgeIds(EntData* solid, std::set<int>& ids, bool edgesOnly) {
  ids.clear();
  if (gSelect) CollectPickedEdgeIds(gSelect->SelList(), solid, ids, edgesOnly);
}

void CollectPickedEdgeIds(std::span<const PickRecord> picks, EntData* solid, std::set<int>& ids, bool edgesOnly) {
  ids.clear();
  if (!solid) return;
  for (const PickRecord& record : picks) {
    if (record.Entity != solid) continue;
    if (record.Kind == kEdgeOrientationEdgeHit) {
      ids.insert(record.FirstHit());
    } else if (record.Kind == kEdgeOrientationFaceHit && !edgesOnly) {
      kern::Body* body = GetAcisEntity(solid);
      const kern::Ref face = body ? FindFaceById(body, record.FirstHit(), false) : kern::Ref{};
      if (face.IsNull()) continue;
      // The set holds an edge shared by two picked faces, or picked as well as its face, just
      // once.
      for (const kern::Ref& edge : kern::FaceEdges(face)) ids.insert(GetTopologyId(edge));
    }
  }
}
