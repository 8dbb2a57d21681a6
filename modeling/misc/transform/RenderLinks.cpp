#include <vector>

#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "misc/transform/TransformUndo.h"
#include "misc/transform/XformEntities.h"

namespace {

constexpr std::uint8_t kLinkRenderProps = 87;

}  // namespace

void CopyRenderLinks(EntData* source, EntData* target) {
  if (!source || !target || source == target) {
    if (source == target) AssertFailed("pEntTo!=pEntFrom", __FILE__, __LINE__);
    if (!target) AssertFailed("pEntTo", __FILE__, __LINE__);
    if (!source) AssertFailed("pEntFrom", __FILE__, __LINE__);
    return;
  }
  struct Found {
    EntData* entity;
    std::uint8_t kind;
  };
  std::vector<Found> found;
  for (const std::uint8_t kind : {kLinkRenderProps, LINK_RENDER_DECAL, LINK_LIGHT_ATTACHED}) {
    EntData* other = nullptr;
    for (int n = 1; LINK_GetCLink(source->Links, kind, n, &other); ++n)
      if (other) found.push_back({other, kind});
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
