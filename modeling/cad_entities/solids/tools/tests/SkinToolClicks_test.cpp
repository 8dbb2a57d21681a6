// The skinned-solid tool driven by scripted clicks in a top view of 10
// pixels per unit (client (0, 300) is the model origin): two circles picked
// one after the other become one skin.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisMeasures.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidSkins.h"
#include "cad_entities/solids/tools/SkinTool.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

class SkinClickTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    SkinOptions() = SkinToolOptions{};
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
  EntData* Circle(double x, double y, double z, double r) {
    const Pt3D points[3] = {{x, y, z}, {x + r, y, z}, {x, y + r, z}};
    const Pt3D normal{0, 0, 1};
    CircleClass* circle = CreateCircleThroughPoints(points, 5, nullptr, &normal);
    EXPECT_NE(circle, nullptr);
    if (circle && !gEntList->Find(circle)) gEntList->Append(circle);
    if (circle) circle->ComputeExtents(17);
    return circle;
  }
  void ClickAt(double x, double y, int time) {
    const int px = static_cast<int>(x * 10), py = static_cast<int>(300 - y * 10);
    records_.push_back(Record(plat::WM_MOUSEMOVE, px, py, time));
    records_.push_back(Record(plat::WM_LBUTTONDOWN, px, py, time + 10, plat::MK_LBUTTON));
    records_.push_back(Record(plat::WM_LBUTTONUP, px, py, time + 60));
  }

  int Skins() const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      n += e->GetEnt()->Header.SubType == kSkinSubtype && e->GetEnt()->Header.IsType(EntKind::kSolid) &&
           !e->GetEnt()->Header.Deleted;
    return n;
  }

  std::vector<JournalRecord> records_;
  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  std::vector<std::string> boxes;
};

TEST_F(SkinClickTest, TwoClickedCirclesMakeOneSkin) {
  EntData* low = Circle(10, 10, 0, 3);
  EntData* high = Circle(20, 10, 5, 3);
  ClickAt(13, 10, 300000);
  ClickAt(23, 10, 305000);
  JournalPlayRecords(records_);
  SolidClass* skin = SkinSolidPick(0);
  JournalStopPlayback();
  ASSERT_NE(skin, nullptr);
  EntData* first = nullptr;
  EntData* second = nullptr;
  ASSERT_TRUE(LINK_GetPLink(skin->Links, LINK_SOLID_SECTION, 1, &first));
  ASSERT_TRUE(LINK_GetPLink(skin->Links, LINK_SOLID_SECTION, 2, &second));
  EXPECT_EQ(first, low);
  EXPECT_EQ(second, high);
  double v = 0;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(skin), &v));
  EXPECT_NEAR(v, std::numbers::pi * 9 * 5, 1e-3);
  EXPECT_TRUE(boxes.empty());
  ASSERT_FALSE(gUndo->IsUndoEmpty());
  gUndo->PerformUndo(0);
  EXPECT_EQ(Skins(), 0) << "one undo takes the skin away";
}

}  // namespace
