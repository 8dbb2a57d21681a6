// The trim tool's pass driven by scripted clicks in a top view of 10 pixels
// per unit (client (0, 300) is the model origin) on a block 10 x 10 x 10 (z
// from -10 to 0): the cutter and the target picked, the feature it makes,
// the side it keeps (the side its arrows show), Ctrl turning a result over,
// a failed rebuild and two equal direction points leaving nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidSplitFeatures.h"
#include "cad_entities/solids/tools/TrimSolidTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"

namespace {

// The face of a large block that faces +x, standing at x.
kern::BodyPtr SheetFacingPlusX(double x) {
  kern::BodyPtr big, sheet;
  EXPECT_TRUE(kern::Block({x - 20, -5, -20}, {x, 15, 10}, big).ok());
  for (const kern::Ref& face : kern::Faces(*big)) {
    kern::Box box;
    EXPECT_TRUE(kern::ItemBox(face, true, box).ok());
    if (box.low.x > x - 1e-9) {
      EXPECT_TRUE(kern::PieceBody(face, sheet).ok());
    }
  }
  return sheet;
}

// The middle of the body's box.
Pt3D Middle(EntData* e) {
  kern::Box box;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  if (!body || !kern::BodyBox(*body, true, box).ok()) return {1e9, 1e9, 1e9};
  return {(box.low.x + box.high.x) / 2, (box.low.y + box.high.y) / 2, (box.low.z + box.high.z) / 2};
}

class TrimToolTest : public SolidToolDocumentTest {
 protected:
  void SetUp() override {
    SolidToolDocumentTest::SetUp();
    savedOption_ = gTrimSweepOption;
    gTrimFlip = 0;
    target = Block({0, 0, -10}, {10, 10, 0});
  }
  void TearDown() override {
    DataEntryBar_Update(nullptr);
    gTrimSweepOption = savedOption_;
    gTrimFlip = 0;
    SolidToolDocumentTest::TearDown();
  }
  LineClass* Line(const Pt3D& a, const Pt3D& b) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    gEntList->Append(line);
    line->ComputeExtents(17);
    return line;
  }
  ASurfClass* Sheet(double x) {
    auto* sheet = new ASurfClass;
    ReplaceAcisEntity(sheet, SheetFacingPlusX(x).release(), 1);
    gEntList->Append(sheet);
    sheet->ComputeExtents(17);
    return sheet;
  }
  void RunPass() {
    JournalPlayRecords(records_);
    EXPECT_TRUE(TrimSolidPass());
    JournalStopPlayback();
    records_.clear();
  }
  std::vector<SolidClass*> Trims() const { return OfSubtype(kTrimSubtype); }

  std::int16_t savedOption_ = 1;
  SolidClass* target = nullptr;
};

enum class Kept { kAboveX5, kBelowX5, kAboveZ5 };

struct TrimRow {
  const char* name;
  // 0 a line x = 5 along y, 1 a sheet at x = 5 facing +x, 2 a block beyond
  // x = 5, 3 a line along x at z = -5.
  int cutter;
  std::int16_t option;
  bool twoPoints;  // clicked first: (20, 5) to (20, 6), along +y
  Pt3D direction;  // as stored, normalised
  double volume;
  Kept kept;
};

class TrimRows : public TrimToolTest, public testing::WithParamInterface<TrimRow> {};

