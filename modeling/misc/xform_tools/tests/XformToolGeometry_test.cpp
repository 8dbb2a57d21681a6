/*
 * Checks the pure geometry behind the transform tools, with no entities, selection or undo
 * involved. Picked points go in, and a transform, a plane normal, a turn or a factor comes out, or
 * an empty optional when the picks do not define one. The last test also covers the point
 * tolerance and the reading of numbers typed in the bar.
 */
#include "misc/xform_tools/XformToolGeometry.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "math/PointsEqual.h"

using namespace xformtools;

namespace {

void ExpectPoint(const Pt3D& got, const Pt3D& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
  EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

Pt3D Apply(const Xform3D& t, const Pt3D& p) {
  Pt3D out;
  Xform3D::ApplyToPoint(&out, t, p);
  return out;
}

TEST(XformToolGeometry, TransformsMapPointsAndCarryTheirTypes) {
  struct Case {
    const char* name;
    Xform3D xform;
    short type;
    Pt3D in, out;
  };
  // Expected points by hand: the translation is to minus from, (3, 0, 1) - (1, 1, 1) = (2, -1, 0).
  // Scaling about x = 1 gives 1 + (2 - 1) * 2 = 3. Mirroring in z = 5 gives 2 * 5 - 3 = 7, and in
  // x = -1 gives -2 - 1 = -3, whatever the plane point's y and z.
  const Case cases[] = {
      {"translation", TranslationXform({1, 1, 1}, {3, 0, 1}), XformType::kTranslation, {0, 0, 0}, {2, -1, 0}},
      {"scale about a base", ScaleXformAbout({1, 0, 0}, 2, 3, 4), XformType::kScale, {2, 1, 1}, {3, 3, 4}},
      {"mirror in z = 5", MirrorXformAbout({0, 0, 1}, {0, 0, 5}), XformType::kMirror, {1, 2, 3}, {1, 2, 7}},
      {"mirror in x = -1", MirrorXformAbout({1, 0, 0}, {-1, 4, 4}), XformType::kMirror, {1, 0, 0}, {-3, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.xform.GetType(), c.type) << c.name;
    ExpectPoint(Apply(c.xform, c.in), c.out, c.name);
  }
  ExpectPoint(TranslationXform({1, 1, 1}, {3, 0, 1}).GetOrigin(), {2, -1, 0}, "translation origin");
  // With unequal factors, GetScale is expected to give the X one.
  EXPECT_DOUBLE_EQ(ScaleXformAbout({1, 0, 0}, 2, 3, 4).GetScale(), 2);
}

TEST(XformToolGeometry, MirrorPlanesFromPicks) {
  // A line along X in the XY work plane: the plane through it upright.
  const auto line = MirrorNormalFromLine({0, 0, 0}, {2, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(line);
  // This is the line's direction crossed with the work normal, (2, 0, 0) x (0, 0, 1) = (0, -2, 0),
  // at unit length. A line along the work normal makes that product zero, hence the refusal below.
  ExpectPoint(*line, {0, -1, 0}, "line normal");
  EXPECT_FALSE(MirrorNormalFromLine({1, 1, 1}, {1, 1, 1}, {0, 0, 1})) << "equal points";
  EXPECT_FALSE(MirrorNormalFromLine({0, 0, 0}, {0, 0, 3}, {0, 0, 1})) << "along the work plane's normal";

  const auto three = MirrorNormalFromPoints({0, 0, 2}, {1, 0, 2}, {1, 1, 2});
  ASSERT_TRUE(three);
  // Only the size of z is checked, because either sign describes the same mirror plane.
  EXPECT_NEAR(std::abs(three->z), 1, 1e-12);
  EXPECT_FALSE(MirrorNormalFromPoints({0, 0, 0}, {1, 1, 1}, {3, 3, 3})) << "collinear";
  EXPECT_FALSE(MirrorNormalFromPoints({0, 0, 0}, {0, 0, 0}, {1, 0, 0})) << "coincident";

  // Stored modes are rounded to the nearest whole number and must then lie in 1 to 5: 4.5 becomes
  // 5, while 5.6 would be 6 and is refused. A value like 1e300 does not fit an int, so the range
  // matters before any conversion.
  const struct {
    double stored;
    int mode;
  } modes[] = {{1, 1}, {2.4, 2}, {4.5, 5}, {5, 5}};
  for (const auto& m : modes) EXPECT_EQ(MirrorModeOf(m.stored), m.mode) << m.stored;
  for (double bad : {0.0, 5.6, -3.0, 1e300}) EXPECT_FALSE(MirrorModeOf(bad)) << bad;
  ExpectPoint(*MirrorNormalOfMode(3), {1, 0, 0}, "mode 3");
  EXPECT_FALSE(MirrorNormalOfMode(1));
}

TEST(XformToolGeometry, ThreePointTurns) {
  struct Case {
    const char* name;
    Pt3D p0, p1, p2, axis;
    double degrees;
  };
  // The axis follows (p1 - p0) x (p2 - p0), so swapping the two picks flips it. Collinear picks
  // make that product zero, and the axis then comes from the work normal.
  const Case cases[] = {
      {"a quarter turn in XY", {0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 1}, 90},
      {"a quarter turn the other way", {0, 0, 0}, {0, 2, 0}, {1, 0, 0}, {0, 0, -1}, 90},
      {"collinear, far side: half a turn about the reversed work normal", {0, 0, 0}, {-1, 0, 0}, {2, 0, 0}, {0, 0, -1},
       180},
      {"collinear, same side: no turn", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, -1}, 0},
  };
  for (const Case& c : cases) {
    const auto turn = TurnFromThreePoints(c.p0, c.p1, c.p2, {0, 0, 1});
    ASSERT_TRUE(turn) << c.name;
    ExpectPoint(turn->axis, c.axis, c.name);
    // The remainder lets a full turn of 360 degrees pass as no turn.
    EXPECT_NEAR(std::fmod(turn->degrees, 360.0), c.degrees, 1e-9) << c.name;
  }
  EXPECT_FALSE(TurnFromThreePoints({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}));
  // The second and third picks are 5e-7 apart, which counts as the same point.
  EXPECT_FALSE(TurnFromThreePoints({0, 0, 0}, {1, 0, 0}, {1, 0, 5e-7}, {0, 0, 1}));
}

TEST(XformToolGeometry, AxesFactorsAndNumbers) {
  ExpectPoint(*FixedRotateAxis(0, {1, 0, 0}), {1, 0, 0}, "0 acts as the work normal");
  ExpectPoint(*FixedRotateAxis(3, {1, 0, 0}), {0, 1, 0}, "Y axis");
  EXPECT_FALSE(FixedRotateAxis(5, {0, 0, 1}));

  // The factor is the ratio of the two distances from the base, 3 / 1; a reference on the base
  // would divide by zero.
  EXPECT_DOUBLE_EQ(*ScaleFactorFromPoints({0, 0, 0}, {1, 0, 0}, {3, 0, 0}), 3);
  EXPECT_FALSE(ScaleFactorFromPoints({0, 0, 0}, {0, 0, 0}, {3, 0, 0}));
  EXPECT_FALSE(ScaleFactorFromPoints({0, 0, 0}, {1, 0, 0}, {5e-7, 0, 0}));

  EXPECT_EQ(PointsEqual({1, 2, 3}, {1 + 5e-7, 2, 3}), 1);
  EXPECT_EQ(PointsEqual({1, 2, 3}, {1, 2, 3 + 2e-6}), 0);

  // The bar's texts always use "." whatever the locale.
  const char* saved = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string it returned.
  const std::string restore = saved ? saved : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_DOUBLE_EQ(BarNumber("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(BarNumber(" -0.25"), -0.25);
  EXPECT_DOUBLE_EQ(BarNumber("abc"), 0);
  EXPECT_DOUBLE_EQ(BarNumber(""), 0);
  EXPECT_DOUBLE_EQ(BarNumber(nullptr), 0);
  // The locale belongs to the whole process, so other tests would inherit it.
  std::setlocale(LC_ALL, restore.c_str());
}

}  // namespace
