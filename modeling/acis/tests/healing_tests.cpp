// The healing road: joining, results by closedness and check, colour, the
// healing log and the input list after the join.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "acis/AcisHealing.h"
#include "acis_fixture.h"
#include "base/DataFolders.h"
#include "kernel/Attributes.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"

namespace {

// A log file that does not exist leaves the stream unopened and the text empty, so the tests take
// an empty string to mean that no log was written.
std::string LogText() {
  std::ifstream in(FILE_GetTempFilePath(kHealingLogName));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Healing : public acistest::AcisTest {
 protected:
  void SetUp() override {
    AcisTest::SetUp();
    // The log lies in the temp folder and outlives a test, so one left by an earlier run would
    // pass for a log of this test.
    std::remove(FILE_GetTempFilePath(kHealingLogName).c_str());
  }
  // The faces of a block as loose one-face sheets.
  static std::vector<kern::BodyPtr> Sheets(kern::Body* block, std::size_t count) {
    std::vector<kern::BodyPtr> sheets;
    for (const kern::Ref& face : kern::Faces(*block)) {
      // The count is an upper bound: a count above the number of faces gives one sheet per face
      // and no error.
      if (sheets.size() == count) break;
      kern::BodyPtr sheet;
      EXPECT_TRUE(kern::PieceBody(face, sheet).ok());
      sheets.push_back(std::move(sheet));
    }
    return sheets;
  }
};

TEST_F(Healing, RoadsAnswerByWhatCameOut) {
  struct Case {
    const char* name;
    std::size_t faces;       // loose faces of a block given as input
    HealOptions options;
    short result;
    bool logWritten;
  };
  // With both tolerances at zero the same six faces that sew into a solid under the full options
  // stay open, and no log appears.
  HealOptions tolerantOnly;
  tolerantOnly.stitchTolerance = 0;
  tolerantOnly.geometryTolerance = 0;
  HealOptions full;
  full.geometryTolerance = 0.01;
  const Case cases[] = {
      {"all six faces sew into a closed solid", 6, full, kHealedClosed, true},
      {"three faces stay an open sheet", 3, full, kHealedOpen, true},
      {"only making tolerant writes no log", 6, tolerantOnly, kHealedOpen, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one log file. Without this the third row, which expects no log, would find
    // the one written by the second.
    std::remove(FILE_GetTempFilePath(kHealingLogName).c_str());
    std::unique_ptr<kern::Body> block(Box());
    std::vector<kern::BodyPtr> input = Sheets(block.get(), c.faces);
    std::vector<kern::BodyPtr> output;
    EXPECT_EQ(HealAcisBody(input, output, c.options), c.result);
    EXPECT_TRUE(input.empty()) << "the joined inputs are no longer listed";
    ASSERT_EQ(output.size(), 1u);
    EXPECT_EQ(!LogText().empty(), c.logWritten);
  }
}

TEST_F(Healing, EmptyInputGivesNothingAndLeavesTheOutputAlone) {
  std::vector<kern::BodyPtr> input, output;
  EXPECT_EQ(HealAcisBody(input, output, HealOptions{}), 0);
  // A list holding just a null pointer is not empty by size, yet it has to answer 0 like the empty
  // list before it.
  input.push_back(nullptr);
  EXPECT_EQ(HealAcisBody(input, output, HealOptions{}), 0);
  EXPECT_TRUE(output.empty());
}

TEST_F(Healing, TheResultIsColouredOnlyWhenTheFirstInputWas) {
  for (const bool coloured : {false, true}) {
    SCOPED_TRACE(coloured ? "red input" : "input without colour");
    std::vector<kern::BodyPtr> input;
    input.emplace_back(Box());
    // Only the first body is coloured and the second never is, so a colour on the result can come
    // from the first input alone.
    if (coloured) kern::SetBodyColour(*input.front(), kern::Rgb{1, 0, 0});
    input.emplace_back(Box(10, 10, 10));
    std::vector<kern::BodyPtr> output;
    ASSERT_NE(HealAcisBody(input, output, HealOptions{}), 0);
    ASSERT_EQ(output.size(), 1u);
    const std::optional<kern::Rgb> colour = kern::BodyColour(*output.front());
    EXPECT_EQ(colour.has_value(), coloured);
    if (coloured) {
      EXPECT_EQ(colour->r, 1.0);
    }
  }
}

TEST_F(Healing, SingleBodiesAndTolerantItems) {
  // The block stays in use after healing: its first face is taken as a sheet and the block itself
  // is made tolerant further down, so healing must leave it intact.
  std::unique_ptr<kern::Body> block(Box());
  kern::BodyPtr healed;
  ASSERT_EQ(HealSingleBody(block.get(), healed), 1);
  EXPECT_TRUE(kern::IsClosed(*healed));
  EXPECT_EQ(HealSingleBody(nullptr, healed), 0);
  // An open sheet is not a healed single body.
  std::vector<kern::BodyPtr> sheet = Sheets(block.get(), 1);
  // The pointer starts out null and apart from the healed body above, so the check below shows
  // that a refused sheet leaves its output unset.
  kern::BodyPtr none;
  EXPECT_EQ(HealSingleBody(sheet.front().get(), none), 0);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(MakeBodyTolerant(block.get()), 1);
  EXPECT_EQ(MakeBodyTolerant(nullptr), 0);
  EXPECT_EQ(CountTolerantTopology(nullptr, 0, nullptr, nullptr), 0);
}

}  // namespace
