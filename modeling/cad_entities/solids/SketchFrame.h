#pragma once
// What a sketch solid (subtype 237) keeps of its sketch: the frame its plane
// lies in, where it sits on its support face, and the layers its sketch
// mode shows.
#include <array>
#include <cstdint>

#include "math/pt3d.h"

struct SketchFrame {
  Pt3D normal{0, 0, 1};
  Pt3D xDir{1, 0, 0};
  // Distance of the sketch plane from the support face along its normal.
  double offset = 0.0;
  // Persistent id of the support face; 0 for a sketch on no support.
  std::int32_t supportFaceId = 0;
  double supportFaceU = 0.0, supportFaceV = 0.0;
  // Member, constraint, third and fifth layer ids, in that order; the sketch
  // solid itself sits on its sketch layer (the entity's own layer).
  std::array<std::int16_t, 4> layerIds{};
  std::array<std::uint8_t, 2> layerShown{};
};
