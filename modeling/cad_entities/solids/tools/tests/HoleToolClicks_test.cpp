// The hole tool driven by scripted clicks in a top view of 10 pixels per
// unit (client (0, 300) is the model origin) on the top face of a block,
// then a Ctrl placement added to the hole, and both undone.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisMeasures.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/HolePass.h"
#include "cad_entities/solids/tools/HoleTool.h"
#include "cad_entities/solids/tools/HoleToolState.h"
#include "kernel/Primitives.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// Gives -1 when there is no entity, no body or no measure, so a lost body shows up as 1000 - (-1)
// = 1001 removed and cannot pass for a cut.
double HoleToolClicksVolume(EntData* e) {
  double v = -1;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

class HoleClickTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    // The table outlives the test, so it is copied before the operations go in and TearDown puts
    // the copy back.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    HoleValues() = HoleSettings{};
    ForgetLastHole();
    // These choices are globals as well: zeroing them keeps earlier tests from steering the
    // clicks.
    savedDir_ = gHoleDirType, savedLoc_ = gHoleLocType, savedThru_ = gHoleThruType;
    gHoleDirType = 0, gHoleLocType = 0, gHoleThruType = 0;
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block(kern::Pt{0, 0, -10}, kern::Pt{10, 10, 0}, body).ok());
    block = new SolidClass;
    // release() gives up the pointer's hold on the body, which stays with the block entity from
    // here on.
    ReplaceAcisEntity(block, body.release(), 1);
    ASSERT_NE(gEntList, nullptr);
    gEntList->Append(block);
    block->ComputeExtents(17);
    savedSelect_ = gSelect;
    gSelect = &set_;
  }
  void TearDown() override {
    ForgetLastHole();
    gHoleDirType = savedDir_, gHoleLocType = savedLoc_, gHoleThruType = savedThru_;
    // The set is emptied while gSelect still points at it, and gSelect lets go of it before the
    // member dies with the fixture.
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    SetMessageBoxDlgAnswerer({});
    SolidRebuildGroupsTable() = saved_;
    ToolInputTest::TearDown();
  }
  // Model to client with y turned over: (5, 5) becomes pixel (50, 250). The stamps run on from
  // click to click, 5000 apart with the button held for 50, so two clicks on one spot stay apart
  // in time.
  void ClickAt(std::vector<JournalRecord>& records, double x, double y) {
    const int px = static_cast<int>(x * 10), py = static_cast<int>(300 - y * 10);
    stamp_ += 5000;
    records.push_back(Record(plat::WM_MOUSEMOVE, px, py, stamp_));
    records.push_back(Record(plat::WM_LBUTTONDOWN, px, py, stamp_ + 10, plat::MK_LBUTTON));
    records.push_back(Record(plat::WM_LBUTTONUP, px, py, stamp_ + 60));
  }

  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  SolidClass* block = nullptr;
  std::vector<std::string> boxes;
  std::int16_t savedDir_ = 0, savedLoc_ = 0, savedThru_ = 0;
  int stamp_ = 300000;
};

TEST_F(HoleClickTest, AFacePickAndAPlaceMakeAHoleThatCtrlPlacementsJoin) {
  std::vector<JournalRecord> records;
  ClickAt(records, 5, 5);  // the top face
  ClickAt(records, 5, 5);  // the place on it
  JournalPlayRecords(records);
  SolidClass* hole = nullptr;
  ASSERT_EQ(HolePass(0, hole), 1);
  JournalStopPlayback();
  ASSERT_NE(hole, nullptr);
  // The default settings cut a bore of radius 0.5 and depth 0.5: pi * 0.25 * 0.5 = 0.3927.
  const double one = 1000 - HoleToolClicksVolume(hole);
  EXPECT_NEAR(one, std::numbers::pi * 0.25 * 0.5, 1e-4);
  // The Ctrl placement below is given only a point, so the pass must have recorded the hole and
  // the solid it belongs to.
  EXPECT_EQ(HoleFamily().lastHole, hole);
  EXPECT_EQ(HoleFamily().lastSolid, block);

  ASSERT_EQ(AddPlacementToLastHole({2, 8, 0}), 1);
  // (2, 8) lies 4.24 from (5, 5), so the two bores do not overlap and the removed volume doubles.
  EXPECT_NEAR(1000 - HoleToolClicksVolume(hole), 2 * one, 1e-4);
  ASSERT_NE(gUndo, nullptr);
  gUndo->PerformUndo(0);
  EXPECT_NEAR(1000 - HoleToolClicksVolume(hole), one, 1e-4);
  gUndo->PerformUndo(0);
  EXPECT_NE(hole->Header.Deleted, 0);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
