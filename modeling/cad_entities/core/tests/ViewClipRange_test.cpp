// The camera and clip range renderers take from a view: the model box, its
// margins, the eye-clip switch and the widening by the axes.
#include "cad_entities/core/ViewClipRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "display/view/ShadedRenderOptions.h"
#include "preferences/DrawingPrefs.h"

namespace {

class ViewClipRangeTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    savedGeneral_ = gGeneralPrefs;
    savedGrid_ = gGridPrefs;
    gGeneralPrefs = &general_;
    gGridPrefs = &grid_;
  }
  void TearDown() override {
    // The tests point this global at options_, a member that dies with the fixture.
    gRenderOptions = nullptr;
    gGeneralPrefs = savedGeneral_;
    gGridPrefs = savedGrid_;
    DisplayTest::TearDown();
  }
  // Marking the box valid makes the range use these numbers instead of measuring the entity list
  // again.
  void SetBox(Pt3D lo, Pt3D hi) {
    globals->ModelBoundsMin = {lo.x, lo.y, lo.z};
    globals->ModelBoundsMax = {hi.x, hi.y, hi.z};
    globals->ModelBoundsValid = 1;
  }
  zolGeneralPrefsGroup general_;
  zolGridPrefsGroup grid_;
  zolGeneralPrefsGroup* savedGeneral_ = nullptr;
  zolGridPrefsGroup* savedGrid_ = nullptr;
  ShadedRenderOptions options_;
};

