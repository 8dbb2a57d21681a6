// Pictures in pop-up menus: drawn at their own size, however small the
// toolkit's icon square is.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plat/gdi.h"
#include "plat/menu.h"
#include "plat/test.h"
#include "plat/win32_values.h"

using namespace plat;

namespace {

// Solid pure-red pictures (a colour no menu text or frame is drawn in).
const std::vector<std::uint8_t> kRed30x17 = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x1e, 0x00, 0x00, 0x00, 0x11, 0x08, 0x02, 0x00, 0x00, 0x00, 0x45, 0x04, 0x8b,
    0x20, 0x00, 0x00, 0x00, 0x1d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0x40,
    0x23, 0xc4, 0x30, 0x6a, 0xf4, 0xa8, 0xd1, 0xa3, 0x46, 0x8f, 0x1a, 0x3d, 0x6a, 0xf4, 0x90, 0x30,
    0x1a, 0x00, 0x4c, 0x27, 0xfc, 0x12, 0x58, 0xe1, 0x97, 0xec, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
    0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const std::vector<std::uint8_t> kRed46x25 = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x2e, 0x00, 0x00, 0x00, 0x19, 0x08, 0x02, 0x00, 0x00, 0x00, 0xc1, 0xa4, 0x8b,
    0x75, 0x00, 0x00, 0x00, 0x29, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xce, 0x01, 0x09, 0x00,
    0x00, 0x08, 0xc0, 0xb0, 0xf7, 0x2f, 0xad, 0x35, 0x04, 0x07, 0x0b, 0xb0, 0xa6, 0x8e, 0x48, 0x45,
    0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0x45, 0xe5, 0x59, 0x65, 0x01, 0xfe, 0xc4,
    0x79, 0xbf, 0xa8, 0x0c, 0x76, 0xfb, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42,
    0x60, 0x82};

// Width and height are taken separately over the pictures, and are 0 when there are none. The
// pointers refer to the picture arrays above, which live as long as the program.
struct PictureCase {
  const char* name;
  std::vector<const std::vector<std::uint8_t>*> pictures;
  int width, height;  // the size the menu draws its largest picture at
  int redPixels;      // every picture drawn whole, none scaled
};

// Each case gets a pop-up menu of its own, so items added by one case never count in the next.
class MenuPictureTest : public ::testing::TestWithParam<PictureCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::EnsureApplication());
    menu = CreateMenu(true);
    ASSERT_NE(menu, 0);
  }
  void TearDown() override { DestroyMenu(menu); }
  Menu menu = 0;
};

// The mask drops the top byte and compares the 24 colour bits exactly. A scaled picture changes
// the number of matches, and blended edge pixels do not match at all, so the count shows whether
// pictures were drawn whole.
int CountRed(Bitmap bitmap) {
  const ImageView pixels = BitmapPixels(bitmap);
  int red = 0;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) red += (pixels.Pixel(x, y) & 0xFFFFFF) == 0xFF0000;
  return red;
}

TEST_P(MenuPictureTest, DrawsEachPictureAtItsOwnSize) {
  const PictureCase& c = GetParam();
  ASSERT_TRUE(AppendMenuItem(menu, 1, "Plain text", MF_STRING));
  // Drawn before any picture is added, to give the height of the menu with its text row alone.
  const Bitmap plain = test::RenderMenu(menu);
  int plainWidth = 0, plainHeight = 0;
  ASSERT_TRUE(GetBitmapSize(plain, &plainWidth, &plainHeight));
  DeleteBitmap(plain);
  std::uint16_t cmd = 2;
  for (const auto* png : c.pictures) ASSERT_TRUE(AppendMenuPicture(menu, cmd++, "Swatch", png->data(), png->size()));
  // Starts at -1 because the case without pictures expects 0 by 0: values the call never wrote
  // would otherwise look right.
  int width = -1, height = -1;
  ASSERT_TRUE(GetMenuPictureSize(menu, &width, &height));
  EXPECT_EQ(width, c.width);
  EXPECT_EQ(height, c.height);
  const Bitmap shown = test::RenderMenu(menu);
  ASSERT_NE(shown, 0);
  EXPECT_EQ(CountRed(shown), c.redPixels);
  int shownWidth = 0, shownHeight = 0;
  ASSERT_TRUE(GetBitmapSize(shown, &shownWidth, &shownHeight));
  // Rows are as tall as their picture, not as the widest picture's square.
  if (!c.pictures.empty()) {
    // Two 30 by 17 pictures need at least 34 more pixel rows and may add up to 59. Rows made as
    // tall as the picture is wide would add 60 and fail.
    EXPECT_LT(shownHeight - plainHeight, c.width * static_cast<int>(c.pictures.size()));
  }
  DeleteBitmap(shown);
}

