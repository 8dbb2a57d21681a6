#include <cstdint>

#include "base/msglog.h"
#include "rurarivadev/zolRenderWorld.h"

// A render of the world does not run yet: it says so once and fails.
std::int16_t zolRenderWorld::ExecuteRender(LiImage, std::int32_t, std::int32_t, std::int16_t, std::int16_t, LiShader) {
  static bool told = false;
  if (!told) {
    told = true;
    MSGLOG_Info("Rendering is not available yet.", __FILE__, __LINE__);
  }
  return 0;
}

std::int16_t zolRenderWorld::RenderToWin() {
  return ExecuteRender(nullptr, OutputHeight, OutputWidth, 1, 1, nullptr);
}
