// The display curves of kernel surfaces (edges, isolines, the silhouettes
// of the current view) and the picks of the isolines and silhouettes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "acis/BodySubPicks.h"
#include "base/zolList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/NurbSurfData.h"
#include "display/view/View.h"

namespace {

using namespace curvetest;
// A whole turn in degrees, the sweep that makes the arcs of the tube full circles.
constexpr double kTurn = 360;

// The tests share one surface_, whose body Flat or Tube replaces on each call. The display curves
// are then found for the current view, so a test that needs a certain view must set it before it
// builds them.
class SurfaceDisplayTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    // New surfaces take no isolines from the built-in display preferences.
    surface_.IsoU = surface_.IsoV = 2;
  }
  // The flat square -5 ... 5 ruled between the lines y = -5 and y = 5.
  void Flat() { Ruled(Line({-5, -5, 0}, {5, -5, 0}), Line({-5, 5, 0}, {5, 5, 0})); }
  // A tube of radius 4 along x from -5 to 5: seen from above, its
  // silhouettes are the lines y = -4 and y = 4 (where its seam lies too).
  void Tube() {
    // Both arcs have the same axis and start direction, so points of equal angle are joined by
    // lines along x. They start at y = 4, which puts the seam there.
    Ruled(Arc({-5, 0, 0}, 4, 0, kTurn, {1, 0, 0}, {0, 1, 0}), Arc({5, 0, 0}, 4, 0, kTurn, {1, 0, 0}, {0, 1, 0}));
  }
  // The arguments are owned by this call and gone when it returns; the list only lends plain
  // pointers to the builder.
  void Ruled(Owned first, Owned second) {
    zolList curves;
    curves.Add(first.get());
    curves.Add(second.get());
    ASSERT_EQ(RuledSurfaceFromCurves(&curves, &surface_), 1);
  }
  // From here the sides of the tube are at z = -4 and z = 4, so silhouettes found for this view
  // can be told from those found from above.
  void LookFromFront() {
    view_.eye = {0, -10, 0};
    view_.up = {0, 0, 1};
  }
  // Whether the first silhouette lies on a side of the tube seen from above
  // (y = +-4), not on one seen from the front (z = +-4).
  bool SeenFromAbove() const {
    // There must be at least one silhouette; callers assert that before they ask.
    const EntData& curve = *surface_.SilhouetteCurves.front();
    // A line may have no display points, in which case its first definition point stands in.
    const Pt3D on = curve.DispPts ? Pt3D(&curve.DispPts[0]) : Pt3D(&curve.Pts[0]);
    return std::abs(std::abs(on.y) - 4) < 0.1 && std::abs(on.z) < 0.1;
  }
  ASurfClass surface_;
};

