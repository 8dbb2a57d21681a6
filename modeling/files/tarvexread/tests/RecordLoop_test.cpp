// The record catalogue and the record loop: names to codes, records
// dispatched or skipped by their length and the position kept on record
// ends whatever a reader does, and the framing errors that end a run.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/RecordCatalogue.h"
#include "files/tarvexread/RecordLoop.h"
#include "files/tarvexread/tests/OldFormatFixture.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace tarvex;

std::vector<std::int32_t> gReaderCalls;

TEST(RecordCatalogue, NamesGiveCodes) {
  const struct {
    const char* name;
    std::int16_t code;
  } cases[] = {{"class", 0},        {"line", 27},          {"arclendimen", 43}, {"arclendiXYZ", 43},
               {"arclend", 0},      {"symbmast", 47},      {"wplane", 58},      {"file", 60},
               {"", 87},            {"RegData", 95},       {"pict", 99},        {"nothing", 0},
               {"colorTable", 18},  {"cTabIPointer", 20}};
  for (const auto& c : cases) EXPECT_EQ(ClassIdByName(c.name), c.code) << c.name;
  // A damaged class table's names: empty, or of no class of the format.
  for (const char* name : {"class", "line", "point", "arclendiXYZ", "RegData"}) EXPECT_TRUE(IsCatalogueClassName(name)) << name;
  for (const char* name : {"", "arclend", "nothing", "lin"}) EXPECT_FALSE(IsCatalogueClassName(name)) << name;
  char buffer[5];
  ClassName(45, sizeof buffer, buffer);
  EXPECT_STREQ(buffer, "clum");
  EXPECT_EQ(ClassName(200), "");
  for (const std::int16_t code : {27, 45, 74, 80}) EXPECT_TRUE(IsDispatchedCode(code));
  for (const std::int16_t code : {0, 26, 43, 46, 47, 99}) EXPECT_FALSE(IsDispatchedCode(code));
}

// A body of records after a class table of "line" (index 0), "arc" (1)
// and "arclendimen" (2).
class RecordLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.classes = {{27, 0}, {28, 0}, {43, 0}};
    s.mode = 'r';
    gReaderCalls.clear();
  }
  void TearDown() override {
    ClearRecordReaders();
    SetRecordLoopHooks({});
  }
  void Record(std::int32_t index, std::int32_t length, const Bytes& body) {
    zoltest::AppendPacked(bytes, index);
    zoltest::AppendPacked(bytes, length);
    bytes.insert(bytes.end(), body.begin(), body.end());
  }
  std::vector<std::int16_t> ReadAll(int count, std::int16_t& status) {
    io.Load(bytes);
    std::vector<std::int16_t> codes;
    for (int i = 0; i < count && status == 0; ++i) codes.push_back(ReadNextRecord(s, status));
    return codes;
  }
  zoltest::OldFieldStream io;
  OldFormatStream& s = io.stream;
  Bytes bytes;
};

// Reads one integer of however long a body.
void ReadOneInteger(std::int16_t, OldFormatStream& stream) {
  std::int32_t v = 0;
  ExchangeFields(stream, "i", &v);
  gReaderCalls.push_back(v);
}

TEST_F(RecordLoopTest, ReadersAreRealignedAndOthersSkipped) {
  RegisterRecordReader(27, ReadOneInteger);
  RegisterRecordReader(28, ReadOneInteger);
  Record(0, 1, {0x05});                    // read exactly
  Record(0, 4, {0x06, 0xAA, 0xBB, 0xCC});  // read too little
  Record(2, 2, {0x01, 0x02});              // known, not dispatched
  Record(9, 1, {0x03});                    // outside the class table
  Record(1, 2, {0x40, 0x40});              // "arc": 64
  std::int16_t status = 0;
  EXPECT_EQ(ReadAll(5, status), (std::vector<std::int16_t>{27, 27, 43, 0, 28}));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(gReaderCalls, (std::vector<std::int32_t>{5, 6, 64}));
  EXPECT_EQ(io.Position(), static_cast<long>(bytes.size()));
}

