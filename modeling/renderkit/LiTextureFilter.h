#pragma once
// Surface textures read over the footprint a pixel covers on the surface,
// rather than at one point: pictures averaged over it, checker squares
// integrated over it in closed form (analytic anti-aliasing).
#include <cstdint>

#include "renderkit/LiShading.h"

// The bits of the style's "analytic anti aliasing features" this kit uses:
// procedural patterns, wrapped images and decal pictures. The others of
// "High" (1919) name nothing more here.
constexpr std::uint32_t kLiAnalyticPatterns = 0x1, kLiAnalyticImages = 0x2, kLiAnalyticDecals = 0x4;

struct LiTextureFilter {
  // 0 the nearest texel, 1 between the four nearest, 2 averaged over the
  // footprint; decals' pictures by their own setting.
  int imageQuality = 0, decalQuality = 0;
  bool patterns = false;  // checker squares integrated over the footprint
  // The footprint: two world vectors spanning it on the surface, and the
  // change of the primitive's own coordinates along them.
  bool footprint = false;
  float alongA[3] = {0, 0, 0}, alongB[3] = {0, 0, 0};
  float primitiveA[2] = {0, 0}, primitiveB[2] = {0, 0};
  bool Needed() const { return imageQuality == 2 || decalQuality == 2 || patterns; }
};

// The surface's colour with its decals at the point (normal n, the
// primitive's own coordinates), read as the filter says.
LiRgb LiFilteredSurfaceColour(const LiSurface& s, const float p[3], const float n[3], const float primitive[2],
                              const LiTextureFilter& filter);
