#pragma once
// Faces and edges of an entity's body described by their shape, so that a
// feature can find them again after the body was rebuilt with new ids.
#include <vector>

#include "acis/EdgeFaceIds.h"
#include "math/pt3d.h"

class EntData;

// Curve kind codes: 1 straight, 2 circle or ellipse, 11 other curves.
struct EdgeShapeInfo {
  int curveType = 0;
  Pt3D start, end, startTangent, endTangent;
  double length = 0;
};

// The shape of the edge with the id (-1: the first edge) and the number of
// edges of the body; false when the entity has no body or no such edge.
bool DescribeEntityEdge(EntData* entity, int edgeId, EdgeShapeInfo* shape, int* edgeCount);
// The id of the first edge of the body whose curve type matches and whose
// end points, unit end tangents and length lie closer than 0.005 to the
// shape's; 0 when none does or that edge carries no id.
int FindEntityEdgeByShape(EntData* entity, const EdgeShapeInfo& shape);
bool EntityHasEdgeId(EntData* entity, int edgeId);

// Face kinds: 1 plane, 2 cylinder or cone, 3 sphere, 4 torus, 6 others.
struct FaceFrameInfo {
  Pt3D point, direction;
  double size1 = 0, size2 = 0;
};
// The face's kind (0 when the entity has no body or no face has the id),
// its characteristic point and direction, two sizes and the body's face
// count.
int DescribeEntityFace(EntData* entity, int faceId, FaceFrameInfo* frame, int* faceCount);
// The first edge of the face and the face on its other side; false when
// the face is not found.
bool FindFaceFirstEdgeAndNeighbour(EntData* entity, int faceId, int* edgeId, int* neighbourId);
// The face of the body nearest to the point, the nearest point and its
// surface parameters; false when there is none.
bool ClosestPointOnEntityFacesByRecord(EntData* entity, const Pt3D& point, int* faceId, Pt3D* nearest, double* u,
                                       double* v);
// The ids of the body's faces in kernel order.
void GetEntityFaceIds(EntData* entity, std::vector<int>& ids);
