// The constant-radius blend tool driven by a scripted click in a top view of
// 10 pixels per unit (client (0, 300) is the model origin) on an edge of a
// block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisMeasures.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/TwoDistanceBlendTool.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "cad_entities/core/AppContext.h"
#include "misc/DataEntryBar.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// The fixture points globals at its own members (gSelect at set_, the message box answerer at
// boxes), so TearDown has to put them back before those members are destroyed.
class BlendClickTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    // The table is copied before the solid operations are installed into it. Copied afterwards, it
    // would make TearDown restore the changed table instead of the one found here.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    // Each message box is answered with 1 and its text is kept, a null text as an empty string, so
    // the size of boxes tells how many were shown.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    SolidTools().chainDist = 1;
    SolidTools().smoothChain = 1;
    kern::BodyPtr body;
    // The block reaches from z = -10 up to z = 0, so its top edges lie in the plane of the model
    // origin.
    ASSERT_TRUE(kern::Block(kern::Pt{0, 0, -10}, kern::Pt{10, 10, 0}, body).ok());
    block = new SolidClass;
    // release() gives up the smart pointer's hold, so the body is not freed when this scope ends.
    ReplaceAcisEntity(block, body.release(), 1);
    block->Header.SubType = 120;
    ASSERT_NE(gEntList, nullptr);
    gEntList->Append(block);
    block->ComputeExtents(17);
    savedSelect_ = gSelect;
    gSelect = &set_;
  }
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    SetMessageBoxDlgAnswerer({});
    SolidRebuildGroupsTable() = saved_;
    ToolInputTest::TearDown();
  }
  // Turns model units into client pixels, with y running downwards: (5, 10) becomes (50, 200). The
  // time stamps are fixed, so a second call in one test would repeat the times of the first.
  // Playback is only started here; the test has to stop it.
  void ClickAt(double x, double y) {
    const int px = static_cast<int>(x * 10), py = static_cast<int>(300 - y * 10);
    JournalPlayRecords({Record(plat::WM_MOUSEMOVE, px, py, 300000), Record(plat::WM_LBUTTONDOWN, px, py, 300010,
                                                                           plat::MK_LBUTTON),
                        Record(plat::WM_LBUTTONUP, px, py, 300060)});
  }
  // Entities marked deleted are passed over, so a blend that was undone but is still in the list
  // does not count.
  std::vector<SolidClass*> Blends() const {
    std::vector<SolidClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && !s->Header.Deleted && s->Header.SubType == 235)
        out.push_back(s);
    return out;
  }

  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  SolidClass* block = nullptr;
  std::vector<std::string> boxes;
};

TEST_F(BlendClickTest, AClickOnABlockEdgeRoundsIt) {
  // The middle of the top edge that runs from (0, 10) to (10, 10).
  ClickAt(5, 10);
  EXPECT_EQ(ConstBlendPass(), 1);
  // Playback stops ahead of the first ASSERT, because a failing ASSERT leaves the test at once and
  // would skip this call.
  JournalStopPlayback();
  const std::vector<SolidClass*> made = Blends();
  ASSERT_EQ(made.size(), 1u);
  ASSERT_EQ(made[0]->data.features.size(), 1u);
  kern::Body* body = GetAcisEntity(made[0]);
  ASSERT_NE(body, nullptr);
  // The six faces of the block and the one round face along the edge.
  EXPECT_EQ(kern::Faces(*body).size(), 7u);
  EXPECT_TRUE(boxes.empty());
  ASSERT_FALSE(gUndo->IsUndoEmpty());
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Blends().empty()) << "one undo takes the blend away";
}

TEST_F(BlendClickTest, EscAfterAClickOnNothingEndsThePass) {
  Post(plat::WM_MOUSEMOVE, 60, 150);
  // Pixel (300, 50) is the model point (30, 25), well away from the block, which ends at 10 in x
  // and y.
  Click(300, 50);
  Char(kKeyEsc);
  EXPECT_EQ(ConstBlendPass(), -1);
  EXPECT_TRUE(Blends().empty());
  EXPECT_TRUE(boxes.empty());
}

}  // namespace

