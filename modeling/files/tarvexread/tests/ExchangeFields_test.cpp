// The format letters written and read back through one stream: repeats and
// blanks, widths, masks, points, counted and allocated strings, the end of
// the data, and the registered letters.
#include <gtest/gtest.h>

#include <cstdarg>
#include <optional>
#include <string>
#include <vector>

#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/tests/OldFormatFixture.h"
#include "math/pt3d.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace tarvex;

class ExchangeFieldsTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearFieldLetters(); }
  zoltest::OldFieldStream io;
  OldFormatStream& s = io.stream;
};

TEST_F(ExchangeFieldsTest, NumbersPointsAndMasksComeBack) {
  std::int8_t b[2] = {-5, 100};
  std::int16_t sh = -30000;
  std::int32_t i[2] = {123456789, -7};
  float f = 0.1f;
  double d[3] = {1.5, -2.25, 1e300};
  Pt3D p(1, 2, 3);
  Pt3D* points[2] = {&p, nullptr};
  char raw[3] = {'\0', '\xFF', 'z'};
  std::uint16_t flags = 0x0004;
  std::uint32_t wide = 0;
  const int written = ExchangeFields(s, "2b s 2i f 3 d *V 3c .s .l", &b, &sh, i, &f, d, 2, points, raw, 0x0004, &flags,
                                     0x100, &wide);
  EXPECT_EQ(written, static_cast<int>(io.Bytes().size()));

  io.Rewind();
  std::int8_t b2[2] = {};
  std::int16_t sh2 = 0;
  std::int32_t i2[2] = {};
  float f2 = 0;
  double d2[3] = {};
  Pt3D p2, q2(9, 9, 9);
  Pt3D* points2[2] = {&p2, nullptr};
  char raw2[3] = {};
  std::uint16_t flags2 = 0x8000;
  std::uint32_t wide2 = 0x101;
  EXPECT_EQ(ExchangeFields(s, "2b s 2i f 3 d *V 3c .s .l", b2, &sh2, i2, &f2, d2, 2, points2, raw2, 0x0004,
                           &flags2, 0x100, &wide2),
            0);
  EXPECT_EQ(b2[0], -5);
  EXPECT_EQ(b2[1], 100);
  EXPECT_EQ(sh2, -30000);
  EXPECT_EQ(i2[0], 123456789);
  EXPECT_EQ(i2[1], -7);
  EXPECT_EQ(f2, 0.1f);
  EXPECT_EQ(d2[2], 1e300);
  EXPECT_EQ(p2.z, 3);
  EXPECT_EQ(std::string(raw2, 3), std::string(raw, 3));
  EXPECT_EQ(flags2, 0x8004);  // the mask's bit set, the others kept
  EXPECT_EQ(wide2, 0x001u);   // cleared
  EXPECT_EQ(io.Position(), static_cast<long>(io.Bytes().size()));
}

TEST_F(ExchangeFieldsTest, BlankKeepsTheRepeatCount) {
  double three[3] = {1, 2, 3};
  EXPECT_EQ(ExchangeFields(s, "3 d", three), 4);
  EXPECT_EQ(io.Bytes(), (Bytes{0x01, 0x02, 0x18, 0x80}));
}

TEST_F(ExchangeFieldsTest, CountedStringsEscapeAndAlwaysEndInTheBuffer) {
  std::string text = "25\xC2\xB0";  // "25°"
  auto length = static_cast<std::uint16_t>(text.size());
  ExchangeFields(s, "CC", &length, text.data(), &length, text.data());
  EXPECT_EQ(io.Bytes(), (Bytes{0x04, '2', '5', 0xFF, 0x02, 0x04, '2', '5', 0xFF, 0x02}));

  io.Rewind();
  char whole[16];
  std::uint16_t room = sizeof whole;
  // A buffer of three bytes keeps two and its terminator; the rest of the
  // string is read and dropped.
  char small[3] = {'x', 'x', 'x'};
  std::uint16_t smallRoom = sizeof small;
  EXPECT_EQ(ExchangeFields(s, "CC", &room, whole, &smallRoom, small), 0);
  EXPECT_EQ(std::string(whole), text);
  EXPECT_EQ(room, text.size());
  EXPECT_EQ(smallRoom, 2);
  EXPECT_EQ(std::string(small), "25");
  EXPECT_EQ(io.Position(), 10);
}

