// The block tool on scripted input: a click per block in mode 0, the box
// drag in mode 2, typed values that make or change blocks (each change one
// undo group), sizes too small or texts that are no numbers refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/BlockTool.h"
#include "cad_entities/solids/tools/BoxDrag.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"

namespace {

// Sizes, the remembered mode and the binding of the data entry bar are globals shared by the tool
// and its handlers. SetUp puts the sizes and the binding back, so what one test typed does not
// reach the next.
class BlockToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    gBlockSizes[0] = gBlockSizes[1] = gBlockSizes[2] = 1;
    // With the flag at 1 the tool would replace the sizes by those of the length unit, so only the
    // first-run test sets it.
    gBlockFirstRun = 0;
    // Unbinds the bar. While a block is bound, typed values change that block instead of making
    // one.
    DataEntryBar_Update(nullptr);
  }
  // Writes every field, the ones not given as empty strings, so that no text of an earlier call is
  // left in a reused array.
  static void Texts(DataEntryTexts& texts, std::vector<const char*> fields) {
    for (int i = 0; i < kDataEntryFields; ++i)
      std::snprintf(texts[i], kDataEntryTextSize, "%s", i < static_cast<int>(fields.size()) ? fields[i] : "");
  }
  // Reads a defining point of the solid: for a block, 0 is its first corner, 1 the opposite corner
  // of the base, and the z of 2 gives the height.
  static Pt3D P(const SolidClass* s, int i) {
    Pt3D p;
    s->GetPts(&p, i);
    return p;
  }
  // Ends the pass after the scripted input: Esc.
  void Esc(std::vector<JournalRecord>& r) { r.push_back(Record(plat::WM_CHAR, 0, 0, time_ += 40, 27)); }
};

TEST_F(BlockToolTest, TypedValuesMakeABlockAsOneUndoGroup) {
  DataEntryTexts texts;
  // The first three fields are the corner, the next three length, width and height.
  Texts(texts, {"1", "2", "0", "3", "4", "5"});
  BlockTool_OnValues0(texts, nullptr, 3, 0);
  std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Header.SubType, 120);
  EXPECT_NE(made[0]->data.body, nullptr);
  EXPECT_EQ(made[0]->data.params[0], 3);
  EXPECT_EQ(made[0]->data.params[2], 5);
  EXPECT_EQ(P(made[0], 0).x, 1);
  // The typed sizes are also remembered for the next block, here the width of 4.
  EXPECT_EQ(gBlockSizes[1], 4);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Solids().empty()) << "one undo takes the block away";
  EXPECT_TRUE(boxes.empty());
}

// Sizes below 1e-6 and texts that are no finite numbers are refused with a
// message; the size or value used before stays, the others are applied.
TEST_F(BlockToolTest, RefusedValuesKeepTheValuesBefore) {
  struct Case {
    const char* what;
    std::vector<const char*> fields;
    // The sizes expected in the new block: a refused field falls back to the 1 or 2 remembered
    // before, an accepted one shows what was typed. In the comma row "2,5" is refused as a whole
    // and not read as 2.
    double length, width;
  } const cases[] = {
      {"zero length", {"0", "0", "0", "0", "2", "3"}, 1, 2},
      {"tiny width", {"0", "0", "0", "2", "1e-9", "3"}, 2, 2},
      {"not a number", {"0", "0", "0", "abc", "2", "3"}, 1, 2},
      {"not finite", {"0", "0", "0", "2", "inf", "3"}, 2, 2},
      {"comma", {"0", "0", "0", "2,5", "2", "3"}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so exactly one solid is expected afterwards.
    gEntList->DeleteAll();
    boxes.clear();
    // Length 1 and width 2 shown and remembered before.
    DataEntryTexts texts;
    Texts(texts, {"0", "0", "0", "1", "2", "3"});
    // The last argument of 1 only keeps the values and makes no block; the call below with 0 makes
    // one.
    BlockTool_OnValues0(texts, nullptr, 3, 1);
    Texts(texts, c.fields);
    BlockTool_OnValues0(texts, nullptr, 3, 0);
    EXPECT_EQ(boxes.size(), 1u);
    const std::vector<SolidClass*> made = Solids();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->data.params[0], c.length);
    EXPECT_EQ(made[0]->data.params[1], c.width);
    EXPECT_EQ(made[0]->data.params[2], 3);
  }
  // A huge remembered size shown again in place of a refused one fits its
  // field and reads back.
  gBlockSizes[0] = 1e300;
  DataEntryTexts texts;
  Texts(texts, {"0", "0", "0", "0", "2", "3"});
  BlockTool_OnValues0(texts, nullptr, 3, 1);
  // Field 3 is the length. Written out in plain digits 1e300 would take 301 characters, so the
  // text has to be a short form that still reads back as the same number.
  const std::string shown = DataEntryBar_FieldText(3);
  EXPECT_LT(shown.size(), static_cast<std::size_t>(kDataEntryTextSize));
  EXPECT_EQ(GetDataEntryBar()->Values[3], 1e300);
}

