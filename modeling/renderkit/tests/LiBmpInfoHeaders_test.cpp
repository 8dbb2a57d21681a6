// BMP files of every info header kind read through the kit, upright and in
// their colours, alpha where the file gives it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "renderkit/LiBmpInfoHeaders.h"
#include "renderkit/LiKit.h"
#include "renderkit/tests/BmpFileKinds.h"
#include "testing/test_env.h"

namespace bmpheaderstest {

using bmpkinds::Kind;
using bmpkinds::kBitFields;
using bmpkinds::kRgb;

constexpr std::uint32_t k555[4] = {0x7C00, 0x03E0, 0x001F, 0};
constexpr std::uint32_t k565[4] = {0xF800, 0x07E0, 0x001F, 0};
constexpr std::uint32_t kBgrx[4] = {0xFF0000, 0xFF00, 0xFF, 0};
constexpr std::uint32_t kBgra[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
constexpr std::uint32_t kRgba[4] = {0xFF, 0xFF00, 0xFF0000, 0xFF000000};
constexpr std::uint32_t kNone[4] = {0, 0, 0, 0};

#define KIND(name, header, bits, compression, topDown, masks, tolerance) \
  Kind { name, header, bits, compression, topDown, {masks[0], masks[1], masks[2], masks[3]}, tolerance }

const Kind kKinds[] = {
    KIND("40, 24 bits (the library's own)", 40, 24, kRgb, false, kNone, 0),
    KIND("40, 32-bit fields", 40, 32, kBitFields, false, kBgrx, 0),
    KIND("52, 32-bit fields", 52, 32, kBitFields, false, kBgrx, 0),
    KIND("56, 32-bit fields with alpha", 56, 32, kBitFields, false, kBgra, 0),
    KIND("108, 24 bits", 108, 24, kRgb, false, kNone, 0),
    KIND("108, 32-bit fields with alpha", 108, 32, kBitFields, false, kBgra, 0),
    KIND("108, 16 bits 5-6-5", 108, 16, kBitFields, false, k565, 5),
    KIND("124, 24 bits", 124, 24, kRgb, false, kNone, 0),
    KIND("124, 24 bits top down", 124, 24, kRgb, true, kNone, 0),
    KIND("124, 32 bits without fields (opaque)", 124, 32, kRgb, false, kBgrx, 0),
    KIND("124, 32-bit fields with alpha", 124, 32, kBitFields, false, kBgra, 0),
    KIND("124, 32-bit fields with alpha top down", 124, 32, kBitFields, true, kBgra, 0),
    KIND("124, 32-bit fields red lowest", 124, 32, kBitFields, false, kRgba, 0),
    KIND("124, 16 bits 5-5-5", 124, 16, kRgb, false, k555, 5),
    KIND("124, 16 bits 5-5-5 top down", 124, 16, kRgb, true, k555, 5),
    KIND("124, 8-bit palette", 124, 8, kRgb, false, kNone, 0),
    KIND("124, 4-bit palette top down", 124, 4, kRgb, true, kNone, 0),
    KIND("124, 1-bit palette", 124, 1, kRgb, false, kNone, 0),
    KIND("124, 8-bit run lengths", 124, 8, bmpkinds::kRle8, false, kNone, 0),
    KIND("108, 4-bit run lengths", 108, 4, bmpkinds::kRle4, false, kNone, 0),
};

class LiBmpInfoHeadersTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = zoltest::MakeTempFolder("libmpheaders"); }
  std::string Written(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(zoltest::WriteFile(folder_ + name, bytes));
    return folder_ + name;
  }
  std::string folder_;
};

TEST_F(LiBmpInfoHeadersTest, EveryHeaderKindReadsUprightInItsColours) {
  int n = 0;
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = Written("kind" + std::to_string(n++) + ".bmp", bmpkinds::File(kind));
    LiImage image = LiImageRead(path.c_str());
    ASSERT_NE(image, nullptr);
    std::int32_t width = 0, height = 0, bits = 0;
    ASSERT_EQ(LiImageGetSize(image, &width, &height, &bits), LI_OK);
    EXPECT_EQ(width, bmpkinds::kWidth);
    ASSERT_EQ(height, bmpkinds::kHeight);
    const bool alpha = kind.compression == kBitFields && kind.masks[3] != 0;
    if (kind.headerSize > 40) {
      EXPECT_EQ(bits, alpha ? 32 : 24);
    }
    std::int32_t fileWidth = 0, fileHeight = 0;
    EXPECT_EQ(LiImageFileSize(path.c_str(), &fileWidth, &fileHeight), LI_OK);
    EXPECT_EQ(fileHeight, bmpkinds::kHeight);
    const std::vector<std::uint8_t> expected = bmpkinds::Picture(kind);
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = LiImageGetRow(image, y);
      ASSERT_NE(row, nullptr);
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 4; ++c) {
          const int want = expected[static_cast<std::size_t>((y * width + x) * 4 + c)];
          EXPECT_NEAR(row[4 * x + c], want, c == 3 ? 0 : kind.tolerance) << "x " << x << " y " << y << " channel " << c;
        }
    }
    LiImageDestroy(image);
  }
}

TEST_F(LiBmpInfoHeadersTest, FilesCutShortOrCompressedGiveNoPicture) {
  const Kind whole = KIND("124, 24 bits", 124, 24, kRgb, false, kNone, 0);
  const std::string bytes = bmpkinds::File(whole);
  std::string runLength = bytes;
  runLength[30] = 5;  // a JPEG inside: not read
  std::string zeroWide = bytes;
  zeroWide[18] = 0;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"pixels cut short", bytes.substr(0, bytes.size() - 4)},
               {"header cut short", bytes.substr(0, 60)},
               {"other compression", runLength},
               {"no width", zeroWide}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    LiBmpPicture picture;
    EXPECT_FALSE(LiReadBmpWithInfoHeader(data, c.bytes.size(), kLiLargestImageSide, picture));
    EXPECT_TRUE(picture.rgba.empty());
    EXPECT_EQ(LiImageRead(Written("bad.bmp", c.bytes).c_str()), nullptr);
  }
  // Runs that stop before the picture's end, or run past the file's.
  const Kind runs = KIND("124, 8-bit run lengths", 124, 8, bmpkinds::kRle8, false, kNone, 0);
  const std::string runBytes = bmpkinds::File(runs);
  for (const std::size_t cut : {std::size_t{2}, std::size_t{5}}) {
    LiBmpPicture picture;
    const auto* data = reinterpret_cast<const std::uint8_t*>(runBytes.data());
    EXPECT_FALSE(LiReadBmpWithInfoHeader(data, runBytes.size() - cut, kLiLargestImageSide, picture)) << cut;
  }
  LiBmpPicture picture;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  EXPECT_FALSE(LiReadBmpWithInfoHeader(data, bytes.size(), bmpkinds::kWidth - 1, picture)) << "too wide";
  EXPECT_TRUE(LiReadBmpWithInfoHeader(data, bytes.size(), bmpkinds::kWidth, picture));
}

}  // namespace bmpheaderstest
