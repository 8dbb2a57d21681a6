/*
 * Finds one edge by its id on an entity's kernel body, copies it into a body of its own and makes
 * a curve entity from the copy. EdgeCurveFromEntity keeps the id and links the curve to its
 * source, and MakeSolidEdgeCurve adds the kind check and the regeneration around it.
 * CurveEntityFromEdgeId converts the copy into a free entity instead.
 */
#include "cad_entities/curves/EdgeCurveFromEntity.h"

#include <new>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/EdgeCurveLists.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "kernel/Attributes.h"
#include "kernel/EdgePieces.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kEdgeCurveSubtype = 1;

}  // namespace

EntData* EdgeCurveFromEntity(EntData* entity, std::int32_t edgeId) {
  kern::Body* body = entity && edgeId != 0 ? GetAcisEntity(entity) : nullptr;
  if (!body) return nullptr;
  const kern::Ref edge = FindEdgeById(body, edgeId, false);
  kern::BodyPtr copy;
  if (edge.IsNull() || !kern::EdgeCopy(edge, copy).ok() || !copy) return nullptr;
  const std::vector<kern::Ref> edges = kern::Edges(*copy);
  if (edges.empty() || !kern::SetId(edges.front(), edgeId).ok()) return nullptr;
  auto* curve = new (std::nothrow) ACurveClass;
  if (!curve) return nullptr;
  curve->Header.SetSubType(kEdgeCurveSubtype);
  curve->Header.Member = 1;
  curve->edgeId = edgeId;
  curve->PId = edgeId;
  // The face ids are read from the original edge, since the copy is made from the edge alone.
  SetEdgeFaceIds(curve, edge);
  ReplaceAcisEntity(curve, copy.release(), 0);
  // The link comes after the last step that can fail, so no early return leaves one behind.
  LINK_AddLink(entity, curve, LINK_EDGE_SURF, 0, 1);
  return curve;
}

EntData* MakeSolidEdgeCurve(EntData* entity, std::int32_t edgeId) {
  const int kind = entity ? entity->Header.Kind : EntKind::kNone;
  if (kind != EntKind::kSolid && kind != EntKind::kKernelSurface) return nullptr;
  // Brought up to date before the lookup, because the id is searched on the body as it stands
  // then.
  if (kind == EntKind::kSolid && entity->Header.OutOfDate) entity->Regenerate();
  EntData* curve = EdgeCurveFromEntity(entity, edgeId);
  if (curve) curve->Regenerate();
  return curve;
}

short CurveEntityFromEdgeId(EntData* entity, std::int32_t edgeId, EntData** out) {
  if (out) *out = nullptr;
  kern::Body* body = entity && out ? GetAcisEntity(entity) : nullptr;
  if (!body) return 0;
  const kern::Ref edge = FindEdgeById(body, edgeId, false);
  kern::BodyPtr copy;
  if (edge.IsNull() || !kern::EdgeCopy(edge, copy).ok() || !copy) return 0;
  return EdgeToCurveEntity(kern::FirstEdge(*copy), nullptr, EdgeCurveMode::kBSplineOrKernelCurve,
                           entity->Header.DisplayLevel, out);
}
