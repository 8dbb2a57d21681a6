/*
 * Runs PathCopyStep on lines held by the shared transform fixture and checks where the new
 * entities start, what stays selected and what one undo removes. A typed count is fed through
 * PathBarHandler, which may redo the last path copy only while nothing else has changed since. The
 * tests share the global gPathCopyCount and the remembered step, so SetUp resets both before each
 * one.
 */
#include "misc/xform_tools/PathCopyTool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "misc/transform/tests/transform_fixture.h"
#include "misc/xform_tools/XformStep.h"

namespace {

class PathCopyTest : public zoltest::TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    xformtools::ForgetXformStep();
    gPathCopyCount = 3;
    SetSilentMessages(true);
  }
  void TearDown() override {
    SetSilentMessages(false);
    TransformTest::TearDown();
  }
  // The first points of the live entities made since, in list order.
  std::vector<Pt3D> MadeStarts(const std::set<EntData*>& known) const {
    // Deleted entities are skipped, so the list reads as empty after an undo even if the undone
    // copies stay in it with their flag set.
    std::vector<Pt3D> starts;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      if (!known.count(e->GetEnt()) && !e->GetEnt()->Header.Deleted) starts.push_back(e->GetEnt()->Pts[0]);
    return starts;
  }
  static const DataEntryTexts& Count(const char* text) {
    static DataEntryTexts texts;
    // The buffer is shared by all calls, so a result holds only until the next call. Zeroing it
    // first also ends the text, since strncpy copies at most kDataEntryTextSize - 1 characters.
    std::memset(texts, 0, sizeof texts);
    std::strncpy(texts[0], text, kDataEntryTextSize - 1);
    return texts;
  }
};

TEST_F(PathCopyTest, CopiesAreSpacedAlongTheCurveAndTurnedWithIt) {
  struct Case {
    const char* name;
    int count;
    Pt3D direction;
    std::vector<Pt3D> starts;
  };
  // The path runs along X from (0, 0, 0) to (10, 0, 0); the copied line
  // starts at the base point (1, 1, 0).
  const Case cases[] = {
      {"three copies at the start, the middle and the end", 3, {1, 0, 0}, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}},
      {"one copy at the start", 1, {1, 0, 0}, {{0, 0, 0}}},
      {"a direction along Y turns each copy a quarter", 2, {0, 1, 0}, {{0, 0, 0}, {10, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Selection and undo are emptied before the list, so neither still refers to entities the list
    // lets go of.
    select_.DeselectAll(0);
    undo_.ClearAll();
    list_.Clear(true);
    LineClass* path = Line({0, 0, 0}, {10, 0, 0});  // selected too: never copied
    LineClass* source = Line({1, 1, 0}, {2, 1, 0});
    const std::set<EntData*> known{path, source};
    gPathCopyCount = static_cast<std::int16_t>(c.count);
    // Three copies on a length of 10 lie 10 / (3 - 1) = 5 apart; a single copy has no spacing and
    // sits at the start. The base point lands on the path, so turning a copy about it leaves its
    // start in place.
    ASSERT_EQ(PathCopyStep(path, {1, 1, 0}, c.direction), 1);
    const std::vector<Pt3D> starts = MadeStarts(known);
    ASSERT_EQ(starts.size(), c.starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) ExpectNear(starts[i], c.starts[i], "copy start");
    EXPECT_EQ(select_.Contains(source), false);
    EXPECT_EQ(LastStep, kLastStepReplaceable);
    DoUndoCommand(0);
    EXPECT_TRUE(MadeStarts(known).empty());
  }
  // The turned copy: the direction (0, 1, 0) follows the tangent (1, 0, 0),
  // so the source's own X direction turns to -Y.
  select_.DeselectAll(0);
  undo_.ClearAll();
  list_.Clear(true);
  LineClass* path = Line({0, 0, 0}, {10, 0, 0}, false);
  LineClass* source = Line({1, 1, 0}, {2, 1, 0});
  gPathCopyCount = 1;
  ASSERT_EQ(PathCopyStep(path, {1, 1, 0}, {0, 1, 0}), 1);
  // The source runs (1, 0, 0) from its base point. The quarter turn that takes Y to X makes that
  // (0, -1, 0), and the copy starts at the origin.
  for (EntListElement* e = list_.Head(); e; e = e->Next())
    if (e->GetEnt() != path && e->GetEnt() != source) ExpectNear(e->GetEnt()->Pts[1], {0, -1, 0}, "turned end");
}

TEST_F(PathCopyTest, ATypedCountRedoesTheLastPathCopyOnlyWhileItIsTheLastChange) {
  LineClass* path = Line({0, 0, 0}, {10, 0, 0}, false);
  LineClass* source = Line({0, 0, 1}, {1, 0, 1});
  const std::set<EntData*> known{path, source};
  ASSERT_EQ(PathCopyStep(path, {0, 0, 1}, {1, 0, 0}), 1);
  // The three copies from the first step must give way to five; adding to them would leave eight.
  PathBarHandler(Count("5"), nullptr, 0, 0);
  EXPECT_EQ(MadeStarts(known).size(), 5u);
  EXPECT_EQ(gPathCopyCount, 5);
  // Bad counts keep the last one and change nothing.
  for (const char* bad : {"0", "-3", "abc", "20000"}) PathBarHandler(Count(bad), nullptr, 0, 1);
  EXPECT_EQ(gPathCopyCount, 5);
  // Another change after the path copy: a typed count leaves both alone.
  ASSERT_EQ(Step({path}, zoltest::Move(0, 3, 0), 0), 1);
  // Redoing here would first undo the latest group, which is now the move and not the path copy.
  PathBarHandler(Count("2"), nullptr, 0, 0);
  EXPECT_EQ(MadeStarts(known).size(), 5u);
  ExpectNear(path->Pts[0], {0, 3, 0}, "the later move stays");
}

TEST_F(PathCopyTest, RefusedInputMakesNoCopies) {
  LineClass* path = Line({0, 0, 0}, {10, 0, 0}, false);
  Line({0, 0, 1}, {1, 0, 1});
  const auto before = Capture();
  const auto groups = undo_.CountUndoGroups();
  gPathCopyCount = 3;
  EXPECT_EQ(PathCopyStep(path, {0, 0, 0}, {0, 0, 0}), 0) << "no direction";
  // Set directly in the global, the count skips the bar's own check, so PathCopyStep has to refuse
  // it itself.
  gPathCopyCount = 0;
  EXPECT_EQ(PathCopyStep(path, {0, 0, 0}, {1, 0, 0}), 0) << "no copies";
  gPathCopyCount = 20000;
  EXPECT_EQ(PathCopyStep(path, {0, 0, 0}, {1, 0, 0}), 0) << "too many copies";
  EXPECT_EQ(PathCopyStep(nullptr, {0, 0, 0}, {1, 0, 0}), 0) << "no curve";
  ExpectState(before);
  EXPECT_EQ(undo_.CountUndoGroups(), groups);
}

}  // namespace
