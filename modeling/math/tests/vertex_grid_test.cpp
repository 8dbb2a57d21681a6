/*
 * Checks a vertex grid against a brute-force search over the same points. Covered tests each
 * member directly, Visited collects what the grid offers for the same triangle, and the two are
 * compared before and after members are removed. The grid may offer extra members for a triangle,
 * but may not miss one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "math/VertexGrid.h"

namespace {

// Positive when c lies left of the line from a to b, zero when it is on it.
double VertexGridCross(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
  return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

// Members inside the counter-clockwise triangle or on its sides.
std::vector<int> Covered(const std::vector<PlanePoint>& pts, const std::vector<int>& members, const PlanePoint& a,
                         const PlanePoint& b, const PlanePoint& c) {
  std::vector<int> covered;
  for (int m : members) {
    const PlanePoint& p = pts[static_cast<size_t>(m)];
    if (VertexGridCross(a, b, p) >= 0 && VertexGridCross(b, c, p) >= 0 && VertexGridCross(c, a, p) >= 0) covered.push_back(m);
  }
  return covered;
}

std::vector<int> Visited(const VertexGrid& grid, const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
  std::vector<int> visited;
  // Returning false keeps the search going, so the callback sees each candidate and not just the
  // first.
  grid.Any(a, b, c, [&](int v) {
    visited.push_back(v);
    return false;
  });
  std::sort(visited.begin(), visited.end());
  return visited;
}

TEST(VertexGrid, VisitsEveryMemberInOrOnATriangleAndNoRemovedOne) {
  // Lattice points, every other one a member; integer triangles have
  // members exactly on their sides.
  std::vector<PlanePoint> pts;
  std::vector<int> members;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 20; ++j) {
      if ((i + j) % 2 == 0) members.push_back(static_cast<int>(pts.size()));
      pts.push_back({static_cast<double>(i), static_cast<double>(j)});
    }
  VertexGrid grid(pts, members);
  // All wound counter-clockwise, as Covered needs. Member (4, 2) lies exactly on the first one's
  // side from (0, 0) to (14, 7): 14 * 2 - 7 * 4 = 0.
  const PlanePoint triangles[][3] = {
      {{0, 0}, {14, 7}, {2, 12}}, {{3, 1}, {29, 2}, {28, 19}}, {{10, 10}, {11, 10}, {10, 11}}, {{-5, -5}, {40, 0}, {0, 30}}};
  for (const auto& t : triangles) {
    const std::vector<int> visited = Visited(grid, t[0], t[1], t[2]);
    for (int m : Covered(pts, members, t[0], t[1], t[2]))
      EXPECT_TRUE(std::binary_search(visited.begin(), visited.end(), m)) << m;
  }
  EXPECT_TRUE(Visited(grid, {40, 40}, {50, 40}, {50, 50}).empty());

  std::vector<int> kept;
  for (size_t k = 0; k < members.size(); ++k) {
    if (k % 3)
      kept.push_back(members[k]);
    else
      grid.Remove(members[k]);
  }
  grid.Remove(1);  // not a member
  // This triangle holds the whole lattice, so the match is exact: a removed member, a missed one
  // or one visited twice would fail it.
  EXPECT_EQ(Visited(grid, {-5, -5}, {100, -5}, {-5, 100}), kept);
}

}  // namespace
