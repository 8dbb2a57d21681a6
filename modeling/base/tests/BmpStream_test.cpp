// Embedded BMP pictures: round trips at a stream position, the old core
// header, and damaged headers refused before the pixels are allocated.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/BmpStream.h"

namespace {

using BmpStreamBytes = std::vector<std::uint8_t>;

BmpPicture Sample() {
  BmpPicture p;
  p.width = 5;
  p.height = 3;
  for (int i = 0; i < 15; ++i) p.pixels.push_back(static_cast<std::uint32_t>(i * 0x10203 + 0x405060));
  return p;
}

void BmpStreamSet32(BmpStreamBytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(BmpStream, RoundTripInsideAnotherFile) {
  std::FILE* f = std::tmpfile();
  ASSERT_TRUE(f);
  std::fputs("record before", f);
  const long at = std::ftell(f);
  ASSERT_TRUE(WriteBmpStream(f, Sample()));
  std::fputs("after", f);
  std::fseek(f, at, SEEK_SET);
  BmpPicture back;
  ASSERT_EQ(ReadBmpStream(f, back), BmpError::None);
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, Sample().pixels);
  char tail[6] = {};
  ASSERT_EQ(std::fread(tail, 1, 5, f), 5u);
  EXPECT_STREQ(tail, "after");
  std::fclose(f);
  const BmpStreamBytes bytes = EncodeBmp(Sample());
  EXPECT_EQ(bytes[10], 54);  // no colour table at 32 bits
}

TEST(BmpStream, PalettedAndCoreHeaders) {
  // An 8-bit picture: 1078 bytes before the pixels; a 2x2 1-bit core picture.
  BmpStreamBytes b8(1078 + 4, 0);
  b8[0] = 'B';
  b8[1] = 'M';
  BmpStreamSet32(b8, 2, static_cast<std::uint32_t>(b8.size()));
  BmpStreamSet32(b8, 10, 1078);
  BmpStreamSet32(b8, 14, 40);
  BmpStreamSet32(b8, 18, 2);
  BmpStreamSet32(b8, 22, 1);
  b8[26] = 1;
  b8[28] = 8;
  BmpStreamSet32(b8, 54 + 4 * 3, 0x00112233);  // entry 3
  b8[1078] = 3;
  BmpPicture p;
  ASSERT_EQ(DecodeBmp(b8.data(), b8.size(), p), BmpError::None);
  EXPECT_EQ(p.pixels[0], 0x112233u);
  EXPECT_EQ(p.pixels[1], 0u);

  BmpStreamBytes core(14 + 12 + 6 + 8, 0);
  core[0] = 'B';
  core[1] = 'M';
  BmpStreamSet32(core, 2, static_cast<std::uint32_t>(core.size()));
  BmpStreamSet32(core, 10, 32);
  BmpStreamSet32(core, 14, 12);
  core[18] = 2;
  core[20] = 2;
  core[22] = 1;
  core[24] = 1;
  core[31] = 0xFF;  // entry 1: red 255 (blue, green, red)
  core[32] = 0x40;  // bottom row: 0 1
  core[36] = 0x80;  // top row: 1 0
  ASSERT_EQ(DecodeBmp(core.data(), core.size(), p), BmpError::None);
  EXPECT_EQ(p.pixels, (std::vector<std::uint32_t>{0xFF0000, 0, 0, 0xFF0000}));
}

TEST(BmpStream, DamagedHeadersAreRefused) {
  const BmpStreamBytes good = EncodeBmp(Sample());
  struct Case {
    const char* name;
    std::size_t at;
    std::uint32_t value;
    BmpError error;
  };
  const std::vector<Case> cases = {
      {"width far beyond the bytes", 18, 30000, BmpError::BadHeader},
      {"height beyond the limit", 22, 0x7FFFFFFF, BmpError::TooLarge},
      {"width times height overflows", 18, 0x40000000, BmpError::TooLarge},
      {"negative width", 18, 0xFFFFFFFB, BmpError::BadHeader},
      {"pixel offset past the end", 10, 0x7FFFFFF0, BmpError::BadHeader},
      {"pixel offset inside the header", 10, 20, BmpError::BadHeader},
      {"total size past the end", 2, 0x7FFFFFF0, BmpError::Truncated},
      {"unknown header size", 14, 77, BmpError::BadHeader},
      {"compressed pixels", 30, 1, BmpError::Unsupported},
      {"odd bit depth", 28, 7, BmpError::Unsupported},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BmpStreamBytes bad = good;
    if (c.at == 28)
      bad[28] = static_cast<std::uint8_t>(c.value);
    else
      BmpStreamSet32(bad, c.at, c.value);
    BmpPicture p;
    EXPECT_NE(DecodeBmp(bad.data(), bad.size(), p), BmpError::None);
    std::FILE* f = std::tmpfile();
    std::fwrite(bad.data(), 1, bad.size(), f);
    std::fseek(f, 0, SEEK_SET);
    EXPECT_NE(ReadBmpStream(f, p), BmpError::None);
    EXPECT_EQ(std::ftell(f), 0);
    std::fclose(f);
  }
  BmpPicture p;
  for (std::size_t cut : {0u, 1u, 13u, 20u, 53u, 60u}) {
    SCOPED_TRACE(cut);
    EXPECT_NE(DecodeBmp(good.data(), cut, p), BmpError::None);
  }
  const BmpStreamBytes text = {'B', 'A', 'D'};
  EXPECT_EQ(DecodeBmp(text.data(), text.size(), p), BmpError::NotBmp);
}

}  // namespace
