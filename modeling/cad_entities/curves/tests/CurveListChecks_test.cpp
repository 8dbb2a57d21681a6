// Curve lists checked for overlapping curves and for one plane, the
// offender drawn at double weight, and curves found again in a list.
#include "cad_entities/curves/CurveListChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/curves/tests/curve_fixtures.h"

namespace {

using namespace curvetest;

// Fills the list with raw pointers in the order given. The Owned handles in the tests keep the
// curves alive, so they must outlive every use of the list. The order counts, since the searches
// below answer with the first fitting curve.
zolList CurveListChecksListOf(const std::vector<EntData*>& items) {
  zolList list;
  for (EntData* e : items) list.Add(e);
  return list;
}

// What the drawing was asked to draw, with the pen weight at the time.
struct Drawn {
  EntData* entity;
  // Copied at the moment of drawing, since the checks put the pen weight back before they return
  // and the entity alone would no longer show it.
  float weight;
};
// A global, because the drawing hook below captures nothing; it outlives a single test and so has
// to be cleared before each count.
std::vector<Drawn> gDrawn;

class CurveListTest : public CurvePairTest {
 protected:
  void SetUp() override {
    CurvePairTest::SetUp();
    saved = GetEntityDrawing();
    EntityDrawing drawing;
    // Reads the weight inside the call, while the highlight is still in force. The other members
    // of the drawing table keep their defaults.
    drawing.draw = [](EntData* e, short) { gDrawn.push_back({e, e->Header.Pen.GetWeight()}); };
    SetEntityDrawing(drawing);
    gDrawn.clear();
  }
  // The drawing table is set through free functions and outlasts the fixture, so without this
  // later tests would go on recording into gDrawn.
  void TearDown() override { SetEntityDrawing(saved); }
  EntityDrawing saved;
};

// Each pair goes through CurvesOverlap directly and then through FindOverlap as a list of two, and
// both must give the same answer. The second curve of the list is the one expected to be drawn.
TEST_F(CurveListTest, OverlapsAndTheSecondCurveHighlighted) {
  struct Case {
    const char* what;
    Owned a, b;
    short overlap;
  };
  std::vector<Case> cases;
  // The lines share only the point x = 4; touching at an end is no overlap.
  cases.push_back({"lines in a row", Line({0, 0, 0}, {4, 0, 0}), Line({4, 0, 0}, {8, 0, 0}), 0});
  cases.push_back({"lines sharing a stretch", Line({0, 0, 0}, {4, 0, 0}), Line({2, 0, 0}, {8, 0, 0}), 1});
  // The short line covers 0.5 of 40, one eightieth of the long one, so a check that sampled the
  // long line coarsely would step over it.
  cases.push_back({"a short line on a long one", Line({0, 0, 0}, {40, 0, 0}), Line({1, 0, 0}, {1.5, 0, 0}), 1});
  cases.push_back({"crossing lines", Line({0, 0, 0}, {4, 0, 0}), Line({1, -1, 0}, {1, 1, 0}), 0});
  cases.push_back({"an arc on its circle", Circle({0, 0, 0}, 2), Arc({0, 0, 0}, 2, 10, 80), 1});
  cases.push_back({"arcs end to end", Arc({0, 0, 0}, 2, 0, 90), Arc({0, 0, 0}, 2, 90, 180), 0});
  // The three points lie on one straight line, so the spline runs along x from 0 to 4 and covers
  // the line from 1 to 3. The geometry decides, not the kind.
  cases.push_back({"a B-spline along a line", Through({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}), Line({1, 0, 0}, {3, 0, 0}),
                   1});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CurvesOverlap(c.a.get(), c.b.get()), c.overlap);
    zolList list = CurveListChecksListOf({c.a.get(), c.b.get()});
    gDrawn.clear();
    // Taken before the check, so that the last comparison can tell whether the pen was put back:
    // with weight w, w is read here, 2w is recorded and w must be found again.
    const float weight = c.b->Header.Pen.GetWeight();
    EXPECT_EQ(CurveList::FindOverlap(&list, 1), c.overlap);
    ASSERT_EQ(gDrawn.size(), c.overlap ? 1u : 0u);
    if (c.overlap) {
      EXPECT_EQ(gDrawn[0].entity, c.b.get());
      EXPECT_FLOAT_EQ(gDrawn[0].weight, 2 * weight);
      EXPECT_FLOAT_EQ(c.b->Header.Pen.GetWeight(), weight) << "the pen is put back";
    }
  }
}

