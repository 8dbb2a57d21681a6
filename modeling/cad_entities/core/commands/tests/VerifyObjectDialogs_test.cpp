// The object counts and the object check log of the Verify menu: counts by
// kind in each mode, and the kernel's log of a sound and a damaged solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "base/LanguageText.h"
#include "cad_entities/core/commands/VerifyCommands.h"
#include "cad_entities/core/commands/tests/selection_command_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/zolObjectCountDlgC.h"
#include "dialogs/zolValidateObjLogDlgC.h"
#include "dialogs/zolVerifyXYZDlgC.h"
#include "kernel/Primitives.h"

namespace {

using zoltest::SelectionCommandTest;

// Commands run through their menu numbers while answerers stand in for the dialogs; the log is
// also driven directly where the repair is tested.
class VerifyObjectDialogsTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    // A fatal failure in SetUp makes the test body be skipped, so no block is built without a
    // running kernel.
    ASSERT_EQ(KernelStart(), 1);
  }
  void TearDown() override {
    // The answerers capture locals of the test body by reference. Left installed, they would refer
    // to dead variables when a later test opened the dialog.
    SetObjectCountDlgAnswerer({});
    SetValidateObjLogDlgAnswerer({});
    SetVerifyXYZAnswerer({});
    SelectionCommandTest::TearDown();
  }
  // Builds a 1 x 2 x 3 block. The body is released from its smart pointer into the solid, and
  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  SolidClass* Block() {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, body).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    gEntList->Append(solid);
    return solid;
  }
  // Only for kinds that have a row: a kind without one maps to -1, which the cast would turn into
  // a huge index.
  static std::int64_t Row(const ObjectCountBlock& b, int kind) {
    return b.counters[static_cast<std::size_t>(ObjectCountRow(kind))];
  }
};

TEST_F(VerifyObjectDialogsTest, CountsByKindInEachMode) {
  Entity(EntKind::kLine);
  // The deleted line must not be counted in any mode, hence one line and not two in the table.
  Entity(EntKind::kLine)->Header.Deleted = 1;
  EntData* circle = Entity(EntKind::kCircle);
  // The hidden point tells the modes apart: it counts in mode 0, drops out in mode 2 and is the
  // only entity in mode 4.
  Entity(EntKind::kPoint)->Header.Shown = 0;
  // This kernel curve is what the spline column counts; no B-spline entity is made.
  Entity(EntKind::kKernelCurve);
  Entity(EntKind::kMaterial);
  Block();
  Select({circle});
  // As the numbers show, mode 0 counts all live entities, 2 the shown ones, 3 the selected ones
  // and 4 the hidden ones. Only the circle is selected, so mode 3 has a single 1.
  struct Case {
    int mode;
    std::int64_t lines, circles, points, splines, solids;
  } cases[] = {{0, 1, 1, 1, 1, 1}, {2, 1, 1, 0, 1, 1}, {3, 0, 1, 0, 0, 0}, {4, 0, 0, 1, 0, 0}};
  std::vector<ObjectCountBlock> seen;
  // One opening of the dialog goes through all modes, and each block is copied before the next
  // choice.
  SetObjectCountDlgAnswerer([&](ObjectCountModel& model) {
    for (const Case& c : cases) {
      model.Choose(c.mode);
      seen.push_back(model.Block());
    }
    return std::int16_t{0};
  });
  VerifyMenuCommand(16);
  // Fatal, because the loop below uses the same index for both arrays.
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(Row(seen[i], EntKind::kLine), c.lines);
    EXPECT_EQ(Row(seen[i], EntKind::kCircle), c.circles);
    EXPECT_EQ(Row(seen[i], EntKind::kPoint), c.points);
    EXPECT_EQ(Row(seen[i], EntKind::kBSpline), c.splines);
    EXPECT_EQ(Row(seen[i], EntKind::kSolid), c.solids);
    std::int64_t total = 0;
    // Summing all rows catches an entity counted in a row that is not looked at by name: the
    // totals must be 5, 4, 1 and 1.
    for (int row = 0; row < kObjectCountRows; ++row) total += seen[i].counters[static_cast<std::size_t>(row)];
    EXPECT_EQ(total, c.lines + c.circles + c.points + c.splines + c.solids) << "a material is in no row";
  }
  EXPECT_EQ(ObjectCountRow(EntKind::kMaterial), -1);
  EXPECT_EQ(ObjectCountRow(6), ObjectCountRow(EntKind::kDimension));
}

