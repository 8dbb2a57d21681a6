// The thin-solid tool on a selected line: a wall made from typed values,
// its values changed, a lone Ctrl moving its side one undo group at a time,
// and a thickness the wall cannot take undone.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidShells.h"
#include "base/LastToolOptions.h"
#include "cad_entities/solids/tools/ExtrudeTool.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/ExtrusionValues.h"
#include "cad_entities/solids/tools/ThinSolidTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

double ThinSolidToolVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  // A missing body or a failed measurement gives -1, which fails both the near checks and the
  // greater-than-zero check below.
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

class ThinSolidToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    InstallCurveKernelServices();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    savedSelect_ = gSelect;
    gSelect = &set_;
    gThinThickness = 0.1;
    gThinFirstRun = 0;
    gExtrudeToolActive = 1;
    DataEntryBar_Update(nullptr);
    line_ = LineClass::ConstructFromTwoPoints({0, 0, 0}, {4, 0, 0});
    gEntList->Append(line_);
    gSelect->Select(line_, 0, 1, 0);
  }
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    gExtrudeToolActive = 0;
    ToolChanged = 0;
    globals->CtrlDownTime = 0;
    SolidRebuildGroupsTable() = saved_;
    SolidToolTest::TearDown();
  }
  // The focus is a field index counted from 0: 3 is the length, 4 the thickness. Fields not given
  // are sent as empty text.
  void Type(std::vector<const char*> fields, std::uint8_t focus = 3) {
    DataEntryTexts texts;
    for (int i = 0; i < kDataEntryFields; ++i)
      std::snprintf(texts[i], kDataEntryTextSize, "%s", i < static_cast<int>(fields.size()) ? fields[i] : "");
    ThinSolidTool_OnValues(texts, nullptr, focus, 0);
  }
  SolidClass* MakeWall() {
    Type({"0", "0", "2", "2", "0.1"});
    EXPECT_EQ(ToolChanged, kSolidFromValuesInterrupt);
    // Making the wall raises this interrupt; it is cleared so that later steps do not start with
    // one pending.
    ToolChanged = 0;
    return Solids().empty() ? nullptr : Solids()[0];
  }

  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
  LineClass* line_ = nullptr;
};

TEST_F(ThinSolidToolTest, TypedValuesMakeAWallLinkedToItsCurve) {
  SolidClass* wall = MakeWall();
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->Header.SubType, kThinWallSubtype);
  EXPECT_DOUBLE_EQ(wall->data.params[0], 2);
  EXPECT_DOUBLE_EQ(wall->data.params[1], 0.1);
  EXPECT_DOUBLE_EQ(wall->data.params[6], 2);
  EXPECT_EQ(wall->data.S1, 2);
  EXPECT_NE(LINK_FindLink(line_, wall, LINK_SOLID_THIN), nullptr);
  EXPECT_NEAR(ThinSolidToolVolume(wall), 4 * 2 * 0.1, 1e-6);
  EXPECT_EQ(DataEntryBar_GetEntity(1), wall);
  // The length field rescales the vector; a thickness of 0 cannot be built
  // and is taken back.
  Type({"0", "0", "2", "3", "0.1"});
  EXPECT_DOUBLE_EQ(wall->data.params[6], 3);
  EXPECT_NEAR(ThinSolidToolVolume(wall), 4 * 3 * 0.1, 1e-6);
  Type({"0", "0", "3", "3", "0"}, 4);
  EXPECT_DOUBLE_EQ(wall->data.params[1], 0.1);
  // The refused thickness left no undo group of its own, so one undo takes back the length change:
  // the height falls from 3 to 2 and the volume from 1.2 to 0.8.
  gUndo->PerformUndo(0);
  ASSERT_TRUE(wall->Regenerate());
  EXPECT_NEAR(ThinSolidToolVolume(wall), 4 * 2 * 0.1, 1e-6);
}

TEST_F(ThinSolidToolTest, ALoneCtrlMovesTheWallsSideOneUndoGroupAtATime) {
  SolidClass* wall = MakeWall();
  ASSERT_NE(wall, nullptr);
  struct Case {
    short state;
    int stamp;
    std::int16_t side;  // after the call
  } const cases[] = {
      {0, 1234, 2},  // the press itself
      {1, -1, 2},    // Shift came along
      {0, -1, 3}, {0, -1, 1}, {0, -1, 2},
  };
  // Only the rows with a stamp of -1 and state 0 move the side, in the order 2, 3, 1, 2; the call
  // returns 1 either way.
  for (const Case& c : cases) {
    globals->CtrlDownTime = c.stamp;
    EXPECT_EQ(ThinSolidTool_OnCtrl(c.state), 1);
    EXPECT_EQ(wall->data.S1, c.side);
    EXPECT_GT(ThinSolidToolVolume(wall), 0);
  }
  // The three moves end on side 2, so one undo gives 1 and the next gives 3; moves sharing a group
  // would skip a side.
  gUndo->PerformUndo(0);
  EXPECT_EQ(wall->data.S1, 1);
  gUndo->PerformUndo(0);
  EXPECT_EQ(wall->data.S1, 3);
}

TEST_F(ThinSolidToolTest, TheExtrudeToolRunsTheWallToolAsItsFifthMode) {
  EXPECT_EQ(SolidToolFor(SolidFamily::Profiles, 8), &ThinSolidTool);
  // A replacement that only sets ToolChanged shows that choice 5 reaches slot 8 without running
  // the wall tool itself.
  SetSolidTool(SolidFamily::Profiles, 8, [] { ToolChanged = 1; });
  const std::uint8_t saved = LastExtrudeSelect;
  LastExtrudeSelect = 5;
  ExtrudeTool();
  EXPECT_EQ(ToolChanged, 1);
  LastExtrudeSelect = saved;
  SetSolidTool(SolidFamily::Profiles, 8, ThinSolidTool);
}

}  // namespace
