#pragma once
// Test bodies with rounded upright edges: a block's edges along z rounded
// with one radius.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel/Blends.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace zoltest {

// The block from low to high with its four edges along z rounded by radius.
inline kern::BodyPtr RoundedUprightBlock(const kern::Pt& low, const kern::Pt& high, double radius) {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block(low, high, block).ok());
  std::vector<kern::FilletEdge> edges;
  for (const kern::Ref& edge : kern::Edges(*block)) {
    kern::Pt a, b;
    double first = 0, last = 0;
    kern::EdgeParamRange(edge, first, last);
    kern::EdgePointAtParam(edge, first, a);
    kern::EdgePointAtParam(edge, last, b);
    if (std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9) edges.push_back({edge, radius, radius});
  }
  EXPECT_EQ(edges.size(), 4u);
  kern::BodyPtr rounded;
  EXPECT_TRUE(kern::Fillet(*block, edges, rounded).ok());
  return rounded;
}

}  // namespace zoltest
