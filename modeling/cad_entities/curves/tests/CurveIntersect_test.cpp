// Where two curves meet, bounded and extended, how close they come and
// where an end of one touches the other, by pair of curve kinds.
#include "cad_entities/curves/CurveIntersect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cad_entities/curves/tests/circle_expect.h"
#include "cad_entities/curves/tests/curve_fixtures.h"

namespace {

using namespace curvetest;

// The distance from p to the curve.
double Off(EntData* curve, const Pt3D& p) {
  // The point is wrapped as an entity so that the distance comes from the same routine the closest
  // point tests check.
  Pt3D onA, onB;
  double d = -1;
  Owned point = PointEntity(p);
  CurveCurveClosestPoints(point.get(), curve, &onA, &onB, &d);
  return d;
}

class CurveIntersectTest : public CurvePairTest {};

TEST_F(CurveIntersectTest, MeetingsByPairOfKinds) {
  // Circles of radius 2 with centres 3 apart cross at x = 1.5 and y = sqrt(4 - 2.25) = sqrt(1.75),
  // about 1.323.
  const double h = std::sqrt(1.75);
  struct Case {
    const char* what;
    Owned a, b;
    // The counts without and with extend. In this table a pair that meets within its ends has the
    // same count in both.
    int bounded, extended;
    std::vector<Pt3D> expected;  // the meetings with extend set, when checked
  };
  // The rows are added one at a time because they own their curves, and an initializer list could
  // only copy them.
  std::vector<Case> cases;
  cases.push_back({"crossing lines", Line({0, 0, 0}, {4, 0, 0}), Line({1, -1, 0}, {1, 1, 0}), 1, 1, {{1, 0, 0}}});
  cases.push_back({"parallel lines", Line({0, 0, 0}, {4, 0, 0}), Line({0, 1, 0}, {4, 1, 0}), 0, 0, {}});
  cases.push_back(
      {"lines meeting beyond their ends", Line({0, 0, 0}, {2, 0, 0}), Line({5, 1, 0}, {5, 3, 0}), 0, 1, {{5, 0, 0}}});
  cases.push_back({"short line aimed at a circle", Line({-5, 0, 0}, {-4, 0, 0}), Circle({0, 0, 0}, 2), 0, 2,
                   {{-2, 0, 0}, {2, 0, 0}}});
  // The crossings lie at 41.4 degrees either side of the line of centres, just past the 30 degrees
  // at which each arc stops.
  cases.push_back({"arcs whose circles cross", Arc({0, 0, 0}, 2, 0, 30), Arc({3, 0, 0}, 2, 150, 210), 0, 2,
                   {{1.5, h, 0}, {1.5, -h, 0}}});
  // A tangent point must be reported once, not as two meetings that coincide.
  cases.push_back({"line touching a circle", Line({-5, 2, 0}, {5, 2, 0}), Circle({0, 0, 0}, 2), 1, 1, {{0, 2, 0}}});
  cases.push_back({"circles touching", Circle({0, 0, 0}, 1), Circle({2, 0, 0}, 1), 1, 1, {{1, 0, 0}}});
  // The second circle stands in the XZ plane, so the two share only the x axis and meet at its
  // ends.
  cases.push_back({"circles in crossing planes", Circle({0, 0, 0}, 2), Arc({0, 0, 0}, 2, 0, 360, {0, 1, 0}, {1, 0, 0}),
                   2, 2, {{2, 0, 0}, {-2, 0, 0}}});
  // The arc never comes below 2 * sin 60 = 1.73, well above the curve at 0.5. Only the full circle
  // reaches it.
  cases.push_back({"arc short of a B-spline", Arc({0, 0, 0}, 2, 60, 120),
                   Through({{-3, 0.5, 0}, {0, 0.5, 0}, {3, 0.5, 0}}), 0, 2, {}});
  // At y = 0.5 the circle of radius 2 has x = sqrt(4 - 0.25) = sqrt(3.75), about 1.936.
  const double x = std::sqrt(3.75);
  // The circle crosses at 14.5 and 165.5 degrees and the quarter holds only the first. The count
  // stays 1 with extend set, unlike the arc above, which meets nothing within its ends.
  cases.push_back({"quarter arc over one crossing of a B-spline", Arc({0, 0, 0}, 2, 0, 90),
                   Through({{-3, 0.5, 0}, {0, 0.5, 0}, {3, 0.5, 0}}), 1, 1, {{x, 0.5, 0}}});
  // The crossing at 194.5 degrees lies 14.5 past the arc's start. This catches code that mixes up
  // angles from the start with angles from the reference axis.
  cases.push_back({"arc starting past the reference axis over a B-spline", Arc({0, 0, 0}, 2, 180, 270),
                   Through({{-3, -0.5, 0}, {0, -0.5, 0}, {3, -0.5, 0}}), 1, 1, {{-x, -0.5, 0}}});
  cases.push_back({"line above a circle's plane", Line({0, 0, 1}, {4, 0, 1}), Circle({0, 0, 0}, 2), 0, 0, {}});
  cases.push_back({"line through a standing circle", Line({-1, 2, 0}, {1, 2, 0}),
                   Arc({0, 0, 0}, 2, 0, 360, {1, 0, 0}, {0, 1, 0}), 1, 1, {{0, 2, 0}}});
  cases.push_back({"line across a B-spline", Line({-1, 0, 0}, {5, 0, 0}),
                   Through({{0, -1, 0}, {2, 1, 0}, {4, -1, 0}}), 2, 2, {}});
  cases.push_back({"B-spline across a circle", Through({{-3, 0.5, 0}, {0, 0.5, 0}, {3, 0.5, 0}}),
                   Circle({0, 0, 0}, 2), 2, 2, {}});
  cases.push_back({"short line aimed at a B-spline", Line({0, -3, 0}, {0, -2.5, 0}),
                   Through({{-2, 0, 0}, {0, 0.5, 0}, {2, 0, 0}}), 0, 1, {{0, 0.5, 0}}});
  cases.push_back({"two B-splines crossing", Through({{0, -1, 0}, {2, 1, 0}, {4, -1, 0}}),
                   Through({{0, 1, 0}, {2, -1, 0}, {4, 1, 0}}), 2, 2, {}});
  cases.push_back({"B-spline above a line's plane", Through({{0, -1, 1}, {2, 1, 1}, {4, -1, 1}}),
                   Line({-1, 0, 0}, {5, 0, 0}), 0, 0, {}});
  cases.push_back({"B-spline above a line", Through({{0, 1, 0}, {2, 2, 0}, {4, 1, 0}}), Line({0, 0, 0}, {4, 0, 0}), 0,
                   0, {}});
  cases.push_back({"polygon and line", Polygon({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}),
                   Line({-1, 1, 0}, {3, 1, 0}), 2, 2, {{0, 1, 0}, {2, 1, 0}}});
  // The circle passes through (1, 0, 0) and (0, 1, 0) on the square's edges, yet this pair of
  // kinds is expected to answer 0.
  cases.push_back({"polygon and circle", Polygon({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}}),
                   Circle({0, 0, 0}, 1), 0, 0, {}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pt3D out[kCurveIntersectionRoom];
    // Each pair is tried both ways round, since the count may not depend on which curve comes
    // first.
    for (bool swapped : {false, true}) {
      EntData* a = swapped ? c.b.get() : c.a.get();
      EntData* b = swapped ? c.a.get() : c.b.get();
      const int n = IntersectCurves(a, b, 0, out, kCurveIntersectionRoom);
      ASSERT_EQ(n, c.bounded) << (swapped ? "swapped" : "");
      for (int i = 0; i < n; ++i) {
        // Points on a polygon are not measured here. They are checked against the expected list
        // further down.
        if (a->Header.Kind == EntKind::kPolygon || b->Header.Kind == EntKind::kPolygon) continue;
        EXPECT_LT(Off(a, out[i]), 1e-6);
        EXPECT_LT(Off(b, out[i]), 1e-6);
      }
      EXPECT_EQ(IntersectCurves(a, b, 1, out, kCurveIntersectionRoom), c.extended) << (swapped ? "swapped" : "");
    }
    // The order of the meetings is not fixed, so each expected point may turn up anywhere in the
    // output.
    const int n = IntersectCurves(c.a.get(), c.b.get(), 1, out, kCurveIntersectionRoom);
    for (const Pt3D& want : c.expected) {
      bool found = false;
      for (int i = 0; i < n; ++i) found = found || Pt3DDistance(out[i], want) < 1e-6;
      EXPECT_TRUE(found) << want.x << " " << want.y << " " << want.z;
    }
    EXPECT_EQ(IntersectCurves(c.a.get(), c.b.get(), 1, out, 0), 0) << "no room";
  }
}

TEST_F(CurveIntersectTest, ExtendingWorksOnCopiesOfTheUsersCurves) {
  Owned arc = Arc({0, 0, 0}, 2, 0, 30);
  Owned other = Arc({3, 0, 0}, 2, 150, 210);
  Owned line = Line({-5, 0, 0}, {-4, 0, 0});
  Owned spline = Through({{-2, 1, 0}, {0, 1.5, 0}, {2, 1, 0}});
  // A copy of the data, whereas the one taken afterwards is a reference to the live curve. With
  // two references the comparison would prove nothing.
  const CircleData before = static_cast<CircleClass*>(arc.get())->GetCircleData();
  const std::uint8_t subType = arc->Header.SubType;
  const Pt3D lineStart = line->Pts[0], lineEnd = line->Pts[1];
  Pt3D out[kCurveIntersectionRoom];
  // Two meetings are found only if both arcs are treated as full circles, so the call really did
  // extend them before the checks below.
  ASSERT_EQ(IntersectCurves(arc.get(), other.get(), 1, out, kCurveIntersectionRoom), 2);
  ASSERT_EQ(IntersectCurves(line.get(), arc.get(), 1, out, kCurveIntersectionRoom), 2);
  // Extended, the line runs along y = 0 and passes under the spline, whose points lie at y = 1 and
  // above. The line must be left alone in this case too.
  ASSERT_EQ(IntersectCurves(line.get(), spline.get(), 1, out, kCurveIntersectionRoom), 0) << "the line misses";
  const CircleData& after = static_cast<CircleClass*>(arc.get())->GetCircleData();
  // The comparisons are exact: a curve changed and then changed back with rounding would fail.
  EXPECT_EQ(arc->Header.SubType, subType);
  EXPECT_EQ(after.StartAngle, before.StartAngle);
  EXPECT_EQ(after.EndAngle, before.EndAngle);
  EXPECT_EQ(after.Angle, before.Angle);
  EXPECT_PT(line->Pts[0], lineStart, 0);
  EXPECT_PT(line->Pts[1], lineEnd, 0);
  EXPECT_EQ(line->GetNumDefPoints(), 2);
}

TEST_F(CurveIntersectTest, PolylinesReportAtMostFortyNineMeetings) {
  std::vector<Pt3D> zigzag;
  // Thirty legs between y = -1 and y = 1 each cross y = 0.5 and y = -0.5, which makes 60 meetings,
  // more than the limit of 49.
  for (int i = 0; i <= 30; ++i) zigzag.push_back({static_cast<double>(i), i % 2 ? 1.0 : -1.0, 0});
  Owned a = Polyline(zigzag);
  Owned b = Polyline({{-1, 0.5, 0}, {31, 0.5, 0}, {31, -0.5, 0}, {-1, -0.5, 0}});
  Pt3D out[kCurveIntersectionRoom];
  EXPECT_EQ(IntersectCurves(a.get(), b.get(), 0, out, kCurveIntersectionRoom), kPolylineIntersectionLimit);
  // The smaller of the limit and the caller's room wins, so a short buffer is filled but not
  // overrun.
  EXPECT_EQ(IntersectCurves(a.get(), b.get(), 0, out, 10), 10) << "never past the room given";
}

TEST_F(CurveIntersectTest, ClosestPointsByPairOfKinds) {
  struct Case {
    const char* what;
    Owned a, b;
    double distance;
    Pt3D onA, onB;
  };
  std::vector<Case> cases;
  cases.push_back({"crossing lines", Line({0, 0, 0}, {4, 0, 0}), Line({1, -1, 0}, {1, 1, 0}), 0, {1, 0, 0}, {1, 0, 0}});
  // The lines cross as seen from above but lie 1 apart in z, so the two closest points differ.
  cases.push_back({"skew lines", Line({0, 0, 0}, {4, 0, 0}), Line({1, -1, 1}, {1, 1, 1}), 1, {1, 0, 0}, {1, 0, 1}});
  cases.push_back({"line and circle apart", Line({-4, 5, 0}, {4, 5, 0}), Circle({0, 0, 0}, 2), 3, {0, 5, 0}, {0, 2, 0}});
  cases.push_back({"circle and line crossing", Circle({0, 0, 0}, 2), Line({0, 0, 0}, {4, 0, 0}), 0, {2, 0, 0}, {2, 0, 0}});
  cases.push_back({"point and line", PointEntity({2, 3, 0}), Line({0, 0, 0}, {4, 0, 0}), 3, {2, 3, 0}, {2, 0, 0}});
  // The point entity's position comes back as the first point even when it is passed second. A
  // caller that needs each point with its own curve has to allow for this.
  cases.push_back({"line and point", Line({0, 0, 0}, {4, 0, 0}), PointEntity({2, 3, 0}), 3, {2, 3, 0}, {2, 0, 0}});
  cases.push_back({"point and circle", PointEntity({0, 5, 0}), Circle({0, 0, 0}, 2), 3, {0, 5, 0}, {0, 2, 0}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pt3D onA, onB;
    double d = -1;
    CurveCurveClosestPoints(c.a.get(), c.b.get(), &onA, &onB, &d);
    EXPECT_NEAR(d, c.distance, 1e-6);
    EXPECT_PT(onA, c.onA, 1e-6);
    EXPECT_PT(onB, c.onB, 1e-6);
  }
  // The nearest approach of a B-spline arch to a line below it: its ends.
  Owned arch = Through({{0, 1, 0}, {2, 2, 0}, {4, 1, 0}});
  Owned floor = Line({-1, 0, 0}, {5, 0, 0});
  Pt3D onA, onB;
  double d = -1;
  CurveCurveClosestPoints(arch.get(), floor.get(), &onA, &onB, &d);
  // Both ends of the arch are 1 away from the line, so which one is reported is left open. Only
  // the distance and the foot on the line are checked.
  EXPECT_NEAR(d, 1, 1e-4);
  EXPECT_NEAR(onB.y, 0, 1e-9);
  // Entities that are no curves cannot be measured.
  auto text = std::make_unique<EntData>();
  text->Header.Kind = EntKind::kText;
  CurveCurveClosestPoints(text.get(), floor.get(), &onA, &onB, &d);
  // The distance doubles as an error code. A caller must rule out -11 before comparing it with a
  // tolerance, since a negative value passes as smaller than any.
  EXPECT_EQ(d, -11.0);
}

TEST_F(CurveIntersectTest, EndContacts) {
  Owned a = Line({0, 0, 0}, {4, 0, 0});
  // The polyline starts at one end of the line and finishes at the other, so two pairs of ends
  // touch and the choice between them can be tested.
  Owned loop = Polyline({{4, 0, 0}, {2, 3, 0}, {0, 0, 0}});
  double t = -1;
  Pt3D at;
  // This hint is 0.1 from (4, 0, 0) and 3.9 from the origin, so it selects the contact at t = 1.
  const Pt3D nearEnd{3.9, 0, 0};
  ASSERT_EQ(FindTouchingEnds(a.get(), loop.get(), &nearEnd, &t, &at, 0.001), 1);
  EXPECT_EQ(t, 1);
  EXPECT_PT(at, (Pt3D{4, 0, 0}), 1e-12);
  ASSERT_EQ(FindTouchingEnds(a.get(), loop.get(), nullptr, &t, &at, 0.001), 1);
  EXPECT_EQ(t, 0) << "equal distances keep the earlier pair";
  Owned apart = Line({0, 5, 0}, {4, 5, 0});
  EXPECT_EQ(FindTouchingEnds(a.get(), apart.get(), nullptr, &t, &at, 0.001), 0);

  struct Case {
    const char* what;
    Owned a, b;
    short found;
    double t;
    Pt3D at;
  };
  std::vector<Case> cases;
  cases.push_back({"b starts at a's end", Line({0, 0, 0}, {10, 0, 0}), Line({10, 0, 0}, {10, 5, 0}), 1, 1, {10, 0, 0}});
  // Only a's ends are tested against b. Here it is b's end that touches the middle of a, which
  // does not count, while a ending on the middle of b in the next row does.
  cases.push_back({"b starts inside a", Line({0, 0, 0}, {10, 0, 0}), Line({5, 0, 0}, {5, 5, 0}), 0, 0, {}});
  cases.push_back({"a ends on b", Line({0, 0, 0}, {5, 0, 0}), Line({5, -5, 0}, {5, 5, 0}), 1, 1, {5, 0, 0}});
  cases.push_back({"a starts on a circle", Line({2, 0, 0}, {5, 0, 0}), Circle({0, 0, 0}, 2), 1, 0, {2, 0, 0}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset for each row, so that a parameter left from the row before cannot pass for a result.
    t = -1;
    EXPECT_EQ(FindEndOnCurve(c.a.get(), c.b.get(), &t, &at, 0.001), c.found);
    // Without a hint, the general contact search has to agree with the end search on each row.
    EXPECT_EQ(FindCurveContact(c.a.get(), c.b.get(), nullptr, &t, &at, 0.001), c.found);
    // When nothing is found, the parameter and the point have no meaning and are not compared.
    if (!c.found) continue;
    EXPECT_NEAR(t, c.t, 1e-9);
    EXPECT_PT(at, c.at, 1e-6);
  }
}

}  // namespace
