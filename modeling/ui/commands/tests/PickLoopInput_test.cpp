// The pick loop of the selection driven by the drawing window's own events.
#include "ui/commands/PickLoopInput.h"

#include "cad_entities/core/PickLoop.h"
#include "SelectionInputFixture.h"

namespace {

using namespace plat;

// Two lines of the drawing window's list: A (5,5)-(15,5) and B (5,10)-(15,10)
// (client y 250 and 200), with a selection set of the test's own.
class PickLoopInputTest : public SelectionInputTest {
 protected:
  void SetUp() override {
    SelectionInputTest::SetUp();
    ASSERT_NE(gEntList, nullptr);
    a = AddLine({5, 5, 0}, {15, 5, 0});
    b = AddLine({5, 10, 0}, {15, 10, 0});
    a->ComputeExtents(17);
    b->ComputeExtents(17);
  }
  EntData* a = nullptr;
  EntData* b = nullptr;
};

TEST_F(PickLoopInputTest, AClickOnALineMeetsTheRequest) {
  Post(WM_MOUSEMOVE, 60, 150);
  Click(100, 250);
  Char(kKeyEsc);  // never read when the click ends the loop
  EXPECT_EQ(gSelect->SelectEntities(SelectRequest{}, 0, 0), 1);
  ASSERT_EQ(set_.Count(), 1);
  EXPECT_EQ(set_.SelList()[0].Entity, a);
  EXPECT_EQ(a->Header.Selected, 1);
  EXPECT_EQ(ToolChanged, 0);
}

TEST_F(PickLoopInputTest, AWindowDraggedOverALineTakesIt) {
  Post(WM_LBUTTONDOWN, 40, 180, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 100, 190, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 170, 220, MK_LBUTTON);
  Post(WM_LBUTTONUP, 170, 220);
  Char(kKeyEsc);
  EXPECT_EQ(gSelect->SelectEntities(SelectRequest{}, 0, 0), 1);
  ASSERT_EQ(set_.Count(), 1);
  EXPECT_EQ(set_.SelList()[0].Entity, b);
}

TEST_F(PickLoopInputTest, EscEndsTheLoopWithoutAResult) {
  SelectRequest request;
  SetPickFilter(request.KindFilter, EntKind::kCircle, kFilterOnly);
  Click(100, 250);  // a line: refused by the filter
  Char(kKeyEsc);
  EXPECT_EQ(gSelect->SelectEntities(request, 0, 0), 0);
  EXPECT_EQ(set_.Count(), 0);
  EXPECT_EQ(a->Header.Selected, 0);
  EXPECT_NE(ToolChanged, 0) << "the tool is told to stop";
}

TEST_F(PickLoopInputTest, TwoPicksAreWaitedFor) {
  SelectRequest request;
  request.RequiredCount = 2;
  Click(100, 250);
  Click(100, 200);
  Char(kKeyEsc);
  EXPECT_EQ(gSelect->SelectEntities(request, 0, 0), 1);
  EXPECT_EQ(set_.Count(), 2);
  EXPECT_EQ(a->Header.Selected, 1);
  EXPECT_EQ(b->Header.Selected, 1);
}

}  // namespace
