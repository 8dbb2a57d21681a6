/*
 * Describes edges and faces of an entity's bound body and finds them again by id, by shape or by
 * nearness. A feature can keep what DescribeEntityEdge gives and later pass it to
 * FindEntityEdgeByShape, which compares it with the edges of the body as it then is. Both go
 * through the same Describe helper, so stored and fresh shapes are measured alike. Ids handed out
 * pass through IdOf, which makes 0 mean "no id".
 */
#include "acis/FeatureQueries.h"

#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/EdgeShapes.h"
#include "acis/KernelPoints.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/Attributes.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

// Leaves the output untouched when the kernel cannot describe the edge, since the fields are
// copied only after success.
bool Describe(const kern::Ref& edge, EdgeShapeInfo* out) {
  kern::EdgeDescriptor d;
  if (!kern::DescribeEdge(edge, d).ok()) return false;
  out->curveType = d.curveKind;
  out->start = ToPt3D(d.start);
  out->end = ToPt3D(d.end);
  out->startTangent = ToPt3D(d.startTangent);
  out->endTangent = ToPt3D(d.endTangent);
  out->length = d.length;
  return true;
}

// Turns the kernel's own "no id" value into 0, which callers can test without knowing kern::NoId.
int IdOf(const kern::Ref& item) {
  const int id = GetTopologyId(item);
  return id == kern::NoId ? 0 : id;
}

}  // namespace

bool DescribeEntityEdge(EntData* entity, int edgeId, EdgeShapeInfo* shape, int* edgeCount) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || !shape) return false;
  kern::Ref edge;
  if (edgeId == -1) {
    const std::vector<kern::Ref> edges = kern::Edges(*body);
    // On a body without edges the reference stays null and the test below answers false.
    if (!edges.empty()) edge = edges.front();
  } else {
    edge = FindEdgeById(body, edgeId, false);
  }
  if (edge.IsNull() || !Describe(edge, shape)) return false;
  if (edgeCount) *edgeCount = static_cast<int>(kern::Edges(*body).size());
  return true;
}

int FindEntityEdgeByShape(EntData* entity, const EdgeShapeInfo& shape) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  auto close = [](const Pt3D& a, const Pt3D& b) { return Pt3DDistance(a, b) < kEdgeShapeTolerance; };
  for (const kern::Ref& edge : kern::Edges(*body)) {
    EdgeShapeInfo candidate;
    if (!Describe(edge, &candidate) || candidate.curveType != shape.curveType) continue;
    // Start is compared with start and end with end, so direction counts: an edge from (0,0,0) to
    // (10,0,0) does not match a shape stored from (10,0,0) to (0,0,0). Where several edges match,
    // the first in kernel order wins.
    if (close(candidate.start, shape.start) && close(candidate.end, shape.end) &&
        close(candidate.startTangent, shape.startTangent) && close(candidate.endTangent, shape.endTangent) &&
        std::fabs(candidate.length - shape.length) < kEdgeShapeTolerance)
      return IdOf(edge);
  }
  return 0;
}

bool EntityHasEdgeId(EntData* entity, int edgeId) {
  kern::Body* body = GetAcisEntity(entity);
  // Id 0 is refused before the lookup because IdOf gives it to edges that carry no id.
  return body && edgeId != 0 && !FindEdgeById(body, edgeId, false).IsNull();
}

int DescribeEntityFace(EntData* entity, int faceId, FaceFrameInfo* frame, int* faceCount) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const kern::Ref face = FindFaceById(body, faceId, false);
  kern::FaceDescriptor d;
  if (face.IsNull() || !kern::DescribeFace(face, d).ok()) return 0;
  if (frame) {
    frame->point = ToPt3D(d.point);
    frame->direction = ToPt3D(d.direction);
    frame->size1 = d.size1;
    frame->size2 = d.size2;
  }
  if (faceCount) *faceCount = static_cast<int>(kern::Faces(*body).size());
  return d.surfaceKind;
}

bool FindFaceFirstEdgeAndNeighbour(EntData* entity, int faceId, int* edgeId, int* neighbourId) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return false;
  const kern::Ref face = FindFaceById(body, faceId, false);
  if (face.IsNull()) return false;
  const std::vector<kern::Ref> edges = kern::FaceEdges(face);
  if (edges.empty()) return false;
  if (edgeId) *edgeId = IdOf(edges.front());
  int neighbour = 0;
  // Takes the first face of the edge that is not the face asked about. The neighbour stays 0 when
  // there is no such face, as on an open border, and is also 0 when that face carries no id, yet
  // the function still answers true.
  for (const kern::Ref& other : kern::EdgeFaces(edges.front()))
    if (!(other == face)) {
      neighbour = IdOf(other);
      break;
    }
  if (neighbourId) *neighbourId = neighbour;
  return true;
}

bool ClosestPointOnEntityFacesByRecord(EntData* entity, const Pt3D& point, int* faceId, Pt3D* nearest, double* u,
                                       double* v) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return false;
  kern::Ref face;
  kern::Pt at;
  double fu = 0, fv = 0;
  if (!kern::NearestFace(*body, kern::Pt{point.x, point.y, point.z}, face, at, fu, fv).ok()) return false;
  // Can be 0 on success, when the nearest face has no id; rely on the return value, not on the id.
  if (faceId) *faceId = IdOf(face);
  if (nearest) *nearest = ToPt3D(at);
  if (u) *u = fu;
  if (v) *v = fv;
  return true;
}

void GetEntityFaceIds(EntData* entity, std::vector<int>& ids) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return;
  // Appends without clearing the vector. A face without an id adds a 0, so the entries added keep
  // step with the body's faces.
  for (const kern::Ref& face : kern::Faces(*body)) ids.push_back(IdOf(face));
}
