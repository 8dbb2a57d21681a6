/*
 * Follows feature history links from a solid to the last acceptable solid built on it.
 */
#include "cad_entities/solids/SolidTop.h"

#include <unordered_set>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"

namespace {

EntData* NextFeature(const EntData* feature) {
  for (const LinkRecord* r = feature->Links; r; r = r->next)
    if (r->other && r->direction == LinkDirection::kToChild && r->flag == LinkFlag::kFeatureHistory &&
        r->other->Header.Kind == EntKind::kSolid)
      return r->other;
  return nullptr;
}

}  // namespace

EntData* FindTopSolid(EntData* solid, bool acceptDeleted, bool acceptMembers) {
  std::unordered_set<const EntData*> seen;
  EntData* top = solid;
  // The seen set ends a circular history. The starting solid is returned even if it is deleted
  // itself, since just its successors are tested; null gives null.
  while (top && seen.insert(top).second) {
    EntData* next = NextFeature(top);
    if (!next || (next->Header.Deleted && !acceptDeleted) || (next->Header.Member && !acceptMembers)) break;
    top = next;
  }
  return top;
}
