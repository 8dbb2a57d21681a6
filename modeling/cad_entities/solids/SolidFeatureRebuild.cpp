#include "cad_entities/solids/SolidFeatureRebuild.h"

#include <unordered_set>

#include "base/Log.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"

EntData* FindRootSolid(EntData* solid) {
  std::unordered_set<const EntData*> seen;
  EntData* root = solid;
  EntData* parent = nullptr;
  while (root && seen.insert(root).second && LINK_GetFlaggedPLink(root, 1, &parent) && parent &&
         parent->Header.Kind == EntKind::kSolid)
    root = parent;
  return root;
}

EntData* SolidFeatureRebuild(EntData* entity, bool create) {
  if (!entity || entity->Header.Kind != EntKind::kSolid) return nullptr;
  if (entity->Header.SubType == kSolidSubtypeCompanion || entity->Header.SubType == kSolidSubtypeSketch) return entity;
  EntData* root = FindRootSolid(entity);
  EntData* companion = nullptr;
  if (root && LINK_GetCLink(root->Links, LINK_SOLID_HISTORY, 1, &companion) && companion) {
    companion->Header.Deleted = 0;
    return companion;
  }
  if (create) {
    static bool reported = false;
    if (!reported) Log::Warning("Sketch-driven companion solids cannot be made: solid features are not available");
    reported = true;
  }
  return nullptr;
}
