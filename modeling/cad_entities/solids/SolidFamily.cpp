/*
 * Decides whether two solids are related by climbing to each one's root solid and comparing the
 * parents linked above those roots.
 */
#include "cad_entities/solids/SolidFamily.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"

namespace {

EntData* FirstParent(EntData* e) {
  EntData* parent = nullptr;
  return e && LINK_GetPLink(e->Links, LINK_ALL, 1, &parent) ? parent : nullptr;
}

}  // namespace

bool LINK_SolidsRelated(EntData* a, EntData* b) {
  if (!a || !b || !a->Links || !b->Links) return false;
  if (a->Header.Kind != EntKind::kSolid || b->Header.Kind != EntKind::kSolid) return false;
  EntData* ra = FindRootSolid(a);
  EntData* rb = FindRootSolid(b);
  EntData* pa = FirstParent(ra);
  EntData* pb = FirstParent(rb);
  // pa must exist, or two roots without parents would match as null equals null.
  if (pa && pa == pb) return true;
  if (pb && (pb == ra || FirstParent(pb) == ra)) return true;
  if (pa && (pa == rb || FirstParent(pa) == rb)) return true;
  return false;
}