TEST_F(CurveListTest, OnePlaneAndTheOffenderHighlighted) {
  Owned line = Line({0, 0, 0}, {4, 0, 0});
  Owned flat = Circle({1, 1, 0}, 1);
  // The normal points along x, so this circle stands in the plane x = 0, which the line along x
  // only pierces at the origin.
  Owned tilted = Arc({0, 0, 0}, 2, 0, 360, {1, 0, 0}, {0, 1, 0});
  Owned wave = Through({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  zolList together = CurveListChecksListOf({line.get(), flat.get(), wave.get()});
  EXPECT_EQ(CurveList::IsCoplanar(&together, 1), 1);
  EXPECT_TRUE(gDrawn.empty());
  zolList apart = CurveListChecksListOf({line.get(), tilted.get()});
  EXPECT_EQ(CurveList::IsCoplanar(&apart, 1), 0);
  ASSERT_EQ(gDrawn.size(), 1u);
  EXPECT_EQ(gDrawn[0].entity, tilted.get());
  // The right side reads the pen after the check. Had the doubled weight stayed on the entity, it
  // would give four times the original, not two.
  EXPECT_FLOAT_EQ(gDrawn[0].weight, 2 * tilted->Header.Pen.GetWeight());
  gDrawn.clear();
  EXPECT_EQ(CurveList::IsCoplanar(&apart, 0), 0);
  EXPECT_TRUE(gDrawn.empty()) << "nothing drawn unless asked";

  struct Case {
    const char* what;
    Owned a, b;
    short coplanar;
  };
  std::vector<Case> cases;
  // Parallel directions give no cross product to use as a normal; the plane has to come from the
  // offset (0, 1, 5) between the lines.
  cases.push_back({"parallel lines", Line({0, 0, 0}, {4, 0, 0}), Line({0, 1, 5}, {4, 1, 5}), 1});
  cases.push_back({"crossing lines", Line({0, 0, 0}, {4, 0, 0}), Line({1, -1, 0}, {1, 1, 0}), 1});
  cases.push_back({"skew lines", Line({0, 0, 0}, {4, 0, 0}), Line({1, -1, 1}, {1, 1, 1}), 0});
  cases.push_back({"circles in one plane", Circle({0, 0, 0}, 1), Circle({5, 0, 0}, 2), 1});
  // The normals agree and only the heights 0 and 3 differ, so comparing normals is not enough.
  cases.push_back({"circles in parallel planes", Circle({0, 0, 0}, 1), Arc({0, 0, 3}, 1, 0, 360), 0});
  cases.push_back({"circle and a standing one", Circle({0, 0, 0}, 1), Arc({0, 0, 0}, 2, 0, 360, {1, 0, 0}, {0, 1, 0}),
                   0});
  cases.push_back({"line in a circle's plane", Line({0, 0, 0}, {4, 4, 0}), Circle({0, 0, 0}, 1), 1});
  cases.push_back({"line crossing a circle's plane", Line({0, 0, 0}, {0, 0, 4}), Circle({0, 0, 0}, 1), 0});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CurvesCoplanar(c.a.get(), c.b.get()), c.coplanar);
    // The answer must not depend on the order of the curves, which matters where a line meets a
    // circle and only one of them has a plane of its own.
    EXPECT_EQ(CurvesCoplanar(c.b.get(), c.a.get()), c.coplanar);
  }
}

