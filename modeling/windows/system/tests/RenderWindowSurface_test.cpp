// The render kit's window driver on a real window: a render image drawn into
// a rectangle lands there (stretched, or kept in shape), a refresh paints
// the last picture again, and nothing is painted without the surfaces.
#include "windows/system/RenderWindowSurface.h"

#include <gtest/gtest.h>

#include "drafting/RenderImage.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "renderkit/LiKit.h"

namespace {

class RenderWindowSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!plat::test::EnsureApplication(false)) GTEST_SKIP() << "no X display";
    plat::RegisterClass("RenderWindowSurface", nullptr, 0, 0, 0, 0);
    wnd_ = plat::CreateWindow("RenderWindowSurface", "render", plat::WS_POPUP, 0, {0, 0, 80, 60}, 0, 0);
    ASSERT_NE(wnd_, 0);
    InstallRenderWindowSurfaces();
    Fill(0xFF000000u);
  }
  void TearDown() override {
    LiSetWindowSurfaceHooks(nullptr, nullptr);
    if (wnd_) plat::DestroyWindow(wnd_);
  }
  void Fill(std::uint32_t argb) const {
    const plat::ImageView s = plat::GetSurface(wnd_);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        *reinterpret_cast<std::uint32_t*>(s.bits + static_cast<std::ptrdiff_t>(y) * s.stride + x * 4) = argb;
  }
  std::uint32_t At(int x, int y) const { return plat::GetSurface(wnd_).Pixel(x, y) & 0xFFFFFFu; }
  plat::Wnd wnd_ = 0;
};

TEST_F(RenderWindowSurfaceTest, ImagesLandInTheirRectangle) {
  // A 20 x 10 image: left half red, right half blue.
  RenderImage image(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) image.SetPixel(x, y, x < 10 ? 255 : 0, 0, x < 10 ? 0 : 255);
  struct {
    const char* what;
    RenderImageRect rect;
    short keepAspect;
    int insideX, insideY;    // the last red pixel's column, a row inside
    int outsideX, outsideY;  // a pixel left alone
  } cases[] = {
      {"stretched over the rectangle", {10, 5, 49, 44}, 0, 29, 40, 50, 20},
      {"kept in shape from the corner", {10, 5, 49, 44}, 1, 29, 20, 20, 30},
  };
  for (const auto& c : cases) {
    Fill(0xFF000000u);
    EXPECT_EQ(image.DrawToWindowRect(wnd_, c.rect, c.keepAspect, 1), 0);
    EXPECT_EQ(At(c.rect.left, c.rect.top), 0xFF0000u) << c.what;
    EXPECT_EQ(At(c.insideX, c.insideY), 0xFF0000u) << c.what;
    EXPECT_EQ(At(c.insideX + 1, c.insideY), 0x0000FFu) << c.what;
    EXPECT_EQ(At(c.outsideX, c.outsideY), 0u) << c.what;
    EXPECT_EQ(At(c.rect.left - 1, c.rect.top), 0u) << c.what;
  }
  // The driver keeps its last picture: a refresh paints it again.
  Fill(0xFF000000u);
  EXPECT_EQ(LiDriverRefresh(LiDriverFindFromName("lidrvwin")), LI_OK);
  EXPECT_EQ(At(12, 7), 0xFF0000u);
}

TEST_F(RenderWindowSurfaceTest, NothingIsPaintedWithoutTheSurfacesOrOutsideTheWindow) {
  RenderImage image(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) image.SetPixel(x, y, 0, 255, 0);
  // Partly outside: only what lies on the surface is painted.
  EXPECT_EQ(image.DrawToWindowRect(wnd_, {76, 56, 83, 63}, 0, 1), 0);
  EXPECT_EQ(At(79, 59), 0x00FF00u);
  LiSetWindowSurfaceHooks(nullptr, nullptr);
  Fill(0xFF000000u);
  EXPECT_EQ(image.DrawToWindowRect(wnd_, {0, 0, 3, 3}, 0, 1), 0);
  EXPECT_EQ(At(1, 1), 0u);
  InstallRenderWindowSurfaces();
  EXPECT_EQ(image.DrawToWindowRect(wnd_ + 1000, {0, 0, 3, 3}, 0, 1), 0) << "a window that is not there";
  EXPECT_EQ(At(1, 1), 0u);
}

}  // namespace
