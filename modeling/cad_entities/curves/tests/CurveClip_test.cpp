// Clipping the curves of auxiliary views: what a detail circle keeps of
// curves inside, outside and across it and of segment lines, and what a
// cut keeps on its side, the same in any placement of the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/curves/CurveClip.h"
#include "curve_fixtures.h"

namespace {

using namespace curvetest;

// Checks what clipping by a circle and by a cutting line puts in the output list, and how it marks
// the source curve. Each test fills an input list, clips, and samples the kept pieces with
// CurveClipAt at parameters 0 and 1 to compare their ends with expected points. New pieces belong
// to the test, which deletes them, while a curve passed on whole is the source entity itself and
// must be freed only once. The cut test runs in two placements through Placed and PlacedVector.
std::vector<EntData*> Entries(const zolList& list) {
  std::vector<EntData*> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(static_cast<EntData*>(list.Get(i)));
  return out;
}

Pt3D CurveClipAt(EntData* curve, double t) {
  Pt3D p, d;
  EXPECT_EQ(static_cast<CurveClass*>(curve)->Evaluate(0, t, &p, &d), 1);
  return p;
}

// With SubType 2 the clipping takes the points in pairs, 0-1, 2-3 and so on, as separate segments,
// not as one connected run.
Owned SegmentLine(std::vector<Pt3D> points) {
  Owned line = Polyline(std::move(points));
  line->Header.SubType = 2;
  return line;
}

class CurveClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, so Circle() never dereferences an empty pointer.
    ASSERT_EQ(KernelStart(), 1);
    circle = Owned(CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 5));
  }
  const CircleClass& Circle() const { return *static_cast<CircleClass*>(circle.get()); }
  Owned circle;
};

