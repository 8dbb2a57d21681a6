#pragma once
// A drawing window with its rendering context on the X display, an
// application context with OpenGL on, and a view that maps the model window
// (-32, -24) - (32, 24) onto the 64 x 48 client area.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLModuleState.h"
#include "plat/message_box.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"

namespace zoltest {

inline constexpr int kWidth = 64, kHeight = 48;

class GLPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!plat::test::EnsureApplication(true)) GTEST_SKIP() << "no X display";
    saved_ = GL_ModuleState();
    context_ = std::make_unique<AppContext>();
    globals = context_.get();
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes.push_back(r.caption);
      return plat::IDOK;
    });
    plat::RegisterClass("ZolGLTestWindow", nullptr, plat::CS_OWNDC, 16, 0, 0);
    window = NewWindow();
    GL_StartLibrary(nullptr);
    GL_SetStarting(0);
    ASSERT_EQ(SYS_3DLibInit(window), 1);
    view.screenRight = kWidth;
    view.screenBottom = kHeight;
    view.windowMin = {-32, -24, 0};
    view.windowMax = {32, 24, 0};
    view.eye = {0, 0, 10};
    view.depth = 100;
    gCurView = &view;
    GL_Control(4, &view, 0);  // no pause after the swap
  }
  void TearDown() override {
    if (!window) return;
    GL_ReleaseContext(window);
    for (plat::Wnd w : others_) plat::DestroyWindow(w);
    plat::DestroyWindow(window);
    plat::SetMessageBoxAnswerer({});
    gCurView = nullptr;
    globals = nullptr;
    GL_ModuleState() = saved_;
  }

  plat::Wnd NewWindow() {
    const plat::Wnd w = plat::CreateWindow("ZolGLTestWindow", "gl", plat::WS_POPUP, 0, {0, 0, kWidth, kHeight}, 0, 0);
    if (window) others_.push_back(w);
    return w;
  }

  // Surface pixel as 0xRRGGBB.
  std::uint32_t Pixel(int x, int y) const { return plat::GetSurface(window).Pixel(x, y) & 0xFFFFFF; }
  // Every pixel, row by row.
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
  // Two pictures of Pixels alike, the expected one with a drawing on the
  // white ground.
  static void ExpectSamePicture(const std::vector<std::uint32_t>& got, const std::vector<std::uint32_t>& expected) {
    int inked = 0;
    for (std::uint32_t p : expected) inked += p != 0xFFFFFFu;
    EXPECT_GT(inked, 100) << "the scene is drawn";
    ASSERT_EQ(got.size(), expected.size());
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
        ASSERT_EQ(got[i], expected[i]) << x << "," << y;
      }
  }

  plat::Wnd window = 0;
  ViewClass view;
  std::vector<std::string> boxes;

 private:
  std::unique_ptr<AppContext> context_;
  GLContextState saved_;
  std::vector<plat::Wnd> others_;
};

}  // namespace zoltest
