// The render-kit image holder: sizes from rectangles, pixels of each depth
// with their bounds, colour conversions, copies that do not go back to the
// file, files written and read back, and where drawings land.
#include "drafting/RenderImage.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/test_env.h"

namespace {

// Checks a pixel holder from its size limits to its files and its place in a window. An image can
// exist without being valid, as with a zero width, while a refused size leaves no image; reads and
// writes then return 0. Pixels go in and out as bytes, whole numbers or fractions, and the depth
// decides how much of a colour is kept. Copies take the pixels held in memory, so a later change
// to the source file does not reach them.
TEST(RenderImageSize, RectanglesAndSizes) {
  struct {
    const char* what;
    // Left, top, right and bottom, both corners included: 5 to 14 is 14 - 5 + 1 = 10 wide, and 7
    // to 26 is 20 high. A right edge one less than the left gives width 0 and no image.
    RenderImageRect rect;
    bool image;
    int width, height;
  } rects[] = {
      {"right left of left", {10, 10, 9, 20}, false, 0, 0},
      {"bottom above top", {0, 5, 3, 4}, false, 0, 0},
      {"one pixel", {4, 4, 4, 4}, true, 1, 1},
      {"inclusive corners", {5, 7, 14, 26}, true, 10, 20},
  };
  for (const auto& c : rects) {
    const RenderImage image(c.rect);
    EXPECT_EQ(image.GetImage() != nullptr, c.image) << c.what;
    EXPECT_EQ(image.IsValid() != 0, c.image) << c.what;
    EXPECT_EQ(image.GetWidth(), c.width) << c.what;
    EXPECT_EQ(image.GetHeight(), c.height) << c.what;
  }
  struct {
    const char* what;
    int width, height, bits;
    // Kept apart because a zero side still returns success and holds an image, yet that image is
    // not valid for use.
    bool image, valid;
  } sizes[] = {
      {"a zero width keeps an image without data", 0, 10, 24, true, false},
      {"both zero", 0, 0, 24, true, false},
      {"a side beyond the bound", 20000, 10, 24, false, false},
      {"a negative side", -3, 10, 24, false, false},
      {"a depth of no kind", 4, 4, 16, false, false},
      {"8 bits", 4, 3, 8, true, true},
      {"32 bits", 4, 3, 32, true, true},
  };
  for (const auto& c : sizes) {
    RenderImage image;
    EXPECT_EQ(image.SetSize(c.width, c.height, c.bits) != 0, c.image) << c.what;
    EXPECT_EQ(image.GetImage() != nullptr, c.image) << c.what;
    EXPECT_EQ(image.IsValid() != 0, c.valid) << c.what;
  }
  RenderImage resized(4, 4);
  ASSERT_TRUE(resized.IsValid());
  EXPECT_EQ(resized.SetSize(30000, 1), 0) << "refused before allocating";
  // A refused size also drops the image held before, so the 4 by 4 pixels are gone rather than
  // kept.
  EXPECT_EQ(resized.GetImage(), nullptr);
  EXPECT_EQ(resized.GetPixel(0, 0, nullptr, nullptr, nullptr), 0);
}

TEST(RenderImagePixels, EachDepthAndItsBounds) {
  struct {
    int bits;
    // What comes back after writing (10, 20, 30). An 8-bit image stores the red value alone and
    // reads green and blue as 0.
    std::uint8_t r, g, b;
  } depths[] = {{8, 10, 0, 0}, {24, 10, 20, 30}, {32, 10, 20, 30}};
  for (const auto& c : depths) {
    RenderImage image(5, 4, c.bits);
    ASSERT_TRUE(image.IsValid()) << c.bits;
    EXPECT_EQ(image.SetPixel(3, 2, 10, 20, 30), 1) << c.bits;
    std::uint8_t color[3] = {};
    ASSERT_EQ(image.GetPixel(3, 2, color), 1) << c.bits;
    EXPECT_EQ(color[0], c.r) << c.bits;
    EXPECT_EQ(color[1], c.g) << c.bits;
    EXPECT_EQ(color[2], c.b) << c.bits;
    ASSERT_EQ(image.GetPixel(2, 3, color), 1);
    EXPECT_EQ(color[0], 0) << "new images are black";
    // The image is 5 by 4, so x = 5 and y = 4 are the first positions past its edges. Reads and
    // writes there must fail rather than reach into a neighbouring row.
    const int outside[][2] = {{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {100000, 2}};
    for (const auto& p : outside) {
      EXPECT_EQ(image.SetPixel(p[0], p[1], 1, 2, 3), 0) << c.bits << " " << p[0] << "," << p[1];
      EXPECT_EQ(image.GetPixel(p[0], p[1], color), 0) << c.bits << " " << p[0] << "," << p[1];
    }
  }
  RenderImage none;
  std::uint8_t color[3] = {};
  EXPECT_EQ(none.GetPixel(0, 0, color), 0);
  EXPECT_EQ(none.SetPixel(0, 0, color), 0);
}

TEST(RenderImagePixels, ColoursAsFractionsAndWholeNumbers) {
  RenderImage image(2, 1);
  // Fractions are limited to 0 through 1 and scaled by 255 with rounding: 0.5 gives 127.5, stored
  // as 128, and -0.2 gives 0.
  const double set[3] = {1.0, 0.5, -0.2};
  ASSERT_EQ(image.SetPixelColor(0, 0, set), 1);
  std::int16_t r = 0, g = 0, b = 0;
  ASSERT_EQ(image.GetPixelRGB(0, 0, &r, &g, &b), 1);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 0);
  // Whole numbers are limited to 0 through 255, so 300 reads back as 1.0 and -4 as 0.0, while 51 /
  // 255 is 0.2.
  ASSERT_EQ(image.SetPixelRGB(1, 0, 300, 51, -4), 1);
  double back[3] = {};
  ASSERT_EQ(image.GetPixelColor(1, 0, back), 1);
  EXPECT_DOUBLE_EQ(back[0], 1.0);
  EXPECT_DOUBLE_EQ(back[1], 0.2);
  EXPECT_DOUBLE_EQ(back[2], 0.0);
  EXPECT_EQ(image.GetPixelColor(2, 0, back), 0);
}

TEST(RenderImageFiles, CopiesKeepThePixelsWhenTheFileChanges) {
  const std::string folder = zoltest::MakeTempFolder("render-image-files");
  const std::string path = folder + "/picture.lwi";
  RenderImage written(3, 2);
  written.SetPixel(2, 1, 9, 99, 199);
  ASSERT_TRUE(written.WriteFile(path.c_str()));
  EXPECT_FALSE(RenderImage().WriteFile(path.c_str())) << "no image";
  EXPECT_FALSE(written.WriteFile("")) << "no name";
  EXPECT_FALSE(written.WriteFile((folder + "/none/picture.lwi").c_str())) << "a file that cannot be opened";

  RenderImage read(path.c_str());
  ASSERT_TRUE(read.IsValid());
  std::uint8_t color[3] = {};
  ASSERT_EQ(read.GetPixel(2, 1, color), 1);
  EXPECT_EQ(color[1], 99);

  // The file changes after it was read: the copy has what was read.
  RenderImage other(3, 2);
  other.SetPixel(2, 1, 1, 2, 3);
  ASSERT_TRUE(other.WriteFile(path.c_str()));
  // Starts with another size and depth, so the copy must replace those as well as the pixels.
  RenderImage copy(7, 7, 8);
  copy.CopyFrom(read);
  EXPECT_EQ(copy.GetWidth(), 3);
  EXPECT_EQ(copy.GetHeight(), 2);
  ASSERT_EQ(copy.GetPixel(2, 1, color), 1);
  // Green tells the two versions apart: 99 was in the file when it was read, 2 is in it now.
  EXPECT_EQ(color[1], 99);
  copy.CopyFrom(RenderImage());
  EXPECT_EQ(copy.GetWidth(), 3) << "copying nothing changes nothing";

  RenderImage grey(2, 2, 8);
  grey.SetPixel(1, 1, 77, 5, 5);
  copy.CopyFrom(grey);
  EXPECT_EQ(copy.GetBitsPerPixel(), 8);
  ASSERT_EQ(copy.GetPixel(1, 1, color), 1);
  EXPECT_EQ(color[0], 77);
  // The copy takes over the 8-bit depth too, so the green value 5 given to the grey image was
  // never stored.
  EXPECT_EQ(color[1], 0);

  EXPECT_EQ(read.ReadFile((folder + "/absent.lwi").c_str()), 0);
  // A failed read does not fall back to the earlier picture; the holder ends up empty.
  EXPECT_EQ(read.GetImage(), nullptr);
  EXPECT_EQ(read.ReadFile(""), 0);
}

// The smaller of the two scales is used, and it may enlarge. 200 by 100 in 300 by 300 has scales
// 1.5 and 3, so 1.5 gives 300 by 150. The result stays at the top left corner instead of being
// centred. An image with a zero side has no aspect to keep and takes the whole rectangle.
TEST(RenderImageDrawing, KeepAspectFitsInsideTheRectangle) {
  struct {
    const char* what;
    int imageWidth, imageHeight;
    RenderImageRect rect;
    bool keepAspect;
    RenderImagePlacement expected;
  } cases[] = {
      {"wide into a square", 200, 100, {0, 0, 299, 299}, true, {0, 0, 300, 150}},
      {"tall into a square", 100, 200, {0, 0, 299, 299}, true, {0, 0, 150, 300}},
      {"wide into a wider rectangle", 200, 100, {0, 0, 299, 99}, true, {0, 0, 200, 100}},
      {"tall into a taller rectangle", 100, 200, {0, 0, 99, 299}, true, {0, 0, 100, 200}},
      {"the corner stays", 40, 30, {10, 20, 49, 49}, true, {10, 20, 40, 30}},
      {"without keep-aspect", 200, 100, {5, 5, 304, 304}, false, {5, 5, 300, 300}},
      {"an empty image", 0, 100, {0, 0, 9, 9}, true, {0, 0, 10, 10}},
  };
  for (const auto& c : cases) {
    const RenderImagePlacement place = PlaceRenderImage(c.imageWidth, c.imageHeight, c.rect, c.keepAspect);
    EXPECT_EQ(place.x, c.expected.x) << c.what;
    EXPECT_EQ(place.y, c.expected.y) << c.what;
    EXPECT_EQ(place.width, c.expected.width) << c.what;
    EXPECT_EQ(place.height, c.expected.height) << c.what;
  }
  const RenderImage image(4, 4);
  EXPECT_EQ(image.DrawToWindowRect(0, {0, 0, 3, 3}, 1, 1), 0);
  EXPECT_EQ(image.DrawToWindowRect(12345, {0, 0, 3, 3}, 1, 1), 0) << "a window that is not there";
}

}  // namespace
