/*
 * Turns unit-range doubles into colour bytes, greys out black and white for shading, and moves the
 * three bytes through a model stream. Write and Read mirror each other: r, g, b in that order,
 * with section marks in text mode only, so a change to one needs the same change in the other.
 */
#include "math/RGBColor.h"

#include <algorithm>

#include "math/pt3d.h"

namespace {

// Clamping first keeps the cast within a byte; 0.5 becomes 127.5 and is stored as 127.
std::uint8_t ColorByte(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0); }

// The stream carries signed chars: 200 goes out as -56 and AsByte brings back 200.
std::int8_t AsChar(int v) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(v)); }
std::uint8_t AsByte(std::int8_t v) { return static_cast<std::uint8_t>(v); }

}  // namespace

void RGBColor::SetFromDoubles(double red, double green, double blue) {
  r = ColorByte(red);
  g = ColorByte(green);
  b = ColorByte(blue);
}

void RGBColor::SetFromVector(const Pt3D& v) { SetFromDoubles(v.x, v.y, v.z); }

RGBColor ShadedFaceColor(RGBColor color) {
  if (color == RGBColor{0, 0, 0}) return {120, 120, 120};
  if (color == RGBColor{255, 255, 255}) return {150, 150, 150};
  return color;
}

short RGBColor::Write(ModelStream* stream, short mode) const {
  if (!stream) return 0;
  const bool text = ModelStreamIsText(mode);
  if (text) ModelWriteSectionBegin(stream, mode, "RGB8");
  ModelWriteChar(stream, mode, AsChar(r));
  ModelWriteChar(stream, mode, AsChar(g));
  ModelWriteChar(stream, mode, AsChar(b));
  if (text) ModelWriteSectionEnd(stream, mode);
  return 1;
}

short RGBColor::Read(ModelStream* stream, short mode) {
  if (!stream) return 0;
  const bool text = ModelStreamIsText(mode);
  if (text) ModelReadSectionBegin(stream, mode);
  r = AsByte(ModelReadChar(stream, mode));
  g = AsByte(ModelReadChar(stream, mode));
  b = AsByte(ModelReadChar(stream, mode));
  if (text) ModelReadSectionEnd(stream, mode);
  return 1;
}