TEST_F(BlockToolTest, TypedValuesChangeTheBoundBlockAndAFailureIsUndone) {
  const Pt3D a{0, 0, 0}, b{4, 2, 0}, x{1, 0, 0}, y{0, 1, 0};
  auto* block = new BlockClass(&a, &b, 3.0, &x, &y);
  ASSERT_TRUE(gEntList->Append(block));
  DataEntryBar_Update(block);
  DataEntryTexts texts;
  // New corner (1, 1, 0) and sizes 2, 1 and 6, so the opposite corner is expected at x = 1 + 2 = 3
  // and the top at z = 6.
  Texts(texts, {"1", "1", "0", "2", "1", "6"});
  BlockTool_OnValues2(texts, nullptr, 3, 0);
  ASSERT_EQ(Solids().size(), 1u) << "the bound block is changed, no other made";
  EXPECT_NEAR(P(block, 0).x, 1, 1e-12);
  EXPECT_NEAR(P(block, 1).x, 3, 1e-12) << "the block stays on the same side of its first corner";
  EXPECT_NEAR(P(block, 2).z, 6, 1e-12);
  gUndo->PerformUndo(0);
  EXPECT_NEAR(P(block, 1).x, 4, 1e-12) << "the change is one undo group";
  // The axis of mode 1 may not be a zero vector: nothing is changed or made.
  Texts(texts, {"0", "0", "0", "0", "0", "0", "1", "1"});
  // In mode 1 fields 3 to 5 hold the axis vector, here all zeros.
  BlockTool_OnValues1(texts, nullptr, 3, 0);
  EXPECT_EQ(Solids().size(), 1u);
  EXPECT_EQ(boxes.size(), 1u);
  // The axis (0, 0, 4) gives the height too: its length of 4 appears in params[2] below.
  Texts(texts, {"0", "0", "0", "0", "0", "4", "1", "2"});
  BlockTool_OnValues1(texts, nullptr, 3, 0);
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1]->Header.SubType, 121);
  EXPECT_NEAR(made[1]->data.params[2], 4, 1e-12);
  // Values handed over only to be kept make nothing.
  Texts(texts, {"0", "0", "0", "7", "7", "7"});
  BlockTool_OnValues0(texts, nullptr, 3, 1);
  EXPECT_EQ(Solids().size(), 2u);
  EXPECT_EQ(gBlockSizes[0], 7);
}

