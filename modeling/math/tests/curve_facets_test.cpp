// B-spline points without the kernel, and the faceter that steps along a
// curve by chord height and tangent turn.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "math/BSplinePoint.h"
#include "math/TangentFacets.h"

namespace {

// Positions are held to this tolerance, as are the slopes of the straight-legged polygon; the
// slopes of the rational circle get 1e-9 and the difference quotient 1e-4.
constexpr double kTol = 1e-12;

void ExpectNear(const Pt3D& a, const Pt3D& b, double tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(BSplinePoint, RationalQuarterCircleStaysOnTheCircleWithItsTangent) {
  // The middle weight is the cosine of half the 90 degree sweep. With weight 1 the curve would be
  // a parabola, whose point at t = 0.5 is (1.5, 1.5, 0), about 2.12 from the origin instead of 2.
  const double w = std::sqrt(0.5);
  const std::vector<Pt3D> points = {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  const std::vector<double> knots = {0, 0, 0, 1, 1, 1}, weights = {1, w, 1};
  const BSplinePoint curve(2, knots, points, weights);
  ASSERT_TRUE(curve.Sound());
  for (double t : {0.0, 0.1, 0.5, 0.77, 1.0}) {
    SCOPED_TRACE(t);
    Pt3D p, d;
    ASSERT_TRUE(curve.At(t, p, d));
    EXPECT_NEAR(p.Length(), 2, kTol);
    EXPECT_NEAR(Pt3DDot(p, d), 0, 1e-9) << "the tangent is square to the radius";
    EXPECT_GT(Pt3DCross(p, d).z, 0) << "and runs counter-clockwise";
  }
  Pt3D p, d;
  ASSERT_TRUE(curve.At(0, p, d));
  // At a clamped start the slope is degree * (w1 / w0) * (P1 - P0) over the knot span: 2 * w * (0,
  // 2, 0) / 1 = (0, 4w, 0). This fixes the length of the derivative, which the loop's sign and
  // angle checks leave open.
  ExpectNear(d, {0, 4 * w, 0}, 1e-9);
}

// A cubic Bezier against its own formula, and the derivative against a
// difference quotient.
TEST(BSplinePoint, CubicMatchesTheBezierFormAndItsSlope) {
  const std::vector<Pt3D> points = {{0, 0, 0}, {1, 3, 0}, {3, -1, 2}, {4, 1, 0}};
  const std::vector<double> knots = {0, 0, 0, 0, 2, 2, 2, 2};
  const BSplinePoint curve(3, knots, points, {});
  ASSERT_TRUE(curve.Sound());
  EXPECT_EQ(curve.First(), 0);
  EXPECT_EQ(curve.Last(), 2);
  for (double t : {0.0, 0.3, 1.0, 1.9}) {
    SCOPED_TRACE(t);
    // The knots run from 0 to 2 while the Bezier form wants 0 to 1. A derivative that forgot this
    // scaling would come out twice too large against the quotient, which steps in t.
    const double s = t / 2, r = 1 - s;
    const Pt3D bezier = (r * r * r) * points[0] + (3 * r * r * s) * points[1] + (3 * r * s * s) * points[2] +
                        (s * s * s) * points[3];
    Pt3D p, d, q, unused;
    ASSERT_TRUE(curve.At(t, p, d));
    ExpectNear(p, bezier, kTol);
    // The samples stop at 1.9 so that the step ahead stays inside the range; at t = 2 it would be
    // held at the end and the quotient would be 0.
    ASSERT_TRUE(curve.At(t + 1e-6, q, unused));
    ExpectNear(d, 1e6 * (q - p), 1e-4);
  }
}

TEST(BSplinePoint, AtAKnotBelowTakesTheSpanThatEndsThere) {
  const std::vector<Pt3D> points = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}};
  // Three points of degree 1 need 3 + 1 + 1 = 5 knots. The spans 0 to 1 and 1 to 2 each carry one
  // leg, so at t = 1 the slope is (2, 0, 0) from below and (0, 3, 0) from above, while the point
  // is the same.
  const std::vector<double> knots = {0, 0, 1, 2, 2};
  const BSplinePoint polygon(1, knots, points, {});
  ASSERT_TRUE(polygon.Sound());
  EXPECT_EQ(polygon.Breaks(), (std::vector<double>{0, 1, 2}));
  Pt3D p, below, above;
  ASSERT_TRUE(polygon.At(1, p, below, true));
  ASSERT_TRUE(polygon.At(1, p, above, false));
  ExpectNear(p, {2, 0, 0}, kTol);
  ExpectNear(below, {2, 0, 0}, kTol);
  ExpectNear(above, {0, 3, 0}, kTol);
  // The range's end is reached from below; beyond the range is its end.
  ASSERT_TRUE(polygon.At(2, p, below, true));
  ExpectNear(below, {0, 3, 0}, kTol);
  ASSERT_TRUE(polygon.At(5, p, above));
  ExpectNear(p, {2, 3, 0}, kTol);
}

TEST(BSplinePoint, DescriptionsThatDoNotFitAreNotSound) {
  const std::vector<Pt3D> three = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  struct Case {
    const char* name;
    int degree;
    std::vector<double> knots, weights;
  };
  const double inf = INFINITY;
  // With the three points used here, degree 2 needs 3 + 2 + 1 = 6 knots, so four are too few. The
  // empty first span has the right count for degree 1, 5 knots, but its range starts with knots 0
  // and 0, a span of no length.
  const Case cases[] = {
      {"degree 0", 0, {0, 1, 2}, {}},
      {"degree above the points", 3, {0, 0, 0, 0, 1, 1, 1}, {}},
      {"degree past the most", BSplinePoint::kMostDegree + 1, {}, {}},
      {"short knots", 2, {0, 0, 1, 1}, {}},
      {"falling knots", 2, {0, 0, 1, 0.5, 1, 1}, {}},
      {"an infinite knot", 2, {0, 0, 0, inf, inf, inf}, {}},
      {"an empty first span", 1, {0, 0, 0, 1, 1}, {}},
      {"a weight of 0", 2, {0, 0, 0, 1, 1, 1}, {1, 0, 1}},
      {"too few weights", 2, {0, 0, 0, 1, 1, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    const BSplinePoint curve(c.degree, c.knots, three, c.weights);
    EXPECT_FALSE(curve.Sound()) << c.name;
    Pt3D p, d;
    // An unsound curve still answers calls: At reports failure and Breaks is empty.
    EXPECT_FALSE(curve.At(0.5, p, d)) << c.name;
    EXPECT_TRUE(curve.Breaks().empty()) << c.name;
  }
}

// A circle of radius r about the origin, by angle.
CurvePointAndDerivative Circle(double r) {
  // The closure holds its own copy of r, so it outlives the call. A circle has the same slope on
  // both sides of any t, which is why the side flag goes unnamed and unused.
  return [r](double t, bool, Pt3D& p, Pt3D& d) {
    p = {r * std::cos(t), r * std::sin(t), 0};
    d = {-r * std::sin(t), r * std::cos(t), 0};
    return true;
  };
}

// The greatest gap between an arc and its chord, found at the middle of the step.
double Sagitta(double r, double step) { return r * (1 - std::cos(step / 2)); }

TEST(TangentFacets, EachStepKeepsWithinTheChordAndTheTurn) {
  struct Case {
    const char* name;
    double radius, chord, sweep;
  };
  // For radius 10 and chord 0.001 the widest step is 2 * acos(0.9999), about 0.0283, far below the
  // turn of 0.35. For radius 0.01 the chord height exceeds the whole circle, so only the turn
  // limits the step.
  const Case cases[] = {
      {"the chord decides", 10, 0.001, 2 * std::numbers::pi},
      {"the turn decides", 0.01, 0.05, 2 * std::numbers::pi},
      {"an arc", 3, 0.01, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TangentFacetLimits limits{c.chord, 0.35, 4000};
    const std::vector<double> breaks = {0, c.sweep};
    std::vector<Pt3D> out;
    ASSERT_TRUE(FacetByTangents(Circle(c.radius), breaks, limits, out));
    // Needed before front, back and the size minus one below, which an empty list would break.
    ASSERT_GE(out.size(), 2u);
    ExpectNear(out.front(), {c.radius, 0, 0}, kTol);
    ExpectNear(out.back(), {c.radius * std::cos(c.sweep), c.radius * std::sin(c.sweep), 0}, kTol);
    // Steps of the circle are angles: each within both limits, and not
    // more than a fifth more points than the fewest that keep them.
    double largest = 0;
    for (std::size_t i = 1; i < out.size(); ++i) {
      // A chord is 2r * sin(step / 2) long, solved here for the step. The min keeps a ratio
      // rounded just above 1 from turning asin into NaN.
      const double step = 2 * std::asin(std::min(1.0, Pt3DDistance(out[i - 1], out[i]) / (2 * c.radius)));
      EXPECT_LE(Sagitta(c.radius, step), c.chord * (1 + 1e-9)) << i;
      EXPECT_LE(step, 0.35 + 1e-9) << i;
      largest = std::max(largest, step);
    }
    // The max matters for the small circle: 1 - 0.05 / 0.01 = -4 is outside acos, and -1 yields a
    // full turn, so 0.35 wins and 18 steps are the fewest. The arc needs 7 steps and may take up
    // to 9.
    const double fewest = std::ceil(c.sweep / std::min(0.35, 2 * std::acos(std::max(-1.0, 1 - c.chord / c.radius))));
    EXPECT_LE(static_cast<double>(out.size() - 1), 1.2 * fewest + 1);
  }
}

TEST(TangentFacets, BreaksKeepTheirPointsAndACornerTakesNoExtraPoints) {
  // Two straight legs meeting square at t = 1.
  const CurvePointAndDerivative corner = [](double t, bool below, Pt3D& p, Pt3D& d) {
    // At t = 1 the flag alone picks the leg, so each leg is seen with its own constant direction
    // and needs no points between its ends.
    const bool first = t < 1 || (t == 1 && below);
    p = first ? Pt3D{t, 0, 0} : Pt3D{1, t - 1, 0};
    d = first ? Pt3D{1, 0, 0} : Pt3D{0, 1, 0};
    return true;
  };
  std::vector<Pt3D> out;
  // The corner is listed twice, yet its point must come out once: three points for the two legs.
  const std::vector<double> breaks = {0, 1, 1, 2};
  ASSERT_TRUE(FacetByTangents(corner, breaks, {}, out));
  ASSERT_EQ(out.size(), 3u);
  ExpectNear(out[1], {1, 0, 0}, kTol);
}

TEST(TangentFacets, RefusesWhatCannotBeFacetedAndLeavesNothing) {
  std::vector<Pt3D> out;
  const std::vector<double> whole = {0, 2 * std::numbers::pi};
  // The curve starts well and gives NaN only past t = 3, while still returning true, so the
  // failure has to be noticed from the value.
  const CurvePointAndDerivative nowhere = [](double t, bool, Pt3D& p, Pt3D& d) {
    p = {t, t > 3 ? NAN : 0, 0};
    d = {1, 0, 0};
    return true;
  };
  struct Case {
    const char* name;
    CurvePointAndDerivative curve;
    std::vector<double> breaks;
    TangentFacetLimits limits;
  };
  // The circle of radius 1000 with chord 1e-6 needs steps of about 9e-5, some 70,000 of them
  // against room for 4000.
  const Case cases[] = {
      {"no curve", nullptr, whole, {}},
      {"one break", Circle(1), {0}, {}},
      {"falling breaks", Circle(1), {1, 0}, {}},
      {"no chord", Circle(1), whole, {0, 0.35, 4000}},
      {"no turn", Circle(1), whole, {0.01, 0, 4000}},
      {"no room", Circle(1), whole, {0.01, 0.35, 1}},
      {"more points than the room", Circle(1000), whole, {1e-6, 0.35, 4000}},
      {"no answer along the way", nowhere, whole, {}},
  };
  for (const Case& c : cases) {
    // Old points are put in first, so an empty list afterwards shows that a refusal clears the
    // output.
    out.assign(3, Pt3D{});
    EXPECT_FALSE(FacetByTangents(c.curve, c.breaks, c.limits, out)) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
  }
}

}  // namespace
