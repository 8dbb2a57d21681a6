/*
 * Checks snapping and intersection of curves against figures worked out by elementary geometry.
 * Each entity is built from a kind, a subtype and its defining points alone and handed straight to
 * the functions under test, with no state shared between the tests. Tables cover the subtypes of a
 * circle and the pairs of curves to intersect, including inputs that must give nothing; a few
 * single calls then check where the points lie.
 */
#include "cad_entities/curves/CurveSnapOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurveIntersect.h"

namespace {

std::unique_ptr<EntData> CurveSnapOpsCurve(int kind, int subType, std::vector<Pt3D> pts) {
  auto e = std::make_unique<EntData>();
  e->Header.Kind = kind;
  e->Header.SubType = static_cast<std::uint8_t>(subType);
  e->AssignPoints(pts.data(), static_cast<int>(pts.size()));
  return e;
}

// z is not compared, so a wrong height would pass here.
void ExpectPoint(const Pt3D& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(CurveSnapOps, CirclesFromTheirDefiningPoints) {
  struct Case {
    const char* what;
    int subType;
    std::vector<Pt3D> pts;
    bool shape;
    double radius, sweep;
    int quadrants;
  };
  // In the arcs the second point sets the radius and the third only the end direction: (0,5,0)
  // still gives radius 2. From (0,2,0) round to (2,0,0) is 270 degrees counterclockwise. The ends
  // count as quadrant points, so the quarter arc has two, at 0 and 90 degrees.
  const Case cases[] = {
      {"centre and point", 2, {{1, 1, 0}, {3, 1, 0}}, true, 2, 360, 4},
      {"three points", 3, {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}}, true, 2, 360, 4},
      {"diameter", 7, {{0, 0, 0}, {4, 0, 0}}, true, 2, 360, 4},
      {"quarter arc", 9, {{0, 0, 0}, {2, 0, 0}, {0, 5, 0}}, true, 2, 90, 2},
      {"three-quarter arc", 6, {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, true, 2, 270, 4},
      {"no radius", 2, {{1, 1, 0}, {1, 1, 0}}, false, 0, 0, 0},
      {"three points in a line", 3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false, 0, 0, 0},
      {"too few points", 9, {{0, 0, 0}, {2, 0, 0}}, false, 0, 0, 0},
      {"unknown subtype", 5, {{0, 0, 0}, {2, 0, 0}}, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = CurveSnapOpsCurve(EntKind::kCircle, c.subType, c.pts);
    CircleShape s;
    ASSERT_EQ(GetCircleShape(e.get(), &s), c.shape);
    Pt3D quads[4];
    EXPECT_EQ(CircleQuadrantPoints(e.get(), quads), c.quadrants);
    if (!c.shape) continue;
    EXPECT_NEAR(s.Radius, c.radius, 1e-9);
    EXPECT_NEAR(s.Sweep, c.sweep, 1e-9);
    // Radius times sweep in radians: the quarter arc gives 2 * 90 * pi / 180 = pi.
    EXPECT_NEAR(SnapCurveLength(e.get()), c.radius * c.sweep * M_PI / 180, 1e-9);
  }
}

TEST(CurveSnapOps, ClosestPointsTangentsAndDistances) {
  auto line = CurveSnapOpsCurve(EntKind::kLine, 1, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
  Pt3D foot, tangent;
  ASSERT_TRUE(SnapCurveClosestPoint(line.get(), {5, 3, 0}, &foot, &tangent));
  ExpectPoint(foot, 4, 3);
  ExpectPoint(tangent, 0, 1);
  Pt3D at;
  // Four units use up the first segment and two more go up the second, giving (4,2). The whole
  // length is 8, so 9 is refused, not clamped to the end.
  ASSERT_TRUE(SnapCurvePointAtDistance(line.get(), 6, &at));
  ExpectPoint(at, 4, 2);
  EXPECT_FALSE(SnapCurvePointAtDistance(line.get(), 9, &at));

  auto arc = CurveSnapOpsCurve(EntKind::kCircle, 9, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
  ASSERT_TRUE(SnapCurveClosestPoint(arc.get(), {3, 3, 5}, &foot, nullptr));
  ExpectPoint(foot, std::sqrt(2.0), std::sqrt(2.0));
  // The end (2,0) is about 3.16 away, the end (0,2) about 5.83.
  ASSERT_TRUE(SnapCurveClosestPoint(arc.get(), {3, -3, 0}, &foot, nullptr));
  ExpectPoint(foot, 2, 0);  // off the arc: its nearer end

  auto circle = CurveSnapOpsCurve(EntKind::kCircle, 2, {{0, 0, 0}, {1, 0, 0}});
  Pt3D touching[10];
  // The touching points from distance 2 to the unit circle lie at x = 1/2 and y = ±sqrt(0.75). The
  // absolute value below leaves open which of the two comes first.
  ASSERT_EQ(SnapCurveTangentPoints(circle.get(), {2, 0, 0}, touching, 10), 2);
  EXPECT_NEAR(touching[0].x, 0.5, 1e-9);
  EXPECT_NEAR(std::fabs(touching[0].y), std::sqrt(0.75), 1e-9);
  EXPECT_EQ(SnapCurveTangentPoints(circle.get(), {0.5, 0, 0}, touching, 10), 0) << "inside";
  EXPECT_FALSE(SnapCurveClosestPoint(CurveSnapOpsCurve(EntKind::kSpline, 1, {{0, 0, 0}, {1, 1, 0}}).get(), {}, &foot, nullptr));
}

TEST(CurveSnapOps, IntersectionsOfLinesAndCircles) {
  struct Case {
    const char* what;
    std::unique_ptr<EntData> a, b;
    int count;
  };
  // Filled by push_back because the unique_ptr members cannot be copied out of an initializer
  // list.
  std::vector<Case> cases;
  cases.push_back({"crossing lines", CurveSnapOpsCurve(EntKind::kLine, 1, {{0, 0, 0}, {4, 0, 0}}),
                   CurveSnapOpsCurve(EntKind::kLine, 1, {{1, -1, 0}, {1, 1, 0}}), 1});
  cases.push_back({"lines that miss", CurveSnapOpsCurve(EntKind::kLine, 1, {{0, 0, 0}, {4, 0, 0}}),
                   CurveSnapOpsCurve(EntKind::kLine, 1, {{5, -1, 0}, {5, 1, 0}}), 0});
  cases.push_back({"parallel lines", CurveSnapOpsCurve(EntKind::kLine, 1, {{0, 0, 0}, {4, 0, 0}}),
                   CurveSnapOpsCurve(EntKind::kLine, 1, {{0, 1, 0}, {4, 1, 0}}), 0});
  // Seen from above they cross at (1,0), but their heights are 0 and 1.
  cases.push_back({"skew lines", CurveSnapOpsCurve(EntKind::kLine, 1, {{0, 0, 0}, {4, 0, 0}}),
                   CurveSnapOpsCurve(EntKind::kLine, 1, {{1, -1, 1}, {1, 1, 1}}), 0});
  cases.push_back({"line through a circle", CurveSnapOpsCurve(EntKind::kLine, 1, {{-5, 0, 0}, {5, 0, 0}}),
                   CurveSnapOpsCurve(EntKind::kCircle, 2, {{0, 0, 0}, {2, 0, 0}}), 2});
  // y = 1 meets the full circle at x = ±1.732; only the positive one lies on the quarter arc.
  cases.push_back({"line through an arc", CurveSnapOpsCurve(EntKind::kCircle, 9, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}),
                   CurveSnapOpsCurve(EntKind::kLine, 1, {{-5, 1, 0}, {5, 1, 0}}), 1});
  // A tangent touch counts as one point, not as two equal ones.
  cases.push_back({"line touching a circle", CurveSnapOpsCurve(EntKind::kLine, 1, {{-5, 2, 0}, {5, 2, 0}}),
                   CurveSnapOpsCurve(EntKind::kCircle, 2, {{0, 0, 0}, {2, 0, 0}}), 1});
  // Two radii of 2 with centres 3 apart cross at x = 1.5.
  cases.push_back({"two circles", CurveSnapOpsCurve(EntKind::kCircle, 2, {{0, 0, 0}, {2, 0, 0}}),
                   CurveSnapOpsCurve(EntKind::kCircle, 2, {{3, 0, 0}, {5, 0, 0}}), 2});
  cases.push_back({"circles apart", CurveSnapOpsCurve(EntKind::kCircle, 2, {{0, 0, 0}, {1, 0, 0}}),
                   CurveSnapOpsCurve(EntKind::kCircle, 2, {{3, 0, 0}, {4, 0, 0}}), 0});
  cases.push_back({"concentric circles", CurveSnapOpsCurve(EntKind::kCircle, 2, {{0, 0, 0}, {1, 0, 0}}),
                   CurveSnapOpsCurve(EntKind::kCircle, 2, {{0, 0, 0}, {2, 0, 0}}), 0});
  cases.push_back({"a kind without an answer", CurveSnapOpsCurve(EntKind::kSpline, 1, {{0, 0, 0}, {4, 0, 0}}),
                   CurveSnapOpsCurve(EntKind::kLine, 1, {{1, -1, 0}, {1, 1, 0}}), 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pt3D out[50];
    const int n = IntersectCurves(c.a.get(), c.b.get(), 0, out, 50);
    EXPECT_EQ(n, c.count);
    EXPECT_EQ(IntersectCurves(c.b.get(), c.a.get(), 0, out, 50), c.count);
    EXPECT_EQ(IntersectCurves(c.a.get(), c.b.get(), 0, out, 0), 0) << "no room";
  }
  auto a = CurveSnapOpsCurve(EntKind::kLine, 1, {{0, 0, 0}, {4, 0, 0}});
  auto b = CurveSnapOpsCurve(EntKind::kLine, 1, {{1, -1, 0}, {1, 1, 0}});
  Pt3D out[2];
  ASSERT_EQ(IntersectCurves(a.get(), b.get(), 0, out, 2), 1);
  ExpectPoint(out[0], 1, 0);
  EXPECT_EQ(IntersectLineWithCurve({9, 5, 0}, {0, 1, 0}, a.get(), out, 2), 0) << "beyond the segment";
  // The crossing (2,0) lies behind the given point, against the direction, and still counts.
  EXPECT_EQ(IntersectLineWithCurve({2, 5, 0}, {0, 1, 0}, a.get(), out, 2), 1) << "the line is endless";
  EXPECT_EQ(IntersectLineWithCurve({2, 5, 0}, {0, 0, 0}, a.get(), out, 2), 0) << "no direction";
}

}  // namespace
