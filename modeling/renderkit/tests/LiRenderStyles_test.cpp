// The "ray traced", "scanline" and "simple shaded" render styles: what each
// of their arguments does to the picture, on a mirror and a shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"

namespace {

namespace lr = lirender;

class LiRenderStylesTest : public ::testing::Test {
 protected:
  // Counts the kit's live objects around each test, so a test that leaves one behind fails. Scenes
  // must therefore be local to the test body or its helpers, gone before TearDown.
  void SetUp() override { live_ = LiLiveObjectCount(); }
  void TearDown() override { EXPECT_EQ(LiLiveObjectCount(), live_); }
  static LiShader Style(lr::LiRenderScene& scene, const char* prototype, lr::ShaderArgs args) {
    return scene.Shader(LI_SHADER_CLASS_RENDER_STYLE, prototype, args);
  }
  std::int32_t live_ = 0;
};

// A half-silvered ball against a plain background: a reflected ray shows
// the background on it, a ray not followed leaves it dark.
lr::Picture MirrorBall(const char* prototype, const char* arg, const LiValue& value) {
  lr::LiRenderScene scene;
  // Only the mirror factor is above zero, so the light below adds nothing to the ball and its tone
  // comes from reflected rays alone.
  const LiMaterial m = scene.Material("mirror", {{"ambient factor", lr::Float(0)}, {"diffuse factor", lr::Float(0)},
                                                 {"specular factor", lr::Float(0)}, {"mirror factor", lr::Float(0.5f)}});
  const float centre[3] = {0, 0, 0};
  scene.Add(LiPrimitiveCreateSphere(centre, 3.0f), m);
  scene.Light("distant", {{"intensity", lr::Float(1)}, {"location", lr::Point(1, 1, 10)}, {"to", lr::Point(0, 0, 0)}});
  scene.Background(0.3f, 0.5f, 0.7f);
  scene.TopView(32, 32, LI_PINHOLE_PERSPECTIVE, 65.0f);
  lr::Picture p;
  const LiShader style = scene.Shader(LI_SHADER_CLASS_RENDER_STYLE, prototype, {});
  // A null name keeps the style's defaults, and the value is then ignored; the scanline and simple
  // shaded cases use this.
  if (arg) {
    EXPECT_EQ(LiShaderSetArg(style, arg, &value), LI_OK) << arg;
  }
  EXPECT_EQ(scene.Render(p, style), LI_OK) << prototype;
  return p;
}

// Counts pixels whose red or blue differs by more than 1, which lets rounding pass; green is not
// compared. Pictures of unequal size count one more, so they can never come out as 0.
int Differing(const lr::Picture& a, const lr::Picture& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); i += 4)
    if (std::abs(a.rgba[i] - b.rgba[i]) > 1 || std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 1) ++n;
  return n + static_cast<int>(a.rgba.size() != b.rgba.size());
}

TEST_F(LiRenderStylesTest, RayTracedBouncesAndCutOffsDecideWhatAMirrorShows) {
  const lr::Picture reflecting = MirrorBall("ray traced", "max ray bounces", lr::Whole(6));
  const lr::Picture dark = MirrorBall("ray traced", "max ray bounces", lr::Whole(0));
  // Guards the cases below: if the two references looked alike, each case would match both and
  // prove nothing. The picture has 32 * 32 = 1024 pixels.
  ASSERT_GT(Differing(reflecting, dark), 100) << "six bounces show the background in the mirror, none do not";
  // The cut-offs are percentages of the pixel. The mirror factor of 0.5 gives a reflected ray 50,
  // so a limit of 60 stops it, while the limit for transmission does not concern it. One bounce is
  // enough, as a ray leaving the ball meets only the background.
  const struct {
    const char* what;
    const char* prototype;
    const char* arg;
    LiValue value;
    bool reflects;
  } cases[] = {
      {"reflections off", "ray traced", "reflections", lr::Switch(false), false},
      {"no reflection bounce", "ray traced", "max reflection bounces", lr::Whole(0), false},
      {"one reflection bounce", "ray traced", "max reflection bounces", lr::Whole(1), true},
      {"reflections cut off", "ray traced", "min reflection ray contribution", lr::Float(60), false},
      {"every ray cut off", "ray traced", "min ray contribution", lr::Float(60), false},
      {"a transmission cut-off leaves mirrors", "ray traced", "min transmission ray contribution", lr::Float(60),
       true},
      {"scanline follows no ray", "scanline", nullptr, LiValue{}, false},
      {"simple shaded follows no ray", "simple shaded", nullptr, LiValue{}, false},
  };
  // Each case must equal one of the two references over the whole picture, not merely resemble it
  // in places.
  for (const auto& c : cases) {
    const lr::Picture p = MirrorBall(c.prototype, c.arg, c.value);
    EXPECT_EQ(Differing(p, c.reflects ? reflecting : dark), 0) << c.what;
  }
}

