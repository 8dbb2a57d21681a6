#include "cad_entities/solids/FeatureHistory.h"

#include <new>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"

namespace {

EntData* NewHistorySolid(EntData* root) {
  if (!gEntList || !root) return nullptr;
  auto* history = new (std::nothrow) SolidClass;
  if (!history) return nullptr;
  history->Header.SetSubType(kSolidSubtypeSketch);
  history->Header.Member = 1;
  history->Header.LayerId = root->Header.LayerId;
  if (root->Name && *root->Name) history->SetName(root->Name);
  if (!gEntList->Append(history)) {
    delete history;
    return nullptr;
  }
  LINK_AddLink(root, history, LINK_SOLID_HISTORY, 0, 0);
  return history;
}

}  // namespace

EntData* GetFeatureHistorySolid(EntData* entity, short create) {
  if (!entity || entity->Header.Kind != EntKind::kSolid) return nullptr;
  if (EntData* found = SolidFeatureRebuild(entity, false)) return found;
  return create ? NewHistorySolid(FindRootSolid(entity)) : nullptr;
}

bool CopyFeatureAttributes(EntData* source, EntData* copy, int parts) {
  EntData* from = GetFeatureHistorySolid(source, 0);
  EntData* to = GetFeatureHistorySolid(copy, 0);
  if (!from || !to || from == to) return false;
  if (from->Header.SubType == kSolidSubtypeCompanion || to->Header.SubType == kSolidSubtypeCompanion) return false;
  if ((parts & kFeatureName) && from->Name) to->SetName(from->Name);
  return true;
}
