// Freehand strokes made into curves: the even resampling with its sample
// count limits, the faired curve that stays near the stroke, and the closed
// stroke whose seam runs on smoothly.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/SketchCurves.h"

namespace {

// Feeds computed strokes, a sine wave and a circle, through SketchToCurve and measures how far the
// result strays from them. The steps are also called on their own: SketchSampleCount for the
// number of samples, ResampleSketchSpline for the even spacing and SmoothClosedSketch for the
// seam. Lengths matter only in relation to the view's width, which sets both the number of samples
// and the distance a fairing may move the curve. Apart from the sample count, the tests need the
// kernel started first.
constexpr double kWidth = 40;  // the view's width in model units

// A wavy stroke along x, a point every 0.5 units.
std::vector<Pt3D> Wave(double length) {
  std::vector<Pt3D> out;
  // The small margin keeps the end point in. A length of 40 gives 81 points and a length of 2
  // gives five, one more than the stroke of four that is refused further down.
  for (double x = 0; x <= length + 1e-9; x += 0.5) out.push_back({x, 2 * std::sin(x / 3), 0});
  return out;
}

std::vector<Pt3D> Loop(double radius, int count) {
  std::vector<Pt3D> out;
  // Stops one step short of the start, so closing the loop is left to SketchToCurve.
  for (int i = 0; i < count; ++i) {
    const double a = 2 * std::numbers::pi * i / count;
    out.push_back({radius * std::cos(a), radius * std::sin(a), 0});
  }
  return out;
}

Pt3D SketchCurvesAt(CurveClass* curve, double t, Pt3D* tangent = nullptr) {
  Pt3D p, d;
  EXPECT_EQ(curve->Evaluate(0, t, &p, &d), 1);
  if (tangent) *tangent = d;
  return p;
}

// Measures from the stroke's points to the curve only, so it tells how well the curve follows the
// stroke, not what it does in between.
double FarthestFrom(CurveClass* curve, const std::vector<Pt3D>& points) {
  double worst = 0;
  for (const Pt3D& p : points) {
    Pt3D foot, tangent;
    double t = 0;
    curve->ClosestPoint(0, p, &foot, &tangent, &t);
    worst = std::fmax(worst, Pt3DDistance(p, foot));
  }
  return worst;
}

class SketchCurvesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(KernelStart(), 1); }
};

TEST(SketchSampleCount, FortyPerViewWidthWithinItsLimits) {
  struct Case {
    double length, width;
    int count;
  } const cases[] = {
      {40, 40, 40},      {20, 40, 20},          {30.9, 40, 30},   {0.5, 40, 2},  {1e6, 40, kMostSketchSamples},
      {0, 40, 0},        {10, 0, 0},            {-3, 40, 0},      {NAN, 40, 0},  {10, INFINITY, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SketchSampleCount(c.length, c.width), c.count) << c.length << " " << c.width;
}

TEST_F(SketchCurvesTest, AStrokeOneViewWidthLongIsResampledToFortyPoints) {
  const std::vector<Pt3D> straight = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}};
  BSplClass* spline = nullptr;
  // The spline is allocated by the call, so it is handed to a unique_ptr at once.
  ASSERT_EQ(BSplClass::ToBSpline(straight.data(), 5, &spline), 1);
  std::unique_ptr<BSplClass> owned(spline);
  ASSERT_TRUE(ResampleSketchSpline(spline, kWidth));
  ASSERT_EQ(spline->NumDefPts, 40 + 2) << "forty through points and two slope points";
  // Forty points have 39 gaps, so the second lies at about 1.026. The through points come first in
  // Pts, which makes index 39 the last of them.
  EXPECT_NEAR(spline->Pts[1].x, 40.0 / 39, 1e-6) << "evenly spaced";
  EXPECT_EQ(spline->Pts[39].x, 40) << "the exact end";
}

