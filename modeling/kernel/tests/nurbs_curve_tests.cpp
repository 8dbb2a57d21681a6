// NURBS forms: checked before any edge is made, made into edges that follow
// the rational geometry, and read back from edges of any curve kind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kernel/FaceQueries.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

// A quarter of the unit circle about the origin in the XY plane.
kern::NurbsCurve QuarterCircle() {
  kern::NurbsCurve c;
  c.degree = 2;
  c.rational = true;
  c.poles = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // The middle weight is the cosine of 45 degrees, which turns the parabola of the three poles
  // into the circle: at t = 0.5, x is (0.25 + 0.5 * 0.7071) / (0.25 + 0.5 * 0.7071 + 0.25) =
  // 0.6036 / 0.8536 = 0.7071, y is the same, and the radius is 1.
  c.weights = {1, std::sqrt(0.5), 1};
  // The full knot form holds poles + degree + 1 values, here 3 + 2 + 1 = 6, with each end value
  // repeated degree + 1 times so that the curve starts and ends on its outer poles.
  c.knots = {0, 0, 0, 1, 1, 1};
  return c;
}

double Radius(const kern::Pt& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

TEST(KernelNurbs, RationalFormMakesATrueCircularEdge) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::EdgeFromNurbs(QuarterCircle(), body).ok());
  const kern::Ref edge = kern::Edges(*body).front();
  // Without its weights the curve would pass through (0.75, 0.75) at t = 0.5, a radius of 1.06, so
  // the tight tolerance tells a rational edge from a polynomial one.
  for (double t : {0.0, 0.1, 0.37, 0.5, 0.9, 1.0}) {
    kern::Pt p;
    ASSERT_TRUE(kern::EdgePointAt(edge, t, p).ok());
    EXPECT_NEAR(Radius(p), 1.0, 1e-12) << t;
  }
  kern::NurbsCurve back;
  ASSERT_TRUE(kern::NurbsOfEdge(edge, back).ok());
  EXPECT_EQ(back.degree, 2);
  EXPECT_TRUE(back.rational);
  ASSERT_EQ(back.poles.size(), 3u);
  EXPECT_NEAR(back.weights[1], std::sqrt(0.5), 1e-15);
  EXPECT_EQ(back.knots, (std::vector<double>{0, 0, 0, 1, 1, 1}));
}

TEST(KernelNurbs, ShortKnotFormGainsItsOuterKnots) {
  kern::NurbsCurve c = QuarterCircle();
  // The short form leaves out the first and the last knot, so it holds poles + degree - 1 = 4
  // values; reading the edge back has to give the full 6.
  c.knots = {0, 0, 1, 1};
  kern::BodyPtr body;
  ASSERT_TRUE(kern::EdgeFromNurbs(c, body).ok());
  kern::NurbsCurve back;
  ASSERT_TRUE(kern::NurbsOfEdge(kern::Edges(*body).front(), back).ok());
  EXPECT_EQ(back.knots.size(), 6u);
}

TEST(KernelNurbs, InconsistentFormsNeverReachTheLibrary) {
  struct Case {
    const char* name;
    // A captureless lambda converts to this plain function pointer, so the cases can't depend on
    // local state.
    void (*spoil)(kern::NurbsCurve&);
  };
  const Case cases[] = {
      {"degree 0", [](kern::NurbsCurve& c) { c.degree = 0; }},
      {"degree beyond the library", [](kern::NurbsCurve& c) { c.degree = 40; }},
      {"too few control points", [](kern::NurbsCurve& c) { c.poles.pop_back(), c.weights.pop_back(); }},
      {"knot count off", [](kern::NurbsCurve& c) { c.knots.push_back(1); }},
      {"decreasing knots", [](kern::NurbsCurve& c) { c.knots = {0, 0, 0, 1, 0.5, 1}; }},
      {"knots span nothing", [](kern::NurbsCurve& c) { c.knots = {1, 1, 1, 1, 1, 1}; }},
      {"NaN knot", [](kern::NurbsCurve& c) { c.knots[3] = std::nan(""); }},
      {"zero weight", [](kern::NurbsCurve& c) { c.weights[1] = 0; }},
      {"negative weight", [](kern::NurbsCurve& c) { c.weights[0] = -1; }},
      {"weights missing", [](kern::NurbsCurve& c) { c.weights.clear(); }},
      {"NaN point", [](kern::NurbsCurve& c) { c.poles[1].y = std::nan(""); }},
      {"inner knot repeated too often", [](kern::NurbsCurve& c) {
         // Two more poles make five, and 5 + 2 + 1 = 8 knots follow, so the count agrees; 0.5
         // stands three times, one more than the degree, which would let the curve break there.
         c.poles.push_back({-1, 1, 0}), c.weights.push_back(1);
         c.poles.push_back({-1, 0, 0}), c.weights.push_back(1);
         c.knots = {0, 0, 0, 0.5, 0.5, 0.5, 1, 1};
       }},
  };
  for (const Case& c : cases) {
    // Every case spoils a fresh quarter circle, so no defect carries over into the next one.
    kern::NurbsCurve curve = QuarterCircle();
    c.spoil(curve);
    // The check and the maker are asked separately: the maker has to refuse the same forms by
    // itself and leave the body null.
    EXPECT_FALSE(kern::NurbsProblem(curve).empty()) << c.name;
    kern::BodyPtr body;
    const kern::Outcome made = kern::EdgeFromNurbs(curve, body);
    EXPECT_EQ(made.error, kern::err::BadArgument) << c.name;
    EXPECT_EQ(body, nullptr) << c.name;
  }
}

