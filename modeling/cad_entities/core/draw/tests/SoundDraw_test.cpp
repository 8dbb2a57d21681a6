// The sound's symbol on an offscreen device: its picture by subtype in a
// 20 x 20 pixel square at the sound's point, erased by mode 0, and picked
// over the whole square, its edge included.
#include <gtest/gtest.h>

#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/draw/SoundDraw.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "drafting/SoundClass.h"
#include "plat/gdi.h"
#include "plat/test.h"

namespace {

int gAsked = 0;

class SoundDrawing : public ::testing::Test {
 protected:
  // Model (0, 0) is the pixel (60, 30).
  void SetUp() override {
    ASSERT_TRUE(plat::test::EnsureApplication());
    gAsked = 0;
    SetBitmapResourceSource([](int resource) {
      gAsked = resource;
      const plat::Bitmap b = plat::CreateBitmap(20, 20);
      const plat::Dc dc = plat::CreateMemoryDc(b);
      plat::FillRect(dc, {0, 0, 20, 20}, {plat::FillKind::Solid, 0, 0});
      plat::DeleteDc(dc);
      return b;
    });
    const Pt3D points[2] = {{0, 0, 0}, {0, 0, 0}};
    sound_.AssignPoints(points, 2);
  }
  void TearDown() override { SetBitmapResourceSource(nullptr); }
  int InkedPixels() const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += device_.Inked(x, y) ? 1 : 0;
    return n;
  }

  static constexpr int kWidth = 120, kHeight = 60;
  OffscreenDevice device_{kWidth, kHeight, {-600, -300, 0}, {600, 300, 0}};
  SoundClass sound_;
};

TEST_F(SoundDrawing, TheSymbolFillsItsSquareAndModeZeroErasesIt) {
  for (int subType : {1, 2}) {
    SCOPED_TRACE(subType);
    device_.Clear();
    sound_.Header.SetSubType(static_cast<std::uint8_t>(subType));
    DrawSoundGeometry(&sound_, 1);
    device_.Flush();
    EXPECT_EQ(gAsked, subType == 1 ? 152 : 150);
    EXPECT_TRUE(device_.Inked(60, 30)) << "the top-left corner is the point";
    EXPECT_TRUE(device_.Inked(79, 49));
    EXPECT_FALSE(device_.Inked(59, 30));
    EXPECT_FALSE(device_.Inked(80, 50));
    EXPECT_EQ(InkedPixels(), 400);
    DrawSoundGeometry(&sound_, 0);
    device_.Flush();
    EXPECT_EQ(InkedPixels(), 0);
  }
}

TEST_F(SoundDrawing, ThePickTakesTheWholeSquareWithItsEdge) {
  struct Case {
    short x, y;
    bool hit;
  };
  // Pick squares of 4 pixels: centred inside, on the far edge, just past it.
  const Case cases[] = {{70, 40, true}, {82, 52, true}, {85, 40, false}, {56, 40, false}, {70, 25, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    double rect[4];
    PickRectAt(gCurView, c.x, c.y, 4, rect);
    PickRecord record;
    SelectRequest request{};
    request.PickGeometry = 1;
    EXPECT_EQ(sound_.Pick(&request, rect, &record), c.hit ? 1 : 0);
    if (c.hit) {
      EXPECT_EQ(record.Entity, &sound_);
      EXPECT_EQ(record.Kind, 3);
    }
  }
}

}  // namespace
