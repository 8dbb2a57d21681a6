#pragma once
// What shapes a light's beam beyond its kind: a projector's slide and a
// goniometric light's emission table.
#include <cstdint>
#include <memory>
#include <vector>

#include "renderkit/LiShading.h"

// Relative intensities over horizontal angles (degrees, 0 to 360, from the
// light's x axis towards its y axis) and vertical angles (0 to 180, from
// its axis), values by horizontal angle then vertical.
struct LiEmissionTable {
  std::vector<float> horizontal, vertical, values;
};
// The table of an emission set; none for a handle the kit does not hold.
std::shared_ptr<const LiEmissionTable> LiFindEmission(LiEmissionSet set);
// The table's value along the direction, given in the light's frame (x, y
// and its axis z), interpolated between the angles given; whole turns
// repeat, and horizontal angles past the last given take the nearest.
float LiEmissionAt(const LiEmissionTable& table, const float direction[3]);

struct LiSlide {
  LiImageObjectCopy picture;
  float right[3] = {1, 0, 0}, up[3] = {0, 1, 0}, forward[3] = {0, 0, -1};
  float halfWidth = 1;  // tan of half the beam angle, across the picture's width
};
// The slide's colour that the light sends along the direction (from the
// light); black outside the picture.
LiRgb LiSlideColour(const LiSlide& slide, const float direction[3]);
