// Device-independent bitmaps: table sizes by header and depth, the pixel
// rows a window picture becomes, and how bands share out the source.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plat/gdi.h"
#include "plat/test.h"
#include "windows/system/Dib.h"

namespace {

// Builds a header alone, without colour table or rows, for a picture of 4 x 2. Fields are
// little-endian and the block starts zeroed, so writing the low bytes is enough. The older header
// keeps width and height in 16 bits each, which moves the depth to offset 10 instead of 14, and it
// has no count of colours, so coloursUsed is ignored there.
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

// The rows start right after header and table, so the three results must agree. With 8 bits and 20
// colours used the table takes 20 * 4 = 80 bytes and the rows begin 80 bytes after the header.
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

// The first two numbers of a case are multiplied and the product is raised to the next depth in
// use: 1 x 5 gives 8, 3 x 8 stays 24, 1 x 30 gives 32.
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
  // 12 bytes a row, of which the picture fills 8. The third value in each row is padding and must
  // not reach the DIB, as the size check of 2 * 3 * 4 bytes confirms.
  view.stride = 12;
  view.bits = reinterpret_cast<std::uint8_t*>(pixels);
  const Dib dib = BitmapToDIB(view);
  ASSERT_EQ(dib.size(), kDibInfoHeaderSize + 2 * 3 * 4);
  EXPECT_EQ(DibWidth(dib), 2);
  EXPECT_EQ(DibHeight(dib), 3);
  EXPECT_EQ(DibBitsPerPixel(dib), 32);
  EXPECT_EQ(FindDIBBits(dib), kDibInfoHeaderSize);
  // Reads the lowest byte of the i-th stored pixel, which is what tells the pixels apart here.
  // With two pixels a row, index 4 is the start of the third stored row, the picture's first.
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
    // One counter for each source row. At the end 0 would mean a gap between bands and 2 an
    // overlap.
    std::vector<int> taken(c.dibH, 0);
    int widthSeen = 0;
    for (int top = 0; top < c.rect.bottom; top += c.bandHeight) {
      DibBandCopy copy;
      // The band is far wider than each rectangle, so only its height limits the copy and the full
      // DIB width must come back. Bands start at 0 even where the rectangle starts at 20; a band
      // that misses the picture yields no copy and is skipped.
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

// The order of the checks shows in the results: an empty block is reported even without a device,
// and a missing device before missing rows. someDc is no real device, so these refusals have to
// come before anything is drawn.
TEST(Dib, DamagedBlocksAreRefused) {
  EXPECT_EQ(PrintDIB(0, Dib{}, {0, 0, 10, 10}), kDibMissing);
  Dib header = MakeHeader(kDibInfoHeaderSize, 24, 0);
  EXPECT_EQ(PrintDIB(0, header, {0, 0, 10, 10}), kDibNoDevice);
  const plat::Dc someDc = 1;
  EXPECT_EQ(PrintDIB(someDc, header, {0, 0, 10, 10}), kDibNoPixels) << "a header without its rows";
  Dib lying = MakeHeader(kDibInfoHeaderSize, 8, 0);
  // Bytes 32 to 35 hold the count of colours, which now reads 0xFF0000FF, over four thousand
  // million, in a block with 64 bytes after its header.
  lying[32] = 0xFF;
  lying[35] = 0xFF;  // a count of colours far beyond the block
  lying.resize(lying.size() + 64, 0);
  EXPECT_EQ(PrintDIB(someDc, lying, {0, 0, 10, 10}), kDibNoPixels);
}

// Blocks whose headers promise more than they hold, or odd shapes that
// fit exactly: each is drawn or refused, never read past its end (the
// sanitizer build runs this table).
TEST(Dib, OddAndLyingHeadersAreReadWithinTheBlock) {
  // Each row is padded to a multiple of four bytes, which gives the exact pixelBytes: 13 pixels of
  // 1 bit need 2 bytes and take 4, and 3 pixels of 24 bits need 9 and take 12. One byte less than
  // the full rows must already be refused.
  struct Case {
    const char* what;
    std::uint32_t header;
    std::int32_t width, height;
    int bits;
    std::uint32_t used;
    std::size_t pixelBytes;  // bytes after the header and table
    bool drawable;
  } cases[] = {
      {"1 bit, width not a multiple of 8", kDibInfoHeaderSize, 13, 3, 1, 0, 4 * 3, true},
      {"4 bits, odd width", kDibInfoHeaderSize, 5, 2, 4, 0, 4 * 2, true},
      {"8 bits, two colours used, exact rows", kDibInfoHeaderSize, 3, 2, 8, 2, 4 * 2, true},
      {"24 bits, padded rows", kDibInfoHeaderSize, 3, 2, 24, 0, 12 * 2, true},
      {"24 bits, one byte short", kDibInfoHeaderSize, 3, 2, 24, 0, 12 * 2 - 1, false},
      {"older header, 8 bits", kDibCoreHeaderSize, 4, 2, 8, 0, 4 * 2, true},
      {"16 bits are not drawn", kDibInfoHeaderSize, 2, 2, 16, 0, 4 * 2, false},
      {"rows stored top-down", kDibInfoHeaderSize, 2, -2, 32, 0, 8 * 2, false},
      {"width beyond any block", kDibInfoHeaderSize, 0x7FFFFFFF, 1, 32, 0, 64, false},
      {"height beyond any block", kDibInfoHeaderSize, 1, 0x7FFFFFFF, 32, 0, 64, false},
      {"zero width", kDibInfoHeaderSize, 0, 2, 32, 0, 64, false},
      {"colours used beyond the block", kDibInfoHeaderSize, 2, 2, 8, 0x00FFFFFF, 64, false},
  };
  ASSERT_TRUE(plat::test::EnsureApplication());
  const plat::Bitmap target = plat::CreateBitmap(32, 32);
  const plat::Dc dc = plat::CreateMemoryDc(target);
  ASSERT_TRUE(dc);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dib dib(c.header, 0);
    // Writes the value low byte first, so the height -2 of the top-down case is stored as FE FF FF
    // FF.
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(0, c.header);
    if (c.header == kDibCoreHeaderSize) {
      dib[4] = static_cast<std::uint8_t>(c.width);
      dib[6] = static_cast<std::uint8_t>(c.height);
      dib[8] = 1;
      dib[10] = static_cast<std::uint8_t>(c.bits);
    } else {
      put32(4, static_cast<std::uint32_t>(c.width));
      put32(8, static_cast<std::uint32_t>(c.height));
      dib[12] = 1;
      dib[14] = static_cast<std::uint8_t>(c.bits);
      put32(32, c.used);
    }
    // A huge count of colours gets no table. Otherwise the block would grow by 0x00FFFFFF entries
    // and the header would be telling the truth.
    const std::size_t table = c.used < 0x10000 ? PaletteSize(dib) : 0;
    dib.resize(dib.size() + table + c.pixelBytes, 0x5A);
    const int result = PrintDIB(dc, dib, {0, 0, 16, 16});
    EXPECT_EQ(result == kDibPrinted, c.drawable) << result;
    // A refusal must also carry the right reason, since the block is not empty and the device is
    // real.
    if (!c.drawable) {
      EXPECT_EQ(result, kDibNoPixels);
    }
  }
  plat::DeleteDc(dc);
  plat::DeleteBitmap(target);
}

TEST(Dib, ABitmapIsDrawnStretchedThroughADib) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  // A 2 x 1 picture: red, then blue.
  std::uint32_t pixels[2] = {0xFFFF0000u, 0xFF0000FFu};
  plat::ImageView view;
  view.width = 2;
  view.height = 1;
  view.stride = 8;
  view.bits = reinterpret_cast<std::uint8_t*>(pixels);
  const plat::Bitmap source = plat::CreateBitmapFromPixels(view);
  const plat::Bitmap target = plat::CreateBitmap(20, 10);
  const plat::Dc dc = plat::CreateMemoryDc(target);
  ASSERT_TRUE(source && dc);
  EXPECT_TRUE(DrawBitmapAsDIB(dc, source, 0, 0, 20, 10));
  // Each source pixel covers ten columns of the target. Columns 2 and 17 lie well away from the
  // seam at 10, so blending there would not disturb the test.
  EXPECT_EQ(plat::GetPixel(dc, 2, 5), plat::Rgb(255, 0, 0)) << "left half red";
  EXPECT_EQ(plat::GetPixel(dc, 17, 5), plat::Rgb(0, 0, 255)) << "right half blue";
  EXPECT_FALSE(DrawBitmapAsDIB(dc, source, 0, 0, 0, 10)) << "an empty rectangle";
  EXPECT_FALSE(DrawBitmapAsDIB(dc, 0, 0, 0, 20, 10)) << "no bitmap";
  EXPECT_FALSE(DrawBitmapAsDIB(0, source, 0, 0, 20, 10)) << "no device";
  // 0x7FFFFFF0 + 100 does not fit in a 32-bit int, so the right edge cannot be expressed and the
  // call has to fail.
  EXPECT_FALSE(DrawBitmapAsDIB(dc, source, 0x7FFFFFF0, 0, 100, 10)) << "a rectangle past the coordinate range";
  plat::DeleteDc(dc);
  plat::DeleteBitmap(target);
  plat::DeleteBitmap(source);

  const LogicalPalette palette = GetSystemPalette();
  EXPECT_EQ(palette.version, 0x300);
  EXPECT_GE(palette.entries.size(), 1u) << "a palette holds at least one entry";
}

}  // namespace
