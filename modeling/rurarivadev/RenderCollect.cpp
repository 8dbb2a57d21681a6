#include <cstdint>
#include <vector>

#include "rurarivadev/RenderFilter.h"

// The entity walk of a render is not built yet: the list stays as it was.
std::int32_t RND2_CollectRenderEntities(const RenderFilterOptions&, std::vector<EntData*>* list, EntData*) {
  return list ? static_cast<std::int32_t>(list->size()) : 0;
}
