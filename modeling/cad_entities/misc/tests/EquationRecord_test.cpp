// The "Equation" record in both stream forms: what comes back, and records
// of another version or with damaged text lengths, which are passed over.
#include "cad_entities/misc/EquationRecord.h"

#include <gtest/gtest.h>

#include <string>

#include "files/stream/ModelLength.h"
#include "files/stream/tests/stream_fixture.h"

namespace {

class EquationRecordForms : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  short mode() const { return GetParam(); }
  // A record as another writer may leave it: its version, and the lengths
  // it gives its texts.
  void WriteOdd(short version, std::int16_t nameLength, std::int16_t expressionLength, int nameBytes = -1) {
    const long field = ModelWriteLengthBegin(stream_, mode());
    ModelWriteShort(stream_, mode(), version);
    ModelWriteSectionBegin(stream_, mode(), "Equation");
    ModelWriteLong(stream_, mode(), 7);
    for (std::int16_t v : {1, 2}) ModelWriteShort(stream_, mode(), v);
    ModelWriteDouble(stream_, mode(), 1.5);
    ModelWriteShort(stream_, mode(), 0);
    ModelWriteBool(stream_, mode(), true);
    ModelWriteBool(stream_, mode(), false);
    const std::string text(300, 'x');
    ModelWriteShort(stream_, mode(), nameLength);
    ModelWriteBytes(stream_, mode(), text.data(), nameBytes >= 0 ? nameBytes : std::min<int>(nameLength, 300));
    ModelWriteShort(stream_, mode(), expressionLength);
    ModelWriteBytes(stream_, mode(), text.data(), std::min<int>(expressionLength, 300));
    ModelWriteSectionEnd(stream_, mode());
    ModelWriteLengthEnd(stream_, mode(), field);
  }
  static void Fill(Equation& record, const char* name) {
    record.name = name;
    record.expression = "(D1+2.5)*3\nthen";
    record.dimensionId = 70001;
    record.kind = 3;
    record.code = 6;
    record.value = 0.1;
    record.aux = -4;
    record.unit = 4;
    record.flag = 0;
  }
};

TEST_P(EquationRecordForms, EveryStoredFieldComesBack) {
  Equation written;
  Fill(written, "Width of the plate");
  Equation empty;
  empty.unit = 0;
  empty.flag = 9;
  ASSERT_EQ(WriteEquationRecord(stream_, mode(), written), kEquationRecordDone);
  ASSERT_EQ(WriteEquationRecord(stream_, mode(), empty), kEquationRecordDone);
  ModelWriteShort(stream_, mode(), 12345);
  Contents();
  Equation read;
  ASSERT_EQ(ReadEquationRecord(stream_, mode(), &read), kEquationRecordDone);
  EXPECT_EQ(read.name, written.name);
  EXPECT_EQ(read.expression, written.expression);
  EXPECT_EQ(read.dimensionId, 70001);
  EXPECT_EQ(read.kind, 3);
  EXPECT_EQ(read.code, 6);
  EXPECT_EQ(read.value, 0.1);
  EXPECT_EQ(read.aux, -4);
  EXPECT_EQ(read.unit, 1) << "the unit is kept as a boolean";
  EXPECT_EQ(read.flag, 0);
  ASSERT_EQ(ReadEquationRecord(stream_, mode(), &read), kEquationRecordDone);
  EXPECT_EQ(read.name, "");
  EXPECT_EQ(read.expression, "");
  EXPECT_EQ(read.unit, 0);
  EXPECT_EQ(read.flag, 1);
  EXPECT_EQ(ModelReadShort(stream_, mode()), 12345) << "each record ends where its length says";
}

TEST_P(EquationRecordForms, TextsLongerThanTheirFieldsAreWrittenCut) {
  Equation written;
  Fill(written, "");
  written.name = std::string(400, 'n');
  written.expression = std::string(400, 'e');
  WriteEquationRecord(stream_, mode(), written);
  Contents();
  Equation read;
  ASSERT_EQ(ReadEquationRecord(stream_, mode(), &read), kEquationRecordDone);
  EXPECT_EQ(read.name, std::string(Equation::kNameSize - 1, 'n'));
  EXPECT_EQ(read.expression, std::string(Equation::kExpressionSize - 1, 'e'));
}

TEST_P(EquationRecordForms, OtherVersionsAndDamagedLengthsArePassedOverUnread) {
  struct Case {
    const char* why;
    short version;
    std::int16_t nameLength, expressionLength;
    int nameBytes = -1;
  };
  const Case cases[] = {
      {"version 2", 2, 4, 4},
      {"version 0", 0, 4, 4},
      {"a name longer than its field", 1, 256, 4},
      {"an expression longer than its field", 1, 4, 258},
      {"a negative name length", 1, -3, 4},
      {"a name length past the record", 1, 250, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Replace("");
    WriteOdd(c.version, c.nameLength, c.expressionLength, c.nameBytes);
    WriteOdd(1, 4, 257);
    Contents();
    Equation read;
    Fill(read, "kept");
    EXPECT_EQ(ReadEquationRecord(stream_, mode(), &read), kEquationRecordSkipped);
    EXPECT_EQ(read.name, "kept");
    EXPECT_EQ(read.dimensionId, 70001);
    ASSERT_EQ(ReadEquationRecord(stream_, mode(), &read), kEquationRecordDone) << "the next record is found";
    EXPECT_EQ(read.name, "xxx");
    EXPECT_EQ(read.expression, std::string(256, 'x')) << "the last byte of a text is its terminator";
    EXPECT_EQ(read.dimensionId, 7);
  }
}

TEST_P(EquationRecordForms, ARecordLengthPastTheEndFails) {
  Equation written;
  Fill(written, "Width");
  WriteEquationRecord(stream_, mode(), written);
  const std::string whole = Contents();
  Replace(whole.substr(0, whole.size() - 6));
  Equation read;
  EXPECT_EQ(ReadEquationRecord(stream_, mode(), &read), 0);
  EXPECT_EQ(read.name, "");
}

INSTANTIATE_TEST_SUITE_P(Forms, EquationRecordForms, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
