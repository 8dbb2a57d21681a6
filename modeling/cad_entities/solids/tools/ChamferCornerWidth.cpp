/*
 * Builds two kinds of chamfer feature from a list of picks on one solid. Both functions take the
 * first pick's solid as the target, fill a new BlendSolidClass with edge records, then write its
 * values and mode. CreateFeatureSolid comes last, so that everything the feature carries is in
 * place by then. Null comes back for an empty list, for no usable edge and for a failed creation.
 */
#include "cad_entities/solids/tools/ChamferCornerWidth.h"

#include <new>
#include <set>
#include <vector>

#include "acis/BlendEdgeQueries.h"
#include "acis/EdgeFaceIds.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/EdgeOrientation.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

constexpr std::uint8_t kChamfer = 211;
constexpr std::int16_t kCornerMode = 21;
constexpr std::int16_t kConstantWidthMode = 51;

}  // namespace

SolidClass* CreateCornerChamfer(std::span<const PickRecord> picks) {
  if (picks.empty() || !picks[0].Entity) return nullptr;
  EntData* target = picks[0].Entity;
  auto* feature = new (std::nothrow) BlendSolidClass;
  if (!feature) return nullptr;
  const double distance = ChamferToolValues().dist[0];
  if (!BlendCornerEdges(target, feature, picks[0].HitPoints[0], distance)) {
    // The feature has not reached CreateFeatureSolid yet, so it still belongs to this function and
    // must be freed here.
    delete feature;
    return nullptr;
  }
  SolidData& d = feature->data;
  d.params[0] = distance;
  d.S2 = kCornerMode;
  d.S3 = SolidTools().remoteInts;
  const bool made = CreateFeatureSolid(feature, target, nullptr, kChamfer, LINK_SOLID_FILLET, false, kChamferUndoText);
  return made ? feature : nullptr;
}

SolidClass* CreateWidthChamfer(std::span<const PickRecord> picks) {
  if (picks.empty() || !picks[0].Entity) return nullptr;
  EntData* target = picks[0].Entity;
  // Edges of other solids are left out; a face stands for its edges rather
  // than being read as an edge id.
  std::set<int> ids;
  CollectPickedEdgeIds(picks, target, ids, false);
  // -1 stands for no edge, so it must not become a record of its own.
  ids.erase(-1);
  if (ids.empty()) return nullptr;
  auto* feature = new (std::nothrow) BlendSolidClass;
  if (!feature) return nullptr;
  const SolidToolState& tools = SolidTools();
  for (int id : ids) {
    int face1 = -1, face2 = -1;
    GetEntityEdgeFaceIds(target, id, &face1, &face2);
    SetBlendEdge(feature, id, face1, face2, tools.chainDist, tools.smoothChain);
  }
  if (tools.smoothChain) {
    // The chain the width follows, shown in the highlight colour.
    std::vector<int> chain;
    // The first hit may be a face's id, or an id that was not collected. The lowest id of the set,
    // which cannot be empty here, then starts the chain.
    const int first = ids.count(picks[0].FirstHit()) ? picks[0].FirstHit() : *ids.begin();
    CollectSmoothChainIds(target, 1, first, &chain);
  }
  SolidData& d = feature->data;
  d.params[0] = tools.chainDist;
  d.params[1] = 0;
  d.params[2] = 0;
  d.S2 = kConstantWidthMode;
  d.S3 = tools.remoteInts;
  const bool made = CreateFeatureSolid(feature, target, nullptr, kChamfer, LINK_SOLID_FILLET, false, kFeatureUndoText);
  return made ? feature : nullptr;
}