// The mixed case expects 30 * 17 + 46 * 25 = 510 + 1150 = 1660 red pixels. Each name becomes part
// of a test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MenuPictureTest,
    ::testing::Values(PictureCase{"None", {}, 0, 0, 0},
                      PictureCase{"Swatch", {&kRed30x17}, 30, 17, 30 * 17},
                      PictureCase{"TwoSwatches", {&kRed30x17, &kRed30x17}, 30, 17, 2 * 30 * 17},
                      PictureCase{"SwatchAndLargeArrow", {&kRed30x17, &kRed46x25}, 46, 25, 30 * 17 + 46 * 25}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// Pixels of the drawn menu that are dark and not part of a red picture.
int CountDark(Bitmap bitmap) {
  const ImageView pixels = BitmapPixels(bitmap);
  int dark = 0;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint32_t p = pixels.Pixel(x, y) & 0xFFFFFF;
      const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
      // Dark means that the channels add up to less than 384, an average below 128. Pure red adds
      // up to just 255 and would count as dark, so it is excluded by name.
      dark += p != 0xFF0000 && r + g + b < 3 * 128;
    }
  return dark;
}

TEST(MenuPictures, CheckBoxesKeepTheirSizeBesideWidePictures) {
  ASSERT_TRUE(test::EnsureApplication());
  int darkAlone = 0, darkBesidePicture = 0;
  // Both menus hold the same checked item, and the second adds a picture 46 pixels wide. A box
  // stretched to the picture column would change the number of dark pixels.
  for (const bool withPicture : {false, true}) {
    const Menu menu = CreateMenu(true);
    ASSERT_TRUE(AppendMenuItem(menu, 1, "Checked", MF_STRING | MF_CHECKED));
    if (withPicture) {
      // The label is empty, so the picture's row brings no dark text of its own into the count.
      ASSERT_TRUE(AppendMenuPicture(menu, 2, "", kRed46x25.data(), kRed46x25.size()));
    }
    const Bitmap shown = test::RenderMenu(menu);
    ASSERT_NE(shown, 0);
    (withPicture ? darkBesidePicture : darkAlone) = CountDark(shown);
    DeleteBitmap(shown);
    DestroyMenu(menu);
  }
  // Two menus drawn without any box or text would also be equal, so the first count must not be
  // zero.
  EXPECT_GT(darkAlone, 0);
  EXPECT_EQ(darkBesidePicture, darkAlone) << "the same box and text, however wide the picture column";
}

TEST(MenuPictures, RefusesNonMenusAndNonPictures) {
  ASSERT_TRUE(test::EnsureApplication());
  int width = 0, height = 0;
  EXPECT_FALSE(GetMenuPictureSize(0, &width, &height));
  EXPECT_EQ(test::RenderMenu(0), 0);
  const Menu bar = CreateMenu(false);
  // The bar is a valid menu but not a pop-up, and a pop-up is what RenderMenu draws.
  EXPECT_EQ(test::RenderMenu(bar), 0);
  const Menu menu = CreateMenu(true);
  const std::uint8_t junk[] = {1, 2, 3, 4};
  EXPECT_FALSE(AppendMenuPicture(menu, 1, "Junk", junk, sizeof junk));
  // The refused picture must leave no empty item behind, so the data has to be checked before the
  // menu changes or the item taken out again.
  EXPECT_EQ(GetMenuItemCount(menu), 0);
  DestroyMenu(menu);
  DestroyMenu(bar);
}

}  // namespace
