#pragma once
// The photorealistic settings of a render world, with the defaults a world
// starts from.
#include <cstdint>

struct RenderSettingsRecord {
  std::int16_t shadows = 0;
  std::uint16_t maxGlobalReflections = 16;
  double sampleCutoff = 0.1;
  std::int16_t transparentShadows = 0;
  std::int16_t autoClip = 1;
  double clipNear = 1.0;
  double clipFar = 100.0;
  std::int16_t useAmbientLight = 1;
  std::int16_t transparency = 1;
  std::int16_t reflections = 1;
  std::int16_t antiAliasing = 0;
  std::int32_t maxRayBounces = 6;
  double rayContribution = 5.0;
  std::int16_t antiAliasEdges = 0;
  std::int32_t textureQuality = 0;
  std::int16_t antiAliasReflections = 0;
  std::int16_t antiAliasShadows = 0;
  std::int16_t overrideGlobalBounces = 0;
  std::int32_t maxReflections = 3;
  std::int32_t maxRefractions = 3;
  std::int32_t oversamplingLevel = 1;
};