TEST_F(VerifyObjectDialogsTest, CheckLogOfASoundAndADamagedSolid) {
  SolidClass* sound = Block();
  auto* damaged = new SolidClass;  // no kernel body at all
  gEntList->Append(damaged);
  EntData* line = Entity(EntKind::kLine);  // no kernel edge: nothing to find
  Select({sound, damaged, line});
  std::vector<ValidateMsg> rows;
  int verified = 0;
  // The rows are copied out because the checks on them run after the command has returned.
  SetValidateObjLogDlgAnswerer([&](ValidateObjLog& log) {
    rows.assign(log.Msgs().begin(), log.Msgs().end());
    verified = log.Verified();
    // The jump lands on the third row of the next entity. The sound solid's ten rows are 0 to 9,
    // the damaged one's begin at 10, so its title is at 1 + 10 + 1 = 12.
    EXPECT_EQ(log.NextEntityRow(1), 1 + static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const ValidateMsg& m) {
                                          return m.entityId == sound->Header.EntityId;
                                        })) + 1);
    EXPECT_EQ(log.NextEntityRow(static_cast<int>(rows.size()) - 1), 1) << "the last entity wraps to the first";
    return std::int16_t{1};
  });
  VerifyMenuCommand(17);
  EXPECT_EQ(verified, 3);
  // The separator is compared whole, so its length of 33 dashes is part of what is tested.
  const std::string separator(33, '-');
  std::vector<std::string> soundRows, damagedRows;
  for (const ValidateMsg& m : rows) {
    if (m.entityId == sound->Header.EntityId) {
      EXPECT_EQ(m.status, 1);
      soundRows.push_back(m.text);
    } else if (m.entityId == line->Header.EntityId) {
      EXPECT_EQ(m.status, 1) << m.text;
      EXPECT_EQ(m.text.find(LanguageText(3685)), std::string::npos);
    } else {
      EXPECT_EQ(m.entityId, damaged->Header.EntityId);
      EXPECT_EQ(m.status, 0);
      damagedRows.push_back(m.text);
    }
  }
  // Fatal, since the fixed indexes and the iterator begin() + 3 below need that many rows.
  ASSERT_GE(soundRows.size(), 4u);
  EXPECT_EQ(soundRows[0], separator);
  EXPECT_EQ(soundRows[2], separator);
  const std::vector<std::string> topology(soundRows.begin() + 3, soundRows.end());
  // The counts are right-aligned to three places. They fit a block: 6 faces, 12 edges, each edge
  // used by two faces, which makes 24, and 8 corners.
  const std::vector<std::string> expected = {
      "  1  " + LanguageText(5224), "  1  " + LanguageText(5225), "  6  " + LanguageText(5226),
      "  6  " + LanguageText(5227), " 12  " + LanguageText(5229), " 24  " + LanguageText(5230),
      "  8  " + LanguageText(5231)};
  EXPECT_EQ(topology, expected);
  // Without a body there is no topology to list, so the log stops after four rows; the first is
  // blank where the sound solid's log begins with the separator.
  ASSERT_EQ(damagedRows.size(), 4u);
  EXPECT_EQ(damagedRows[0], "   ");
  EXPECT_NE(damagedRows[2].find(LanguageText(3685)), std::string::npos);
  EXPECT_EQ(soundRows[1].find(LanguageText(3685)), std::string::npos);
}

TEST_F(VerifyObjectDialogsTest, RepairOnlyDamagedRowsAndCheckAgain) {
  SolidClass* sound = Block();
  auto* empty = new SolidClass;
  gEntList->Append(empty);
  auto* other = new SolidClass;
  gEntList->Append(other);
  Select({sound, empty, other});
  ValidateObjLog log;
  log.VerifySelection();
  // Gives the first row of an entity, or -1. It searches the log at each call, because a repair
  // makes the rows afresh and an index kept from before could be stale.
  auto rowOf = [&](EntData* e) {
    for (std::size_t i = 0; i < log.Msgs().size(); ++i)
      if (log.Msgs()[i].entityId == e->Header.EntityId) return static_cast<int>(i);
    return -1;
  };
  int asked = 0;
  // Records how many damaged solids the repair offers and agrees to all of them.
  const auto askAll = [&](int damaged) {
    asked = damaged;
    return true;
  };
  // The result -1 means there was nothing to repair at that row, while 0 means a repair was tried
  // and mended nothing.
  EXPECT_EQ(log.Repair(rowOf(sound), askAll), -1) << "a sound solid needs no repair";
  EXPECT_EQ(log.Repair(-1, askAll), -1);
  // A solid without a body cannot be simplified: nothing repaired, the
  // others offered, and the log made afresh.
  EXPECT_EQ(log.Repair(rowOf(empty), askAll), 0);
  // Both empty solids are counted, the one in the chosen row included.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(log.Verified(), 3);
}

