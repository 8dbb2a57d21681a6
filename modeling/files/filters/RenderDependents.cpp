/*
 * Extends the selection for the lifetime of one object. The constructor finds the decals and
 * properties linked to selected entities, selects them and remembers which it marked; the
 * destructor unselects just those.
 */
#include "files/filters/RenderDependents.h"

#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"

namespace {

constexpr std::uint8_t kDependants = 1;

// Where the render links of an entity hang: a solid's history companion, a
// surface itself, nothing for other kinds.
EntData* RenderLinkHolder(EntData* entity) {
  switch (entity->Header.Kind) {
    case EntKind::kSolid: return SolidFeatureRebuild(entity, 0);
    case EntKind::kSurface:
    case EntKind::kKernelSurface: return entity;
    default: return nullptr;
  }
}

}  // namespace

RenderDependentsSelection::RenderDependentsSelection() {
  if (!gEntList) return;
  // Collected before anything is marked, so that a dependant marked below is not itself taken as a
  // selected entity.
  std::vector<EntData*> selected;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (entity->Header.Selected && !entity->Header.Deleted) selected.push_back(entity);
  }
  for (EntData* entity : selected) {
    EntData* holder = RenderLinkHolder(entity);
    if (!holder) continue;
    for (std::uint8_t kind : {LINK_RENDER_DECAL, LINK_RENDER_PROPS}) {
      zolList linked;
      LINK_CollectLinked(&linked, holder, kDependants, kind);
      for (int i = 0; i < linked.Count(); ++i) {
        auto* dependant = static_cast<EntData*>(linked.Get(i));
        // Skipping those already selected keeps the user's own selection out of marked_, and
        // enters a dependant shared by two holders once.
        if (!dependant || dependant->Header.Selected) continue;
        dependant->Header.Selected = 1;
        marked_.push_back(dependant);
      }
    }
  }
}

RenderDependentsSelection::~RenderDependentsSelection() {
  for (EntData* entity : marked_)
    if (gEntList && gEntList->Find(entity)) entity->Header.Selected = 0;
}
