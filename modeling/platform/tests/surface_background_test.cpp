// What a window's surface shows where nothing was drawn: the class's
// background colour (white without one), and an erase puts back that same
// colour, so that an area painted and erased again matches its surroundings.
#include "plat/gdi.h"
#include "window_fixture.h"

using namespace plat;

namespace {

class SurfaceBackgroundTest : public plattest::WindowTest {
 protected:
  static std::uint32_t PixelOf(Wnd w, int x, int y) {
    const Dc dc = GetDC(w);
    const std::uint32_t c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return c;
  }
};

TEST_F(SurfaceBackgroundTest, AnErasedAreaTakesTheColourOfTheUntouchedSurface) {
  const struct {
    const char* name;
    int backgroundRole;  // the role plus one; 0 for none
    std::uint32_t fresh;
    std::uint32_t afterErase;
  } rows[] = {
      {"SurfaceWithFace", COLOR_BTNFACE + 1, SysColor(COLOR_BTNFACE), SysColor(COLOR_BTNFACE)},
      {"SurfaceWithWindowColour", COLOR_WINDOW + 1, SysColor(COLOR_WINDOW), SysColor(COLOR_WINDOW)},
      {"SurfaceWithout", 0, Rgb(255, 255, 255), Rgb(255, 0, 0)},  // nothing to erase with
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(RegisterClass(r.name, plattest::LoggingProc, 0, 0, 0, r.backgroundRole));
    const Wnd w = CreateWindow(r.name, "surface", WS_POPUP | WS_VISIBLE, 0, {20, 20, 140, 100}, 0, 0);
    ASSERT_NE(w, 0);
    plattest::Drain();
    EXPECT_EQ(PixelOf(w, 60, 40), r.fresh) << "never drawn";
    const Dc dc = GetDC(w);
    FillRect(dc, {50, 30, 70, 50}, {FillKind::Solid, Rgb(255, 0, 0), 0});
    ReleaseDC(w, dc);
    ASSERT_EQ(PixelOf(w, 60, 40), Rgb(255, 0, 0));
    const Rect swatch{50, 30, 70, 50};
    InvalidateRectNow(w, &swatch, true);
    EXPECT_EQ(PixelOf(w, 60, 40), r.afterErase) << "erased";
    EXPECT_EQ(PixelOf(w, 10, 10), r.fresh) << "beside it";
    DestroyWindow(w);
    plattest::Drain();
    UnregisterClass(r.name);
  }
}

}  // namespace
