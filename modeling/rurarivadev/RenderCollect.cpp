#include <cstdint>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "rurarivadev/RenderFilter.h"

namespace {

// A drawing view of this subtype renders the entities linked to it.
constexpr int kRenderedViewSubType = 6;
// The links from such a view to what it shows, walked in this order.
constexpr std::uint8_t kViewContentLinks[] = {91, 93, 97};

struct Walk {
  const RenderFilterOptions* options;
  std::vector<EntData*>* list;
};

short AppendWhenWanted(EntData* entity, void* data) {
  auto* walk = static_cast<Walk*>(data);
  if (entity && !entity->Header.Deleted && RND2_PassesRenderFilter(entity, *walk->options)) walk->list->push_back(entity);
  return 1;
}

}  // namespace

std::int32_t RND2_CollectRenderEntities(const RenderFilterOptions& options, std::vector<EntData*>* list,
                                        EntData* auxView) {
  if (!list) return 0;
  Walk walk{&options, list};
  if (auxView && auxView->Header.SubType == kRenderedViewSubType) {
    for (std::uint8_t kind : kViewContentLinks) LINK_ForEachCLink(auxView->Links, kind, AppendWhenWanted, &walk);
    return static_cast<std::int32_t>(list->size());
  }
  list->clear();
  if (!gEntList) return 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) AppendWhenWanted(e->GetEnt(), &walk);
  return static_cast<std::int32_t>(list->size());
}
