/*
 * Drives a drawing pass through GL_Control, which opens a pass with 1 and closes it with 2, then
 * reads pixels or GL state back to see what the pass did. Tests steer it through globals:
 * gColorPrefs for the background, DrawingInGL while primitives are drawn, and the current window.
 * Those globals outlive a test, so the bodies put them back after use. Pixel rows count from the
 * top of the window, whereas GL viewports count from the bottom.
 */
#include <GL/gl.h>

#include <array>

#include "gl_fixture.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "display/view/ShadedRenderOptions.h"
#include "preferences/ColorPrefs.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

// Packs into 0xRRGGBB, the layout Pixel is compared in: {40, 200, 80} gives 0x28C850.
constexpr std::uint32_t Rgb(RGBColor c) { return (c.r << 16) | (c.g << 8) | c.b; }

TEST_F(GLPassTest, BackgroundColourFillsTheWindow) {
  const struct {
    bool prefs;
    RGBColor background;
  } cases[] = {{false, {255, 255, 255}}, {true, {0, 0, 255}}, {true, {40, 200, 80}}};
  for (const auto& c : cases) {
    zolColorPrefsGroup prefs;
    prefs.Background = c.background;
    prefs.EnableGradient = false;
    // With no preferences at all the expected background is white, which is what the first case
    // checks.
    gColorPrefs = c.prefs ? &prefs : nullptr;
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    EXPECT_EQ(GL_Control(2, &view, 1), 1);
    // The pointer refers to a local of this iteration, so it is cleared before that local goes
    // away.
    gColorPrefs = nullptr;
    for (auto [x, y] : {std::array{0, 0}, {kWidth - 1, kHeight - 1}, {30, 20}})
      EXPECT_EQ(Pixel(x, y), Rgb(c.background)) << x << "," << y;
  }
}

TEST_F(GLPassTest, GradientRunsFromBottomToTop) {
  zolColorPrefsGroup prefs;
  prefs.Background = {255, 0, 0};
  prefs.Background2 = {0, 0, 255};
  prefs.EnableGradient = true;
  gColorPrefs = &prefs;
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  GL_Control(2, &view, 1);
  gColorPrefs = nullptr;
  // The limit is 240, not 255, because interpolation leaves the outermost rows slightly short of
  // the pure colours.
  EXPECT_GT((Pixel(10, 0) >> 16) & 0xFF, 240u) << "top row in the first colour";
  EXPECT_GT(Pixel(10, kHeight - 1) & 0xFF, 240u) << "bottom row in the second colour";
}

// A red line along the model's x axis, drawn in a pass, lands on the middle
// row of the window and nowhere else.
TEST_F(GLPassTest, PolylineDrawnInAPassReachesTheSurface) {
  const Pt3D line[] = {{-30, 0.25, 0}, {0, 0.25, 0}, {30, 0.25, 0}};
  const DPt3D lineF[] = {{-30, 0.25f, 0}, {0, 0.25f, 0}, {30, 0.25f, 0}};
  for (bool single : {false, true}) {
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    GL_SetColor({255, 0, 0});
    if (single)
      GL_DrawPolylineF(lineF, 3);
    else
      GL_DrawPolyline(line, 3);
    GL_Control(2, &view, 1);
    globals->DrawingInGL = 0;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // One model unit is one pixel here, so y 0.25 lies 23.75 pixels below the top, inside row 23.
    // The quarter unit keeps the line off the boundary between rows 23 and 24.
    const int row = kHeight / 2 - 1;  // model y 0.25 is screen row 23
    for (int x : {4, 32, 60}) EXPECT_EQ(Pixel(x, row), 0xFF0000u) << "x " << x << (single ? " float" : " double");
    // The line starts at x -30, which is column 2, so column 0 must keep the background.
    EXPECT_EQ(Pixel(0, row), 0xFFFFFFu) << "beyond the line's end";
    EXPECT_EQ(Pixel(32, row - 3), 0xFFFFFFu);
    EXPECT_EQ(Pixel(32, row + 3), 0xFFFFFFu);
  }
}

TEST_F(GLPassTest, SubRectangleMapsTheViewOntoPartOfTheWindow) {
  GLint vp[4];
  GL_SetViewportSubRect(0, 0, 31, 23);
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  glGetIntegerv(GL_VIEWPORT, vp);
  // The rectangle is given from the top left; its bottom edge at 23 becomes a GL origin of 48 - 23
  // = 25.
  EXPECT_EQ((std::array{vp[0], vp[1], vp[2], vp[3]}), (std::array{0, kHeight - 23, 31, 23}));

  // A rectangle wholly outside the window still gives a viewport of one pixel by one.
  GL_SetViewportSubRect(100, 100, 200, 200);
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], 1);
  EXPECT_EQ(vp[3], 1);

  GL_SetViewportSubRect(32, 24, 95, 71);  // half of it past the right and bottom edges
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  // The right edge, 95, is 32 past the last column, 63, of a rectangle 63 wide, so uMax is 31/63.
  // The bottom is 24 past row 47 of 47, and v grows upwards, so vMin rises instead.
  EXPECT_NEAR(BackgroundTextureWindow.uMax, 1 - 32.0 / 63, 1e-12);
  EXPECT_NEAR(BackgroundTextureWindow.vMin, 24.0 / 47, 1e-12);
  EXPECT_EQ(BackgroundTextureWindow.uMin, 0);

  // A left edge of -1 brings back the whole window.
  GL_SetViewportSubRect(-1, 0, 0, 0);
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], kWidth);
  BackgroundTextureWindow = TextureWindow{};
}

// A window without a context fails its passes; the failure is shown once, not
// on every pass, and again after a pass has worked in between.
TEST_F(GLPassTest, FailedMakeCurrentFailsThePassAndIsReportedOnce) {
  const plat::Wnd bare = NewWindow();
  GL_SetCurrentWindow(bare);
  EXPECT_EQ(GL_Control(1, &view, 1), 0);
  EXPECT_EQ(GL_Control(1, &view, 1), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Init3DDraw::wglMakeCurrent");

  GL_SetCurrentWindow(window);
  EXPECT_EQ(GL_Control(1, &view, 1), 1);
  GL_SetCurrentWindow(bare);
  EXPECT_EQ(GL_Control(1, &view, 1), 0);
  // The count is cumulative: one box from before the good pass and one after it.
  EXPECT_EQ(boxes.size(), 2u);
}

// A disabled window is refused silently, unlike one whose context cannot be made current.
TEST_F(GLPassTest, IconicOrDisabledWindowsGetNoPass) {
  plat::EnableWindow(window, false);
  EXPECT_EQ(GL_Control(1, &view, 1), 0);
  plat::EnableWindow(window, true);
  EXPECT_EQ(GL_Control(1, &view, 1), 1);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
