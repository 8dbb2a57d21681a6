#include "acis/BlendEdgeQueries.h"

#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/AcisDraw.h"
#include "acis/TopologyIds.h"
#include "kernel/Blends.h"

namespace {

// Faces whose normals are this close to parallel meet tangentially.
constexpr double kTangentCosine = 0.999;
constexpr double kMiddle = 0.5;

}  // namespace

short IsTangentEdge(kern::Body* body, const kern::Ref& edge) {
  if (!body || edge.owner != body) return 0;
  // Normals are compared with each other only, so the body's placement,
  // which turns both alike, does not change the answer.
  kern::Pt a, b;
  if (!kern::EdgeFaceNormals(edge, kMiddle, a, b).ok()) return 0;
  return std::abs(a.x * b.x + a.y * b.y + a.z * b.z) > kTangentCosine ? 1 : 0;
}

short CanBlendEdge(EntData* entity, int edgeId) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const kern::Ref edge = FindEdgeById(body, edgeId, false);
  if (edge.IsNull()) return 0;
  return IsTangentEdge(body, edge) ? 0 : 1;
}

short CollectSmoothChainIds(EntData* entity, std::int16_t draw, int edgeId, std::vector<int>* ids) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const kern::Ref edge = FindEdgeById(body, edgeId, false);
  if (edge.IsNull()) return 0;
  std::vector<kern::Ref> chain;
  if (!kern::SmoothChain(edge, chain).ok()) return 0;
  for (const kern::Ref& item : chain) {
    const int id = GetTopologyId(item);
    if (id != -1 && ids) ids->push_back(id);
    if (draw) DrawAcisItem(item);
  }
  return 1;
}
