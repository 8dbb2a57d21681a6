#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "math/CurveGeometry.h"
#include "math/MathUtil.h"

namespace {

// Twice the signed area in the xy plane.
double Cross(const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double TwiceArea(const std::vector<Pt3D>& outline) {
  double sum = 0;
  for (size_t i = 1; i + 1 < outline.size(); ++i) sum += Cross(outline[0], outline[i], outline[i + 1]);
  return sum;
}

// The facets tile the outline: n - 2 of them, each wound like the outline
// and of non-zero area, their areas adding up to the outline's, and every
// outline side used once in its own direction while every other side is
// shared by two facets in opposite directions (so no two facets overlap).
void ExpectTiling(const std::vector<Pt3D>& outline, const std::vector<FacetRecord>& facets) {
  const int n = static_cast<int>(outline.size());
  const double area = TwiceArea(outline);
  ASSERT_EQ(facets.size(), outline.size() - 2);
  double sum = 0;
  std::map<std::pair<int, int>, int> sides;
  int badFacets = 0;
  for (const FacetRecord& f : facets) {
    ASSERT_EQ(f.vertex[3], -1);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(f.vertex[k] >= 0 && f.vertex[k] < n);
    const double a = Cross(outline[static_cast<size_t>(f.vertex[0])], outline[static_cast<size_t>(f.vertex[1])],
                           outline[static_cast<size_t>(f.vertex[2])]);
    if (!(a * area > 0)) ++badFacets;
    sum += a;
    for (int k = 0; k < 3; ++k) {
      const int from = f.vertex[k], to = f.vertex[(k + 1) % 3];
      ++sides[{from, to}];
      --sides[{to, from}];
    }
  }
  EXPECT_EQ(badFacets, 0);
  EXPECT_NEAR(sum, area, 1e-9 * std::fabs(area));
  for (int i = 0; i < n; ++i) {
    --sides[{i, (i + 1) % n}];
    ++sides[{(i + 1) % n, i}];
  }
  int unbalanced = 0;
  for (const auto& side : sides) unbalanced += side.second != 0;
  EXPECT_EQ(unbalanced, 0);
}

std::vector<Pt3D> Wavy(int n, double radius) {
  std::vector<Pt3D> points;
  for (int i = 0; i < n; ++i) {
    const double a = kTwoPi * i / n, r = radius * (1 + 0.05 * std::sin(7 * a));
    points.push_back({r * std::cos(a), r * std::sin(a), 0});
  }
  return points;
}

// A band wound three times round, inner edge out and outer edge back.
std::vector<Pt3D> Spiral(int perSide) {
  std::vector<Pt3D> points(2 * static_cast<size_t>(perSide));
  for (int i = 0; i < perSide; ++i) {
    const double a = 3 * kTwoPi * i / (perSide - 1), r = 1 + a;
    points[static_cast<size_t>(i)] = {r * std::cos(a), r * std::sin(a), 0};
    points[points.size() - 1 - static_cast<size_t>(i)] = {(r + 0.5) * std::cos(a), (r + 0.5) * std::sin(a), 0};
  }
  return points;
}

// Teeth standing on a base whose bottom runs straight through many points.
std::vector<Pt3D> Comb(int teeth) {
  std::vector<Pt3D> points;
  for (int t = 0; t < teeth; ++t) {
    const double x = 2.0 * t;
    points.insert(points.end(), {{x + 1, 0, 0}, {x + 1, 30, 0}, {x + 2, 30, 0}, {x + 2, 0.5, 0}});
  }
  for (int t = 2 * teeth + 1; t >= 0; --t) points.push_back({static_cast<double>(t), -1, 0});
  points.push_back({0, 0, 0});
  return points;
}

// A one-cell-wide diagonal staircase of grid cells with a corner at every
// grid point, turned and moved away from the origin: many corners lie on
// the lines through others only up to rounding.
std::vector<Pt3D> Staircase(int steps) {
  std::vector<Pt3D> grid = {{0, 0, 0}, {1, 0, 0}};
  for (int i = 0; i < steps; ++i) grid.insert(grid.end(), {{i + 2.0, i + 0.0, 0}, {i + 2.0, i + 1.0, 0}});
  grid.push_back({steps + 0.0, steps + 0.0, 0});
  for (int i = steps - 1; i >= 1; --i) grid.insert(grid.end(), {{i + 0.0, i + 1.0, 0}, {i + 0.0, i + 0.0, 0}});
  grid.push_back({0, 1, 0});
  const double c = std::cos(0.5), s = std::sin(0.5);
  std::vector<Pt3D> points;
  for (const Pt3D& p : grid) points.push_back({5000 + c * p.x - s * p.y, -3000 + s * p.x + c * p.y, 0});
  return points;
}

TEST(TriangulateTiling, LargeAndAwkwardOutlinesInBothWindings) {
  struct Case {
    const char* name;
    std::vector<Pt3D> outline;
  };
  const Case cases[] = {
      {"wavy 1000 (once an overlapping extra facet)", Wavy(1000, 10000)},
      {"wavy 4000", Wavy(4000, 10000)},
      {"small wavy 3000 (once facets missing)", Wavy(3000, 1)},
      {"spiral band", Spiral(600)},
      {"comb", Comb(150)},
      {"turned staircase", Staircase(150)},
  };
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reversed ? " reversed" : ""));
      const std::vector<Pt3D> outline = reversed ? std::vector<Pt3D>(c.outline.rbegin(), c.outline.rend()) : c.outline;
      std::vector<FacetRecord> facets;
      ASSERT_EQ(TriangulatePolygon(outline.data(), static_cast<int>(outline.size()), {0, 0, 1}, &facets), 1);
      ExpectTiling(outline, facets);
    }
  }
}

TEST(TriangulateTiling, RepeatedPointsAreOneCornerAndFlatOutlinesGiveNothing) {
  const std::vector<Pt3D> closed = {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1e-9}, {1, 0, 0}, {0, 0, 0}};
  std::vector<FacetRecord> facets;
  ASSERT_EQ(TriangulatePolygon(closed.data(), 7, {0, 0, 1}, &facets), 1);
  ASSERT_EQ(facets.size(), 2u);
  const std::vector<Pt3D> corners = {closed[0], closed[2], closed[3], closed[5]};
  const int cornerOf[] = {0, -1, 1, 2, -1, 3, -1};
  std::vector<FacetRecord> onCorners = facets;
  for (FacetRecord& f : onCorners)
    for (int k = 0; k < 3; ++k) {
      ASSERT_NE(cornerOf[f.vertex[k]], -1) << f.vertex[k];
      f.vertex[k] = cornerOf[f.vertex[k]];
    }
  ExpectTiling(corners, onCorners);

  const std::vector<Pt3D> flat = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {1, 1, 0}};
  ASSERT_EQ(TriangulatePolygon(flat.data(), 4, {0, 0, 1}, &facets), 1);
  EXPECT_TRUE(facets.empty());
}

}  // namespace
