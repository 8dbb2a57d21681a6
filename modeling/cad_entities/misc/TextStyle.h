#pragma once
#include <cstdint>

// Style of a text: pixel size, font, style bits, height and angle.
struct TextStyle {
  // Height in screen pixels of the current view, as last computed.
  std::int16_t pixelSize = 0;
  std::int16_t fontId = 0;
  std::uint8_t styleBits = 0;
  float height = 0.0f;
  float angle = 0.0f;  // degrees, kept in 0..360

  // Height = |value| / scale. The pixel size follows the height in screen
  // pixels of the current view; without views it keeps its value.
  void SetHeight(float value, float scale);
  // Brings the angle into 0..360 (a positive multiple of 360 stays 360); a
  // value that is not finite gives 0.
  void SetAngle(float degrees);
};
