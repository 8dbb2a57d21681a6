// The ray tracer's pictures against the optics they should follow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"
#include "testing/test_env.h"

namespace {

namespace lr = lirender;


// Every case builds its scene as a local inside the test body, so the scene is gone before
// TearDown compares the live object count with the one SetUp stored. A handle that a test creates
// and does not release therefore fails that test, even if its pixels were right.
class LiRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { live_ = LiLiveObjectCount(); }
  void TearDown() override { EXPECT_EQ(LiLiveObjectCount(), live_); }
  std::int32_t live_ = 0;
};

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The floor fills the picture and the light is distant, so one value is expected everywhere and
// the worst pixel decides. For the 60 degree row: 0.5 * (0.05 + 0.8 * 1.0 * 0.5) = 0.225, then
// turned into a byte. One step of rounding is allowed.
TEST_F(LiRenderTest, MattePlaneUnderADistantLightGivesAlbedoTimesIntensityTimesCosinePlusAmbient) {
  const struct {
    double theta, intensity, ambient, colour, diffuse;
  } cases[] = {
      {0, 0.5, 0, 0.8, 1},  {30, 0.7, 0.1, 0.6, 1}, {60, 1.0, 0.05, 0.5, 0.8},
      {85, 1.0, 0, 1, 1},   {45, 0.4, 0.2, 0.9, 0.5}, {100, 1.0, 0.1, 0.7, 1},  // below the horizon: ambient only
  };
  for (const auto& c : cases) {
    lr::LiRenderScene scene;
    // Matte takes the colour, the ambient factor and the diffuse factor, in that order. The
    // ambient factor stays 1 here, which is why the expected value has no separate term for it.
    scene.Floor(20, 0, scene.Matte(static_cast<float>(c.colour), 1, static_cast<float>(c.diffuse)));
    // Theta is measured from the floor's normal. The light's position is 10 units out along that
    // direction and it aims at the origin; at 100 degrees z is about -1.7, so it shines from under
    // the floor.
    const float s = static_cast<float>(std::sin(Radians(c.theta))), z = static_cast<float>(std::cos(Radians(c.theta)));
    scene.Light("distant", {{"intensity", lr::Float(static_cast<float>(c.intensity))}, {"location", lr::Point(10 * s, 0, 10 * z)},
                            {"to", lr::Point(0, 0, 0)}, {"shadows", lr::Switch(true)}});
    if (c.ambient > 0) scene.Light("ambient", {{"intensity", lr::Float(static_cast<float>(c.ambient))}});
    scene.TopView(24, 16);
    lr::Picture p;
    ASSERT_EQ(scene.Render(p), LI_OK);
    // Past 90 degrees the cosine turns negative. Without the clamp the 100 degree row would expect
    // light to be subtracted from the ambient term.
    const double cosine = std::max(0.0, std::cos(Radians(c.theta)));
    const int expected = lr::Byte(c.colour * (c.ambient + c.diffuse * c.intensity * cosine));
    int worst = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) worst = std::max(worst, std::abs(p.Red(x, y) - expected));
    EXPECT_LE(worst, 1) << "theta " << c.theta << " expected " << expected;
  }
}

// The intensity is scaled so that each law gives 0.5 at distance 2, and the reading at distance 4
// then tells the laws apart. Code 3 gets intensity 2 and must show 2 / 16 = 0.125 at height 4;
// code 5 gets 2.5 and must show 2.5 / 17, about 0.147.
TEST_F(LiRenderTest, PointLightFallOffCodesGiveTheRatiosTheyName) {
  const struct {
    std::uint32_t code;
    double (*law)(double);
  } cases[] = {
      {1, [](double) { return 1.0; }},
      {2, [](double d) { return 1 / d; }},
      {3, [](double d) { return 1 / (d * d); }},
      {4, [](double d) { return 1 / (d * d * d); }},
      {5, [](double d) { return 1 / (1 + d * d); }},
  };
  for (const auto& c : cases)
    for (double height : {2.0, 4.0}) {
      lr::LiRenderScene scene;
      scene.Floor(20, 0, scene.Matte(1, 0, 1));
      // Strong enough that the nearer distance gives a mid grey.
      const double intensity = 0.5 / c.law(2.0);
      scene.Light("point", {{"intensity", lr::Float(static_cast<float>(intensity))},
                            {"location", lr::Point(0, 0, static_cast<float>(height))},
                            {"fall off", lr::Choice(c.code)}});
      scene.TopView(33, 33);  // the middle pixel's centre lies under the light
      lr::Picture p;
      ASSERT_EQ(scene.Render(p), LI_OK);
      // Straight under the light the cosine is 1 and the distance equals the height, so nothing
      // but the fall-off law shapes this pixel.
      EXPECT_NEAR(p.Red(16, 16), lr::Byte(intensity * c.law(height)), 1) << "code " << c.code << " at " << height;
    }
}

// The picture is split by distance from the spot's axis into lit and unlit pixels. Those within
// one pixel of the cone's edge belong to neither group, since the edge passes through or near
// them.
TEST_F(LiRenderTest, PixelsOutsideASpotConeGetAmbientOnly) {
  lr::LiRenderScene scene;
  scene.Floor(20, 0, scene.Matte(1, 1, 1));
  scene.Light("spot", {{"intensity", lr::Float(1)}, {"location", lr::Point(0, 0, 5)}, {"to", lr::Point(0, 0, 0)},
                       {"cone angle", lr::Float(40)}, {"cone delta angle", lr::Float(0)}, {"beam distribution", lr::Float(0)}});
  scene.Light("ambient", {{"intensity", lr::Float(0.1f)}});
  scene.TopView(64, 64);
  lr::Picture p;
  ASSERT_EQ(scene.Render(p), LI_OK);
  // The cone angle is the full opening, so the half angle of 20 degrees sets the radius on the
  // floor: 5 * tan(20) is about 1.82 units. The top view spans 12 units, which makes a pixel
  // 0.1875 units wide.
  const double edge = 5 * std::tan(Radians(20)), pixel = 12.0 / 64;
  int inside = 0, outside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Pixel centres lie half a pixel in, and subtracting 6 puts the origin in the middle of the
      // picture. The direction of y does not matter here because only the distance is used.
      const double r = std::hypot((x + 0.5) * pixel - 6, (y + 0.5) * pixel - 6);
      if (r > edge + pixel) {
        ++outside;
        EXPECT_EQ(p.Red(x, y), lr::Byte(0.1)) << x << "," << y;
      } else if (r < edge - pixel) {
        ++inside;
        // The spot hangs 5 units above the origin, so a floor point at distance r sees it along a
        // slanted line of length hypot(5, r). The height divided by that length is the cosine to
        // the floor's normal.
        const double cosine = 5 / std::hypot(5.0, r);
        const double falling = cosine * 1 / 1;  // fall-off code 1: none
        EXPECT_NEAR(p.Red(x, y), lr::Byte(0.1 + falling), 1) << x << "," << y;
      }
    }
  // The counts make sure that both groups were really checked. A wrong edge or pixel size could
  // otherwise leave a branch empty and let the test pass without comparing anything.
  EXPECT_GT(inside, 100);
  EXPECT_GT(outside, 1000);
}

