// A material's cut-out picture ("wrapped mask" transparency): the surface
// is there where the picture's value reaches the threshold, clear (seen
// through, light passing) elsewhere.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "renderkit/tests/LiRenderFixture.h"

namespace surfacemask {

namespace lr = lirender;

using Texel = std::array<std::uint8_t, 4>;

// A 2 x 1 picture: the left texel, then the right.
LiImage TwoTexels(const Texel& left, const Texel& right) {
  const LiImage image = LiImageCreate();
  LiImageSetSize(image, 2, 1, 32);
  LiImageAllocateData(image);
  std::uint8_t* row = LiImageGetRowForWriting(image, 0);
  std::memcpy(row, left.data(), 4);
  std::memcpy(row + 4, right.data(), 4);
  return image;
}

// A red square of constant colour over x in [-6, 6], u running along x,
// cut by the picture.
LiMaterial CutOutSquare(lr::LiRenderScene& scene, LiImage mask, float threshold) {
  const LiMaterial m = scene.Material("constant", {{"diffuse factor", lr::Float(1)}}, {1, 0, 0});
  LiMaterialSetShader(m, scene.Shader(LI_SHADER_CLASS_TRANSPARENCY, "wrapped mask",
                                      {{"image", LiMakePointer(mask)}, {"threshold", lr::Float(threshold)}}));
  scene.TexturedSquare(6, m);
  return m;
}

class LiSurfaceMaskTest : public ::testing::Test {
 protected:
  void SetUp() override { live_ = LiLiveObjectCount(); }
  void TearDown() override {
    LiValue off;
    off.type = LI_TYPE_BITFIELD;
    off.u32 = 0;
    LiControlSet(LI_CONTROL_TRANSPARENT_SHADOWS, &off);
    EXPECT_EQ(LiLiveObjectCount(), live_);
  }
  std::int32_t live_ = 0;
};

TEST_F(LiSurfaceMaskTest, TheSurfaceShowsOnlyWhereItsPictureReachesTheThreshold) {
  const Texel black = {0, 0, 0, 255}, white = {255, 255, 255, 255}, clear = {255, 255, 255, 0},
              dark = {64, 64, 64, 255}, light = {192, 192, 192, 255};
  const struct {
    const char* name;
    Texel left, right;
    float threshold;
    bool leftShown, rightShown;
  } cases[] = {{"by brightness", black, white, 0.5f, false, true},
               {"by alpha", clear, white, 0.5f, false, true},
               {"a low threshold keeps the dark texel", dark, light, 0.1f, true, true},
               {"a high threshold cuts both", dark, light, 0.9f, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lr::LiRenderScene scene;
    const LiImage mask = TwoTexels(c.left, c.right);
    CutOutSquare(scene, mask, c.threshold);
    scene.Background(0, 0, 1);
    scene.TopView(16, 16);
    lr::Picture p;
    const LiStatus st = scene.Render(p);
    LiImageDestroy(mask);
    ASSERT_EQ(st, LI_OK);
    for (const auto& [x, shown] : {std::pair{4, c.leftShown}, std::pair{12, c.rightShown}}) {
      const std::uint8_t* at = p.At(x, 8);
      EXPECT_EQ(at[0], shown ? 255 : 0) << "x " << x << ": red where shown";
      EXPECT_EQ(at[2], shown ? 0 : 255) << "x " << x << ": the blue behind where cut out";
    }
  }
}

// With transparent shadows, light passes where the picture cuts the surface
// out and is stopped where it keeps it.
TEST_F(LiSurfaceMaskTest, LightPassesWhereThePictureCutsTheSurfaceOut) {
  lr::LiRenderScene scene;
  const LiImage mask = TwoTexels({0, 0, 0, 255}, {255, 255, 255, 255});
  CutOutSquare(scene, mask, 0.5f);
  scene.Floor(20, -2, scene.Matte(1, 1, 1));
  scene.Light("distant", {{"intensity", lr::Float(0.6f)}, {"location", lr::Point(0, 0, 10)}, {"to", lr::Point(0, 0, 0)},
                          {"shadows", lr::Switch(true)}});
  scene.Light("ambient", {{"intensity", lr::Float(0.1f)}});
  LiValue on;
  on.type = LI_TYPE_BITFIELD;
  on.u32 = 1;
  ASSERT_EQ(LiControlSet(LI_CONTROL_TRANSPARENT_SHADOWS, &on), LI_OK);
  // The floor seen from between it and the square.
  const float eye[3] = {0, 0, -1}, at[3] = {0, 0, -2}, up[3] = {0, 1, 0};
  scene.TopView(16, 16);
  ASSERT_EQ(LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_ORTHOGRAPHIC, 12), LI_OK);
  lr::Picture p;
  const LiStatus st = scene.Render(p);
  LiImageDestroy(mask);
  ASSERT_EQ(st, LI_OK);
  EXPECT_NEAR(p.Red(4, 8), lr::Byte(0.7), 1) << "lit below the cut-out half";
  EXPECT_NEAR(p.Red(12, 8), lr::Byte(0.1), 1) << "in shadow below the kept half";
}

}  // namespace surfacemask
