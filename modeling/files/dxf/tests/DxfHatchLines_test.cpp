// Pattern lines over hatch boundaries: the inside by the even-odd rule,
// crossings on arcs solved on the circle, and the limits that keep a dense
// pattern from taking unbounded memory or time.
#include <gtest/gtest.h>

#include <cmath>

#include "files/dxf/DxfHatchLines.h"

namespace {

HatchBoundary Square(double x0, double y0, double x1, double y1) {
  HatchBoundary b;
  b.addLine({x0, y0}, {x1, y0});
  b.addLine({x1, y0}, {x1, y1});
  b.addLine({x1, y1}, {x0, y1});
  b.addLine({x0, y1}, {x0, y0});
  return b;
}

HatchPatternFamily Horizontal(double spacing, std::vector<double> dashes = {}) {
  return {0.0, {0.0, 0.05}, {0.0, spacing}, std::move(dashes)};
}

TEST(HatchLines, HolesAreLeftOutAndArcCrossingsLieOnTheCircle) {
  // A square with a round hole of radius 2 about (5, 5), drawn as two half
  // circles from bulges.
  HatchBoundary b = Square(0, 0, 10, 10);
  b.addBulgeSegment({3, 5}, {7, 5}, 1);
  b.addBulgeSegment({7, 5}, {3, 5}, 1);
  std::vector<HatchDash> dashes;
  const HatchPatternFamily family = Horizontal(1.0);
  ASSERT_TRUE(HatchPatternDashes(b, {&family, 1}, dashes));
  // Lines at y = 0.05 ... 9.05: the four that meet the hole are cut in two.
  ASSERT_EQ(dashes.size(), 10u + 4u);
  for (const HatchDash& d : dashes) {
    for (const HatchVec2& p : {d.a, d.b}) {
      if (p.x <= 0 || p.x >= 10) continue;
      EXPECT_NEAR(std::hypot(p.x - 5, p.y - 5), 2.0, 1e-12) << p.x << " " << p.y;
    }
  }
}

TEST(HatchLines, DashesRepeatFromTheLinesOrigin) {
  const HatchBoundary b = Square(0.5, 0, 4.5, 0.5);
  std::vector<HatchDash> dashes;
  // 1 drawn, 0.5 gap, a dot, 0.5 gap: from x = 0 every 2.
  const HatchPatternFamily family = Horizontal(1.0, {1.0, -0.5, 0.0, -0.5});
  ASSERT_TRUE(HatchPatternDashes(b, {&family, 1}, dashes));
  struct Expect {
    double a, b;
  };
  const Expect expected[] = {{0.5, 1.0}, {1.5, 1.5}, {2.0, 3.0}, {3.5, 3.5}, {4.0, 4.5}};
  ASSERT_EQ(dashes.size(), std::size(expected));
  for (std::size_t i = 0; i < dashes.size(); ++i) {
    EXPECT_NEAR(dashes[i].a.x, expected[i].a, 1e-12) << i;
    EXPECT_NEAR(dashes[i].b.x, expected[i].b, 1e-12) << i;
    EXPECT_EQ(dashes[i].a.y, 0.05);
  }
}

TEST(HatchLines, DensePatternsAreRefusedWhole) {
  const HatchBoundary b = Square(0, 0, 100, 100);
  std::vector<HatchDash> dashes(3);
  struct Case {
    const char* what;
    HatchPatternFamily family;
    bool made;
    std::size_t pieces;
  };
  const Case cases[] = {
      // Too many lines, or too many dashes along few lines: nothing at all.
      {"lines", Horizontal(0.001), false, 3},
      {"dashes", Horizontal(1.0, {0.001, -0.001}), false, 3},
      // Lines closer than the limit and families without a spacing are passed over.
      {"narrow", Horizontal(kHatchMinLineDistance / 2), true, 3},
      {"along itself", {0.0, {0, 0}, {5, 0}, {}}, true, 3},
      {"not a number", Horizontal(NAN), true, 3},
  };
  for (const Case& c : cases) {
    dashes.resize(3);
    EXPECT_EQ(HatchPatternDashes(b, {&c.family, 1}, dashes), c.made) << c.what;
    EXPECT_EQ(dashes.size(), c.pieces) << c.what;
  }
}

}  // namespace
