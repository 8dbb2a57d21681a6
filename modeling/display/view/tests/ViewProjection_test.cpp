/*
 * Checks a view's projection and screen mapping against plainer ways to the same result. Cameras
 * and boxes from two tables go through ProjectBox, which must match the eight corners sent through
 * Project, and a view changed in place must match one built afresh. ViewToScreen is then held to a
 * formula for its rounding and range, and ViewBoxToScreen to two calls of ViewToScreen. The two
 * sides compare without tolerance, so both routes have to round alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <limits>
#include <vector>

#include "display/view/View.h"

namespace {

struct Camera {
  const char* what;
  Pt3D eye, target, up;
  std::uint8_t perspective;
};

// Two entries have no ordinary view frame: an up direction along the line of sight, and an eye on
// the target. Tests below pick entries 0 and 1 by index, so new cameras belong at the end.
const Camera kCameras[] = {
    {"down the z axis", {0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 0},
    {"isometric", {1, -1, 1}, {0, 0, 0}, {0, 0, 1}, 0},
    {"trimetric off the origin", {17.5, -3.25, 40.125}, {2.5, 1.75, -0.5}, {0.1, 0.3, 1}, 0},
    {"up along the line of sight", {0, 0, 5}, {0, 0, 0}, {0, 0, 1}, 0},
    {"eye on the target", {3, 3, 3}, {3, 3, 3}, {0, 1, 0}, 0},
    {"from below, turned", {-7, 2, -9}, {1, 1, 1}, {1, 0, 0}, 0},
    {"in perspective", {30, -40, 50}, {0, 0, 0}, {0, 0, 1}, 1},
};

struct Box {
  const char* what;
  Pt3D min, max;
};

// The boxes reach the edges of double arithmetic: no extent at all, min above max, 0.001 wide at a
// million, 1e300, and an infinite side, whose product with zero is not a number.
const Box kBoxes[] = {
    {"unit cube", {0, 0, 0}, {1, 1, 1}},
    {"flat segment", {0.01, 0.5, 0}, {1.01, 1.5, 2}},
    {"point", {-3.3, 7.7, 0.1}, {-3.3, 7.7, 0.1}},
    {"corners reversed", {5, 6, 7}, {-5, -6, -7}},
    {"thin and far", {1e6, -1e-9, 3}, {1e6 + 1e-3, 1e-9, 3.000001}},
    {"huge", {-1e300, -1e300, -1e300}, {1e300, 1e300, 1e300}},
    {"unbounded", {-std::numeric_limits<double>::infinity(), 0, 0}, {1, 1, 1}},
};

// The bounds of the box's eight corners projected one by one.
void CornerBounds(const ViewClass& view, const Box& box, Pt3D* lo, Pt3D* hi) {
  std::array<Pt3D, 8> corners;
  // Bit 0 of i picks x, bit 1 y and bit 2 z: i = 5 gives max x, min y, max z.
  for (int i = 0; i < 8; ++i)
    corners[static_cast<std::size_t>(i)] = {(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                            (i & 4) ? box.max.z : box.min.z};
  ViewClass::Project(&view, 8, corners.data(), 0);
  *lo = *hi = corners[0];
  // A comparison with not-a-number is false, so such a first corner stays in lo and hi, while a
  // later one is passed over. ProjectBox is held to the same outcome.
  for (const Pt3D& c : corners) {
    lo->x = std::min(lo->x, c.x);
    lo->y = std::min(lo->y, c.y);
    lo->z = std::min(lo->z, c.z);
    hi->x = std::max(hi->x, c.x);
    hi->y = std::max(hi->y, c.y);
    hi->z = std::max(hi->z, c.z);
  }
}

ViewClass ViewOf(const Camera& camera) {
  ViewClass view;
  view.eye = camera.eye;
  view.target = camera.target;
  view.up = camera.up;
  view.perspective = camera.perspective;
  view.windowMin = {-20, -15, 0};
  view.windowMax = {20, 15, 0};
  return view;
}

// Equal, or both not a number.
void ExpectSame(double a, double b, const char* what) {
  // Not-a-number is unequal even to itself, so EXPECT_EQ would fail where both sides have it.
  if (std::isnan(a) || std::isnan(b))
    EXPECT_EQ(std::isnan(a), std::isnan(b)) << what;
  else
    EXPECT_EQ(a, b) << what;
}

TEST(ProjectBox, GivesTheBoundsOfTheProjectedCornersExactly) {
  for (const Camera& camera : kCameras) {
    const ViewClass view = ViewOf(camera);
    for (const Box& box : kBoxes) {
      SCOPED_TRACE(std::string(camera.what) + ", " + box.what);
      Pt3D lo, hi, expectedLo, expectedHi;
      ViewClass::ProjectBox(&view, box.min, box.max, &lo, &hi);
      CornerBounds(view, box, &expectedLo, &expectedHi);
      ExpectSame(lo.x, expectedLo.x, "min x");
      ExpectSame(lo.y, expectedLo.y, "min y");
      ExpectSame(lo.z, expectedLo.z, "min z");
      ExpectSame(hi.x, expectedHi.x, "max x");
      ExpectSame(hi.y, expectedHi.y, "max y");
      ExpectSame(hi.z, expectedHi.z, "max z");
    }
  }
}

TEST(ProjectBox, FollowsEveryChangeOfTheCamera) {
  // One view changed in place from camera to camera projects as a fresh
  // view of each camera does.
  ViewClass moved = ViewOf(kCameras[0]);
  for (const Camera& camera : kCameras) {
    SCOPED_TRACE(camera.what);
    moved.eye = camera.eye;
    moved.target = camera.target;
    moved.up = camera.up;
    moved.perspective = camera.perspective;
    const ViewClass fresh = ViewOf(camera);
    Pt3D a{1.5, -2.25, 3}, b = a;
    ViewClass::Project(&moved, 1, &a, 0);
    ViewClass::Project(&fresh, 1, &b, 0);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    const Pt3D d1 = moved.ViewDirection(), d2 = fresh.ViewDirection();
    EXPECT_EQ(d1.x, d2.x);
    EXPECT_EQ(d1.y, d2.y);
    EXPECT_EQ(d1.z, d2.z);
  }
  // Only one coordinate of the up direction changes.
  ViewClass turned = ViewOf(kCameras[1]);
  Pt3D before{1, 2, 3};
  ViewClass::Project(&turned, 1, &before, 0);
  // Up goes from (0, 0, 1) to (0, 1, 1); a projection kept from the first call would give the old
  // x again.
  turned.up.y = 1;
  Pt3D after{1, 2, 3};
  ViewClass::Project(&turned, 1, &after, 0);
  EXPECT_NE(before.x, after.x);
}

TEST(ViewToScreen, RoundsHalfUpWithinTheSixteenBitRange) {
  // One pixel per unit: screen x is the view x, screen y is 600 less the
  // view y.
  ViewClass view;
  view.screenRight = 800;
  view.screenBottom = 600;
  view.windowMin = {0, 0, 0};
  view.windowMax = {800, 600, 0};
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  // Halves go up: 2.5 gives 3 and -2.5 gives -2. At the ends 32735.4 gives 32735 and -32736.5
  // gives -32736, while -32735.5 still gives -32735.
  const double values[] = {0,        0.49999999, 0.5,      -0.5,     -0.50000001, 2.5,     -2.5,     399.7,
                           -1e-300,  32734.49,   32734.5,  32735,    32735.4,     32736,   1e9,      inf,
                           -32735.5, -32735.51,  -32736,   -32736.4, -32736.5,    -32737,  -1e9,     -inf,
                           nan};
  // The floor of the value clamped to the range, plus a half.
  auto expected = [](double v) {
    // std::clamp returns not-a-number unchanged, and converting that to short is undefined, so it
    // becomes 0 first.
    const double c = std::isnan(v) ? 0.0 : std::clamp(v, -32736.0, 32735.0);
    return static_cast<short>(std::floor(c + 0.5));
  };
  for (double v : values) {
    SCOPED_TRACE(v);
    short sx = 1, sy = 1;
    ViewClass::ViewToScreen(&view, {v, 600 - v, 0}, &sx, &sy);
    EXPECT_EQ(sx, expected(v));
    // The subtraction is repeated to get the same rounding: -1e-300 is lost in 600 and comes back
    // as 0.
    EXPECT_EQ(sy, expected(std::isnan(v) ? v : 600 - (600 - v)));
  }
}

TEST(ViewToScreen, AViewBoxGivesItsCornersOrdered) {
  // A screen of 800 by 600 over a window of 40 by 30 is 20 pixels per unit, so view x 0.0125 lands
  // at 410.25 and 0.0375 at 410.75, which round to 410 and 411.
  ViewClass view = ViewOf(kCameras[0]);
  view.screenLeft = 10;
  view.screenTop = 5;
  view.screenRight = 810;
  view.screenBottom = 605;
  const Box boxes[] = {
      {"inside", {-3.3, -2.2, 0}, {4.4, 5.5, 1}},
      {"reversed", {4.4, 5.5, 1}, {-3.3, -2.2, 0}},
      {"half a pixel", {0.0125, 0.0125, 0}, {0.0375, 0.0375, 0}},
      {"far off", {-1e7, -1e7, 0}, {1e7, 1e7, 0}},
      {"not a number", {std::nan(""), 0, 0}, {1, std::nan(""), 0}},
  };
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.what);
    short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ViewClass::ViewToScreen(&view, box.min, &x0, &y0);
    ViewClass::ViewToScreen(&view, box.max, &x1, &y1);
    short left = 0, top = 0, right = 0, bottom = 0;
    ViewClass::ViewBoxToScreen(&view, box.min, box.max, &left, &top, &right, &bottom);
    EXPECT_EQ(left, std::min(x0, x1));
    EXPECT_EQ(right, std::max(x0, x1));
    EXPECT_EQ(top, std::min(y0, y1));
    EXPECT_EQ(bottom, std::max(y0, y1));
  }
}

}  // namespace
