// The equation dependency table of the model file in both forms: what comes
// back, what a damaged table keeps, and files written before it existed.
#include <gtest/gtest.h>

#include <string>

#include "base/EquationDependencies.h"
#include "base/LoadNotices.h"
#include "files/EquationDependencyBlock.h"
#include "files/stream/tests/stream_fixture.h"

namespace {

// Runs each test once per stream form; the parameter is the kind handed to the read and write
// calls.
class EquationDependencyBlock : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  // Load notices outlive a single load, so leftovers are taken here to keep them out of the next
  // test's counts.
  void TearDown() override {
    TakeLoadDrops();
    StreamTest::TearDown();
  }
  short kind() const { return GetParam(); }
  // Writing and reading share one stream, so pending output is flushed and the position set back
  // to the start before loading.
  short ReadBack(EquationDependencies* into) {
    std::fflush(stream_);
    std::rewind(stream_);
    return LoadEquationDependencies(stream_, kind(), into);
  }
  // Writes a table by hand: a leading 1, the pair count, then keys and values in turn. The count
  // is not checked against the texts, which lets a case claim more pairs than it writes.
  void WritePairs(std::int16_t count, std::initializer_list<std::string> texts) {
    ModelWriteShort(stream_, kind(), 1);
    ModelWriteShort(stream_, kind(), count);
    for (const std::string& t : texts) ModelWriteStdString(stream_, kind(), t);
  }
};

TEST_P(EquationDependencyBlock, PairsComeBackInOrderAndHeldOnesAreNotAddedTwice) {
  EquationDependencies saved;
  for (const auto& [k, v] : {std::pair{"b", "x"}, {"A", "y"}, {"A", "b"}, {"a", "A"}}) saved.Add(k, v);
  ASSERT_EQ(SaveEquationDependencies(stream_, kind(), &saved), 1);
  EquationDependencies read;
  // This pair is also in the saved table, where it was added second. The results must still be
  // equal, so neither a duplicate nor the different order of adding may show.
  read.Add("A", "y");
  ASSERT_EQ(ReadBack(&read), 1);
  EXPECT_EQ(read.All(), saved.All());
  EXPECT_TRUE(TakeLoadDrops().empty());
}

TEST_P(EquationDependencyBlock, NoMapWritesAnEmptyTableAndTodaysFilesEndBeforeIt) {
  ASSERT_EQ(SaveEquationDependencies(stream_, kind(), nullptr), 1);
  EquationDependencies read;
  ASSERT_EQ(ReadBack(&read), 1);
  EXPECT_EQ(read.Count(), 0u);
  // In binary form both endings are empty; in text form the second is blank lines only.
  for (const std::string& ending : {std::string(), std::string(kind() == kModelStreamText ? "\n \n" : "")}) {
    Replace(ending);
    EXPECT_EQ(ReadBack(&read), 1);
    EXPECT_EQ(read.Count(), 0u);
    EXPECT_TRUE(TakeLoadDrops().empty()) << "a file without the table is not damaged";
  }
}

TEST_P(EquationDependencyBlock, ADamagedTableKeepsThePairsBeforeTheDamage) {
  struct Case {
    const char* what;
    std::int16_t count;
    std::initializer_list<std::string> texts;
  };
  // One character over the limit, the shortest name that must be refused.
  const std::string longName(EquationDependencies::kNameLimit + 1, 'k');
  const Case cases[] = {
      {"a count beyond the data", 3, {"A", "B"}},
      {"a key longer than a name", 2, {"A", "B", longName, "C"}},
      {"a value longer than a name", 2, {"A", "B", "C", longName}},
  };
  for (const Case& c : cases) {
    Replace("");
    ModelTextResetLevel();
    WritePairs(c.count, c.texts);
    EquationDependencies read;
    EXPECT_EQ(ReadBack(&read), kDependenciesDamaged) << c.what;
    // A pair goes in whole or not at all: with the key "C" read and its value too long, "C" is not
    // kept either.
    EXPECT_EQ(read.All(), (EquationDependencies::Pairs{{"A", "B"}})) << c.what;
    EXPECT_EQ(TakeLoadDrops().size(), 1u) << c.what;
  }
}

TEST_P(EquationDependencyBlock, TheCountStopsAtWhatSixteenBitsHold) {
  EquationDependencies saved;
  // The loop runs to kMaxDependencyPairs inclusive, one pair too many. A hundred values share each
  // key, but the values differ, so no pair is a duplicate.
  for (int i = 0; i <= kMaxDependencyPairs; ++i) saved.Add("K" + std::to_string(i / 100), std::to_string(i));
  ASSERT_EQ(saved.Count(), static_cast<std::size_t>(kMaxDependencyPairs) + 1);
  ASSERT_EQ(SaveEquationDependencies(stream_, kind(), &saved), 1);
  EquationDependencies read;
  ASSERT_EQ(ReadBack(&read), 1);
  // The surplus pair is left out at saving, and the file still loads as undamaged.
  EXPECT_EQ(read.Count(), static_cast<std::size_t>(kMaxDependencyPairs));
  EXPECT_TRUE(TakeLoadDrops().empty());
}

INSTANTIATE_TEST_SUITE_P(BothForms, EquationDependencyBlock, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
