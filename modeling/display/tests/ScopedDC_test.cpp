// The current-device holder and the masked framed box.
#include <gtest/gtest.h>

#include "display/ScopedDC.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/test.h"

namespace {

class MemoryDevice : public ::testing::Test {
 protected:
  // The bitmap starts as solid green, 0 200 0, so a pixel that nothing has drawn on reads
  // 0x00C800.
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    bitmap = plat::CreateBitmap(200, 200);
    dc = plat::CreateMemoryDc(bitmap);
    ASSERT_NE(dc, 0);
    plat::FillRect(dc, {0, 0, 200, 200}, {plat::FillKind::Solid, plat::Rgb(0, 200, 0), 0});
  }
  void TearDown() override {
    plat::DeleteDc(dc);
    plat::DeleteBitmap(bitmap);
  }
  std::uint32_t At(int x, int y) {
    // Drawing still queued on the device has to reach the bitmap before its pixels are read; the
    // mask below then drops the top byte and leaves the colour alone.
    plat::FlushDc(dc);
    return plat::BitmapPixels(bitmap).Pixel(x, y) & 0xFFFFFF;
  }
  plat::Bitmap bitmap = 0;
  plat::Dc dc = 0;
};

TEST_F(MemoryDevice, HolderPutsThePreviousDeviceBack) {
  // The test starts from no device at all; the one found here is kept and put back at the end.
  const plat::Dc outer = SetCurrentDC(0);
  {
    ScopedDC none(0);
    EXPECT_EQ(CurrentDC(), 0);
    ScopedDC scope(dc);
    EXPECT_EQ(CurrentDC(), dc);
    scope.Restore();
    EXPECT_EQ(CurrentDC(), 0);
    // Selecting again after Restore leaves the holder with a device to undo once more, this time
    // when the block ends.
    scope.Select(dc);
  }
  EXPECT_EQ(CurrentDC(), 0);
  SetCurrentDC(outer);
}

TEST_F(MemoryDevice, MaskedBoxDarkensOnlyItsFrameAndIsCut) {
  const plat::Dc outer = SetCurrentDC(dc);
  DrawFramedBoxMasked(10, 10, 40, 30, 0);
  EXPECT_EQ(At(10, 10), 0u);           // the frame is black
  EXPECT_EQ(At(39, 29), 0u);
  EXPECT_EQ(At(20, 20), 0x00C800u);    // the white inside leaves the ground
  EXPECT_EQ(At(45, 20), 0x00C800u);    // outside untouched
  DrawFramedBoxMasked(0, 0, 199, 199, 0);
  EXPECT_EQ(At(149, 100), 0u);         // cut at 150 pixels
  EXPECT_EQ(At(160, 100), 0x00C800u);
  SetCurrentDC(outer);
}

}  // namespace
