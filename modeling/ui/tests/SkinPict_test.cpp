// Skin pictures: the recolouring rules, the pressed look, and where a
// picture comes from (its file through the installed reader, else the
// bitmap resource of the same number).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/FileTables.h"
#include "display/BitmapResources.h"
#include "display/Win2D.h"
#include "plat/test.h"
#include "testing/test_env.h"
#include "ui/SkinPict.h"

namespace {

// Checks that skin pixels are recoloured by colour class, stretched in width and shifted for the
// pressed look, first on plain pixel buffers and then through the cache of finished bitmaps. The
// cache tests start the platform application and swap in their own file reader and bitmap
// resource. Those two hooks and the cache outlive a test, so the fixture resets them before and
// after. The size of a cached picture tells which source it was built from.
SkinPixels Filled(int w, int h, RGBColor c) {
  SkinPixels p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<std::size_t>(w) * h, c);
  return p;
}

// The fill is a packed colour with red in the low byte, then green, then blue: 100 + 200 * 256 +
// 50 * 65536 stands for {100, 200, 50}.
SkinPictParams ColorFill(RGBColor key, int fill) {
  SkinPictParams params;
  params.SkinType = kSkinFillColor;
  params.fillSource = fill;
  params.keyColor = key;
  return params;
}

TEST(SkinRecolour, PixelRules) {
  const RGBColor key{192, 192, 192};
  struct Case {
    const char* name;
    RGBColor pixel;
    // Factors for the fill (bg) and for the picture's own greys and light blues (fg). A product
    // above 255 is capped, so green 200 * 2 gives 255, and a fraction is dropped, so 129 * 0.5
    // gives 64.
    double bg, fg;
    std::uint8_t separators;  // both flags
    RGBColor expected;
  };
  const Case cases[] = {
      {"key colour takes the tinted fill", key, 2, 1, 1, {200, 255, 100}},
      {"near the key colour counts as key", {196, 188, 190}, 2, 1, 1, {200, 255, 100}},
      {"grey is tinted", {128, 129, 128}, 1, 0.5, 1, {64, 64, 64}},
      {"dark grey stays", {20, 20, 20}, 1, 0.5, 1, {20, 20, 20}},
      {"grey at the upper bound stays", {250, 250, 250}, 1, 0.5, 1, {250, 250, 250}},
      {"light blue is tinted", {200, 200, 254}, 1, 0.5, 1, {100, 100, 127}},
      {"coloured pixels stay", {200, 40, 40}, 1, 0.5, 1, {200, 40, 40}},
      {"separator kept with both flags", {63, 63, 192}, 1, 1, 1, {63, 63, 192}},
      {"separator replaced without them", {63, 63, 192}, 1, 1, 0, {100, 200, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkinPictParams params = ColorFill(key, 100 + 200 * 256 + 50 * 65536);
    for (double& k : params.bgCoefficients) k = c.bg;
    for (double& k : params.fgCoefficients) k = c.fg;
    params.vertSeparate = params.horzSeparate = c.separators;
    SkinPixels out;
    ASSERT_TRUE(RecolourSkinPixels(Filled(3, 3, c.pixel), params, {100, 200, 50}, nullptr, out));
    EXPECT_EQ(out.At(1, 0), c.expected);
    // The bottom row always loses separator colours.
    if (c.pixel == RGBColor{63, 63, 192}) {
      EXPECT_EQ(out.At(1, 2), (RGBColor{100, 200, 50}));
    }
  }
}

TEST(SkinRecolour, SizeRepeatsLastColumnAndPressMovesRowsDown) {
  // Row y of the source holds (y * 10, 0, 0); the last column is marked.
  SkinPixels source = Filled(32, 6, {});
  // Red identifies the source row, from 5 for row 0 to 55 for row 5, so a moved row can be
  // recognised in the result.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 32; ++x)
      source.pixels[static_cast<std::size_t>(y) * 32 + x] = {static_cast<std::uint8_t>(y * 10 + 5),
                                                             static_cast<std::uint8_t>(x == 31 ? 99 : 0), 0};
  // The key colour is far from every source pixel, so no pixel takes the fill and loses its row
  // mark.
  SkinPictParams params = ColorFill({250, 10, 250}, 0);
  params.width = 40;
  params.vertSeparate = params.horzSeparate = 1;
  SkinPixels out;
  ASSERT_TRUE(RecolourSkinPixels(source, params, {}, nullptr, out));
  EXPECT_EQ(out.width, 40);
  for (int x = 31; x < 40; ++x) EXPECT_EQ(out.At(x, 0).g, 99) << x;

  params.width = 0;
  params.pressEffect = 1;
  ASSERT_TRUE(RecolourSkinPixels(source, params, {}, nullptr, out));
  // Each entry is the source row seen at that height. Rows 0 and 5 stay put, rows 1 to 3 appear
  // one lower, and source row 4 is lost: red reads 5, 15, 15, 25, 35, 55.
  const int rows[6] = {0, 1, 1, 2, 3, 5};
  for (int y = 0; y < 6; ++y) EXPECT_EQ(out.At(0, y).r, rows[y] * 10 + 5) << y;
}

TEST(SkinRecolour, PicturesBelowTwoByTwoFail) {
  SkinPixels out;
  EXPECT_FALSE(RecolourSkinPixels(Filled(1, 20, {}), ColorFill({}, 0), {}, nullptr, out));
}

class SkinCache : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    ClearSkinPicts();
    // A null reader selects the program's own BMP reader; a null source means that no bitmap
    // resource is found.
    SetSkinFileReader(nullptr);
    SetBitmapResourceSource(nullptr);
  }
  void TearDown() override {
    ClearSkinPicts();
    SetSkinFileReader(nullptr);
    SetBitmapResourceSource(nullptr);
  }
  static plat::Bitmap Resource(int number) { return number == 287 ? plat::CreateBitmap(16, 8) : 0; }
};