// A box over a lit floor, seen from above; a shiny floor in the Lambert case.
struct ShadowScene {
  lr::Picture picture;
  int shadow = 0, lit = 0;  // red of a pixel in the box's shadow and of one clear of it
};
ShadowScene RenderShadow(const char* prototype, lr::ShaderArgs args) {
  lr::LiRenderScene scene;
  const LiMaterial floor = scene.Material("plastic", {{"ambient factor", lr::Float(1)}, {"diffuse factor", lr::Float(1)},
                                                      {"specular factor", lr::Float(1)}, {"roughness", lr::Float(0.3f)}});
  scene.Floor(20, 0, floor);
  // The light comes down at 45 degrees from +x, so a point at height z throws its shadow z units
  // towards -x. The bottom at 2 covers x from -3 to -1 and the top at 3 from -4 to -2, together -4
  // to -1.
  const float lo[3] = {-1, -1, 2}, hi[3] = {1, 1, 3};
  scene.Box(lo, hi, scene.Matte(1));
  scene.Light("distant", {{"intensity", lr::Float(0.8f)}, {"location", lr::Point(10, 0, 10)}, {"to", lr::Point(0, 0, 0)},
                          {"shadows", lr::Switch(true)}});
  scene.Light("ambient", {{"intensity", lr::Float(0.1f)}});
  // The default field shows 12 units over 48 pixels, 4 pixels a unit from x = -6: x = -2.5 falls
  // on pixel 3.5 * 4 = 14 and x = 4 on 10 * 4 = 40. The view is orthographic, so the raised box
  // hides only the floor straight beneath it.
  scene.TopView(48, 48);
  ShadowScene out;
  EXPECT_EQ(scene.Render(out.picture, scene.Shader(LI_SHADER_CLASS_RENDER_STYLE, prototype, args)), LI_OK);
  // World x = -2.5 (in the shadow from -4 to -1) and x = 4, both at y = 0.
  out.shadow = out.picture.Red(14, 24);
  out.lit = out.picture.Red(40, 24);
  return out;
}

TEST_F(LiRenderStylesTest, ScanlineCastsShadowsAndSimpleShadedIsDiffuseLightWithout) {
  // Ambient 0.1 plus 0.8 times the cosine of 45 degrees is about 0.666, byte 213. It must follow
  // the light intensities and direction in RenderShadow.
  const int lambert = lr::Byte(0.1 + 0.8 * std::cos(std::acos(-1.0) / 4));
  const ShadowScene scanline = RenderShadow("scanline", {});
  ASSERT_EQ(scanline.picture.width, 48);
  EXPECT_LT(scanline.shadow, scanline.lit - 40) << "the box casts its shadow";
  const ShadowScene traced = RenderShadow("ray traced", {});
  // Only the shadowed pixel is compared between the two styles, where the distant light is blocked
  // and the ambient light remains.
  EXPECT_EQ(traced.shadow, scanline.shadow);

  const ShadowScene shaded = RenderShadow("simple shaded", {});
  // The floor has a specular factor of 1 and the light has shadows on, so equal bytes at both
  // pixels show that the style leaves out both effects.
  EXPECT_EQ(shaded.shadow, lambert) << "no shadow";
  EXPECT_EQ(shaded.lit, lambert) << "no highlight: diffuse light alone";
  int brightest = 0;
  for (std::size_t i = 0; i < shaded.picture.rgba.size(); i += 4) brightest = std::max<int>(brightest, shaded.picture.rgba[i]);
  // With the light straight on the cosine is 1, so diffuse light reaches at most 0.9, byte 243; a
  // highlight anywhere would go beyond that. Red alone is read because the scene is grey.
  EXPECT_LE(brightest, lr::Byte(0.1 + 0.8)) << "nowhere brighter than light straight on";
}

TEST_F(LiRenderStylesTest, TheNewStylesOfferTheirArgumentsWithTheirKinds) {
  // Nothing is rendered here; the scene is present because its constructor starts the kit and its
  // destructor ends it.
  lr::LiRenderScene scene;
  const struct {
    const char* prototype;
    const char* arg;
    std::int32_t type;
  } cases[] = {
      {"ray traced", "shader quality", LI_TYPE_ENUM},
      {"ray traced", "wrapped image quality", LI_TYPE_ENUM},
      {"ray traced", "blurred shader quality", LI_TYPE_SFLOAT},
      {"ray traced", "analytic anti aliasing features", LI_TYPE_BITFIELD},
      {"ray traced", "anti alias alpha", LI_TYPE_BOOLEAN},
      {"ray traced", "pixel threshold", LI_TYPE_SFLOAT},
      {"ray traced", "oversampling level", LI_TYPE_UINT32},
      {"ray traced", "max alpha bounces", LI_TYPE_UINT32},
      {"ray traced", "min alpha ray contribution", LI_TYPE_SFLOAT},
      {"scanline", "oversampling level", LI_TYPE_UINT32},
      {"simple shaded", "smoothing effect", LI_TYPE_ENUM},
  };
  for (const auto& c : cases) {
    // Made directly and not through the scene, so it has to be destroyed by hand or the live
    // object count in TearDown would be off.
    LiShader style = LiInterfaceCreate(c.prototype);
    ASSERT_NE(style, nullptr) << c.prototype;
    LiValue v;
    // No argument has been set yet, so this reads the default, whose type tag tells the kind of
    // the argument.
    EXPECT_EQ(LiShaderGetArg(style, c.arg, &v), LI_OK) << c.arg;
    EXPECT_EQ(v.type, c.type) << c.arg;
    LiShaderDestroy(style);
  }
  LiShader traced = LiInterfaceCreate("ray traced");
  const LiValue high = [] {
    LiValue v;
    v.type = LI_TYPE_BITFIELD;
    v.u32 = 0x77F;
    return v;
  }();
  EXPECT_EQ(LiShaderSetArg(traced, "analytic anti aliasing features", &high), LI_OK);
  const LiValue tooMany = lr::Whole(65);
  // The value has the right type, so the refusal must be for its size: 65 is out of range, while
  // the mirror test sets 6 and 0 with success.
  EXPECT_EQ(LiShaderSetArg(traced, "max ray bounces", &tooMany), LI_ERR_RANGE) << "bounces have a range";
  LiShaderDestroy(traced);
}

}  // namespace