namespace {

TEST_F(BlendClickTest, AToolChangeEndsTheBlendLoopAfterItsReset) {
  SolidTools().setback = 3;
  SolidTools().remoteInts = 1;
  SolidTools().smoothChain = 0;
  // With the flag set beforehand no input has to be scripted: BlendTool does its reset and
  // returns.
  ToolChanged = 1;
  BlendTool();
  EXPECT_EQ(ToolChanged, 1) << "a real tool change is left for the main loop";
  ToolChanged = 0;
  EXPECT_EQ(SolidTools().setback, 0);
  EXPECT_EQ(SolidTools().remoteInts, 0);
  EXPECT_EQ(SolidTools().smoothChain, 1);
  EXPECT_TRUE(Blends().empty());
}

TEST_F(BlendClickTest, TheStatusLineOffersTheToolsOfTheCategory) {
  CreateStatusWindow();
  StatusLine_Create();
  struct Row {
    std::uint8_t category;
    std::int16_t tool;
    std::uint8_t list;
  } const rows[] = {{0, 2, 27}, {1, 3, 28}};
  for (const Row& row : rows) {
    // The category decides which of the two tool numbers the row sets: 0 the constant one, 1 the
    // variable one.
    BlendLoop().lastFilletSelect = row.category;
    (row.category ? BlendLoop().varFilletType : BlendLoop().constFilletType) = row.tool;
    ToolChanged = 1;
    BlendTool();
    ToolChanged = 0;
    ASSERT_NE(gStatusLine, nullptr);
    EXPECT_EQ(gStatusLine->kinds[2], kStatusChoiceBox);
    EXPECT_EQ(gStatusLine->listIds[2], row.list);
    // The choice box counts from one while the tool numbers count from zero, so tool 2 shows as 3.
    EXPECT_EQ(gStatusLine->values[2], row.tool + 1);
  }
  BlendLoop().Reset();
  StatusLine_Destroy();
}

}  // namespace

namespace {

// The made blend, bound to the bar and selected, flips its sides on a tap of
// Ctrl alone: never on the press, nor when Ctrl let go was a shortcut's
// (Ctrl+N), with Shift added, or while the blend is not selected.
TEST_F(BlendClickTest, CtrlFlipsTheBoundBlendOnATapAlone) {
  const bool ownsBar = !DataEntryBarExists();
  if (ownsBar) CreateDataEntryBar();
  // SetUp leaves chainDist at 1, so the two distances of the blend differ and its sides can be
  // told apart.
  SolidTools().chainDist2 = 2;
  const std::vector<PickRecord> picks{zoltest::Pick(block, 5, zoltest::EdgeIdAt(block, {10, 10, -5}))};
  ASSERT_EQ(CreateTwoDistanceBlend(picks), 1);
  ASSERT_EQ(Blends().size(), 1u);
  SolidClass* blend = Blends()[0];
  ASSERT_EQ(DataEntryBar_GetEntity(1), blend);
  struct Row {
    const char* what;
    short state;
    int ctrl;
    bool withOther, selected;
    // The rows act on one blend in turn, so their order matters: the first four leave the side at
    // 0, the tap makes it 1 and the second tap brings it back to 0.
    double side;  // afterwards
  } const rows[] = {
      {"pressed", 0, 4711, false, true, 0},
      {"let go after Ctrl+N", 0, -1, true, true, 0},
      {"Shift added", 1, -1, false, true, 0},
      {"not selected", 0, -1, false, false, 0},
      {"tapped", 0, -1, false, true, 1},
      {"tapped again", 0, -1, false, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    set_.DeselectAll(0);
    if (row.selected) set_.Select(blend, 0, 1, 0);
    // A positive time stands for Ctrl still held down, -1 for Ctrl just let go.
    globals->CtrlDownTime = row.ctrl;
    globals->CtrlWithOtherKey = row.withOther;
    FlipBlendSidesHook(row.state);
    EXPECT_EQ(blend->data.params[6], row.side);
  }
  globals->CtrlDownTime = 0;
  globals->CtrlWithOtherKey = false;
  EXPECT_TRUE(boxes.empty());
  if (ownsBar) DestroyDataEntryBar();
}

}  // namespace
