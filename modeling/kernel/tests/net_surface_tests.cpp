// Net surfaces through two crossing curve families: the face follows every
// curve of both families; nets that do not meet are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "kernel/EdgeMakers.h"
#include "kernel/FaceQueries.h"
#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/Measure.h"
#include "kernel/NetSurface.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

// Serves both as the tolerance handed to the net and as the bound the resulting face is held to.
constexpr double kTolerance = 1e-3;

// The helpers that return a value check with EXPECT, since gtest's ASSERT macros can only be used
// in functions returning void. A failed edge is therefore reported but still returned.
kern::BodyPtr Line(const kern::Pt& a, const kern::Pt& b) {
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::LineEdge(a, b, edge).ok());
  return edge;
}

kern::BodyPtr NetSurfaceArc(const kern::Pt& a, const kern::Pt& b, const kern::Pt& c) {
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::ArcThroughPoints(a, b, c, edge).ok());
  return edge;
}

kern::BodyPtr NetSurfaceSpline(const std::vector<kern::Pt>& points) {
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::InterpolatedEdge(points, nullptr, nullptr, edge).ok());
  return edge;
}

// The net curves hold bare pointers to the bodies, so the vector passed in must outlive the call
// that uses the family. In the tests the bodies are locals that last to the end of the case.
std::vector<kern::NetCurve> Family(const std::vector<kern::BodyPtr>& bodies) {
  std::vector<kern::NetCurve> family;
  for (const kern::BodyPtr& b : bodies) family.push_back({b.get(), {}});
  return family;
}

// The largest distance from points along the curves to the sheet's face.
double WorstDistance(kern::Body& sheet, const std::vector<kern::BodyPtr>& curves) {
  // The measure goes one way, from the curves to the face. It shows that the face passes through
  // the curves, not that it stops at the outer ones.
  const std::vector<kern::Ref> faces = kern::Faces(sheet);
  EXPECT_EQ(faces.size(), 1u);
  // EXPECT does not stop the function, so an empty list has to leave before faces[0] is read. The
  // huge distance makes the caller's bound fail too.
  if (faces.empty()) return 1e9;
  double worst = 0;
  for (const kern::BodyPtr& curve : curves) {
    const kern::Ref edge = kern::FirstEdge(*curve);
    // Eleven points a curve, both ends included.
    for (int k = 0; k <= 10; ++k) {
      kern::Pt p, foot;
      double u = 0, v = 0;
      EXPECT_TRUE(kern::EdgePointAt(edge, k / 10.0, p).ok());
      EXPECT_TRUE(kern::ClosestPointOnFace(faces[0], p, foot, u, v).ok());
      worst = std::max(worst, std::hypot(p.x - foot.x, p.y - foot.y, p.z - foot.z));
    }
  }
  return worst;
}

// The kernel is started before each test, and a failed start keeps the test's body from running.
class NetSurfaceTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

// Three arcs rising 1, 2 and 3 in the middle across three lines, given out
// of order and one arc running the other way.
TEST_F(NetSurfaceTest, ArcsAndLinesMakeOneFaceThroughAll) {
  // The arcs come at y = 5, 0 and 10, the one at y = 0 running from x = 10 back to 0. The net has
  // to sort and turn them itself.
  std::vector<kern::BodyPtr> u, v;
  u.push_back(NetSurfaceArc({0, 5, 0}, {5, 5, 2}, {10, 5, 0}));
  u.push_back(NetSurfaceArc({10, 0, 0}, {5, 0, 1}, {0, 0, 0}));
  u.push_back(NetSurfaceArc({0, 10, 0}, {5, 10, 3}, {10, 10, 0}));
  // This line goes through the tops of all three arcs: its height is 1 + y / 5, which gives 1, 2
  // and 3 at y = 0, 5 and 10. Were the middle arc's top anywhere else, the curves would not meet
  // and the net would be refused.
  v.push_back(Line({5, 0, 1}, {5, 10, 3}));
  v.push_back(Line({0, 0, 0}, {0, 10, 0}));
  v.push_back(Line({10, 10, 0}, {10, 0, 0}));
  kern::BodyPtr sheet;
  ASSERT_TRUE(kern::NetSurface(Family(u), Family(v), kTolerance, sheet).ok());
  EXPECT_LT(WorstDistance(*sheet, u), kTolerance);
  EXPECT_LT(WorstDistance(*sheet, v), kTolerance);
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*sheet, true, box).ok());
  // The box shows where the face ends, which the distances cannot: its top is the highest arc's,
  // and its sides at x = 0 and y = 10 lie on the outer curves.
  EXPECT_NEAR(box.high.z, 3, 1e-3);
  EXPECT_NEAR(box.low.x, 0, 1e-6);
  EXPECT_NEAR(box.high.y, 10, 1e-6);
}

