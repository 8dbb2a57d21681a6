/*
 * Turns text into glyph contours, one table row per character. BuildTextOutlines selects the font,
 * and OutlineText reads it back from the current device context, so the selection has to come
 * first. FetchTextGlyphs runs both and converts the table into TextGlyph values.
 */
#include "display/TextOutlines.h"

#include <algorithm>
#include <cstring>

#include "cad_entities/misc/FontTable.h"
#include "plat/font.h"

namespace {

constexpr short kOutlineSize = 120;
// Characters whose pieces stand apart: none of them is a hole.
constexpr const char* kSeparatePieces = "!\"#%*:;=?ij";

std::u32string Decode(const char* text) {
  std::u32string out;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    char32_t c = *s++;
    // The first byte tells how many follow. For C3 A9, one follows, the mask leaves 3, and 3 * 64
    // + 0x29 gives E9. A sequence cut short ends at the first byte that does not continue it, the
    // closing zero included.
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more) c &= 0x3F >> more;
    for (; more > 0 && (*s & 0xC0) == 0x80; --more) c = (c << 6) | (*s++ & 0x3F);
    out.push_back(c);
  }
  return out;
}

}  // namespace

bool BuildTextOutlines(const char* text, const FontChoice& font, OutlineTable& table, int row) {
  SelectFont(font.font, kOutlineSize, font.style);
  return OutlineText(text, table, row);
}

bool OutlineText(const char* text, OutlineTable& table, int row) {
  if (!text) return false;
  const plat::FontSpec spec = plat::GetDcFont(CurrentDC());
  int penX = 0;
  const std::u32string chars = Decode(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    plat::GlyphOutline glyph;
    if (!plat::OutlineGlyph(spec, chars[i], &glyph)) return false;
    // A negative row starts at 0; with row 5 the third character goes to row 7.
    const std::size_t target = row < 0 ? i : static_cast<std::size_t>(row) + i;
    if (table.size() <= target) table.resize(target + 1);
    OutlineRow& out = table[target];
    out.assign(glyph.contours.size(), OutlineContour{});
    // The contour with the smallest x is the outer one.
    int outer = 0, minX = 100000;
    for (std::size_t c = 0; c < glyph.contours.size(); ++c) {
      OutlineContour& oc = out[c];
      for (const plat::GlyphPoint& p : glyph.contours[c]) {
        oc.points.insert(oc.points.end(), {static_cast<float>(p.x + penX), static_cast<float>(p.y), 0.0f});
        oc.flags.push_back(p.onCurve ? 1 : 0);
        // Compared without the pen position, so the choice is made within the glyph.
        if (p.x < minX) {
          minX = p.x;
          outer = static_cast<int>(c);
        }
      }
      oc.count = static_cast<int>(glyph.contours[c].size());
    }
    const bool separate = chars[i] < 128 && std::strchr(kSeparatePieces, static_cast<char>(chars[i]));
    for (std::size_t c = 0; c < out.size(); ++c) out[c].hole = separate || static_cast<int>(c) == outer ? 0 : 1;
    // The outer contour goes first; its hole flag moves with it.
    if (outer != 0 && !out.empty()) std::swap(out[0], out[static_cast<std::size_t>(outer)]);
    // Later glyphs are shifted by the advances so far, which places them along the line.
    penX += glyph.advance;
  }
  return true;
}

bool FetchTextGlyphs(short fontId, std::uint8_t styleBits, const std::string& text, std::vector<TextGlyph>* glyphs) {
  if (!glyphs || !CurrentDC()) return false;
  std::string shown = text;
  // Control characters become spaces, so each still yields a glyph and an advance.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  OutlineTable table;
  if (!BuildTextOutlines(shown.c_str(), FontChoice{kOutlineSize, fontId, styleBits}, table, -1)) return false;
  // Cleared only after success, so a failure leaves the caller's list as it was.
  glyphs->clear();
  for (const OutlineRow& row : table) {
    TextGlyph& glyph = glyphs->emplace_back();
    for (const OutlineContour& in : row) {
      GlyphContour& out = glyph.Contours.emplace_back();
      // Takes the smallest of the three sizes, so no array is read past its end.
      const std::size_t count = std::min({static_cast<std::size_t>(in.count), in.points.size() / 3, in.flags.size()});
      for (std::size_t i = 0; i < count; ++i)
        out.Points.push_back({in.points[3 * i], in.points[3 * i + 1], in.points[3 * i + 2]});
      out.OnCurve.assign(in.flags.begin(), in.flags.begin() + static_cast<std::ptrdiff_t>(count));
      out.IsHole = in.hole;
    }
  }
  return true;
}
