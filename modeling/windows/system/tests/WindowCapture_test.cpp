// Capturing a window into a bitmap file: the file header the readers of BMP
// expect, the picture bottom-up with the window's controls on it, and no
// file at all when there is nothing to write.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "plat/control.h"
#include "plat/gdi.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "testing/test_env.h"
#include "windows/system/WindowCapture.h"

namespace {

// A real window with known pixels is captured, and the resulting file is taken apart byte by byte.
// The fixture paints the window's surface directly, flushes it and handles the pending messages
// before a test starts, so the capture sees a settled window. Later tests add a child control and
// compare two captures, or pass input that must fail and look for a leftover file.
std::intptr_t PlainProc(plat::Wnd w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
  return plat::DefWindowProc(w, m, wp, lp);
}

// Reads a little-endian number from the highest byte down: 36 00 00 00 in hex gives 54. The cast
// to an unsigned byte keeps values from 0x80 up from being sign-extended. The caller must make
// sure the range lies inside the string.
std::uint32_t LE(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

class WindowCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    plat::RegisterClass("CaptureTestWindow", PlainProc, 0, 0, 0, 0);
    // A popup without a frame, so the picture has exactly the size of the rectangle, 100 x 60.
    wnd = plat::CreateWindow("CaptureTestWindow", "capture", plat::WS_POPUP | plat::WS_VISIBLE, 0, {20, 20, 120, 80},
                             0, 0);
    ASSERT_NE(wnd, 0);
    // The drawing: blue everywhere, one red pixel at the top left corner.
    const plat::ImageView surface = plat::GetSurface(wnd);
    ASSERT_NE(surface.bits, nullptr);
    for (int y = 0; y < surface.height; ++y)
      for (int x = 0; x < surface.width; ++x)
        *reinterpret_cast<std::uint32_t*>(surface.bits + y * surface.stride + x * 4) = 0xFF0000FFu;
    *reinterpret_cast<std::uint32_t*>(surface.bits) = 0xFFFF0000u;
    plat::FlushSurface(wnd, nullptr);
    Drain();
    folder = zoltest::MakeTempFolder("capture");
  }
  void TearDown() override {
    plat::DestroyWindow(wnd);
    Drain();
  }
  // The limit of 100 messages keeps a window that goes on posting from hanging the test.
  static void Drain() {
    plat::Msg msg;
    for (int i = 0; i < 100 && plat::PeekMessage(msg); ++i) plat::DispatchMessage(msg);
  }
  plat::Wnd wnd = 0;
  std::string folder;
};

TEST_F(WindowCaptureTest, FileHeaderAndBottomUpPixels) {
  const std::string path = folder + "shot.bmp";
  ASSERT_EQ(SaveWindowBitmap(path, wnd), 1);
  const std::string bmp = zoltest::ReadFile(path);
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(LE(bmp, 2, 4), bmp.size()) << "the size field is the file's size";
  EXPECT_EQ(LE(bmp, 6, 4), 0u);
  EXPECT_EQ(LE(bmp, 10, 4), 54u) << "32 bits a pixel: no colour table";
  EXPECT_EQ(LE(bmp, 14, 4), 40u);
  const int width = static_cast<int>(LE(bmp, 18, 4)), height = static_cast<int>(LE(bmp, 22, 4));
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 60);
  EXPECT_EQ(LE(bmp, 28, 2), 32u);
  // At 4 bytes a pixel rows need no padding, so the file is 54 + 100 * 60 * 4 = 24054 bytes.
  ASSERT_EQ(bmp.size(), 54u + static_cast<std::size_t>(width) * height * 4);
  // Rows are stored bottom-up: the top left pixel is in the last row.
  const std::size_t topLeft = 54 + static_cast<std::size_t>(height - 1) * width * 4;
  EXPECT_EQ(LE(bmp, topLeft, 4) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(LE(bmp, 54, 4) & 0xFFFFFFu, 0x0000FFu);
}

TEST_F(WindowCaptureTest, ControlsOnTheWindowAreInThePicture) {
  const Dib before = CaptureWindowDIB(wnd);
  ASSERT_FALSE(before.empty());
  const plat::Wnd button =
      plat::CreateWindow(plat::kButtonClass, "OK", plat::WS_CHILD | plat::WS_VISIBLE, 0, {10, 10, 90, 40}, wnd, 1);
  ASSERT_NE(button, 0);
  // The new button's pending messages are handled before the second capture, so that it has been
  // drawn by then.
  Drain();
  const Dib after = CaptureWindowDIB(wnd);
  // Equal sizes come first, so the difference found next lies in the contents and not in the
  // dimensions.
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after, before) << "the button shows in the capture";
}

TEST_F(WindowCaptureTest, NothingToWriteLeavesNoFile) {
  const std::string path = folder + "none.bmp";
  EXPECT_EQ(SaveWindowBitmap(path, 0), 0);
  EXPECT_EQ(SaveWindowBitmap(path, 987654), 0);
  EXPECT_EQ(WriteBitmapFile(path, Dib{}), 0);
  // This check covers the three failed calls above, which share the path. The calls below fail on
  // the path itself: a missing folder is not created, and an empty name is refused.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(SaveWindowBitmap(folder + "no/such/folder/x.bmp", wnd), 0);
  EXPECT_EQ(SaveWindowBitmap("", wnd), 0);
}

}  // namespace