// Four splines along x and three along y, all on one wavy height field.
TEST_F(NetSurfaceTest, SplineNetFourByThree) {
  const std::function<double(double, double)> height = [](double x, double y) {
    return 2 * std::sin(x / 3) * std::cos(y / 4) + 0.05 * x * y;
  };
  // The crossings are at x = 0, 5, 10 and y = 0, 3, 6, 10, and each of these is among the points
  // that both splines are drawn through. So the families meet at all 12 crossings. Between its
  // points a spline leaves the height field a little, which is why the face is measured against
  // the curves and not against the formula. A new x or y here must also be in the point lists
  // below.
  const std::vector<double> ys{0, 3, 6, 10}, xs{0, 5, 10};
  std::vector<kern::BodyPtr> u, v;
  for (const double y : ys) {
    std::vector<kern::Pt> points;
    for (const double x : {0.0, 2.5, 5.0, 7.5, 10.0}) points.push_back({x, y, height(x, y)});
    u.push_back(NetSurfaceSpline(points));
  }
  for (const double x : xs) {
    std::vector<kern::Pt> points;
    for (const double y : {0.0, 1.5, 3.0, 4.5, 6.0, 8.0, 10.0}) points.push_back({x, y, height(x, y)});
    v.push_back(NetSurfaceSpline(points));
  }
  kern::BodyPtr sheet;
  ASSERT_TRUE(kern::NetSurface(Family(u), Family(v), kTolerance, sheet).ok());
  EXPECT_LT(WorstDistance(*sheet, u), kTolerance);
  EXPECT_LT(WorstDistance(*sheet, v), kTolerance);
}

// The axis ratio of 1.0 makes the ellipse a circle. The start angle turns the major axis and with
// it the place where the closed edge begins and ends, and the reversed normal makes it wind the
// other way.
kern::BodyPtr NetSurfaceCircle(double z, double startDegrees, bool reversed) {
  const double a = startDegrees * std::numbers::pi / 180;
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::EllipseEdge({0, 0, z}, {0, 0, reversed ? -1.0 : 1.0}, {5 * std::cos(a), 5 * std::sin(a), 0}, 1.0, 0,
                                2 * std::numbers::pi, edge)
                  .ok());
  return edge;
}

