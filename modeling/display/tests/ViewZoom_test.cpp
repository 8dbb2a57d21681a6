/*
 * Checks how the view commands change the box of model space a window shows: fitting, zooming,
 * panning, scrolling, stepping back and setting the field of view. The suites are aliases of one
 * fixture, which starts each test with a box 20 by 10 units on 200 by 100 pixels, so one unit is
 * 10 pixels. A test changes the view or adds entities, runs a command, and reads the result from
 * the box's width, height and centre. Hooks stand in for the user: prompts and redraws land in a
 * shared log, and typed values come from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "display/view/ModelWindowData.h"
#include "preferences/ViewPrefs.h"
#include "view_command_fixture.h"

namespace {

using FitTest = ViewCommandTest;

TEST_F(FitTest, ASingleLineAlongXIsFittedByItsWidth) {
  AddEntity({0, 0, 0}, {10, 0, 0});
  ASSERT_EQ(view_.FitAll(0, 0), 1);
  // The margin adds 5 % of the width on each side and nothing in y.
  EXPECT_NEAR(view_.windowMin.x, -0.5, 1e-9);
  EXPECT_NEAR(view_.windowMax.x, 10.5, 1e-9);
  EXPECT_NEAR(CentreY(), 0, 1e-9);
  // The line has no height of its own: 10 plus the margin is 11 wide, and the 2 to 1 screen makes
  // that 5.5 high.
  EXPECT_NEAR(Height(), 5.5, 1e-9) << "the screen's shape";
}

// With no entities the page decides. Its 5 by 2 units at (1, 1) cover x 1 to 6 and y 1 to 3, hence
// the centre (3.5, 2); the width, 5 plus 10 %, governs because 2.2 units of height fit within
// 2.75.
TEST_F(FitTest, AnEmptyModelFitsTheShownPageAlone) {
  PageSetup page;
  page.pageShown = true;
  page.pageWidth = 10;
  page.pageHeight = 4;
  page.scale = 2;
  page.origin = {1, 1, 0};
  context_.CurPageSetup = &page;
  ASSERT_EQ(view_.FitAll(0, 0), 1);
  // The page spans 5 by 2 model units from its origin.
  EXPECT_NEAR(CentreX(), 3.5, 1e-9);
  EXPECT_NEAR(CentreY(), 2, 1e-9);
  EXPECT_NEAR(Width(), 5.5, 1e-9);
  EXPECT_NEAR(view_.nearDepth, -1.1e12, 1e3);
  EXPECT_NEAR(view_.farDepth, 1.1e12, 1e3);
  EXPECT_LT(view_.depth, 1e11) << "the empty box's depth is no clip range";
  // With the page hidden too there is nothing left to fit, so the call reports 0 and must leave
  // the box as it was.
  page.pageShown = false;
  const ViewClass before = view_;
  EXPECT_EQ(view_.FitAll(0, 0), 0);
  EXPECT_EQ(view_.windowMin.x, before.windowMin.x);
  // The page is a local, so the context must let go of it before the test returns.
  context_.CurPageSetup = nullptr;
}

// The box starts away from the origin so that recentring shows. At start scale 1 a unit takes 72
// pixels and the box is 200 / 72, about 2.78 units wide; at 0.5 it takes 36 pixels and the box is
// twice that.
TEST_F(FitTest, NothingToFitShowsTheOriginAtTheStartScaleWhenRedrawn) {
  view_.windowMin = {50, 50, 0};
  view_.windowMax = {70, 60, 0};
  for (double start : {1.0, 0.5}) {
    ViewPrefs().ModelStartScale = start;
    EXPECT_EQ(view_.FitAll(0, 1), 0);
    EXPECT_NEAR(CentreX(), 0, 1e-9);
    EXPECT_NEAR(CentreY(), 0, 1e-9);
    EXPECT_NEAR(PixelsPerUnit(), 72 * start, 1e-9);
  }
  // The preferences outlive the test, so the start scale is put back for the tests after it.
  ViewPrefs().ModelStartScale = 1.0;
  EXPECT_EQ(CommandLog().redrawModes.size(), 2U);
}

TEST_F(FitTest, TheSelectionAloneCanBeFitted) {
  AddEntity({0, 0, 0}, {100, 50, 0});
  EntData* small = AddEntity({10, 10, 0}, {12, 11, 0});
  small->Header.Selected = 1;
  // A first argument of 1 measures selected entities alone: x 10 to 12 gives centre 11 and width 2
  // plus 10 %. With 0 the large entity counts again and 100 becomes 110.
  ASSERT_EQ(view_.FitAll(1, 0), 1);
  EXPECT_NEAR(CentreX(), 11, 1e-9);
  EXPECT_NEAR(Width(), 2.2, 1e-9);
  ASSERT_EQ(view_.FitAll(0, 0), 1);
  EXPECT_NEAR(Width(), 110, 1e-9);
}

// The model is 10 units square, so on a wide screen its height governs. A parallel fit would give
// 11; the test accepts 10 to 12 and does not demand an exact figure for perspective.
TEST_F(FitTest, APerspectiveViewIsFittedAndStaysInPerspective) {
  AddEntity({-5, -5, 0}, {5, 5, 0});
  view_.eye = {0, 0, 100};
  view_.perspective = 1;
  ASSERT_EQ(view_.FitAll(0, 0), 1);
  EXPECT_EQ(view_.perspective, 1);
  EXPECT_NEAR(CentreX(), 0, 1e-9);
  EXPECT_GT(Height(), 10) << "the model and its margin are shown";
  EXPECT_LT(Height(), 12);
}

// No entity is added between the two fits, so nothing here raises ViewChanged again. The second
// fit must notice the new eye by itself; reusing the extents of the first would give a width of
// 11, not 2.2.
TEST_F(FitTest, AViewTurnedSinceTheLastFitIsMeasuredAgain) {
  AddEntity({0, 0, 0}, {10, 2, 0});
  ASSERT_EQ(view_.FitAll(0, 0), 1);
  EXPECT_NEAR(CentreX(), 5, 1e-9);
  // Looking along x with z up, view x is model y.
  view_.eye = {100, 0, 0};
  view_.up = {0, 0, 1};
  ASSERT_EQ(view_.FitAll(0, 0), 1);
  EXPECT_NEAR(Width(), 2.2, 1e-9);
}

using ZoomTest = ViewCommandTest;

// The cases build on one another, as the box is not reset between them: 20 is halved to 10, then
// doubled to 20 and 40. The factor 2 is the default set by the fixture.
TEST_F(ZoomTest, ZoomInAndOutScaleAboutTheBoxCentre) {
  view_.windowMin = {0, 0, 0};
  view_.windowMax = {20, 10, 0};
  struct Case {
    short command;
    double width;
  } cases[] = {{22, 10}, {23, 20}, {23, 40}};
  for (const Case& c : cases) {
    ASSERT_EQ(view_.DoCommand(c.command), 1);
    EXPECT_NEAR(Width(), c.width, 1e-9) << c.command;
    EXPECT_NEAR(CentreX(), 10, 1e-9);
    EXPECT_NEAR(CentreY(), 5, 1e-9);
  }
}

// Modes 1 and 2 ask for the value. In mode 1 a typed 4 is a factor, so 20 becomes 5 and 4 is the
// next default. In mode 2 a typed 2 is a scale, so 200 pixels show 200 / 192 units and the default
// becomes 0.5. An empty answer is a cancelled prompt, and refused input must leave the default
// alone as well as the box.
TEST_F(ZoomTest, OnlyAPositiveFiniteTypedValueZooms) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    short mode;
    std::optional<double> typed;
    double width;  // after the zoom; 20 when nothing changed
    double defaultFactor;
  } cases[] = {
      {1, 4.0, 5, 4.0},        {1, 0.0, 20, 2.0},  {1, -2.0, 20, 2.0}, {1, nan, 20, 2.0},
      {1, inf, 20, 2.0},       {1, {}, 20, 2.0},   {2, -1.0, 20, 2.0}, {2, 0.0, 20, 2.0},
      {2, inf, 20, 2.0},       {2, {}, 20, 2.0},
      // Scale 2 on a screen of 96 pixels per inch: 192 pixels a unit.
      {2, 2.0, 200.0 / 192, 0.5},
  };
  for (const Case& c : cases) {
    // An accepted value changes both the box and the default factor, so each case starts from
    // fresh ones.
    view_.windowMin = {-10, -5, 0};
    view_.windowMax = {10, 5, 0};
    ZoomFactorDefault = 2.0;
    CommandLog().answer = c.typed;
    CommandLog().prompts.clear();
    view_.Zoom(c.mode, 0);
    EXPECT_NEAR(Width(), c.width, 1e-9) << c.mode << " " << c.typed.value_or(-99);
    EXPECT_DOUBLE_EQ(ZoomFactorDefault, c.defaultFactor);
    EXPECT_NEAR(CentreX(), 0, 1e-9);
    ASSERT_FALSE(CommandLog().prompts.empty());
    EXPECT_EQ(CommandLog().prompts.back(), 5000) << "the tool's prompt comes back";
  }
}

// Modes 3 and 4 take the factor from the caller and do not prompt, so the checks on typed input
// cannot protect them.
TEST_F(ZoomTest, BadFactorsGivenByCodeChangeNothing) {
  for (double factor : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(view_.Zoom(3, factor), 0);
    EXPECT_EQ(view_.Zoom(4, factor), 0);
    EXPECT_EQ(view_.ZoomAtPoint(50, 50, factor), 0);
    EXPECT_DOUBLE_EQ(Width(), 20);
  }
  EXPECT_EQ(view_.Zoom(3, 0), 1) << "a zero factor is taken as 1";
  EXPECT_DOUBLE_EQ(Width(), 20);
}

// The point lies off the centre, so a zoom about the centre would fail. Pixel 150 is near x = 5;
// at 16 units wide the box must run from about -7 to 9 to keep it there.
TEST_F(ZoomTest, ZoomAtAPointKeepsTheModelPointUnderIt) {
  double before[3], after[3];
  ViewClass::ScreenToModel(&view_, 150, 30, &before[0], &before[1], &before[2]);
  ASSERT_EQ(view_.ZoomAtPoint(150, 30, 1.25), 1);
  ViewClass::ScreenToModel(&view_, 150, 30, &after[0], &after[1], &after[2]);
  EXPECT_NEAR(after[0], before[0], 1e-9);
  EXPECT_NEAR(after[1], before[1], 1e-9);
  EXPECT_NEAR(Width(), 16, 1e-9);
  EXPECT_EQ(view_.ZoomAtPoint(-1, -1, 2), 0) << "no cursor known";
}

TEST_F(ZoomTest, ARectangleIsShownOrZoomedOutFrom) {
  // Pixels 50..150 across and 25..75 down are the middle half of the box.
  ASSERT_EQ(view_.ZoomWindow(3, 150, 75, 50, 25), 1);
  EXPECT_NEAR(Width(), 10, 1e-9);
  EXPECT_NEAR(Height(), 5, 1e-9);
  // The same pixels are now the middle half of a box 10 wide: each side
  // moves out by its distance from the rectangle's side.
  ASSERT_EQ(view_.ZoomWindow(5, 50, 25, 150, 75), 1);
  EXPECT_NEAR(Width(), 15, 1e-9);
  EXPECT_NEAR(CentreX(), 0, 1e-9);
}

TEST_F(ZoomTest, TheRubberBandZoomsOrLeavesTheBoxWhenCancelled) {
  // Static, so that the lambda can read it without a capture.
  static bool given = false;
  ViewCommandHooks hooks = GetViewCommandHooks();
  hooks.rubberBand = [](short* x0, short* y0, short* x1, short* y1, short*) {
    *x0 = 0, *y0 = 0, *x1 = 100, *y1 = 50;
    return given;
  };
  SetViewCommandHooks(hooks);
  // The cancelled pass comes first, so it is measured against the untouched box. The command
  // reports 1 either way, and the prompt for the band is followed by the tool's own in both
  // passes.
  for (bool g : {false, true}) {
    given = g;
    CommandLog().prompts.clear();
    EXPECT_EQ(view_.DoCommand(26), 1);
    EXPECT_NEAR(Width(), g ? 10 : 20, 1e-9);
    EXPECT_EQ(CommandLog().prompts, (std::vector<int>{4573, 5000}));
  }
  // The band covers the top left quarter of the window. Screen y runs down, so that quarter keeps
  // the box's smallest x and its largest y.
  EXPECT_NEAR(view_.windowMin.x, -10, 1e-9);
  EXPECT_NEAR(view_.windowMax.y, 5, 1e-9);
}

// To bring model point (3, 1) to where the origin was shown, the box itself moves by first minus
// second, so its centre becomes (3, 1).
TEST_F(ZoomTest, PanningByTwoPointsMovesTheFirstOntoTheSecond) {
  ViewCommandHooks hooks = GetViewCommandHooks();
  hooks.pickTwoPoints = [](Pt3D* a, Pt3D* b) {
    *a = {3, 1, 0};
    *b = {0, 0, 0};
    return true;
  };
  SetViewCommandHooks(hooks);
  ASSERT_EQ(view_.PanByTwoPoints(), 1);
  EXPECT_NEAR(CentreX(), 3, 1e-9);
  EXPECT_NEAR(CentreY(), 1, 1e-9);
}

using HistoryTest = ViewCommandTest;

// Nine changes replace nine boxes, widths 20 to 28, but eight are kept, so the oldest is lost. The
// boxes are just 2 units high, which lets the width govern on this screen and read back as given.
TEST_F(HistoryTest, ZoomPreviousWalksBackThroughTheRing) {
  // Nine changes: widths 21 to 29 (the start is 20).
  for (int i = 1; i <= 9; ++i)
    ASSERT_TRUE(view_.SetWindowFromBox(-(20 + i) / 2.0, -1, 0, (20 + i) / 2.0, 1, 0));
  EXPECT_NEAR(Width(), 29, 1e-9);
  // The box from before the first change (20) is no longer kept.
  for (double expected : {28.0, 27.0, 26.0, 25.0, 24.0, 23.0, 22.0, 21.0}) {
    view_.DoCommand(24);
    EXPECT_NEAR(Width(), expected, 1e-9);
  }
  // Each step left the box it replaced behind: once round comes back.
  view_.ZoomPrevious(0);
  EXPECT_NEAR(Width(), 29, 1e-9);
}

// If an unchanged box were recorded, stepping back would seem to do nothing. After the zoom to 10
// a single step must therefore reach 20.
TEST_F(HistoryTest, ShowingTheSameBoxAgainKeepsTheHistory) {
  const std::uint8_t position = view_.historyPosition;
  ASSERT_TRUE(view_.SetWindowFromBox(-10, -5, 0, 10, 5, 0));
  EXPECT_EQ(view_.historyPosition, position);
  ASSERT_EQ(view_.DoCommand(22), 1);
  view_.ZoomPrevious(1);
  EXPECT_NEAR(Width(), 20, 1e-9);
  EXPECT_EQ(CommandLog().redrawModes.size(), 2U);
}

using FieldOfViewTest = ViewCommandTest;

// With the eye 50 units away, 30 degrees give a height of 2 * 50 * tan(15), about 26.8 units, and
// a width of 53.6. The horizontal angle is then about 56 degrees, so the smaller one is the
// vertical.
TEST_F(FieldOfViewTest, TheAngleShownIsTheAngleSet) {
  view_.eye = {0, 0, 50};
  view_.perspective = 1;
  const double angle = 30 * std::numbers::pi / 180;
  view_.SetFieldOfView(angle);
  // A wide window: the vertical angle is the smaller.
  EXPECT_NEAR(view_.GetFieldOfView(0), angle, 1e-12);
  EXPECT_NEAR(view_.GetFieldOfView(1), angle, 1e-12);
  EXPECT_GT(2 * std::atan(Width() / 2 / 50), angle);
  // OK on the view properties with the same angle leaves the zoom alone.
  const std::uint8_t position = view_.historyPosition;
  view_.SetFieldOfView(view_.GetFieldOfView(1));
  EXPECT_EQ(view_.historyPosition, position);
  // Pi is refused because the tangent of its half has no finite size to offer; after each refusal
  // the earlier angle must still be in force.
  for (double bad : {0.0, -1.0, std::numbers::pi, std::numeric_limits<double>::quiet_NaN()}) {
    view_.SetFieldOfView(bad);
    EXPECT_NEAR(view_.GetFieldOfView(1), angle, 1e-12);
  }
}

TEST_F(FieldOfViewTest, TheSmallerAngleIsTheNarrowSide) {
  view_.eye = {0, 0, 10};
  EXPECT_NEAR(view_.GetFieldOfView(1), view_.GetFieldOfView(0), 1e-12) << "wide: the vertical angle";
  view_.screenRight = 100;
  view_.screenBottom = 200;
  // The box now has the shape of the tall screen. From 10 units away its half width of 5 gives
  // atan(0.5) and its half height of 10 gives atan(1), so the two modes must differ.
  ASSERT_TRUE(view_.SetWindowFromBox(-5, -10, 0, 5, 10, 0));
  EXPECT_NEAR(view_.GetFieldOfView(1), 2 * std::atan(0.5), 1e-12) << "tall: the horizontal angle";
  EXPECT_NEAR(view_.GetFieldOfView(0), 2 * std::atan(1.0), 1e-12);
}

using ScrollTest = ViewCommandTest;

// A value of 200 moves the box by a tenth of its size and -202 by a fiftieth the other way: 1 and
// 0.2 of the height 10, 2 and 0.4 of the width 20. Positive steps go up vertically but left
// horizontally. Steps return the value they were given.
TEST_F(ScrollTest, StepsMoveTheBoxAndTrackingChangesNothing) {
  struct Case {
    short vertical;
    double value, dx, dy;
  } cases[] = {{1, 200, 0, 1}, {1, -202, 0, -0.2}, {0, 200, -2, 0}, {0, -202, 0.4, 0}};
  for (const Case& c : cases) {
    view_.windowMin = {-10, -5, 0};
    view_.windowMax = {10, 5, 0};
    EXPECT_EQ(view_.Scroll(c.vertical, c.value), c.value);
    EXPECT_NEAR(CentreX(), c.dx, 1e-9);
    EXPECT_NEAR(CentreY(), c.dy, 1e-9);
  }
  const ViewClass before = view_;
  // Values above 1000 report a position while the thumb is dragged: 1037 is 37 hundredths. The box
  // stays put.
  EXPECT_DOUBLE_EQ(view_.Scroll(1, 1037), 0.37);
  EXPECT_EQ(view_.windowMin.y, before.windowMin.y);
  EXPECT_EQ(view_.Scroll(1, std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(view_.windowMin.y, before.windowMin.y);
}

// Values from 0 to 1 are positions. Vertically 0 puts the top of the box at the top of the
// entities, y = 100; horizontally 2.5 is cut to 1, which puts the right side at x = 100.
TEST_F(ScrollTest, APositionPlacesTheBoxAmongTheEntities) {
  AddEntity({0, 0, 0}, {100, 100, 0});
  // The box (20 by 10) is smaller than the entities: position 0 is the top.
  EXPECT_EQ(view_.Scroll(1, 0), 0);
  EXPECT_NEAR(view_.windowMax.y, 100, 1e-9);
  EXPECT_EQ(view_.Scroll(0, 2.5), 1) << "clamped";
  EXPECT_NEAR(view_.windowMax.x, 100, 1e-9);
}

}  // namespace