TEST_F(SurfaceDisplayTest, TheBodyIsShownByItsEdgesIsolinesAndSilhouettes) {
  struct Case {
    const char* what;
    bool tube;
    std::uint8_t silhouette;
    std::size_t edges, isolines;
    bool silhouettes;
  };
  // Two isolines each way make four. The flat square has four edges, the tube only three: its two
  // end circles and the seam. A flat face has no silhouette even with the setting on.
  const Case cases[] = {
      {"flat, two by two isolines", false, 2, 4, 4, false},
      {"tube, silhouettes while quick", true, 2, 3, 4, true},
      {"tube, silhouettes always", true, 101, 3, 4, true},
      {"tube, no silhouettes", true, 0, 3, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    surface_.Silhouette = c.silhouette;
    if (c.tube) Tube(); else Flat();
    surface_.BuildDisplayPoints(1, 0, 0);
    EXPECT_EQ(surface_.EdgeCurves.size(), c.edges);
    EXPECT_EQ(surface_.IsoCurves.size(), c.isolines);
    EXPECT_EQ(!surface_.SilhouetteCurves.empty(), c.silhouettes);
    // A straight line can be drawn from its two ends, so only the other kinds of curve must have
    // display points.
    for (const auto* list : {&surface_.EdgeCurves, &surface_.IsoCurves, &surface_.SilhouetteCurves})
      for (const auto& curve : *list) EXPECT_TRUE(curve->DispPts || curve->Header.Kind == EntKind::kLine);
    EXPECT_GT(surface_.NumDispPts, 0) << "the curves' segments are the surface's display points";
  }
}

TEST_F(SurfaceDisplayTest, SilhouettesFollowTheViewUnlessTheyWereSlowToFind) {
  struct Case {
    const char* what;
    std::uint8_t silhouette;
    std::int32_t ticks;
    bool renewed;
  };
  // The cases sit on either side of the limit: 120 ticks still allow a new search, 121 do not.
  // Setting 1 searches again whatever the time taken.
  const Case cases[] = {
      {"quick ones", 2, 10, true},
      {"slow ones while quick", 2, 121, false},
      {"two seconds is not too slow", 2, 120, true},
      {"slow ones, always shown", 1, 121, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case ended with the view from the front, so the view from above is set again
    // before the tube is built.
    view_.eye = {0, 0, 10};
    view_.up = {0, 1, 0};
    surface_.Silhouette = c.silhouette;
    // Clears the long time left by the previous case, which could otherwise affect this build.
    surface_.SilhouetteTicks = 0;
    Tube();
    surface_.BuildDisplayPoints(1, 0, 0);
    ASSERT_FALSE(surface_.SilhouetteCurves.empty());
    EXPECT_TRUE(SeenFromAbove()) << "found for the view from above";
    // Kept as an address only. If it is unchanged after the refresh, the edge curves were left in
    // place and not built anew.
    const EntData* firstEdge = surface_.EdgeCurves.front().get();
    // The time is written after the build, in place of the one measured, so the outcome does not
    // depend on the speed of the machine.
    surface_.SilhouetteTicks = c.ticks;
    LookFromFront();
    surface_.RefreshSilhouettes();
    ASSERT_FALSE(surface_.SilhouetteCurves.empty());
    EXPECT_EQ(!SeenFromAbove(), c.renewed);
    EXPECT_EQ(surface_.EdgeCurves.front().get(), firstEdge) << "only the silhouettes are found again";
  }
}

TEST_F(SurfaceDisplayTest, ANewBodyDropsTheSlowSilhouettesOfTheOldOne) {
  Tube();
  surface_.BuildDisplayPoints(1, 0, 0);
  ASSERT_FALSE(surface_.SilhouetteCurves.empty());
  // More than 120 ticks would hold back a refresh on the same body. The flat square has no
  // silhouettes, so any left after the next build would be those of the tube.
  surface_.SilhouetteTicks = 121;
  Flat();
  surface_.BuildDisplayPoints(1, 0, 0);
  EXPECT_TRUE(surface_.SilhouetteCurves.empty());
}

TEST_F(SurfaceDisplayTest, ClicksPickIsolinesAndSilhouettesWhenAskedFor) {
  constexpr std::uint32_t kEdges = 0x2;
  struct Case {
    const char* what;
    bool tube;
    Pt3D at;
    std::uint8_t isolines, silhouettes;
    std::uint8_t kind;  // 0: no hit
  };
  // Two isolines split the span from -5 to 5 into thirds, so they lie at -5/3 and 5/3.
  const double third = 5.0 / 3;
  // The silhouette clicks are at y = -4, away from the seam at y = 4, which is an edge and could
  // be hit there as well. The point (0.6, 0.6) is over 1 unit, or more than 10 pixels, from the
  // nearest isoline, well outside the reach of 4.
  const Case cases[] = {
      {"an isoline", false, {third, 0, 0}, 1, 0, kHitIsolineCurve},
      {"an isoline not asked for", false, {third, 0, 0}, 0, 1, 0},
      {"between the isolines", false, {0.6, 0.6, 0}, 1, 1, 0},
      {"a silhouette", true, {0, -4, 0}, 0, 1, kHitSilhouetteCurve},
      {"further along it", true, {3, -4, 0}, 0, 1, kHitSilhouetteCurve},
      {"a silhouette not asked for", true, {0, -4, 0}, 1, 0, 0},
      {"inside the tube", true, {0, -2.5, 0}, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.tube) Tube(); else Flat();
    surface_.BuildDisplayPoints(1, 0, 0);
    SelectRequest request;
    request.PickFlags = kEdges;
    request.PickCurveListA = c.isolines;
    request.PickCurveListB = c.silhouettes;
    double rect[4];
    // The view shows 10 pixels to a unit with the origin at (100, 100) and y pointing down. The
    // click at x = 5/3 becomes 116.67, cut to 116, still within reach of the isoline.
    PickRectAt(gCurView, static_cast<short>(100 + 10 * c.at.x), static_cast<short>(100 - 10 * c.at.y), 4, rect);
    PickRecord record;
    record.ClickPick = 1;
    EXPECT_EQ(surface_.Pick(&request, rect, &record) != 0, c.kind != 0);
    if (c.kind == 0) continue;
    EXPECT_EQ(record.Kind, c.kind);
    ASSERT_EQ(record.HitCount, 1);
    if (c.kind == kHitSilhouetteCurve) {
      const auto index = static_cast<std::size_t>(record.FirstHit());
      // The index is checked before the list is read with it, and a failure ends the test.
      ASSERT_LT(index, surface_.SilhouetteCurves.size());
      const EntData& curve = *surface_.SilhouetteCurves[index];
      ASSERT_GT(curve.NumDispPts + curve.NumDefPts, 0);
      const Pt3D on = curve.DispPts ? Pt3D(&curve.DispPts[0]) : Pt3D(&curve.Pts[0]);
      // The tube has silhouettes at y = -4 and y = 4, so the sign of y shows whether the index
      // names the right one.
      EXPECT_NEAR(on.y, c.at.y, 0.1) << "the hit names the silhouette under the click";
    }
  }
}

TEST_F(SurfaceDisplayTest, AShownControlNetIsPickedByItsPointsFirst) {
  constexpr std::uint32_t kEdges = 0x2;
  struct Case {
    const char* what;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint8_t kind;
  };
  // Kind 1 is a control point and 5 an edge. The clicked corner offers both, so the first case
  // tests the precedence and the others show that the edge is found once the net is out of play.
  const Case cases[] = {
      {"net shown", ASURF_BODY, 0x01, 1},
      {"net hidden", ASURF_BODY, 0, 5},
      {"a surface with its history has no net", 0, 0x01, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Flat();
    // The net and points of the previous case are dropped, so that each case starts without them.
    surface_.NurbData.reset();
    surface_.AssignPoints(nullptr, 0);
    surface_.Header.SubType = c.type;
    surface_.Header.DisplayFlags = c.flags;
    SelectRequest request;
    request.PickFlags = kEdges;
    request.PickPoints = 1;
    double rect[4];
    // The corner (5, 5): a control point on two edges.
    PickRectAt(gCurView, 150, 50, 4, rect);
    PickRecord record;
    record.ClickPick = 1;
    ASSERT_NE(surface_.Pick(&request, rect, &record), 0);
    EXPECT_EQ(record.Kind, c.kind);
  }
}

TEST_F(SurfaceDisplayTest, AMovedSurfaceKeepsItsMovedDisplayCurves) {
  Flat();
  // The display curves must exist before the move, or there would be nothing to mark and carry
  // along.
  ASSERT_TRUE(surface_.EnsureRegenerated());
  ASSERT_FALSE(surface_.EdgeCurves.empty());
  // A mark a rebuilt curve would not carry.
  surface_.EdgeCurves.front()->Header.Pen.Weight = 77;
  XformRequest request;
  request.mode = kXformQuiet;
  request.xform.Translate(0, 0, 3);
  surface_.Transform(request);
  // This call would replace the curves if the move had left them out of date, and the mark would
  // be lost with them.
  ASSERT_TRUE(surface_.EnsureRegenerated());
  const EntData& edge = *surface_.EdgeCurves.front();
  EXPECT_EQ(edge.Header.Pen.Weight, 77) << "carried, not built again";
  ASSERT_TRUE(edge.DispPts);
  // The square was built at z = 0, so the shift by 3 must show in the carried points themselves,
  // not only in the body.
  EXPECT_NEAR(edge.DispPts[0].z, 3, 1e-6) << "moved with the surface";
}

}  // namespace
