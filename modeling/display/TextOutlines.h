#pragma once
// Characters of a text turned into closed outlines for text entities made
// into geometry: per character a row of contours, each a polygon of on-curve
// points and quadratic control points.
#include <cstdint>
#include <string>
#include <vector>

#include "display/Win2D.h"
#include "drafting/TextGlyphs.h"

struct OutlineContour {
  std::vector<float> points;        // x, y, 0 per point
  std::vector<std::uint8_t> flags;  // 1 on the curve, 0 a control point
  int count = 0;                    // points (no fixed limit)
  std::uint8_t hole = 0;
};
using OutlineRow = std::vector<OutlineContour>;
using OutlineTable = std::vector<OutlineRow>;

// The outlines of the text's characters at 120 pixels in the choice's font
// and style, into the table from row on (row -1: the character's position).
bool BuildTextOutlines(const char* text, const FontChoice& font, OutlineTable& table, int row);
// The same in the current device's font.
bool OutlineText(const char* text, OutlineTable& table, int row);
// The outlines of a text's characters in the glyph frame (120 units to the
// height) in the font with the style bits, on the current device, as texts
// keep them; control characters take a blank's place. False without a
// device or when the font gives none.
bool FetchTextGlyphs(short fontId, std::uint8_t styleBits, const std::string& text, std::vector<TextGlyph>* glyphs);
