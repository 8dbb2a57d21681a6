// Splines converted into the Bezier records of the older format: the same
// curve before and after (evaluated along its whole range), the segment
// boundaries, weights carried through every insertion, knots of any range,
// the counts a record refuses, and a spline entity written and read back.
#include <gtest/gtest.h>

#include <cmath>

#include "cad_entities/core/EntApi.h"
#include "files/tarvexread/OldProductExport.h"
#include "files/tarvexread/OldSplineWriter.h"
#include "files/tarvexread/tests/OldImportFixture.h"

namespace {

using namespace tarvex;

// Checks the conversion to Bezier form by evaluating both forms at the same parameters and
// comparing the results. Spline builds the input, FillSplineRecord turns it into a record,
// ToBezierForm or InsertKnot changes that record, and EvaluateBSpline and EvaluateBezier each
// return a point in this homogeneous form. x, y and z are already multiplied by the weight, so
// they must be divided by w to give the place on the curve. The last test takes a spline entity
// through export and import instead.
struct Homogeneous {
  double x, y, z, w;
};

// De Boor on the weighted points of the unconverted form.
Homogeneous EvaluateBSpline(const SplineRecord& r, double t) {
  const int p = r.order - 1, n = r.count;
  // The search begins at p and stops at n - 1, so t = 1 stays in the last span instead of running
  // past the points. With knots 0, 0, 0, 0, 0.5, 1, 1, 1, 1 and five points, both t = 0.5 and t =
  // 1 use span 4.
  int span = p;
  while (span < n - 1 && r.knots[static_cast<std::size_t>(span + 1)] <= t) ++span;
  std::vector<Homogeneous> d;
  for (int j = 0; j <= p; ++j) {
    const auto i = static_cast<std::size_t>(span - p + j);
    // The coordinates are taken as they stand because the record stores them weighted. Without the
    // rational flag the weight counts as 1.
    d.push_back({r.x[i], r.y[i], r.z[i], (r.splineFlags & SplineFlag::kRational) ? r.w[i] : 1.0});
  }
  for (int level = 1; level <= p; ++level)
    for (int j = p; j >= level; --j) {
      // j runs downwards so that d[j - 1] still holds the value of the previous level when d[j] is
      // computed from it.
      const auto i = static_cast<std::size_t>(span - p + j);
      // The divisor covers at least the span found above, so it is not zero as long as that span
      // has a length.
      const double a = (t - r.knots[i]) / (r.knots[i + static_cast<std::size_t>(p - level + 1)] - r.knots[i]);
      Homogeneous& q = d[static_cast<std::size_t>(j)];
      const Homogeneous& prev = d[static_cast<std::size_t>(j - 1)];
      q = {(1 - a) * prev.x + a * q.x, (1 - a) * prev.y + a * q.y, (1 - a) * prev.z + a * q.z, (1 - a) * prev.w + a * q.w};
    }
  return d[static_cast<std::size_t>(p)];
}

// De Casteljau on the segment of the Bezier form holding t.
Homogeneous EvaluateBezier(const SplineRecord& b, double t) {
  // In this form knotLimit is the number of segments, and the knots are the segment boundaries,
  // one more than there are segments.
  const int p = b.order - 1, segments = b.knotLimit;
  int s = 0;
  while (s < segments - 1 && b.knots[static_cast<std::size_t>(s + 1)] <= t) ++s;
  const double lo = b.knots[static_cast<std::size_t>(s)], hi = b.knots[static_cast<std::size_t>(s + 1)];
  const double u = (t - lo) / (hi - lo);
  std::vector<Homogeneous> d;
  for (int j = 0; j <= p; ++j) {
    // Neighbouring segments share their end point, so a segment starts at s * p. The second
    // segment of a cubic uses points 3 to 6.
    const auto i = static_cast<std::size_t>(s * p + j);
    d.push_back({b.x[i], b.y[i], b.z[i], (b.splineFlags & SplineFlag::kRational) ? b.w[i] : 1.0});
  }
  for (int level = 1; level <= p; ++level)
    for (int j = 0; j <= p - level; ++j) {
      // j runs upwards here, because each step needs d[j + 1] from the previous level, before it
      // is overwritten.
      Homogeneous& q = d[static_cast<std::size_t>(j)];
      const Homogeneous& next = d[static_cast<std::size_t>(j + 1)];
      q = {(1 - u) * q.x + u * next.x, (1 - u) * q.y + u * next.y, (1 - u) * q.z + u * next.z, (1 - u) * q.w + u * next.w};
    }
  return d[0];
}

BSplineData Spline(int degree, std::vector<double> knots, std::vector<double> weights = {}) {
  BSplineData data;
  data.degree = degree;
  data.knots = std::move(knots);
  // The number of points follows from the knots: 8 knots of degree 3 give 4 points. The
  // subtraction is unsigned, so a caller must pass more than degree + 1 knots.
  const std::size_t n = data.knots.size() - static_cast<std::size_t>(degree) - 1;
  for (std::size_t i = 0; i < n; ++i) data.points.emplace_back(i * 1.5, std::sin(static_cast<double>(i)) * 3, 0.25 * i * i);
  // This has to be read before the weights are moved away on the next line.
  data.rational = !weights.empty();
  data.weights = std::move(weights);
  return data;
}

TEST(OldSplineWriter, TheBezierFormIsTheSameCurveCutAtItsKnots) {
  struct Case {
    const char* why;
    BSplineData data;
    int points;
    std::vector<double> boundaries;
  };
  // The expected count is segments * degree + 1: two cubic segments give 7 points, and so do three
  // of degree 2. Knots from 10 to 20 are scaled to 0 to 1, so 13 and 16 become 0.3 and 0.6.
  const Case cases[] = {
      {"a cubic Bezier stays as it is", Spline(3, {0, 0, 0, 0, 1, 1, 1, 1}), 4, {0, 1}},
      {"one interior knot gives two segments", Spline(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}), 7, {0, 0.5, 1}},
      {"a double interior knot needs one insertion", Spline(3, {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}), 7, {0, 0.5, 1}},
      {"knots from 10 to 20, rational", Spline(2, {10, 10, 10, 13, 16, 20, 20, 20}, {1, 2, 0.5, 1.5, 1}), 7,
       {0, 0.3, 0.6, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto unconverted = std::make_unique<SplineRecord>();
    SplineRecord::Init(69, *unconverted);
    ASSERT_TRUE(FillSplineRecord(c.data, *unconverted));
    EXPECT_EQ(unconverted->knots.front(), 0.0);
    EXPECT_EQ(unconverted->knots.back(), 1.0);
    SplineRecord original;
    SplineRecord::Init(69, original);
    // ToBezierForm takes over the first record, so a second one is filled from the same data to
    // compare against.
    FillSplineRecord(c.data, original);
    const std::unique_ptr<SplineRecord> bezier = ToBezierForm(std::move(unconverted));
    ASSERT_TRUE(bezier->attached);
    EXPECT_EQ(bezier->count, c.points);
    EXPECT_EQ(bezier->knotLimit, static_cast<int>(c.boundaries.size()) - 1);
    EXPECT_TRUE(bezier->splineFlags & SplineFlag::kKnotRange);
    EXPECT_EQ((bezier->splineFlags & SplineFlag::kRational) != 0, c.data.rational);
    for (std::size_t i = 0; i < c.boundaries.size(); ++i) EXPECT_NEAR(bezier->knots[i], c.boundaries[i], 1e-12);
    // The 41 samples include both ends and, at t = 0.5, the joint between the two segments of the
    // cubics.
    for (int s = 0; s <= 40; ++s) {
      const double t = s / 40.0;
      const Homogeneous a = EvaluateBSpline(original, t), b = EvaluateBezier(*bezier, t);
      EXPECT_NEAR(a.x / a.w, b.x / b.w, 1e-9) << t;
      EXPECT_NEAR(a.y / a.w, b.y / b.w, 1e-9) << t;
      EXPECT_NEAR(a.z / a.w, b.z / b.w, 1e-9) << t;
      // Comparing the weight as well catches a conversion that scales all four coordinates alike,
      // which the divisions above would hide.
      EXPECT_NEAR(a.w, b.w, 1e-9) << t;
    }
  }
}

TEST(OldSplineWriter, OneKnotInsertedLeavesTheCurveAsItWas) {
  // 0.25 is a new knot, while 0.5 is there already and becomes a double one.
  for (const double u : {0.25, 0.5}) {
    SplineRecord original, refined;
    for (SplineRecord* r : {&original, &refined}) {
      SplineRecord::Init(69, *r);
      ASSERT_TRUE(FillSplineRecord(Spline(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {1, 2, 1, 0.5, 1}), *r));
    }
    InsertKnot(refined, u);
    EXPECT_EQ(refined.count, original.count + 1);
    for (int s = 0; s <= 20; ++s) {
      const Homogeneous a = EvaluateBSpline(original, s / 20.0), b = EvaluateBSpline(refined, s / 20.0);
      EXPECT_NEAR(a.x / a.w, b.x / b.w, 1e-9) << u << " at " << s / 20.0;
      EXPECT_NEAR(a.w, b.w, 1e-9);
    }
  }
}

TEST(OldSplineWriter, DataARecordCannotHoldIsRefused) {
  SplineRecord record;
  SplineRecord::Init(69, record);
  // With all knots equal there is no range to scale to 0 to 1.
  EXPECT_FALSE(FillSplineRecord(Spline(3, {1, 1, 1, 1, 1, 1, 1, 1}), record)) << "knots spanning nothing";
  BSplineData shortKnots = Spline(3, {0, 0, 0, 0, 1, 1, 1, 1});
  // Four points of degree 3 need 8 knots, and this leaves 7.
  shortKnots.knots.pop_back();
  EXPECT_FALSE(FillSplineRecord(shortKnots, record));
  BSplineData many;
  many.degree = 1;
  many.points.assign(40000, Pt3D());
  // Every knot is different, so 40000 points of degree 1 make 39999 segments, beyond the 32767 of
  // a signed 16-bit number.
  for (std::size_t i = 0; i < many.points.size() + 2; ++i) many.knots.push_back(static_cast<double>(i));
  EXPECT_FALSE(FillSplineRecord(many, record)) << "more segments than the 16-bit count holds";
}

class OldSplineExportTest : public zoltest::OldImportDocumentTest {};

TEST_F(OldSplineExportTest, AControlPointSplineIsReadBackWithItsControlPoints) {
  const Pt3D controls[] = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 1}, {6, 0, 2}, {7, 2, 2}};
  EntData* spline = nullptr;
  ASSERT_EQ(EntApi::NewBSplineFromPoints(3, controls, 6, &spline), EntApi::kDone);
  list_.Append(spline);
  BSplineData before;
  // The data is taken before the list is cleared further down; the entity pointer is not used
  // after that.
  ASSERT_TRUE(TakeBSpline(spline, before));
  const std::string path = Path("spline.qm6");
  ASSERT_EQ(ExportOldProduct(path, ExportModeCode::kAll, 0), 1);
  // With the list emptied, a curve found later can only have come from the file.
  list_.Clear(true);
  std::string reason;
  ASSERT_TRUE(ReadOldProduct(path, nullptr, reason)) << reason;
  FinishOldProductImport();
  EntData* read = nullptr;
  // Owned entities are passed over, so the spline itself is found and not a curve that belongs to
  // something else.
  for (EntData* e : Entities())
    if (e->HasCurveBlock() == 1 && !e->Header.Owner) read = e;
  ASSERT_NE(read, nullptr);
  BSplineData after;
  ASSERT_TRUE(TakeBSpline(read, after));
  // Equal counts show that the original control points came back. A cubic cut into Bezier segments
  // has more of them as soon as it has a single interior knot, 7 instead of 5. The check also
  // guards the indexing below.
  ASSERT_EQ(after.points.size(), before.points.size());
  for (std::size_t i = 0; i < before.points.size(); ++i) {
    EXPECT_NEAR(after.points[i].x, before.points[i].x, 1e-9);
    EXPECT_NEAR(after.points[i].y, before.points[i].y, 1e-9);
    EXPECT_NEAR(after.points[i].z, before.points[i].z, 1e-9);
  }
}

}  // namespace
