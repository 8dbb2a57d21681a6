// The "ray traced" style's alpha ray limits, shader quality, wrapped image
// and blurred shader qualities and analytic anti-aliasing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"

namespace ray_traced_args_test {

namespace lr = lirender;

// Three clear sheets over a red floor, seen from above; the centre pixel.
std::array<int, 3> ThroughSheets(lr::ShaderArgs args) {
  lr::LiRenderScene scene;
  scene.Floor(6, 0, scene.Material("matte", {{"ambient factor", lr::Float(1)}, {"diffuse factor", lr::Float(0)}},
                                   {1, 0, 0}));
  for (int i = 1; i <= 3; ++i) {
    const LiMaterial sheet = scene.Matte(0.2f, 1, 0);
    LiMaterialSetShader(sheet, scene.Shader(LI_SHADER_CLASS_TRANSPARENCY, "plain",
                                            {{"colour", lr::Colour(0.2f, 0.2f, 0.2f)}, {"refractive index", lr::Float(1)}}));
    scene.Floor(3, static_cast<float>(i), sheet);
  }
  scene.Light("ambient", {{"intensity", lr::Float(1)}});
  scene.TopView(64, 48);
  lr::Picture p;
  EXPECT_EQ(scene.Render(p, scene.Shader(LI_SHADER_CLASS_RENDER_STYLE, "ray traced", args)), LI_OK);
  const std::uint8_t* c = p.At(32, 24);
  return {c[0], c[1], c[2]};
}

TEST(LiRayTracedArgs, AlphaRaysHaveTheirOwnLimits) {
  const std::array<int, 3> all = ThroughSheets({});
  EXPECT_GT(all[0], all[1] + 40) << "the red floor through three sheets";
  EXPECT_EQ(ThroughSheets({{"max transmission bounces", lr::Whole(0)}}), all) << "sheets do not bend light";
  const std::array<int, 3> two = ThroughSheets({{"max alpha bounces", lr::Whole(2)}});
  EXPECT_LT(two[0], all[0] - 40) << "two alpha rays end at the last sheet";
  const std::array<int, 3> cut = ThroughSheets({{"min alpha ray contribution", lr::Float(100)}});
  EXPECT_EQ(cut, ThroughSheets({{"max alpha bounces", lr::Whole(0)}})) << "no ray carries the whole pixel";
}

// A box's soft shadow under an area light.
lr::Picture SoftShadow(std::uint32_t quality) {
  lr::LiRenderScene scene;
  scene.Floor(6, 0, scene.Matte(0.9f, 0, 1));
  const float lo[3] = {-1, -1, 0}, hi[3] = {1, 1, 1.5f};
  scene.Box(lo, hi, scene.Matte(0.5f, 0, 1));
  scene.Light("area", {{"intensity", lr::Float(1)}, {"location", lr::Point(1, 1, 4)},
                       {"normal vector", LiMakeTriple(LI_TYPE_VECTOR, 0, 0, -1)}, {"width", lr::Float(3)},
                       {"height", lr::Float(3)}, {"shadows", lr::Switch(true)}});
  scene.TopView(64, 48);
  lr::Picture p;
  EXPECT_EQ(scene.Render(p, scene.Shader(LI_SHADER_CLASS_RENDER_STYLE, "ray traced",
                                         {{"shader quality", lr::Choice(quality)}})),
            LI_OK);
  return p;
}

TEST(LiRayTracedArgs, ShaderQualitySpreadsLightsOverFewerOrMoreSamples) {
  const lr::Picture low = SoftShadow(0), medium = SoftShadow(1), high = SoftShadow(2);
  EXPECT_NE(low.rgba, medium.rgba);
  EXPECT_NE(high.rgba, medium.rgba);
  // More samples: the penumbra's steps get finer, so it holds more tones.
  auto tones = [](const lr::Picture& p) {
    std::array<bool, 256> seen{};
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) seen[p.rgba[i]] = true;
    int n = 0;
    for (bool b : seen) n += b;
    return n;
  };
  EXPECT_LT(tones(low), tones(high));
}