TEST_F(SketchCurvesTest, AStrokeBecomesAFairedCurveNearIt) {
  struct Case {
    const char* what;
    std::vector<Pt3D> stroke;
    double width;
  } const cases[] = {
      {"one view width", Wave(40), kWidth},
      {"a short stroke gets two samples", Wave(2), kWidth},
      // Zoomed in: 28 view widths give more samples than fairing takes.
      {"far longer than the view: the samples stay within fairing's limit", Wave(110), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<ACurveClass> curve(SketchToCurve(c.stroke, false, c.width));
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->Header.SubType, ACurveSubType::kControlPoints);
    ASSERT_TRUE(curve->nurbData);
    // The long wave in the narrow view would ask for more than 1000 samples at forty per width, so
    // this holds only if the count is limited.
    EXPECT_LE(curve->nurbData->NumControlPoints(), 1000);
    EXPECT_EQ(curve->NumDefPts, curve->nurbData->NumControlPoints()) << "control points as defining points";
    EXPECT_LT(Pt3DDistance(SketchCurvesAt(curve.get(), 0), c.stroke.front()), 1e-6);
    EXPECT_LT(Pt3DDistance(SketchCurvesAt(curve.get(), 1), c.stroke.back()), 1e-6);
    // Fairing moves no control point more than 0.008 view widths.
    EXPECT_LT(FarthestFrom(curve.get(), c.stroke), 0.008 * c.width + 0.05);
  }
}

TEST_F(SketchCurvesTest, AClosedStrokeRepeatsItsStartAndRunsOnAtTheSeam) {
  const std::vector<Pt3D> stroke = Loop(8, 60);
  std::unique_ptr<ACurveClass> curve(SketchToCurve(stroke, true, kWidth));
  ASSERT_TRUE(curve);
  Pt3D startTangent, endTangent;
  const Pt3D start = SketchCurvesAt(curve.get(), 0, &startTangent), end = SketchCurvesAt(curve.get(), 1, &endTangent);
  EXPECT_LT(Pt3DDistance(start, stroke.front()), 1e-6);
  // The stroke does not repeat its first point, so an end lying there shows that the curve was
  // closed.
  EXPECT_LT(Pt3DDistance(end, stroke.front()), 1e-6);
  // The two directions may differ by about 2.5 degrees at most.
  EXPECT_GT(Pt3DDot(startTangent.Normalized(), endTangent.Normalized()), 0.999);
  EXPECT_LT(FarthestFrom(curve.get(), stroke), 0.008 * kWidth + 0.05);
}

TEST_F(SketchCurvesTest, StrokesThatMakeNoCurve) {
  struct Case {
    const char* what;
    std::vector<Pt3D> stroke;
    // A width of 0 yields no samples, so even a good stroke makes no curve.
    double width;
  } const cases[] = {
      {"four points", {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}}, kWidth},
      {"all in one place", std::vector<Pt3D>(12, Pt3D{1, 1, 1}), kWidth},
      {"no view width", Wave(10), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SketchToCurve(c.stroke, false, c.width), nullptr) << c.what;
}

TEST_F(SketchCurvesTest, OnlyControlPointCurvesHaveTheirSeamEvened) {
  std::unique_ptr<ACurveClass> open(SketchToCurve(Wave(20), false, kWidth));
  ASSERT_TRUE(open);
  const int n = open->NumDefPts;
  // Applied to an open curve on purpose: only the legs next to the ends are evened, and the ends
  // need not meet for that.
  ASSERT_TRUE(SmoothClosedSketch(open.get()));
  // The legs at the seam point the same way: the curve leaves its first
  // point as it arrives at a last one lying there.
  const Pt3D leave = (open->Pts[1] - open->Pts[0]).Normalized();
  // Measured towards the first point instead of the last, since the smoothing treats both as the
  // same place.
  const Pt3D arrive = (open->Pts[0] - open->Pts[n - 2]).Normalized();
  EXPECT_GT(Pt3DDot(leave, arrive), 1 - 1e-9);
  ASSERT_TRUE(open->nurbData);
  EXPECT_EQ(open->nurbData->controlPoints[1].x, open->Pts[1].x) << "the record follows";
  // A curve with default settings is not of the control point kind and is refused, as is a null
  // pointer.
  ACurveClass helixLike;
  EXPECT_FALSE(SmoothClosedSketch(&helixLike));
  EXPECT_FALSE(SmoothClosedSketch(nullptr));
}

}  // namespace