// The arrows of a curve stand along its tangent across the direction, those
// of a sheet along its normals: the kept half lies that way.
TEST_P(TrimRows, PicksMakeALinkedFeatureKeepingTheArrowsSide) {
  const TrimRow& row = GetParam();
  gTrimSweepOption = row.option;
  EntData* cutter = nullptr;
  if (row.twoPoints) {
    ClickAt(20, 5);
    ClickAt(20, 6);
  }
  if (row.cutter == 3) {
    cutter = Line({-5, 12, -5}, {15, 12, -5});
    ClickAt(12, 12);
  } else if (row.cutter == 0) {
    cutter = Line({5, -5, 0}, {5, 15, 0});
    ClickAt(5, 12);
  } else if (row.cutter == 1) {
    cutter = Sheet(5);
    ClickAt(5, 12);
  } else {
    cutter = Block({5, -5, -20}, {20, 15, 10});
    ClickAt(20, 12);
  }
  ClickAt(2, 10);  // the target's back edge, on the side a solid cutter does not cover
  const std::int16_t groups = gUndo->CountUndoGroups();
  RunPass();
  const std::vector<SolidClass*> trims = Trims();
  ASSERT_EQ(trims.size(), 1u);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  SolidClass* trim = trims[0];
  EntData* first = nullptr;
  EntData* second = nullptr;
  ASSERT_TRUE(LINK_GetPLink(trim->Links, LINK_SOLID_SHAVE, 1, &first));
  ASSERT_TRUE(LINK_GetPLink(trim->Links, LINK_SOLID_SHAVE, 2, &second));
  EXPECT_EQ(first, target);
  EXPECT_EQ(second, cutter);
  EXPECT_EQ(trim->data.S1, 0);
  EXPECT_NEAR((trim->data.xDir.Normalized() - row.direction).Length(), 0, 1e-9);
  EXPECT_NEAR(trim->data.params[3], 10, 1e-6) << "the target's pick point";
  EXPECT_NEAR(zoltest::Volume(trim), row.volume, 1e-6);
  const Pt3D middle = Middle(trim);
  if (row.kept == Kept::kAboveX5) {
    EXPECT_GT(middle.x, 5);
  } else if (row.kept == Kept::kBelowX5) {
    EXPECT_LT(middle.x, 5);
  } else if (row.kept == Kept::kAboveZ5) {
    EXPECT_GT(middle.z, -5);
  }
  EXPECT_EQ(target->Header.Member, 1) << "the target is hidden";
  EXPECT_EQ(DataEntryBar_GetEntity(1), trim);
  EXPECT_EQ(set_.Count(), 1) << "the result alone is selected";
  if (auto* sheet = dynamic_cast<ASurfClass*>(cutter)) {
    EXPECT_EQ(sheet->Reversed, 0) << "the arrows did not turn the cutter over";
    EXPECT_EQ(sheet->Header.DisplayFlags & 0x04, 0) << "its direction display is off again";
  }
  if (auto* line = dynamic_cast<CurveClass*>(cutter)) {
    EXPECT_FALSE(line->trimArrowDirection) << "arrows removed";
  }
  EXPECT_EQ(gTrimArrowSurface, nullptr);

  gUndo->PerformUndo(0);
  EXPECT_TRUE(Trims().empty());
  EXPECT_EQ(target->Header.Member, 0) << "one undo shows the target again";
}

INSTANTIATE_TEST_SUITE_P(
    Cutters, TrimRows,
    testing::Values(TrimRow{"line_along_z", 0, kTrimSweepAlongZ, false, {0, 0, 1}, 500, Kept::kAboveX5},
                    TrimRow{"line_along_the_top_view", 0, kTrimSweepAlongView, false, {0, 0, -1}, 500, Kept::kBelowX5},
                    TrimRow{"line_along_two_points", 3, kTrimSweepTwoPoints, true, {0, 1, 0}, 500, Kept::kAboveZ5},
                    TrimRow{"kernel_surface", 1, kTrimSweepAlongZ, false, {0, 0, 1}, 500, Kept::kAboveX5},
                    TrimRow{"solid_keeps_the_piece_at_the_pick", 2, kTrimSweepAlongZ, false, {0, 0, 1}, 500,
                            Kept::kBelowX5}),
    [](const testing::TestParamInfo<TrimRow>& info) { return std::string(info.param.name); });

// Two equal points give no direction: the pass says so and picks nothing.
TEST_F(TrimToolTest, EqualDirectionPointsAreRefused) {
  gTrimSweepOption = kTrimSweepTwoPoints;
  Line({5, -5, 0}, {5, 15, 0});
  ClickAt(20, 5);
  ClickAt(20, 5);
  RunPass();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], LanguageText(kTrimNoDirectionText));
  EXPECT_EQ(set_.Count(), 0);
  EXPECT_TRUE(Trims().empty());
}

TEST_F(TrimToolTest, RememberedChoicesOutOfRangeTakeTheViewDirection) {
  for (const auto& [remembered, used] :
       {std::pair<std::int16_t, std::int16_t>{-1, 1}, {0, 0}, {2, 2}, {3, 1}, {29, 1}})
    EXPECT_EQ(TrimSweepChoice(remembered), used) << remembered;
}

