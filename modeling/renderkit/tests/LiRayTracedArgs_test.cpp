// The "ray traced" style's alpha ray limits and shader quality.
#include <gtest/gtest.h>

#include <cstdint>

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

}  // namespace ray_traced_args_test
