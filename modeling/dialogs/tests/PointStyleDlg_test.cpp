// The point marker dialog without a window to open it on.
#include <gtest/gtest.h>

#include "dialogs/PointStyleDlg.h"

namespace {

TEST(PointStyleDlg, WithoutAWindowTheStyleStays) {
  std::uint8_t style = 12;
  EXPECT_EQ(RunPointStyleDlg(&style), 0);
  EXPECT_EQ(style, 12);
  EXPECT_EQ(RunPointStyleDlg(nullptr), 0);
}

}  // namespace
