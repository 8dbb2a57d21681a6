// Inverting feedback kept over pictures that replace a window's surface: a
// new picture shows it again, drawing it once more leaves the new picture
// exactly, and primitives in other modes clear it under their pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "window_fixture.h"

using namespace plat;

namespace {

// Two pictures of the window's own size take turns on its surface, so any pixel that differs from
// the picture last presented must be feedback. One device context stays open for the whole test,
// and drawing may wait in it, so the helpers flush it before they present or read.
class FeedbackTest : public plattest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    KeepFeedbackOverPicture(wnd, true);
    const ImageView s = GetSurface(wnd);
    width_ = s.width;
    height_ = s.height;
    // The marks reach x = 60 and y = 38 and must lie wholly inside the surface.
    ASSERT_GT(width_, 60);
    ASSERT_GT(height_, 40);
    first_ = Picture(1);
    second_ = Picture(2);
    ASSERT_TRUE(Present(first_));
    dc_ = GetDC(wnd);
    ASSERT_NE(dc_, 0);
  }
  void TearDown() override {
    ReleaseDC(wnd, dc_);
    WindowTest::TearDown();
  }
  // A picture whose every pixel differs from the other picture's.
  std::vector<std::uint32_t> Picture(int seed) const {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(width_ * height_));
    // Pixel (10, 20) of seed 2 has red 70 + 80 = 150, green 100 and blue 180, giving 0xFF9664B4.
    // Blue alone (90 or 180) tells seeds 1 and 2 apart everywhere. A seed of 3 would give 270 and
    // spill into the green byte.
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        px[static_cast<std::size_t>(y * width_ + x)] = 0xFF000000u | static_cast<std::uint32_t>(
                                                           ((x * 7 + seed * 40) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 |
                                                           seed * 90);
    return px;
  }
  bool Present(std::vector<std::uint32_t>& picture) {
    // Waiting marks have to land on the old picture; flushed later they would be drawn onto the
    // new one. The call in SetUp comes before GetDC, while dc_ is still 0.
    FlushDc(dc_);
    // The view only points into the vector, with rows of width * 4 bytes and no padding.
    const ImageView view{width_, height_, width_ * 4, reinterpret_cast<std::uint8_t*>(picture.data())};
    return PresentPicture(wnd, view);
  }
  std::vector<std::uint32_t> Surface() {
    FlushDc(dc_);
    const ImageView s = GetSurface(wnd);
    std::vector<std::uint32_t> px;
    // Alpha is forced to opaque because the pictures are built with 0xFF there and whole vectors
    // are compared.
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) px.push_back(s.Pixel(x, y) | 0xFF000000u);
    return px;
  }
  std::uint32_t At(int x, int y) {
    FlushDc(dc_);
    return GetSurface(wnd).Pixel(x, y) & 0xFFFFFFu;
  }
  static std::uint32_t Of(const std::vector<std::uint32_t>& picture, int width, int x, int y) {
    return picture[static_cast<std::size_t>(y * width + x)] & 0xFFFFFFu;
  }

  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> first_, second_;
  Dc dc_ = 0;
};

