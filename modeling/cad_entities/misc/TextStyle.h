#pragma once
#include <cstdint>

// Style of a text: preset size index, font, style bits, height and angle.
struct TextStyle {
  std::int16_t presetIndex = 0;
  std::int16_t fontId = 0;
  std::uint8_t styleBits = 0;
  float height = 0.0f;
  float angle = 0.0f;  // degrees, kept in 0..360

  // Height = |value| / scale. The preset index follows the height in screen
  // pixels of the current view; without views it keeps its value.
  void SetHeight(float value, float scale);
  void SetAngle(float degrees);
};
