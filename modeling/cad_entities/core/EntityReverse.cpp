#include "cad_entities/core/EntityReverse.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"

void ReverseEntity(EntData* entity) {
  if (!entity) return;
  entity->ReverseDirection();
  for (int n = 1;; ++n) {
    EntData* decal = nullptr;
    if (!LINK_GetPLink(entity->Links, LINK_RENDER_DECAL, n, &decal) || !decal) break;
    decal->Regenerate();
  }
}
