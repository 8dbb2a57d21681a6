#pragma once
// Edge ids found by position, and the per-edge records of solids and kernel
// surfaces.
#include <vector>

#include "math/pt3d.h"

class EntData;
namespace kern {
struct Ref;
}

// Appends the ids of the edges at every vertex of the entity's body that lies
// within 1e-6 of the point in each coordinate, in model space; edges without
// an id are left out. 1; 0 without a body.
short CollectEdgeIdsAtPoint(EntData* entity, const Pt3D& point, std::vector<int>& ids);

// When a solid or kernel surface keeps exactly one per-edge record for each
// edge of its body, record i gets the id of edge i and the ids of its first
// and second faces (0 where there is none). Otherwise nothing changes. 1.
short RecordEdgeFaceIds(EntData* entity);

// The ids of the edge's first two faces (-1 for a face without one). 1 with
// two faces or more. With one face 0, id1 holding that face's id and id2 as
// it was; with none (or a null edge) 0 and both as they were.
short GetEdgeFaceIds(const kern::Ref& edge, int* id1, int* id2);
// The same for the edge with exactly that id in the entity's body; 0 without
// a body or such an edge.
short GetEntityEdgeFaceIds(EntData* entity, int edgeId, int* id1, int* id2);
