/*
 * Gives one entity the render property, decal and attached light links of another, as XformEntity
 * needs when a linked copy takes a kernel surface's place. The links to add are gathered first and
 * then made, with the link chains of both entities and of each linked one recorded for undo
 * beforehand.
 */
#include <initializer_list>
#include <vector>

#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "misc/transform/TransformUndo.h"
#include "misc/transform/XformEntities.h"

namespace {

bool HasLink(EntData* entity, std::uint8_t kind, const EntData* other) {
  EntData* linked = nullptr;
  for (int n = 1; LINK_GetCLink(entity->Links, kind, n, &linked); ++n)
    if (linked == other) return true;
  return false;
}

// Links the target to what the source is linked to by the kinds; links the
// target has already are not made twice.
void CopyLinksOfKinds(EntData* source, EntData* target, std::initializer_list<std::uint8_t> kinds) {
  struct Found {
    EntData* entity;
    std::uint8_t kind;
  };
  // Gathering first keeps the walk apart from the changes, and lets a call with nothing to add
  // return without touching undo.
  std::vector<Found> found;
  for (const std::uint8_t kind : kinds) {
    EntData* other = nullptr;
    for (int n = 1; LINK_GetCLink(source->Links, kind, n, &other); ++n)
      if (other && !HasLink(target, kind, other)) found.push_back({other, kind});
  }
  if (found.empty()) return;
  UndoLinks(source);
  UndoLinks(target);
  for (const Found& f : found) {
    UndoLinks(f.entity);
    LINK_AddLink(target, f.entity, f.kind, 0, f.kind == LINK_LIGHT_ATTACHED ? LinkFlag::kReference
                                                                            : LinkFlag::kSharedReference);
  }
}

}  // namespace

// Null or identical arguments are reported and nothing is linked; two null pointers trigger all
// three reports.
void CopyRenderLinks(EntData* source, EntData* target) {
  if (!source || !target || source == target) {
    if (source == target) AssertFailed("pEntTo!=pEntFrom", __FILE__, __LINE__);
    if (!target) AssertFailed("pEntTo", __FILE__, __LINE__);
    if (!source) AssertFailed("pEntFrom", __FILE__, __LINE__);
    return;
  }
  CopyLinksOfKinds(source, target, {LINK_RENDER_PROPS, LINK_RENDER_DECAL, LINK_LIGHT_ATTACHED});
}