// Counts pixels brighter than mid grey. It suits scenes of a white constant material on a black
// background, where a pixel is either hit or missed.
int Covered(const lr::Picture& p) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) n += p.Red(x, y) > 127 ? 1 : 0;
  return n;
}

TEST_F(LiRenderTest, AnOrthographicSphereCoversPiRSquaredPixels) {
  for (float radius : {2.0f, 3.0f, 5.0f}) {
    lr::LiRenderScene scene;
    const float centre[3] = {0, 0, 0};
    scene.Add(LiPrimitiveCreateSphere(centre, radius), scene.Material("constant", {{"diffuse factor", lr::Float(1)}}));
    scene.Background(0, 0, 0);
    scene.TopView(96, 96);
    lr::Picture p;
    ASSERT_EQ(scene.Render(p), LI_OK);
    // At 96 pixels over 12 units there are 8 pixels to a unit. Radius 2 becomes 16 pixels and an
    // area of about 804; the tolerance pi * r, about 50, is half a pixel along the whole
    // circumference.
    const double r = radius * 96 / 12.0;  // in pixels
    EXPECT_NEAR(Covered(p), std::numbers::pi * r * r, std::numbers::pi * r) << radius;
  }
}

TEST_F(LiRenderTest, AntiAliasedEdgePixelsLieBetweenTheTwoColours) {
  // The sample cut-off picks the pixels refined: those at the edge, all, or
  // none once no difference is large enough.
  const struct {
    float cutoff;
    bool edges;
  } cases[] = {{0.1f, true}, {0.0f, true}, {1000.0f, false}};
  for (const auto& c : cases) {
    lr::LiRenderScene scene;
    const float centre[3] = {0, 0, 0};
    scene.Add(LiPrimitiveCreateSphere(centre, 3.0f), scene.Material("constant", {{"diffuse factor", lr::Float(1)}}));
    scene.Background(0, 0, 0);
    scene.TopView(48, 48);
    const LiValue cutoff = lr::Float(c.cutoff);
    // The cut-off is a global control and not an argument of the style, so it has to be set before
    // the render that should follow it.
    ASSERT_EQ(LiControlSet(LI_CONTROL_SAMPLE_CUTOFF, &cutoff), LI_OK);
    lr::Picture p;
    ASSERT_EQ(scene.Render(p, scene.Style({{"anti aliasing", lr::Switch(true)}, {"oversampling level", lr::Whole(3)}})),
              LI_OK);
    // With white on black and no shading, a value strictly between 0 and 255 can come only from
    // averaging samples on both sides of the outline. Refining every pixel, as cut-off 0 does,
    // must therefore still leave the inside and the background pure.
    int between = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        const int v = p.Red(x, y);
        if (v > 0 && v < 255) ++between;
      }
    // Radius 3 at 4 pixels a unit gives a circumference of about 75 pixels. The accepted band runs
    // from about 38 to 151 blended pixels, wide enough for the way a circle crosses the pixel
    // grid.
    const double perimeter = 2 * std::numbers::pi * 3 * 4;
    if (c.edges) {
      EXPECT_GT(between, perimeter * 0.5) << c.cutoff;
      EXPECT_LT(between, perimeter * 2) << c.cutoff;
    } else {
      EXPECT_EQ(between, 0) << c.cutoff;
    }
  }
}

// A tiny bright ball marks the point, and the centre of its lit pixels is compared with the
// projection worked out by hand. The points lie off both axes, so a mirrored or swapped axis would
// show.
TEST_F(LiRenderTest, PinholesPlaceAWorldPointOnThePixelTheirMathsGives) {
  const struct {
    std::int32_t kind;
    float field;
    float point[3];
  } cases[] = {
      {LI_PINHOLE_PERSPECTIVE, 65.0f, {1.5f, -0.7f, 2.0f}},
      {LI_PINHOLE_PERSPECTIVE, 65.0f, {-3.0f, 2.0f, -1.0f}},
      {LI_PINHOLE_ORTHOGRAPHIC, 12.0f, {2.5f, 1.25f, 0.0f}},
      {LI_PINHOLE_ORTHOGRAPHIC, 12.0f, {-4.0f, -2.0f, 3.0f}},
  };
  for (const auto& c : cases) {
    lr::LiRenderScene scene;
    scene.Add(LiPrimitiveCreateSphere(c.point, 0.08f), scene.Material("constant", {{"diffuse factor", lr::Float(1)}}));
    scene.Background(0, 0, 0);
    const int w = 160, h = 120;
    // The field is an angle in degrees for the perspective pinhole and a width in world units for
    // the orthographic one. That is why half of it is computed in two ways below.
    scene.TopView(w, h, c.kind, c.field);
    lr::Picture p;
    ASSERT_EQ(scene.Render(p), LI_OK);
    // Eye at (0, 0, 10) looking down -z with y up: right is +x.
    const double depth = 10 - c.point[2];
    double sx = c.point[0], sy = c.point[1], half = c.field / 2.0;
    // Perspective divides by the depth and measures against the tangent of the half angle. The
    // orthographic case skips this, so its point at z = 3 lands where the same x and y at z = 0
    // would.
    if (c.kind == LI_PINHOLE_PERSPECTIVE) {
      half = std::tan(Radians(c.field / 2.0));
      sx /= depth;
      sy /= depth;
    }
    // The field spans the width, so the vertical half is scaled by h / w, and y is flipped because
    // row 0 is at the top. For the orthographic point (2.5, 1.25), half is 6 across and 4.5 down,
    // giving px 113.3 and py 43.3.
    const double px = (sx / half + 1) / 2 * w, py = (1 - sy / (half * h / w)) / 2 * h;
    // The mean of the lit pixel centres finds the ball to a fraction of a pixel even though it is
    // only about two pixels wide. The half added to x and y keeps it in the same coordinates as px
    // and py.
    double cx = 0, cy = 0, n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (p.Red(x, y) > 127) {
          cx += x + 0.5;
          cy += y + 0.5;
          ++n;
        }
    // Must stop the test here, since the means below divide by n.
    ASSERT_GT(n, 0) << c.kind;
    EXPECT_NEAR(cx / n, px, 0.35) << c.kind << " field " << c.field;
    EXPECT_NEAR(cy / n, py, 0.35) << c.kind << " field " << c.field;
  }
}

