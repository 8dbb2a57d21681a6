// Interpolating splines approximating curves: the seeds, the refinement to
// within 0.005 and what is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cad_entities/curves/SplineApproximation.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "math/Pt3DGeometry.h"

using namespace curvetest;

namespace {

class SplineApproximationTest : public CurvePairTest {};

// The largest distance of the source's points at k / 400 from the spline.
double WorstDeviation(EntData* source, SplineClass* spline) {
  // The spread is measured at 401 points, 0.0025 apart in the source's parameter, four times as
  // dense as the k / 100 checks of the tolerance test, so a bulge between those is seen too.
  double worst = 0;
  for (int k = 0; k <= 400; ++k) {
    Pt3D p, d, foot, dir;
    EXPECT_EQ(static_cast<CurveClass*>(source)->Evaluate(0, k / 400.0, &p, &d), 1);
    double t = 0;
    // The point is projected onto the spline instead of being compared at the same parameter,
    // because source and spline may run through the same shape at different speeds. The measure
    // goes one way only: a stretch of spline far from the source would not raise it.
    spline->ClosestPoint(0, p, &foot, &dir, &t);
    worst = std::max(worst, Pt3DDistance(p, foot));
  }
  return worst;
}

TEST_F(SplineApproximationTest, StaysWithinTheToleranceOfEachKindOfCurve) {
  struct Case {
    const char* what;
    Owned curve;
    int seedPoints;     // points the spline starts with
    bool refined;       // whether points had to be added
    double worstAllowed;  // between the refinement's samples too
  };
  Case cases[] = {
      {"line", Line({0, 0, 0}, {4, 1, 0}), 2, false, 1e-6},
      {"full circle: quarter handles already fit", Circle({1, 2, 0}, 3), 5, false, 0.006},
      {"arc in a tilted plane", Arc({0, 0, 1}, 2, 10, 250, {0, 1, 1}, {1, 0, 0}), 2, true, 0.006},
      {"wavy cubic", Through({{0, 0, 0}, {1, 2, 0}, {2, -2, 1}, {3, 2, 0}, {4, 0, 0}}), 2, true, 0.006},
      {"polyline corner", Polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}), 2, true, 0.05},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    SplineClass* raw = nullptr;
    ASSERT_EQ(FitSplineToCurve(c.curve.get(), &raw), 1);
    std::unique_ptr<SplineClass> spline(raw);
    EXPECT_EQ(spline->Header.SubType, SplineClass::kUsual);
    // Both sides are booleans. For an unrefined case the count may not exceed the seeds, and with
    // the lower bound checked next it is then exactly the seeds, 5 for the full circle.
    EXPECT_EQ(spline->ThroughCount() > c.seedPoints, c.refined);
    EXPECT_GE(spline->ThroughCount(), c.seedPoints);
    // There are 99 inner parameters k / 100, from 0.01 to 0.99. With each added at most once, a
    // spline seeded with 2 points ends with no more than 101.
    EXPECT_LE(spline->ThroughCount(), c.seedPoints + 99);
    // At the refinement's own samples the spline is within the tolerance.
    for (int k = 1; k < SplineFit::kSamples; ++k) {
      Pt3D p, foot, dir;
      static_cast<CurveClass*>(c.curve.get())->Evaluate(0, k / 100.0, &p, nullptr);
      double t = 0;
      spline->ClosestPoint(0, p, &foot, &dir, &t);
      // A spline that has used up its 99 extra points has no room left to improve, so the
      // tolerance is demanded only below that count.
      if (spline->ThroughCount() < c.seedPoints + 99) {
        EXPECT_LE(Pt3DDistance(p, foot), SplineFit::kTolerance + 1e-9) << k;
      }
    }
    EXPECT_LE(WorstDeviation(c.curve.get(), spline.get()), c.worstAllowed);
    // Ends are kept exactly.
    Pt3D a, b, s, e;
    static_cast<CurveClass*>(c.curve.get())->Evaluate(0, 0, &a, nullptr);
    static_cast<CurveClass*>(c.curve.get())->Evaluate(0, 1, &b, nullptr);
    spline->Evaluate(0, 0, &s, nullptr);
    spline->Evaluate(0, 1, &e, nullptr);
    EXPECT_LT(Pt3DDistance(a, s), 1e-6);
    EXPECT_LT(Pt3DDistance(b, e), 1e-6);
  }
}

TEST_F(SplineApproximationTest, TheSourceIsKeptAndNonCurvesAreRefused) {
  Owned circle = Circle({0, 0, 0}, 1);
  const std::vector<Pt3D> before(circle->Pts, circle->Pts + circle->NumDefPts);
  std::unique_ptr<SplineClass> spline(FitSplineToCurve(circle.get()));
  ASSERT_NE(spline, nullptr);
  // An equal count is asserted first, since the loop below indexes the saved copy by the circle's
  // current number of points.
  ASSERT_EQ(circle->NumDefPts, static_cast<int>(before.size()));
  for (int i = 0; i < circle->NumDefPts; ++i) EXPECT_EQ(Pt3DDistance(circle->Pts[i], before[i]), 0) << i;

  Owned point = PointEntity({1, 1, 1});
  // The address is a mark that is compared and never dereferenced. Starting from null, a refusal
  // that wrote null into the result would go unnoticed.
  SplineClass* untouched = reinterpret_cast<SplineClass*>(0x1);
  EXPECT_EQ(FitSplineToCurve(point.get(), &untouched), 0);
  EXPECT_EQ(untouched, reinterpret_cast<SplineClass*>(0x1));
  EXPECT_EQ(FitSplineToCurve(nullptr, &untouched), 0);
}

TEST(SplineFitRecordTest, SamplesStayInStrictParameterOrder) {
  SplineFitRecord record;
  const Pt3D p{0, 0, 0}, d{1, 0, 0};
  // Of the eight parameters five stay: the second 0.5 is a duplicate, and 1.5 and -0.1 lie outside
  // 0 to 1. The others are put in their sorted places whatever order they come in.
  for (double t : {0.0, 1.0, 0.5, 0.25, 0.5, 1.5, -0.1, 0.75}) SplineFit::InsertSample(t, &p, &d, &record);
  EXPECT_EQ(record.params, (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}));
  EXPECT_EQ(SplineFit::AddSample(0.3, &p, &d, &record), 0) << "no spline to rebuild";
  SplineClass spline;
  record.curve = &spline;
  EXPECT_EQ(SplineFit::AddSample(0.5, &p, &d, &record), 0) << "present parameter";
  // The record holds five samples, and 0.6 is new and in range, so only the capacity can be the
  // cause of this refusal.
  record.capacity = 6;
  EXPECT_EQ(SplineFit::AddSample(0.6, &p, &d, &record), 0) << "full";
  // The spline is declared after the record and so destroyed before it; the record must not be
  // left pointing at it.
  record.curve = nullptr;
}

}  // namespace
