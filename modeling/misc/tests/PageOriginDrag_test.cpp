// The page origin drag starts only on a press within 3 pixels of the origin
// of a shown page.
#include "misc/PageOriginDrag.h"

#include <gtest/gtest.h>

#include "cad_entities/core/AppContext.h"
#include "display/view/PageSetup.h"
#include "display/view/View.h"
#include "windows/system/ShellGlobals.h"

namespace {

// A plan view of 200 x 160 units on as many pixels: view (x, y) is pixel
// (x, 160 - y).
class PageOriginDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedGlobals_ = globals;
    globals = &context_;
    view_.screenLeft = 0;
    view_.screenRight = 200;
    view_.screenTop = 0;
    view_.screenBottom = 160;
    view_.windowMin = {0, 0, 0};
    view_.windowMax = {200, 160, 0};
    saved_ = gCurView;
    gCurView = &view_;
    page_.origin = {50, 60, 0};
    page_.pageShown = true;
    globals->CurPageSetup = &page_;
    // The tool is left at once: nothing moves, yet the press was a drag.
    ToolChanged = 1;
  }
  void TearDown() override {
    ToolChanged = 0;
    gCurView = saved_;
    globals = savedGlobals_;
  }
  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  ViewClass view_;
  ViewClass* saved_ = nullptr;
  PageSetup page_;
};

TEST_F(PageOriginDragTest, OnlyAPressNextToTheOriginOfAShownPageStartsTheDrag) {
  struct Case {
    short x, y;
    bool shown;
    std::int16_t dragged;
  } const cases[] = {{50, 100, true, 1}, {53, 103, true, 1}, {47, 97, true, 1},
                     {54, 100, true, 0}, {50, 104, true, 0}, {50, 100, false, 0}};
  for (const Case& c : cases) {
    page_.pageShown = c.shown;
    EXPECT_EQ(DragPageOrigin(c.x, c.y), c.dragged) << c.x << ", " << c.y;
    EXPECT_EQ(page_.origin.x, 50);
  }
  globals->CurPageSetup = nullptr;
  EXPECT_EQ(DragPageOrigin(50, 100), 0) << "no page setup";
}

}  // namespace
