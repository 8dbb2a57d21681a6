#include "cad_entities/solids/SolidHistory.h"

#include <unordered_set>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"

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

namespace {

constexpr unsigned char kSolidSubtypeCopy = 220;

}  // namespace

EntData* GetFeatureSource(EntData* entity, short* throughCopy) {
  if (throughCopy) *throughCopy = 0;
  EntData* root = FindRootSolid(entity);
  if (!root || !entity) return nullptr;
  EntData* found = nullptr;
  if (root->Header.Kind != EntKind::kSolid || root->Header.SubType != kSolidSubtypeCopy)
    return LINK_GetPLink(entity->Links, LINK_ALL, 1, &found) ? found : nullptr;
  if (!LINK_GetPLink(root->Links, LINK_SOLID_HISTORY, 1, &found) || !found) {
    EntData* original = nullptr;
    found = nullptr;
    if (!LINK_GetPLink(root->Links, LINK_COPY, 1, &original) || !original ||
        !LINK_GetPLink(original->Links, LINK_SOLID_HISTORY, 1, &found) || !found)
      return nullptr;
  }
  if (throughCopy) *throughCopy = 1;
  return FindTopSolid(found);
}
