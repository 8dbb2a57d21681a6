/*
 * Draws with OpenGL into a 64 by 48 pop-up and reads the pixels back through GetSurface. Each test
 * makes the context current, clears or draws, and calls GlSwap before it reads the result, since
 * the swap is what brings the picture to the surface. Surface rows count from the top and GL rows
 * from the bottom.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "plat/gl.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"

using namespace plat;

namespace {

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::EnsureApplication(true)) GTEST_SKIP() << "no X display";
    RegisterClass("PlatGlDrawing", nullptr, CS_OWNDC, 20, 0, 0);
    wnd = CreateWindow("PlatGlDrawing", "gl", WS_POPUP, 0, {0, 0, 64, 48}, 0, 0);
    ASSERT_NE(wnd, 0);
    gl = GlCreate(wnd);
    ASSERT_NE(gl, 0);
  }
  void TearDown() override {
    // The context is released before it is deleted, and deleted before its window goes. GoogleTest
    // runs TearDown after a skipped or failed SetUp too, so both handles may still be 0 here.
    GlMakeCurrent(0);
    GlDelete(gl);
    DestroyWindow(wnd);
  }
  Wnd wnd = 0;
  GlContext gl = 0;
};

TEST_F(GlTest, ClearColourAndTriangleReachTheSurface) {
  ASSERT_TRUE(GlMakeCurrent(gl));
  EXPECT_EQ(GlCurrent(), gl);
  glViewport(0, 0, 64, 48);
  glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Immediate mode needs the compatibility profile.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One GL unit is one pixel, so the triangle covers the 16-pixel corner at the lower left.
  glOrtho(0, 64, 0, 48, -1, 1);
  glColor3f(1, 0, 0);
  glBegin(GL_TRIANGLES);
  glVertex2f(0, 0);
  glVertex2f(16, 0);
  glVertex2f(0, 16);
  glEnd();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  ASSERT_TRUE(GlSwap(gl));

  const ImageView s = GetSurface(wnd);
  ASSERT_EQ(s.width, 64);
  ASSERT_EQ(s.height, 48);
  const std::uint32_t sky = s.Pixel(60, 4) & 0xFFFFFF;
  EXPECT_EQ(sky >> 16, 0u);
  // Half of 255 is 127.5, which may come out as 127 or 128, hence the tolerance.
  EXPECT_NEAR(static_cast<int>((sky >> 8) & 0xFF), 128, 1);
  EXPECT_EQ(sky & 0xFF, 0xFFu);
  // Surface row 45 of 48 is GL row 2, inside the triangle; surface row 2 is GL row 45, far above
  // it, and keeps the clear colour.
  EXPECT_EQ(s.Pixel(2, 45) & 0xFFFFFF, 0xFF0000u) << "GL's bottom-left is the surface's bottom-left";
  EXPECT_EQ(s.Pixel(2, 2) & 0xFFFFFF, sky);
}

TEST_F(GlTest, FramebufferFollowsTheClientSize) {
  ASSERT_TRUE(GlMakeCurrent(gl));
  glViewport(0, 0, 64, 48);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(GlSwap(gl));
  EXPECT_EQ(GetSurface(wnd).Pixel(63, 47) & 0xFFFFFF, 0xFF0000u);
  MoveWindow(wnd, {0, 0, 100, 80}, false);
  ASSERT_TRUE(GlMakeCurrent(gl));
  glViewport(0, 0, 100, 80);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(GlSwap(gl));
  const ImageView s = GetSurface(wnd);
  ASSERT_EQ(s.width, 100);
  // glClear ignores the viewport, and this pixel lies outside the old 64 by 48 area, so green here
  // shows that the framebuffer itself grew.
  EXPECT_EQ(s.Pixel(99, 79) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(s.Pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(GlSwap(gl));
  EXPECT_EQ(GetSurface(wnd).Pixel(50, 40) & 0xFFFFFF, 0x0000FFu) << "every swap shows its own picture";
  GlMakeCurrent(0);
  EXPECT_FALSE(GlSwap(gl)) << "only the current context swaps";
}

TEST_F(GlTest, FramebufferAlphaDoesNotMakeTheWindowTranslucent) {
  ASSERT_TRUE(GlMakeCurrent(gl));
  glViewport(0, 0, 64, 48);
  glClearColor(1.0f, 0.0f, 0.0f, 0.5f);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(GlSwap(gl));
  EXPECT_EQ(GetSurface(wnd).Pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(GlTest, TheSwapReplaces2DDrawingThatIsStillOpen) {
  // 2D drawing on the window's device keeps its painter open between calls;
  // the swap that follows must still reach the surface.
  const Dc dc = GetDC(wnd);
  ASSERT_NE(dc, 0);
  // FillRect takes red in the low byte, surface pixels have it in the high one. Green looks alike
  // in both, but the 0x00FF0000 filled later is blue and reads back as 0x0000FF.
  ASSERT_TRUE(FillRect(dc, {0, 0, 64, 48}, {FillKind::Solid, 0x0000FF00u, 0}));
  ASSERT_EQ(GetSurface(wnd).Pixel(10, 10) & 0xFFFFFF, 0x00FF00u);
  ASSERT_TRUE(GlMakeCurrent(gl));
  glViewport(0, 0, 64, 48);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(GlSwap(gl));
  EXPECT_EQ(GetSurface(wnd).Pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
  // And 2D drawing goes on over the picture afterwards.
  ASSERT_TRUE(FillRect(dc, {0, 0, 4, 4}, {FillKind::Solid, 0x00FF0000u, 0}));
  EXPECT_EQ(GetSurface(wnd).Pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(GetSurface(wnd).Pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
  ReleaseDC(wnd, dc);
}

}  // namespace
