/*
 * Keeps one older builder per construction type in a table shared by installing and building:
 * ChainSurfaceBuilder fills the type's slot, and BuildWithFallback runs what it finds there for a
 * surface the newer builder passes on.
 */
#include "cad_entities/curves/SurfaceBuilderChain.h"

#include <array>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

std::array<SurfaceBuilder, 256>& Fallbacks() {
  static std::array<SurfaceBuilder, 256> fallbacks{};
  return fallbacks;
}

}  // namespace

zolList LiveParents(ASurfClass* surface, std::uint8_t kind) {
  zolList parents;
  EntData* parent = nullptr;
  for (int n = 1; LINK_GetPLink(surface->Links, kind, n, &parent); ++n)
    if (!parent->Header.IsDeleted(1)) parents.Add(parent);
  return parents;
}

void ChainSurfaceBuilder(std::uint8_t type, SurfaceBuilder builder, SurfaceBuilder (*current)(std::uint8_t type),
                         void (*install)(std::uint8_t type, SurfaceBuilder builder)) {
  const SurfaceBuilder before = current(type);
  // Installing the same builder again must not make it its own fallback, or BuildWithFallback
  // could call it without end.
  if (before != builder) Fallbacks()[type] = before;
  install(type, builder);
}

bool BuildWithFallback(std::uint8_t type, ASurfClass* surface) {
  const SurfaceBuilder fallback = Fallbacks()[type];
  // The qualified call skips virtual dispatch, so an override in ASurfClass is not entered from
  // here.
  return fallback ? fallback(surface) : surface->EntData::Regenerate();
}
