// Pasting the clipboard's picture as a picture entity: what the clipboard
// holds decides whether anything is made, and a made picture lands in the
// drawing with its pixels and four corners.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ShellFixture.h"
#include "cad_entities/core/EntList.h"
#include "drafting/PictClass.h"
#include "plat/gdi.h"
#include "plat/shell.h"
#include "windows/ClipboardPaste.h"

namespace {

class ClipboardPasteTest : public ShellTest {
 protected:
  // Puts a w x h picture on the clipboard; its pixel (x, y) is
  // (x, y, 0x40) as red, green, blue.
  void PutPicture(int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels[static_cast<std::size_t>(y) * w + x] =
            (static_cast<std::uint32_t>(x & 0xFF) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) | 0x40;
    const plat::Bitmap bitmap =
        plat::CreateBitmapFromPixels({w, h, w * 4, reinterpret_cast<std::uint8_t*>(pixels.data())});
    ASSERT_NE(bitmap, 0);
    ASSERT_TRUE(plat::SetClipboardBitmap(bitmap));
    plat::DeleteBitmap(bitmap);
  }
  int Entities() const { return gEntList ? gEntList->Count() : -1; }
};

TEST_F(ClipboardPasteTest, NothingUsableOnTheClipboardPastesNothing) {
  struct Case {
    const char* name;
    int w, h;  // 0: text on the clipboard
  };
  const Case cases[] = {{"text", 0, 0}, {"a picture wider than 2048 pixels", 2100, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.w == 0) {
      ASSERT_TRUE(plat::SetClipboardText("some words"));
      EXPECT_FALSE(PasteFromClipboard(kPasteQueryOnly, nullptr, false));
    } else {
      PutPicture(c.w, c.h);
    }
    const int before = Entities();
    EntData* made = reinterpret_cast<EntData*>(&made);
    EXPECT_FALSE(PasteFromClipboard(kPasteWithoutPoint, &made, true));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(Entities(), before);
  }
}

TEST_F(ClipboardPasteTest, PictureIsAppendedWithItsPixelsAndCorners) {
  PutPicture(30, 20);
  EXPECT_TRUE(PasteFromClipboard(kPasteQueryOnly, nullptr, false));
  const int before = Entities();
  EntData* made = nullptr;
  ASSERT_TRUE(PasteFromClipboard(kPasteWithoutPoint, &made, true));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Entities(), before + 1);
  EXPECT_EQ(gEntList->LastEntity(), made);
  auto* picture = dynamic_cast<PictClass*>(made);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width, 30);
  EXPECT_EQ(picture->Height, 20);
  // Pixel (29, 19): red 29, green 19, blue 0x40.
  const std::uint8_t* last = picture->PixelAt(29, 19);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last[0], 29);
  EXPECT_EQ(last[1], 19);
  EXPECT_EQ(last[2], 0x40);
  ASSERT_EQ(picture->NumDefPts, 4);
  const double expected[4][2] = {{0, 0}, {30, 20}, {30, 0}, {0, 20}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(picture->Pts[i].x, expected[i][0]) << i;
    EXPECT_EQ(picture->Pts[i].y, expected[i][1]) << i;
  }
}

TEST_F(ClipboardPasteTest, PictureForTheCallerStaysOutOfTheDrawing) {
  PutPicture(4, 4);
  const int before = Entities();
  EntData* made = nullptr;
  ASSERT_TRUE(PasteFromClipboard(kPasteWithoutPoint, &made, false));
  std::unique_ptr<EntData> owned(made);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(Entities(), before);
  EXPECT_EQ(owned->Header.Kind, kEntKindPicture);
}

}  // namespace
