// Where two edges meet and how an edge lies against another body.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel/CurveRelations.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"

namespace {

using kerntest::Polyline;

// The unit circle about (cx, 0, 0) in the XY plane, as four rational quarters.
kern::BodyPtr CurveRelationCircle(double cx, double r) {
  // Poles on the circle weigh 1 and the corners of the square around it weigh the square root of a
  // half. The first pole is repeated last to close the curve, which starts at (cx + r, 0, 0) and
  // runs counterclockwise. Nine poles of degree 2 need twelve knots, and each doubled inner knot
  // ends one quarter and begins the next.
  kern::NurbsCurve c;
  c.degree = 2;
  c.rational = true;
  const double w = std::sqrt(0.5);
  c.poles = {{cx + r, 0, 0}, {cx + r, r, 0},   {cx, r, 0},      {cx - r, r, 0}, {cx - r, 0, 0},
             {cx - r, -r, 0}, {cx, -r, 0}, {cx + r, -r, 0}, {cx + r, 0, 0}};
  c.weights = {1, w, 1, w, 1, w, 1, w, 1};
  c.knots = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
  kern::BodyPtr body;
  EXPECT_TRUE(kern::EdgeFromNurbs(c, body).ok());
  return body;
}

// Takes the first edge alone. The zigzag cases expect three hits from it, so Polyline has to
// deliver a whole path as one edge.
kern::Ref CurveRelationEdgeOf(kern::Body& body) { return kern::Edges(body).front(); }

TEST(KernelCurveRelations, MeetingPointsByPairOfCurves) {
  struct Case {
    const char* what;
    kern::BodyPtr a, b;
    std::vector<kern::Pt> expected;
  };
  std::vector<Case> cases;
  cases.push_back({"crossing segments", Polyline({{0, 0, 0}, {4, 0, 0}}), Polyline({{1, -1, 0}, {1, 1, 0}}), {{1, 0, 0}}});
  cases.push_back({"parallel segments", Polyline({{0, 0, 0}, {4, 0, 0}}), Polyline({{0, 1, 0}, {4, 1, 0}}), {}});
  cases.push_back({"skew segments", Polyline({{0, 0, 0}, {4, 0, 0}}), Polyline({{1, -1, 1}, {1, 1, 1}}), {}});
  cases.push_back({"ends touching", Polyline({{0, 0, 0}, {4, 0, 0}}), Polyline({{4, 0, 0}, {4, 3, 0}}), {{4, 0, 0}}});
  // The segments share x from 2 to 4, and such a stretch is reported by its two ends.
  cases.push_back({"segments sharing a stretch", Polyline({{0, 0, 0}, {4, 0, 0}}), Polyline({{2, 0, 0}, {6, 0, 0}}),
                   {{2, 0, 0}, {4, 0, 0}}});
  cases.push_back({"line through a circle", Polyline({{-5, 0, 0}, {5, 0, 0}}), CurveRelationCircle(0, 2), {{-2, 0, 0}, {2, 0, 0}}});
  // A touch counts as one point, so a solver that returns the double root twice fails the size
  // check.
  cases.push_back({"line touching a circle", Polyline({{-5, 2, 0}, {5, 2, 0}}), CurveRelationCircle(0, 2), {{0, 2, 0}}});
  // The circles meet halfway between their centres at x = 1.5, where y squared is 4 - 2.25 = 1.75.
  cases.push_back({"two circles", CurveRelationCircle(0, 2), CurveRelationCircle(3, 2), {{1.5, std::sqrt(1.75), 0}, {1.5, -std::sqrt(1.75), 0}}});
  cases.push_back({"zigzag across a line", Polyline({{0, -1, 0}, {1, 1, 0}, {2, -1, 0}, {3, 1, 0}}),
                   Polyline({{-1, 0, 0}, {4, 0, 0}}), {{0.5, 0, 0}, {1.5, 0, 0}, {2.5, 0, 0}}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<kern::Pt> out;
    ASSERT_TRUE(kern::IntersectCurves(CurveRelationEdgeOf(*c.a), CurveRelationEdgeOf(*c.b), 1e-6, out).ok());
    // The order of the points is left open. Equal counts, with each expected point found and the
    // expected points well apart, still pair them one to one.
    ASSERT_EQ(out.size(), c.expected.size());
    for (const kern::Pt& e : c.expected) {
      bool found = false;
      for (const kern::Pt& p : out) found = found || std::hypot(p.x - e.x, p.y - e.y, p.z - e.z) < 1e-6;
      EXPECT_TRUE(found) << e.x << " " << e.y;
    }
  }
}

TEST(KernelCurveRelations, PlaneCutsAlongTheEdge) {
  auto zigzag = Polyline({{0, -1, 0}, {1, 1, 0}, {2, -1, 0}, {3, 1, 0}});
  std::vector<kern::Pt> out;
  // The plane is given by a point and a normal, here y = 0. Unlike the meeting points above, these
  // hits are checked by index, so they must come in order along the edge.
  ASSERT_TRUE(kern::EdgePlaneHits(CurveRelationEdgeOf(*zigzag), {0, 0, 0}, {0, 1, 0}, out).ok());
  ASSERT_EQ(out.size(), 3u);
  EXPECT_NEAR(out[0].x, 0.5, 1e-9);
  EXPECT_NEAR(out[2].x, 2.5, 1e-9);
  auto circle = CurveRelationCircle(0, 2);
  // The vector still holds three points from the zigzag, so a size of two also shows that old
  // results are replaced.
  ASSERT_TRUE(kern::EdgePlaneHits(CurveRelationEdgeOf(*circle), {0, 0, 0}, {1, 0, 0}, out).ok());
  EXPECT_EQ(out.size(), 2u);
  // A plane that misses succeeds with an empty list, whereas a zero normal below is an error.
  ASSERT_TRUE(kern::EdgePlaneHits(CurveRelationEdgeOf(*circle), {5, 0, 0}, {1, 0, 0}, out).ok());
  EXPECT_TRUE(out.empty()) << "beyond the circle";
  EXPECT_FALSE(kern::EdgePlaneHits(CurveRelationEdgeOf(*circle), {0, 0, 0}, {0, 0, 0}, out).ok()) << "no normal";
}

TEST(KernelCurveRelations, EdgeThroughTheFacesOfABody) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block(kern::Pt{0, 0, 0}, kern::Pt{2, 2, 2}, block).ok());
  struct Case {
    const char* what;
    std::vector<kern::Pt> path;
    // The most points the call may return. Running out of room still counts as success and keeps
    // the first hit along the edge.
    int room;
    // The paths run parallel to x, so x alone identifies a hit. The first path runs towards -x and
    // so meets x = 2 before x = 0.
    std::vector<double> xs;
  } const cases[] = {
      {"through two faces, in order along the edge", {{5, 1, 1}, {-3, 1, 1}}, 50, {2, 0}},
      {"room for one", {{-3, 1, 1}, {5, 1, 1}}, 1, {0}},
      {"beside the block", {{-3, 5, 1}, {5, 5, 1}}, 50, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto edge = Polyline(c.path);
    std::vector<kern::Pt> out;
    ASSERT_TRUE(kern::EdgeFaceIntersect(CurveRelationEdgeOf(*edge), *block, c.room, out).ok());
    ASSERT_EQ(out.size(), c.xs.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i].x, c.xs[i], 1e-7);
  }
}

