/*
 * Checks how a view takes up a standard orientation chosen by code. A table gives, for each code
 * and convention, the direction from the origin to the eye and the up vector asked for, and each
 * entry runs on a fresh view with a displaced target. A second test passes codes that have no
 * orientation, which must leave the view and its history alone, and then steps back out of a valid
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/view/View.h"

namespace {

double Dot(const Pt3D& a, const Pt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The vector must not be zero, since its length is the divisor.
Pt3D Unit(const Pt3D& v) {
  const double l = std::sqrt(Dot(v, v));
  return {v.x / l, v.y / l, v.z / l};
}

// Each code looks from its side at the model origin with an up axis square
// to the viewing direction; the second convention turns the side views.
TEST(StandardViews, EachCodeLooksFromItsSideAtTheOrigin) {
  const double r3 = 1 / std::sqrt(3.0);
  struct Case {
    int code;
    bool alternate;
    Pt3D direction;  // from the origin towards the eye
    Pt3D up;         // the up given, before it is squared
  };
  const Case cases[] = {
      {1, false, {1, 0, 0}, {0, 0, 1}},         {2, false, {0, -1, 0}, {0, 0, 1}},
      {3, false, {0, 0, 1}, {0, 1, 0}},         {4, false, {-1, 0, 0}, {0, 0, 1}},
      {5, false, {0, 1, 0}, {0, 0, 1}},         {6, false, {0, 0, -1}, {0, 1, 0}},
      {7, false, {r3, -r3, r3}, {0, 0, 1}},     {31, false, {r3, -r3, r3}, {0, 0, 1}},
      {30, false, {r3, r3, r3}, {0, 0, 1}},     {37, false, {-r3, -r3, -r3}, {0, 0, 1}},
      {8, false, {0.764351, -0.5124, 0.391424}, {0, 0, 1}},
      {39, false, {0.764351, -0.5124, 0.391424}, {0, 0, 1}},
      {2, true, {-1, 0, 0}, {0, 0, 1}},         {1, true, {0, 1, 0}, {0, 0, 1}},
      {3, true, {0, 0, 1}, {0, 1, 0}},          {7, true, {-r3, -r3, r3}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << (c.alternate ? " alternate" : ""));
    ViewClass view;
    // The target starts away from the origin, so the checks below can tell that the call moved it
    // there.
    view.target = {3, 4, 5};
    view.windowMin = {-7, -2, 0};
    view.windowMax = {9, 4, 0};
    ASSERT_TRUE(view.SetStandardOrientation(c.code, c.alternate));
    EXPECT_EQ(view.target.x, 0);
    EXPECT_EQ(view.target.z, 0);
    const Pt3D d = Unit(view.eye - view.target);
    const Pt3D want = Unit(c.direction);
    EXPECT_NEAR(d.x, want.x, 1e-6);
    EXPECT_NEAR(d.y, want.y, 1e-6);
    EXPECT_NEAR(d.z, want.z, 1e-6);
    EXPECT_NEAR(Dot(view.up, view.up), 1, 1e-12) << "a unit up axis";
    EXPECT_NEAR(Dot(view.up, d), 0, 1e-12) << "square to the viewing direction";
    // For a slanting view the z axis given is not square to the direction, so the result cannot
    // equal it; a positive product shows that it was not flipped.
    EXPECT_GT(Dot(view.up, c.up), 0) << "leaning the way it was given";
    EXPECT_EQ(view.subType, c.code);
    EXPECT_EQ(view.windowMax.x, 9) << "the shown part keeps its place";
  }
}

TEST(StandardViews, ACodeWithoutAnOrientationChangesNothingAndAStandardViewCanBeLeftAgain) {
  ViewClass view;
  view.eye = {1, 2, 3};
  view.subType = 20;
  for (int code : {0, 9, 20, 29, 38, 40, 200, -1}) {
    EXPECT_FALSE(view.SetStandardOrientation(code, false)) << code;
    EXPECT_EQ(view.eye.y, 2) << code;
    EXPECT_EQ(view.subType, 20) << code;
  }
  // Refused codes must not add to the history either; otherwise stepping back by one would land on
  // a copy.
  EXPECT_EQ(view.RememberedCount(), 0);
  ASSERT_TRUE(view.SetStandardOrientation(3, false));
  ASSERT_TRUE(view.PreviousView(1)) << "the view before the standard one was remembered";
  EXPECT_EQ(view.eye.y, 2);
  EXPECT_EQ(view.subType, 20);
}

}  // namespace