TEST_F(RecordLoopTest, ContinuationLengths) {
  s.blockLengths = {0, 3};
  EXPECT_EQ(ResolveRecordLength(s, 0x100001), 3);
  EXPECT_EQ(ResolveRecordLength(s, 0x100005), 5);        // beyond the table: the low 16 bits
  EXPECT_EQ(ResolveRecordLength(s, 0x1F0007), 0xF0007 & 0xFFFF);
  EXPECT_EQ(ResolveRecordLength(s, 12), 12);
  EXPECT_EQ(ResolveRecordLength(s, -5), -1);
  Record(2, 0x100001, {1, 2, 3});
  Record(2, 0, {});
  std::int16_t status = 0;
  EXPECT_EQ(ReadAll(2, status), (std::vector<std::int16_t>{43, 43}));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(io.Position(), static_cast<long>(bytes.size()));
}

TEST_F(RecordLoopTest, FramingErrorsEndTheRun) {
  const struct {
    const char* what;
    std::int32_t index, length;
    long position;  // where the run stops
  } cases[] = {
      {"negative class index", -1, 0, 2},
      {"negative length", 2, -3, 2},
      {"end past the file", 2, 100, 3},
  };
  for (const auto& c : cases) {
    bytes.clear();
    Record(c.index, c.length, {0x01});
    std::int16_t status = 0;
    EXPECT_EQ(ReadAll(1, status), std::vector<std::int16_t>{0}) << c.what;
    EXPECT_EQ(status, -1) << c.what;
    EXPECT_EQ(io.Position(), c.position) << c.what;
  }
  bytes.clear();  // an empty body: the header cannot be read
  std::int16_t status = 0;
  ReadAll(1, status);
  EXPECT_EQ(status, -1);
}

// Each record holds the next one; the reader reads it inside itself.
void ReadNested(std::int16_t, OldFormatStream& stream) {
  std::int16_t status = 0;
  ReadNextRecord(stream, status);
  gReaderCalls.push_back(status);
}

TEST_F(RecordLoopTest, DeepNestingStopsAtItsLimit) {
  RegisterRecordReader(27, ReadNested);
  constexpr int kDepth = 10000;
  // Built from the inside out: every body is the records inside it.
  Bytes body;
  for (int i = 0; i < kDepth; ++i) {
    Bytes outer;
    zoltest::AppendPacked(outer, 0);
    zoltest::AppendPacked(outer, static_cast<std::int32_t>(body.size()));
    outer.insert(outer.end(), body.begin(), body.end());
    body.swap(outer);
  }
  bytes = body;
  std::int16_t status = 0;
  EXPECT_EQ(ReadAll(1, status), std::vector<std::int16_t>{27});
  EXPECT_EQ(status, 0);
  ASSERT_EQ(gReaderCalls.size(), static_cast<std::size_t>(kMostRecordNesting));
  EXPECT_EQ(gReaderCalls.front(), -1);  // the innermost reader was refused
  EXPECT_EQ(io.Position(), static_cast<long>(bytes.size()));
}

// Records of an empty body whose readers each read the record after them:
// were that allowed, every record would be read again by the loop after its
// holder, twice as often as the one before.
TEST_F(RecordLoopTest, ARecordReachingPastItsHolderIsRefused) {
  RegisterRecordReader(27, ReadNested);
  constexpr int kRecords = 16;
  for (int i = 0; i < kRecords; ++i) Record(0, 0, {});
  std::int16_t status = 0;
  EXPECT_EQ(ReadAll(kRecords, status), std::vector<std::int16_t>(kRecords, 27));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(gReaderCalls, std::vector<std::int32_t>(kRecords, -1));
  EXPECT_EQ(s.overreachingRecords, kRecords - 1);
  EXPECT_EQ(io.Position(), static_cast<long>(bytes.size()));
}

int gMemoryShown = 0;

TEST_F(RecordLoopTest, MemoryStatusEvery101Records) {
  SetRecordLoopHooks({[] { ++gMemoryShown; }});
  for (int i = 0; i < 303; ++i) Record(2, 0, {});
  std::int16_t status = 0;
  const int before = gMemoryShown;
  ReadAll(303, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(gMemoryShown - before, 3);
}

}  // namespace
