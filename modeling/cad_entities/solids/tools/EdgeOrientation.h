#pragma once
// Which of the selected edges of an edge feature are taken against their own
// direction, so that, face by face, the selected edges run head to tail and
// a first distance stays on one side of the run; and the edge ids the
// current selection stands for.
#include <cstdint>
#include <map>
#include <span>
#include <set>
#include <vector>

#include "math/pt3d.h"

class EntData;
struct PickRecord;

// One edge as the orientation sees it; reversing swaps its ends in place.
struct EdgeInfo {
  Pt3D start, end;
  int face1 = 0, face2 = 0;
  bool reversed = false;
  void Reverse();
};

// The smallest distance between an end of a and an end of b.
double EdgeEndsDistance(const EdgeInfo& a, const EdgeInfo& b);

// The faces and edges met around the selection: each face's edges in
// kernel order (every edge of the face, selected or not) and every edge met.
struct EdgeOrientationInput {
  std::map<int, std::vector<int>> faceEdges;
  std::map<int, EdgeInfo> edges;
};

// The orientation itself on gathered data: result gets one entry per
// selected edge. Faces without edges are skipped.
void OrientEdgeChains(const std::set<int>& selected, EdgeOrientationInput input, std::map<int, bool>& result);

// The reversed flag of every selected edge of the solid. 1, also when there
// is nothing to orient; 0 when the ends of an edge cannot be found (every
// flag false then). Faces whose id is 0 or gone, and faces without edges,
// are skipped.
short OrientFeatureEdges(EntData* solid, std::set<int> selected, std::map<int, bool>& result);

// The ids of the selection's picks on the solid: picked edges, and unless
// edgesOnly every edge of each picked face. The set is cleared first.
void CollectSelectedEdgeIds(EntData* solid, std::set<int>& ids, bool edgesOnly);
// The same from the given picks.
void CollectPickedEdgeIds(std::span<const PickRecord> picks, EntData* solid, std::set<int>& ids, bool edgesOnly);
