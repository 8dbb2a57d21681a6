// The rib tool's pass driven by scripted clicks in a top view of 10 pixels
// per unit (client (0, 300) is the model origin): a block, a line beside it
// and two points towards it make a rib joining the line to the block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisMeasures.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidRibs.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "cad_entities/solids/tools/RibTool.h"
#include "kernel/Primitives.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// Plays mouse messages through the real picking code. Message boxes are answered by the fixture
// and their texts collected, so a test neither waits for a user nor misses a complaint.
class RibClickTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    // The answerer holds a pointer to this fixture, so TearDown must remove it before the fixture
    // is gone. It answers 1 to each box and keeps a null text as an empty string.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    savedSelect_ = gSelect;
    // The program's selection points into the fixture for the length of the test. TearDown empties
    // the set and puts the old pointer back before set_ is destroyed.
    gSelect = &set_;
    savedKind_ = LastRibSelect;
    gRibThickness = 1;
    RibDraft() = 0;
  }
  void TearDown() override {
    LastRibSelect = savedKind_;
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    SetMessageBoxDlgAnswerer({});
    SolidRebuildGroupsTable() = saved_;
    ToolInputTest::TearDown();
  }
  SolidClass* Block() {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, body).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    solid->Header.SubType = 120;
    solid->SyncAttachedLists(0);
    gEntList->Append(solid);
    solid->ComputeExtents(17);
    return solid;
  }
  // Model units become pixels with y turned over: (12, 5) gives pixel (120, 250). Time moves on by
  // 5000 per click and is not reset between rows, so later records never carry an earlier time.
  void ClickAt(double x, double y) {
    time_ += 5000;
    const int px = static_cast<int>(x * 10), py = static_cast<int>(300 - y * 10);
    records_.push_back(Record(plat::WM_MOUSEMOVE, px, py, time_));
    records_.push_back(Record(plat::WM_LBUTTONDOWN, px, py, time_ + 10, plat::MK_LBUTTON));
    records_.push_back(Record(plat::WM_LBUTTONUP, px, py, time_ + 60));
  }
  std::vector<SolidClass*> Ribs() const {
    std::vector<SolidClass*> out;
    // Deleted ribs are skipped, so the check after the undo holds even if the entity is still in
    // the list.
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && s->Header.SubType == kRibSubtype && !s->Header.Deleted)
        out.push_back(s);
    return out;
  }

  std::vector<JournalRecord> records_;
  int time_ = 300000;
  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  std::uint8_t savedKind_ = 3;
  std::vector<std::string> boxes;
};

TEST_F(RibClickTest, PickedSolidLineAndDirectionMakeARib) {
  struct Row {
    std::uint8_t kind;
    bool sided;
    double volume;
  };
  // The line at height 5 sweeps into a flat sheet towards the block; the
  // wall between line and block is 2 long and 6 wide.
  for (const Row& row : {Row{kRibSymmetric, false, 1000 + 2 * 6 * 2}, Row{kRibOneSided, true, 1000 + 2 * 6 * 1}}) {
    SCOPED_TRACE(int(row.kind));
    SolidClass* block = Block();
    LineClass* line = LineClass::ConstructFromTwoPoints({12, 2, 5}, {12, 8, 5});
    gEntList->Append(line);
    line->ComputeExtents(17);
    LastRibSelect = row.kind;
    // Without this the second row would replay the clicks of the first one before its own.
    records_.clear();
    ClickAt(5, 0);    // the block's front edge
    ClickAt(12, 5);   // the line
    // The last two clicks give a direction, not a place: from x 17 to x 15 is towards -x, where
    // the block lies. The check on xDir.x below depends on this order.
    ClickAt(17, 5);   // the direction, towards the block
    ClickAt(15, 5);
    // The records have to be handed over before the pass starts, as the pass takes its clicks from
    // them, and playback is stopped before anything is checked.
    JournalPlayRecords(records_);
    const bool sided = RibToolPass(false);
    JournalStopPlayback();
    // The pass reports whether the rib has a side: true for the one-sided kind, false for the
    // symmetric one.
    EXPECT_EQ(sided, row.sided);
    const std::vector<SolidClass*> ribs = Ribs();
    ASSERT_EQ(ribs.size(), 1u);
    SolidClass* rib = ribs[0];
    EntData* target = nullptr;
    EntData* curve = nullptr;
    // Link 1 holds the solid and the profile curves start at link 2. With one line picked, link 3
    // must be missing.
    ASSERT_TRUE(LINK_GetPLink(rib->Links, LINK_SOLID_RIB, 1, &target));
    ASSERT_TRUE(LINK_GetPLink(rib->Links, LINK_SOLID_RIB, 2, &curve));
    EXPECT_EQ(target, block);
    EXPECT_EQ(curve, line);
    EntData* more = nullptr;
    EXPECT_FALSE(LINK_GetPLink(rib->Links, LINK_SOLID_RIB, 3, &more)) << "the target is no profile curve";
    EXPECT_EQ(rib->data.S1, row.kind);
    EXPECT_LT(rib->data.xDir.x, 0);
    double v = 0;
    ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(rib), &v));
    EXPECT_NEAR(v, row.volume, 1e-6);
    EXPECT_TRUE(boxes.empty());
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Ribs().empty());
  }
}

}  // namespace
