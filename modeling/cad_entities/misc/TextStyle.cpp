#include "cad_entities/misc/TextStyle.h"

#include <cmath>

void TextStyle::SetHeight(float value, float scale) {
  if (scale == 0.0f) return;
  height = std::fabs(value) / scale;
}

void TextStyle::SetAngle(float degrees) {
  if (!std::isfinite(degrees)) {
    angle = 0.0f;
    return;
  }
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a == 0.0f && degrees > 0.0f) a = 360.0f;
  angle = a;
}
