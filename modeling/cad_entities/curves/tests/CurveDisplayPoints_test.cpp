// Display points of curves from their kernel edges: the tolerance of each
// display level, the own sampler's counts, the faceter's points within the
// level's chord height, and the shared buffer's bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "acis/CurveEdges.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/CurveDisplayPoints.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "kernel/CurveEval.h"

namespace {

using curvetest::OffEdge;
using curvetest::Owned;
using curvetest::ToPt3D;

using CurveDisplayPointsTest = curvetest::KernelContextTest;

TEST(CurveDisplayTolerance, FollowsTheLevelAndIsNeverZero) {
  struct Case {
    int level;
    double plain, helix;
  };
  // A helix gets a fifth of the plain tolerance, held at no less than 0.001: level 3 gives 0.01 /
  // 5 = 0.002, while level 4 would give 0.0002 and stays at 0.001. Levels outside 1 to 5 take
  // 0.001 for both kinds of curve.
  const Case cases[] = {{1, 0.075, 0.015}, {2, 0.05, 0.01}, {3, 0.01, 0.002}, {4, 0.001, 0.001},
                        {5, 0.005, 0.001}, {0, 0.001, 0.001}, {6, 0.001, 0.001}, {255, 0.001, 0.001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_DOUBLE_EQ(CurveDisplayTolerance(c.level, false), c.plain);
    EXPECT_DOUBLE_EQ(CurveDisplayTolerance(c.level, true), c.helix);
  }
}

TEST(DisplaySampleCount, ByLengthBandChordHeightAndBounds) {
  struct Case {
    const char* name;
    int requested;
    double length, tolerance, chord;
    int expected;
  };
  // The shortest lengths take fixed counts by tolerance, whatever positive count was requested.
  // Longer ones multiply the request by the rounded ratio of chord to tolerance: 0.025 / 0.01 =
  // 2.5 becomes 3, and 40 * 3 = 120. A product over the limit, such as 400 * 500, ends at 3997,
  // while an oversized request with no factor ends at 4000.
  const Case cases[] = {
      {"0.3 long, fine", 50, 0.3, 0.001, 0, 90},
      {"0.3 long, middle", 50, 0.3, 0.004, 0, 60},
      {"0.3 long, coarse", 50, 0.3, 0.01, 0, 30},
      {"0.2 long", 50, 0.2, 0.001, 0, 60},
      {"0.05 long", 50, 0.05, 0.005, 0, 20},
      {"a band's edge takes the chord test", 50, 0.25, 0.01, 0, 50},
      {"no length: as asked", 77, 0, 0.01, 1, 77},
      {"negative: as it stands", -7, 0.3, 0.001, 0, 7},
      {"chord within the tolerance", 40, 10, 0.01, 0.005, 40},
      {"chord three tolerances high", 40, 10, 0.01, 0.03, 120},
      {"k rounded, halves up", 40, 10, 0.01, 0.025, 120},
      {"a product past 4000", 400, 10, 0.001, 0.5, 3997},
      {"a product that would overflow an int", 4000, 10, 0.001, 1e11, 3997},
      {"a chord past 1e12 is no chord", 40, 10, 0.01, 1e13, 40},
      {"one point would divide by zero", 1, 10, 0.01, 0, 2},
      {"nothing asked for", 0, 10, 0.01, 0, 10},
      {"more than the buffer", 9000, 10, 0.01, 0, 4000},
      {"a huge negative count", -100000, 0.3, 0.001, 0, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays 0 when the count is settled without measuring, which the check below accepts. When the
    // callback does run, it has to be asked about 2 to 4000 points, since a single point spans no
    // chord.
    int asked = 0;
    EXPECT_EQ(DisplaySampleCount(c.requested, c.length, c.tolerance,
                                 [&](int n) {
                                   asked = n;
                                   return c.chord;
                                 }),
              c.expected);
    EXPECT_TRUE(asked == 0 || (asked >= 2 && asked <= 4000)) << asked;
  }
}

TEST_F(CurveDisplayPointsTest, TheFaceterKeepsWithinEachLevelsChordHeight) {
  Owned curve = curvetest::Through({{0, 0, 0}, {2, 3, 0}, {4, -1, 1}, {7, 2, 0}, {9, 0, 2}, {12, 4, 0}});
  const kern::Ref edge = GetCurveEdge(curve.get());
  ASSERT_EQ(edge.kind, kern::RefKind::Edge);
  int coarser = 0;
  // The order is by falling tolerance, not by level number: 0.075, 0.05, 0.01, 0.005, 0.001. Level
  // 5 is coarser than level 4, so counting upwards would break the check that each pass yields
  // more points.
  for (int level : {1, 2, 3, 5, 4}) {
    SCOPED_TRACE(level);
    curve->Header.DisplayLevel = static_cast<std::uint8_t>(level);
    ASSERT_EQ(BuildCurveDisplayPoints(curve.get()), 1);
    const int n = curve->NumDispPts;
    ASSERT_GE(n, 2);
    ASSERT_LE(n, kPointBufferSize);
    EXPECT_GT(n, coarser) << "a finer level takes more points";
    coarser = n;
    EXPECT_EQ(curve->DispPtsKind, kDispPolyline);
    const double tolerance = CurveDisplayTolerance(level, false);
    // Each chord is measured at its middle, where the gap to the curve is about widest. The check
    // allows a tenth over the tolerance, so level 1 may reach 0.0825.
    double worst = 0;
    for (int i = 0; i < n; ++i) {
      EXPECT_LT(OffEdge(edge, ToPt3D(curve->DispPts[i])), 1e-5) << i;
      if (i > 0)
        worst = std::max(worst, OffEdge(edge, 0.5 * (ToPt3D(curve->DispPts[i - 1]) + ToPt3D(curve->DispPts[i]))));
    }
    EXPECT_LE(worst, 1.1 * tolerance);
    Pt3D start, end;
    ASSERT_EQ(EvaluateEdgeAt(edge, 0, &start, nullptr), 1);
    ASSERT_EQ(EvaluateEdgeAt(edge, 1, &end, nullptr), 1);
    EXPECT_LT(Pt3DDistance(ToPt3D(curve->DispPts[0]), start), 1e-5) << "runs the curve's way";
    EXPECT_LT(Pt3DDistance(ToPt3D(curve->DispPts[n - 1]), end), 1e-5);
  }
}

TEST_F(CurveDisplayPointsTest, TheOwnSamplerCountsShortCurvesByLengthAndLevel) {
  Owned curve = curvetest::Through({{0, 0, 0}, {0.1, 0.02, 0}, {0.2, 0, 0}, {0.3, 0.001, 0}});
  double length = 0;
  ASSERT_TRUE(kern::EdgeLengthBetween(GetCurveEdge(curve.get()), 0, 1, length).ok());
  // Both bounds keep the curve in the range of lengths where the count depends on the tolerance
  // alone: 0.001, 0.005 and 0.01 for levels 4, 5 and 3 give 90, 60 and 30 points.
  ASSERT_GT(length, 0.3);
  ASSERT_LT(length, 0.5);
  auto* owner = dynamic_cast<CurveClass*>(curve.get());
  owner->SetSampledDisplay(true);
  struct Case {
    int level, points;
  };
  for (const Case& c : {Case{4, 90}, Case{5, 60}, Case{3, 30}}) {
    SCOPED_TRACE(c.level);
    curve->Header.DisplayLevel = static_cast<std::uint8_t>(c.level);
    ASSERT_EQ(BuildCurveDisplayPoints(curve.get()), 1);
    EXPECT_EQ(curve->NumDispPts, c.points);
  }
}

TEST_F(CurveDisplayPointsTest, NoCountEverPassesTheSharedBuffer) {
  Owned circle = curvetest::Circle({0, 0, 0}, 1000);
  const kern::Ref edge = GetCurveEdge(circle.get());
  ASSERT_EQ(edge.kind, kern::RefKind::Edge);
  const Pt3D sentinel{-7, -7, -7};
  // Sixteen extra slots behind the shared buffer's size reveal a write just past it. The sentinel
  // lies about 12 from the origin, so a middle point left unfilled would also fail the check for
  // radius 1000.
  std::vector<Pt3D> room(kPointBufferSize + 16, sentinel);
  struct Case {
    const char* name;
    int asked;
    double tolerance;
    short own;
  };
  // A chord height of 1e-7 asks the faceter for some 200,000 points.
  const Case cases[] = {{"overloaded faceter", 50, 1e-7, 0}, {"sampler asked for too many", 100000, 1e-7, 1},
                        {"sampler told its count", -4001, 0.01, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count goes in as the request and comes back as the number of points written, so each
    // case sets it afresh.
    int count = c.asked;
    ASSERT_EQ(FacetCurveEdge(edge, room.data(), &count, c.tolerance, 1, c.own), 1);
    EXPECT_GE(count, 2);
    EXPECT_LE(count, kPointBufferSize);
    for (std::size_t i = kPointBufferSize; i < room.size(); ++i) ASSERT_EQ(Pt3DDistance(room[i], sentinel), 0) << i;
    EXPECT_NEAR(room[static_cast<std::size_t>(count / 2)].Length(), 1000, 1e-6);
  }
  // A negative request fixes the count at its absolute value: -7 gives exactly 7 points, with no
  // increase for chord height even on a circle of radius 1000.
  int count = -7;
  ASSERT_EQ(SampleCurveEdge(edge, room.data(), &count, 0.01, 1, 0), 1);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(FacetCurveEdge(kern::Ref{}, room.data(), &count, 0.01, 1, 0), 0);
}

}  // namespace
