#pragma once
// The stroke font: polyline glyphs read from "plotter.txt" of the
// environment folder into 255 slots (character codes 0 to 254).
//
// File form, read line by line: a line whose first or second character is
// '#' is a comment where a glyph header is expected; a glyph header "code
// width"; a line with the stroke count (0 to 10); per stroke a line "points
// mode" (mode 1 sets every pen flag, 2 sets them alternately from the first,
// others none) and then 2 x points numbers x y x y ... across any line
// breaks, the rest of the last line skipped. Reading stops at the end, at a
// line that does not read, or at a value out of range; the glyphs read
// before stay.
#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

struct PlotterPoint {
  float x = 0, y = 0;  // glyph frame: the file's values times 120
  float z = 0;         // the glyph's width
};

struct PlotterStroke {
  std::vector<PlotterPoint> points;
  std::vector<std::uint8_t> penFlags;  // one per point
};

struct PlotterGlyph {
  float width = 0;
  std::vector<PlotterStroke> strokes;
};

class PlotterGlyphTable {
 public:
  static constexpr int kSlots = 255;
  static constexpr int kMostStrokes = 10;
  static constexpr int kMostPoints = 20;
  static constexpr float kFrame = 120.0f;

  // Clears the table and reads the glyphs; answers the number stored.
  int Read(std::istream& in);
  void Clear();
  // The glyph of a code; null when there is none.
  const PlotterGlyph* Glyph(int code) const;
  void Put(int code, std::unique_ptr<PlotterGlyph> glyph);

 private:
  std::array<std::unique_ptr<PlotterGlyph>, kSlots> slots_;
};

// Loads "plotter.txt" into the program's stroke font the first time it is
// asked; a missing file leaves only an empty blank. True when the file was read.
bool LoadPlotterFont();
// Loads the program's stroke font from a stream instead (once loaded, the
// file is not read).
void LoadPlotterFontFrom(std::istream& in);
// Empties the program's stroke font; the next use reads the file again.
void FreePlotterFont();
// The program's stroke font, loaded on first use.
const PlotterGlyphTable& PlotterGlyphs();
