// BMP files read into memory: a corpus of small crafted files, good and
// damaged. Damaged headers are refused before the pixels are allocated (the
// sanitizer build shows any read or write outside the buffers).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/BmpImage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP file: headers, a colour table of `table` (0x00RRGGBB entries) and
// the given pixel bytes (file rows as they are stored).
struct BmpSpec {
  std::uint32_t infoSize = 40;
  std::int32_t width = 1, height = 1;
  std::uint16_t planes = 1, bpp = 24;
  std::uint32_t compression = 0, colorsUsed = 0;
  std::vector<std::uint32_t> table;
  Bytes pixels;
  std::int64_t offsetDelta = 0;  // added to the true pixel offset
};

Bytes Build(const BmpSpec& s) {
  const std::uint32_t entry = s.infoSize == 40 ? 4 : 3;
  const std::uint32_t offset =
      static_cast<std::uint32_t>(14 + s.infoSize + entry * s.table.size() + s.offsetDelta);
  Bytes b{'B', 'M'};
  Put32(b, static_cast<std::uint32_t>(offset + s.pixels.size()));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, s.infoSize);
  if (s.infoSize == 12) {
    Put16(b, static_cast<std::uint16_t>(s.width));
    Put16(b, static_cast<std::uint16_t>(s.height));
    Put16(b, s.planes);
    Put16(b, s.bpp);
  } else {
    Bytes info;
    Put32(info, static_cast<std::uint32_t>(s.width));
    Put32(info, static_cast<std::uint32_t>(s.height));
    Put16(info, s.planes);
    Put16(info, s.bpp);
    Put32(info, s.compression);
    Put32(info, static_cast<std::uint32_t>(s.pixels.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, s.colorsUsed);
    Put32(info, 0);
    info.resize(s.infoSize >= 4 ? s.infoSize - 4 : 0, 0);
    b.insert(b.end(), info.begin(), info.end());
  }
  for (std::uint32_t c : s.table) {
    b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(static_cast<std::uint8_t>(c >> 8));
    b.push_back(static_cast<std::uint8_t>(c >> 16));
    if (entry == 4) b.push_back(0);
  }
  if (s.offsetDelta > 0) b.resize(b.size() + static_cast<std::size_t>(s.offsetDelta), 0);
  b.insert(b.end(), s.pixels.begin(), s.pixels.end());
  return b;
}

class BmpImageFiles : public ::testing::Test {
 protected:
  std::string Write(const Bytes& bytes) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bmpimage_" + std::to_string(::getpid()) + "_" + std::to_string(count_++) + ".bmp")).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_TRUE(f);
    if (f) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    paths_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const auto& p : paths_) std::filesystem::remove(p);
  }

  struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
  };
  static Rgba At(const BmpImage& img, int x, int y) {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    EXPECT_TRUE(img.GetPixelRGBA(x, y, r, g, b, a));
    return {r, g, b, a};
  }

 private:
  int count_ = 0;
  std::vector<std::string> paths_;
};

TEST_F(BmpImageFiles, GoodFilesDecode) {
  // 24 bits, 2 x 2: rows bottom-up, each padded to 8 bytes.
  BmpSpec rgb;
  rgb.width = 2;
  rgb.height = 2;
  rgb.pixels = {1, 2, 3, 4, 5, 6, 0, 0, 10, 20, 30, 40, 50, 60, 0, 0};
  BmpImage img(Write(Build(rgb)));
  ASSERT_TRUE(img.IsValid());
  EXPECT_EQ(img.GetBytesPerPixel(), 3);
  EXPECT_EQ(At(img, 0, 0), (Rgba{30, 20, 10, 255}));  // top row = last file row
  EXPECT_EQ(At(img, 1, 1), (Rgba{6, 5, 4, 255}));
  std::uint8_t r, g, b;
  EXPECT_FALSE(img.GetPixel(2, 0, r, g, b));
  EXPECT_FALSE(img.GetPixel(0, 2, r, g, b));
  EXPECT_FALSE(img.GetPixel(-1, 0, r, g, b));

  // The same with a negative height: rows top-down.
  rgb.height = -2;
  BmpImage topDown(Write(Build(rgb)));
  ASSERT_TRUE(topDown.IsValid());
  EXPECT_EQ(topDown.GetHeight(), 2);
  EXPECT_EQ(At(topDown, 0, 0), (Rgba{3, 2, 1, 255}));

  // 32 bits keep their alpha.
  BmpSpec rgba;
  rgba.bpp = 32;
  rgba.pixels = {9, 8, 7, 77};
  BmpImage withAlpha(Write(Build(rgba)));
  ASSERT_TRUE(withAlpha.IsValid());
  EXPECT_EQ(withAlpha.GetBytesPerPixel(), 4);
  EXPECT_EQ(At(withAlpha, 0, 0), (Rgba{7, 8, 9, 77}));

  // 16 bits: 5-5-5.
  BmpSpec five;
  five.bpp = 16;
  five.pixels = {0xE0, 0x7F, 0, 0};  // 0x7FE0: red 31, green 31, blue 0
  BmpImage fiveBits(Write(Build(five)));
  ASSERT_TRUE(fiveBits.IsValid());
  EXPECT_EQ(At(fiveBits, 0, 0), (Rgba{248, 248, 0, 255}));
}

