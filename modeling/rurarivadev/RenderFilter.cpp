/*
 * Sorts entities by kind into line-like, surface-like or neither, and combines that with the
 * caller's options, the layer name, ownership and visibility to decide whether one is rendered.
 */
#include "rurarivadev/RenderFilter.h"

#include <cstring>

#include "base/IString.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"

int RND2_RenderClassOfEntity(const EntData* entity) {
  if (!entity) return 0;
  switch (entity->Header.Kind) {
    case 1: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 16: case 17:
    case 26: case 31: case 32: case 33: case 37:
      return 1;
    case 2: case 3: case 4: case 15: case 20: case 22:
      return 2;
    default:
      return 0;
  }
}

std::int16_t RND2_IsWantedRenderClass(const EntData* entity, const RenderFilterOptions& options) {
  const int kind = RND2_RenderClassOfEntity(entity);
  // Class 0 matches neither option, so a null entity or an unlisted kind is never wanted.
  return (options.includeLines && kind == 1) || (options.includeSurfaces && kind == 2) ? 1 : 0;
}

std::int16_t RND2_PassesRenderFilter(EntData* entity, const RenderFilterOptions& options) {
  if (!entity) return 0;
  if (options.excludeByLayerName) {
    const char* excluded = gStringTable ? gStringTable->GetString(3740) : "";
    char layer[256] = {};
    // The excluded text must not be empty, because strstr finds an empty string in every name and
    // would drop every entity whose layer name was read.
    if (*excluded && EntApi::GetLayerName(entity, layer, sizeof layer) == EntApi::kDone &&
        std::strstr(layer, excluded))
      return 0;
  }
  if (entity->Header.Owner != 0) return 0;
  return RND2_IsWantedRenderClass(entity, options) && entity->IsVisible() ? 1 : 0;
}
