#include "acis/EdgeFaceIds.h"

#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntData.h"
#include "kernel/Topology.h"

namespace {

constexpr double kSamePoint = 1e-6;

std::vector<SolidFeature>* EdgeRecords(EntData* entity) { return entity ? entity->FeatureRecords() : nullptr; }

}  // namespace

short CollectEdgeIdsAtPoint(EntData* entity, const Pt3D& point, std::vector<int>& ids) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  for (const kern::Ref& vertex : kern::Vertices(*body)) {
    kern::Pt at;
    if (!kern::VertexPosition(vertex, at).ok()) continue;
    if (std::abs(at.x - point.x) >= kSamePoint || std::abs(at.y - point.y) >= kSamePoint ||
        std::abs(at.z - point.z) >= kSamePoint)
      continue;
    for (const kern::Ref& edge : kern::VertexEdges(vertex))
      if (const int id = GetTopologyId(edge); id != -1) ids.push_back(id);
  }
  return 1;
}

short RecordEdgeFaceIds(EntData* entity) {
  std::vector<SolidFeature>* records = EdgeRecords(entity);
  kern::Body* body = GetAcisEntity(entity);
  if (!records || !body) return 1;
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  if (records->size() != edges.size()) return 1;
  for (size_t i = 0; i < edges.size(); ++i) {
    const std::vector<kern::Ref> faces = kern::EdgeFaces(edges[i]);
    SolidFeature& record = (*records)[i];
    record.featureId = GetTopologyId(edges[i]);
    record.int3 = faces.size() > 0 ? GetTopologyId(faces[0]) : 0;
    record.int4 = faces.size() > 1 ? GetTopologyId(faces[1]) : 0;
  }
  return 1;
}

short GetEdgeFaceIds(const kern::Ref& edge, int* id1, int* id2) {
  if (edge.IsNull() || edge.kind != kern::RefKind::Edge || !kern::IsValid(edge)) return 0;
  const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
  if (faces.empty()) return 0;
  if (faces.size() == 1) {
    if (id1) *id1 = GetTopologyId(faces[0]);
    return 0;
  }
  if (id1) *id1 = GetTopologyId(faces[0]);
  if (id2) *id2 = GetTopologyId(faces[1]);
  return 1;
}

short GetEntityEdgeFaceIds(EntData* entity, int edgeId, int* id1, int* id2) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  return GetEdgeFaceIds(FindEdgeById(body, edgeId, false), id1, id2);
}