TEST(KernelNurbs, EdgesOfOtherCurvesReadBackAlongTheirDirection) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block(2, 4, 6, block).ok());
  for (const kern::Ref& edge : kern::Edges(*block)) {
    kern::NurbsCurve c;
    ASSERT_TRUE(kern::NurbsOfEdge(edge, c).ok());
    EXPECT_TRUE(kern::NurbsProblem(c).empty());
    // Fractions 0 and 1 give the ends in the edge's own direction. A form that followed the
    // underlying curve against that direction would have its first and last poles swapped here.
    kern::Pt start, end;
    ASSERT_TRUE(kern::EdgePointAt(edge, 0, start).ok());
    ASSERT_TRUE(kern::EdgePointAt(edge, 1, end).ok());
    EXPECT_NEAR(c.poles.front().x, start.x, 1e-12);
    EXPECT_NEAR(c.poles.front().y, start.y, 1e-12);
    EXPECT_NEAR(c.poles.front().z, start.z, 1e-12);
    EXPECT_NEAR(c.poles.back().x, end.x, 1e-12);
    EXPECT_NEAR(c.poles.back().y, end.y, 1e-12);
    EXPECT_NEAR(c.poles.back().z, end.z, 1e-12);
  }
}

TEST(KernelNurbs, InterpolationHoldsOnlyTheTangentsGiven) {
  const std::vector<kern::Pt> points = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}};
  // The tangent's length differs from 1 on purpose of the check below, which reads its direction
  // and not its size.
  const kern::Pt up{0, 3, 0};
  kern::BodyPtr held, free;
  ASSERT_TRUE(kern::InterpolatedEdge(points, &up, nullptr, held).ok());
  ASSERT_TRUE(kern::InterpolatedEdge(points, nullptr, nullptr, free).ok());
  kern::NurbsCurve a, b;
  ASSERT_TRUE(kern::NurbsOfEdge(kern::Edges(*held).front(), a).ok());
  ASSERT_TRUE(kern::NurbsOfEdge(kern::Edges(*free).front(), b).ok());
  // The second control point lies on the start tangent.
  EXPECT_NEAR(a.poles[1].x, 0, 1e-12);
  // The sign matters as well as the line: a pole at negative y would leave the start point
  // backwards.
  EXPECT_GT(a.poles[1].y, 0);
  // With no tangent given, the curve sets off towards (2, 1, 0), so its second pole moves away
  // from the y axis.
  EXPECT_GT(b.poles[1].x, 0.1);
  for (const kern::NurbsCurve* c : {&a, &b}) {
    EXPECT_NEAR(c->poles.back().x, 4, 1e-12);
    EXPECT_NEAR(c->poles.back().y, 0, 1e-12);
  }

  const kern::Pt zero{0, 0, 0};
  kern::BodyPtr none;
  // Refused in turn: a single point, two equal neighbours, and a tangent of no length, which has
  // no direction. A null tangent means free, a zero one is an error.
  EXPECT_EQ(kern::InterpolatedEdge({{0, 0, 0}}, nullptr, nullptr, none).error, kern::err::BadArgument);
  EXPECT_EQ(kern::InterpolatedEdge({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, nullptr, nullptr, none).error,
            kern::err::BadArgument);
  EXPECT_EQ(kern::InterpolatedEdge(points, &zero, nullptr, none).error, kern::err::BadArgument);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
