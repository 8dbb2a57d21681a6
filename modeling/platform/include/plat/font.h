#pragma once
// The system's font families and glyph outlines.
#include <cstddef>
#include <string>
#include <vector>

#include "plat/gdi.h"

namespace plat {

struct FontFamily {
  std::string name;
  bool trueType = false;  // outlines of quadratic splines
};
// Every family the system offers, in the system's order; the program's own
// fonts (AddProgramFont) are not among them.
std::vector<FontFamily> FontFamilies();
// Makes a font file held in memory available to controls and drawing for
// the rest of the run; the family it adds, empty when the bytes are no font.
// Adding the same bytes again adds nothing and answers the same family.
std::string AddProgramFont(const unsigned char* data, std::size_t size);
// Whether the font a family draws in at its normal weight and style has
// TrueType outlines, asked of the font itself (FontFamilies asks the font
// list once for all families and the font only where the list leaves it
// open).
bool FamilyDrawsTrueType(const std::string& family);

// A glyph's outline in pixels of the font's size, y upwards from the
// baseline: each contour's points after its start, on-curve points and the
// control points of quadratic splines, then the start point again.
struct GlyphPoint {
  int x = 0, y = 0;
  bool onCurve = true;
};
struct GlyphOutline {
  std::vector<std::vector<GlyphPoint>> contours;
  int advance = 0;  // pen advance in pixels
};
// False when the font has no outline for the character.
bool OutlineGlyph(const FontSpec& font, char32_t ch, GlyphOutline* out);

}  // namespace plat
