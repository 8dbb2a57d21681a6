// The adaptive display polyline: straight curves keep their two ends, a
// closed curve starts from four samples and every probe ends within the
// tolerance of the polyline, and so does every point of a kernel curve whose
// parameter runs fast through its bends; tolerances follow level and size;
// samples are never doubled nor written past the arrays; the busy
// indicator's switch is given back as it was.
#include "cad_entities/curves/AdaptivePolyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/SurfaceEdgeCurves.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Topology.h"
#include "math/Pt3DGeometry.h"

namespace {

std::unique_ptr<LineClass> Line(const Pt3D& a, const Pt3D& b) {
  std::unique_ptr<LineClass> line(LineClass::ConstructFromTwoPoints(a, b));
  line->Regenerate();
  return line;
}

// The distance from p to the nearest segment of the display polyline.
double DistanceToPolyline(const EntData& curve, const Pt3D& p) {
  double best = 1e300;
  for (int i = 0; i + 1 < curve.NumDispPts; ++i) {
    const Pt3D a(&curve.DispPts[i]), b(&curve.DispPts[i + 1]);
    Pt3D foot;
    double u = Pt3DFootOnLine(p, a, b, &foot);
    u = std::clamp(u, 0.0, 1.0);
    best = std::min(best, Pt3DDistance(p, a + u * (b - a)));
  }
  return best;
}

TEST(AdaptivePolyline, AStraightCurveKeepsItsTwoEnds) {
  auto line = Line({0, 0, 0}, {10, 5, 0});
  line->Header.DisplayLevel = 4;
  ASSERT_TRUE(BuildAdaptivePolyline(line.get(), 0));
  ASSERT_EQ(line->NumDispPts, 2);
  EXPECT_EQ(line->DispPtsKind, 1);
  EXPECT_NEAR(line->DispPts[1].x, 10, 1e-6);
}

TEST(AdaptivePolyline, EveryProbeEndsWithinTheToleranceOfAClosedCurve) {
  for (const int level : {1, 2, 3, 4, 5}) {
    std::unique_ptr<CircleClass> circle(CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 10));
    ASSERT_TRUE(circle->Regenerate());
    circle->Header.DisplayLevel = static_cast<std::uint8_t>(level);
    const double size = 20;
    const double tolerance = AdaptivePolylineTolerance(level, size);
    ASSERT_TRUE(BuildAdaptivePolyline(circle.get(), size));
    ASSERT_GE(circle->NumDispPts, 5) << "0, 0.25, 0.75, 1 and more";
    const Pt3D first(&circle->DispPts[0]), last(&circle->DispPts[circle->NumDispPts - 1]);
    EXPECT_LT(Pt3DDistance(first, last), 1e-4) << level;
    for (int i = 0; i < circle->NumDispPts; ++i)
      EXPECT_NEAR(Pt3DDistance(Pt3D(&circle->DispPts[i]), {0, 0, 0}), 10, 1e-4) << level;
    for (int k = 1; k <= 19; ++k) {
      Pt3D p;
      ASSERT_EQ(circle->Evaluate(0, k / 20.0, &p, nullptr), 1);
      EXPECT_LE(DistanceToPolyline(*circle, p), tolerance + 1e-6) << "level " << level << " probe " << k;
    }
  }
}

