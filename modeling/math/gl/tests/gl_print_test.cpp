#include <gtest/gtest.h>

#include "display/GLPrint.h"
#include "testing/log_capture.h"

namespace {

TEST(GLPrintLayout, BitmapFitsThePageWithTheWindowsAspect) {
  const struct {
    float aspect;
    int pageW, pageH, bmpW, bmpH;
  } cases[] = {
      {0.5f, 4000, 3000, 4000, 2000},   // page narrower than the window: as wide as the page
      {1.0f, 4000, 2000, 2000, 2000},   // page wider: as high as the page
      {1.125f, 2000, 4000, 2000, 2250},
      {1.0f, 8000, 8000, 4000, 4000},   // 64 million pixels halved once
      {1.0f, 20000, 20000, 2500, 2500}, // halved three times
  };
  for (const auto& c : cases) {
    const PrintBitmapSize s = GL_PrintBitmapSize(c.aspect, c.pageW, c.pageH);
    EXPECT_EQ(s.width, c.bmpW) << c.aspect << " " << c.pageW << "x" << c.pageH;
    EXPECT_EQ(s.height, c.bmpH) << c.aspect << " " << c.pageW << "x" << c.pageH;
  }
}

TEST(GLPrintLayout, PlacementCentresTheWholeImage) {
  // Wider page: margins left and right.
  const plat::Rect wide = GL_PrintPlacement(4000, 2000, 1000, 1000);
  EXPECT_EQ(wide.left, 1000);
  EXPECT_EQ(wide.right, 3000);
  EXPECT_EQ(wide.top, 0);
  EXPECT_EQ(wide.bottom, 2000);
  // A window 1.125 times as high as wide on a page twice as high as wide:
  // the image is as wide as the page with equal margins above and below.
  const PrintBitmapSize s = GL_PrintBitmapSize(1.125f, 2000, 4000);
  const plat::Rect tall = GL_PrintPlacement(2000, 4000, s.width, s.height);
  EXPECT_EQ(tall.left, 0);
  EXPECT_EQ(tall.right, 2000);
  EXPECT_EQ(tall.top, 4000 - tall.bottom);
  EXPECT_EQ(tall.Height(), 2250);
}

TEST(GLPrint, WithoutAPrinterNothingIsPrintedAndTheUserLearnsWhy) {
  zoltest::LogCapture log;
  GL_PrintView(nullptr, 1);
  EXPECT_TRUE(log.Contains("Printing is not available"));
}

}  // namespace
