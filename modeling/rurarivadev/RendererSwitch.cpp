#include "rurarivadev/RenderSession.h"
#include "rurarivadev/zolRenderWorld.h"

std::int16_t RND2_SetRendererOn(std::int16_t on) {
  if (!on) {
    delete REN2_pRenderWorld;  // its destructor clears the pointer
    REN2_pRenderWorld = nullptr;
    return 0;
  }
  if (!REN2_pRenderWorld) REN2_pRenderWorld = new zolRenderWorld;
  return REN2_pRenderWorld ? 1 : 0;
}