TEST_F(VerifyObjectDialogsTest, RepairCountsOnlyBodiesSoundAfterwards) {
  SolidClass* block = Block();
  auto* empty = new SolidClass;  // stays damaged whatever is done to it
  gEntList->Append(empty);
  Select({block, empty});
  // Static, so that the simplifier lambda can write to it without a capture.
  static double tolerance = 0;
  // A simplification that reports success without mending anything.
  ValidateObjLog::SetSimplifier([](EntData*, int*, double t) -> short {
    tolerance = t;
    return 1;
  });
  ValidateObjLog log;
  log.VerifySelection();
  int row = -1;
  for (std::size_t i = 0; i < log.Msgs().size() && row < 0; ++i)
    if (log.Msgs()[i].entityId == empty->Header.EntityId) row = static_cast<int>(i);
  ASSERT_GE(row, 0);
  // The stub returned 1, yet the count stays 0: the result comes from checking the body again and
  // not from what the simplifier reports.
  EXPECT_EQ(log.Repair(row, [](int) { return true; }), 0) << "a body the check still finds damaged is not repaired";
  EXPECT_EQ(tolerance, 0.1);
  // TearDown does not reset the simplifier, so the test takes its stub out itself.
  ValidateObjLog::SetSimplifier(nullptr);
}

TEST_F(VerifyObjectDialogsTest, CheckLogNeedsASelectionAndRefusesNullRows) {
  bool opened = false;
  SetValidateObjLogDlgAnswerer([&](ValidateObjLog&) {
    opened = true;
    return std::int16_t{1};
  });
  // Nothing is selected, so the command must end before the dialog.
  VerifyMenuCommand(17);
  EXPECT_FALSE(opened);
  ValidateObjLog log;
  EntData* line = Entity(EntKind::kLine);
  EXPECT_FALSE(log.AddMsg(nullptr, line, 1));
  EXPECT_FALSE(log.AddMsg("text", nullptr, 1));
  EXPECT_TRUE(log.Msgs().empty());
  EXPECT_EQ(log.NextEntityRow(-1), -1);

  for (const char* row : {"first", "", "second"}) log.AddMsg(row, line, 1);
  const std::string path = ::testing::TempDir() + "verify_log_test.log";
  ASSERT_TRUE(log.Save(path));
  // Read in binary, so that the line ends are compared exactly as they were written.
  std::ifstream in(path, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, "first\nsecond\n") << "empty rows are left out";
  std::remove(path.c_str());
  EXPECT_FALSE(log.Save(::testing::TempDir() + "no_such_folder/x.log"));
}

TEST_F(VerifyObjectDialogsTest, XyzMovesTheEditedPointAndCancelEnds) {
  // An accepted edit moves both points, accepting without an edit moves neither, and a cancel
  // drops even the edit made in that same dialog.
  struct Case {
    std::int16_t result;
    bool edit;
    Pt3D first, second;
  } cases[] = {{1, true, {4, 5, 6}, {4, 5, 6}}, {1, false, {1, 2, 3}, {7, 8, 9}}, {0, true, {1, 2, 3}, {7, 8, 9}}};
  for (const Case& c : cases) {
    // The points of the previous case stay in the document; without this they would be selected
    // too and raise the number of dialogs.
    gSelect->DeselectAll(0);
    EntData* a = Entity(EntKind::kPoint);
    EntData* b = Entity(EntKind::kPoint);
    const Pt3D pa{1, 2, 3}, pb{7, 8, 9};
    a->AssignPoints(&pa, 1);
    b->AssignPoints(&pb, 1);
    Select({a, b});
    int runs = 0;
    SetVerifyXYZAnswerer([&](Pt3D& point, const std::string& title, bool& changed) {
      ++runs;
      EXPECT_FALSE(title.empty());
      if (c.edit) point = Pt3D{4, 5, 6};
      changed = c.edit;
      return c.result;
    });
    VerifyMenuCommand(1);
    // One dialog for each selected point, so two runs unless the first is cancelled.
    EXPECT_EQ(runs, c.result == 0 ? 1 : 2) << "cancel ends the command";
    EXPECT_EQ(a->Pts[0].x, c.first.x);
    EXPECT_EQ(b->Pts[0].z, c.second.z);
  }
}

}  // namespace
