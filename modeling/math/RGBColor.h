#pragma once
// The three-byte colour used throughout the program.
#include <cstdint>

#include "files/stream/ModelStream.h"

struct Pt3D;

struct RGBColor {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const RGBColor&, const RGBColor&) = default;

  // Each value is clamped to 0..1 and stored as value * 255, truncated.
  void SetFromDoubles(double red, double green, double blue);
  void SetFromVector(const Pt3D& v);
  static short Compare(const RGBColor& a, const RGBColor& b) { return a == b ? 1 : 0; }
  static bool Differs(const RGBColor& a, const RGBColor& b) { return !(a == b); }

  // The "RGB8" section of the model file.
  short Write(ModelStream* stream, short mode) const;
  short Read(ModelStream* stream, short mode);
};

// The colour a face is shaded in for the colour it is drawn in: black and
// white, which light cannot shade, become greys (120 and 150). Exports that
// carry a surface colour write this one, so that they show what the window
// shows.
RGBColor ShadedFaceColor(RGBColor color);
