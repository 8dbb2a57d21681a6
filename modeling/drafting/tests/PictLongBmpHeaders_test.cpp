// Pictures read from BMP files with the longer info headers (alpha masks,
// colour spaces), as picture entities and decals read them: upright, in
// their colours, alpha where the file gives it.
#include <gtest/gtest.h>

#include <string>

#include "drafting/PictClass.h"
#include "renderkit/tests/BmpFileKinds.h"
#include "testing/log_capture.h"
#include "testing/test_env.h"

namespace pictlongbmp {

using bmpkinds::Kind;

constexpr Kind kPictureKinds[] = {
    {"124, 32-bit fields with alpha", 124, 32, bmpkinds::kBitFields, false, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 0},
    {"108, 24 bits top down", 108, 24, bmpkinds::kRgb, true, {0, 0, 0, 0}, 0},
    {"124, 8-bit palette", 124, 8, bmpkinds::kRgb, false, {0, 0, 0, 0}, 0},
};

TEST(PictLongBmpHeaders, PicturesReadUprightWithTheirAlpha) {
  const std::string folder = zoltest::MakeTempFolder("pictlongbmp");
  for (const Kind& kind : kPictureKinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = folder + "p.bmp";
    ASSERT_TRUE(zoltest::WriteFile(path, bmpkinds::File(kind)));
    PictClass picture(path.c_str(), 0);
    ASSERT_FALSE(picture.Failed());
    ASSERT_EQ(picture.Width, bmpkinds::kWidth);
    ASSERT_EQ(picture.Height, bmpkinds::kHeight);
    const std::vector<std::uint8_t> expected = bmpkinds::Picture(kind);
    // Buffer row 0 is the picture's bottom row.
    for (int y = 0; y < bmpkinds::kHeight; ++y)
      for (int x = 0; x < bmpkinds::kWidth; ++x)
        for (int c = 0; c < 4; ++c)
          EXPECT_EQ(picture.Pixels[static_cast<std::size_t>(((bmpkinds::kHeight - 1 - y) * bmpkinds::kWidth + x) * 4 + c)],
                    expected[static_cast<std::size_t>((y * bmpkinds::kWidth + x) * 4 + c)])
              << "x " << x << " y " << y << " channel " << c;
  }
}

// A picture too large to hold is refused by its header, before its pixels
// are read.
TEST(PictLongBmpHeaders, APictureTooLargeIsRefusedByItsHeader) {
  const std::string folder = zoltest::MakeTempFolder("pictlongbmp");
  std::string bytes = bmpkinds::File(kPictureKinds[0]).substr(0, 14 + 124);
  for (int at : {18, 22})  // 9000 x 9000: more pixels than a picture holds
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(at + i)] = static_cast<char>((9000 >> (8 * i)) & 0xFF);
  const std::string path = folder + "huge.bmp";
  ASSERT_TRUE(zoltest::WriteFile(path, bytes));
  zoltest::LogCapture log;
  PictClass picture(path.c_str(), 0);
  EXPECT_TRUE(picture.Failed());
  EXPECT_TRUE(log.Contains("is too large to read"));
}

}  // namespace pictlongbmp
