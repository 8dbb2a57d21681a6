// Curve entities raised by one degree: a new control-point curve of the
// same shape, the source untouched, degrees past the limit refused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "acis/AcisKernel.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/surfaces/nurbs/NurbConvert.h"

namespace {

// A half circle of radius 2 about the origin, built from two quarter arcs that meet at (0, 2),
// where the knot 0.5 is double. The middle weights are cos 45°. The 8 knots are the full form, 5 +
// 2 + 1.
NurbData Arc() {
  NurbData r;
  r.degree = 2;
  r.rational = 1;
  r.controlPoints = {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {-2, 2, 0}, {-2, 0, 0}};
  r.weights = {1, std::sqrt(0.5), 1, std::sqrt(0.5), 1};
  r.knots = {0, 0, 0, 0.5, 0.5, 1, 1, 1};
  r.paramEnd = 1;
  return r;
}

TEST(NurbCurveEntity, ElevatedCurveKeepsItsShape) {
  ASSERT_EQ(KernelStart(), 1);
  std::unique_ptr<ACurveClass> source(ACurveClass::ConstructFromData(Arc()));
  ASSERT_NE(source, nullptr);
  EntData* made = nullptr;
  ASSERT_EQ(NURB_ElevateCurveEntity(source.get(), &made), 1);
  std::unique_ptr<EntData> raised(made);
  NurbData before, after;
  ASSERT_EQ(CurveEntityToNurbData(source.get(), &before, 1), 1);
  ASSERT_EQ(CurveEntityToNurbData(raised.get(), &after, 1), 1);
  EXPECT_EQ(before.degree, 2);
  EXPECT_EQ(after.degree, 3);
  // Each quarter arc has 4 points at degree 3 and the two share one: 4 + 4 - 1 = 7.
  EXPECT_EQ(after.controlPoints.size(), 7u);
  auto* curve = static_cast<ACurveClass*>(raised.get());
  for (double t : {0.0, 0.2, 0.5, 0.7, 1.0}) {
    Pt3D p, q;
    ASSERT_EQ(source->Evaluate(0, t, &p, nullptr), 1);
    ASSERT_EQ(curve->Evaluate(0, t, &q, nullptr), 1);
    EXPECT_NEAR(std::hypot(p.x - q.x, p.y - q.y, p.z - q.z), 0, 1e-9) << t;
    // Checks against the true circle as well, so an error common to both curves would show.
    EXPECT_NEAR(std::hypot(q.x, q.y), 2, 1e-9) << t;
  }
  // A non-null start value proves that the failing call itself writes null; the pointer is never
  // dereferenced.
  EntData* none = reinterpret_cast<EntData*>(1);
  EXPECT_EQ(NURB_ElevateCurveEntity(nullptr, &none), 0);
  EXPECT_EQ(none, nullptr);
}

TEST(NurbCurveEntity, RecordsToAndFromTheEntityRecord) {
  NurbCurveRec record;
  ASSERT_EQ(NURB_CurveFromData(Arc(), record), 1);
  EXPECT_EQ(record.flags, (std::vector<int>{3, 0, 0, 2, 0, 3, 0, 0}));
  NurbData back;
  ASSERT_EQ(NURB_CurveDataFromRec(record, &back), 1);
  EXPECT_EQ(back.knots, Arc().knots);
  EXPECT_EQ(back.weights, Arc().weights);
  EXPECT_EQ(back.paramStart, 0);
  EXPECT_EQ(back.paramEnd, 1);
  NurbData bad = Arc();
  // Leaves 7 knots, which for degree 2 and 5 points is neither the full 8 nor the short 6.
  bad.knots.pop_back();
  NurbCurveRec untouched = record;
  EXPECT_EQ(NURB_CurveFromData(bad, untouched), 0);
  EXPECT_EQ(untouched.knots, record.knots);
  NurbData polynomial = Arc();
  // The weight array keeps its square roots, so this shows that a polynomial curve ignores them.
  polynomial.rational = 0;
  ASSERT_EQ(NURB_CurveFromData(polynomial, record), 1);
  EXPECT_EQ(record.weights, std::vector<double>(5, 1.0));
}

}  // namespace
