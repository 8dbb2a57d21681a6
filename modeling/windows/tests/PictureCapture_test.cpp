// The raster picture export reads the drawing window's own pixels: the file
// has the window's size and the colours of its fresh picture, and the
// clipboard keeps what it held.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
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
  // The export paints the window first: a line across it gives the picture
  // two colours.
  Pt3D ends[2];
  ViewClass::ScreenToModel(gWinView, 0, height / 2, &ends[0].x, &ends[0].y, &ends[0].z);
  ViewClass::ScreenToModel(gWinView, width, height / 2, &ends[1].x, &ends[1].y, &ends[1].z);
  ASSERT_NE(CreateLineEntity(ends, 2), nullptr);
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
  // Every pixel is the window's own, as the export's paint left it.
  const plat::Dc dc = plat::GetDC(wnd);
  ASSERT_NE(dc, 0);
  std::set<std::uint32_t> colours;
  int differing = 0;
  for (int y = 0; y < height && read.pixels.size() == static_cast<std::size_t>(width) * height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t shown = AsRgb(plat::GetPixel(dc, x, y));
      colours.insert(shown);
      if ((read.pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF) != shown) ++differing;
    }
  plat::ReleaseDC(wnd, dc);
  EXPECT_EQ(differing, 0);
  EXPECT_GE(colours.size(), 2u) << "the line and the background";
  EXPECT_FALSE(plat::ClipboardHasPicture()) << "the clipboard still holds its text";
}

// A picture of all entities fits them for the picture only: the window
// shows its view as it was before the export.
TEST_F(PictureCaptureTest, AFittedPictureLeavesTheWindowsViewAsItWas) {
  Pt3D ends[2] = {{100, 100, 0}, {140, 120, 0}};
  ASSERT_NE(CreateLineEntity(ends, 2), nullptr);
  const ViewClass before = *gCurView;
  const std::string folder = zoltest::MakeTempFolder("fitted");
  zolPictureFilterC filter(nullptr);
  filter.ViewAreaOnly = false;
  FileSpec spec(folder.c_str(), "all.png");
  ASSERT_EQ(filter.Export(spec), 1);
  for (const auto& [what, now, was] : {std::tuple{"lower corner", gCurView->windowMin, before.windowMin},
                                       std::tuple{"upper corner", gCurView->windowMax, before.windowMax},
                                       std::tuple{"eye", gCurView->eye, before.eye},
                                       std::tuple{"target", gCurView->target, before.target}}) {
    EXPECT_DOUBLE_EQ(now.x, was.x) << what;
    EXPECT_DOUBLE_EQ(now.y, was.y) << what;
    EXPECT_DOUBLE_EQ(now.z, was.z) << what;
  }
  // The picture itself was fitted: the far line is in it, drawn.
  BmpPicture read;
  ASSERT_TRUE(LoadImageFileToBitmap((folder + "all.png").c_str(), read));
  std::set<std::uint32_t> colours(read.pixels.begin(), read.pixels.end());
  EXPECT_GE(colours.size(), 2u);
}

}  // namespace
