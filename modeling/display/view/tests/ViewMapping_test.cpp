/*
 * Checks how a view takes model points to pixels and back, and how its visible box is fitted,
 * grown, remembered and turned into scroll bar positions. The fixture shows a 400 by 300 box on a
 * 400 by 300 screen, one unit to the pixel, so most expected values can be worked out by hand.
 * Where whole-pixel conversions need a reference, the tests round the result of the double-valued
 * ones themselves. Host hooks are static and shared by all views, so the fixture resets them after
 * each test that uses it. The scroll bar table at the end needs no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "display/view/View.h"
#include "display/view/ViewScroll.h"

namespace {

// A view looking down the model z axis, so view coordinates are model
// coordinates; the eye 100 units in front of the view plane.
class MappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.eye = {0, 0, 100};
    view_.target = {0, 0, 0};
    view_.up = {0, 1, 0};
    // The screen has to be set before the box, because SetWindowFromBox widens the box to the
    // shape of the screen; here both are 4:3 and the box stays as given.
    Screen(0, 0, 400, 300);
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a view
    // without its box.
    ASSERT_TRUE(view_.SetWindowFromBox(0, 0, 0, 400, 300, 0));
  }
  // The hooks belong to the class and not to view_, so without this a printing or window size hook
  // would carry over into later tests.
  void TearDown() override { ViewClass::SetHostHooks({}); }
  void Screen(short l, short t, short r, short b) {
    view_.screenLeft = l;
    view_.screenTop = t;
    view_.screenRight = r;
    view_.screenBottom = b;
  }
  ViewClass view_;
};

TEST_F(MappingTest, HeightDecidesTheScaleOfATallBox) {
  Screen(0, 0, 500, 250);
  // 1000 units over 250 pixels of height is 4 units to the pixel; 500 pixels of width then show
  // 2000 units, centred on x = 500, hence -500 to 1500.
  ASSERT_TRUE(view_.SetWindowFromBox(0, 0, 0, 1000, 1000, 0));
  EXPECT_DOUBLE_EQ(view_.windowMin.x, -500);
  EXPECT_DOUBLE_EQ(view_.windowMax.x, 1500);
  EXPECT_DOUBLE_EQ(view_.windowMin.y, 0);
  EXPECT_DOUBLE_EQ(view_.windowMax.y, 1000);
}

TEST_F(MappingTest, CornersInReverseOrderShowTheSameBoxWithOrderedDepths) {
  // Copied before either box is set, so both views start from the same state and differ only in
  // the order of the corners.
  ViewClass reversed = view_;
  ASSERT_TRUE(view_.SetWindowFromBox(10, 20, -5, 110, 90, 7));
  ASSERT_TRUE(reversed.SetWindowFromBox(110, 90, 7, 10, 20, -5));
  EXPECT_DOUBLE_EQ(reversed.windowMin.x, view_.windowMin.x);
  EXPECT_DOUBLE_EQ(reversed.windowMax.y, view_.windowMax.y);
  EXPECT_DOUBLE_EQ(reversed.nearDepth, -5);
  EXPECT_DOUBLE_EQ(reversed.farDepth, 7);
}

struct Unchanged {
  const char* what;
  short right, bottom;
  double x1, y1;
};

TEST_F(MappingTest, DegenerateBoxOrScreenLeavesTheViewUnchanged) {
  // An extent of 0.00005 already counts as none, and a screen needs more than one pixel in both
  // directions.
  const Unchanged cases[] = {
      {"box of no extent", 400, 300, 0.00005, 0.00005},
      {"screen one pixel wide", 1, 300, 50, 50},
      {"screen one pixel high", 400, 1, 50, 50},
      {"box not finite", 400, 300, NAN, NAN},
  };
  for (const Unchanged& c : cases) {
    SCOPED_TRACE(c.what);
    ViewClass v = view_;
    v.screenRight = c.right;
    v.screenBottom = c.bottom;
    EXPECT_FALSE(v.SetWindowFromBox(0, 0, 0, c.x1, c.y1, 0));
    EXPECT_DOUBLE_EQ(v.windowMax.x, view_.windowMax.x);
    // A refused box must not use up a place in the zoom history either.
    EXPECT_EQ(v.historyPosition, view_.historyPosition);
  }
}

struct Rounded {
  const char* what;
  double x, y;
  bool printing;
  short sx, sy;
};

// Projected view coordinates to pixels: half up on both axes, y from the
// bottom edge, the drawing limits.
TEST_F(MappingTest, RoundedConversionsTable) {
  // Static because the hook lambda captures nothing, and such a lambda can read only variables
  // with static storage.
  static bool printing = false;
  ViewClass::HostHooks hooks;
  hooks.printing = [] { return printing; };
  ViewClass::SetHostHooks(hooks);
  // Pixel y is 300 minus view y, then half is added and the result floored: 299.5 gives 0.5 and so
  // 1, 302.7 gives -2.7 and so -3, 302.5 gives -2.5 and so -2. Truncation would turn -2.7 into -2.
  const Rounded cases[] = {
      {"lower-left corner is the bottom edge", 0, 0, false, 0, 300},
      {"upper-right corner", 400, 300, false, 400, 0},
      {"half a pixel rounds up", 10.5, 299.5, false, 11, 1},
      {"negative values round down, not toward zero", -2.7, 302.7, false, -3, -3},
      {"negative half rounds up", -2.5, 302.5, false, -2, -2},
      {"far right clamps to the drawing limit", 1e9, -1e9, false, 16000, 16000},
      {"far left clamps to the drawing limit", -1e9, 1e9, false, -16000, -16000},
      {"printing widens the limit", 1e9, 1e9, true, 32700, -32700},
  };
  for (const Rounded& c : cases) {
    SCOPED_TRACE(c.what);
    printing = c.printing;
    short sx = 0, sy = 0;
    view_.ModelToScreen(c.x, c.y, 0, &sx, &sy);
    EXPECT_EQ(sx, c.sx);
    EXPECT_EQ(sy, c.sy);
  }
}

// Each side of the box and each edge of the screen changed in turn, with a
// second view converted through between: every pixel is the one the exact
// conversion rounds to.
TEST_F(MappingTest, ConversionsFollowEveryChangeOfTheBoxAndTheScreen) {
  struct Change {
    const char* what;
    void (*apply)(ViewClass&);
  };
  // The changes pile up on view_, as none is undone: after the first two the box runs from -100 to
  // 250. The box of no width comes last because later changes would otherwise be tested on an
  // empty box.
  const Change changes[] = {
      {"left of the box", [](ViewClass& v) { v.windowMin.x = -100; }},
      {"right of the box", [](ViewClass& v) { v.windowMax.x = 250; }},
      {"bottom of the box", [](ViewClass& v) { v.windowMin.y = 40; }},
      {"top of the box", [](ViewClass& v) { v.windowMax.y = 500; }},
      {"left of the screen", [](ViewClass& v) { v.screenLeft = 20; }},
      {"right of the screen", [](ViewClass& v) { v.screenRight = 640; }},
      {"top of the screen", [](ViewClass& v) { v.screenTop = 10; }},
      {"bottom of the screen", [](ViewClass& v) { v.screenBottom = 480; }},
      {"box of no width", [](ViewClass& v) { v.windowMax.x = v.windowMin.x; }},
  };
  // A second view at 4 pixels to the unit. Converting through it between two conversions of view_
  // shows that neither picks up the other's scale.
  ViewClass other = view_;
  ASSERT_TRUE(other.SetWindowFromBox(-30, -30, 0, 70, 45, 0));
  const auto expectExact = [](const ViewClass& v) {
    double dx = 0, dy = 0;
    v.ModelToScreenD(37.3, 81.9, 0, &dx, &dy);
    short sx = 0, sy = 0;
    v.ModelToScreen(37.3, 81.9, 0, &sx, &sy);
    EXPECT_EQ(sx, static_cast<short>(std::floor(dx + 0.5)));
    EXPECT_EQ(sy, static_cast<short>(std::floor(dy + 0.5)));
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // Converting before the change lets the view work out scales for the old box; if those were
    // kept, the next call would give wrong pixels.
    expectExact(view_);
    c.apply(view_);
    expectExact(view_);
    expectExact(other);
    expectExact(view_);
  }
}

// A copied view brings the scales worked out for the original along; each
// copy, changed or not, and the original converts a grid of points in both
// signs and at every quarter pixel to the pixel the exact conversion rounds to.
TEST_F(MappingTest, CopiedViewsConvertThroughTheirOwnBoxAndScreen) {
  struct Copy {
    const char* what;
    void (*apply)(ViewClass&);
  };
  // Negative zero equals the original corner of 0 when compared but has different bits, so the
  // last copy must convert alike whichever way a change is detected.
  const Copy copies[] = {
      {"unchanged copy", [](ViewClass&) {}},
      {"copy zoomed in", [](ViewClass& v) { ASSERT_TRUE(v.SetWindowFromBox(10, 10, 0, 60, 40, 0)); }},
      {"copy with a moved screen", [](ViewClass& v) { v.SetScreenRect(-50, 350, 20, 320); }},
      {"copy with a negative zero corner", [](ViewClass& v) { v.windowMin.x = -0.0; }},
  };
  // Counts mismatches instead of asserting at each of the 161 by 161 points, so a failure prints
  // one line. A step of 0.25 is exact in binary, so the grid truly lands on the half pixels where
  // rounding is decided.
  const auto expectExactGrid = [](const ViewClass& v) {
    int wrong = 0;
    for (double y = -20.0; y <= 20.0; y += 0.25) {
      for (double x = -20.0; x <= 20.0; x += 0.25) {
        double dx = 0, dy = 0;
        v.ModelToScreenD(x, y, 0, &dx, &dy);
        short sx = 0, sy = 0;
        v.ModelToScreen(x, y, 0, &sx, &sy);
        if (sx != static_cast<short>(std::floor(dx + 0.5)) || sy != static_cast<short>(std::floor(dy + 0.5))) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  };
  // Runs before any copy is made, so that the copies inherit scales already worked out.
  expectExactGrid(view_);
  for (const Copy& c : copies) {
    SCOPED_TRACE(c.what);
    ViewClass copy = view_;
    c.apply(copy);
    expectExactGrid(copy);
    // Changing the copy must leave the original's conversion as it was.
    expectExactGrid(view_);
  }
}

TEST_F(MappingTest, ModelPointsClampToTheSixteenBitRange) {
  short sx = 0, sy = 0;
  // A far negative y lands far below the screen, so both results hit the upper limit; the next
  // call has the signs reversed and hits the lower one.
  view_.ModelToScreenPt(1e12, -1e12, 0, &sx, &sy);
  EXPECT_EQ(sx, ViewClass::kScreenMax);
  EXPECT_EQ(sy, ViewClass::kScreenMax);
  ViewClass::ModelToScreen3D(&view_, {-1e12, 1e12, 0}, &sx, &sy);
  EXPECT_EQ(sx, ViewClass::kScreenMin);
  EXPECT_EQ(sy, ViewClass::kScreenMin);
  // Comparisons with NaN are false, so clamping by comparison alone would let it through, and
  // converting it to short is undefined in C++; the result has to be a plain 0.
  view_.ModelToScreenPt(NAN, 5, 0, &sx, &sy);
  EXPECT_EQ(sx, 0);
}

// Every pixel of the screen taken to the model and back is the same pixel,
// in parallel and in perspective views.
TEST_F(MappingTest, EveryPixelSurvivesTheRoundTrip) {
  for (std::uint8_t perspective : {0, 1}) {
    SCOPED_TRACE(perspective ? "perspective" : "parallel");
    view_.perspective = perspective;
    int wrong = 0;
    // Both bounds are included, since 300 and 400 are the pixels of the bottom and right edges.
    for (short sy = 0; sy <= 300; ++sy) {
      for (short sx = 0; sx <= 400; ++sx) {
        double x = 0, y = 0, z = 0;
        ViewClass::ScreenToModel(&view_, sx, sy, &x, &y, &z);
        short bx = 0, by = 0;
        view_.ModelToScreenPt(x, y, z, &bx, &by);
        double dx = 0, dy = 0;
        view_.ModelToScreenPtD(x, y, z, &dx, &dy);
        // The double result is checked too, because rounding to whole pixels would hide a drift of
        // nearly half a pixel.
        if (bx != sx || by != sy || std::fabs(dx - sx) > 1e-9 || std::fabs(dy - sy) > 1e-9) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(MappingTest, PerspectiveScalesAboutTheBoxCentre) {
  Screen(0, 0, 1000, 1000);
  // A square box on a square screen isn't widened, so its centre is exactly (500, 500).
  ASSERT_TRUE(view_.SetWindowFromBox(0, 0, 0, 1000, 1000, 0));
  view_.perspective = 1;
  struct Case {
    const char* what;
    double z, x;
  } cases[] = {
      {"halfway to the edge at half the eye distance lands on the edge", 50, 1000},
      {"at the eye plane the point is left as it is", 100, 750},
      {"behind the eye the point is left as it is", 150, 750},
      {"on the view plane nothing changes", 0, 750},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pt3D p{750, 500, c.z};
    // Offsets from the box centre are scaled by 100 / (100 - z). At z = 50 that is 2, so 250 right
    // of the centre becomes 500 and x is 1000. At z = 100 the divisor is zero and beyond it
    // negative, so those points are not scaled. y is on the centre and never moves.
    ViewClass::Project(&view_, 1, &p, 0);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, 500, 1e-9);
  }
}

// Projection followed by its inverse gives back the model point, for a
// turned camera too, in front of the eye and behind it.
TEST_F(MappingTest, InversePerspectiveUndoesProjection) {
  struct Case {
    const char* what;
    std::uint8_t perspective;
    Pt3D eye, point;
  } cases[] = {
      {"parallel, on the view plane", 0, {0, 0, 100}, {120, -40, 0}},
      {"parallel, off the plane", 0, {0, 0, 100}, {120, -40, 60}},
      {"perspective, in front of the eye", 1, {0, 0, 100}, {750, 500, 50}},
      {"perspective, far side of the target", 1, {0, 0, 100}, {-30, 80, -400}},
      {"perspective, behind the eye", 1, {0, 0, 100}, {750, 500, 150}},
      {"perspective, turned camera", 1, {60, -80, 50}, {15, 25, -35}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewClass view = view_;
    view.eye = c.eye;
    view.up = {0, 0, 1};
    // For an eye on the z axis, +z would lie along the line of sight and fix no screen up, so +y
    // is used.
    if (c.eye.x == 0 && c.eye.y == 0) view.up = {0, 1, 0};
    view.perspective = c.perspective;
    Pt3D p = c.point;
    ViewClass::Project(&view, 1, &p, 0);
    // Project leaves points behind the eye unscaled, so the inverse must do the same, or (750,
    // 500, 150) would not come back.
    const Pt3D back = InversePerspective(&view, p);
    EXPECT_NEAR(back.x, c.point.x, 1e-9);
    EXPECT_NEAR(back.y, c.point.y, 1e-9);
    EXPECT_NEAR(back.z, c.point.z, 1e-9);
  }
  // Without a view the point is returned with its z as it was.
  EXPECT_NEAR(InversePerspective(nullptr, {1, 2, 3}).z, 3, 0);
}

TEST_F(MappingTest, GrowWidensEverySideByAFifthOfTheExtent) {
  Screen(0, 0, 140, 140);
  // A fifth of 10 is 2, added on both sides: -2 to 12. The 14 units fill 140 pixels in each
  // direction, so fitting to the screen adds nothing more.
  ASSERT_TRUE(view_.SetViewBox(0, 0, 0, 10, 10, 0, 1));
  EXPECT_DOUBLE_EQ(view_.windowMin.x, -2);
  EXPECT_DOUBLE_EQ(view_.windowMax.x, 12);
  EXPECT_DOUBLE_EQ(view_.windowMin.y, -2);
  EXPECT_DOUBLE_EQ(view_.windowMax.y, 12);
}

TEST_F(MappingTest, ShowingABoxRemembersThePreviousOneInTheRing) {
  const std::uint8_t before = view_.historyPosition;
  ASSERT_TRUE(view_.SetWindowFromBox(100, 100, 0, 140, 130, 0));
  EXPECT_EQ(view_.historyPosition, (before + 1) % 8);
  // The previous box goes into the slot at the old position, and then the position moves on. This
  // is a reference into the ring, so it has to be read before the pushes below overwrite the slot.
  const ViewBox& slot = view_.zoomHistory[before];
  EXPECT_DOUBLE_EQ(slot.minX, 0);
  EXPECT_DOUBLE_EQ(slot.maxX, 400);
  EXPECT_DOUBLE_EQ(slot.maxY, 300);
  // Eight pushes go once round the ring of eight and end at the same position.
  for (int i = 0; i < 8; ++i) view_.PushZoomHistory();
  EXPECT_EQ(view_.historyPosition, (before + 1) % 8);
}

TEST_F(MappingTest, ScreenBoundsComeFromTheCurrentWindowOrDefault) {
  // With no hook set the size falls back to 400 by 400, so the height changes from the fixture's
  // 300.
  view_.RefreshScreenBounds();
  EXPECT_EQ(view_.screenRight, 400);
  EXPECT_EQ(view_.screenBottom, 400);
  ViewClass::HostHooks hooks;
  hooks.currentWindowSize = [](short* w, short* h) {
    *w = 640;
    *h = 480;
    return true;
  };
  ViewClass::SetHostHooks(hooks);
  // The new screen shape may change the extent of the box, but what was in the middle has to stay
  // there.
  const double centre = (view_.windowMin.x + view_.windowMax.x) / 2;
  view_.RefreshScreenBounds();
  EXPECT_EQ(view_.screenRight, 640);
  EXPECT_EQ(view_.screenBottom, 480);
  EXPECT_NEAR((view_.windowMin.x + view_.windowMax.x) / 2, centre, 1e-9);
}

TEST_F(MappingTest, ZoomPercent) {
  ViewClass::HostHooks hooks;
  hooks.pixelsPerInchX = [] { return 100; };
  ViewClass::SetHostHooks(hooks);
  // 4 units across 400 pixels is 100 pixels to the unit, equal to the hook's 100 pixels per inch,
  // hence 100 percent.
  ASSERT_TRUE(view_.SetWindowFromBox(0, 0, 0, 4, 3, 0));
  EXPECT_NEAR(view_.GetZoomPercent(), 100.0, 1e-9);
  // A screen of no width gives 0 percent, not a division by zero.
  view_.screenRight = view_.screenLeft;
  EXPECT_EQ(view_.GetZoomPercent(), 0.0);
}

TEST(ScrollBars, PositionsTable) {
  ViewClass view;
  view.windowMin = {-500, 0, 0};
  view.windowMax = {1500, 1000, 0};
  // The box is 2000 by 1000 with its centre at (500, 500). The origin lies 500 left of that, a
  // quarter of the width, so the horizontal bar is at 50 + 25 = 75; it lies 500 below, half the
  // height, so the vertical bar is at 50 - 50 = 0. The two bars run in opposite directions, which
  // is why far entities clamp to 0 and 100.
  struct Case {
    const char* what;
    const ViewClass* view;
    double minX, minY, maxX, maxY;
    short horizontal, vertical;
  } cases[] = {
      {"without a view both bars sit in the middle", nullptr, 0, 0, 0, 0, 50, 50},
      {"no entities: their box is the origin", &view, 0, 0, 0, 0, 75, 0},
      {"entities as wide as the box", &view, -500, 0, 1500, 1000, 50, 50},
      {"entities far beyond the box clamp", &view, 1e6, 1e6, 2e6, 2e6, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScrollPositions p = GetScrollPositions(GetScrollRatios(c.view, c.minX, c.minY, c.maxX, c.maxY));
    EXPECT_EQ(p.horizontal, c.horizontal);
    EXPECT_EQ(p.vertical, c.vertical);
  }
}

}  // namespace
