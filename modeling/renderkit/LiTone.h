#pragma once
// The tone list as one picture reads it: operators applied in list order to
// the picture's linear light, before the colours are clamped and encoded.
#include <cstddef>
#include <vector>

#include "renderkit/LiKit.h"

struct LiToneOperator {
  enum class Kind { kExposure, kGamma, kReinhard } kind = Kind::kExposure;
  float value = 0;  // the scale 2^stops, the gamma, or the white point
};

// The installed list's operators; shaders of other classes are skipped.
std::vector<LiToneOperator> LiReadToneList();
// rgb holds three floats per pixel.
void LiApplyTone(const std::vector<LiToneOperator>& list, float* rgb, std::size_t pixels);
