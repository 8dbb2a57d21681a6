/*
 * Pins the bytes the binary kinds write and what their reads give on short data, an absent stream
 * or a kind that does not fit. Tests write with the ModelWrite calls, then call Contents(), which
 * flushes and rewinds, so later reads start at the first byte and must follow the order of the
 * writes.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "files/stream/ModelStream.h"
#include "stream_fixture.h"

namespace {

using BinaryStream = StreamTest;

TEST_F(BinaryStream, ValuesAreBigEndianOnAnyHost) {
  ModelWriteDouble(stream_, kModelStreamBinary, 1.0);
  ModelWriteFloat(stream_, kModelStreamBinary, 1.0f);
  ModelWriteShort(stream_, kModelStreamBinary, -2);
  ModelWriteLong(stream_, kPlainBinaryStream, 0x01020304);
  ModelWriteChar(stream_, kModelStreamBinary, -56);
  ModelWriteBool(stream_, kModelStreamBinary, true);
  // The length is passed because the bytes hold NULs, at which a plain literal would end. It is 8
  // + 4 + 2 + 4 + 1 + 1 = 20; -2 becomes FF FE, -56 becomes C8 (256 - 56 = 200), and true is the
  // letter T.
  const std::string expected("\x3F\xF0\0\0\0\0\0\0" "\x3F\x80\0\0" "\xFF\xFE" "\x01\x02\x03\x04" "\xC8" "T", 20);
  EXPECT_EQ(Contents(), expected);
}

TEST_F(BinaryStream, FloatingPointValuesRoundTripBitForBit) {
  const double doubles[] = {0.0, -0.0, 1.0 / 3.0, -123456.789e200, std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  const float floats[] = {0.0f, -0.0f, 1.0f / 3.0f, 3.4e38f, std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::infinity()};
  for (double d : doubles) ModelWriteDouble(stream_, kModelStreamBinary, d);
  for (float f : floats) ModelWriteFloat(stream_, kModelStreamBinary, f);
  EXPECT_EQ(Contents().size(), sizeof doubles + sizeof floats);
  for (double d : doubles) {
    const double back = ModelReadDouble(stream_, kModelStreamBinary);
    // Bits are compared because NaN is unequal to itself and -0.0 equals 0.0, so == would fail on
    // the one and miss a lost sign on the other.
    EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << d;
  }
  for (float f : floats) {
    const float back = ModelReadFloat(stream_, kModelStreamBinary);
    EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << f;
  }
}

TEST_F(BinaryStream, ReadPastTheEndGivesZeroForMissingBytes) {
  Replace(std::string("\x12", 1));
  // The one byte present is the high byte, so the missing low byte reads as zero: 0x12 gives
  // 0x1200.
  EXPECT_EQ(ModelReadShort(stream_, kModelStreamBinary), 0x1200);
  EXPECT_EQ(ModelReadLong(stream_, kModelStreamBinary), 0);
  char buffer[4];
  EXPECT_EQ(ModelReadBytes(stream_, kPlainBinaryStream, buffer, 4), -1);
  EXPECT_EQ(ModelReadBytes(stream_, kPlainBinaryStream, buffer, 0), 0);
}

TEST_F(BinaryStream, StringsCarryLengthAndNul) {
  ModelWriteString(stream_, kModelStreamBinary, "abc");
  ModelWriteString(stream_, kModelStreamBinary, nullptr);
  const std::string longText(300, 'x');
  ModelWriteStdString(stream_, kModelStreamBinary, longText);
  ModelWriteShort(stream_, kModelStreamBinary, 77);
  // The length, 3 for "abc", leaves out the NUL that follows the text, and a null pointer is
  // written as length 0. The literal is split because \x03abc would be read as one hex escape.
  EXPECT_EQ(Contents().substr(0, 8), std::string("\0\x03" "abc\0" "\0\0", 8));
  char buffer[256];
  EXPECT_EQ(ModelReadString(stream_, kModelStreamBinary, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(ModelReadString(stream_, kModelStreamBinary, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "");
  ModelReadString(stream_, kModelStreamBinary, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer), longText.substr(0, 255));
  // 77 is in step only if the cut read also passed the 45 characters that did not fit.
  EXPECT_EQ(ModelReadShort(stream_, kModelStreamBinary), 77);
}

TEST_F(BinaryStream, SectionsStoreNothing) {
  ModelWriteSectionBegin(stream_, kModelStreamBinary, "row 1");
  ModelWriteSectionEnd(stream_, kModelStreamBinary);
  EXPECT_EQ(Contents(), "");
}

TEST_F(BinaryStream, NullStreamOrForeignKindDoesNothing) {
  EXPECT_EQ(ModelWriteDouble(nullptr, kModelStreamBinary, 1.0), 0);
  EXPECT_EQ(ModelReadLong(nullptr, kModelStreamText), 0);
  EXPECT_EQ(ModelWriteDouble(stream_, kModelStreamRaw, 1.0), 0);
  EXPECT_EQ(ModelWriteShort(stream_, 3, 1), 0);
  // Shows that the refused writes left no byte behind.
  EXPECT_EQ(Contents(), "");
  EXPECT_EQ(ModelReadShort(stream_, kModelStreamRaw), 0);
}

}  // namespace
