// After a drag of the dynamic pan or zoom tool an entity is picked where it
// now shows, not where it showed before the drag.
#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "cad_entities/core/ListExtents.h"
#include "SelectionInputFixture.h"
#include "ui/commands/DynamicViewTools.h"

namespace {

using namespace plat;

struct DragCase {
  const char* tool;
  void (*run)(short mode);
  // Pointer positions after the press at the window's corner, the button
  // held.
  std::vector<std::pair<int, int>> moves;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.tool; }

// One short slanting line (12,9)-(14,11), client (120..140, 190..210)
// before the drag, with a selection set of the test's own and screen boxes
// up to date. (A level line's screen box has no height and is never passed over
// by a pick.)
class DynamicViewPickTest : public SelectionInputTest, public ::testing::WithParamInterface<DragCase> {
 protected:
  void SetUp() override {
    SelectionInputTest::SetUp();
    ASSERT_NE(gEntList, nullptr);
    line = AddLine({12, 9, 0}, {14, 11, 0});
    RefreshScreenExtents(1);
  }
  // Where the line's middle shows through the view as it is now.
  std::pair<short, short> Middle() const {
    short x = 0, y = 0;
    ViewClass::ModelToScreen(&view, Pt3D{13, 10, 0}, &x, &y);
    return {x, y};
  }

  EntData* line = nullptr;
};

TEST_P(DynamicViewPickTest, TheLineIsPickedWhereItShowsAfterTheDrag) {
  const DragCase& c = GetParam();
  const EntExtents before = *line->Extents;
  // As a tool started with the button down (mode 10) meets its drag: it
  // follows the pointer from the window's corner.
  Post(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
  for (const auto& [x, y] : c.moves) Post(WM_MOUSEMOVE, x, y, MK_LBUTTON);
  const auto& [lastX, lastY] = c.moves.back();
  Post(WM_LBUTTONUP, lastX, lastY);
  c.run(10);
  Drain();
  const auto [x1, y1] = Middle();
  // Clear of the box of before the drag by more than the pick's reach.
  const int off = std::max({before.ScreenMinX - x1, x1 - before.ScreenMaxX, before.ScreenMinY - y1, y1 - before.ScreenMaxY});
  ASSERT_GT(off, 20) << c.tool << " moved the line to " << x1 << ", " << y1;
  ASSERT_TRUE(x1 > 0 && x1 < 400 && y1 > 0 && y1 < 300) << c.tool << " moved the line out of the window";

  ToolChanged = 0;
  Click(x1, y1);
  Char(kKeyEsc);
  EXPECT_EQ(gSelect->SelectEntities(SelectRequest{}, 0, 0), 1) << c.tool;
  ASSERT_EQ(set_.Count(), 1) << c.tool;
  EXPECT_EQ(set_.SelList()[0].Entity, line) << c.tool;
}

INSTANTIATE_TEST_SUITE_P(
    PanAndZoom, DynamicViewPickTest,
    ::testing::Values(DragCase{"pan", DynamicPan, {{30, 10}, {120, 40}}},
                      // Every move across is one step of 5 % out, about the window's middle.
                      DragCase{"zoom", DynamicZoom,
                               {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0},
                                {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.tool); });

}  // namespace
