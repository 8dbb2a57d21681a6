#include "display/GLPrint.h"
#include "gl_fixture.h"
#include "preferences/ColorPrefs.h"

using zoltest::GLPassTest;

namespace {

// Rendering for print draws the view at the bitmap's size; afterwards the
// view maps onto its window exactly as before.
TEST_F(GLPassTest, PrintBitmapRendersTheViewAndRestoresItsScreenRect) {
  zolColorPrefsGroup prefs;
  prefs.Background = {10, 20, 30};
  gColorPrefs = &prefs;
  const ViewClass before = view;
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(GL_RenderViewBitmap(&view, 1, 200, 150, &pixels));
  gColorPrefs = nullptr;
  ASSERT_EQ(pixels.size(), 200u * 150u);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x0A141Eu);
  EXPECT_EQ(pixels.back() & 0xFFFFFF, 0x0A141Eu);
  EXPECT_EQ(view.screenRight, before.screenRight);
  EXPECT_EQ(view.screenBottom, before.screenBottom);
  EXPECT_EQ(view.windowMin.x, before.windowMin.x);
  EXPECT_EQ(view.windowMax.y, before.windowMax.y);
  EXPECT_EQ(GL_Control(1, &view, 1), 1) << "the window's own context is usable again";
}

}  // namespace
