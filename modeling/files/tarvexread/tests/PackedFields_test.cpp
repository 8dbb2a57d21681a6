// The packed integer and real forms byte for byte, every double back bit
// for bit, the older extended reals with their sign, and the escape pairs
// and code page of texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "files/tarvexread/PackedFields.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace tarvex;

Bytes EncodeInt(std::int32_t v) {
  unsigned char out[5];
  return Bytes(out, out + EncodePackedInt(v, out));
}
Bytes EncodeReal(double v) {
  unsigned char out[9];
  return Bytes(out, out + EncodePackedReal(v, out));
}
// Comparing representations tells -0.0 from 0.0 and lets a NaN match itself, neither of which ==
// on doubles does.
std::uint64_t BitsOf(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
double FromBits(std::uint64_t b) {
  double v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

TEST(PackedIntegers, EncodeAndDecodeByTheTable) {
  // Rows sit on both sides of a size limit: 63 fits one byte, 64 takes two. In the two-byte form
  // the value shares the lead byte, so 4095 (0xFFF) gives 4F FF; at 4096 the lead stands alone
  // before the value, highest byte first, giving 50 10 00.
  const struct {
    std::int32_t value;
    Bytes bytes;
  } cases[] = {
      {0, {0x00}},
      {63, {0x3F}},
      {-64, {0xC0}},
      {-1, {0xFF}},
      {64, {0x40, 0x40}},
      {-65, {0xBF, 0xBF}},
      {4095, {0x4F, 0xFF}},
      {-4096, {0xB0, 0x00}},
      {4096, {0x50, 0x10, 0x00}},
      {2147483647, {0x70, 0x7F, 0xFF, 0xFF, 0xFF}},
      {-2147483647 - 1, {0x8F, 0x80, 0x00, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeInt(c.value), c.bytes) << c.value;
    std::int32_t back = 0;
    std::size_t used = 0;
    ASSERT_TRUE(DecodePackedInt(c.bytes.data(), c.bytes.size(), back, used)) << c.value;
    EXPECT_EQ(back, c.value);
    EXPECT_EQ(used, c.bytes.size());
  }
}

TEST(PackedIntegers, EveryFormBoundaryComesBackAndTruncationIsRefused) {
  // Each power up to 2^30 is tried in both signs with its two neighbours: bit 6 gives 63, 64, 65
  // and -65, -64, -63. The sums are made in 64 bits, and the largest, 2^30 + 1, fits the cast.
  for (int bits = 0; bits < 31; ++bits)
    for (const std::int64_t base : {std::int64_t{1} << bits, -(std::int64_t{1} << bits)})
      for (const std::int64_t delta : {-1, 0, 1}) {
        const auto v = static_cast<std::int32_t>(base + delta);
        const Bytes b = EncodeInt(v);
        std::int32_t back = 0;
        std::size_t used = 0;
        ASSERT_TRUE(DecodePackedInt(b.data(), b.size(), back, used));
        EXPECT_EQ(back, v);
        // A one-byte value cut by one leaves a length of zero, which has to be refused too.
        EXPECT_FALSE(DecodePackedInt(b.data(), b.size() - 1, back, used)) << v;
      }
}

TEST(PackedReals, EncodeByTheTable) {
  // The sign adds 8 to a one-byte constant: 1.0 is 01, -1.0 is 09. With one fraction byte the lead
  // carries the exponent: 100.0 is 1.5625 * 2^6, so 90 is .5625 of 256, and 1D lies five above the
  // 18 of 3.0, which is 1.5 * 2^1.
  const struct {
    double value;
    Bytes bytes;
  } cases[] = {
      {0.0, {0x00}},
      {1.0, {0x01}},
      {2.0, {0x02}},
      {0.25, {0x05}},
      {-0.0, {0x08}},
      {-1.0, {0x09}},
      {-0.5, {0x0E}},
      {0.75, {0x16, 0x80}},
      {3.0, {0x18, 0x80}},
      {100.0, {0x1D, 0x90}},
      {65536.0, {0x28, 0xF0, 0x00}},
      {0.1, {0x77, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeReal(c.value), c.bytes) << c.value;
  // 1e-38 lies just under 2^-126, about 1.18e-38, so the long form is tried at the small end as
  // well as the large one.
  for (const double far : {1e300, 1e-38, std::numeric_limits<double>::infinity()}) {
    const Bytes b = EncodeReal(far);
    ASSERT_EQ(b.size(), 9u) << far;
    EXPECT_EQ(b[0], 0x80);
  }
}

TEST(PackedReals, ConstantsNeverWrittenStillRead) {
  // 0.75 has the constant 07 here but is written as 16 80 in the table above, so the reader has to
  // accept more than the writer makes.
  const struct {
    unsigned char byte;
    double value;
  } cases[] = {{0x03, 0.0}, {0x04, 0.0}, {0x07, 0.75}, {0x0B, 0.0}, {0x0F, -0.75}};
  for (const auto& c : cases) {
    double v = 9;
    std::size_t used = 0;
    ASSERT_TRUE(DecodePackedReal(&c.byte, 1, v, used));
    EXPECT_EQ(v, c.value) << int{c.byte};
  }
}

TEST(PackedReals, EveryDoubleComesBackBitForBit) {
  std::vector<double> values = {std::numeric_limits<double>::quiet_NaN(),
                                FromBits(0x7FF0000000000001ull),  // a signalling NaN with a payload
                                FromBits(0xFFF8DEADBEEF0001ull),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(),
                                -0.0,
                                1.0 / 3.0,
                                -123456.789,
                                std::ldexp(1.0, -126),
                                std::ldexp(1.0, 126),
                                std::ldexp(1.0, -127),
                                std::ldexp(1.0, 127)};
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) values.push_back(FromBits(random()));
  // Random bits seldom have short fractions. Whole numbers below 100000 scaled by 2^-20 to 2^19
  // do, so the compact forms are tried as well.
  for (int i = 0; i < 2000; ++i) values.push_back(std::ldexp(static_cast<double>(random() % 100000), i % 40 - 20));
  for (const double v : values) {
    const Bytes b = EncodeReal(v);
    double back = 0;
    std::size_t used = 0;
    ASSERT_TRUE(DecodePackedReal(b.data(), b.size(), back, used));
    EXPECT_EQ(BitsOf(back), BitsOf(v)) << std::hex << BitsOf(v);
    EXPECT_EQ(used, b.size());
    // A one-byte form cut by one leaves no input, and the answer to that is not judged here.
    EXPECT_FALSE(DecodePackedReal(b.data(), b.size() - 1, back, used) && b.size() > 1);
  }
}

// The older extended form: a 15-bit exponent of bias 16383 and the sign in
// the top word; the low 32 bits the top of the fraction.
TEST(OldExtendedReals, RebasedWithTheirSign) {
  // Bits 32 to 47 stay zero. Word 0x4000 with low 0x80000000 has the exponent 0x4000 - 0x3FFF = 1
  // and the fraction .5, so it reads as 1.5 * 2 = 3.0.
  auto packed = [](std::uint16_t word, std::uint32_t low) {
    return FromBits((std::uint64_t{word} << 48) | low);
  };
  const struct {
    std::uint16_t word;
    std::uint32_t low;
    double value;
  } cases[] = {
      {0x3FFF, 0, 1.0},
      {0x4000, 0x80000000u, 3.0},  // bit 14 set: beyond the low 14 bits
      {0xBFFF, 0, -1.0},
      {0xC000, 0, -2.0},
      {0x3C00, 0x12345678u, 0.0},
      {0x0000, 0, 0.0},
      {0x7FFF, 0, std::numeric_limits<double>::infinity()},
      {0xFFFF, 0, -std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) EXPECT_EQ(RebaseOldExtended(packed(c.word, c.low)), c.value) << std::hex << c.word;
  // The table's comparison cannot show this, since -0.0 == 0.0.
  EXPECT_TRUE(std::signbit(RebaseOldExtended(packed(0x8000, 0))));
}

TEST(OldTexts, EscapesAndCodePage) {
  const struct {
    unsigned char byte;
    int code;
  } escaped[] = {{0xFF, 1}, {0xB0, 2}, {0xB1, 3}, {0xD8, 4}, {0xAD, 5}, {0xB2, 0}, {'A', 0}, {0x7F, 0}};
  for (const auto& e : escaped) {
    EXPECT_EQ(EscapeCode(e.byte), e.code) << int{e.byte};
    // Code 0 marks a byte that needs no escape. Decoding it gives 0xA5, as checked below, so there
    // is no way back to the byte.
    if (e.code) {
      EXPECT_EQ(DecodeEscape(e.code), e.byte);
    }
  }
  // Both ends fit 'A' plus the code: 'A' + 6 is 'G' and 'A' + 25 is 'Z'.
  EXPECT_EQ(DecodeEscape(6), 'G');
  EXPECT_EQ(DecodeEscape(25), 'Z');
  EXPECT_EQ(DecodeEscape(0), 0xA5);
  EXPECT_EQ(DecodeEscape(200), 0xA5);
  // The literal is split because 'a' is a hex digit and would otherwise be read as part of \xFF.
  EXPECT_EQ(CountEscapes("\xB0\xFF" "a\xAD"), 3u);

  const std::string utf8 = "25\xC2\xB0 \xE2\x82\xAC \xC3\xBF";  // 25° € ÿ
  const std::string page = Utf8ToCp1252(utf8);
  EXPECT_EQ(page, "25\xB0 \x80 \xFF");
  EXPECT_EQ(Cp1252ToUtf8(page), utf8);
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD|\xC3"), "?|?");  // outside the page; cut short
}

}  // namespace