TEST_F(SkinCache, PicturesComeFromTheResourceWithoutAReadableFile) {
  SkinPictParams params = ColorFill({192, 192, 192}, 255);
  params.id = 287;
  params.variant = 3;
  // No resource: nothing is built.
  EXPECT_FALSE(MakeSkinPict(params));
  EXPECT_FALSE(HasSkinPict(287, 3));

  SetBitmapResourceSource(Resource);
  ASSERT_TRUE(MakeSkinPict(params));
  ASSERT_TRUE(HasSkinPict(287, 3));
  int w = 0, h = 0;
  plat::GetBitmapSize(FindSkinPict(287, 3), &w, &h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  // The variant is part of the cache key, so another variant of a built number is not found.
  EXPECT_FALSE(HasSkinPict(287, 4));

  const plat::Bitmap target = plat::CreateBitmap(40, 40);
  const plat::Dc dc = plat::CreateMemoryDc(target);
  const plat::Dc before = SetCurrentDC(dc);
  // A negative number finds the picture of its positive value: -287 draws 287, whereas 288 was
  // never built.
  EXPECT_TRUE(DrawSkinPict(0, 0, 16, 8, -287, 3, false));
  EXPECT_FALSE(DrawSkinPict(0, 0, 16, 8, 288, 3, false));
  // The previous context becomes current again before the memory context is deleted, and that
  // context goes before the bitmap it draws into.
  SetCurrentDC(before);
  plat::DeleteDc(dc);
  plat::DeleteBitmap(target);
  ClearSkinPicts();
  EXPECT_FALSE(HasSkinPict(287, 3));
}

TEST_F(SkinCache, FileReaderResultDecidesAndRefusedFilesFallBack) {
  // A skin file "287.bmp" in the folder the request names.
  const std::string path = FILE_GetFolderPath(0, "287.bmp");
  if (path.empty()) GTEST_SKIP() << "no folder 0";
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const bool existed = std::filesystem::exists(path);
  if (!existed) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // This text has no BMP header, so the built-in reader refuses it later; the two readers
    // installed below never look at it.
    std::fputs("not really a picture", f);
    std::fclose(f);
  }
  SetBitmapResourceSource(Resource);
  SkinPictParams params = ColorFill({0, 0, 0}, 255);
  params.id = 287;

  // A reader that refuses the file: the resource is used.
  SetSkinFileReader([](const std::string&, BmpPicture&) { return false; });
  ASSERT_TRUE(MakeSkinPict(params));
  int w = 0, h = 0;
  plat::GetBitmapSize(FindSkinPict(287, 0), &w, &h);
  EXPECT_EQ(w, 16);

  // A reader that gives a 5 x 4 black picture: it is recoloured to the fill.
  SetSkinFileReader([](const std::string&, BmpPicture& out) {
    out.width = 5;
    out.height = 4;
    out.pixels.assign(20, 0);
    return true;
  });
  // Building the same number and variant again replaces the cached bitmap, so the handle is looked
  // up afresh after each build.
  ASSERT_TRUE(MakeSkinPict(params));
  plat::GetBitmapSize(FindSkinPict(287, 0), &w, &h);
  EXPECT_EQ(w, 5);
  // Fill 255 is pure red held in the low byte, while the bitmap's pixels hold red above green and
  // blue, hence 0xFF0000. The mask drops the top byte.
  EXPECT_EQ(plat::BitmapPixels(FindSkinPict(287, 0)).Pixel(2, 1) & 0xFFFFFF, 0xFF0000u);

  // The program's own BMP reader: a damaged file falls back on the resource,
  // a real one is read.
  SetSkinFileReader(nullptr);
  ASSERT_TRUE(MakeSkinPict(params));
  plat::GetBitmapSize(FindSkinPict(287, 0), &w, &h);
  EXPECT_EQ(w, 16);
  BmpPicture real;
  real.width = 3;
  real.height = 2;
  real.pixels = {0x000000, 0x808080, 0x112233, 0x000000, 0x000000, 0x000000};
  const std::vector<std::uint8_t> bytes = EncodeBmp(real);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  ASSERT_TRUE(MakeSkinPict(params));
  plat::GetBitmapSize(FindSkinPict(287, 0), &w, &h);
  EXPECT_EQ(w, 3);
  // Black is the key colour here and takes the fill; the coloured pixel stays.
  EXPECT_EQ(plat::BitmapPixels(FindSkinPict(287, 0)).Pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(plat::BitmapPixels(FindSkinPict(287, 0)).Pixel(2, 0) & 0xFFFFFF, 0x112233u);
  if (!existed) std::filesystem::remove(path);
}

}  // namespace