TEST_F(BlockToolTest, FirstRunTakesMetricSizes) {
  struct Case {
    LengthUnit unit;
    // The sizes are kept in inches: 10 mm is 10 / 25.4 and 1 cm is 1 / 2.54, both about 0.394,
    // while with inches the size stays 1.
    double size;
  } const cases[] = {{kUnitMillimetre, 10 / 25.4}, {kUnitCentimetre, 1 / 2.54}, {kUnitInch, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    zolUnitPrefsGroup unit;
    unit.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &unit;
    // The published preferences point at the local unit group, so the former ones must be
    // published again before this scope ends.
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    // Set back to 1 in each case, so a size left by the case before cannot pass for one taken from
    // the unit.
    gBlockSizes[0] = gBlockSizes[1] = gBlockSizes[2] = 1;
    gBlockFirstRun = 1;
    LastBlockSelect = 0;
    std::vector<JournalRecord> r;
    // Esc is the only input, so the tool sets its sizes and ends without making a block.
    Esc(r);
    JournalPlayRecords(r);
    BlockTool();
    JournalStopPlayback();
    for (double size : gBlockSizes) EXPECT_NEAR(size, c.size, 1e-12);
    // The flag is cleared by the run itself, so sizes typed later are not overwritten when the
    // tool starts again.
    EXPECT_EQ(gBlockFirstRun, 0);
    PublishFoundationPrefs(before);
    // Cleared here so that a value left by the tool does not carry into the next run.
    ToolChanged = 0;
  }
}

TEST_F(BlockToolTest, ModeZeroBuildsABlockPerClick) {
  gBlockSizes[0] = 2, gBlockSizes[1] = 3, gBlockSizes[2] = 4;
  std::vector<JournalRecord> r;
  // At 10 pixels per unit with y running downwards from 300, pixel (30, 270) is the model point
  // (3, 3) and (100, 200) is (10, 10).
  Click(r, 30, 270);
  Click(r, 100, 200);
  Esc(r);
  JournalPlayRecords(r);
  BlockTool_Run(0);
  JournalStopPlayback();
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NEAR(P(made[0], 0).x, 3, 1e-9);
  EXPECT_NEAR(P(made[0], 0).y, 3, 1e-9);
  EXPECT_NEAR(P(made[1], 0).x, 10, 1e-9);
  EXPECT_EQ(made[1]->data.params[2], 4);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Solids().size(), 1u) << "each block is its own undo group";
}

// Mode 2 drags the base and the height in a view from front, right and
// above; a height dragged below the base builds the block downwards.
TEST_F(BlockToolTest, ModeTwoBuildsTheDraggedBox) {
  view.eye = {10, -10, 10};
  view.up = {0, 0, 1};
  view.windowMin = {-20, -15, 0};
  view.windowMax = {20, 15, 0};
  // Takes the pixels from the view's own projection, so the scripted points follow the slanted
  // view instead of being worked out by hand.
  const auto screen = [&](const Pt3D& p, int* sx, int* sy) {
    short x = 0, yy = 0;
    view.ModelToScreenPt(p.x, p.y, p.z, &x, &yy);
    *sx = x, *sy = yy;
  };
  struct Case {
    // The z at which the height is dropped, above or below the base at z = 0, followed by the z
    // range expected of the block.
    double top;
    double zLow, zHigh;
  } const cases[] = {{4, 0, 4}, {-3, -3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    gEntList->DeleteAll();
    std::vector<JournalRecord> r;
    int ax, ay, bx, by, tx, ty;
    screen({0, 0, 0}, &ax, &ay);
    screen({6, 3, 0}, &bx, &by);
    screen({6, 3, c.top}, &tx, &ty);
    time_ += 5000;
    // The base is dragged from corner to corner with the button held and fixed by the release. The
    // height then follows the free mouse and is fixed by a second click.
    Add(r, plat::WM_MOUSEMOVE, ax, ay);
    Add(r, plat::WM_LBUTTONDOWN, ax, ay, plat::MK_LBUTTON);
    Add(r, plat::WM_MOUSEMOVE, bx, by, plat::MK_LBUTTON);
    Add(r, plat::WM_LBUTTONUP, bx, by);
    Add(r, plat::WM_MOUSEMOVE, tx, ty);
    // Three seconds pass before the second press, far longer than the usual double-click time, so
    // it counts as a click of its own.
    time_ += 3000;
    Add(r, plat::WM_LBUTTONDOWN, tx, ty, plat::MK_LBUTTON);
    Add(r, plat::WM_LBUTTONUP, tx, ty);
    Esc(r);
    JournalPlayRecords(r);
    BlockTool_Run(2);
    JournalStopPlayback();
    ToolChanged = 0;
    const std::vector<SolidClass*> made = Solids();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Header.SubType, 122);
    // Pixels are whole numbers, so the dragged sizes only come near the model values; 0.2 allows
    // for that rounding.
    EXPECT_NEAR(made[0]->data.params[0], 6, 0.2);
    EXPECT_NEAR(made[0]->data.params[1], 3, 0.2);
    // The size stays positive for a height dragged downwards: -3 gives a height of 3 with the
    // block from z = -3 to 0.
    EXPECT_NEAR(made[0]->data.params[2], std::fabs(c.top), 0.2);
    Pt3D low, high;
    made[0]->GetExtents(0, &low, &high);
    EXPECT_NEAR(low.z, c.zLow, 0.2);
    EXPECT_NEAR(high.z, c.zHigh, 0.2);
    EXPECT_NEAR(gBlockSizes[2], std::fabs(c.top), 0.2);
    // No drag box may stay on show once the pass has ended.
    EXPECT_EQ(gBoxDragShown, nullptr);
  }
}

