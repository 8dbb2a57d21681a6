// Fuzz target of the stroke font file: any bytes give a table or stop early,
// never a crash; every glyph read keeps to the limits of the table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "cad_entities/misc/PlotterFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  PlotterGlyphTable table;
  const int stored = table.Read(in);
  int found = 0;
  for (int code = 0; code < PlotterGlyphTable::kSlots; ++code) {
    const PlotterGlyph* glyph = table.Glyph(code);
    if (!glyph) continue;
    ++found;
    if (glyph->strokes.size() > PlotterGlyphTable::kMostStrokes) std::abort();
    for (const PlotterStroke& s : glyph->strokes)
      if (s.points.size() > PlotterGlyphTable::kMostPoints || s.penFlags.size() != s.points.size()) std::abort();
  }
  if (found > stored || table.Glyph(PlotterGlyphTable::kSlots)) std::abort();
  return 0;
}
