#pragma once
// The builders of kernel surfaces by construction type (the surface's
// subtype byte). The code that holds the builders (above this library)
// installs one per type; ASurfClass::Regenerate runs the one for its type.
#include <cstdint>

class ASurfClass;

// The text logged when a surface's type has no builder installed.
constexpr std::uint32_t kRebuildNotAvailableText = 6348;

// Builds the surface's body again from its construction data and binds it
// in place of the old one (ids kept); false, with the old body kept, when
// the build fails or is not available.
using SurfaceBuilder = bool (*)(ASurfClass* surface);

// Installs (or, with null, removes) the builder of one construction type.
void SetSurfaceBuilder(std::uint8_t type, SurfaceBuilder fn);
// The builder installed for the type; null when there is none.
SurfaceBuilder SurfaceBuilderFor(std::uint8_t type);