// A remembered mode out of range starts in mode 2; a click on a mode button
// ends the pass and the next pass runs in the button's mode.
TEST_F(BlockToolTest, ModeButtonEndsThePassAndTheNextRunsInItsMode) {
  CreateStatusWindow();
  StatusLine_Create();
  ASSERT_NE(GetStatusLine(), nullptr);
  // Static, so that the lambda below can reach it without a capture.
  static int modeShown = -1;
  ToolInputHooks hooks;
  // The key 'm' plays the part of a click on the button of mode 0. It notes the mode shown at that
  // moment, then presses field 0 and reports the change through ToolChanged. Other keys return
  // false and are left to the tool.
  hooks.typeKey = [](std::uint8_t key) {
    if (key != 'm') return false;
    modeShown = GetStatusLine()->PressedField;
    GetStatusLine()->PressedField = 0;
    ToolChanged = kStatusFieldChanged;
    return true;
  };
  SetToolInputHooks(hooks);
  LastBlockSelect = 9;
  std::vector<JournalRecord> r;
  // The order matters: the key ends the pass in mode 2, and only then does the click fall into the
  // new pass in mode 0, where one click is enough for a block. Esc ends that pass.
  r.push_back(Record(plat::WM_CHAR, 0, 0, time_ += 40, 'm'));
  Click(r, 30, 270);
  Esc(r);
  JournalPlayRecords(r);
  BlockTool();
  JournalStopPlayback();
  EXPECT_EQ(modeShown, 2);
  EXPECT_EQ(LastBlockSelect, 0);
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Header.SubType, 120);
  StatusLine_Destroy();
}

TEST_F(BlockToolTest, SelectedBlockSizesAreEditedInPlace) {
  // This constructor takes the centre of the base and three sizes, so point 0 of the block is that
  // centre and not a corner.
  const Pt3D c{1, 1, 0};
  auto* block = new BlockClass(&c, 2.0, 2.0, 2.0);
  ASSERT_TRUE(gEntList->Append(block));
  auto* sphere = new SphereClass(c, 1.0);
  ASSERT_TRUE(gEntList->Append(sphere));
  // A solid that is not a block is not taken up for editing.
  BlockTool_EditSelected(sphere);
  EXPECT_EQ(BlockTool_EditedBlock(), nullptr);
  BlockTool_EditSelected(block);
  ASSERT_EQ(BlockTool_EditedBlock(), block);
  DataEntryTexts texts;
  // For a selected block the fields are just length, width and height, without a position. The
  // refused width does not hold back the other two.
  Texts(texts, {"4", "0", "6"});
  BlockTool_OnSelectedValues(texts, nullptr, 0, 0);
  EXPECT_EQ(boxes.size(), 1u) << "the zero width is refused";
  EXPECT_EQ(block->data.params[0], 4);
  EXPECT_EQ(block->data.params[2], 6);
  EXPECT_NEAR(P(block, 0).x, 1, 1e-12) << "the centre of the base stays";
  gUndo->PerformUndo(0);
  EXPECT_EQ(block->data.params[0], 2);
}

}  // namespace
