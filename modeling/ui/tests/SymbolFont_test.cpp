// The tolerancing symbol font made from the stroke font: added once for the
// run, kept out of the system's family list, with an outline for every
// symbol the shipped "gdt.ini" names, also at the code points controls show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plat/font.h"
#include "plat/test.h"
#include "ui/SymbolFont.h"

namespace {

TEST(SymbolFont, IsAddedOnceAndLeftOutOfTheSystemFamilies) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  ASSERT_TRUE(EnsureSymbolFont());
  EXPECT_TRUE(EnsureSymbolFont());
  const std::vector<plat::FontFamily> families = plat::FontFamilies();
  EXPECT_TRUE(std::none_of(families.begin(), families.end(),
                           [](const plat::FontFamily& f) { return f.name == SymbolFontFamily(); }))
      << "the font menus keep their entries";
  plat::FontSpec spec;
  spec.face = SymbolFontFamily();
  spec.pixelHeight = 18;
  // Flatness, position, total runout, symmetry, concentricity, diameter, plus-minus.
  for (const char32_t code : {U'\x90', U'\x97', U'\x9B', U'\x9C', U'\x9D', U'\xD8', U'\xB1'}) {
    for (const char32_t shown : {code, static_cast<char32_t>(0xF000 + code)}) {
      plat::GlyphOutline outline;
      ASSERT_TRUE(plat::OutlineGlyph(spec, shown, &outline)) << static_cast<unsigned>(shown);
      EXPECT_FALSE(outline.contours.empty()) << static_cast<unsigned>(shown);
      EXPECT_GT(outline.advance, 0) << static_cast<unsigned>(shown);
    }
  }
  // Straightness is one stroke of one segment: the segment's outline and a
  // square at each end, which no other font's glyph or blank box matches.
  for (const char32_t shown : {U'\x91', U'\xF091'}) {
    plat::GlyphOutline outline;
    ASSERT_TRUE(plat::OutlineGlyph(spec, shown, &outline));
    EXPECT_EQ(outline.contours.size(), 3u) << static_cast<unsigned>(shown);
  }
}

TEST(SymbolFont, ControlCodesMoveToTheFontsCopies) {
  struct Case {
    std::string given, shown;
  };
  for (const Case& c : {Case{"\xC2\x90", "\xEF\x82\x90"}, Case{"\xC2\x9F", "\xEF\x82\x9F"},
                        Case{"\xC3\x98", "\xC3\x98"}, Case{"\xC2\xB1", "\xC2\xB1"}, Case{"R", "R"},
                        Case{"A\xC2\x85" "B", "A\xEF\x82\x85" "B"}, Case{"\xC2", "\xC2"}, Case{"", ""}})
    EXPECT_EQ(SymbolFontText(c.given), c.shown);
}

}  // namespace
