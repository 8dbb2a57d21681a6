// Display points of ellipses and control-point curves from their own shape:
// against the kernel faceter's points of the same curve's edge (on the edge,
// within the chord height, from end to end, no more points than it takes),
// and the ellipse shown without an edge until one is asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "acis/CurveEdges.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveDisplayPoints.h"
#include "cad_entities/curves/CurveShapeFacets.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/NurbData.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "kernel/CurveEval.h"
#include "kernel/CurveFacets.h"

namespace {

using curvetest::OffEdge;
using curvetest::Owned;
using curvetest::ToPt3D;
using CurveShapeFacetsTest = curvetest::KernelContextTest;


// start and end are angles in degrees. Every ellipse shares the centre (1,2,3) and the axis
// direction (1,1,0); the tilted case's normal (0,1,1) is not at right angles to that axis, their
// dot product being 1.
Owned CurveShapeFacetsEllipse(double a, double ratio, double start, double end, const Pt3D& normal = {0, 0, 1}) {
  return Owned(EllipseClass::ConstructFromAxes({1, 2, 3}, {1, 1, 0}, normal, a, ratio, start, end, 4));
}

// The knots must number points + degree + 1, as in 3 + 2 + 1 = 6 for the quarter circle, and must
// not be empty, since the parameter range is read from the first and last.
Owned ControlPoints(int degree, std::vector<Pt3D> points, std::vector<double> knots, std::vector<double> weights = {}) {
  NurbData record;
  record.degree = static_cast<std::int16_t>(degree);
  record.rational = weights.empty() ? 0 : 1;
  // The unit weights take their count from points, so this has to come before points is moved away
  // on the next line.
  record.weights = weights.empty() ? std::vector<double>(points.size(), 1.0) : weights;
  record.controlPoints = std::move(points);
  record.knots = std::move(knots);
  record.paramStart = record.knots.front();
  record.paramEnd = record.knots.back();
  return Owned(ACurveClass::ConstructFromData(record));
}

struct CurveShapeFacetsCase {
  const char* name;
  // A factory rather than a curve, so that each chord height and each test starts with a new curve
  // that no earlier run has touched.
  std::function<Owned()> make;
};

const std::vector<CurveShapeFacetsCase>& Cases() {
  // This is cos 45°: with it as middle weight the rational quadratic is an exact quarter circle,
  // whose middle is about (3.54, 3.54), at distance 5 from the origin. The lambda copies w because
  // the static table outlives it.
  const double w = std::sqrt(0.5);
  static const std::vector<CurveShapeFacetsCase> cases = {
      {"whole ellipse", [] { return CurveShapeFacetsEllipse(3, 0.5, 0, 360); }},
      {"slender ellipse", [] { return CurveShapeFacetsEllipse(10, 0.05, 0, 360); }},
      {"arc over an axis end", [] { return CurveShapeFacetsEllipse(2, 0.3, -40, 75); }},
      {"tilted arc", [] { return CurveShapeFacetsEllipse(1.5, 0.8, 100, 330, {0, 1, 1}); }},
      {"rational quarter circle",
       [w] { return ControlPoints(2, {{5, 0, 0}, {5, 5, 0}, {0, 5, 0}}, {0, 0, 0, 1, 1, 1}, {1, w, 1}); }},
      {"S-shaped cubic",
       [] {
         return ControlPoints(3, {{0, 0, 0}, {2, 4, 0}, {4, -4, 1}, {6, 4, 0}, {8, -1, 2}, {12, 3, 0}},
                              {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
       }},
      {"cubic with a double knot",
       [] {
         // The knot 0.5 counts twice, so the cubic keeps its tangent there while its curvature may
         // jump.
         return ControlPoints(3, {{0, 0, 0}, {1, 3, 0}, {3, 3, 0}, {4, 0, 0}, {6, -2, 0}, {8, 0, 0}},
                              {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1});
       }},
      {"control polygon", [] { return ControlPoints(1, {{0, 0, 0}, {2, 1, 0}, {3, -1, 0}}, {0, 0, 1, 2, 2}); }},
  };
  return cases;
}

TEST_F(CurveShapeFacetsTest, PointsLieOnTheEdgeWithinTheChordFromEndToEndAndNoMoreThanTheFaceterTakes) {
  for (const CurveShapeFacetsCase& c : Cases()) {
    for (double chord : {0.05, 0.001}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(chord));
      Owned curve = c.make();
      ASSERT_NE(curve, nullptr);
      std::vector<Pt3D> own(kPointBufferSize);
      int count = 0;
      ASSERT_TRUE(FacetCurveShape(curve.get(), chord, kPointBufferSize, own.data(), &count));
      // Cut to the points written, so that back() below is the last one.
      own.resize(static_cast<std::size_t>(count));
      const kern::Ref edge = GetCurveEdge(curve.get());
      ASSERT_EQ(edge.kind, kern::RefKind::Edge);
      std::vector<kern::Pt> faceted(kPointBufferSize);
      // The kernel's count sets the upper bound for the shape's own: 20 points there allow 20 * 3
      // / 2 + 2 = 32 here.
      int kernelCount = 0;
      ASSERT_TRUE(kern::FacetEdgeCurve(edge, chord, kPointBufferSize, faceted.data(), nullptr, kernelCount).ok());
      // The tangent's turn is held at every step, where the kernel's faceter
      // lets a tight bend pass in fewer.
      EXPECT_LE(count, kernelCount * 3 / 2 + 2);
      double worst = 0;
      for (int i = 0; i < count; ++i) {
        EXPECT_LT(OffEdge(edge, own[i]), 1e-7) << i;
        // The middle of each step stands for the widest gap between chord and curve, as it is on a
        // circular arc.
        if (i > 0) worst = std::max(worst, OffEdge(edge, 0.5 * (own[i - 1] + own[i])));
      }
      EXPECT_LE(worst, chord * 1.0001);
      Pt3D start, end;
      ASSERT_EQ(EvaluateEdgeAt(edge, 0, &start, nullptr), 1);
      ASSERT_EQ(EvaluateEdgeAt(edge, 1, &end, nullptr), 1);
      EXPECT_LT(Pt3DDistance(own.front(), start), 1e-9);
      EXPECT_LT(Pt3DDistance(own.back(), end), 1e-9);
    }
  }
}

// What regeneration shows is the shape's points at the curve's chord
// height; an ellipse holds no edge until one is asked for, and drops the
// one it made when it is moved.
TEST_F(CurveShapeFacetsTest, RegenerationShowsTheShapeAndTheEllipseMakesItsEdgeWhenAsked) {
  for (const CurveShapeFacetsCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Owned curve = c.make();
    ASSERT_NE(curve, nullptr);
    std::vector<Pt3D> own(kPointBufferSize);
    int count = 0;
    ASSERT_TRUE(FacetCurveShape(curve.get(), CurveFacetTolerance(curve.get()), kPointBufferSize, own.data(), &count));
    ASSERT_EQ(curve->NumDispPts, count);
    for (int i = 0; i < count; ++i) ASSERT_LT(Pt3DDistance(ToPt3D(curve->DispPts[i]), own[i]), 1e-5) << i;
    auto* ellipse = dynamic_cast<EllipseClass*>(curve.get());
    if (!ellipse) continue;
    // This has to come before GetCurveEdge, which makes the edge. It also shows that neither
    // construction nor FacetCurveShape needed one.
    EXPECT_EQ(ellipse->kernelEntity, nullptr);
    const kern::Ref edge = GetCurveEdge(curve.get());
    ASSERT_EQ(edge.kind, kern::RefKind::Edge);
    EXPECT_EQ(edge.owner, ellipse->kernelEntity) << "the edge made is kept";
    Pt3D mid;
    ASSERT_EQ(EvaluateEdgeAt(edge, 0.5, &mid, nullptr), 1);
    Pt3D expected;
    // The ellipse's own evaluation and the edge must agree on what parameter 0.5 means, not just
    // on the shape.
    ASSERT_EQ(ellipse->Evaluate(0, 0.5, &expected, nullptr), 1);
    EXPECT_LT(Pt3DDistance(mid, expected), 1e-9);
    XformRequest move;
    move.xform.Translate(5, 0, 0);
    curve->Transform(move);
    // Transform alone drops the edge and refreshes the display points; own still holds the places
    // from before the move, so 5 is added to x.
    EXPECT_EQ(ellipse->kernelEntity, nullptr);
    EXPECT_LT(Pt3DDistance(ToPt3D(curve->DispPts[0]), own[0] + Pt3D{5, 0, 0}), 1e-5);
  }
}

}  // namespace
