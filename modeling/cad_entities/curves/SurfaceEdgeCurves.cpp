/*
 * Makes curve entities out of body edges. CurveOfKernelEdge does the copying for both uses:
 * FillSurfaceEdgeCurves keeps the curves in the surface as a cache, and MakeBodyEdgeCurve hands a
 * single one to the caller. FindSurfaceEdgeCurve refreshes the cache before searching it, so its
 * answer points into the surface and lasts only until the list is next cleared.
 */
#include "cad_entities/curves/SurfaceEdgeCurves.h"

#include <memory>
#include <new>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/EdgeCurveLists.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/EdgePieces.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kSurfaceEdgeCurvesEdgeCurveSubtype = 1;

}  // namespace

std::unique_ptr<EntData> CurveOfKernelEdge(const kern::Ref& edge, std::int32_t id, std::uint8_t level) {
  kern::BodyPtr copy;
  if (!kern::EdgeCopy(edge, copy).ok() || !copy) return nullptr;
  const std::vector<kern::Ref> edges = kern::Edges(*copy);
  // The id is put on the copy's edge as well; if that fails no curve is made, so the entity's
  // edgeId and its body do not disagree.
  if (edges.empty() || (id > 0 && !kern::SetId(edges.front(), id).ok())) return nullptr;
  auto curve = std::unique_ptr<ACurveClass>(new (std::nothrow) ACurveClass);
  if (!curve) return nullptr;
  curve->Header.SetSubType(kSurfaceEdgeCurvesEdgeCurveSubtype);
  curve->Header.Member = 1;
  curve->Header.DisplayLevel = level;
  curve->edgeId = id;
  // The face ids are read from the original edge, not from the copy.
  SetEdgeFaceIds(curve.get(), edge);
  ReplaceAcisEntity(curve.get(), copy.release(), 0);
  return curve;
}

int FillSurfaceEdgeCurves(ASurfClass* surface) {
  if (!surface) return 0;
  kern::Body* body = surface->Body;
  if (!body) {
    surface->EdgeCurves.clear();
    surface->EdgeCurvesSource = {};
    return 0;
  }
  // The body's address alone would miss edits made in place, so the generation is compared as
  // well.
  const ASurfClass::BodyState now{body, body->Generation()};
  if (surface->EdgeCurvesSource == now) return static_cast<int>(surface->EdgeCurves.size());
  surface->EdgeCurves.clear();
  for (const kern::Ref& edge : kern::Edges(*body)) {
    const int id = kern::GetId(edge);
    if (id <= 0) continue;
    if (std::unique_ptr<EntData> curve = CurveOfKernelEdge(edge, id, surface->Header.DisplayLevel))
      surface->EdgeCurves.push_back(std::move(curve));
  }
  // Recorded even when some edges gave no curve, so those are not tried again until the body
  // changes.
  surface->EdgeCurvesSource = now;
  return static_cast<int>(surface->EdgeCurves.size());
}

EntData* FindSurfaceEdgeCurve(EntData* surface, std::int32_t edgeId) {
  auto* owner = dynamic_cast<ASurfClass*>(surface);
  if (!owner || edgeId == 0) return nullptr;
  FillSurfaceEdgeCurves(owner);
  for (const std::unique_ptr<EntData>& e : owner->EdgeCurves) {
    const auto* curve = dynamic_cast<const CurveClass*>(e.get());
    if (curve && curve->edgeId == edgeId) return e.get();
  }
  return nullptr;
}

std::unique_ptr<EntData> MakeBodyEdgeCurve(EntData* entity, std::int32_t edgeId) {
  kern::Body* body = entity && edgeId != 0 ? GetAcisEntity(entity) : nullptr;
  if (!body) return nullptr;
  const kern::Ref edge = FindEdgeById(body, edgeId, false);
  if (edge.IsNull()) return nullptr;
  return CurveOfKernelEdge(edge, edgeId, entity->Header.DisplayLevel);
}
