// An arrow head stated four ways: the size and angle follow the length and
// width, setting the size keeps the angle and the angle keeps the size, and
// refused values change nothing.
#include <gtest/gtest.h>

#include "dialogs/ArrowSize.h"
#include "dialogs/zolArrowSizeDlgC.h"

namespace {

TEST(ArrowSize, TheFourValuesFollowEachOther) {
  ArrowSize a{0.25, 0.1};
  EXPECT_NEAR(a.Size(), 0.255, 1e-3);
  EXPECT_NEAR(a.Angle(), 22.62, 1e-2);

  ArrowSize b{1, 0};
  ASSERT_TRUE(b.SetAngle(90));
  EXPECT_NEAR(b.length, 0.7071, 1e-4);
  EXPECT_NEAR(b.width, 1.4142, 1e-4);
  ASSERT_TRUE(b.SetSize(2));
  EXPECT_NEAR(b.Angle(), 90, 1e-9) << "the size keeps the angle";
  EXPECT_NEAR(b.length, 1.4142, 1e-4);
}

TEST(ArrowSize, RefusedValuesChangeNothing) {
  ArrowSize a{0.25, 0.1};
  EXPECT_FALSE(a.SetLength(0));
  EXPECT_FALSE(a.SetLength(-1));
  EXPECT_FALSE(a.SetWidth(1e-7));
  EXPECT_FALSE(a.SetSize(0));
  EXPECT_FALSE(a.SetAngle(180));
  EXPECT_FALSE(a.SetAngle(0));
  EXPECT_EQ(a.length, 0.25);
  EXPECT_EQ(a.width, 0.1);
}

TEST(ArrowSize, TheAnsweredDialogHandsBackItsValuesOrNone) {
  ArrowSize a{0.25, 0.1};
  SetArrowSizeAnswerer([](ArrowSize& arrow) { return arrow.SetLength(0.5); });
  EXPECT_TRUE(RunArrowSizeDlg(&a, false, false, nullptr));
  EXPECT_EQ(a.length, 0.5);
  SetArrowSizeAnswerer([](ArrowSize& arrow) {
    arrow.SetWidth(3);
    return false;
  });
  EXPECT_FALSE(RunArrowSizeDlg(&a, false, false, nullptr));
  EXPECT_EQ(a.width, 0.1) << "a cancelled dialog changes nothing";
  SetArrowSizeAnswerer(nullptr);
}

}  // namespace
