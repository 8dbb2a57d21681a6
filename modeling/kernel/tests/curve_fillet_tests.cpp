// Fillet arcs between two edges in a plane.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/CurveFillet.h"
#include "kernel/CurveEval.h"
#include "kernel/EdgeConics.h"
#include "kernel/Topology.h"
#include "kernel_fixture.h"

namespace {

using kerntest::Segment;

double CurveFilletDistance(const kern::Pt& a, const kern::Pt& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The edges lie on the x and y axes, so an arc of radius 1 touching both has its centre at (±1,
// ±1), and the picks choose the signs. The third case picks points 0.1 off the edges, so a pick
// need not lie on its edge.
TEST(CurveFillet, ArcInThePickedCornerOfCrossingEdges) {
  kern::BodyPtr across = Segment({-5, 0, 0}, {5, 0, 0}), up = Segment({0, -5, 0}, {0, 5, 0});
  const kern::Ref a = kern::FirstEdge(*across), b = kern::FirstEdge(*up);
  struct Case {
    kern::Pt pickA, pickB, centre;
  };
  for (const Case& c : {Case{{3, 0, 0}, {0, 3, 0}, {1, 1, 0}}, Case{{-3, 0, 0}, {0, 3, 0}, {-1, 1, 0}},
                        Case{{4, 0.1, 0}, {0.1, -2, 0}, {1, -1, 0}}}) {
    // The centre folds into one number that tells the cases apart: 11, -9 and 9.
    SCOPED_TRACE(c.centre.x * 10 + c.centre.y);
    kern::BodyPtr arc;
    ASSERT_TRUE(kern::CurveFillet(a, b, 1, c.pickA, c.pickB, arc).ok());
    kern::EllipseForm form;
    ASSERT_TRUE(kern::EdgeEllipse(kern::FirstEdge(*arc), form).ok());
    // A ratio of 1 makes the ellipse a circle, so the length of its major axis is the fillet
    // radius.
    EXPECT_NEAR(form.ratio, 1, 1e-9);
    EXPECT_LT(CurveFilletDistance(form.centre, c.centre), 1e-6);
    EXPECT_NEAR(std::hypot(form.majorAxis.x, form.majorAxis.y, form.majorAxis.z), 1, 1e-6);
    double length = 0;
    ASSERT_TRUE(kern::EdgeLengthBetween(kern::FirstEdge(*arc), 0, 1, length).ok());
    EXPECT_NEAR(length, std::acos(-1.0) / 2, 1e-6) << "a quarter turn between square edges";
  }
  // The edges are left whole.
  double length = 0;
  // All three cases used the same two edges, so trimming by any of them would show here.
  ASSERT_TRUE(kern::EdgeLengthBetween(a, 0, 1, length).ok());
  EXPECT_NEAR(length, 10, 1e-9);
}

TEST(CurveFillet, RefusedWhereNoArcFits) {
  kern::BodyPtr across = Segment({-5, 0, 0}, {5, 0, 0}), beside = Segment({-5, 3, 0}, {5, 3, 0});
  // At y = 0 the tilted edge is at z = 2.5, so it passes over the x axis without meeting it.
  kern::BodyPtr tilted = Segment({0, -5, 1}, {0, 5, 4}), up = Segment({0, -5, 0}, {0, 5, 0});
  const kern::Ref a = kern::FirstEdge(*across);
  kern::BodyPtr arc;
  EXPECT_FALSE(kern::CurveFillet(a, kern::FirstEdge(*beside), 1, {0, 0, 0}, {0, 3, 0}, arc).ok());
  EXPECT_FALSE(kern::CurveFillet(a, kern::FirstEdge(*tilted), 1, {3, 0, 0}, {0, 3, 2}, arc).ok());
  EXPECT_FALSE(kern::CurveFillet(a, kern::FirstEdge(*up), 0, {3, 0, 0}, {0, 3, 0}, arc).ok());
  // NaN fails every ordered comparison, so a plain test for radius <= 0 would let it through.
  EXPECT_FALSE(kern::CurveFillet(a, kern::FirstEdge(*up), std::nan(""), {3, 0, 0}, {0, 3, 0}, arc).ok());
  EXPECT_EQ(arc, nullptr);
}

}  // namespace
