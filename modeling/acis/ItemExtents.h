#pragma once
// Where single edges and faces of an entity's body lie, found by persistent id.
#include <vector>

#include "math/pt3d.h"

class EntData;

// Widens min and max by the model box of every edge of the entity's body
// that carries the id. 1 when one was found.
short WidenByEdgeBox(EntData* entity, int edgeId, Pt3D* min, Pt3D* max);
// The middle of the first edge, in kernel order, that has the face with that
// id as its first or second face. 0 when there is none.
short GetFaceEdgeMiddle(EntData* entity, int faceId, Pt3D* point);

// Points along one edge of a body, ends included, with the persistent ids of
// the edge and of the faces meeting at it (-1 where there is none).
struct EdgeSamples {
  int edgeId = -1;
  int faceIds[2] = {-1, -1};
  std::vector<Pt3D> points;
};
// Every edge of the entity's body in kernel order, each sampled at its ends
// and `inner` points evenly between them (at most 64); empty without a body.
std::vector<EdgeSamples> SampleBodyEdges(EntData* entity, int inner);
