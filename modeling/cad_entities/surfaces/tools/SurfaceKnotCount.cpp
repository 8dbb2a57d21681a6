#include "cad_entities/surfaces/tools/SurfaceKnotCount.h"

#include <algorithm>

#include "cad_entities/surfaces/tools/SurfaceFieldValues.h"

std::int16_t gUniformKnotCount = 6;

void UniformKnotCountHandler(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t) {
  double typed = 0;
  if (!ReadSurfaceFields(texts, 1, &typed)) return;
  gUniformKnotCount = static_cast<std::int16_t>(std::clamp(typed, 0.0, static_cast<double>(kMostKnotIntervals)));
}
