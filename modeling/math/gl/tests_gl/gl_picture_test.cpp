// Pictures drawn as textures: texture sizes, the alpha test of the
// transparent colour over what was drawn before, the window background and
// one texture per rendering context.
#include <GL/gl.h>

#include <memory>

#include "drafting/PictClass.h"
#include "gl_fixture.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "math/gl/PictureDraw.h"
#include "plat/gl.h"
#include "preferences/ColorPrefs.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

// An 8 by 8 picture of four quarters: at the top the transparent colour and
// one step from it, at the bottom red and green (quarters wide enough that
// linear filtering keeps their middles exact).
std::unique_ptr<PictClass> Quarters() {
  BmpPicture bitmap;
  bitmap.width = 8;
  bitmap.height = 8;
  const std::uint32_t quarter[2][2] = {{0xFBFCFD, 0xFBFCFE}, {0xFF0000, 0x00FF00}};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) bitmap.pixels.push_back(quarter[y / 4][x / 4]);
  auto picture = std::make_unique<PictClass>(&bitmap);
  // Over the whole model window of the fixture.
  const Pt3D corners[4] = {{-32, 24, 0}, {32, -24, 0}, {-32, -24, 0}, {32, 24, 0}};
  picture->AssignPoints(corners, 4);
  return picture;
}

TEST(PictureTexture, NextPowerOfTwo) {
  const int cases[][2] = {{0, -1}, {-5, -1}, {1, 1}, {2, 2}, {3, 4}, {200, 256}, {256, 256}, {300, 512}, {2049, 4096}};
  for (const auto& c : cases) EXPECT_EQ(NextPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST_F(GLPassTest, TexturesArePaddedToPowersOfTwo) {
  const struct {
    int w, h, textureW, textureH;
  } cases[] = {{300, 200, 512, 256}, {256, 256, 256, 256}, {1, 3, 1, 4}};
  for (const auto& c : cases) {
    PictClass picture(7, 8, 9);
    ASSERT_TRUE(picture.Rescale(c.w, c.h));
    float s = 0, t = 0;
    ASSERT_TRUE(picture.PrepareTexture(&s, &t));
    EXPECT_FLOAT_EQ(s, static_cast<float>(c.w) / c.textureW);
    EXPECT_FLOAT_EQ(t, static_cast<float>(c.h) / c.textureH);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, c.textureW);
    EXPECT_EQ(h, c.textureH);
    // The second preparation binds the texture it has.
    float s2 = 0, t2 = 0;
    ASSERT_TRUE(picture.PrepareTexture(&s2, &t2));
    EXPECT_EQ(s2, s);
    EXPECT_EQ(picture.Textures.size(), 1u);
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLPassTest, TextureAlphaLeavesThePicturesOwnAlpha) {
  PictClass picture(1, 2, 3);
  ASSERT_TRUE(picture.PrepareTexture());
  ASSERT_TRUE(picture.PrepareTexture());
  for (std::size_t i = 3; i < picture.Pixels.size(); i += 4) ASSERT_EQ(picture.Pixels[i], 255) << i;
}

TEST_F(GLPassTest, TransparentPixelsLetWhatIsBehindShow) {
  std::unique_ptr<PictClass> picture = Quarters();
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  globals->DrawingInGL = 1;
  // A blue line across the top quarters of the picture, drawn first.
  const Pt3D line[] = {{-32, 12.25, 0}, {32, 12.25, 0}};
  GL_SetColor({0, 0, 255});
  GL_DrawPolyline(line, 2);
  GL_FlushLines();
  glDisable(GL_DEPTH_TEST);
  picture->DrawGeometry(1);
  GL_Control(2, &view, 1);
  globals->DrawingInGL = 0;
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(Pixel(16, 8), 0xFFFFFFu) << "the transparent colour is not drawn";
  EXPECT_EQ(Pixel(16, 11), 0x0000FFu) << "the line shows through it";
  EXPECT_EQ(Pixel(48, 8), 0xFBFCFEu) << "one step from it is drawn";
  EXPECT_EQ(Pixel(48, 11), 0xFBFCFEu) << "and covers the line";
  EXPECT_EQ(Pixel(16, 36), 0xFF0000u);
  EXPECT_EQ(Pixel(48, 36), 0x00FF00u);
  EXPECT_EQ(picture->PixelAt(0, 0)[3], 255) << "the picture keeps its alpha";
}

// A pixel that an image file made clear (alpha 0, whatever its colour) is
// not drawn either: the picture's own alpha reaches the alpha test.
TEST_F(GLPassTest, ClearPixelsOfTheImageAreNotDrawn) {
  auto picture = std::make_unique<PictClass>(0, 0, 0);
  ASSERT_TRUE(picture->Rescale(8, 8));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      std::uint8_t* p = &picture->Pixels[(static_cast<std::size_t>(y) * 8 + x) * 4];
      p[0] = x < 4 ? 0 : 255, p[1] = 0, p[2] = 0, p[3] = x < 4 ? 0 : 255;
    }
  const Pt3D corners[4] = {{-32, 24, 0}, {32, -24, 0}, {-32, -24, 0}, {32, 24, 0}};
  picture->AssignPoints(corners, 4);
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  globals->DrawingInGL = 1;
  glDisable(GL_DEPTH_TEST);
  picture->DrawGeometry(1);
  GL_Control(2, &view, 1);
  globals->DrawingInGL = 0;
  EXPECT_EQ(Pixel(8, 24), 0xFFFFFFu) << "the clear half leaves the background";
  EXPECT_EQ(Pixel(56, 24), 0xFF0000u);
}

TEST_F(GLPassTest, BackgroundPictureFillsTheWindow) {
  std::unique_ptr<PictClass> picture = Quarters();
  zolColorPrefsGroup prefs;
  prefs.Background = {0, 0, 0};
  prefs.EnableBackgroundImage = true;
  prefs.BackgroundPicture = picture.get();
  gColorPrefs = &prefs;
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  GL_Control(2, &view, 1);
  gColorPrefs = nullptr;
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(Pixel(16, 12), 0x000000u) << "the background colour under the transparent colour";
  EXPECT_EQ(Pixel(48, 12), 0xFBFCFEu);
  EXPECT_EQ(Pixel(16, 36), 0xFF0000u);
  EXPECT_EQ(Pixel(48, 36), 0x00FF00u);
  EXPECT_EQ(picture->InModel, 1) << "the picture stays a model picture";
}

TEST_F(GLPassTest, EachContextHasItsOwnTexture) {
  std::unique_ptr<PictClass> picture = Quarters();
  const plat::Wnd second = NewWindow();
  ASSERT_EQ(SYS_3DLibInit(second), 1);
  const plat::GlContext secondContext = plat::GlCurrent();
  ASSERT_TRUE(picture->PrepareTexture());
  GL_SetCurrentWindow(window);
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  GL_Control(2, &view, 1);
  const plat::GlContext firstContext = plat::GlCurrent();
  ASSERT_NE(firstContext, secondContext);
  ASSERT_TRUE(picture->PrepareTexture());
  ASSERT_EQ(picture->Textures.size(), 2u);
  EXPECT_NE(picture->Textures[0].context, picture->Textures[1].context);
  // Copies start without textures; the picture's are deleted in their own
  // contexts and the current context stays.
  PictClass copy(*picture);
  EXPECT_TRUE(copy.Textures.empty());
  const GLuint name = picture->Textures[1].name;
  picture.reset();
  EXPECT_EQ(plat::GlCurrent(), firstContext);
  EXPECT_EQ(glIsTexture(name), GL_FALSE);
  GL_ReleaseContext(second);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