TEST_F(BmpImageFiles, ColourTables) {
  // 1 bit, width 1: a 4-byte file row whose padding is skipped.
  BmpSpec mono;
  mono.bpp = 1;
  mono.height = 3;
  mono.table = {0x000000, 0xFFFFFF};
  mono.pixels = {0x80, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x80, 0xFF, 0xFF, 0xFF};
  BmpImage bw(Write(Build(mono)));
  ASSERT_TRUE(bw.IsValid());
  EXPECT_EQ(bw.GetBytesPerPixel(), 3);  // two entries are not a grey table
  EXPECT_EQ(At(bw, 0, 0), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(At(bw, 0, 1), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(At(bw, 0, 2), (Rgba{255, 255, 255, 255}));

  // 8 bits with 256 grey entries: one byte per pixel.
  BmpSpec grey;
  grey.bpp = 8;
  grey.width = 3;
  for (std::uint32_t i = 0; i < 256; ++i) grey.table.push_back(i * 0x010101);
  grey.pixels = {10, 200, 255, 0};
  BmpImage g8(Write(Build(grey)));
  ASSERT_TRUE(g8.IsValid());
  EXPECT_EQ(g8.GetBytesPerPixel(), 1);
  EXPECT_EQ(At(g8, 1, 0), (Rgba{200, 200, 200, 255}));

  // 4 bits with colours; an index past the table is black.
  BmpSpec nibble;
  nibble.bpp = 4;
  nibble.width = 3;
  nibble.table = {0x112233, 0x445566, 0x778899};
  nibble.pixels = {0x12, 0x90, 0, 0};
  BmpImage c4(Write(Build(nibble)));
  ASSERT_TRUE(c4.IsValid());
  EXPECT_EQ(At(c4, 0, 0), (Rgba{0x44, 0x55, 0x66, 255}));
  EXPECT_EQ(At(c4, 1, 0), (Rgba{0x77, 0x88, 0x99, 255}));
  EXPECT_EQ(At(c4, 2, 0), (Rgba{0, 0, 0, 255}));

  // 24 bits whose offset leaves room for a table: the pixels follow it.
  BmpSpec tabled;
  tabled.table = {0xABCDEF, 0x123456};
  tabled.pixels = {1, 2, 3, 0};
  BmpImage t24(Write(Build(tabled)));
  ASSERT_TRUE(t24.IsValid());
  EXPECT_EQ(At(t24, 0, 0), (Rgba{3, 2, 1, 255}));

  // Two bytes of gap after the headers: the pixels are read at the offset.
  BmpSpec gap;
  gap.offsetDelta = 2;
  gap.pixels = {1, 2, 3, 0};
  BmpImage g24(Write(Build(gap)));
  ASSERT_TRUE(g24.IsValid());
  EXPECT_EQ(At(g24, 0, 0), (Rgba{3, 2, 1, 255}));
}

TEST_F(BmpImageFiles, OtherHeaderSizes) {
  // The OS/2 core header: 16-bit sizes, 3-byte table entries.
  BmpSpec core;
  core.infoSize = 12;
  core.bpp = 8;
  core.table = {0x0000FF, 0x00FF00, 0xFF0000};
  core.pixels = {2, 0, 0, 0};
  BmpImage c(Write(Build(core)));
  ASSERT_TRUE(c.IsValid());
  EXPECT_EQ(At(c, 0, 0), (Rgba{255, 0, 0, 255}));

  // A 64-byte header: parsed like the 40-byte one, 3-byte entries.
  core.infoSize = 64;
  BmpImage os2(Write(Build(core)));
  ASSERT_TRUE(os2.IsValid());
  EXPECT_EQ(At(os2, 0, 0), (Rgba{255, 0, 0, 255}));

  // 108 and 124 bytes are refused.
  for (std::uint32_t size : {108u, 124u}) {
    BmpSpec v4;
    v4.infoSize = size;
    v4.pixels = {1, 2, 3, 0};
    BmpImage img(Write(Build(v4)));
    EXPECT_FALSE(img.IsValid()) << size;
  }
}

TEST_F(BmpImageFiles, RunLengthEncoded) {
  // RLE8, 4 x 3: a run, the end of a row, a move, literals, the end.
  BmpSpec rle;
  rle.bpp = 8;
  rle.width = 4;
  rle.height = 3;
  rle.compression = 1;
  rle.table = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};
  rle.pixels = {3, 1, 0, 0,              // bottom row: 1 1 1 .
                0, 2, 1, 0,              // move one right
                0, 3, 2, 3, 1, 0,        // middle row: . 2 3 1 (padded)
                0, 0, 9, 3, 0, 1};       // top row: a run longer than the row
  BmpImage img(Write(Build(rle)));
  ASSERT_TRUE(img.IsValid());
  EXPECT_EQ(At(img, 0, 2), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(img, 3, 2), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(At(img, 0, 1), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(At(img, 1, 1), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(At(img, 2, 1), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(img, 3, 1), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(img, 3, 0), (Rgba{255, 0, 0, 255}));

  // RLE4: halves alternate in a run; an odd literal is padded.
  BmpSpec rle4 = rle;
  rle4.bpp = 4;
  rle4.compression = 2;
  rle4.height = 1;
  rle4.pixels = {3, 0x12, 0, 0, 1};  // 1 2 1 .
  BmpImage img4(Write(Build(rle4)));
  ASSERT_TRUE(img4.IsValid());
  EXPECT_EQ(At(img4, 0, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(img4, 1, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(At(img4, 2, 0), (Rgba{0, 0, 255, 255}));
  rle4.pixels = {0, 3, 0x32, 0x10, 0, 1};  // literal 3 2 1 in two bytes: no pad
  BmpImage lit4(Write(Build(rle4)));
  ASSERT_TRUE(lit4.IsValid());
  EXPECT_EQ(At(lit4, 0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(At(lit4, 2, 0), (Rgba{0, 0, 255, 255}));

  // Cut short in the middle of a literal: what was decoded stays.
  rle.pixels = {2, 1, 0, 0, 0, 200, 1};
  BmpImage cut(Write(Build(rle)));
  ASSERT_TRUE(cut.IsValid());
  EXPECT_EQ(At(cut, 1, 2), (Rgba{0, 0, 255, 255}));
}

// Damaged or hostile headers: each is refused with its reason.
struct BadCase {
  const char* name;
  void (*damage)(BmpSpec&, Bytes&);
  BmpError expected;
};

const BadCase kBadCases[] = {
    {"not BM", [](BmpSpec&, Bytes& b) { b[0] = 'X'; }, BmpError::NotBmp},
    {"only the file header", [](BmpSpec&, Bytes& b) { b.resize(16); }, BmpError::Truncated},
    {"info header cut", [](BmpSpec&, Bytes& b) { b.resize(30); }, BmpError::Truncated},
    {"zero width", [](BmpSpec& s, Bytes& b) { s.width = 0; b = Build(s); }, BmpError::BadHeader},
    {"zero height", [](BmpSpec& s, Bytes& b) { s.height = 0; b = Build(s); }, BmpError::BadHeader},
    {"negative width", [](BmpSpec& s, Bytes& b) { s.width = -4; b = Build(s); }, BmpError::BadHeader},
    {"smallest height", [](BmpSpec& s, Bytes& b) { s.height = INT32_MIN; b = Build(s); }, BmpError::BadHeader},
    {"two planes", [](BmpSpec& s, Bytes& b) { s.planes = 2; b = Build(s); }, BmpError::BadHeader},
    {"bit count 7", [](BmpSpec& s, Bytes& b) { s.bpp = 7; b = Build(s); }, BmpError::Unsupported},
    {"bit count 0", [](BmpSpec& s, Bytes& b) { s.bpp = 0; b = Build(s); }, BmpError::Unsupported},
    {"header size 0", [](BmpSpec&, Bytes& b) { Set32(b, 14, 0); }, BmpError::BadHeader},
    {"header size 8", [](BmpSpec&, Bytes& b) { Set32(b, 14, 8); }, BmpError::BadHeader},
    {"header size huge", [](BmpSpec&, Bytes& b) { Set32(b, 14, 0xFFFFFFF0u); }, BmpError::Unsupported},
    {"offset inside the headers", [](BmpSpec&, Bytes& b) { Set32(b, 10, 20); }, BmpError::BadHeader},
    {"offset far away", [](BmpSpec&, Bytes& b) { Set32(b, 10, 0xFFFFFF00u); }, BmpError::BadHeader},
    {"offset makes 300 entries", [](BmpSpec&, Bytes& b) { Set32(b, 10, 54 + 1200); }, BmpError::BadHeader},
    {"300 colours used", [](BmpSpec& s, Bytes& b) { s.colorsUsed = 300; b = Build(s); }, BmpError::BadHeader},
    {"width past the limit", [](BmpSpec& s, Bytes& b) { s.width = 40000; b = Build(s); }, BmpError::TooLarge},
    {"huge width and height", [](BmpSpec& s, Bytes& b) { s.width = s.height = 0x7FFFFFFF; b = Build(s); },
     BmpError::TooLarge},
    {"area past the limit", [](BmpSpec& s, Bytes& b) { s.width = s.height = 30000; b = Build(s); },
     BmpError::TooLarge},
    // Inside the limits, but the file holds a few bytes of 256 MB of rows.
    {"rows missing", [](BmpSpec& s, Bytes& b) { s.width = 8000; s.height = 8000; s.bpp = 32; b = Build(s); },
     BmpError::Truncated},
    {"last row short", [](BmpSpec& s, Bytes& b) { s.height = 2; b = Build(s); b.pop_back(); }, BmpError::Truncated},
};

class BmpImageBad : public BmpImageFiles, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BmpImageBad, RefusedAndEarlierImageKept) {
  BmpSpec good;
  good.width = 1;
  good.height = 1;
  good.pixels = {1, 2, 3, 0};
  BmpImage img(Write(Build(good)));
  ASSERT_TRUE(img.IsValid());

  BmpSpec s = good;
  s.pixels = {1, 2, 3, 0, 4, 5, 6, 0};
  Bytes bytes = Build(s);
  GetParam().damage(s, bytes);
  EXPECT_FALSE(img.Load(Write(bytes)));
  EXPECT_EQ(img.LastError(), GetParam().expected) << BmpErrorText(img.LastError());
  // The earlier picture is still there.
  EXPECT_TRUE(img.IsValid());
  EXPECT_EQ(At(img, 0, 0), (Rgba{3, 2, 1, 255}));

  BmpImage fresh(Write(bytes));
  EXPECT_FALSE(fresh.IsValid());
  EXPECT_EQ(fresh.GetData(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Corpus, BmpImageBad, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                           std::string n;
                           for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return n;
                         });

TEST_F(BmpImageFiles, MissingFileAndNullPath) {
  BmpImage none;
  EXPECT_FALSE(none.IsValid());
  EXPECT_FALSE(none.Load(nullptr));
  EXPECT_FALSE(none.Load("/nonexistent/folder/picture.bmp"));
  EXPECT_EQ(none.LastError(), BmpError::Io);
  std::uint8_t r, g, b;
  EXPECT_FALSE(none.GetPixel(0, 0, r, g, b));
}

}  // namespace
