#include <cstdint>

#include "rurarivadev/zolRenderWorld.h"

std::int16_t zolRenderWorld::AddObject(EntData* entity, zolProgressDlgC* progress, zolRenderMaterial* material) {
  return _AddEntity(entity, progress, material);
}
