// The stretch tool driven by scripted clicks: a block picked and two points
// along it; the feature built before it is listed, its choice read from the
// status line, a stretch the kernel refuses leaving no trace, and the typed
// distance only remembered.
#include <gtest/gtest.h>

#include <cmath>

#include "base/LastToolOptions.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "cad_entities/solids/tools/StretchTool.h"
#include "cad_entities/solids/tools/tests/FaceOptsToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"

namespace {

class StretchToolTest : public FaceOptsToolTest {
 protected:
  void SetUp() override {
    FaceOptsToolTest::SetUp();
    StatusLine_Create();
    gStretchDistance = 1.0;
    LastStretchSelected = 2;
  }
  void TearDown() override {
    StatusLine_Destroy();
    gStretchDistance = 1.0;
    LastStretchSelected = 2;
    FaceOptsToolTest::TearDown();
  }
  short Pass(double fromX, double toX) {
    ClickAt(5, 10);
    ClickAt(fromX, 10);
    ClickAt(toX, 10);
    return Play(StretchPass);
  }
};

// The block stretched between the two points by the remembered distance in
// the status line's way: linked from the base, recorded as one undo step,
// nothing left selected.
TEST_F(StretchToolTest, APassStretchesTheBlockAsOneUndoStep) {
  struct Case {
    std::int16_t choice;
    double distance;
  } const cases[] = {{2, 1.0}, {1, 2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    LastStretchSelected = c.choice;
    SetupStretchStatusLine();
    gStretchDistance = c.distance;
    const std::int16_t groups = gUndo->CountUndoGroups();
    ASSERT_EQ(Pass(3, 7), 1);
    const std::vector<SolidClass*> stretches = OfSubtype(kStretchSubtype);
    ASSERT_EQ(stretches.size(), 1u);
    SolidClass* stretch = stretches[0];
    EntData* linked = nullptr;
    ASSERT_TRUE(LINK_GetPLink(stretch->Links, LINK_SOLID_STRETCH, 1, &linked));
    EXPECT_EQ(linked, base);
    ASSERT_EQ(stretch->NumDefPts, 2);
    EXPECT_NEAR(stretch->Pts[0].x, 3, 1e-9);
    EXPECT_NEAR(stretch->Pts[1].x, 7, 1e-9);
    EXPECT_EQ(stretch->data.params[1], c.distance);
    EXPECT_EQ(stretch->data.params[2], c.choice);
    // The kernel stretches through a spline approximation of the block.
    EXPECT_NEAR(zoltest::Volume(stretch), 1000 + 100 * c.distance, 15);
    EXPECT_EQ(base->Header.Member, 1);
    EXPECT_EQ(set_.Count(), 0);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
    gUndo->PerformUndo(0);
    EXPECT_TRUE(OfSubtype(kStretchSubtype).empty());
    EXPECT_EQ(base->Header.Member, 0);
  }
}

// Two points on one spot give the kernel nothing to stretch along: the
// feature never joins the document and nothing is recorded.
TEST_F(StretchToolTest, AStretchTheKernelRefusesLeavesNoTrace) {
  const int listed = ListedCount();
  const std::int16_t groups = gUndo->CountUndoGroups();
  ASSERT_EQ(Pass(4, 4), 0);
  EXPECT_EQ(ListedCount(), listed);
  EXPECT_EQ(LINK_CountLinks(base), 0);
  EXPECT_EQ(base->Header.Member, 0);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  EXPECT_EQ(set_.Count(), 0);
}

// The choice shown is the remembered one, an out-of-range one giving way to
// the default; the distance typed is kept whether committed or not, and
// changes no stretch made before.
TEST_F(StretchToolTest, TheChoiceAndTheDistanceAreRemembered) {
  LastStretchSelected = 9;
  SetupStretchStatusLine();
  ASSERT_NE(gStatusLine, nullptr);
  EXPECT_EQ(gStatusLine->kinds[0], kStatusChoiceBox);
  EXPECT_EQ(gStatusLine->listIds[0], kStretchChoiceList);
  EXPECT_EQ(gStatusLine->values[0], 2);
  ASSERT_EQ(Pass(3, 7), 1);
  SolidClass* stretch = OfSubtype(kStretchSubtype).at(0);
  Enter(StretchValueEntered, {"4.5"}, 0);
  EXPECT_EQ(gStretchDistance, 4.5);
  Enter(StretchValueEntered, {"2,5"}, 1);
  EXPECT_EQ(gStretchDistance, 4.5);
  EXPECT_EQ(stretch->data.params[1], 1.0);
}

}  // namespace
