#pragma once
// Questions the rounding tools ask about the edges the user picks: whether
// an edge's faces meet tangentially, and the chain of tangent-continuous
// edges an edge belongs to.
#include <cstdint>
#include <vector>

class EntData;
namespace kern {
class Body;
struct Ref;
}  // namespace kern

// 1 when the edge's first two faces meet tangentially at the edge's middle
// (or back to back); 0 for an edge with fewer than two faces, or when the
// faces' normals cannot be had there.
short IsTangentEdge(kern::Body* body, const kern::Ref& edge);

// 1 when the entity's body has the edge and its faces do not meet
// tangentially: a rounding can be put on it.
short CanBlendEdge(EntData* entity, int edgeId);

// The ids of the chain of edges joined smoothly to the edge with the id, in
// order along the chain, appended to the list when one is given (edges
// without an id are left out); with draw set each chain edge is drawn in the
// current pen. 1 when the chain was found.
short CollectSmoothChainIds(EntData* entity, std::int16_t draw, int edgeId, std::vector<int>* ids);
