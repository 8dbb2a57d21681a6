// Records framed in the write direction: a short record as id, length and
// bytes; a long one as one header with a continuation index whose table
// entry holds its whole length; blocks inside blocks.
#include <gtest/gtest.h>

#include <vector>

#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/PackedFields.h"
#include "files/tarvexread/tests/OldFormatFixture.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace tarvex;

class BlockFramingTest : public ::testing::Test {
 protected:
  void WriteRecord(std::uint32_t id, std::size_t size, unsigned char fill) {
    BeginBlock(s, id);
    const Bytes body(size, fill);
    AppendBytes(s, body.data(), body.size());
    lastSize = EndBlock(s, true);
  }
  zoltest::OldFieldStream io;
  OldFormatStream& s = io.stream;
  std::int64_t lastSize = 0;
};

TEST_F(BlockFramingTest, ShortRecordIsIdLengthAndBytes) {
  s.formatVersion = 5;
  WriteRecord(3, 100, 0xAB);
  const Bytes bytes = io.Bytes();
  ASSERT_EQ(bytes.size(), 103u);
  EXPECT_EQ(bytes[0], 0x03);
  EXPECT_EQ(bytes[1], 0x40);  // 100 packed: 0x40 0x64
  EXPECT_EQ(bytes[2], 0x64);
  EXPECT_EQ(bytes[102], 0xAB);
  EXPECT_EQ(lastSize, 103);
  EXPECT_TRUE(s.blockLengths.empty());
}

TEST_F(BlockFramingTest, LongRecordTakesOneHeaderAndATableEntry) {
  s.formatVersion = 1;
  WriteRecord(7, 40000, 0x11);
  WriteRecord(8, 70000, 0x22);
  const Bytes bytes = io.Bytes();
  std::int32_t id = 0, length = 0;
  std::size_t used = 0, at = 0;
  ASSERT_TRUE(DecodePackedInt(bytes.data(), bytes.size(), id, used));
  at += used;
  ASSERT_TRUE(DecodePackedInt(bytes.data() + at, bytes.size() - at, length, used));
  at += used;
  EXPECT_EQ(id, 7);
  EXPECT_EQ(length, 0x100001);
  EXPECT_EQ(bytes[at + 39999], 0x11);
  at += 40000;
  ASSERT_TRUE(DecodePackedInt(bytes.data() + at, bytes.size() - at, id, used));
  at += used;
  ASSERT_TRUE(DecodePackedInt(bytes.data() + at, bytes.size() - at, length, used));
  at += used;
  EXPECT_EQ(id, 8);
  EXPECT_EQ(length, 0x100002);
  EXPECT_EQ(bytes.size(), at + 70000);
  EXPECT_EQ(s.blockLengths, (std::vector<std::int32_t>{0, 40000, 70000}));
  EXPECT_EQ(s.formatVersion, 2u);  // raised for the table
}

TEST_F(BlockFramingTest, InnerBlocksLandInTheirParent) {
  BeginBlock(s, 1);
  std::int32_t value = 5;
  ExchangeFields(s, "i", &value);
  WriteRecord(2, 3, 0x33);
  EXPECT_EQ(lastSize, 5);
  EndBlock(s, true);
  EXPECT_EQ(io.Bytes(), (Bytes{0x01, 0x06, 0x05, 0x02, 0x03, 0x33, 0x33, 0x33}));
}

}  // namespace
