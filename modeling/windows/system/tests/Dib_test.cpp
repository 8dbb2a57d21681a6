// Device-independent bitmaps: table sizes by header and depth, the pixel
// rows a window picture becomes, and how bands share out the source.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "windows/system/Dib.h"

namespace {

Dib MakeHeader(std::uint32_t headerSize, int bits, std::uint32_t coloursUsed) {
  Dib dib(headerSize, 0);
  dib[0] = static_cast<std::uint8_t>(headerSize);
  if (headerSize == kDibCoreHeaderSize) {
    dib[4] = 4;  // 4 x 2
    dib[6] = 2;
    dib[8] = 1;
    dib[10] = static_cast<std::uint8_t>(bits);
  } else {
    dib[4] = 4;
    dib[8] = 2;
    dib[12] = 1;
    dib[14] = static_cast<std::uint8_t>(bits);
    dib[32] = static_cast<std::uint8_t>(coloursUsed);
    dib[33] = static_cast<std::uint8_t>(coloursUsed >> 8);
  }
  return dib;
}

TEST(Dib, ColourTablesByHeaderAndDepth) {
  struct Case {
    std::uint32_t header;
    int bits;
    std::uint32_t used, colours, tableBytes;
  } cases[] = {
      {kDibInfoHeaderSize, 1, 0, 2, 8},        {kDibInfoHeaderSize, 4, 0, 16, 64},
      {kDibInfoHeaderSize, 8, 0, 256, 1024},   // no count: the full table
      {kDibInfoHeaderSize, 8, 20, 20, 80},     // the count used wins
      {kDibInfoHeaderSize, 24, 0, 0, 0},       // true colour: no table
      {kDibInfoHeaderSize, 32, 0, 0, 0},
      {kDibCoreHeaderSize, 8, 0, 256, 768},    // the older header: 3 bytes a colour
      {kDibCoreHeaderSize, 4, 0, 16, 48},
  };
  for (const Case& c : cases) {
    const Dib dib = MakeHeader(c.header, c.bits, c.used);
    EXPECT_EQ(DIBNumColors(dib), c.colours) << c.header << "/" << c.bits;
    EXPECT_EQ(PaletteSize(dib), c.tableBytes) << c.header << "/" << c.bits;
    EXPECT_EQ(FindDIBBits(dib), c.header + c.tableBytes) << c.header << "/" << c.bits;
  }
}

TEST(Dib, DepthsRoundUp) {
  const int cases[][3] = {{1, 1, 1}, {1, 2, 4}, {4, 1, 4}, {1, 5, 8}, {1, 15, 16}, {3, 8, 24}, {1, 32, 32}, {1, 30, 32}};
  for (const auto& c : cases) EXPECT_EQ(DibBitsFor(c[0], c[1]), c[2]) << c[0] << "x" << c[1];
}

TEST(Dib, RowsAreStoredBottomUp) {
  // Three rows of two pixels with a padded stride.
  std::uint32_t pixels[3][3] = {{0xFF000001, 0xFF000002, 0xDEADBEEF},
                                {0xFF000003, 0xFF000004, 0xDEADBEEF},
                                {0xFF000005, 0xFF000006, 0xDEADBEEF}};
  plat::ImageView view;
  view.width = 2;
  view.height = 3;
  view.stride = 12;
  view.bits = reinterpret_cast<std::uint8_t*>(pixels);
  const Dib dib = BitmapToDIB(view);
  ASSERT_EQ(dib.size(), kDibInfoHeaderSize + 2 * 3 * 4);
  EXPECT_EQ(DibWidth(dib), 2);
  EXPECT_EQ(DibHeight(dib), 3);
  EXPECT_EQ(DibBitsPerPixel(dib), 32);
  EXPECT_EQ(FindDIBBits(dib), kDibInfoHeaderSize);
  const auto at = [&](int i) { return dib[kDibInfoHeaderSize + i * 4]; };
  EXPECT_EQ(at(0), 5) << "the first stored row is the picture's last";
  EXPECT_EQ(at(1), 6);
  EXPECT_EQ(at(4), 1);
  EXPECT_TRUE(BitmapToDIB(plat::ImageView{}).empty());
}

// Bands of any height together take every source row exactly once, and the
// row numbers count from the bottom.
TEST(Dib, BandsShareOutEveryRow) {
  struct Case {
    plat::Rect rect;
    int dibW, dibH, bandHeight;
  } cases[] = {
      {{0, 0, 400, 300}, 100, 75, 100},   // four times larger, three bands
      {{10, 20, 110, 70}, 200, 100, 7},   // smaller than the DIB, thin bands
      {{0, 0, 64, 64}, 64, 64, 64},       // one band, one to one
  };
  for (const Case& c : cases) {
    std::vector<int> taken(c.dibH, 0);
    int widthSeen = 0;
    for (int top = 0; top < c.rect.bottom; top += c.bandHeight) {
      DibBandCopy copy;
      if (!DibBandSource(c.rect, plat::Rect{0, top, 10000, top + c.bandHeight}, c.dibW, c.dibH, &copy)) continue;
      widthSeen = copy.srcWidth;
      EXPECT_GE(copy.srcY, 0);
      EXPECT_LE(copy.srcY + copy.srcHeight, c.dibH);
      for (int row = copy.srcY; row < copy.srcY + copy.srcHeight; ++row) ++taken[row];
    }
    EXPECT_EQ(widthSeen, c.dibW) << c.bandHeight;
    for (int row = 0; row < c.dibH; ++row) EXPECT_EQ(taken[row], 1) << "row " << row << " band " << c.bandHeight;
  }
  DibBandCopy copy;
  EXPECT_FALSE(DibBandSource({0, 0, 100, 100}, {0, 200, 100, 300}, 10, 10, &copy)) << "a band below the picture";
}

TEST(Dib, DamagedBlocksAreRefused) {
  EXPECT_EQ(PrintDIB(0, Dib{}, {0, 0, 10, 10}), kDibMissing);
  Dib header = MakeHeader(kDibInfoHeaderSize, 24, 0);
  EXPECT_EQ(PrintDIB(0, header, {0, 0, 10, 10}), kDibNoDevice);
  const plat::Dc someDc = 1;
  EXPECT_EQ(PrintDIB(someDc, header, {0, 0, 10, 10}), kDibNoPixels) << "a header without its rows";
  Dib lying = MakeHeader(kDibInfoHeaderSize, 8, 0);
  lying[32] = 0xFF;
  lying[35] = 0xFF;  // a count of colours far beyond the block
  lying.resize(lying.size() + 64, 0);
  EXPECT_EQ(PrintDIB(someDc, lying, {0, 0, 10, 10}), kDibNoPixels);
}

}  // namespace
