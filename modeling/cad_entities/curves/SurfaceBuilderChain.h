#pragma once
// Builders installed in front of the ones a construction type had: a
// surface whose inputs the newer builder does not find is left to the
// older one.
#include <cstdint>

#include "base/zolList.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"

class ASurfClass;

// The surface's parents of the kind that are not deleted, in link order.
zolList LiveParents(ASurfClass* surface, std::uint8_t kind);

// Installs the builder for the type through `install`, keeping the one
// `current` answers now (unless it is the same) as the type's fallback.
void ChainSurfaceBuilder(std::uint8_t type, SurfaceBuilder builder, SurfaceBuilder (*current)(std::uint8_t type),
                         void (*install)(std::uint8_t type, SurfaceBuilder builder));

// The type's fallback; without one the surface keeps its body as any
// entity regenerates.
bool BuildWithFallback(std::uint8_t type, ASurfClass* surface);