TEST_F(CurveClipTest, TheDetailCircleKeepsWhatLiesInsideIt) {
  struct Case {
    const char* what;
    Owned curve;
    short kind;
    // 0 for a curve passed on, 1 for one of which nothing is kept, 2 for one replaced by its
    // pieces.
    std::uint8_t deleted;
    // Ends of the kept pieces (the curve itself when passed on).
    std::vector<std::pair<Pt3D, Pt3D>> kept;
  };
  // The circle has radius 5 about the origin. At y = 3 it is met at x = -4 and 4, since 16 + 9 =
  // 25. The hidden line runs along x + y = 10 and comes no nearer than (5, 5), about 7.07 away.
  // The last arc, of equal radius about (8, 0), meets the circle halfway, at x = 4, y = 3 and -3.
  Case cases[] = {
      {"inside", Line({-1, 0, 0}, {1, 2, 0}), kClipInside, 0, {{{-1, 0, 0}, {1, 2, 0}}}},
      {"outside", Line({10, 10, 0}, {12, 10, 0}), kClipOutside, 1, {}},
      {"crossing once", Line({0, 0, 0}, {10, 0, 0}), kClipCrossing, 2, {{{0, 0, 0}, {5, 0, 0}}}},
      {"crossing twice", Line({-10, 3, 0}, {10, 3, 0}), kClipCrossing, 2, {{{-4, 3, 0}, {4, 3, 0}}}},
      {"hidden: its box overlaps but all of it lies outside", Line({4, 6, 0}, {6, 4, 0}), kClipOutside, 1, {}},
      {"an arc around the circle", Arc({0, 0, 0}, 6, 0, 270), kClipOutside, 1, {}},
      {"an arc across it", Arc({8, 0, 0}, 5, 90, 270), kClipCrossing, 2, {{{4, 3, 0}, {4, -3, 0}}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntData* curve = c.curve.get();
    EXPECT_EQ(ClassifyCurveInCircle(curve, Circle()), c.kind);
    zolList in, out;
    in.Add(curve);
    ClipCurvesByCircle(in, &out, Circle());
    EXPECT_EQ(in.Count(), 1) << "the input list stays";
    EXPECT_EQ(curve->Header.Deleted, c.deleted);
    std::vector<EntData*> kept = Entries(out);
    ASSERT_EQ(kept.size(), c.kept.size());
    if (c.kind == kClipInside) {
      EXPECT_EQ(kept[0], curve) << "passed on unchanged";
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const Pt3D a = CurveClipAt(kept[i], 0), b = CurveClipAt(kept[i], 1);
      // Either direction is accepted, since only the extent of a piece matters here.
      const bool forward = Pt3DDistance(a, c.kept[i].first) < 1e-6 && Pt3DDistance(b, c.kept[i].second) < 1e-6;
      const bool backward = Pt3DDistance(a, c.kept[i].second) < 1e-6 && Pt3DDistance(b, c.kept[i].first) < 1e-6;
      EXPECT_TRUE(forward || backward) << a.x << "," << a.y << " " << b.x << "," << b.y;
      // Ends alone can't tell which part of a curve was kept. The last arc's inner piece has its
      // middle at (3, 0), 3 from the centre.
      EXPECT_LT(Pt3DDistance(CurveClipAt(kept[i], 0.5), {0, 0, 0}), 5);
      // A passed-on curve is still owned by its case; deleting it here would free it twice.
      if (kept[i] != curve) delete kept[i];
    }
  }
}

TEST_F(CurveClipTest, ASegmentLineIsReplacedByItsInnerSegmentsAndPieces) {
  // Inside, outside, across.
  Owned segments = SegmentLine({{-1, -1, 0}, {1, 1, 0}, {8, 8, 0}, {9, 9, 0}, {0, 2, 0}, {0, 12, 0}, {7, 0, 0}});
  zolList in, out;
  in.Add(segments.get());
  ClipCurvesByCircle(in, &out, Circle());
  // Marked 1, not 2 as a cut plain curve is, although pieces of it were kept: (-1, -1) to (1, 1)
  // whole, and (0, 2) to (0, 12) cut off at (0, 5).
  EXPECT_EQ(segments->Header.Deleted, 1);
  const std::vector<EntData*> kept = Entries(out);
  ASSERT_EQ(kept.size(), 2u) << "the odd last point makes no segment";
  EXPECT_LT(Pt3DDistance(CurveClipAt(kept[0], 0), {-1, -1, 0}), 1e-9);
  EXPECT_LT(Pt3DDistance(CurveClipAt(kept[0], 1), {1, 1, 0}), 1e-9);
  EXPECT_LT(Pt3DDistance(CurveClipAt(kept[1], 0), {0, 2, 0}), 1e-6);
  EXPECT_LT(Pt3DDistance(CurveClipAt(kept[1], 1), {0, 5, 0}), 1e-6);
  for (EntData* e : kept) delete e;
}

// Rotated about z and moved: a second placement of the same model.
Pt3D Placed(const Pt3D& p, bool moved) {
  if (!moved) return p;
  const double a = std::numbers::pi / 6, c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y + 7, s * p.x + c * p.y - 3, p.z + 2};
}
// Subtracting the placed origin cancels the shift and leaves the rotation: (2, 0, 0) becomes about
// (1.732, 1, 0), still of length 2, so the limit dot(v, v) stays 4.
Pt3D PlacedVector(const Pt3D& v, bool moved) { return Placed(v, moved) - Placed({0, 0, 0}, moved); }

TEST_F(CurveClipTest, ACutKeepsItsSideTheSameInAnyPlacement) {
  // The cutting line runs up x = 1; v = (2, 0, 0) keeps what lies before
  // x = 1 + 2 (dot(p - L0, v) < dot(v, v)).
  struct Case {
    const char* what;
    Pt3D a, b;
    std::uint8_t deleted;
    std::vector<std::pair<Pt3D, Pt3D>> kept;
    bool whole;  // passed on as it is
  } const cases[] = {
      {"wholly on the kept side", {-5, 1, 0}, {-3, 2, 0}, 0, {{{-5, 1, 0}, {-3, 2, 0}}}, true},
      {"beyond the kept side", {4, 1, 0}, {6, 1, 0}, 0, {}, false},
      {"across the line, both pieces kept", {-3, 5, 0}, {2, 5, 0}, 2, {{{-3, 5, 0}, {1, 5, 0}}, {{1, 5, 0}, {2, 5, 0}}},
       false},
      {"across the line, the far piece dropped", {-3, 5, 0}, {9, 5, 0}, 2, {{{-3, 5, 0}, {1, 5, 0}}}, false},
  };
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved" : "in place");
    Owned cut = Line(Placed({1, 0, 0}, moved), Placed({1, 10, 0}, moved));
    const Pt3D v = PlacedVector({2, 0, 0}, moved);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Held by a plain pointer because the clipping may free the curve; an Owned would then free
      // it again.
      EntData* curve = LineClass::ConstructFromTwoPoints(Placed(c.a, moved), Placed(c.b, moved));
      zolList in, out;
      in.Add(curve);
      // A curve beyond the kept side is freed by the clipping.
      const bool freed = c.kept.empty();
      // Measured from (1, 0, 0), the curve starting at (4, 1, 0) gives 3 * 2 = 6, not below 4, and
      // is dropped. A crossing curve is split at x = 1 first: the piece up to x = 2 reaches only 2
      // and stays, while the one up to x = 9 reaches 16 and goes.
      ClipCurvesByLine(in, &out, cut.get(), v);
      const std::vector<EntData*> kept = Entries(out);
      ASSERT_EQ(kept.size(), c.kept.size());
      // A freed curve's header must not be read, so its mark goes unchecked.
      if (!freed) {
        EXPECT_EQ(curve->Header.Deleted, c.deleted);
      }
      for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_LT(Pt3DDistance(CurveClipAt(kept[i], 0), Placed(c.kept[i].first, moved)), 1e-6);
        EXPECT_LT(Pt3DDistance(CurveClipAt(kept[i], 1), Placed(c.kept[i].second, moved)), 1e-6);
        if (kept[i] != curve) delete kept[i];
      }
      if (c.whole) {
        EXPECT_EQ(kept[0], curve);
      }
      if (!freed) delete curve;
    }
  }
}

TEST_F(CurveClipTest, ACutPassesTheSegmentsOfASegmentLineOn) {
  Owned cut = Line({1, 0, 0}, {1, 10, 0});
  Owned segments = SegmentLine({{-1, 0, 0}, {-1, 3, 0}, {20, 0, 0}, {30, 0, 0}});
  zolList in, out;
  in.Add(segments.get());
  ClipCurvesByLine(in, &out, cut.get(), {2, 0, 0});
  EXPECT_EQ(segments->Header.Deleted, 1);
  // The second segment starts at x = 20, where the dot product is 38, far over the limit of 4, and
  // still comes through.
  EXPECT_EQ(out.Count(), 2) << "without a side test";
  for (EntData* e : Entries(out)) delete e;
}

}  // namespace
