#include <cstdint>

#include "base/msglog.h"
#include "rurarivadev/zolRenderWorld.h"

// Entities and lights do not reach the kit yet: every hand-over says so once
// and adds nothing.
namespace {
void SayNotAvailable(const char* what) {
  MSGLOG_Info(what, __FILE__, __LINE__);
}
}  // namespace

std::int16_t zolRenderWorld::_AddEntity(EntData*, zolProgressDlgC*, zolRenderMaterial*) {
  static bool told = false;
  if (!told) {
    told = true;
    SayNotAvailable("Handing model entities to the renderer is not available yet.");
  }
  return 0;
}

std::int16_t zolRenderWorld::AddLightEntity(LightClass*, double) {
  static bool told = false;
  if (!told) {
    told = true;
    SayNotAvailable("Handing light entities to the renderer is not available yet.");
  }
  return 0;
}

LiShaderReference zolRenderWorld::_BuildLightList(std::int16_t) {
  return nullptr;
}