// SameCurveGeometry(a, b) is one-sided: it asks whether b lies on a. The steps below build on each
// other, because changes of pattern, edge id and owner stay on the curves.
TEST_F(CurveListTest, CurvesFoundAgainInAList) {
  Owned curve = Line({0, 0, 0}, {4, 0, 0});
  Owned same = Line({4, 0, 0}, {0, 0, 0});
  Owned part = Line({1, 0, 0}, {2, 0, 0});
  Owned other = Line({0, 3, 0}, {4, 3, 0});
  EXPECT_EQ(SameCurveGeometry(curve.get(), curve.get()), 0) << "not with itself";
  EXPECT_EQ(SameCurveGeometry(curve.get(), nullptr), 0);
  // The same line run backwards still counts; direction plays no part.
  EXPECT_EQ(SameCurveGeometry(curve.get(), same.get()), 1);
  EXPECT_EQ(SameCurveGeometry(curve.get(), part.get()), 1) << "b lies on a";
  EXPECT_EQ(SameCurveGeometry(part.get(), curve.get()), 0);
  Owned circle = Circle({0, 0, 0}, 4);
  EXPECT_EQ(SameCurveGeometry(curve.get(), circle.get()), 0) << "another kind";
  same->Header.Pen.SetPattern(3);
  EXPECT_EQ(SameCurveGeometry(curve.get(), same.get()), 0) << "another line pattern";

  // None of the three holds the line from 0 to 4: the first lies at y = 3, the second now has
  // another pattern and the third covers only 1 to 2.
  zolList list = CurveListChecksListOf({other.get(), same.get(), part.get()});
  EXPECT_EQ(AnyCurveMatches(&list, curve.get()), 0) << "the list's curves do not hold the whole line";
  zolList holding = CurveListChecksListOf({other.get(), curve.get()});
  // The curve at y = 3 comes first and is free, yet the second one is returned, so a match by
  // geometry goes before the fallback tested next.
  EXPECT_EQ(FindMatchingCurve(part.get(), &holding), curve.get()) << "by geometry";
  EXPECT_EQ(FindMatchingCurve(curve.get(), &list), other.get()) << "no geometry: the first free one without edge id";
  // With equal ids the third curve of the list wins over the first, which the fallback had just
  // returned.
  static_cast<CurveClass*>(part.get())->edgeId = 77;
  static_cast<CurveClass*>(curve.get())->edgeId = 77;
  EXPECT_EQ(FindMatchingCurve(curve.get(), &list), part.get()) << "by edge id";
  part->Header.Owner = 5;
  // The curve at y = 3 is still free, but a sought curve that has an edge id no longer falls back
  // to it.
  EXPECT_EQ(FindMatchingCurve(curve.get(), &list), nullptr) << "owned curves are not free";
}

TEST(CurveLineDistances, EndlessLines) {
  struct Case {
    const char* what;
    Pt3D dA, pA, dB, pB;
    double distance;
  };
  // Each line is a direction and then a point on it. The skew pair crosses in plan at (5, 0) and
  // stays 2 apart in z. The parallel pair has opposite directions of unequal length, and of the
  // offset (3, 4) only the 4 across the line counts. A zero direction turns a line into its point,
  // here 3 from the x axis.
  const Case cases[] = {
      {"skew", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {5, 5, 2}, 2},
      {"crossing", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {5, 5, 0}, 0},
      {"parallel", {1, 0, 0}, {0, 0, 0}, {-2, 0, 0}, {3, 4, 0}, 4},
      {"a point for a line", {0, 0, 0}, {0, 3, 0}, {1, 0, 0}, {0, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(LineLineDistance(c.dA, c.pA, c.dB, c.pB), c.distance, 1e-12);
  }
  // With a zero direction the distance is measured to the line's point, here from (1, 1) to the
  // origin.
  EXPECT_NEAR(PointLineDistance({1, 1, 0}, {0, 0, 0}, {0, 0, 0}), std::sqrt(2.0), 1e-12);
}

}  // namespace
