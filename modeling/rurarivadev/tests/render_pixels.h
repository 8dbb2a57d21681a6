#pragma once
// A picture of a render world's scene through the kit's image driver,
// photorealistic, 160 x 120 from eye (5, -9, 7) towards (0.3, 0, 0.3) unless
// the caller names another camera (and, when RENDER_LOOK_DIR names a folder,
// also as a PPM and a 640 x 480 BMP there for looking at).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "renderkit/LiKit.h"
#include "rurarivadev/zolRenderWorld.h"

namespace rendertest {

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

struct RenderCamera {
  float eye[3] = {5, -9, 7};
  float at[3] = {0.3f, 0, 0.3f};
};

inline Pixels RenderWorld(zolRenderWorld& world, const char* lookName, const RenderCamera& camera = {}) {
  Pixels out;
  EXPECT_EQ(world.MakeKitLists(), 1);
  LiPrimitiveListSet(world.KitPrimitiveList());
  LiShaderReference lights = world._BuildLightList(1);
  LiLightListSet(lights);
  const float up[3] = {0, 0, 1};
  LiViewSetPinhole(0, camera.eye, camera.at, up, LI_PINHOLE_PERSPECTIVE, 40.0f);
  LiViewSetResolution(0, 160, 120, 1.0f);
  LiViewAutoClipping(0);
  LiShader style = LiInterfaceCreate("photorealistic");
  LiImage image = LiImageCreate();
  const LiDriver driver = LiDriverFindFromName("lidrvimg");
  const LiValue target = LiMakePointer(image);
  LiDriverSet(driver);
  LiDriverSetControl(driver, LI_CONTROL_IMAGE, &target);
  EXPECT_EQ(LiRenderStyleExecute(style), LI_OK);
  std::int32_t w = 0, h = 0;
  if (LiImageGetSize(image, &w, &h, nullptr) == LI_OK) {
    out.width = w;
    out.height = h;
    for (int y = 0; y < h; ++y)
      if (const std::uint8_t* row = LiImageGetRow(image, y)) out.rgba.insert(out.rgba.end(), row, row + 4 * w);
  }
  if (const char* dir = std::getenv("RENDER_LOOK_DIR")) {
    if (std::FILE* f = std::fopen((std::string(dir) + "/" + lookName + "-small.ppm").c_str(), "wb")) {
      std::fprintf(f, "P6 %d %d 255\n", out.width, out.height);
      for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) std::fwrite(&out.rgba[i], 1, 3, f);
      std::fclose(f);
    }
    LiViewSetResolution(0, 640, 480, 1.0f);
    const std::string path = std::string(dir) + "/" + lookName + ".bmp";
    const LiFile file = LiFileOpen(path.c_str(), LI_FILE_WRITE);
    const LiDriver bmp = LiDriverFindFromName("lidrvbmp");
    const LiValue f = LiMakePointer(file);
    if (file && LiDriverSet(bmp) == LI_OK && LiDriverSetControl(bmp, LI_CONTROL_FILE, &f) == LI_OK)
      LiRenderStyleExecute(style);
    if (file) LiFileClose(file);
  }
  LiDriverSet(nullptr);
  LiImageDestroy(image);
  LiShaderDestroy(style);
  LiLightListSet(nullptr);
  LiPrimitiveListSet(nullptr);
  if (lights) LiShaderReferenceDestroy(lights, 0);
  return out;
}

}  // namespace rendertest
