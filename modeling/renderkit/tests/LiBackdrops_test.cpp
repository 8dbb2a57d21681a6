// Backdrops: a picture stretched over the view, a ray cube whose mirror
// rays see another backdrop than the camera's, and an environment map seen
// by its direction.
#include <gtest/gtest.h>

#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"

namespace {

using namespace lirender;

// A picture whose left half is red and right half blue.
LiImage TwoColours(int width, int height) {
  LiImage image = LiImageCreate();
  LiImageSetSize(image, width, height, 24);
  LiImageAllocateData(image);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = LiImageGetRowForWriting(image, y);
    for (int x = 0; x < width; ++x) {
      const bool left = x < width / 2;
      row[4 * x] = left ? 255 : 0;
      row[4 * x + 1] = 0;
      row[4 * x + 2] = left ? 0 : 255;
      row[4 * x + 3] = 255;
    }
  }
  return image;
}

TEST(LiBackdrops, PicturesRayCubesAndEnvironmentsShowWhereTheyShould) {
  struct Case {
    const char* what;
    int x, y;  // a pixel of the 40 x 30 picture
    int red, green, blue;
  };
  LiRenderScene scene;
  LiImage picture = TwoColours(8, 8);
  LiShader scaled = scene.Shader(LI_SHADER_CLASS_BACKGROUND, "scaled image", {{"image", LiMakePointer(picture)}});
  ASSERT_EQ(LiBackgroundSet(scaled), LI_OK);
  scene.TopView(40, 30);
  Picture out;
  ASSERT_EQ(scene.Render(out), LI_OK);
  const Case stretched[] = {{"left", 5, 15, 255, 0, 0}, {"right", 35, 15, 0, 0, 255}};
  for (const Case& c : stretched) {
    EXPECT_EQ(out.At(c.x, c.y)[0], c.red) << c.what;
    EXPECT_EQ(out.At(c.x, c.y)[2], c.blue) << c.what;
  }

  // A ray cube: the camera sees red, the mirror sphere reflects green.
  LiShader red = scene.Shader(LI_SHADER_CLASS_BACKGROUND, "plain", {{"colour", Colour(1, 0, 0)}});
  LiShader green = scene.Shader(LI_SHADER_CLASS_BACKGROUND, "plain", {{"colour", Colour(0, 1, 0)}});
  LiValue primary, reflected;
  primary.type = reflected.type = LI_TYPE_SHADER;
  primary.shader = red;
  reflected.shader = green;
  LiShader cube = scene.Shader(LI_SHADER_CLASS_BACKGROUND, "ray cube",
                               {{"primary shader", primary}, {"reflected shader", reflected}});
  ASSERT_EQ(LiBackgroundSet(cube), LI_OK);
  const float centre[3] = {0, 0, 0};
  scene.Add(LiPrimitiveCreateSphere(centre, 3.0f), scene.Material("mirror", {{"mirror factor", Float(1)}}, {0, 0, 0}));
  ASSERT_EQ(scene.Render(out), LI_OK);
  const Case cubeCases[] = {{"beside the sphere", 1, 1, 255, 0, 0}, {"in the mirror", 20, 15, 0, 255, 0}};
  for (const Case& c : cubeCases) {
    EXPECT_NEAR(out.At(c.x, c.y)[0], c.red, 40) << c.what;
    EXPECT_NEAR(out.At(c.x, c.y)[1], c.green, 40) << c.what;
  }
  LiBackgroundSet(nullptr);
  LiImageDestroy(picture);
}

// A latitude-longitude map whose upper half is white: looking level, the
// sky above the horizon is white and the ground below black.
TEST(LiBackdrops, AnEnvironmentIsSeenByDirection) {
  LiRenderScene scene;
  LiImage map = LiImageCreate();
  LiImageSetSize(map, 16, 8, 24);
  LiImageAllocateData(map);
  for (int y = 0; y < 8; ++y) {
    std::uint8_t* row = LiImageGetRowForWriting(map, y);
    for (int x = 0; x < 16; ++x)
      for (int k = 0; k < 4; ++k) row[4 * x + k] = y < 4 || k == 3 ? 255 : 0;
  }
  LiEnvironment environment = LiEnvironmentCreate(&map, LI_ENV_LATLONG);
  ASSERT_NE(environment, nullptr);
  LiShader background = scene.Shader(LI_SHADER_CLASS_BACKGROUND, "environment", {{"environment", LiMakePointer(environment)}});
  ASSERT_EQ(LiBackgroundSet(background), LI_OK);
  const float eye[3] = {0, 0, 0}, at[3] = {1, 0, 0}, up[3] = {0, 0, 1};
  ASSERT_EQ(LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_PERSPECTIVE, 60.0f), LI_OK);
  ASSERT_EQ(LiViewSetResolution(0, 20, 20, 1.0f), LI_OK);
  Picture out;
  ASSERT_EQ(scene.Render(out), LI_OK);
  EXPECT_EQ(out.At(10, 2)[0], 255) << "above the horizon";
  EXPECT_EQ(out.At(10, 17)[0], 0) << "below it";
  LiBackgroundSet(nullptr);
  LiEnvironmentDestroy(environment);
  LiImageDestroy(map);
}

}  // namespace
