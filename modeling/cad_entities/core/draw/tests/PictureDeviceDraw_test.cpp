// Pictures on a device (printing, and pictures of old files with two
// corners): the image at its own size or stretched over its corners, the
// hidden pixels leaving the device as it was, the icon for a picture shown
// as its file, mode 0 erasing, and nothing for a picture seen edge-on.
#include <gtest/gtest.h>

#include "cad_entities/core/draw/PictureDeviceDraw.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "drafting/PictClass.h"
#include "drafting/PictureDrawHooks.h"
#include "plat/gdi.h"
#include "plat/test.h"

namespace {

// The resource number last asked for, or 0 when no icon was wanted. It is a global because the
// lambda that sets it captures nothing.
int gAskedIcon = 0;

// No image pixel can equal this colour: ImageColour has a blue part of 100, so a pixel that still
// reads as ground was not painted by the picture.
constexpr std::uint32_t kGround = plat::Rgb(0, 0, 255);

// Pixel (x, y), y from the top, of the 4 x 3 test image.
std::uint32_t ImageColour(int x, int y) { return plat::Rgb(40 * x, 60 * y, 100); }

// Sets up a blue device, a stand-alone icon source and a small picture with two hidden pixels. The
// tests then judge the drawing by which pixels are no longer blue.
class PictureDeviceDrawing : public ::testing::Test {
 protected:
  // Model (0, 0) is the pixel (60, 30), ten model units a pixel.
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    gAskedIcon = 0;
    SetBitmapResourceSource([](int resource) {
      gAskedIcon = resource;
      const plat::Bitmap b = plat::CreateBitmap(kPictureIconPixels, kPictureIconPixels);
      const plat::Dc dc = plat::CreateMemoryDc(b);
      plat::FillRect(dc, {0, 0, kPictureIconPixels, kPictureIconPixels}, {plat::FillKind::Solid, 0, 0});
      plat::DeleteDc(dc);
      return b;
    });
    InstallPictureDeviceDrawing(DrawPictureOnDevice);
    // A ground of blue, so that what a hidden pixel leaves can be seen.
    SetPenColor(RGBColor{0, 0, 255});
    FillRectStyle(2, 0, 0, kWidth, kHeight, 0);
    std::vector<std::uint8_t> rgba(4 * 3 * 4);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        // Pixel rows are stored from the bottom up, while y counts from the top. The top row, y =
        // 0, is therefore row 2 of the buffer and starts at byte (2 * 4 + 0) * 4 = 32.
        std::uint8_t* p = &rgba[((2 - y) * 4 + x) * 4];
        p[0] = static_cast<std::uint8_t>(40 * x), p[1] = static_cast<std::uint8_t>(60 * y), p[2] = 100, p[3] = 255;
      }
    // Top left: the transparent colour; bottom right: alpha 0.
    std::uint8_t* topLeft = &rgba[(2 * 4 + 0) * 4];
    // Alpha stays 255 here, so this pixel is hidden by its colour alone. The bottom right one is
    // hidden by alpha alone, which puts both ways of hiding to the test.
    topLeft[0] = 251, topLeft[1] = 252, topLeft[2] = 253;
    rgba[(0 * 4 + 3) * 4 + 3] = 0;
    picture_.Pixels = rgba;
    picture_.Width = 4, picture_.Height = 3;
    picture_.BitsPerPixel = 32;
    picture_.Scaled = 0;
    // 40 x 30 model units at ten units a pixel is 4 x 3 pixels, the image's own size.
    const Pt3D corners[2] = {{0, 0, 0}, {40, -30, 0}};
    picture_.AssignPoints(corners, 2);
  }
  // Both hooks outlive the fixture, so they are taken out again for the tests that follow.
  void TearDown() override {
    InstallPictureDeviceDrawing(nullptr);
    SetBitmapResourceSource(nullptr);
  }
  int Count(std::uint32_t colour) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += device_.At(x, y) == colour ? 1 : 0;
    return n;
  }
  int NotGround() const { return kWidth * kHeight - Count(kGround); }

  static constexpr int kWidth = 120, kHeight = 60;
  OffscreenDevice device_{kWidth, kHeight, {-600, -300, 0}, {600, 300, 0}};
  PictClass picture_;
};

TEST_F(PictureDeviceDrawing, TheImageSitsAtCornerZeroAndHiddenPixelsKeepTheDevice) {
  picture_.DrawGeometry(1);
  device_.Flush();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const bool hidden = (x == 0 && y == 0) || (x == 3 && y == 2);
      EXPECT_EQ(device_.At(60 + x, 30 + y), hidden ? kGround : ImageColour(x, y));
    }
  // 12 image pixels less the 2 hidden ones.
  EXPECT_EQ(NotGround(), 10) << "nothing outside the picture's 4 x 3 pixels";
  EXPECT_TRUE(globals->DrewOnScreen);
}

