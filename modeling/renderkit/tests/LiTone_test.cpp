// The tone list: its operators change the picture's light in list order
// before the colours are clamped and encoded.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"

namespace tone_test {

namespace lr = lirender;

// One tone operator for Corner to build: a shader prototype, the name of its single float argument
// and the value given to it. The texts are held as bare pointers, so they must outlive the call;
// the cases below pass literals.
struct Tone {
  const char* prototype;
  const char* arg;
  float value;
};

// A dim grey ball before a plain backdrop whose blue lies beyond the
// picture's range, the picture's corner pixel (the backdrop) after the
// tone list.
std::array<int, 3> Corner(std::initializer_list<Tone> tones) {
  lr::LiRenderScene scene;
  const float centre[3] = {0, 0, 0};
  scene.Add(LiPrimitiveCreateSphere(centre, 2.0f), scene.Matte(0.5f));
  scene.Light("ambient", {{"intensity", lr::Float(1)}});
  // Blue 1.3 shows where clamping happens: one stop down must give 0.65, while a clamp before the
  // operator would give 0.5.
  scene.Background(0.6f, 0.3f, 1.3f);
  scene.TopView(64, 48);
  std::vector<LiShader> shaders;
  // With no tones the list stays null, and that null is what the "none" case sets.
  LiShaderReference list = nullptr;
  for (const Tone& t : tones) {
    const LiShader s = scene.Shader(LI_SHADER_CLASS_TONE, t.prototype, {{t.arg, lr::Float(t.value)}});
    list = LiShaderReferenceAppend(list, LiShaderReferenceCreate(s));
  }
  EXPECT_EQ(LiToneListSet(list), LI_OK);
  lr::Picture p;
  EXPECT_EQ(scene.Render(p), LI_OK);
  if (list) LiShaderReferenceDestroy(list, 1);
  // The setting is made outside the scene object, so it is cleared here to keep one case's
  // operators out of the next render.
  LiToneListSet(nullptr);
  const std::uint8_t* c = p.At(0, 0);
  return {c[0], c[1], c[2]};
}

TEST(LiToneTest, OperatorsChangeTheLightInListOrderBeforeItIsClamped) {
  // Luminance l is about 0.436, and the white point 4 enters squared as 16, so the factor is 1.027
  // / 1.436, about 0.715. All three channels are scaled by it, which brings blue from 1.3 to about
  // 0.93.
  const double l = 0.2126 * 0.6 + 0.7152 * 0.3 + 0.0722 * 1.3, reinhard = (1 + l / 16) / (1 + l);
  // The two mixed cases prove the order: red 0.6 becomes sqrt(0.15), about 0.387, with exposure
  // first, but sqrt(0.6) / 4, about 0.194, with gamma first.
  const struct {
    const char* what;
    std::initializer_list<Tone> tones;
    double r, g, b;  // the expected linear light
  } cases[] = {
      {"none: clamped", {}, 0.6, 0.3, 1.0},
      {"one stop down", {{"exposure", "exposure", -1}}, 0.3, 0.15, 0.65},
      {"two stops down", {{"exposure", "exposure", -2}}, 0.15, 0.075, 0.325},
      {"gamma 2", {{"gamma", "gamma", 2}}, std::sqrt(0.6), std::sqrt(0.3), 1.0},
      {"exposure, then gamma",
       {{"exposure", "exposure", -2}, {"gamma", "gamma", 2}},
       std::sqrt(0.15),
       std::sqrt(0.075),
       std::sqrt(0.325)},
      {"gamma, then exposure",
       {{"gamma", "gamma", 2}, {"exposure", "exposure", -2}},
       std::sqrt(0.6) / 4,
       std::sqrt(0.3) / 4,
       std::sqrt(1.3) / 4},
      {"reinhard", {{"reinhard", "white point", 4}}, 0.6 * reinhard, 0.3 * reinhard, 1.3 * reinhard},
  };
  for (const auto& c : cases) {
    const std::array<int, 3> got = Corner(c.tones);
    // One step of difference per channel is allowed for rounding.
    EXPECT_LE(std::abs(got[0] - lr::Byte(c.r)), 1) << c.what;
    EXPECT_LE(std::abs(got[1] - lr::Byte(c.g)), 1) << c.what;
    EXPECT_LE(std::abs(got[2] - lr::Byte(c.b)), 1) << c.what;
  }
  EXPECT_LT(Corner({{"reinhard", "white point", 4}})[2], 255) << "the over-bright blue is compressed, not clipped";
}

}  // namespace tone_test
