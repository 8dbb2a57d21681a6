/*
 * Checks how rectangles shrink and combine at their edge cases.
 */
#include <gtest/gtest.h>

#include "ui/zolRect.h"

TEST(zolRect, InsetCollapsesAnEmptiedRectangleToItsCentreLine) {
  zolRect r;
  r.Set(10, 10, 14, 30);
  // Moving both sides in by 4 would cross them (14 and 10), so both land on the centre, (10 + 14)
  // / 2 = 12.
  r.Inset(4, 2, true);
  EXPECT_EQ(r.left, 12);
  EXPECT_EQ(r.right, 12);
  EXPECT_EQ(r.top, 12);
  EXPECT_EQ(r.bottom, 28);
}

TEST(zolRect, UnionKeepsTheValidSide) {
  zolRect a, b, out;
  a.Set(0, 0, 9, 9);
  // b is still default-constructed and counts as empty, so it adds nothing.
  a.Union(out, b);
  EXPECT_TRUE(out.Equals(a));
  b.Set(5, -5, 20, 3);
  a.Union(out, b);
  zolRect expected;
  expected.Set(0, -5, 20, 9);
  EXPECT_TRUE(out.Equals(expected));
  zolRect none, result;
  none.Union(result, zolRect{});
  EXPECT_TRUE(result.Equals(zolRect::Empty()));
}
