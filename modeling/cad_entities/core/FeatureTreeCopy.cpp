#include "cad_entities/core/FeatureTreeCopy.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "math/Xform3D.h"

namespace {

void DeleteAll(std::vector<EntData*>* made) {
  for (EntData* e : *made) delete e;
  made->clear();
}

}  // namespace

bool CopyFeatureTree(EntData* entity, std::vector<EntData*>* made, EntData** top) {
  if (top) *top = nullptr;
  if (!entity || !made) return false;
  made->clear();
  const Xform3D identity = Xform3D().SetIdentity();
  EntData* copy = entity->Copy(identity);
  if (!copy) return false;
  made->push_back(copy);
  EntData* history = nullptr;
  if (LINK_GetCLink(entity->Links, LINK_SOLID_HISTORY, 1, &history) && history && !history->Header.Deleted) {
    EntData* historyCopy = history->Copy(identity);
    if (!historyCopy) {
      // Nothing half made stays behind.
      DeleteAll(made);
      return false;
    }
    made->push_back(historyCopy);
    LINK_AddLink(copy, historyCopy, LINK_SOLID_HISTORY, 0, 0);
  }
  if (top) *top = copy;
  return true;
}