// What a picture's row or square of pixels holds: pixels between black
// and white, the spread of the tones, their mean and the steps along the
// row (the sum of the differences of neighbours).
struct Tones {
  int between = 0;
  double spread = 0, mean = 0, steps = 0;
};

Tones Measure(const lr::Picture& p, int x0, int x1, int y0, int y1) {
  Tones t;
  double sum = 0, squares = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const int v = p.Red(x, y);
      t.between += v > 20 && v < 235;
      sum += v;
      squares += static_cast<double>(v) * v;
      ++n;
      if (x > x0) t.steps += std::abs(v - p.Red(x - 1, y));
    }
  t.mean = sum / n;
  t.spread = std::sqrt(std::fmax(0.0, squares / n - t.mean * t.mean));
  t.steps /= y1 - y0;
  return t;
}

enum class Scene { kCoarsePicture, kFinePicture, kFineChecker, kBlurredMirror };

// Seen from above, 64 x 48 pixels over 12 units, lit only by the ambient
// light of 1 (the mirror by nothing): a square with a picture of 2 x 2
// texels, or of 64 x 64 single black and white texels repeated 3.7 times a
// side (3.7 texels a pixel), or a checker of 3.5 squares a pixel; or a blurred
// mirror under a white sheet over its left half, one unit up, that turns
// its back to the camera.
using Args = std::vector<std::pair<const char*, LiValue>>;

lr::Picture Render(Scene kind, const Args& args) {
  lr::LiRenderScene scene;
  LiImage image = nullptr;
  LiMaterial m = nullptr;
  if (kind == Scene::kBlurredMirror) {
    scene.Floor(6, 0, scene.Material("mirror", {{"ambient factor", lr::Float(0)}, {"diffuse factor", lr::Float(0)},
                                                {"specular factor", lr::Float(0)}, {"mirror factor", lr::Float(1)},
                                                {"blur", lr::Float(1)}}));
    const float sheet[12] = {-8, -8, 1, -8, 8, 1, 0, 8, 1, 0, -8, 1};
    const LiVertexData data = LiMakeVertexData(LI_DATA_POSITION, sheet);
    const LiPrimitive white = scene.Add(LiPrimitiveCreatePolygon(4, 1, &data),
                                        scene.Material("constant", {{"diffuse factor", lr::Float(1)}}));
    EXPECT_EQ(LiPrimitiveSetSidedness(white, 0), LI_OK);
  } else {
    m = LiMaterialCreate();
    if (kind == Scene::kFineChecker) {
      LiMaterialSetShader(m, scene.Shader(LI_SHADER_CLASS_COLOUR, "checker",
                                          {{"colour", lr::Colour(1, 1, 1)}, {"second colour", lr::Colour(0, 0, 0)},
                                           {"squares", lr::Whole(224)}}));
    } else {
      const bool fine = kind == Scene::kFinePicture;
      image = lr::MakeImage(fine ? 64 : 2, fine ? 64 : 2, [](int x, int y) {
        const std::uint8_t v = (x + y) % 2 ? 255 : 0;
        return std::array<std::uint8_t, 3>{v, v, v};
      });
      LiMaterialSetShader(m, scene.Shader(LI_SHADER_CLASS_COLOUR, "wrapped image", {{"image", LiMakePointer(image)}}));
    }
    LiMaterialSetShader(m, scene.Shader(LI_SHADER_CLASS_REFLECTANCE, "matte",
                                        {{"ambient factor", lr::Float(1)}, {"diffuse factor", lr::Float(0)}}));
    const LiPrimitive square = scene.TexturedSquare(6, m);
    if (kind == Scene::kFinePicture) {
      LiValue scale;
      scale.type = LI_TYPE_DFLOAT;
      scale.d = 3.7;
      const LiShader space = scene.Shader(LI_SHADER_CLASS_TEXTURE_SPACE, "uv", {});
      EXPECT_EQ(LiShaderSetArg(space, "u scale", &scale), LI_OK);
      EXPECT_EQ(LiShaderSetArg(space, "v scale", &scale), LI_OK);
      EXPECT_EQ(LiPrimitiveSetTextureSpace(square, space), LI_OK);
    }
    scene.Light("ambient", {{"intensity", lr::Float(1)}});
  }
  scene.TopView(64, 48);
  lr::Picture p;
  const LiShader style = scene.Shader(LI_SHADER_CLASS_RENDER_STYLE, "ray traced", {});
  for (const auto& [name, value] : args) EXPECT_EQ(LiShaderSetArg(style, name, &value), LI_OK) << name;
  EXPECT_EQ(scene.Render(p, style), LI_OK);
  if (m) LiMaterialDestroy(m);
  if (image) LiImageDestroy(image);
  return p;
}

