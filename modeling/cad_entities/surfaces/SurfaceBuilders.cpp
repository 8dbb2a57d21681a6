#include "cad_entities/surfaces/SurfaceBuilders.h"

#include <array>

namespace {

std::array<SurfaceBuilder, 256>& Builders() {
  static std::array<SurfaceBuilder, 256> builders{};
  return builders;
}

}  // namespace

void SetSurfaceBuilder(std::uint8_t type, SurfaceBuilder fn) { Builders()[type] = fn; }

SurfaceBuilder SurfaceBuilderFor(std::uint8_t type) { return Builders()[type]; }