// Circles of radius 5 at heights 0, 5 and 10 (one winding the other way,
// each starting elsewhere) and lines up the cylinder at the angles given:
// the net is that cylinder, its face closed round by a seam, whichever
// family holds the circles.
TEST_F(NetSurfaceTest, ClosedFamiliesCloseTheSurface) {
  struct Case {
    const char* what;
    std::vector<double> lineDegrees;
    bool circlesAsU;
  };
  const Case cases[] = {
      {"four lines", {0, 90, 180, 270}, true},
      {"two lines", {30, 200}, true},
      {"circles as the v family", {45, 135, 225, 315}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<kern::BodyPtr> circles, lines;
    // The heights come as 0, 10 and 5, so the circles have to be put in order along the lines as
    // well as being matched in direction and start.
    circles.push_back(NetSurfaceCircle(0, 0, false));
    circles.push_back(NetSurfaceCircle(10, 100, true));
    circles.push_back(NetSurfaceCircle(5, 250, false));
    for (const double d : c.lineDegrees) {
      const double a = d * std::numbers::pi / 180;
      // The foot and the top use the same angle, so the line stands on the cylinder and meets all
      // three circles.
      lines.push_back(Line({5 * std::cos(a), 5 * std::sin(a), 0}, {5 * std::cos(a), 5 * std::sin(a), 10}));
    }
    kern::BodyPtr sheet;
    const kern::Outcome outcome = c.circlesAsU ? kern::NetSurface(Family(circles), Family(lines), kTolerance, sheet)
                                               : kern::NetSurface(Family(lines), Family(circles), kTolerance, sheet);
    ASSERT_TRUE(outcome.ok()) << outcome.text;
    const std::vector<kern::Ref> faces = kern::Faces(*sheet);
    ASSERT_EQ(faces.size(), 1u);
    kern::ParamBox range;
    ASSERT_TRUE(kern::FaceParamBox(faces[0], range).ok());
    double worst = 0;
    // Both ends of each range are sampled, so the face is checked on its border and on either side
    // of its seam.
    for (int a = 0; a <= 40; ++a)
      for (int b = 0; b <= 4; ++b) {
        kern::Pt p, normal;
        ASSERT_TRUE(kern::FacePointAndNormal(faces[0], range.uLow + (range.uHigh - range.uLow) * a / 40,
                                             range.vLow + (range.vHigh - range.vLow) * b / 4, p, normal)
                        .ok());
        worst = std::max(worst, std::fabs(std::hypot(p.x, p.y) - 5));
      }
    EXPECT_LT(worst, kTolerance) << "on the cylinder";
    double area = 0;
    ASSERT_TRUE(kern::Area(*sheet, 1e-6, area).ok());
    // A face covering only part of the way round would still pass the radius check, but its area
    // would fall short of the full 314.16.
    EXPECT_NEAR(area, 2 * std::numbers::pi * 5 * 10, 1e-2);
    // The circle at height 5 lies inside the face and leaves no edge.
    EXPECT_EQ(kern::Edges(*sheet).size(), 3u) << "two circles and the seam";
  }
}

// Circles round the tube of a torus (radius 10, tube 3) and circles round
// its axis, both closed: the net closes both ways into one face sewn along
// two seams, a shell without free edges, on the torus where the curves
// cross, nearer it between them the more curves there are, and of the
// torus's area.
TEST_F(NetSurfaceTest, FamiliesClosedBothWaysMakeAClosedShell) {
  constexpr double kMajor = 10, kMinor = 3;
  const auto onTorus = [&](double around, double tube) {
    const double r = kMajor + kMinor * std::cos(tube);
    return kern::Pt{r * std::cos(around), r * std::sin(around), kMinor * std::sin(tube)};
  };
  for (const int count : {4, 6}) {
    SCOPED_TRACE(count);
    std::vector<kern::BodyPtr> meridians, parallels;
    for (int k = 0; k < count; ++k) {
      // One angle serves twice: as the place round the axis where the meridian stands, and as the
      // angle round the tube at which the parallel runs.
      const double a = 2 * std::numbers::pi * k / count;
      kern::BodyPtr meridian, parallel;
      // The meridian is centred on the tube's centre line. Its normal follows that line and its
      // major axis points away from the torus's axis, so it starts on the outermost circle.
      ASSERT_TRUE(kern::EllipseEdge({kMajor * std::cos(a), kMajor * std::sin(a), 0}, {-std::sin(a), std::cos(a), 0},
                                    {kMinor * std::cos(a), kMinor * std::sin(a), 0}, 1.0, 0, 2 * std::numbers::pi,
                                    meridian)
                      .ok());
      // The start gives the parallel both its height and its radius. At a = pi / 2, for example,
      // it is (10, 0, 3): a circle of radius 10 on top of the tube.
      const kern::Pt start = onTorus(0, a);
      ASSERT_TRUE(kern::EllipseEdge({0, 0, start.z}, {0, 0, 1}, {start.x, 0, 0}, 1.0, 0, 2 * std::numbers::pi, parallel)
                      .ok());
      meridians.push_back(std::move(meridian));
      parallels.push_back(std::move(parallel));
    }
    kern::BodyPtr sheet;
    const kern::Outcome made = kern::NetSurface(Family(meridians), Family(parallels), kTolerance, sheet);
    ASSERT_TRUE(made.ok()) << made.text;
    const std::vector<kern::Ref> faces = kern::Faces(*sheet);
    ASSERT_EQ(faces.size(), 1u);
    kern::ParamBox range;
    ASSERT_TRUE(kern::FaceParamBox(faces[0], range).ok());
    // Off the torus: nothing on the curves' crossings, a little between.
    double worst = 0, atCrossings = 0;
    // Four steps to each gap between neighbouring curves, so every fourth sample falls on a curve.
    // That relies on the evenly spaced curves also being evenly spaced in the face's parameters.
    // For four curves there are 16 steps each way, with curves at 0, 4, 8, 12 and 16.
    for (int a = 0; a <= 4 * count; ++a)
      for (int b = 0; b <= 4 * count; ++b) {
        kern::Pt p, normal;
        ASSERT_TRUE(kern::FacePointAndNormal(faces[0], range.uLow + (range.uHigh - range.uLow) * a / (4 * count),
                                             range.vLow + (range.vHigh - range.vLow) * b / (4 * count), p, normal)
                        .ok());
        // The distance to the tube's centre line, less the tube's radius. The point (13, 0, 0)
        // gives 3 - 3 = 0, and (10, 0, 3.01) gives 0.01.
        const double off = std::fabs(std::hypot(std::hypot(p.x, p.y) - kMajor, p.z) - kMinor);
        worst = std::max(worst, off);
        if (a % 4 == 0 && b % 4 == 0) atCrossings = std::max(atCrossings, off);
      }
    EXPECT_LT(atCrossings, kTolerance);
    // The bound between the curves is 0.03 for four of each family and 0.003 for six.
    EXPECT_LT(worst, (count == 4 ? 0.01 : 0.001) * kMinor);
    EXPECT_TRUE(kern::IsClosed(*sheet));
    double area = 0;
    ASSERT_TRUE(kern::Area(*sheet, 1e-6, area).ok());
    const double torus = 4 * std::numbers::pi * std::numbers::pi * kMajor * kMinor;
    // The torus's area is about 1184.4, so the face may differ by about 1.2. This rules out a
    // closed face that covers some part twice or not at all.
    EXPECT_NEAR(area, torus, 1e-3 * torus);
  }
}

// Each case breaks one condition of a net, and a refusal must give the error code and leave the
// sheet null.
TEST_F(NetSurfaceTest, NetsThatDoNotMeetAreRefused) {
  struct Case {
    const char* what;
    // The curves are made only when their case runs, so a helper that fails is reported under that
    // case's name.
    std::function<void(std::vector<kern::BodyPtr>&, std::vector<kern::BodyPtr>&)> make;
    int error;
  };
  const Case cases[] = {
      {"a v line above the u lines",
       [](auto& u, auto& v) {
         u.push_back(Line({0, 0, 0}, {10, 0, 0}));
         u.push_back(Line({0, 10, 0}, {10, 10, 0}));
         v.push_back(Line({0, 0, 0}, {0, 10, 0}));
         // This line passes 1 above both u lines, far beyond the tolerance, while the other v line
         // meets them.
         v.push_back(Line({10, 0, 1}, {10, 10, 1}));
       },
       kern::err::BadArgument},
      {"crossings in another order",
       [](auto& u, auto& v) {
         u.push_back(Line({0, 0, 0}, {10, 0, 0}));
         u.push_back(Line({0, 10, 0}, {10, 10, 0}));
         // The first two v lines cross each other between the u lines. Along the first u line they
         // come at x = 0 and 5, along the second at 5 and 0, so no single order of the v family
         // fits both.
         v.push_back(Line({0, 0, 0}, {5, 10, 0}));
         v.push_back(Line({5, 0, 0}, {0, 10, 0}));
         v.push_back(Line({10, 0, 0}, {10, 10, 0}));
       },
       kern::err::BadArgument},
      {"two v curves crossing on a u curve",
       [](auto& u, auto& v) {
         u.push_back(Line({0, 0, 0}, {10, 0, 0}));
         u.push_back(Line({0, 10, 0}, {10, 10, 0}));
         // Both v lines start at (5, 0, 0), so their crossings with the first u line fall
         // together, though on the second they are 10 apart.
         v.push_back(Line({5, 0, 0}, {0, 10, 0}));
         v.push_back(Line({5, 0, 0}, {10, 10, 0}));
       },
       kern::err::BadArgument},
      {"closed and open curves in one family",
       [](auto& u, auto& v) {
         // The v lines do meet both u curves, at x = 5 and -5 on the circle and at the ends of the
         // line above. The only fault is that one u curve is closed and the other open.
         u.push_back(NetSurfaceCircle(0, 0, false));
         u.push_back(Line({5, 0, 10}, {-5, 0, 10}));
         v.push_back(Line({5, 0, 0}, {5, 0, 10}));
         v.push_back(Line({-5, 0, 0}, {-5, 0, 10}));
       },
       kern::err::BadArgument},
      {"one curve in a family",
       [](auto& u, auto& v) {
         // Both v lines start on the single u curve, so the curves meet, but there is no second u
         // curve to bound the face at y = 10.
         u.push_back(Line({0, 0, 0}, {10, 0, 0}));
         v.push_back(Line({0, 0, 0}, {0, 10, 0}));
         v.push_back(Line({10, 0, 0}, {10, 10, 0}));
       },
       kern::err::BadArgument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<kern::BodyPtr> u, v;
    c.make(u, v);
    kern::BodyPtr sheet;
    const kern::Outcome outcome = kern::NetSurface(Family(u), Family(v), kTolerance, sheet);
    EXPECT_EQ(outcome.error, c.error) << outcome.text;
    EXPECT_EQ(sheet, nullptr);
  }
}

}  // namespace
