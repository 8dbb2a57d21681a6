// A filled area cut into the filled quadrilaterals an old drawing holds:
// the area by the odd rule (holes stay open, an outline that reaches a hole
// and comes back along one line fills as the loops would), and the limits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "files/dxf/DxfSolidFill.h"

namespace {

double QuadsArea(const std::vector<DxfFillQuad>& quads) {
  double area = 0;
  for (const DxfFillQuad& q : quads) {
    double twice = 0;
    for (std::size_t i = 0; i < 4; ++i) twice += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    area += std::fabs(twice) / 2;
  }
  return area;
}

using Loop = std::vector<HatchVec2>;

}  // namespace

TEST(SolidFill, TrapezoidsCoverTheAreaByTheOddRule) {
  const Loop square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Loop hole{{2, 2}, {4, 2}, {4, 4}, {2, 4}};
  const Loop triangle{{0, 0}, {6, 0}, {3, 3}};
  // The square reaching its hole from its first corner and back.
  Loop bridged = square;
  bridged.push_back({0, 0});
  bridged.insert(bridged.end(), hole.begin(), hole.end());
  bridged.push_back({2, 2});
  bridged.push_back({0, 0});
  struct Case {
    const char* name;
    std::vector<Loop> loops;
    double area;
  };
  const Case cases[] = {
      {"square", {square}, 100},
      {"square and hole", {square, hole}, 96},
      {"one bridged outline", {bridged}, 96},
      {"triangle", {triangle}, 9},
      {"too few corners", {{{0, 0}, {1, 1}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DxfFillQuad> quads;
    ASSERT_TRUE(OddRuleTrapezoids(c.loops, quads));
    EXPECT_NEAR(QuadsArea(quads), c.area, 1e-9);
    for (const DxfFillQuad& q : quads)
      for (const HatchVec2& p : q) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 10);
      }
  }
}

TEST(SolidFill, CutsPastTheLimitsAppendNothing) {
  // A comb of many teeth makes a quadrilateral a tooth a slab.
  Loop comb{{0, 0}};
  for (int i = 0; i < 200; ++i) {
    comb.push_back({2.0 * i + 1, 10});
    comb.push_back({2.0 * i + 2, 0});
  }
  std::vector<DxfFillQuad> quads{DxfFillQuad{}};
  EXPECT_FALSE(OddRuleTrapezoids({comb}, quads, 50));
  EXPECT_EQ(quads.size(), 1u);
  EXPECT_TRUE(OddRuleTrapezoids({comb}, quads, 1000));
  EXPECT_GT(quads.size(), 50u);
  const Loop broken{{0, 0}, {NAN, 1}, {1, 1}};
  quads.clear();
  EXPECT_FALSE(OddRuleTrapezoids({broken}, quads));
  EXPECT_TRUE(quads.empty());
}
