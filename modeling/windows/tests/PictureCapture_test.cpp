// The raster picture export reads the drawing window's own pixels: the file
// has the window's size and colours, and the clipboard keeps what it held.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drafting/PictClass.h"
#include "files/filters/zolPictureFilterC.h"
#include "plat/gdi.h"
#include "plat/shell.h"
#include "plat/window.h"
#include "windows/tests/ShellFixture.h"

namespace {

// Device colours are 0x00BBGGRR, picture pixels 0x00RRGGBB.
std::uint32_t AsRgb(std::uint32_t color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

using PictureCaptureTest = ShellTest;

TEST_F(PictureCaptureTest, WritesTheWindowsOwnPixelsAndLeavesTheClipboardAlone) {
  short width = 0, height = 0;
  GetViewWindowSize(id, &width, &height);
  ASSERT_GT(width, 10);
  ASSERT_GT(height, 10);
  const plat::Dc dc = plat::GetDC(wnd);
  ASSERT_NE(dc, 0);
  ASSERT_TRUE(plat::FillRect(dc, {0, 0, width, height}, {plat::FillKind::Solid, 0x00336699u, 0}));
  ASSERT_TRUE(plat::FillRect(dc, {0, 0, 4, 4}, {plat::FillKind::Solid, 0x00FFFFFFu, 0}));
  const std::uint32_t corner = AsRgb(plat::GetPixel(dc, 0, 0));
  const std::uint32_t inside = AsRgb(plat::GetPixel(dc, width - 1, height - 1));
  plat::ReleaseDC(wnd, dc);
  ASSERT_NE(corner, inside);
  ASSERT_TRUE(plat::SetClipboardText("kept"));

  const std::string folder = zoltest::MakeTempFolder("capture");
  zolPictureFilterC filter(nullptr);
  filter.ViewAreaOnly = true;
  FileSpec spec(folder.c_str(), "window.png");
  ASSERT_EQ(filter.Export(spec), 1);
  BmpPicture read;
  ASSERT_TRUE(LoadImageFileToBitmap((folder + "window.png").c_str(), read));
  EXPECT_EQ(read.width, width);
  EXPECT_EQ(read.height, height);
  EXPECT_EQ(read.pixels.front() & 0xFFFFFF, corner);
  EXPECT_EQ(read.pixels.back() & 0xFFFFFF, inside);
  EXPECT_FALSE(plat::ClipboardHasPicture()) << "the clipboard still holds its text";
}

}  // namespace