TEST(AdaptivePolyline, TheToleranceFollowsLevelAndSize) {
  struct Case {
    int level;
    double size;
    double tolerance;
  } const cases[] = {
      {1, 0, 0.05}, {2, 0, 0.01},   {3, 0, 0.005}, {4, 0, 0.001},  {5, 0, 0.0025},  {0, 0, 0.01},
      {6, 50, 0.01}, {1, 10, 0.1},  {4, 1000, 0.5}, {5, 10, 0.01},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(AdaptivePolylineTolerance(c.level, c.size), c.tolerance) << c.level << " " << c.size;

  struct Size {
    Pt3D a, b;
    double size;
  } const sizes[] = {{{0, 0, 0}, {3, 4, 0}, 5}, {{0, 0, 0}, {5000, 0, 0}, 1000}, {{0, 0, 0}, {0.001, 0, 0}, 0.01}};
  for (const Size& s : sizes) EXPECT_DOUBLE_EQ(CurveDisplaySize(Line(s.a, s.b).get()), s.size);
  LineClass* bare = LineClass::ConstructEmpty();
  const Pt3D one{1, 1, 1};
  bare->AssignPoints(&one, 1);
  EXPECT_EQ(CurveDisplaySize(bare), 0) << "one defining point";
  delete bare;
}

TEST(AdaptivePolyline, SamplesAreInsertedInOrderOnceAndNeverPastTheArrays) {
  std::vector<Pt3D> points(kPolylineSampleCapacity + 1, Pt3D{-7, -7, -7});
  std::vector<double> params(kPolylineSampleCapacity + 1, -7);
  int count = 0;
  const Pt3D p{1, 2, 3};
  struct Step {
    double t;
    std::int16_t inserted;
    int count;
  } const steps[] = {{0, 1, 1}, {1, 1, 2}, {0.5, 1, 3}, {0.500001, 0, 3}, {0.25, 1, 4},
                     {1.5, 0, 4}, {-0.1, 0, 4}, {0.999995, 0, 4}};
  for (const Step& s : steps) {
    EXPECT_EQ(InsertPolylineSample(s.t, &p, points.data(), params.data(), &count), s.inserted) << s.t;
    EXPECT_EQ(count, s.count) << s.t;
  }
  EXPECT_EQ(params[1], 0.25);
  EXPECT_EQ(params[2], 0.5);
  EXPECT_EQ(FindSampleInterval(0.3, params.data(), count), 1);
  EXPECT_EQ(FindSampleInterval(0.5, params.data(), count), 0) << "on a sample: no interval";

  count = kPolylineSampleCapacity;
  params[count - 1] = 2;
  EXPECT_EQ(InsertPolylineSample(1.5, &p, points.data(), params.data(), &count), 0) << "the arrays are full";
  EXPECT_EQ(params[kPolylineSampleCapacity], -7);
}

// Thousands of samples, as a curve that never meets its tolerance gives:
// each insertion and interval agrees with a plain walk of the samples.
TEST(AdaptivePolyline, AFullPolylineKeepsItsSamplesAsAWalkOfThemWould) {
  std::vector<Pt3D> points(kPolylineSampleCapacity);
  std::vector<double> params(kPolylineSampleCapacity);
  std::vector<double> walked;
  int count = 0;
  const auto walkInterval = [&](double t) {
    for (std::size_t i = 0; i + 1 < walked.size(); ++i)
      if (walked[i] < t && t < walked[i + 1]) return static_cast<int>(i);
    return -1;
  };
  std::uint64_t state = 12345;
  const auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (const double end : {0.0, 1.0}) {
    const Pt3D p{end, 0, 0};
    InsertPolylineSample(end, &p, points.data(), params.data(), &count);
    walked.push_back(end);
  }
  for (int n = 0; n < 6000; ++n) {
    // Every fourth draw lands a hair from a sample already there.
    double t = next();
    if (n % 4 == 3 && !walked.empty()) t = walked[static_cast<std::size_t>(next() * walked.size())] + 4e-6;
    const int interval = walkInterval(t);
    bool near = false;
    for (const double w : walked) near = near || std::fabs(t - w) < 1e-5;
    const bool expected = interval >= 0 && !near && walked.size() < static_cast<std::size_t>(kPolylineSampleCapacity);
    EXPECT_EQ(FindSampleInterval(t, params.data(), count), std::max(interval, 0)) << t;
    const Pt3D p{t, 0, 0};
    ASSERT_EQ(InsertPolylineSample(t, &p, points.data(), params.data(), &count), expected ? 1 : 0) << t;
    if (expected) walked.insert(walked.begin() + interval + 1, t);
  }
  ASSERT_EQ(count, kPolylineSampleCapacity);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(params[i], walked[i]) << i;
    EXPECT_EQ(points[i].x, walked[i]) << i;
  }
}

TEST(AdaptivePolyline, TheBusyIndicatorsSwitchIsGivenBack) {
  AppContext context;
  AppContext* saved = globals;
  globals = &context;
  std::unique_ptr<CircleClass> circle(CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 3));
  ASSERT_TRUE(circle->Regenerate());
  for (const std::uint8_t before : {0, 1}) {
    context.ProgressEnabled = before;
    BuildAdaptivePolyline(circle.get(), 0);
    EXPECT_EQ(context.ProgressEnabled, before);
  }
  globals = saved;
}

// A closed cubic on poles every 20 degrees round an oval 5 by 2.5, but with
// one pole only through each end's bend: the parameter runs fast where the
// oval bends most (as on a rim the reader brings in from a file). The
// polyline kept a long chord across one side of each bend, up to nine
// tolerances off the curve.
using AdaptivePolylineEdgeTest = curvetest::KernelContextTest;

TEST_F(AdaptivePolylineEdgeTest, EveryPointOfACurveThatRunsFastThroughItsBendsIsWithinTheTolerance) {
  kern::NurbsCurve oval;
  oval.degree = 3;
  for (int degrees = 0; degrees <= 360; degrees += 20) {
    const int at = degrees == 80 || degrees == 260 ? degrees + 10 : degrees;
    if (degrees == 100 || degrees == 280) continue;
    const double a = at * M_PI / 180;
    oval.poles.push_back({5 * std::sin(a), 2.5 * std::cos(a), 0});
  }
  const int spans = static_cast<int>(oval.poles.size()) - oval.degree;
  oval.knots.assign(oval.degree, 0);
  for (int i = 0; i <= spans; ++i) oval.knots.push_back(static_cast<double>(i) / spans);
  oval.knots.insert(oval.knots.end(), oval.degree, 1);
  kern::BodyPtr body;
  ASSERT_TRUE(kern::EdgeFromNurbs(oval, body).ok());
  const double size = 11.18;
  for (const std::uint8_t level : {1, 2, 3, 4, 5}) {
    const std::unique_ptr<EntData> curve = CurveOfKernelEdge(kern::Edges(*body).front(), 0, level);
    ASSERT_TRUE(curve);
    ASSERT_TRUE(BuildAdaptivePolyline(curve.get(), size));
    const double tolerance = AdaptivePolylineTolerance(level, size);
    double worst = 0;
    for (int k = 0; k <= 1000; ++k)
      worst = std::max(worst, DistanceToPolyline(*curve, curvetest::PointOn(curve.get(), k / 1000.0)));
    EXPECT_LE(worst, tolerance) << "level " << int{level} << ", " << curve->NumDispPts << " points";
  }
}

}  // namespace