TEST_F(LiRenderTest, ACropWritesOnlyItsRectangle) {
  lr::LiRenderScene scene;
  // Full ambient light on a white floor without a diffuse share makes every rendered pixel 255,
  // which cannot be mistaken for the fill value.
  scene.Floor(20, 0, scene.Matte(1, 1, 0));
  scene.Light("ambient", {{"intensity", lr::Float(1)}});
  scene.TopView(20, 16);
  const LiImage image = scene.Image();
  // The image is sized and filled before the render so that untouched pixels can be recognised.
  // Twenty pixels of 32 bits make the 80 bytes written to each row.
  ASSERT_EQ(LiImageSetSize(image, 20, 16, 32), LI_OK);
  ASSERT_EQ(LiImageAllocateData(image), LI_OK);
  for (int y = 0; y < 16; ++y) {
    std::uint8_t* row = LiImageGetRowForWriting(image, y);
    for (int x = 0; x < 80; ++x) row[x] = 7;
  }
  // The order is x0, x1, y0, y1 and both ends belong to the crop: columns 4 to 11 and rows 2 to 9,
  // a square of 8 by 8 pixels.
  ASSERT_EQ(LiViewSetSubImage(0, 4, 11, 2, 9), LI_OK);
  lr::Picture p;
  ASSERT_EQ(scene.Render(p), LI_OK);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 4 && x <= 11 && y >= 2 && y <= 9;
      EXPECT_EQ(p.Red(x, y), inside ? 255 : 7) << x << "," << y;
    }
  // A rectangle outside the picture is refused and leaves the crop as it was.
  const struct {
    // The rows try a negative start, an end equal to the width, reversed x, reversed y, and an end
    // equal to the height. As the ends are inclusive, the last valid ones are 19 and 15.
    std::int32_t x0, x1, y0, y1;
  } bad[] = {{-1, 5, 0, 5}, {0, 20, 0, 5}, {6, 5, 0, 5}, {0, 5, 3, 2}, {0, 5, 0, 16}};
  for (const auto& b : bad) EXPECT_EQ(LiViewSetSubImage(0, b.x0, b.x1, b.y0, b.y1), LI_ERR_RANGE);
}

// Each row changes the box, the floor, the light or the way of rendering, and the same pixels are
// then read as shadow or lit floor. The camera looks straight down, so the box hides only its own
// footprint and the slanted shadow beside it stays visible.
TEST_F(LiRenderTest, ABoxDarkensExactlyItsFootprintAndNonCastersCastNothing) {
  const struct {
    const char* what;
    bool cast, backdrop, receive, shadows, preview;
    bool dark;
  } cases[] = {
      {"caster", true, false, true, true, false, true},
      {"no caster", false, false, true, true, false, false},
      {"backdrop", true, true, true, true, false, false},
      {"floor receives none", true, false, false, true, false, false},
      {"light without shadows", true, false, true, false, false, false},
      {"preview: primary rays and their shadow rays", true, false, true, true, true, true},
      {"preview, light without shadows", true, false, true, false, true, false},
  };
  for (const auto& c : cases) {
    lr::LiRenderScene scene;
    // Both handles are kept because casting is a setting of the box while receiving is one of the
    // floor.
    const LiPrimitive floor = scene.Floor(20, 0, scene.Matte(1, 1, 1));
    const float lo[3] = {-1, -1, 2}, hi[3] = {1, 1, 3};
    const LiPrimitive box = scene.Box(lo, hi, scene.Matte(1, 1, 1));
    ASSERT_EQ(LiPrimitiveSetShadowCast(box, c.cast), LI_OK);
    ASSERT_EQ(LiPrimitiveSetBackDrop(box, c.backdrop), LI_OK);
    ASSERT_EQ(LiPrimitiveSetShadowReceive(floor, c.receive), LI_OK);
    // Light falling at 45 degrees towards -x: the shadow of heights 2 to 3
    // lies 2 to 3 units towards -x of the box, x from -4 to -1.
    scene.Light("distant", {{"intensity", lr::Float(0.8f)}, {"location", lr::Point(10, 0, 10)}, {"to", lr::Point(0, 0, 0)},
                            {"shadows", lr::Switch(c.shadows)}});
    scene.Light("ambient", {{"intensity", lr::Float(0.1f)}});
    scene.TopView(96, 96);
    lr::Picture p;
    // The preview is started through LiExecute, so the steps around it are done here by hand:
    // install the scene, direct the output into its image, execute, then read the image back.
    if (c.preview) {
      scene.Install();
      lr::RenderIntoImage(scene.Image());
      ASSERT_EQ(LiExecute(LI_EXECUTE_PREVIEW), LI_OK);
      p = lr::LiRenderScene::Read(scene.Image());
    } else {
      ASSERT_EQ(scene.Render(p), LI_OK);
    }
    // Lit floor is 0.1 + 0.8 * 0.707, about 0.666, and shadowed floor keeps just the ambient 0.1.
    // Both are compared exactly, without a tolerance.
    const int lit = lr::Byte(0.1 + 0.8 * std::cos(Radians(45))), dark = lr::Byte(0.1);
    const double pixel = 12.0 / 96;
    int checked = 0;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) {
        const double wx = (x + 0.5) * pixel - 6, wy = 6 - (y + 0.5) * pixel;
        if (wx > -1 - pixel && wx < 1 + pixel && std::fabs(wy) < 1 + pixel) continue;  // the box's own top
        // The shadow must be fully inside its outline by a pixel, and clear floor fully outside by
        // a pixel. What is in neither set is an edge pixel, whose single sample may fall on either
        // side.
        const bool inShadow = wx > -4 + pixel && wx < -1 - pixel && std::fabs(wy) < 1 - pixel;
        const bool clear = wx < -4 - pixel || wx > -1 + pixel || std::fabs(wy) > 1 + pixel;
        if (!inShadow && !clear) continue;  // edge pixels
        ++checked;
        EXPECT_EQ(p.Red(x, y), inShadow && c.dark ? dark : lit) << c.what << " at " << x << "," << y;
        // Stops at the first wrong pixel, as a misplaced shadow would otherwise print thousands of
        // messages.
        if (::testing::Test::HasFailure()) return;
      }
    // Of 9216 pixels more than half must have been compared, so the skips above cannot quietly
    // empty the test.
    EXPECT_GT(checked, 5000);
  }
}