TEST_F(ExchangeFieldsTest, AllocatedStringsKeepNullAndEmptyApart) {
  std::optional<std::string> none, empty = std::string(), text = std::string("\xC3\xBF-a");  // "ÿ-a"
  ExchangeFields(s, "SSS", &none, &empty, &text);
  EXPECT_EQ(io.Bytes(), (Bytes{0x00, 0x01, 0x05, 0xFF, 0x01, '-', 'a'}));

  io.Rewind();
  std::optional<std::string> a = std::string("old"), b, c;
  EXPECT_EQ(ExchangeFields(s, "SSS", &a, &b, &c), 0);
  EXPECT_FALSE(a.has_value());
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(*b, "");
  EXPECT_EQ(c, text);
}

TEST_F(ExchangeFieldsTest, HostileStringLengthsAllocateNothing) {
  const struct {
    Bytes bytes;
    int result;
  } cases[] = {
      // Beyond 16 MiB: absent, nothing more read.
      {{0x70, 0x01, 0x00, 0x00, 0x01, 'a'}, 0},
      // Negative: absent.
      {{0x8F, 0x80, 0x00, 0x00, 0x00}, 0},
      // 16 MiB claimed, two bytes there: the end of the data.
      {{0x70, 0x01, 0x00, 0x00, 0x00, 'a', 'b'}, -1},
  };
  for (const auto& c : cases) {
    io.Load(c.bytes);
    std::optional<std::string> read = std::string("x");
    EXPECT_EQ(ExchangeFields(s, "S", &read), c.result);
    EXPECT_TRUE(!read.has_value() || read->size() <= 2);
  }
}

TEST_F(ExchangeFieldsTest, PastTheEndIsMinusOneAndStaysSo) {
  io.Load({0x05});
  std::int32_t a = 0, b = 7;
  EXPECT_EQ(ExchangeFields(s, "ii", &a, &b), -1);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, -1);
  std::int32_t c = 0;
  EXPECT_EQ(ExchangeFields(s, "i", &c), -1);  // sticky
  // A counted string claiming more than the file holds stops at its end.
  io.Load({0x70, 0x7F, 0xFF, 0xFF, 0xFF, 'a'});
  char buffer[8];
  std::uint16_t room = sizeof buffer;
  EXPECT_EQ(ExchangeFields(s, "C", &room, buffer), -1);
  EXPECT_EQ(std::string(buffer), "a");
}

TEST_F(ExchangeFieldsTest, OlderExtendedRealsAreReadOnly) {
  double ignored = 5, next = 2.0;
  std::int32_t after = 9;
  EXPECT_EQ(ExchangeFields(s, "Dd", &ignored, &next), 1);  // only the d
  EXPECT_EQ(io.Bytes(), Bytes{0x02});
  // Read: an older 2.0 stored as its 8 bytes.
  io.Load({0x80, 0x40, 0x00, 0, 0, 0, 0, 0, 0, 0x09});
  double value = 0;
  EXPECT_EQ(ExchangeFields(s, "Di", &value, &after), 0);
  EXPECT_EQ(value, 2.0);
  EXPECT_EQ(after, 9);
}

int gCalls = 0;
int gRepeat = 0;
int CountingLetter(OldFormatStream&, int repeat, std::va_list* args) {
  ++gCalls;
  gRepeat = repeat;
  *va_arg(*args, int*) = 42;
  return 10;
}
int OtherLetter(OldFormatStream&, int, std::va_list* args) {
  *va_arg(*args, int*) = 43;
  return 1;
}

TEST_F(ExchangeFieldsTest, RegisteredLettersTakeTheirArgumentsAndUnknownOnesNone) {
  int target = 0;
  std::int32_t value = 4;
  RegisterFieldLetter('Y', CountingLetter);
  EXPECT_EQ(ExchangeFields(s, "5Y Q i", &target, &value), 11);  // handler 10, one byte
  EXPECT_EQ(gCalls, 1);
  EXPECT_EQ(gRepeat, 5);
  EXPECT_EQ(target, 42);
  RegisterFieldLetter('Y', OtherLetter);
  EXPECT_EQ(ExchangeFields(s, "Y", &target), 1);
  EXPECT_EQ(target, 43);
  ClearFieldLetters();
  EXPECT_FALSE(IsFieldLetterRegistered('Y'));
  EXPECT_EQ(ExchangeFields(s, "Yi", &value), 1);  // Y skipped, i takes the argument
}

}  // namespace