TEST_F(PictureDeviceDrawing, SizeByStyleScalingAndPrintScale) {
  struct Case {
    const char* what;
    std::uint8_t scaled, style;
    bool printing;
    float printScale;
    int corners;
    int width, height;  // of what is drawn, from pixel (60, 30)
    int icon;
  };
  // The corners set in the loop span 80 x 60 model units, so 8 x 6 pixels. An unscaled picture
  // ignores them and stays 4 x 3, and a print scale of 2 makes that 8 x 6.
  const Case cases[] = {
      {"own size", 0, PictClass::kStyleImage, false, 1, 2, 4, 3, 0},
      {"own size times the print scale", 0, PictClass::kStyleImage, true, 2, 4, 8, 6, 0},
      {"stretched over corners 0 and 1", 1, PictClass::kStyleImage, false, 1, 2, 8, 6, 0},
      {"four corners while printing", 1, PictClass::kStyleImage, true, 1, 4, 8, 6, 0},
      {"an icon", 1, PictClass::kStyleIcon, false, 1, 2, kPictureIconPixels, kPictureIconPixels,
       kPictureIconResource},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ground is painted anew because the device still holds the previous case's picture.
    SetPenColor(RGBColor{0, 0, 255});
    FillRectStyle(2, 0, 0, kWidth, kHeight, 0);
    gAskedIcon = 0;
    picture_.Scaled = c.scaled;
    picture_.DisplayStyle = c.style;
    globals->Printing = c.printing ? 1 : 0;
    globals->PrintScale = c.printScale;
    const Pt3D four[4] = {{0, 0, 0}, {80, -60, 0}, {0, -60, 0}, {80, 0, 0}};
    picture_.AssignPoints(four, c.corners);
    picture_.DrawGeometry(1);
    device_.Flush();
    // Reset right after the drawing, since the flag is global and would otherwise reach the later
    // tests.
    globals->Printing = 0;
    EXPECT_EQ(gAskedIcon, c.icon);
    // The row is chosen to miss the hidden bottom right pixel. At 4 x 3 it is column 3, row 0; at
    // 8 x 6 it is column 7, row 3, which shows image pixel (3, 1).
    EXPECT_NE(device_.At(60 + c.width - 1, 30 + c.height - 3), kGround) << "the far column is drawn";
    EXPECT_EQ(device_.At(60 + c.width, 30 + c.height / 2), kGround) << "nothing right of it";
    if (30 + c.height < kHeight) {
      EXPECT_EQ(device_.At(60 + c.width / 2, 30 + c.height), kGround) << "nothing below it";
    }
  }
}

TEST_F(PictureDeviceDrawing, ModeZeroErasesAndEdgeOnOrOddPicturesDrawNothing) {
  picture_.DrawGeometry(0);
  device_.Flush();
  EXPECT_EQ(device_.At(61, 31), plat::Rgb(255, 255, 255)) << "filled with the background";
  EXPECT_EQ(device_.At(64, 31), kGround);

  SetPenColor(RGBColor{0, 0, 255});
  FillRectStyle(2, 0, 0, kWidth, kHeight, 0);
  // These corners differ only in z, the direction of sight, so they fall on one pixel and the
  // picture has no width or height. The three corners further down are neither of the accepted
  // counts, 2 and 4.
  const Pt3D alongSight[2] = {{0, 0, 0}, {0, 0, 40}};
  picture_.AssignPoints(alongSight, 2);
  picture_.DrawGeometry(1);
  const Pt3D three[3] = {{0, 0, 0}, {40, -30, 0}, {0, -30, 0}};
  picture_.AssignPoints(three, 3);
  picture_.DrawGeometry(1);
  device_.Flush();
  EXPECT_EQ(NotGround(), 0);
}

TEST_F(PictureDeviceDrawing, ABitmapWithoutHiddenPixelsIsCopiedWhole) {
  // Removes both kinds of hidden pixel: alpha becomes 255 throughout, and the next line changes
  // the red byte of the top left pixel so that it no longer has the transparent colour.
  for (std::size_t i = 0; i < picture_.Pixels.size(); i += 4) picture_.Pixels[i + 3] = 255;
  picture_.Pixels[(2 * 4 + 0) * 4] = 0;
  EXPECT_TRUE(DrawPictureBitmap(picture_, {10, 10, 18, 16}));
  device_.Flush();
  // The target runs from 10 to 18 across and 10 to 16 down, so 8 x 6 = 48 pixels, each image pixel
  // covering 2 x 2.
  EXPECT_EQ(kWidth * kHeight - Count(kGround), 48);
  PictClass empty;
  EXPECT_FALSE(DrawPictureBitmap(empty, {10, 10, 18, 16}));
}

}  // namespace
