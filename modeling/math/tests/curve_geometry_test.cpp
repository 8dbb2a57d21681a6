/*
 * Checks polygon triangulation and a set of small curve and facet helpers against shapes whose
 * answers can be worked out by hand. Filled outlines go through a shared check that compares each
 * triangle's signed area with that of the outline and then adds the areas up. The remaining tests
 * call one helper at a time with points on, beside and beyond its shape, and look at the return
 * code as well as the values written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "math/CurveGeometry.h"
#include "math/PlaneQueries.h"

namespace {

constexpr double kTwoPiForTest = 6.283185307179586;

// All four vertex slots are copied, so a comparison also covers the -1 that marks a triangle.
std::vector<std::vector<int>> Triangles(const std::vector<FacetRecord>& facets) {
  std::vector<std::vector<int>> out;
  for (const FacetRecord& f : facets) out.push_back({f.vertex[0], f.vertex[1], f.vertex[2], f.vertex[3]});
  return out;
}

// Sum of the facets' areas and whether each facet winds like the outline.
void CheckFill(const std::vector<Pt3D>& outline, const std::vector<FacetRecord>& facets, double area) {
  const Pt3D up(0, 0, 1);
  // The sign of this area gives the outline's winding about +z. A facet's area times it is
  // positive only when both wind alike, whichever way that is; a facet of no area fails too.
  const double outlineSense = PolygonArea(outline.data(), &up, static_cast<int>(outline.size()));
  double sum = 0;
  for (const FacetRecord& f : facets) {
    const Pt3D corners[3] = {outline[static_cast<size_t>(f.vertex[0])], outline[static_cast<size_t>(f.vertex[1])],
                             outline[static_cast<size_t>(f.vertex[2])]};
    const double a = PolygonArea(corners, &up, 3);
    EXPECT_GT(a * outlineSense, 0) << f.vertex[0] << " " << f.vertex[1] << " " << f.vertex[2];
    sum += std::fabs(a);
  }
  // With every facet wound alike, a lone gap lowers the sum and a lone overlap raises it.
  EXPECT_NEAR(sum, area, 1e-9);
}

TEST(Triangulate, ClockwiseSquareGivesTheBoundaryAndEdgeTriangles) {
  const std::vector<Pt3D> square = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  std::vector<FacetRecord> facets;
  // The outline runs clockwise about the normal given, and the triangles keep its order.
  ASSERT_EQ(TriangulatePolygon(square.data(), 4, {0, 0, 1}, &facets), 1);
  EXPECT_EQ(Triangles(facets), (std::vector<std::vector<int>>{{0, 1, 2, -1}, {2, 3, 0, -1}}));
  EXPECT_EQ(facets[0].normal[3], -1);
  EXPECT_EQ(facets[0].extra[1], 0);
}

TEST(Triangulate, EitherWindingFillsTheOutline) {
  struct Case {
    const char* name;
    std::vector<Pt3D> outline;
    double area;
  };
  // The L is a 4 by 1 foot and a 1 by 3 upright, 7 in all, with one inward corner at (1, 1).
  const std::vector<Pt3D> l = {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 4, 0}, {0, 4, 0}};
  std::vector<Pt3D> star;
  for (int i = 0; i < 10; ++i) {
    // Even corners lie at radius 3 and odd ones at 1, so every second corner points inward.
    const double r = i % 2 ? 1 : 3, a = i * kTwoPiForTest / 10;
    star.push_back({r * std::cos(a), r * std::sin(a), 0});
  }
  std::vector<Pt3D> lReversed(l.rbegin(), l.rend()), starReversed(star.rbegin(), star.rend());
  const Pt3D up(0, 0, 1);
  const double starArea = std::fabs(PolygonArea(star.data(), &up, 10));
  // In the notch, cutting off the corner (2, 0) would draw the diagonal from (0, 0) to (2, 2),
  // straight through the tip (1, 1). The area is the square's 4 less the notch's 1.
  const Case cases[] = {
      {"square ccw", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1},
      {"L ccw", l, 7},
      {"L cw", lReversed, 7},
      {"star ccw", star, starArea},
      {"star cw", starReversed, starArea},
      {"notch whose tip lies on a corner's diagonal", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1, 1, 0}, {0, 2, 0}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FacetRecord> facets;
    ASSERT_EQ(TriangulatePolygon(c.outline.data(), static_cast<int>(c.outline.size()), up, &facets), 1);
    EXPECT_EQ(facets.size(), c.outline.size() - 2);
    CheckFill(c.outline, facets, c.area);
  }
}

TEST(Triangulate, OutlineInAnotherPlaneAndDegenerateInput) {
  const std::vector<Pt3D> upright = {{0, 0, 0}, {0, 0, 2}, {0, 3, 2}, {0, 3, 0}};
  std::vector<FacetRecord> facets;
  // The outline lies in the plane x = 0 and winds about -x, matching this normal.
  ASSERT_EQ(TriangulatePolygon(upright.data(), 4, {-1, 0, 0}, &facets), 1);
  EXPECT_EQ(facets.size(), 2u);
  // Two corners count as success with nothing to fill, and the two facets from the call before are
  // cleared. Only the null output gives 0.
  ASSERT_EQ(TriangulatePolygon(upright.data(), 2, {1, 0, 0}, &facets), 1);
  EXPECT_TRUE(facets.empty());
  EXPECT_EQ(TriangulatePolygon(upright.data(), 4, {1, 0, 0}, nullptr), 0);
}

// The answer is a point of the polyline with its arc-length fraction; points
// beyond an end, however far, get that end.
TEST(CurveGeometry, PolylineClosestPointStaysOnThePolyline) {
  // The legs are 2 long each, 4 in all. The point (2, 1, 0) lies 3 along, hence t = 0.75, and (1,
  // 0, 0) lies 1 along, hence 0.25.
  const DPt3D q[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  struct Case {
    const char* name;
    Pt3D point, nearest, direction;
    double t;
  } cases[] = {
      {"before the first point", {-1, 0.5, 0}, {0, 0, 0}, {1, 0, 0}, 0},
      {"far before the first point", {-170, 3, 0}, {0, 0, 0}, {1, 0, 0}, 0},
      {"beside the second segment", {3, 1, 0}, {2, 1, 0}, {0, 1, 0}, 0.75},
      {"below the first segment", {1, -1, 0}, {1, 0, 0}, {1, 0, 0}, 0.25},
      {"beyond the last point", {2, 3, 0}, {2, 2, 0}, {0, 1, 0}, 1},
      {"far beyond the last point", {2.5, 170, 1}, {2, 2, 0}, {0, 1, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pt3D nearest, direction;
    // A start value outside 0 to 1 shows up if t is never written.
    double t = 9;
    EXPECT_EQ(PolylineClosestPoint(q, 3, c.point, &nearest, &direction, &t), 1);
    EXPECT_DOUBLE_EQ(t, c.t);
    EXPECT_NEAR((nearest - c.nearest).Length(), 0, 1e-12);
    EXPECT_NEAR((direction - c.direction).Length(), 0, 1e-12);
  }
}

TEST(CurveGeometry, WeightsPlanesAndReversal) {
  double a = 0, b = 0, c = 0;
  EXPECT_EQ(TriangleAreaWeights({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, &a, &b, &c), 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // Three corners in a line have no area to divide by: the call returns 0 and the weights fall
  // back to a third each.
  EXPECT_EQ(TriangleAreaWeights({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, &a, &b, &c), 0);
  EXPECT_EQ(c, 1.0 / 3);

  double plane[4];
  PlaneFromPointNormal({1, 2, 3}, {0, 0, 1}, plane);
  // The last term is minus the dot product of normal and point, so that points of the plane give
  // 0.
  EXPECT_EQ(plane[3], -3);

  Pt3D pts[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  Pt3DReverse(pts, 3);
  EXPECT_EQ(pts[0].x, 3);
  EXPECT_EQ(pts[1].x, 2);
}

TEST(CurveGeometry, FacetPlaneSection) {
  // The first facet touches z = 0 at vertex 0 and is cut on its far edge at (1, 0, 0), giving one
  // segment. The second lies wholly at z = 5 and gives none. The quadrilateral is cut at (1, 0, 0)
  // and, on its closing edge from z = 5 to z = -1, at (-5/6, -5/6, 0). Two segments make four
  // points.
  const DPt3D v[] = {{0, 0, 0}, {1, 0, 1}, {1, 0, -1}, {0, 0, 5}, {0, 1, 5}, {1, 1, 5}, {-1, -1, -1}};
  FacetRecord cornerOnPlane;
  cornerOnPlane.vertex[0] = 0, cornerOnPlane.vertex[1] = 1, cornerOnPlane.vertex[2] = 2;
  FacetRecord above;
  above.vertex[0] = 3, above.vertex[1] = 4, above.vertex[2] = 5;
  FacetRecord quad;
  quad.vertex[0] = 6, quad.vertex[1] = 2, quad.vertex[2] = 1, quad.vertex[3] = 3;
  const FacetRecord facets[] = {cornerOnPlane, above, quad};
  std::vector<Pt3D> segments;
  FacetPlaneSection(facets, v, 3, {0, 0, 0}, {0, 0, 1}, &segments);
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_EQ(segments[0].x, 0);
  EXPECT_EQ(segments[1].x, 1);
  EXPECT_EQ(segments[1].z, 0);
  for (const Pt3D& p : segments) EXPECT_NEAR(p.z, 0, 1e-12);
}

}  // namespace
