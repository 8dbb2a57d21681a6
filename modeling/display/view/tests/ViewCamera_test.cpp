// Aiming views: the up direction near the line of sight on either side, the
// eye kept where it was put, turning about a screen axis, telling standard
// views apart by their camera, and their names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "display/view/View.h"
#include "display/view/ViewCamera.h"

namespace {

// Compares component by component; a tolerance of 0 demands equal values, which the tests use to
// show that something was not touched.
void ExpectNear(const Pt3D& got, const Pt3D& want, double tolerance = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// An up parallel to the line of sight gives way to +x, or to +y when the line of sight is the x
// axis itself. Otherwise the part of up along the line of sight is removed and the rest
// normalised: at 45 degrees, (0,0,1) less (0.5,0,0.5) is (-0.5,0,0.5), which scales to (-h,0,h).
TEST(LookAt, AnUpAlongTheLineOfSightIsReplacedOnEitherSide) {
  const double h = std::sqrt(0.5);
  struct Case {
    const char* what;
    Pt3D eye, up, wantUp;
  } cases[] = {
      {"looking up, up +z", {0, 0, -10}, {0, 0, 1}, {1, 0, 0}},
      {"looking straight down, up +z", {0, 0, 10}, {0, 0, 1}, {1, 0, 0}},
      {"looking along +x, up +x", {-10, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"looking along -x, up +x", {10, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"looking down at 45 degrees", {10, 0, 10}, {0, 0, 1}, {-h, 0, h}},
      {"an up of any length", {0, -10, 0}, {0, 0, 7}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewClass view;
    ASSERT_TRUE(view.LookAt(c.eye, {0, 0, 0}, c.up));
    ExpectNear(view.up, c.wantUp);
    ExpectNear(view.eye, c.eye);
    // The mapping has a sound frame: the target is the view origin and the
    // eye lies on the view's z axis.
    double x = 0, y = 0, z = 0;
    // Project overwrites the point it is given, so it works on a copy of the eye.
    Pt3D p = c.eye;
    ViewClass::Project(&view, 1, &p, 0);
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
    EXPECT_GT(p.z, 0);
    ViewClass::TransformPoint(&view, 0, 0, 0, &x, &y, &z);
    ExpectNear({x, y, z}, {0, 0, 0});
  }
}

TEST(LookAt, TheEyeComesBackWhereItWasPut) {
  ViewClass view;
  // Near 1e5 neighbouring doubles are about 1.5e-11 apart, so the 1e-10 allowed for the eye covers
  // only a few roundings; the target must come back exactly.
  const Pt3D target{1e5 + 0.1, -3, 2};
  const Pt3D eye = target + Pt3D{1.0 / 3.0, 1.0 / 7.0, -1.0 / 11.0};
  ASSERT_TRUE(view.LookAt(eye, target, {0, 0, 1}));
  ExpectNear(view.eye, eye, 1e-10);
  ExpectNear(view.target, target, 0);
}

TEST(LookAt, NoCameraLeavesTheViewAlone) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    Pt3D eye, target, up;
  } cases[] = {
      {"eye on the target", {1, 2, 3}, {1, 2, 3}, {0, 0, 1}},
      {"up of no length", {0, 0, 5}, {0, 0, 0}, {0, 0, 0}},
      {"not a number", {nan, 0, 5}, {0, 0, 0}, {0, 0, 1}},
      {"up not a number", {0, 0, 5}, {0, 0, 0}, {0, nan, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewClass view;
    // Recognisable starting values, so that a refused camera which had already written the eye
    // would show. The remembered count must stay 0 as well.
    view.eye = {9, 9, 9};
    view.up = {0, 1, 0};
    EXPECT_FALSE(view.LookAt(c.eye, c.target, c.up));
    ExpectNear(view.eye, {9, 9, 9}, 0);
    EXPECT_EQ(view.RememberedCount(), 0);
  }
}

TEST(ViewCamera, MatrixRowsAreTheRotationAndTheViewVectorPointsAtTheTarget) {
  ViewCamera camera;
  // ViewCamera numbers its views differently from ViewClass: this camera is code 4 here, but 3 for
  // SetStandardOrientation in the test below.
  ASSERT_TRUE(SetStandardView(camera, 4));  // from +z, up +y
  ExpectNear(camera.GetRightAxis(), {1, 0, 0});
  ExpectNear(camera.GetUpAxis(), {0, 1, 0});
  ExpectNear(camera.GetBackAxis(), {0, 0, 1});
  // The view vector runs from eye to target, against the back axis: the eye is at z = 500, so it
  // is (0, 0, -500).
  ExpectNear(camera.GetViewVector(), {0, 0, -500});
  EXPECT_DOUBLE_EQ(camera.distance, 500);
  ASSERT_TRUE(SetStandardViewAlt(camera, 6));
  // The distance of an eye set off by 500 along each of the three axes, about 866.
  EXPECT_NEAR(camera.distance, 500 * std::sqrt(3.0), 1e-9);
  const Xform3D m = camera.ToMatrix();
  Pt3D out;
  // With the axes as matrix rows, multiplying by the up axis takes its dot product with each row,
  // which leaves (0, 1, 0).
  Xform3D::TransformPoint(&out, camera.GetUpAxis(), m);
  ExpectNear(out, {0, 1, 0});
  ViewCamera unchanged = camera;
  EXPECT_FALSE(SetStandardView(unchanged, 15));
  EXPECT_FALSE(SetStandardView(unchanged, -1));
  ExpectNear(unchanged.GetBackAxis(), camera.GetBackAxis(), 0);
}

TEST(RotateAboutScreenAxis, TurnsEyeTargetAndUpAboutThePivot) {
  ViewClass view;
  ASSERT_TRUE(view.SetStandardOrientation(3, false));  // from +z, up +y
  // Axis 2 is the screen's up, here +y, so a quarter turn carries the eye from +z to +x and leaves
  // up as it was.
  ASSERT_TRUE(view.RotateAboutScreenAxis(2, {0, 0, 0}, 90));
  ExpectNear(view.eye, {500, 0, 0});
  ExpectNear(view.up, {0, 1, 0});
  // Axis 3 is the line of sight; the eye lies on it and stays, while up turns from +y to +z.
  ASSERT_TRUE(view.RotateAboutScreenAxis(3, {0, 0, 0}, 90));
  ExpectNear(view.eye, {500, 0, 0});
  ExpectNear(view.up, {0, 0, 1});  // up turned about the line of sight
  // Axis 1 is the screen's right, now +y. Half a turn about a pivot at z = 10 takes z to 20 - z,
  // so the target goes from 0 to 20.
  ASSERT_TRUE(view.RotateAboutScreenAxis(1, {0, 0, 10}, 180));
  ExpectNear(view.target, {0, 0, 20});  // the target turns about the pivot
  const Pt3D before = view.eye;
  for (short axis : {0, 4, -1}) EXPECT_FALSE(view.RotateAboutScreenAxis(axis, {0, 0, 0}, 30)) << axis;
  ExpectNear(view.eye, before, 0);
}

TEST(ClassifyStandardView, EveryStandardSetUpGivesItsCode) {
  struct Case {
    int set;
    short want;
  } cases[] = {{1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 31},  {8, 39},  {30, 30},
               {31, 31}, {32, 32}, {33, 33}, {34, 34}, {35, 35}, {36, 36}, {37, 37}, {39, 39}};
  for (const Case& c : cases) {
    ViewClass view;
    ASSERT_TRUE(view.SetStandardOrientation(c.set, false));
    // No case expects 0, so a code that was never written would fail.
    short code = 0;
    std::string name = "x";
    // Only eye, target and up are passed, not the set-up number, so set-ups 7 and 31 both come
    // back as 31, and 8 and 39 both as 39.
    EXPECT_EQ(ClassifyStandardView(view.eye, view.target, view.up, code, &name), 1);
    EXPECT_EQ(code, c.want) << "set up as " << c.set;
  }
}

// Turning up from +z to -z doesn't change the code, nor does tilting it to (0,1,1); a side view
// with up along y, or an oblique direction such as (3,4,5), gives -1.
TEST(ClassifyStandardView, AnyOtherUpCodesTheAxisViewsAsWithZUp) {
  struct Case {
    Pt3D eye, up;
    short want;
  } cases[] = {
      {{0, 5, 0}, {0, 0, -1}, 5},  // from +y: the back view, as with z up
      {{0, -5, 0}, {0, 0, -1}, 2},
      {{5, 0, 0}, {0, 1, 1}, 1},
      {{5, 0, 0}, {0, 1, 0}, -1},  // with y up only the top and bottom views
      {{0, 0, -5}, {1, 0, 0}, 6},
      {{0, 0, 5}, {0, -1, 0}, 3},
      {{3, 4, 5}, {0, 0, 1}, -1},
      {{3, 4, 5}, {1, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    short code = 0;
    std::string name = "x";
    ClassifyStandardView(c.eye, {0, 0, 0}, c.up, code, &name);
    EXPECT_EQ(code, c.want) << c.eye.x << "," << c.eye.y << "," << c.eye.z;
  }
}

TEST(StandardViewNames, CodesWithANameFillTheBufferWithinItsSize) {
  EXPECT_EQ(StandardViewNameId(2), 566u);
  EXPECT_EQ(StandardViewNameId(39), StandardViewNameId(8));
  EXPECT_EQ(StandardViewNameId(38), 0u);
  char buffer[4];
  // Copies four bytes, so the terminator comes along and fills the buffer to its end.
  std::memcpy(buffer, "abc", 4);
  EXPECT_EQ(GetStandardViewName(buffer, sizeof buffer, 9), 0);
  EXPECT_STREQ(buffer, "abc") << "untouched for a code without a name";
  // A size of 0 has no room even for a terminator, so the call reports failure although code 3 has
  // a name.
  EXPECT_EQ(GetStandardViewName(buffer, 0, 3), 0);
  EXPECT_EQ(GetStandardViewName(buffer, sizeof buffer, 3), 1);
  // Holds however long the name is: at most three characters fit before the terminator.
  EXPECT_LT(std::strlen(buffer), sizeof buffer);
}

}  // namespace
