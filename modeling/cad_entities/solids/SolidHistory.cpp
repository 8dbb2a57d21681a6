#include "cad_entities/solids/SolidHistory.h"

#include <unordered_set>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"

EntData* FindTopSolid(EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kSolid) return entity;
  std::unordered_set<const EntData*> seen{entity};
  EntData* top = entity;
  EntData* next = nullptr;
  for (EntData* at = entity; GetSplitPiece(at, 1, &next, true) && next && seen.insert(next).second; at = next)
    if (next->Header.Kind == EntKind::kSolid) top = next;
  return top;
}

bool IsIntermediateSolid(EntData* solid) {
  if (!solid || solid->Header.Kind != EntKind::kSolid || FindTopSolid(solid) == solid) return false;
  return SolidClass::IsPrimitive(solid) || LINK_CountMatching(solid, LinkDirection::kToParent, LINK_ALL) > 0;
}
