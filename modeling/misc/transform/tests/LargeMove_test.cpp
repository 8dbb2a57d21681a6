// The question before a long move: when it comes, what a no does, and the
// size a move is measured against.
#include <gtest/gtest.h>

#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "misc/transform/XformEntities.h"
#include "misc/transform/tests/transform_fixture.h"
#include "preferences/CopyingPrefs.h"

namespace {

using zoltest::Move;

class LargeMoveTest : public zoltest::TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    // With these values a move is long when it exceeds both the full size of the selection and a
    // length of 1.
    copying_.ConfirmMove = 1;
    copying_.MovePercent = 100;
    copying_.MinLength = 1.0;
    gCopyingPrefs = &copying_;
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int style) {
      ++asked_;
      question_ = std::string(title) + "|" + text + "|" + std::to_string(style);
      return answer_;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer(nullptr);
    // The global points into this fixture, so it must not outlive it.
    gCopyingPrefs = nullptr;
    gXformItem = 0;
    TransformTest::TearDown();
  }
  zolCopyingPrefsGroup copying_;
  int asked_ = 0, answer_ = 0;
  std::string question_;
};

// The line's box has a diagonal of about 1.414. A move of 1.4 stays below it; a move of 5 exceeds
// it but is still not questioned when the minimum is 10, or while the palette item is 1 or 3.
TEST_F(LargeMoveTest, OnlyAMoveBeyondSizeAndMinimumAsks) {
  const struct {
    const char* what;
    double distance;
    std::int16_t item;
    double minLength;
    bool asks;
  } cases[] = {
      {"within the selection's size", 1.4, 0, 1, false},
      {"beyond it", 5, 0, 1, true},
      {"beyond it but short of the minimum", 5, 0, 10, false},
      {"beyond it while turning", 5, 1, 1, false},
      {"beyond it while mirroring", 5, 3, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    undo_.ClearAll();
    select_.DeselectAll(0);
    list_.Clear(true);
    LineClass* line = Line({0, 0, 0}, {1, 1, 0});
    asked_ = 0;
    answer_ = 1;
    gXformItem = c.item;
    copying_.MinLength = c.minLength;
    EXPECT_EQ(Step({line}, Move(c.distance, 0, 0), 0), 1);
    EXPECT_EQ(asked_, c.asks ? 1 : 0);
    EXPECT_NEAR(line->Pts[0].x, c.distance, 1e-9) << "a yes or no question moves";
  }
  // Only one case asks, so the text recorded there is still held after the loop.
  EXPECT_EQ(question_, LanguageText(25) + "|" + LanguageText(5389) + "|4");
}

TEST_F(LargeMoveTest, ANoLeavesEverythingAsItWas) {
  LineClass* line = Line({0, 0, 0}, {1, 1, 0});
  const auto before = Capture();
  answer_ = 0;
  // The step runs as a copy, which shows that copies are questioned too; the count of 1 below
  // means that none was made.
  EXPECT_EQ(Step({line}, Move(5, 0, 0), 1), 1) << "declining is no failure";
  EXPECT_EQ(asked_, 1);
  ExpectState(before);
  EXPECT_EQ(list_.Count(), 1);
}

TEST_F(LargeMoveTest, TheSizeComesFromExtentsMadeWhenMissing) {
  LineClass* a = Line({0, 0, 0}, {3, 0, 0});
  // A line of no length at (0, 4, 0) stretches the common box to 3 by 4, so its diagonal is 5.
  LineClass* b = Line({0, 4, 0}, {0, 4, 0});
  delete a->Extents;
  a->Extents = nullptr;
  zolList list;
  EXPECT_EQ(GetListExtentSize(&list), 0);
  EXPECT_EQ(GetListExtentSize(nullptr), 0);
  list.Add(a);
  list.Add(b);
  EXPECT_NEAR(GetListExtentSize(&list), 5, 1e-9);
}

}  // namespace