// Against one uniform background, a perfect mirror and a glass that neither bends nor absorbs
// light must both vanish. The last row turns reflections off to show that the mirror was visible
// to the test at all.
TEST_F(LiRenderTest, MirrorsAndClearGlassGiveBackTheBackground) {
  const struct {
    const char* what;
    const char* reflectance;
    bool transparent, reflections;
    bool invisible;
  } cases[] = {
      {"mirror of factor 1", "mirror", false, true, true},
      {"glass of index 1", "glass", true, true, true},
      {"mirror with reflections off", "mirror", false, false, false},
  };
  for (const auto& c : cases) {
    lr::LiRenderScene scene;
    // The ambient, diffuse and specular factors are zero so that the light added below cannot tint
    // the surface. What remains is what comes back by reflection or passes through.
    LiMaterial m = scene.Material(c.reflectance, {{"ambient factor", lr::Float(0)}, {"diffuse factor", lr::Float(0)},
                                                  {"specular factor", lr::Float(0)}});
    if (std::string(c.reflectance) == "mirror") {
      // The mirror factor is set afterwards because the glass shader shares the creation call
      // above and is not given this argument.
      const LiValue one = lr::Float(1);
      ASSERT_EQ(LiShaderSetArg(LiMaterialGetShader(m, LI_SHADER_CLASS_REFLECTANCE), "mirror factor", &one), LI_OK);
    }
    // The transparency colour acts as opacity, so black blocks nothing, and index 1 leaves rays
    // unbent.
    if (c.transparent)
      LiMaterialSetShader(m, scene.Shader(LI_SHADER_CLASS_TRANSPARENCY, "plain",
                                          {{"colour", lr::Colour(0, 0, 0)}, {"refractive index", lr::Float(1)}}));
    const float centre[3] = {0, 0, 0};
    scene.Add(LiPrimitiveCreateSphere(centre, 3.0f), m);
    const float lo[3] = {3.5f, -2, -1}, hi[3] = {5, 2, 1};
    if (c.transparent) scene.Box(lo, hi, m);  // a slab too
    scene.Light("distant", {{"intensity", lr::Float(1)}, {"location", lr::Point(1, 1, 10)}, {"to", lr::Point(0, 0, 0)}});
    scene.Background(0.3f, 0.5f, 0.7f);
    scene.TopView(48, 48, LI_PINHOLE_PERSPECTIVE, 65.0f);
    lr::Picture p;
    ASSERT_EQ(scene.Render(p, scene.Style({{"reflections", lr::Switch(c.reflections)}})), LI_OK);
    int differing = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        const std::uint8_t* at = p.At(x, y);
        // All three channels are compared because the background's differ from one another; a
        // pixel counts once however many of them are off.
        if (std::abs(at[0] - lr::Byte(0.3)) > 1 || std::abs(at[1] - lr::Byte(0.5)) > 1 || std::abs(at[2] - lr::Byte(0.7)) > 1)
          ++differing;
      }
    // The sphere covers roughly 440 of the 2304 pixels, so more than 300 must differ when it no
    // longer reflects.
    if (c.invisible) EXPECT_EQ(differing, 0) << c.what;
    else EXPECT_GT(differing, 300) << c.what;
  }
}

// The limit is a white surface facing the light: 1 * (0.2 + 0.6) = 0.8. The floor and the ball are
// near each other, so a term counted twice or light added by a neighbour would go over it.
TEST_F(LiRenderTest, NoPixelExceedsTheBrightestDirectTerm) {
  lr::LiRenderScene scene;
  scene.Floor(20, 0, scene.Matte(0.9f, 1, 1));
  const float centre[3] = {0, 0, 1};
  scene.Add(LiPrimitiveCreateSphere(centre, 1.0f), scene.Matte(1, 1, 1));
  scene.Light("distant", {{"intensity", lr::Float(0.6f)}, {"location", lr::Point(2, 3, 10)}, {"to", lr::Point(0, 0, 0)},
                          {"shadows", lr::Switch(true)}});
  scene.Light("ambient", {{"intensity", lr::Float(0.2f)}});
  scene.TopView(48, 48, LI_PINHOLE_PERSPECTIVE, 65.0f);
  lr::Picture p;
  ASSERT_EQ(scene.Render(p), LI_OK);
  // The bytes come in groups of four, so the step visits the red of every pixel and i / 4 reports
  // the pixel's index.
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) ASSERT_LE(p.rgba[i], lr::Byte(0.8)) << i / 4;
}

// The floor's front faces up. Seen from above it shows even when single-sided; seen from below it
// shows only when two-sided.
TEST_F(LiRenderTest, SingleSidedFacesAreCulledFromBehindOnly) {
  const struct {
    bool twoSided;
    float eyeHeight;
    bool seen;
  } cases[] = {{false, 10, true}, {false, -10, false}, {true, -10, true}};
  for (const auto& c : cases) {
    lr::LiRenderScene scene;
    const LiPrimitive floor = scene.Floor(20, 0, scene.Material("constant", {{"diffuse factor", lr::Float(1)}}));
    ASSERT_EQ(LiPrimitiveSetSidedness(floor, c.twoSided), LI_OK);
    scene.Background(0, 0, 0);
    scene.TopView(8, 8);
    const float eye[3] = {0, 0, c.eyeHeight}, at[3] = {0, 0, 0}, up[3] = {0, 1, 0};
    // Replaces the eye that TopView placed, so it has to come after it. The resolution set there
    // stays in use.
    ASSERT_EQ(LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_ORTHOGRAPHIC, 12), LI_OK);
    lr::Picture p;
    ASSERT_EQ(scene.Render(p), LI_OK);
    EXPECT_EQ(p.Red(4, 4), c.seen ? 255 : 0) << c.twoSided << " " << c.eyeHeight;
  }
}