// Each argument changes the picture as it says: a picture magnified shows
// its texels hard at the lowest quality and blends them between; minified,
// only the highest quality (or analytic anti-aliasing of images, "High")
// averages it to its mean grey (linear 0.5, byte 188), as analytic
// anti-aliasing does a fine checker; a blurred mirror reflects a sheet's
// edge sharp from one ray and spread over some 10 pixels from more, the
// steps along the spread finer with more rays.
TEST(LiRayTracedArgs, ImageQualityBlurAndAnalyticAntiAliasingChangeThePicture) {
  const LiValue low = lr::Choice(0), medium = lr::Choice(1), high = lr::Choice(2), on = lr::Switch(true),
                lowBits = LiMakeBits(1), highBits = LiMakeBits(0x77F);
  const struct {
    const char* what;
    Scene scene;
    Args style;
    int betweenAtLeast, betweenAtMost;  // across the middle row
    double spreadAtMost, spreadAtLeast;  // of the tones in the middle
  } cases[] = {
      {"magnified, nearest texel", Scene::kCoarsePicture, {{"wrapped image quality", low}}, 0, 0, 1e9, 0},
      {"magnified, between texels", Scene::kCoarsePicture, {{"wrapped image quality", medium}}, 20, 64, 1e9, 0},
      {"minified, nearest texel", Scene::kFinePicture, {{"wrapped image quality", low}}, 0, 0, 1e9, 60},
      {"minified, over the footprint", Scene::kFinePicture, {{"wrapped image quality", high}}, 64, 64, 6, 0},
      {"fine checker, point samples", Scene::kFineChecker, {}, 0, 0, 1e9, 60},
      {"fine checker, analytic", Scene::kFineChecker, {{"analytic anti aliasing", on}}, 64, 64, 6, 0},
      {"minified picture, analytic Low", Scene::kFinePicture,
       {{"wrapped image quality", low}, {"analytic anti aliasing", on}, {"analytic anti aliasing features", lowBits}},
       0, 0, 1e9, 60},
      {"minified picture, analytic High", Scene::kFinePicture,
       {{"wrapped image quality", low}, {"analytic anti aliasing", on}, {"analytic anti aliasing features", highBits}},
       64, 64, 4, 0},
      {"blurred mirror, one ray", Scene::kBlurredMirror, {{"blurred shader quality", lr::Float(0)}}, 0, 1, 1e9, 0},
      {"blurred mirror, 16 rays", Scene::kBlurredMirror, {{"blurred shader quality", lr::Float(1)}}, 6, 16, 1e9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const lr::Picture p = Render(c.scene, c.style);
    const Tones row = Measure(p, 0, 64, 24, 25), middle = Measure(p, 16, 48, 12, 36);
    EXPECT_GE(row.between, c.betweenAtLeast);
    EXPECT_LE(row.between, c.betweenAtMost);
    EXPECT_LE(middle.spread, c.spreadAtMost);
    EXPECT_GE(middle.spread, c.spreadAtLeast);
    if (c.spreadAtMost < 1e9) {
      EXPECT_NEAR(middle.mean, 188, 6) << "the mean grey";
    }
  }
  const Tones few = Measure(Render(Scene::kBlurredMirror, {{"blurred shader quality", lr::Float(0.2f)}}), 0, 64, 4, 44),
              many = Measure(Render(Scene::kBlurredMirror, {{"blurred shader quality", lr::Float(1)}}), 0, 64, 4, 44);
  EXPECT_GT(few.steps, many.steps + 20) << "4 rays leave coarser steps than 16";
}

}  // namespace ray_traced_args_test
