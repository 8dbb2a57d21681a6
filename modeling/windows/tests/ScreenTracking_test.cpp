// Tracking with loops of their own: the rubber band follows replayed mouse
// records and leaves the picture as it found it; the in-place editor ends on
// the keys and clicks it was told to; window backgrounds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ShellFixture.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "windows/ScreenTracking.h"
#include "windows/WindowBackground.h"
#include "ui/commands/StatusLine.h"

namespace {

class ScreenTrackingTest : public ShellTest {};

std::vector<std::uint32_t> Pixels(plat::Wnd wnd) {
  const plat::ImageView v = plat::GetSurface(wnd);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x) out.push_back(v.Pixel(x, y));
  return out;
}

TEST_F(ScreenTrackingTest, RubberBandFollowsTheMouseAndErasesItself) {
  const plat::Dc dc = plat::GetDC(wnd);
  ASSERT_NE(dc, 0);
  const plat::Dc before = SetCurrentDC(dc);
  plat::FlushDc(dc);
  const std::vector<std::uint32_t> start = Pixels(wnd);
  JournalRecord move{};
  move.message = static_cast<std::int32_t>(plat::WM_MOUSEMOVE);
  move.wParam = static_cast<std::int32_t>(plat::MK_LBUTTON);
  move.x = 50;
  move.y = 40;
  JournalRecord release = move;
  release.message = static_cast<std::int32_t>(plat::WM_LBUTTONUP);
  release.wParam = 0;
  release.x = 60;
  release.y = 45;
  JournalPlayRecords({move, release});
  MouseButtonState = 1;
  int x = -1, y = -1;
  TrackRubberBandRect(10, 10, &x, &y);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 45);
  EXPECT_EQ(MouseButtonState, 0);
  plat::FlushDc(dc);
  EXPECT_EQ(Pixels(wnd), start);
  // The device's pen and write mode are as before.
  EXPECT_NE(plat::GetDcWriteMode(dc), plat::R2_NOTXORPEN);
  SetCurrentDC(before);
  plat::ReleaseDC(wnd, dc);
  JournalStopPlayback();
}

TEST_F(ScreenTrackingTest, RubberBandWithoutDeviceDoesNothing) {
  const plat::Dc before = SetCurrentDC(0);
  int x = -1, y = -1;
  MouseButtonState = 1;
  TrackRubberBandRect(10, 10, &x, &y);
  EXPECT_EQ(x, -1);
  MouseButtonState = 0;
  SetCurrentDC(before);
}

TEST_F(ScreenTrackingTest, InPlaceEditEndsAsAskedAndKeepsTheText) {
  char buffer[16] = "abc";
  const FontChoice font;
  // Refusals: no buffer, no room, no window.
  EXPECT_FALSE(EditTextInPlace(id, font, 0, 10, 10, 100, 30, nullptr, 16, true, true));
  EXPECT_FALSE(EditTextInPlace(id, font, 0, 10, 10, 100, 30, buffer, 1, true, true));
  EXPECT_FALSE(EditTextInPlace(77, font, 0, 10, 10, 100, 30, buffer, 16, true, true));

  // Return does not end it without endOnEnter; Esc does with endOnEsc.
  plat::PostMessage(wnd, plat::WM_CHAR, '\r', 0);
  plat::PostMessage(wnd, plat::WM_CHAR, 27, 0);
  ASSERT_TRUE(EditTextInPlace(id, font, 1, 10, 10, 100, 30, buffer, sizeof buffer, false, true));
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(plat::GetDlgItem(wnd, kInPlaceEditId), 0);

  // A click in another window ends it too.
  plat::PostMessage(wnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MakeLParam(200, 200));
  char small[3] = "xy";
  ASSERT_TRUE(EditTextInPlace(id, font, 2, 10, 10, 100, 30, small, sizeof small, true, false));
  EXPECT_STREQ(small, "xy");
  Drain();
}

TEST_F(ScreenTrackingTest, WindowBackgrounds) {
  ResetWindowBackgrounds();
  RGBColor color;
  EXPECT_FALSE(GetWindowBkColor(id, &color));
  SetWindowBkColor(id, {10, 20, 30});
  ASSERT_TRUE(GetWindowBkColor(id, &color));
  EXPECT_EQ(color, (RGBColor{10, 20, 30}));
  SetWindowBkColor(77, {1, 1, 1});
  EXPECT_FALSE(GetWindowBkColor(77, &color));
  ResetWindowBackgrounds();
}

// The status window takes the system menu colour on its first background
// colour, whatever colour is asked for, and keeps it: the status line erases
// with it.
TEST_F(ScreenTrackingTest, TheStatusWindowKeepsTheMenuColourOfItsFirstBackground) {
  ResetWindowBackgrounds();
  CreateStatusWindow();
  const short status = StatusLineWindowIndex();
  ASSERT_GE(status, 0);
  const RGBColor menu = RGBOfColorValue(plat::SysColor(plat::COLOR_MENU));
  SetWindowBkColor(status, {10, 20, 30});
  EXPECT_EQ(gStatusBkColor, menu);
  SetWindowBkColor(status, {1, 2, 3});
  EXPECT_EQ(gStatusBkColor, menu) << "only the first call counts";
  RGBColor kept;
  ASSERT_TRUE(GetWindowBkColor(status, &kept));
  EXPECT_EQ(kept, menu);

  StatusLine_Create();
  ASSERT_NE(gStatusLine, nullptr);
  const std::uint32_t argb = 0xFF000000u | (std::uint32_t{menu.r} << 16) | (std::uint32_t{menu.g} << 8) | menu.b;
  EXPECT_EQ(plat::GetSurface(gStatusLine->GetWindow()).Pixel(gStatusLine->right / 2, gStatusLine->textLine) | 0xFF000000u,
            argb);
  StatusLine_Destroy();
  ResetWindowBackgrounds();
}

// A paint of the status window draws the line again: a band another
// window covered shows the line's background and message afterwards.
TEST_F(ScreenTrackingTest, APaintOfTheStatusWindowDrawsTheLineAgain) {
  ResetWindowBackgrounds();
  CreateStatusWindow();
  StatusLine_Create();
  ASSERT_NE(gStatusLine, nullptr);
  const plat::Wnd status = gStatusLine->GetWindow();
  const auto pixel = [status](int x, int y) { return plat::GetSurface(status).Pixel(x, y) | 0xFF000000u; };
  const int x = gStatusLine->right / 2, y = gStatusLine->textLine;
  const std::uint32_t ground = pixel(x, y);
  const plat::Dc dc = plat::GetDC(status);
  ASSERT_NE(dc, plat::Dc{});
  plat::FillRect(dc, {0, 0, gStatusLine->right, gStatusLine->bottom}, {plat::FillKind::Solid, plat::Rgb(0, 0, 0), 0});
  plat::ReleaseDC(status, dc);
  ASSERT_NE(pixel(x, y), ground);
  plat::InvalidateRect(status, nullptr, false);
  plat::UpdateWindow(status);
  Drain();
  EXPECT_EQ(pixel(x, y), ground);
  StatusLine_Destroy();
  ResetWindowBackgrounds();
}

}  // namespace
