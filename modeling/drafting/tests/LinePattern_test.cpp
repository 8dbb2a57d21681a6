#include "drafting/LinePattern.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "files/stream/ModelStream.h"
#include "files/stream/ModelTextCodec.h"
#include "testing/log_capture.h"
#include "testing/test_env.h"

namespace {

std::string Name(int index) {
  char buffer[LinePattern::kNameChars + 1] = {};
  return LinePattern::CopyName(index, buffer) ? buffer : "<none>";
}

std::vector<double> Dashes(int index) {
  double row[LinePattern::kMaxDashes + 1] = {};
  LinePattern::GetDashes(index, 1.0, row);
  return std::vector<double>(row + 1, row + 1 + static_cast<int>(row[0]));
}

void LoadText(const std::string& text) {
  const std::string path = zoltest::MakeTempFolder("cadd_lin") + "cadd.lin";
  zoltest::WriteFile(path, text);
  LinePattern::Load(path);
}

// The table as "cadd.lin" describes it; the names follow entry 0.
TEST(LinePatternFile, DefinitionsAndCommentsGiveTheTable) {
  const struct {
    const char* text;
    std::vector<std::string> names;
    std::vector<double> firstDashes;
  } cases[] = {
      {";Dashed,__\nA,1\n", {}, {}},
      {" ;Dashed,__\nA,1\n", {}, {}},
      {"Dash\nA,.5,-.25\n", {"Dash"}, {0.5, -0.25}},
      {"Dsh\nA,1\n", {}, {}},
      {"Dot, .\nA\nRule, _\nA 1\n", {"Rule"}, {1}},
      {"Long,_\nA,1,2,3,4,5,6,7,8,9,10,11\n", {"Long"}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"Twin,a\nA,1\nTwin,b\nA,2\n", {"Twin"}, {1}},
      {"Mixed;_ .\nA 0.25;-0.125,0\n", {"Mixed"}, {0.25, -0.125, 0}},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ,_\nA,1\n", {"ABCDEFGHIJKLMNOPQRS"}, {1}},
      {"Last,_\n", {}, {}},
  };
  for (const auto& c : cases) {
    LoadText(c.text);
    ASSERT_EQ(LinePattern::Count(), static_cast<short>(c.names.size() + 1)) << c.text;
    for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(Name(static_cast<int>(i + 1)), c.names[i]) << c.text;
    if (!c.names.empty()) {
      EXPECT_EQ(Dashes(1), c.firstDashes) << c.text;
    }
  }
  EXPECT_EQ(Dashes(200), std::vector<double>{});
  EXPECT_EQ(LinePattern::CopyName(0, nullptr), 0);
  EXPECT_EQ(LinePattern::CopyName(LinePattern::Count(), nullptr), 0);
  LinePattern::Free();
}

TEST(LinePatternFile, SeventyFifthEntryIsTheLast) {
  std::string text;
  for (int i = 1; i <= 80; ++i) text += "P" + std::to_string(i) + ",_\nA,1\n";
  LoadText(text);
  EXPECT_EQ(LinePattern::Count(), LinePattern::kMaxPatterns);
  EXPECT_EQ(Name(74), "P74");
  LinePattern::Free();
}

// Importers and the entity-building interface take a pattern by its whole
// name in any letter case; the prefix lookup of the drawing code stays.
TEST(LinePatternFile, WholeNamesAreFoundInAnyLetterCase) {
  LoadText("DASHED,_ _\nA,1,-1\nDASH,_\nA,2,-1\nA_LONG_PATTERN_NAME,_\nA,1,-1\n");
  struct Case {
    const char* name;
    short exact;
  };
  const Case cases[] = {{"DASH", 2}, {"dash", 2}, {"Dashed", 1}, {"DASHE", -1}, {"DASHED_X", -1}, {"", -1},
                        // A longer name finds the pattern it was cut to.
                        {"A_LONG_PATTERN_NAME_WITH_MORE", 3}};
  for (const Case& c : cases) EXPECT_EQ(LinePattern::FindExact(c.name), c.exact) << c.name;
  EXPECT_EQ(LinePattern::FindByName("DASH"), 1);

  EntData entity;
  EXPECT_EQ(EntApi::SetLinePattern(&entity, "dash"), EntApi::kDone);
  EXPECT_EQ(entity.Header.Pen.GetPattern(), 2);
  char name[32] = {};
  EXPECT_EQ(EntApi::GetLinePattern(&entity, name, sizeof name), EntApi::kDone);
  EXPECT_STREQ(name, "DASH");
  EXPECT_EQ(EntApi::SetLinePattern(&entity, "DASHE"), EntApi::kRefused);
  EXPECT_EQ(entity.Header.Pen.GetPattern(), 0);
  LinePattern::Free();
}

// Without a language table the named texts read "#4153" and so on.
TEST(LinePatternFile, NamedPatternsAreLookedUpAfterEveryLoad) {
  LoadText("DASHED,_\nA,1\n#4155 hidden,_ _\nA,1,-1\n#4153,_\nA,2\n");
  EXPECT_EQ(LinePattern::FindByName("DASH"), 1) << "a prefix finds the first entry";
  EXPECT_EQ(LinePattern::SketchIndex, 3);
  EXPECT_EQ(LinePattern::DetailIndex, -1);
  EXPECT_EQ(LinePattern::HiddenIndex, 2);
  LinePattern::Load("/nonexistent/cadd.lin");
  EXPECT_EQ(LinePattern::Count(), 1);
  EXPECT_EQ(LinePattern::SketchIndex, -1);
  EXPECT_EQ(LinePattern::HiddenIndex, -1);
  LinePattern::Free();
}

// The patterns a writing installation had, by name, in its order.
std::string Table(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += names[i] + ",pic" + names[i] + "\nA," + std::to_string(i + 1) + ",-0.5\n";
  return text;
}

class LinePatternBlockTest : public ::testing::TestWithParam<short> {
 protected:
  void SetUp() override {
    gEntList = &list_;
    file_ = std::tmpfile();
    ModelTextClose(nullptr);
  }
  void TearDown() override {
    std::fclose(file_);
    list_.DeleteAll();
    gEntList = nullptr;
    LinePattern::Free();
  }
  EntData* Add(int pattern) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    e->Header.Pen.Pattern = static_cast<std::uint8_t>(pattern);
    list_.Append(e);
    return e;
  }
  short Kind() const { return GetParam(); }
  void Rewind() {
    std::rewind(file_);
    ModelTextClose(nullptr);
  }
  // Writes the block of entities with these patterns, then drops them.
  void WriteBlockOf(const std::vector<int>& patterns) {
    for (int p : patterns) Add(p);
    ASSERT_EQ(LinePattern::WriteUsed(file_, Kind()), 1);
    ModelWriteShort(file_, Kind(), 77);
    list_.DeleteAll();
    Rewind();
  }

