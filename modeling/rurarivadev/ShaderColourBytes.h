#pragma once
// A kit colour (fractions 0 to 1) as the three bytes the files store,
// rounded to the nearest byte so that a colour read from bytes is written
// back as the same bytes however often it is saved.
#include <cmath>
#include <cstdint>

#include "math/RGBColor.h"
#include "math/pt3d.h"

inline std::uint8_t ShaderColourByte(double channel) {
  if (!(channel > 0)) return 0;
  if (channel >= 1) return 255;
  return static_cast<std::uint8_t>(std::lround(channel * 255.0));
}

inline RGBColor ShaderColourBytes(const Pt3D& colour) {
  RGBColor c;
  c.r = ShaderColourByte(colour.x);
  c.g = ShaderColourByte(colour.y);
  c.b = ShaderColourByte(colour.z);
  return c;
}