TEST(KernelCurveRelations, EdgeLyingAgainstAnother) {
  struct Case {
    const char* what;
    kern::BodyPtr edge, other;
    kern::EdgeContact contact;
  };
  std::vector<Case> cases;
  cases.push_back({"apart", Polyline({{0, 0, 0}, {4, 0, 0}}), Polyline({{0, 1, 0}, {4, 1, 0}}), kern::EdgeContact::Apart});
  cases.push_back({"crossing", Polyline({{0, 0, 0}, {4, 0, 0}}), Polyline({{1, -1, 0}, {1, 1, 0}}),
                   kern::EdgeContact::Points});
  cases.push_back({"half on the other", Polyline({{0, 0, 0}, {4, 0, 0}}), Polyline({{2, 0, 0}, {9, 0, 0}}),
                   kern::EdgeContact::Stretch});
  // The shared stretch is 0.2 of a length of 40, half a percent, so coarse sampling along the edge
  // could step over it.
  cases.push_back({"short one inside", Polyline({{0, 0, 0}, {40, 0, 0}}), Polyline({{1, 0, 0}, {1.2, 0, 0}}),
                   kern::EdgeContact::Stretch});
  // The other edge runs the opposite way, which must not matter: Within asks that the whole edge
  // lies on the other.
  cases.push_back({"the same", Polyline({{0, 0, 0}, {4, 0, 0}}), Polyline({{4, 0, 0}, {0, 0, 0}}),
                   kern::EdgeContact::Within});
  cases.push_back({"arc on its circle", CurveRelationCircle(0, 2), CurveRelationCircle(0, 2), kern::EdgeContact::Within});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::EdgeRelationRecord r;
    ASSERT_TRUE(kern::EdgeRelation(CurveRelationEdgeOf(*c.edge), *c.other, 1e-6, r).ok());
    EXPECT_EQ(r.contact, c.contact);
  }
  kern::EdgeRelationRecord r;
  auto line = Polyline({{0, 0, 0}, {4, 0, 0}});
  // A null edge and a zero tolerance must come back as errors and not as Apart.
  EXPECT_FALSE(kern::EdgeRelation(kern::Ref{}, *line, 1e-6, r).ok()) << "no edge";
  EXPECT_FALSE(kern::EdgeRelation(CurveRelationEdgeOf(*line), *line, 0, r).ok()) << "no tolerance";
}

}  // namespace