  EntListClass list_;
  std::FILE* file_ = nullptr;
};

// Written by one table, read into another: each loaded entity keeps its
// pattern by name; the document's own entities keep their bytes.
TEST_P(LinePatternBlockTest, LoadedEntitiesKeepTheirPatternsByName) {
  const struct {
    const char* what;
    std::vector<std::string> writer, reader;
    std::vector<int> written, expected;
    short countAfter;
  } cases[] = {
      {"same table", {"A", "B"}, {"A", "B"}, {1, 2, 0}, {1, 2, 0}, 3},
      {"swapped 3 and 5", {"A", "B", "C", "D", "E"}, {"A", "B", "E", "D", "C"}, {3, 5, 4}, {5, 3, 4}, 6},
      {"unknown name joins", {"A", "X"}, {"A"}, {2, 1}, {2, 1}, 3},
      {"X at 7 is local 3", {"A", "B", "C", "D", "E", "F", "X"}, {"A", "B", "X"}, {7}, {3}, 4},
      {"empty slot has no record", {"A"}, {"A"}, {50, 1}, {50, 1}, 2},
      {"Dash beside a local Dashed", {"A", "Dash"}, {"A", "Dashed"}, {2, 1}, {3, 1}, 4},
  };
  for (const auto& c : cases) {
    LoadText(Table(c.writer));
    std::rewind(file_);
    ASSERT_EQ(ftruncate(fileno(file_), 0), 0);
    ModelTextClose(nullptr);
    WriteBlockOf(c.written);
    LoadText(Table(c.reader));
    EntData* own = Add(2);
    std::vector<EntData*> loaded;
    for (int p : c.written) loaded.push_back(Add(p));
    ASSERT_EQ(LinePattern::ReadUsed(file_, Kind(), own), 1) << c.what;
    EXPECT_EQ(ModelReadShort(file_, Kind()), 77) << c.what << ": the reader stands after the block";
    EXPECT_EQ(own->Header.Pen.GetPattern(), 2) << c.what;
    for (std::size_t i = 0; i < loaded.size(); ++i)
      EXPECT_EQ(loaded[i]->Header.Pen.GetPattern(), c.expected[i]) << c.what << " entity " << i;
    EXPECT_EQ(LinePattern::Count(), c.countAfter) << c.what;
    list_.DeleteAll();
  }
}

