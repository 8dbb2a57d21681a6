#pragma once
// Which entities a render hands to its world.
#include <cstdint>
#include <vector>

class EntData;

struct RenderFilterOptions {
  std::int16_t includeLines = 1;
  std::int16_t includeSurfaces = 1;
  std::int16_t excludeByLayerName = 0;  // layers named like sheets stay out
  std::int16_t spare = 0;
};

// 1 line-like, 2 surface-like, 0 neither.
int RND2_RenderClassOfEntity(const EntData* entity);
std::int16_t RND2_IsWantedRenderClass(const EntData* entity, const RenderFilterOptions& options);
// Owned entities are rendered through their owner.
std::int16_t RND2_PassesRenderFilter(EntData* entity, const RenderFilterOptions& options);

// The entities a render hands to its world, in list order: the current
// entity list's, or those linked to a drawing view (which are appended).
// Answers how many the list holds.
std::int32_t RND2_CollectRenderEntities(const RenderFilterOptions& options, std::vector<EntData*>* list,
                                        EntData* auxView);
