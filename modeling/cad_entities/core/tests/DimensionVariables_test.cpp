// Driving dimensions named from the others, and the variables block of the
// model file: written empty, read through and let go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/DimensionVariableName.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/VariablesBlock.h"
#include "cad_entities/misc/EquationRecord.h"
#include "files/stream/ModelLength.h"
#include "files/stream/tests/stream_fixture.h"

namespace {

// The TEST_P tests run once for each stream form, while the TEST_F tests on the same fixture run
// once and have no parameter, so mode() must not be called from those.
class DimensionVariablesTest : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  void SetUp() override {
    StreamTest::SetUp();
    gEntList = &list_;
  }
  void TearDown() override {
    // The list is emptied while gEntList still points at it. The global is then reset before list_
    // goes with the fixture, so no later test finds a dangling list.
    list_.Clear(true);
    gEntList = nullptr;
    StreamTest::TearDown();
  }
  EntData* Add(int kind, const char* name = nullptr) {
    auto* e = new EntData;
    e->Header.SetKind(kind);
    e->SetName(name);
    list_.Append(e);
    return e;
  }
  short mode() const { return GetParam(); }
  EntListClass list_;
};

TEST_F(DimensionVariablesTest, ANewDimensionTakesTheNumberAfterTheLargest) {
  struct Case {
    const char* why;
    std::vector<const char*> names;
    const char* expected;
  };
  // With "D3", "D10" and "Width" the largest number is 10, so the new name is D11; "Width" has no
  // digits after its first letter and counts for nothing. The signed names read as 5, 6 and -40,
  // which gives D7. The name "7" has nothing after its first character, so it does not lead to D8.
  const Case cases[] = {
      {"no dimensions", {}, "D1"},
      {"the largest number counts, not the count", {"D3", "D10", "Width"}, "D11"},
      {"what follows the digits is left out", {"D7b"}, "D8"},
      {"the first letter is not looked at", {"X12", "D2"}, "D13"},
      {"blanks and a sign before the digits", {"D 5", "D+6", "D-40"}, "D7"},
      {"one character or none", {"7", "", "D"}, "D1"},
      {"past 16 bits", {"D32767"}, "D32768"},
      {"past 32 bits", {"D4294967296"}, "D4294967297"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    list_.Clear(true);
    // A line named D50 is present in each case. Were other kinds counted, the answer would be D51
    // throughout.
    Add(EntKind::kLine, "D50");
    for (const char* name : c.names) Add(EntKind::kDimension, name);
    // The new dimension is already in the list, still without a name, when VariableName looks for
    // the largest number, so it must not disturb the search.
    EntData* fresh = Add(EntKind::kDimension);
    EXPECT_TRUE(VariableName(fresh));
    EXPECT_STREQ(fresh->Name, c.expected);
  }
}

TEST_F(DimensionVariablesTest, NoNameIsGivenWhenNoNumberIsLeft) {
  // Twenty nines are more than 64 bits can hold, so there is no next number to give. The call then
  // answers false and leaves the old name as it was.
  Add(EntKind::kDimension, "D99999999999999999999");
  EntData* fresh = Add(EntKind::kDimension, "Depth");
  EXPECT_FALSE(VariableName(fresh));
  EXPECT_STREQ(fresh->Name, "Depth");
}

TEST_P(DimensionVariablesTest, TheBlockIsWrittenEmpty) {
  ASSERT_EQ(WriteVariables(stream_, mode()), kVariablesBlockDone);
  // The 77 is a marker behind the block. Reading a count of 0 and then 77 shows that the block is
  // a single short with no records after it.
  ModelWriteShort(stream_, mode(), 77);
  Contents();
  EXPECT_EQ(ModelReadShort(stream_, mode()), 0);
  EXPECT_EQ(ModelReadShort(stream_, mode()), 77) << "nothing else";
}

TEST_P(DimensionVariablesTest, RecordsOfTheBlockAreReadThroughAndLetGo) {
  EquationList variables;
  auto kept = std::make_unique<Equation>();
  kept->name = "Width";
  ASSERT_TRUE(variables.Append(std::move(kept)));
  // The global points at a list on this test's stack, so it has to be cleared before the test
  // ends.
  gVarList = &variables;
  Equation record;
  record.name = "D1";
  record.dimensionId = 12;
  ModelWriteShort(stream_, mode(), 3);
  WriteEquationRecord(stream_, mode(), record);
  // This middle record is made by hand: a length field around one short. The reader can get past
  // it only by its length, since the rest of a record is not there.
  const long field = ModelWriteLengthBegin(stream_, mode());
  ModelWriteShort(stream_, mode(), 2);  // a record of another version
  ModelWriteLengthEnd(stream_, mode(), field);
  record.name = "D2";
  WriteEquationRecord(stream_, mode(), record);
  ModelWriteShort(stream_, mode(), 77);
  Contents();
  // The dimension comes after "before" in the list, so it counts as loaded. Its file id 12 is the
  // dimensionId that both complete records carry.
  EntData* before = Add(EntKind::kLine);
  Add(EntKind::kDimension)->FileEntityId = 12;
  EXPECT_EQ(ReadVariables(stream_, mode(), before), kVariablesBlockDone);
  EXPECT_EQ(ModelReadShort(stream_, mode()), 77) << "all three records were read through";
  // The records that were read are not added to the current variables; only the one put there at
  // the start is left.
  ASSERT_EQ(variables.Count(), 1);
  EXPECT_EQ(variables.At(0)->name, "Width");
  gVarList = nullptr;
}

TEST_P(DimensionVariablesTest, ADamagedRecordLengthFailsTheBlock) {
  ModelWriteShort(stream_, mode(), 1);
  // The count promises one record, and its length field is then negative.
  ModelWriteShort(stream_, mode(), -5);
  Contents();
  EXPECT_EQ(ReadVariables(stream_, mode(), nullptr), 0);
}

TEST_F(DimensionVariablesTest, ALoadedEntityIsFoundByItsIdInTheFile) {
  EntData* old = Add(EntKind::kLine);
  old->FileEntityId = 5;
  old->Header.EntityId = 5;
  EntData* loaded = Add(EntKind::kDimension);
  loaded->FileEntityId = 5;
  loaded->Header.EntityId = 40;
  struct Case {
    std::int32_t fileId;
    const EntData* last;
    std::int32_t expected;
  };
  // Only entities after "last" are searched, and the answer is the current id, not the file id.
  // After old, file id 5 finds loaded and gives 40; from the head of the list it finds old first
  // and gives 5. An unknown id, or a search starting behind the final entity, gives 0.
  for (const Case& c : {Case{5, old, 40}, Case{5, nullptr, 5}, Case{6, old, 0}, Case{5, loaded, 0}})
    EXPECT_EQ(FindLoadedEntityId(c.fileId, c.last), c.expected) << c.fileId;
}

INSTANTIATE_TEST_SUITE_P(Forms, DimensionVariablesTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
