#include "cad_entities/surfaces/SurfClass.h"

SurfClass::SurfClass() { Header.SetKind(EntKind::kSurface); }

bool SurfClass::SetSurfaceDisplayType(std::int32_t type) {
  if (type < 0 || type > kMaxDisplayType) return false;
  DisplayType = type;
  ComputeExtents(0);
  return true;
}

SurfClass* AsClipPlaneSurface(EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kSurface) return nullptr;
  auto* surface = dynamic_cast<SurfClass*>(entity);
  return surface && surface->IsClipPlane() ? surface : nullptr;
}