// Ctrl on the cutter the bar holds turns its arrows over; on the result,
// the side it keeps, as one undo step; a turn whose rebuild fails is taken
// back at once.
TEST_F(TrimToolTest, CtrlTurnsTheArrowsAndThenTheResultOver) {
  globals->CtrlDownTime = -1;
  LineClass* line = Line({5, -5, 0}, {5, 15, 0});
  DataEntryBar_Update(line);
  gTrimDirection = {0, 0, 1};
  EXPECT_EQ(TrimFlipHook(1), 1);
  EXPECT_EQ(gTrimFlip, 0) << "Shift held too";
  EXPECT_EQ(TrimFlipHook(0), 1);
  EXPECT_EQ(gTrimFlip, 1);
  ASSERT_TRUE(line->trimArrowDirection);
  EXPECT_NEAR(line->trimArrowDirection->z, 1, 1e-12);
  line->SetDirectionArrow(0, nullptr);

  SolidClass* trim = TrimSolidBy(target, line, {0, 0, 1}, gTrimFlip, {});
  ASSERT_NE(trim, nullptr);
  EXPECT_LT(Middle(trim).x, 5) << "turned over, the other half is kept";
  ASSERT_EQ(DataEntryBar_GetEntity(1), trim);
  EXPECT_EQ(TrimFlipHook(0), 1);
  EXPECT_EQ(trim->data.S1, 0);
  EXPECT_GT(Middle(trim).x, 5);
  EXPECT_NEAR(zoltest::Volume(trim), 500, 1e-6);
  gUndo->PerformUndo(0);
  EXPECT_EQ(trim->data.S1, 1) << "the turn is its own undo step";
  EXPECT_FALSE(trim->Header.Deleted);

  EXPECT_FALSE(FlipTrimResult(target)) << "no trim feature";
}

// A cutter that gives no sheet: the feature goes again unrecorded, and a
// turn of a result whose cutter lost its curves is taken back at once.
TEST_F(TrimToolTest, FailedRebuildsLeaveNothingBehind) {
  auto* group = new GroupClass;
  gEntList->Append(group);
  const std::int16_t groups = gUndo->CountUndoGroups();
  EXPECT_EQ(TrimSolidBy(target, group, {0, 0, 1}, 0, {}), nullptr);
  EXPECT_TRUE(Trims().empty());
  EntData* linked = nullptr;
  EXPECT_FALSE(LINK_GetCLink(target->Links, LINK_SOLID_SHAVE, 1, &linked)) << "unlinked";
  EXPECT_EQ(target->Header.Member, 0);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);

  LineClass* line = Line({5, -5, 0}, {5, 15, 0});
  group->AddMember(line);
  SolidClass* trim = TrimSolidBy(target, group, {0, 0, 1}, 0, {});
  ASSERT_NE(trim, nullptr);
  EXPECT_NEAR(zoltest::Volume(trim), 500, 1e-6);
  LINK_RemoveLinks(line, false, false);
  const std::int16_t before = gUndo->CountUndoGroups();
  EXPECT_FALSE(FlipTrimResult(trim));
  EXPECT_EQ(trim->data.S1, 0) << "taken back";
  EXPECT_EQ(gUndo->CountUndoGroups(), before);
  EXPECT_NEAR(zoltest::Volume(trim), 500, 1e-6);
  globals->CtrlDownTime = 0;
}

// A cutter beside the target removes nothing: the trim fails with its text,
// records nothing and leaves the target shown and whole.
TEST_F(TrimToolTest, ACutterThatMissesTheTargetIsRefused) {
  const struct {
    const char* name;
    bool sheet;
  } rows[] = {{"a line beside it", false}, {"a sheet beyond it", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    boxes.clear();
    EntData* cutter = row.sheet ? static_cast<EntData*>(Sheet(-5)) : Line({15, -5, 0}, {15, 15, 0});
    const std::int16_t groups = gUndo->CountUndoGroups();
    EXPECT_EQ(TrimSolidBy(target, cutter, {0, 0, 1}, 0, {}), nullptr);
    EXPECT_TRUE(Trims().empty());
    EXPECT_EQ(gUndo->CountUndoGroups(), groups);
    EntData* linked = nullptr;
    EXPECT_FALSE(LINK_GetCLink(target->Links, LINK_SOLID_SHAVE, 1, &linked)) << "unlinked";
    EXPECT_EQ(target->Header.Member, 0);
    EXPECT_NEAR(zoltest::Volume(target), 1000, 1e-6);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(LanguageText(kTrimNothingCutText)), std::string::npos) << boxes[0];
  }
}

// The tool holds the Ctrl hook and the bar only while it runs; a remembered
// choice out of range is used as the view direction.
TEST_F(TrimToolTest, TheToolLeavesNoHookAndAnEmptyBar) {
  ToolInputHooks hooks;
  hooks.typeKey = [](std::uint8_t key) {
    if (key != 'q') return false;
    ToolChanged = 1;
    return true;
  };
  SetToolInputHooks(hooks);
  gTrimSweepOption = 7;
  DataEntryBar_Update(target);
  Char('q');
  TrimSolidTool();
  EXPECT_EQ(ToolChanged, 1);
  EXPECT_EQ(gTrimSweepOption, kTrimSweepAlongView);
  EXPECT_EQ(globals->GetControlKeyHook(), nullptr);
  EXPECT_EQ(DataEntryBar_GetEntity(0), nullptr);
  ToolChanged = 0;
}

}  // namespace
