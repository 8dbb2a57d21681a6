// The about box drawn with the program's own pictures: the picture leaves
// the rows of the version line plain.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "dialogs/zolSplashDlgC.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "ui/commands/ToolPictures.h"
#include "ui/tests/toolkit_fixture.h"

namespace {

using SplashPictureTest = uitest::ToolkitTest;

// Drawn without the version line, the band the line takes shows only the
// picture's sky and grid: the colour of each row's left end.
TEST_F(SplashPictureTest, TheVersionLineStandsOnThePlainSkyOfThePicture) {
  const SplashSettings defaults;
  SplashSettings s;
  s.versionAt = {-2000, -2000};
  SetBitmapResourceSource(NewToolPictureBitmap);
  zolSplashDlgC about(s, true);
  uitest::OpenShown(about);
  about.Paint();
  const plat::Dc dc = plat::GetDC(about.GetSysObj());
  const int solidTop = 35 + 200;  // inside the block the picture shows
  EXPECT_NE(plat::GetPixel(dc, 235, solidTop), plat::GetPixel(dc, 8, solidTop)) << "the picture is drawn";
  int differing = 0;
  for (int y = defaults.versionAt.y; y < defaults.versionAt.y + 16; ++y) {
    const std::uint32_t sky = plat::GetPixel(dc, defaults.versionAt.x, y);
    for (int x = defaults.versionAt.x; x < 440; ++x) {
      if (x % 70 <= 1 || x % 70 == 69) continue;  // the grid's lines
      const std::uint32_t seen = plat::GetPixel(dc, x, y);
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((seen >> shift) & 0xFF) - static_cast<int>((sky >> shift) & 0xFF)) > 15) {
          ++differing;
          break;
        }
    }
  }
  plat::ReleaseDC(about.GetSysObj(), dc);
  SetBitmapResourceSource(nullptr);
  EXPECT_EQ(differing, 0) << "the picture's solid reaches into the version line";
}

}  // namespace