TEST_F(FeedbackTest, InvertingFeedbackShowsOverANewPictureAndDrawingItAgainLeavesThatPicture) {
  const Bitmap mono = CreateBitmap(8, 8, true);
  // Each operation has to be its own inverse, since the loop runs it twice and expects nothing to
  // remain.
  const std::vector<std::pair<const char*, std::function<void(Dc)>>> ops = {
      {"not-xor line", [](Dc dc) {
         // Not-xor gives ~(d ^ p). With a red of 0x50 under the pen's 0xC8 the first pass gives
         // 0x67 and the second gives 0x50 again.
         SetDcWriteMode(dc, R2_NOTXORPEN);
         SetDcPen(dc, PS_SOLID, 0, Rgb(200, 30, 60));
         MoveToEx(dc, 3, 4);
         LineTo(dc, 50, 33);
       }},
      {"wide dashed not-xor line", [](Dc dc) {
         SetDcWriteMode(dc, R2_NOTXORPEN);
         SetDcPen(dc, PS_DASH, 3, Rgb(0, 0, 0));
         MoveToEx(dc, 5, 30);
         LineTo(dc, 55, 10);
       }},
      {"inverting line", [](Dc dc) {
         // R2_NOT inverts the target whatever the pen's colour, so none is chosen here.
         SetDcWriteMode(dc, R2_NOT);
         MoveToEx(dc, 0, 20);
         LineTo(dc, 60, 20);
       }},
      {"inverted rectangle", [](Dc dc) { InvertRect(dc, {10, 10, 40, 30}); }},
      {"inverted triangle", [](Dc dc) {
         const Point tri[] = {{2, 2}, {50, 8}, {20, 38}};
         InvertPolygonRegion(dc, tri, 3);
       }},
      {"not-xor outline", [](Dc dc) {
         SetDcWriteMode(dc, R2_NOTXORPEN);
         SetDcPen(dc, PS_SOLID, 0, Rgb(0, 0, 0));
         SetDcFill(dc, {});
         Rectangle(dc, {4, 4, 30, 25});
       }},
      {"not-xor pixel", [](Dc dc) {
         SetDcWriteMode(dc, R2_NOTXORPEN);
         SetDcPen(dc, PS_SOLID, 0, Rgb(0, 0, 0));
         PlotPixel(dc, 12, 13);
       }},
      {"xor picture", [mono](Dc dc) { StretchBitmap(dc, {20, 5, 36, 21}, mono, {0, 0, 8, 8}, SRCINVERT); }},
      {"inverted surface block", [this](Dc) { InvertSurfaceRect(wnd, {30, 2, 45, 17}); }},
  };
  for (const auto& [name, op] : ops) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Present(first_));
    op(dc_);
    const std::vector<std::uint32_t> marked = Surface();
    EXPECT_NE(marked, first_) << "the feedback shows";
    ASSERT_TRUE(Present(second_));
    EXPECT_NE(Surface(), second_) << "and shows again over the new picture";
    // The first pass was made over the other picture. Cancelling here works only if the kept
    // feedback is an inversion and not the colours it once produced.
    op(dc_);
    EXPECT_EQ(Surface(), second_) << "drawn once more it is gone";
    ASSERT_TRUE(Present(first_));
    EXPECT_EQ(Surface(), first_) << "nothing is left for later pictures";
    // The context is shared by all entries, so a write mode set by one must not reach the next.
    SetDcWriteMode(dc_, R2_COPYPEN);
  }
  DeleteBitmap(mono);
}

TEST_F(FeedbackTest, OtherWriteModesClearTheFeedbackUnderTheirPixels) {
  SetDcWriteMode(dc_, R2_NOTXORPEN);
  SetDcPen(dc_, PS_SOLID, 0, Rgb(0, 0, 0));
  MoveToEx(dc_, 0, 20);
  LineTo(dc_, 60, 20);
  // A band erased by drawing it over in the background colour.
  SetDcWriteMode(dc_, R2_COPYPEN);
  SetDcPen(dc_, PS_SOLID, 0, Rgb(255, 255, 255));
  MoveToEx(dc_, 0, 20);
  // Only the left half of the band is drawn over, so x = 10 probes the erased part and x = 45 the
  // part still inverted.
  LineTo(dc_, 30, 20);
  ASSERT_TRUE(Present(second_));
  EXPECT_EQ(At(10, 20), Of(second_, width_, 10, 20)) << "the erased part stays erased";
  EXPECT_NE(At(45, 20), Of(second_, width_, 45, 20)) << "the rest of the band shows";

  // Half of the band is still kept at this point; the fill has to clear that as well.
  FillRect(dc_, {0, 0, width_, height_}, {FillKind::Solid, Rgb(1, 2, 3), 0});
  ASSERT_TRUE(Present(first_));
  EXPECT_EQ(Surface(), first_) << "a full fill leaves no feedback";
}

TEST_F(FeedbackTest, ForgottenOrUnkeptFeedbackDoesNotComeBack) {
  const std::vector<std::pair<const char*, std::function<void()>>> drops = {
      {"forgotten", [this] { ForgetFeedback(wnd); }},
      {"no longer kept", [this] { KeepFeedbackOverPicture(wnd, false); }},
  };
  for (const auto& [name, drop] : drops) {
    SCOPED_TRACE(name);
    // Keeping is switched on anew for every entry, as the second one switches it off.
    KeepFeedbackOverPicture(wnd, true);
    InvertRect(dc_, {5, 5, 25, 25});
    drop();
    ASSERT_TRUE(Present(second_));
    EXPECT_EQ(Surface(), second_);
  }
  // This holds because the last entry of the table turned keeping off, so the order of the entries
  // matters.
  EXPECT_FALSE(KeepsFeedbackOverPicture(wnd));
  EXPECT_FALSE(PresentPicture(wnd, ImageView{})) << "no picture";
  // The picture is a valid one, so the missing window is the only reason for the refusal.
  const ImageView picture{width_, height_, width_ * 4, reinterpret_cast<std::uint8_t*>(second_.data())};
  EXPECT_FALSE(PresentPicture(0, picture)) << "no window";
}

}  // namespace