TEST_P(LinePatternBlockTest, SaveMakesEntitiesOnEmptySlotsSolidAndWritesOnlyUsedPatterns) {
  LoadText(Table({"A", "B", "C"}));
  EntData* empty = Add(50);
  Add(3);
  Add(3);
  ASSERT_EQ(LinePattern::WriteUsed(file_, Kind()), 1);
  EXPECT_EQ(empty->Header.Pen.GetPattern(), 0);
  Rewind();
  EXPECT_EQ(ModelReadShort(file_, Kind()), 1) << "one record, for pattern 3";
}

TEST_P(LinePatternBlockTest, OlderFilesWithoutPatternsReadAsBefore) {
  LoadText(Table({"A"}));
  ModelWriteShort(file_, Kind(), 0);
  ModelWriteShort(file_, Kind(), 77);
  Rewind();
  EntData* e = Add(1);
  EXPECT_EQ(LinePattern::ReadUsed(file_, Kind(), nullptr), 1);
  EXPECT_EQ(ModelReadShort(file_, Kind()), 77);
  EXPECT_EQ(e->Header.Pen.GetPattern(), 1);
  EXPECT_EQ(LinePattern::ReadUsed(file_, kModelStreamRaw, nullptr), 100);
}

// A full table takes no new pattern: its lines draw solid, said once.
TEST_P(LinePatternBlockTest, FullTableGivesUnknownPatternsSolid) {
  LoadText(Table({"A", "Y", "Z"}));
  WriteBlockOf({2, 3, 1});
  std::vector<std::string> full;
  for (int i = 1; i < LinePattern::kMaxPatterns; ++i) full.push_back(i == 1 ? "A" : "F" + std::to_string(i));
  LoadText(Table(full));
  EntData* y = Add(2);
  EntData* z = Add(3);
  EntData* a = Add(1);
  zoltest::LogCapture log;
  ASSERT_EQ(LinePattern::ReadUsed(file_, Kind(), nullptr), 1);
  EXPECT_EQ(y->Header.Pen.GetPattern(), 0);
  EXPECT_EQ(z->Header.Pen.GetPattern(), 0);
  EXPECT_EQ(a->Header.Pen.GetPattern(), 1);
  EXPECT_EQ(LinePattern::Count(), LinePattern::kMaxPatterns);
  int said = 0;
  for (const std::string& line : log.Lines()) said += line.find("drawn solid") != std::string::npos;
  EXPECT_EQ(said, 1);
}

// One record written by hand: N, ten doubles, two 20-byte texts, the index.
void WriteRecordBlock(std::FILE* f, short kind, short n, const char (&name)[20], int index, double count = 1) {
  ModelWriteShort(f, kind, n);
  ModelWriteDouble(f, kind, count);
  for (int i = 0; i < LinePattern::kMaxDashes; ++i) ModelWriteDouble(f, kind, i == 0 ? 0.5 : 0.0);
  ModelWriteBytes(f, kind, name, 20);
  const char picture[20] = "pic";
  ModelWriteBytes(f, kind, picture, 20);
  ModelWriteChar(f, kind, static_cast<std::int8_t>(index));
}

TEST_P(LinePatternBlockTest, DamagedBlocksChangeNothingTheyShouldNot) {
  const char unterminated[20] = {'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N',
                                 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'};
  const char fresh[20] = "Fresh";
  const struct {
    const char* what;
    short n;
    const char* name;
    int index;
    short result, countAfter, patternAfter;
  } cases[] = {
      {"negative count", -1, fresh, 1, 0, 2, 1},
      {"more records than bytes", 300, fresh, 1, 0, 2, 1},
      {"index 75 remaps nothing", 1, fresh, 75, 1, 3, 1},
      {"index 200 remaps nothing", 1, fresh, 200, 1, 3, 1},
      {"unterminated name cut at 19", 1, unterminated, 1, 1, 3, 2},
  };
  for (const auto& c : cases) {
    LoadText(Table({"A"}));
    std::rewind(file_);
    ASSERT_EQ(ftruncate(fileno(file_), 0), 0);
    ModelTextClose(nullptr);
    char name[20];
    std::memcpy(name, c.name, sizeof name);
    WriteRecordBlock(file_, Kind(), c.n, name, c.index);
    Rewind();
    EntData* e = Add(1);
    EXPECT_EQ(LinePattern::ReadUsed(file_, Kind(), nullptr), c.result) << c.what;
    EXPECT_EQ(LinePattern::Count(), c.countAfter) << c.what;
    EXPECT_EQ(e->Header.Pen.GetPattern(), c.patternAfter) << c.what;
    if (c.countAfter == 3) {
      EXPECT_EQ(Name(2).size(), std::min<std::size_t>(strnlen(c.name, 20), 19)) << c.what;
    }
    list_.DeleteAll();
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, LinePatternBlockTest, ::testing::Values(kModelStreamText, kModelStreamBinary));

}  // namespace