TEST_F(ViewClipRangeTest, RangeEnclosesTheModelBoxWithItsMargins) {
  // Near and far are distances from the returned eye, while eyeBackTo is the z where that eye ends
  // up; it differs from eyeZ only when the eye is moved back.
  struct Case {
    const char* what;
    bool emptyModel;  // the box comes from the (empty) entity list
    Pt3D lo, hi;
    int eyeClip;  // -1: no display options
    short perspective;
    double eyeZ;
    double nearDistance, farDistance, eyeBackTo;
  };
  // Flat box: z 0 to 0.5 seen from 100 is 99.5 to 100 away, and a depth of 10 gives margins of
  // 2.5, so 97 to 102.5. Eye clip on: 95 to 105, less 0.1 x 10 and plus 0.25 x 10, gives 94 to
  // 107.5. The perspective part reaching z = 20 has its far side 11 away, plus 0.25 x 21, which is
  // 16.25; its near side lies behind the eye and is held at 0.01.
  const Case cases[] = {
      {"empty model: the default box, cut at the eye", true, {}, {}, -1, 0, 10, 0.01, 25, 10},
      {"eye clip off moves the eye back instead", true, {}, {}, 0, 0, 10, 0.01, 30.75, 15.75},
      {"a flat box counts as 10 deep: 2.5 more on each side", false, {-1, -1, 0}, {1, 1, 0.5}, 0, 0, 100, 97,
       102.5, 100},
      {"eye clip on: 0.1 in front, 0.25 behind", false, {-1, -1, -5}, {1, 1, 5}, 1, 0, 100, 94, 107.5, 100},
      {"perspective, a part nearer than the eye is cut", false, {-1, -1, -1}, {1, 1, 20}, 1, 1, 10, 0.01, 16.25,
       10},
      {"perspective keeps the whole box in front of the eye", false, {-1, -1, -1}, {1, 1, 1}, 1, 1, 100, 98.8,
       101.5, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view_.eye = {0, 0, c.eyeZ};
    if (c.emptyModel)
      globals->ModelBoundsValid = 0;
    else
      SetBox(c.lo, c.hi);
    // With -1 there are no options at all, which the first row expects to behave as eye clip on:
    // the eye stays at 10.
    gRenderOptions = c.eyeClip < 0 ? nullptr : &options_;
    options_.EyeClip = static_cast<std::uint8_t>(c.eyeClip > 0);
    Pt3D eye, reference;
    double n = 0, f = 0;
    GetViewClipRange(&view_, &eye, &reference, &n, &f, c.perspective);
    EXPECT_NEAR(n, c.nearDistance, 1e-9);
    EXPECT_NEAR(f, c.farDistance, 1e-9);
    EXPECT_NEAR(eye.z, c.eyeBackTo, 1e-9);
    EXPECT_DOUBLE_EQ(reference.z, 0);
    // The default box is written back to the globals, not just used for the range.
    if (c.emptyModel) {
      EXPECT_EQ(globals->ModelBoundsMax, (std::array<double, 3>{10, 10, 10}));
    }
  }
}

TEST_F(ViewClipRangeTest, TheModelBoxHoldsUntilAnEntitysBoxChanges) {
  EntData* line = Add(EntKind::kLine, {{0, 0, 0}, {2, 1, 0}});
  EntData* empty = Add(EntKind::kGroup, {});
  struct Case {
    const char* what;
    std::function<void()> change;
    bool stillValid;
  };
  // The changes are stored as functions so that each runs after the box was refreshed, not while
  // the table is built. The rows share the entities and their effects add up: the last one adds a
  // line reaching 8, which the final check finds in the box.
  const Case cases[] = {
      {"screen extents refreshed", [] { RefreshScreenExtents(1); }, true},
      {"an entity without points measured again", [&] { empty->ComputeExtents(17); }, true},
      {"the same points measured again", [&] { line->ComputeExtents(17); }, true},
      {"a moved point", [&] { line->Pts[1].x = 5; line->ComputeExtents(17); }, false},
      {"a new entity with points", [&] { Add(EntKind::kLine, {{7, 7, 7}, {8, 8, 8}}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RefreshModelBox();
    ASSERT_EQ(globals->ModelBoundsValid, 1);
    c.change();
    EXPECT_EQ(globals->ModelBoundsValid, c.stillValid ? 1 : 0);
  }
  RefreshModelBox();
  EXPECT_EQ(globals->ModelBoundsMax, (std::array<double, 3>{8, 8, 8}));
}

// A rebuilt solid drops its box until it is next measured; the picture
// drawn right after must not be cut to the other entities' depth.
TEST_F(ViewClipRangeTest, AShownEntityWithoutABoxYetIsMeasuredForTheRange) {
  // Alone, this point lies 5.1 from an eye at z = 10. Counted as 10 deep it gives a far distance
  // of 7.6, well short of the 14 that the line needs, so a skipped line shows in f.
  Add(EntKind::kPoint, {{0, 0, 4.9}});
  struct Case {
    const char* what;
    std::function<void(EntData&)> state;
    bool inRange;
  };
  const Case cases[] = {
      {"shown", [](EntData&) {}, true},
      {"hidden", [](EntData& e) { e.Header.Shown = 0; }, false},
      {"deleted", [](EntData& e) { e.Header.Deleted = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Eye distances 6 to 14.
    EntData* body = Add(EntKind::kLine, {{-2, -2, -4}, {2, 2, 4}});
    c.state(*body);
    // The pointer is cleared after the delete so that it reads as not measured, and the box is
    // marked invalid so that the next call collects the entities again.
    delete body->Extents;
    body->Extents = nullptr;
    globals->ModelBoundsValid = 0;
    double n = 0, f = 0;
    GetViewClipRange(&view_, nullptr, nullptr, &n, &f, 0);
    EXPECT_EQ(n <= 6 && f >= 14, c.inRange) << n << " " << f;
    // Measuring is limited to entities that count: a hidden or deleted one must still have no box
    // afterwards.
    EXPECT_EQ(body->Extents != nullptr, c.inRange);
    // The entity leaves the list before it is deleted, so the list never holds a dangling pointer
    // and the next row starts with the point alone.
    list_.RemoveEnt(body);
    delete body;
  }
}

TEST_F(ViewClipRangeTest, BrokenBoxesStillGiveAnOrderedFiniteRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The third box is finite, and even its depth of 2e300 fits a double, but squaring such a length
  // overflows to infinity.
  const Pt3D boxes[][2] = {{{-1, -1, -inf}, {1, 1, inf}}, {{nan, 0, nan}, {1, nan, 1}}, {{0, 0, -1e300}, {1, 1, 1e300}}};
  for (const auto& box : boxes) {
    SetBox(box[0], box[1]);
    for (short perspective : {0, 1}) {
      // Starting at -1 makes a call that writes nothing fail the checks below. The null eye and
      // reference show that a caller may ask for the range alone.
      double n = -1, f = -1;
      GetViewClipRange(&view_, nullptr, nullptr, &n, &f, perspective);
      EXPECT_TRUE(std::isfinite(n) && std::isfinite(f)) << n << " " << f;
      EXPECT_GT(n, 0);
      EXPECT_GT(f, n);
    }
  }
}

TEST_F(ViewClipRangeTest, WithoutApplicationTheViewsOwnCameraIsGiven) {
  // Without the globals there is no model box to measure, so the range runs from a fixed 0.001 to
  // 7, the eye's height over the reference at z = 0.
  globals = nullptr;
  view_.eye = {0, 0, 7};
  Pt3D eye, reference;
  double n = 0, f = 0;
  GetViewClipRange(&view_, &eye, &reference, &n, &f, 0);
  EXPECT_DOUBLE_EQ(n, 0.001);
  EXPECT_DOUBLE_EQ(f, 7);
  EXPECT_DOUBLE_EQ(eye.z, 7);
  globals = &context_;
}

TEST_F(ViewClipRangeTest, ShownAxesWidenTheBoxOnlyWhenTheirOriginIsOnScreen) {
  // The view shows 20 x 20 units: axes 4 long.
  EXPECT_DOUBLE_EQ(GetWorldAxisLength(), 4);
  // The box ends at x = -1, short of the origin, so the axes have to widen it. Their tips at 4 on
  // x, y and z raise the maximum to (4, 4, 4), and the minimum stays because they run in the
  // positive directions only.
  SetBox({-5, -1, -1}, {-1, 1, 1});
  AddOriginAxesToModelBox();
  EXPECT_EQ(globals->ModelBoundsMax, (std::array<double, 3>{-1, 1, 1})) << "axes hidden";
  general_.AxisShown = 1;
  AddOriginAxesToModelBox();
  EXPECT_EQ(globals->ModelBoundsMax, (std::array<double, 3>{4, 4, 4})) << "every tip counts";
  EXPECT_EQ(globals->ModelBoundsMin, (std::array<double, 3>{-5, -1, -1}));

  SetBox({-5, -1, -1}, {-1, 1, 1});
  // The view is moved 100 units aside in x and y. It is far too narrow to show the origin from
  // there, so the box must stay as set.
  view_.target = {100, 100, 0};
  view_.eye = {100, 100, 10};
  AddOriginAxesToModelBox();
  EXPECT_EQ(globals->ModelBoundsMax, (std::array<double, 3>{-1, 1, 1})) << "origin off screen";
}

TEST_F(ViewClipRangeTest, GridAndWorkPlaneTriadWidenTheBoxWhenShown) {
  SetBox({-1, -1, -1}, {1, 1, 1});
  // The two corners are not ordered by axis: the first gives the lowest x and the second the
  // highest y. Both must be merged into the box.
  grid_.GridExtents[0] = {-30, 0, 0};
  grid_.GridExtents[1] = {0, 40, 0};
  AddGridToModelBox();
  EXPECT_DOUBLE_EQ(globals->ModelBoundsMin[0], -1) << "grid off";
  grid_.GridOn = 1;
  AddGridToModelBox();
  EXPECT_DOUBLE_EQ(globals->ModelBoundsMin[0], -30);
  EXPECT_DOUBLE_EQ(globals->ModelBoundsMax[1], 40);

  CPClass plane(0);
  CPClass* saved = gWorkPlane;
  gWorkPlane = &plane;
  // The triad's arms are 4 long like the world axes: from the origin (2, 3, 0) they reach x = 6
  // and z = 4. In y they reach 7, which the grid's 40 already covers.
  plane.Origin = {2, 3, 0};
  plane.DisplayMode = 0;
  AddWorkPlaneTriadToModelBox();
  EXPECT_DOUBLE_EQ(globals->ModelBoundsMax[2], 1) << "work plane hidden";
  plane.DisplayMode = 1;
  AddWorkPlaneTriadToModelBox();
  EXPECT_DOUBLE_EQ(globals->ModelBoundsMax[0], 6);
  EXPECT_DOUBLE_EQ(globals->ModelBoundsMax[2], 4);
  gWorkPlane = saved;
}

}  // namespace
