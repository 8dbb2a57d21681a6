#pragma once
#include <cstdint>

struct RGBColor {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const RGBColor&, const RGBColor&) = default;
};

// The pen an entity is drawn with.
struct Pen {
  std::int16_t styleIndex = 0;
  std::int16_t linePattern = 0;
  RGBColor color;
  float arrowLength = 0.0f;
  float arrowWidth = 0.0f;
  float weight = 0.0f;

  RGBColor GetColor() const { return color; }
  void SetColor(RGBColor c) { color = c; }
};