// A checker of white and black squares that shows its own colours.
LiMaterial CheckerMaterial(lr::LiRenderScene& scene) {
  // This material is made directly and not through the scene's Material helper, so someone must
  // destroy it. The tests leave that to RenderFromAbove.
  LiMaterial m = LiMaterialCreate();
  LiMaterialSetShader(m, scene.Shader(LI_SHADER_CLASS_COLOUR, "checker",
                                      {{"colour", lr::Colour(1, 1, 1)}, {"second colour", lr::Colour(0, 0, 0)}}));
  LiMaterialSetShader(m, scene.Shader(LI_SHADER_CLASS_REFLECTANCE, "constant", {{"diffuse factor", lr::Float(1)}}));
  return m;
}

// The scene seen from above on grey, 96 pixels square; the material goes
// after the render.
LiStatus RenderFromAbove(lr::LiRenderScene& scene, LiMaterial m, lr::Picture& p) {
  scene.Background(0.5f, 0.5f, 0.5f);
  scene.TopView(96, 96);
  // The status is held back so that the material is destroyed whether or not the render succeeded.
  // Callers must not use the material after this call.
  const LiStatus st = scene.Render(p);
  LiMaterialDestroy(m);
  return st;
}

TEST_F(LiRenderTest, ACheckerPutsItsSquaresWhereItsTextureSpaceSays) {
  // Seen from above, 8 pixels a unit: a checker of one square a unit through
  // the z plane, and of squares half the primitive's own coordinates.
  const struct {
    const char* space;
    double scale;
    int period;  // pixels from one square to the next of the same colour
  } cases[] = {{"z plane", 8.0, 16}, {"z plane", 4.0, 8}, {"uv", 1.0, 12}};
  for (const auto& c : cases) {
    lr::LiRenderScene scene;
    LiMaterial m = CheckerMaterial(scene);
    const LiPrimitive square = scene.TexturedSquare(3, m);
    LiValue scale;
    // The scales are given as doubles, unlike the factors and colours elsewhere, so the value is
    // filled in by hand.
    scale.type = LI_TYPE_DFLOAT;
    scale.d = c.scale;
    const LiShader space = scene.Shader(LI_SHADER_CLASS_TEXTURE_SPACE, c.space, {});
    ASSERT_EQ(LiShaderSetArg(space, std::string(c.space) == "uv" ? "u scale" : "scale", &scale), LI_OK);
    // The uv space has a separate scale for each direction; setting just one would give oblong
    // cells.
    if (std::string(c.space) == "uv") {
      ASSERT_EQ(LiShaderSetArg(space, "v scale", &scale), LI_OK);
    }
    ASSERT_EQ(LiPrimitiveSetTextureSpace(square, space), LI_OK);
    lr::Picture p;
    ASSERT_EQ(RenderFromAbove(scene, m, p), LI_OK);
    // Along the row just above the middle, over the square (pixels 24 to 71).
    const int half = c.period / 2;
    for (int x = 24; x < 72; ++x) {
      // Used for uv, whose squares start at the left edge of the primitive, pixel 24. With 6 pixel
      // squares, pixels 24 to 29 are cell 0 and white, and 30 to 35 are cell 1 and black.
      const int cell = (x - 24) / half;
      // The z plane counts from the world origin at pixel 48. Adding 96, an even number of
      // squares, keeps the dividend positive, as integer division would round -1 / 8 to 0 and
      // merge the squares on both sides of the origin. With half 8, x = 47 gives 11, black, and x
      // = 48 gives 12, white.
      const bool white = std::string(c.space) == "uv" ? cell % 2 == 0 : ((x - 48 + 96) / half) % 2 == 0;
      EXPECT_EQ(p.Red(x, 47), white ? 255 : 0) << c.space << " " << c.scale << " at " << x;
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// A grid of lines a quarter of a cell wide on cells of two units, seen from
// above at 8 pixels a unit: a row between the lines crosses three of them.
TEST_F(LiRenderTest, AGridDrawsItsLinesAlongTheCellBorders) {
  lr::LiRenderScene scene;
  LiMaterial m = LiMaterialCreate();
  LiMaterialSetShader(m, scene.Shader(LI_SHADER_CLASS_COLOUR, "grid",
                                      {{"grid colour", lr::Colour(0, 0, 0)}, {"background colour", lr::Colour(1, 1, 1)},
                                       {"grid size", lr::Float(0.25f)}, {"scale", LiMakeDouble(2.0)}}));
  LiMaterialSetShader(m, scene.Shader(LI_SHADER_CLASS_REFLECTANCE, "constant", {{"diffuse factor", lr::Float(1)}}));
  const LiPrimitive square = scene.TexturedSquare(3, m);
  ASSERT_EQ(LiPrimitiveSetTextureSpace(square, scene.Shader(LI_SHADER_CLASS_TEXTURE_SPACE, "z plane", {})), LI_OK);
  lr::Picture p;
  ASSERT_EQ(RenderFromAbove(scene, m, p), LI_OK);
  int black = 0, white = 0;
  // The first test picks the counter and the sum adds 1 only for pure black or pure white. A
  // blended pixel selects white but adds 0.
  for (int x = 24; x < 72; ++x) (p.Red(x, 40) == 0 ? black : white) += p.Red(x, 40) == 0 || p.Red(x, 40) == 255;
  // A line is 0.25 * 2 = 0.5 units or 4 pixels wide, so three lines take 12 of the 48 pixels and
  // leave 36.
  EXPECT_NEAR(black, 12, 2) << "lines at x = -2, 0 and 2";
  EXPECT_NEAR(white, 36, 2);
  int across = 0;
  // Row 47 lies 0.06 units above y = 0, inside the line that reaches 0.25 units to either side, so
  // it should be black nearly all along.
  for (int x = 24; x < 72; ++x) across += p.Red(x, 47) == 0;
  EXPECT_GT(across, 40) << "the row along the line at y = 0";
}

// A mesh given without texture coordinates gets them from its sides: a
// checker in the primitive's own coordinates shows its squares on the top
// of a block, not one colour.
TEST_F(LiRenderTest, ABlockWithoutTextureCoordinatesShowsItsTexture) {
  lr::LiRenderScene scene;
  LiMaterial m = CheckerMaterial(scene);
  const float lo[3] = {-3, -3, -1}, hi[3] = {3, 3, 0};
  ASSERT_NE(scene.Box(lo, hi, m), nullptr);
  lr::Picture p;
  ASSERT_EQ(RenderFromAbove(scene, m, p), LI_OK);
  int white = 0, black = 0;
  // The block's top covers pixels 24 to 71, and the loop stays two pixels inside it. A value that
  // is not below 50 counts as white, so it is the black count that proves the second colour.
  for (int y = 26; y < 70; ++y)
    for (int x = 26; x < 70; ++x) (p.Red(x, y) > 200 ? white : p.Red(x, y) < 50 ? black : white) += 1;
  EXPECT_GT(white, 100);
  EXPECT_GT(black, 100) << "the top shows both colours of the checker";
}

TEST_F(LiRenderTest, TransparentShadowsLetThroughWhatTheCasterLetsThrough) {
  const struct {
    std::uint32_t transparentShadows;
    float opacity;
    double through;  // share of the direct light under the plate
  } cases[] = {{0, 0.5f, 0}, {1, 0.5f, 0.5}, {1, 0.25f, 0.75}, {1, 1.0f, 0}};
  for (const auto& c : cases) {
    lr::LiRenderScene scene;
    scene.Floor(20, 0, scene.Matte(1, 1, 1));
    // A matte material that also gets a transparency shader. The colour there is the opacity, so
    // 0.25 stops a quarter of the light and lets 0.75 through.
    LiMaterial plate = scene.Matte(1, 1, 1);
    LiMaterialSetShader(plate, scene.Shader(LI_SHADER_CLASS_TRANSPARENCY, "plain",
                                            {{"colour", lr::Colour(c.opacity, c.opacity, c.opacity)}}));
    scene.Floor(20, 2, plate);  // one face: its opacity once
    scene.Light("distant", {{"intensity", lr::Float(0.6f)}, {"location", lr::Point(0, 0, 10)}, {"to", lr::Point(0, 0, 0)},
                            {"shadows", lr::Switch(true)}});
    scene.Light("ambient", {{"intensity", lr::Float(0.1f)}});
    // The control takes a bit field, which is why lr::Switch or lr::Float is not used; the lambda
    // lets the finished value stay const.
    const LiValue flag = [&] {
      LiValue v;
      v.type = LI_TYPE_BITFIELD;
      v.u32 = c.transparentShadows;
      return v;
    }();
    ASSERT_EQ(LiControlSet(LI_CONTROL_TRANSPARENT_SHADOWS, &flag), LI_OK);
    // The floor seen from between it and the plate.
    const float eye[3] = {0, 3, 1}, at[3] = {0, 3, 0}, up[3] = {0, 1, 0};
    // TopView comes first for its resolution, then the pinhole call moves the eye to z = 1. From
    // there the plate at z = 2 is behind the camera and cannot cover the floor being measured.
    scene.TopView(16, 16);
    ASSERT_EQ(LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_ORTHOGRAPHIC, 2), LI_OK);
    lr::Picture p;
    ASSERT_EQ(scene.Render(p), LI_OK);
    // Ambient light is not shadowed, so 0.1 is always there. Opacity 0.5 gives 0.1 + 0.6 * 0.5 =
    // 0.4, and with the control off the plate blocks everything and leaves 0.1.
    EXPECT_NEAR(p.Red(8, 8), lr::Byte(0.1 + 0.6 * c.through), 1)
        << "transparent shadows " << c.transparentShadows << " opacity " << c.opacity;
  }
}

// One scene is rendered four times with a change before each repeat: another material, a shader
// argument, then the view and sidedness. Anything the renderer kept from an earlier picture and
// did not renew would show in the middle pixel.
TEST_F(LiRenderTest, MaterialsAndSwitchesChangedBetweenPicturesAreSeenInTheNext) {
  lr::LiRenderScene scene;
  const LiPrimitive floor = scene.Floor(20, 0, scene.Material("constant", {{"diffuse factor", lr::Float(0.2f)}}));
  const LiMaterial white = scene.Material("constant", {{"diffuse factor", lr::Float(1)}});
  scene.Background(0, 0, 0);
  scene.TopView(8, 8);
  lr::Picture p;
  ASSERT_EQ(scene.Render(p), LI_OK);
  EXPECT_EQ(p.Red(4, 4), lr::Byte(0.2));
  ASSERT_EQ(LiPrimitiveSetMaterial(floor, white), LI_OK);
  ASSERT_EQ(scene.Render(p), LI_OK);
  EXPECT_EQ(p.Red(4, 4), 255);
  const LiValue half = lr::Float(0.5f);
  // Alters the shader inside the material already on the floor, without attaching the material
  // again. This is a different path from the replacement above.
  ASSERT_EQ(LiShaderSetArg(LiMaterialGetShader(white, LI_SHADER_CLASS_REFLECTANCE), "diffuse factor", &half), LI_OK);
  ASSERT_EQ(scene.Render(p), LI_OK);
  EXPECT_EQ(p.Red(4, 4), lr::Byte(0.5));
  // Seen from below, single-sided: gone.
  const float eye[3] = {0, 0, -10}, at[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  ASSERT_EQ(LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_ORTHOGRAPHIC, 12), LI_OK);
  ASSERT_EQ(LiPrimitiveSetSidedness(floor, 0), LI_OK);
  ASSERT_EQ(scene.Render(p), LI_OK);
  EXPECT_EQ(p.Red(4, 4), 0);
}

// The share is (10 - near) / (far - near), held between 0 and 1. For 5 to 15 that is 0.5; for 0 to
// 5 it would be 2 and is held at 1; for 10 to 20 it is 0.
TEST_F(LiRenderTest, DepthCueMovesTowardsItsColourWithDistance) {
  const struct {
    float nearDistance, farDistance;
    double share;
  } cases[] = {{0, 20, 0.5}, {10, 20, 0}, {0, 5, 1}, {5, 15, 0.5}};
  for (const auto& c : cases) {
    lr::LiRenderScene scene;
    // A black floor with a white cue makes the red value equal to the share itself.
    scene.Floor(20, 0, scene.Material("constant", {{"diffuse factor", lr::Float(0)}}));
    ASSERT_EQ(LiForegroundSet(scene.Shader(LI_SHADER_CLASS_FOREGROUND, "depth cue",
                                           {{"colour", lr::Colour(1, 1, 1)}, {"near distance", lr::Float(c.nearDistance)},
                                            {"far distance", lr::Float(c.farDistance)}})),
              LI_OK);
    scene.TopView(8, 8);  // the floor 10 from the eye
    lr::Picture p;
    ASSERT_EQ(scene.Render(p), LI_OK);
    // The foreground is set globally and not on the scene, so it is removed before the scene of
    // this case goes away and the next one starts.
    LiForegroundSet(nullptr);
    EXPECT_EQ(p.Red(4, 4), lr::Byte(c.share)) << c.nearDistance << " to " << c.farDistance;
  }
}

TEST_F(LiRenderTest, AWrappedImageShowsTheTexelsOfItsFile) {
  lr::LiRenderScene scene;
  // Two by two texels: red, green over blue, white; written by the kit.
  const LiImage texels = LiImageCreate();
  ASSERT_EQ(LiImageSetSize(texels, 2, 2, 24), LI_OK);
  ASSERT_EQ(LiImageAllocateData(texels), LI_OK);
  const std::uint8_t rows[2][8] = {{255, 0, 0, 255, 0, 255, 0, 255}, {0, 0, 255, 255, 255, 255, 255, 255}};
  for (int y = 0; y < 2; ++y) std::memcpy(LiImageGetRowForWriting(texels, y), rows[y], 8);
  const std::string path = zoltest::MakeTempFolder("liwrapped") + "t.bmp";
  const LiFile file = LiFileOpen(path.c_str(), LI_FILE_WRITE);
  const LiDriver bmp = LiDriverFindFromName("lidrvbmp");
  // The driver gets its output file through a control, which must be set before the image is
  // copied. The file is closed afterwards and before the render, so the shader opens a finished
  // file.
  const LiValue target = LiMakePointer(file);
  ASSERT_EQ(LiDriverSetControl(bmp, LI_CONTROL_FILE, &target), LI_OK);
  ASSERT_EQ(LiDriverCopyImage(bmp, texels), LI_OK);
  LiFileClose(file);
  LiImageDestroy(texels);

  LiMaterial m = LiMaterialCreate();
  LiValue name;
  name.type = LI_TYPE_STRING;
  // Points into path and holds no text of its own, so path has to stay alive and unchanged while
  // the value is in use.
  name.s = path.c_str();
  const LiShader wrapped = scene.Shader(LI_SHADER_CLASS_COLOUR, "wrapped image", {});
  ASSERT_EQ(LiShaderSetArg(wrapped, "file name", &name), LI_OK);
  LiMaterialSetShader(m, wrapped);
  LiMaterialSetShader(m, scene.Shader(LI_SHADER_CLASS_REFLECTANCE, "constant", {{"diffuse factor", lr::Float(1)}}));
  // Half side 6 fills the 12 unit view, so each of the four texels covers 8 by 8 pixels.
  scene.TexturedSquare(6, m);
  scene.TopView(16, 16);
  lr::Picture p;
  // As in RenderFromAbove, the material is destroyed before the status is asserted, because a
  // failed assertion returns at once.
  const LiStatus st = scene.Render(p);
  LiMaterialDestroy(m);
  ASSERT_EQ(st, LI_OK);
  // v runs up the picture: the image's top row at the top.
  const struct {
    // The probes sit in the middle of the four quadrants, well away from the borders between
    // texels.
    int x, y;
    std::uint8_t r, g, b;
  } expect[] = {{4, 4, 255, 0, 0}, {12, 4, 0, 255, 0}, {4, 12, 0, 0, 255}, {12, 12, 255, 255, 255}};
  for (const auto& e : expect) {
    const std::uint8_t* at = p.At(e.x, e.y);
    EXPECT_EQ(at[0], e.r) << e.x << "," << e.y;
    EXPECT_EQ(at[1], e.g) << e.x << "," << e.y;
    EXPECT_EQ(at[2], e.b) << e.x << "," << e.y;
  }
}

// A decal's picture lets the colour below show where the picture is
// transparent, and a stencil picture lets the decal cover only where its
// value reaches the threshold: the left half of each square shows one
// colour, the right half the other.
TEST_F(LiRenderTest, ADecalCoversOnlyWhereItsPictureOrStencilLetsIt) {
  const auto value = [](LiShader s) {
    LiValue v;
    v.type = LI_TYPE_SHADER;
    v.shader = s;
    return v;
  };
  // Builds a picture of two texels in one row, each of red, green, blue and alpha. The caller owns
  // it and destroys it after the render.
  const auto picture = [](std::uint8_t left[4], std::uint8_t right[4]) {
    const LiImage image = LiImageCreate();
    LiImageSetSize(image, 2, 1, 32);
    LiImageAllocateData(image);
    std::uint8_t* row = LiImageGetRowForWriting(image, 0);
    std::memcpy(row, left, 4);
    std::memcpy(row + 4, right, 4);
    return image;
  };
  std::uint8_t red[4] = {255, 0, 0, 255}, clear[4] = {0, 0, 0, 0}, black[4] = {0, 0, 0, 255},
               white[4] = {255, 255, 255, 255};
  for (const bool stencil : {false, true}) {
    lr::LiRenderScene scene;
    // One of the two images exists in each round; the other stays null, and so does the pointer
    // value made from it, which is not passed to a shader in that round.
    const LiImage logoImage = stencil ? nullptr : picture(red, clear);
    const LiImage maskImage = stencil ? picture(black, white) : nullptr;
    // Two decals are nested: the outer one holds the grey base and the texture space, and its
    // decal colour is the inner one, which holds the logo and its mask. The inner decal gets no
    // base colour, so where it does not cover, the grey has to come from the outer one.
    const LiShader outer = scene.Shader(LI_SHADER_CLASS_COLOUR, "decal", {});
    const LiShader inner = LiShaderCreate(LI_SHADER_CLASS_COLOUR, "decal");
    const LiShader base = LiShaderCreate(LI_SHADER_CLASS_COLOUR, "plain");
    const LiValue grey = lr::Colour(0.5f, 0.5f, 0.5f), redColour = lr::Colour(1, 0, 0);
    LiShaderSetArg(base, "colour", &grey);
    const LiShader logo = LiShaderCreate(LI_SHADER_CLASS_COLOUR, stencil ? "plain" : "wrapped image");
    const LiValue logoPicture = LiMakePointer(logoImage), maskPicture = LiMakePointer(maskImage);
    if (stencil) {
      LiShaderSetArg(logo, "colour", &redColour);
    } else {
      ASSERT_EQ(LiShaderSetArg(logo, "image", &logoPicture), LI_OK);
    }
    const LiShader mask = LiShaderCreate(LI_SHADER_CLASS_TRANSPARENCY, stencil ? "wrapped mask" : "plain");
    if (stencil) {
      ASSERT_EQ(LiShaderSetArg(mask, "image", &maskPicture), LI_OK);
    }
    const LiShader space = LiShaderCreate(LI_SHADER_CLASS_TEXTURE_SPACE, "uv");
    const LiValue toBase = value(base), toInner = value(inner), toLogo = value(logo), toMask = value(mask),
                  toSpace = value(space);
    ASSERT_EQ(LiShaderSetArg(outer, "base colour", &toBase), LI_OK);
    ASSERT_EQ(LiShaderSetArg(inner, "decal colour", &toLogo), LI_OK);
    ASSERT_EQ(LiShaderSetArg(inner, "decal transparency", &toMask), LI_OK);
    ASSERT_EQ(LiShaderSetArg(outer, "decal colour", &toInner), LI_OK);
    ASSERT_EQ(LiShaderSetArg(outer, "decal texture space", &toSpace), LI_OK);
    LiMaterial m = LiMaterialCreate();
    LiMaterialSetShader(m, outer);
    LiMaterialSetShader(m, scene.Shader(LI_SHADER_CLASS_REFLECTANCE, "constant", {{"diffuse factor", lr::Float(1)}}));
    scene.TexturedSquare(6, m);
    scene.TopView(16, 16);
    lr::Picture p;
    const LiStatus st = scene.Render(p);
    LiMaterialDestroy(m);
    // Released before the status is asserted, so a failed render does not also leave live objects
    // behind.
    if (logoImage) LiImageDestroy(logoImage);
    if (maskImage) LiImageDestroy(maskImage);
    ASSERT_EQ(st, LI_OK);
    // Pixels 4 and 12 of 16 lie in the middle of the left and the right texel.
    const std::uint8_t* left = p.At(4, 8);
    const std::uint8_t* right = p.At(12, 8);
    const char* what = stencil ? "stencil" : "picture's alpha";
    if (stencil) {
      EXPECT_EQ(left[0], left[1]) << what << ": the grey below where the stencil is black";
      EXPECT_EQ(right[0], 255) << what;
      EXPECT_EQ(right[1], 0) << what << ": the decal's red where it is white";
    } else {
      EXPECT_EQ(left[0], 255) << what;
      EXPECT_EQ(left[1], 0) << what << ": the decal's red where the picture is opaque";
      EXPECT_EQ(right[0], right[1]) << what << ": the grey below where it is clear, not black";
      // Black also has equal channels, so the check above cannot tell it from grey; the brightness
      // does.
      EXPECT_GT(right[0], 100) << what;
    }
  }
}

}  // namespace

namespace {

// The near half of a cylinder's side in long thin triangles, seen at a
// slant from far off as the window's camera sees a part, against a black
// background: no ray slips through an edge two triangles share, so no
// pixel of the side is black.
TEST_F(LiRenderTest, RaysDoNotSlipBetweenTrianglesThatShareAnEdge) {
  constexpr int kSides = 48;
  constexpr float kRadius = 1, kHeight = 4;
  lr::LiRenderScene scene;
  std::vector<float> p;
  for (int i = 0; i <= kSides / 2; ++i) {
    // The half turn is centred on 0.61 radians, the direction of the eye below as seen from the
    // axis: atan2(510, 730) is about 0.61. The strip's open sides thus lie at the silhouette and
    // not in view.
    const double a = 2 * std::numbers::pi * i / kSides - std::numbers::pi / 2 + 0.61;
    const float x = static_cast<float>(kRadius * std::cos(a)), y = static_cast<float>(kRadius * std::sin(a));
    // Each column adds its bottom vertex and then its top one, so column i has the indices 2i and
    // 2i + 1. The 25 columns make the kSides + 2 vertices passed to the mesh.
    p.insert(p.end(), {x, y, -kHeight / 2, x, y, kHeight / 2});
  }
  std::vector<std::int32_t> corners, sizes(kSides, 3);
  for (int i = 0; i < kSides / 2; ++i) {
    const int a = 2 * i, b = 2 * (i + 1);
    // Each of the 24 faces is split along a diagonal, which makes 48 triangles. The first face
    // gives 0, 2, 3 and 3, 1, 0, which share the edge from 0 to 3.
    corners.insert(corners.end(), {a, b, b + 1, b + 1, a + 1, a});
  }
  LiVertexData data;
  data.kind = LI_DATA_POSITION;
  data.data.type = LI_TYPE_pSFLOAT;
  data.data.cp = p.data();
  scene.Add(LiPrimitiveCreateMesh(kSides + 2, 1, &data, kSides, sizes.data(), corners.data()),
            scene.Material("constant", {{"diffuse factor", lr::Float(1)}}));
  scene.Background(0, 0, 0);
  const float eye[3] = {730.3f, 510.1f, 270.7f}, at[3] = {0.01f, 0.02f, 0}, up[3] = {0, 0, 1};
  ASSERT_EQ(LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_ORTHOGRAPHIC, 5.0f), LI_OK);
  ASSERT_EQ(LiViewSetResolution(0, 800, 800, 1.0f), LI_OK);
  lr::Picture picture;
  ASSERT_EQ(scene.Render(picture), LI_OK);
  // The middle of the picture lies on the cylinder's near side.
  int lit = 0, dark = 0;
  // At 160 pixels a unit the window reaches 0.5 units to the sides and 1.25 up and down. That
  // keeps it inside the radius of 1 and off the curved ends, so a dark pixel here can only be a
  // gap.
  for (int y = 200; y < 600; ++y)
    for (int x = 320; x < 480; ++x) (picture.Red(x, y) > 128 ? lit : dark)++;
  EXPECT_EQ(dark, 0) << lit << " lit";
}

}  // namespace
