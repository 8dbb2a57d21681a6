#include "cad_entities/core/ActiveContext.h"

#include "cad_entities/core/EntData.h"

namespace {
bool gDrawingActive = false;
AttachToActiveViewFn gAttach = nullptr;
}  // namespace

bool IsEntityInActiveContext(const EntData* entity) {
  if (!entity) return false;
  return entity->Header.TestBits(EntBits::kDrawingViewMark, 0) == (gDrawingActive ? 1 : 0);
}

void SetDrawingContextActive(bool on) { gDrawingActive = on; }
bool IsDrawingContextActive() { return gDrawingActive; }

void SetAttachToActiveViewHook(AttachToActiveViewFn fn) { gAttach = fn; }

void AttachToActiveView(EntData* entity) {
  if (entity && gAttach) gAttach(entity);
}
