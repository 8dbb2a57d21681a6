/*
 * Finds the entity that carries a part's attribute sets and copies those sets from one part to
 * another. The copy first collects the source's sets, then has the target's carrier made, then
 * copies, appends, links and records each set in turn. It needs the current entity list, while
 * undo recording is optional.
 */
#include "drafting/AttributeLinks.h"

#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "math/Xform3D.h"

EntData* AttributeCarrier(EntData* part, bool create) {
  if (!part) return nullptr;
  if (part->Header.Kind != EntKind::kSolid) return part;
  EntData* container = SolidFeatureRebuild(part, create ? 1 : 0);
  return container ? container : part;
}

int CopyAttributeSets(EntData* from, EntData* to) {
  if (!from || !to || !gEntList) return 0;
  // A solid without a part entity carries no sets: none is made for it.
  from = AttributeCarrier(from, false);
  std::vector<EntData*> sets;
  EntData* other = nullptr;
  for (int n = 1; LINK_GetCLink(from->Links, LINK_ATT_BOM, n, &other); ++n)
    if (other && !other->Header.Deleted && other->Header.Kind == EntKind::kAttribute) sets.push_back(other);
  if (sets.empty()) return 0;
  // Reached only when there is a set to copy, so a solid gets no part entity for nothing.
  to = AttributeCarrier(to, true);
  if (!to || to == from) return 0;
  const Xform3D identity = Xform3D().SetIdentity();
  int made = 0;
  for (EntData* set : sets) {
    EntData* twin = set->Copy(identity);
    if (!twin) continue;
    // Until the list accepts the twin it belongs to this loop, which deletes it on refusal.
    if (!gEntList->Append(twin)) {
      delete twin;
      continue;
    }
    LINK_AddLink(to, twin, LINK_ATT_BOM, 0, LinkFlag::kDependency);
    if (gUndoRecorder) gUndoRecorder->RecordCreate(twin, 0);
    ++made;
  }
  return made;
}
