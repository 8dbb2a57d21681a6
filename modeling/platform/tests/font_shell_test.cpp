// Glyph outlines of a round and a dotted letter, font families, the
// clipboard's picture and the colour dialog's seam.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "plat/font.h"
#include "plat/shell.h"
#include "plat/test.h"

using namespace plat;

namespace {

FontSpec Face120() {
  FontSpec f;
  f.face = "DejaVu Sans";
  f.pixelHeight = 120;
  return f;
}

TEST(GlyphOutlines, RoundAndDottedLetters) {
  ASSERT_TRUE(test::EnsureApplication());
  GlyphOutline o, i;
  ASSERT_TRUE(OutlineGlyph(Face120(), U'o', &o));
  ASSERT_TRUE(OutlineGlyph(Face120(), U'i', &i));
  ASSERT_EQ(o.contours.size(), 2u);
  ASSERT_EQ(i.contours.size(), 2u);
  EXPECT_GT(o.advance, 40);
  for (const auto* g : {&o, &i}) {
    for (const auto& c : g->contours) {
      ASSERT_GE(c.size(), 3u);
      // Closed: the start point comes again, on the curve.
      EXPECT_TRUE(c.back().onCurve);
    }
  }
  // The round letter is made of quadratic splines: control points present.
  int offCurve = 0;
  for (const auto& p : o.contours[0]) offCurve += !p.onCurve;
  EXPECT_GT(offCurve, 3);
  // y points up: the dot of the i lies above its stem.
  int top0 = -1000, top1 = -1000;
  for (const auto& p : i.contours[0]) top0 = std::max(top0, p.y);
  for (const auto& p : i.contours[1]) top1 = std::max(top1, p.y);
  EXPECT_GT(std::max(top0, top1), 60);
}

// Each family once, by its plain name, though several foundries make some
// of them.
TEST(FontFamiliesTest, ListsOutlineFamiliesOnceEach) {
  ASSERT_TRUE(test::EnsureApplication());
  const auto families = FontFamilies();
  ASSERT_FALSE(families.empty());
  bool dejaVu = false;
  std::set<std::string> names;
  for (const auto& f : families) {
    dejaVu |= f.name == "DejaVu Sans" && f.trueType;
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    EXPECT_EQ(f.name.find(" ["), std::string::npos) << f.name;
  }
  EXPECT_TRUE(dejaVu);
}

// The font list's answer for every family is the answer of the font the
// family draws in.
TEST(FontFamiliesTest, TrueTypeIsWhatEachFamilysFontHas) {
  ASSERT_TRUE(test::EnsureApplication());
  for (const auto& f : FontFamilies()) EXPECT_EQ(f.trueType, FamilyDrawsTrueType(f.name)) << f.name;
}

TEST(Clipboard, PictureRoundTripAndTextIsNoPicture) {
  ASSERT_TRUE(test::EnsureApplication());
  ASSERT_TRUE(SetClipboardText("just text"));
  EXPECT_FALSE(ClipboardHasPicture());
  EXPECT_EQ(ClipboardBitmap(), 0);
  const Bitmap b = CreateBitmap(7, 5);
  const Dc dc = CreateMemoryDc(b);
  SetPixel(dc, 3, 2, Rgb(10, 20, 30));
  DeleteDc(dc);
  ASSERT_TRUE(SetClipboardBitmap(b));
  EXPECT_TRUE(ClipboardHasPicture());
  const Bitmap back = ClipboardBitmap();
  ASSERT_NE(back, 0);
  int w = 0, h = 0;
  GetBitmapSize(back, &w, &h);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(BitmapPixels(back).Pixel(3, 2) & 0xFFFFFF, 0x0A141Eu);
  DeleteBitmap(b);
  DeleteBitmap(back);
}

TEST(ShellRequests, ProgramsGetTheirArgumentsUntouched) {
  std::vector<ShellRequest> seen;
  SetShellRequestHandler([&](const ShellRequest& r) {
    seen.push_back(r);
    return true;
  });
  EXPECT_TRUE(StartProgram("browser", {"http://a.b/?q=1;rm -rf ~"}));
  EXPECT_TRUE(OpenWithDesktop("/tmp"));
  EXPECT_FALSE(OpenWithDesktop(""));
  SetShellRequestHandler(nullptr);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].args, std::vector<std::string>{"http://a.b/?q=1;rm -rf ~"});
  EXPECT_TRUE(seen[1].program.empty());
}

}  // namespace
