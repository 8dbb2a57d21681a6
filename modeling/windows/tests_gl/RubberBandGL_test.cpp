// Rubber bands over a drawing window painted by OpenGL: drawn inverting
// between paints they show at once, stay through a repaint of the same view
// and are gone again when drawn once more; a repaint of a moved view drops
// them and asks their owners to draw them afresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLModuleState.h"
#include "plat/window.h"
#include "preferences/ColorPrefs.h"
#include "windows/DrawingWindowPaint.h"
#include "windows/tests/ShellFixture.h"

namespace {

int gRedrawAsked = 0;

class RubberBandGLTest : public ShellTest {
 protected:
  void SetUp() override {
    if (!plat::test::EnsureApplication(true)) GTEST_SKIP() << "no X display";
    saved_ = GL_ModuleState();
    savedColors_ = gColorPrefs;
    colors_.Background = {40, 60, 90};
    gColorPrefs = &colors_;
    ShellTest::SetUp();
    GL_StartLibrary(nullptr);
    GL_SetStarting(0);
    GL_Control(4, nullptr, 0);  // no pause after each swap
    glId = Window::OpenNew(0);
    ASSERT_GE(glId, 0);
    glWnd = GetViewWindowHandle(glId);
    Drain();
    ASSERT_TRUE(HasDrawingContext(glId));
    EXPECT_TRUE(plat::KeepsFeedbackOverPicture(glWnd));
    GetViewWindowSize(glId, &width, &height);
    gRedrawAsked = 0;
    globals->SetDrawAllHook([](short) -> short {
      ++gRedrawAsked;
      return 0;
    });
  }
  void TearDown() override {
    if (IsSkipped()) return;
    globals->SetDrawAllHook(nullptr);
    ShellTest::TearDown();
    GL_ModuleState() = saved_;
    gColorPrefs = savedColors_;
  }

  void Paint() const {
    plat::InvalidateRect(glWnd, nullptr, false);
    plat::UpdateWindow(glWnd);
  }
  std::vector<std::uint32_t> Pixels() const {
    const plat::ImageView s = plat::GetSurface(glWnd);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) out.push_back(s.Pixel(x, y) & 0xFFFFFF);
    return out;
  }
  std::uint32_t Pixel(int x, int y) const { return plat::GetSurface(glWnd).Pixel(x, y) & 0xFFFFFF; }
  Pt3D ModelAt(int x, int y) const {
    Pt3D p;
    ViewClass::ScreenToModel(gWinView, x, y, &p.x, &p.y, &p.z);
    return p;
  }
  // A band across the middle of the window, in no entity list.
  std::unique_ptr<LineClass> Band() const {
    return std::unique_ptr<LineClass>(
        LineClass::ConstructFromTwoPoints(ModelAt(width / 4, height / 3), ModelAt(width * 3 / 4, height / 3)));
  }

  short glId = -1;
  plat::Wnd glWnd = 0;
  short width = 0, height = 0;

 private:
  GLContextState saved_;
  zolColorPrefsGroup colors_;
  zolColorPrefsGroup* savedColors_ = nullptr;
};

TEST_F(RubberBandGLTest, ABandStaysThroughARepaintOfTheSameViewAndGoesWhenDrawnAgain) {
  Paint();
  const std::vector<std::uint32_t> picture = Pixels();
  const int column = width / 2, row = height / 3;
  const std::uint32_t background = Pixel(column, row);

  const std::unique_ptr<LineClass> band = Band();
  ASSERT_NE(band, nullptr);
  band->Draw(2);
  EXPECT_NE(Pixel(column, row), background) << "the band shows at once";
  const std::vector<std::uint32_t> banded = Pixels();

  gRedrawAsked = 0;
  Paint();
  EXPECT_EQ(Pixels(), banded) << "a repaint of the same view keeps the band";
  EXPECT_EQ(gRedrawAsked, 0) << "so no owner draws it again";

  band->Draw(-2);
  EXPECT_EQ(Pixels(), picture) << "drawn once more it is gone, every pixel";
  Paint();
  EXPECT_EQ(Pixels(), picture) << "and stays gone";
}

TEST_F(RubberBandGLTest, ARepaintOfAMovedViewDropsTheBandAndAsksItsOwnersForIt) {
  Paint();
  const std::unique_ptr<LineClass> band = Band();
  ASSERT_NE(band, nullptr);
  band->Draw(2);
  const int column = width / 2, row = height / 3;

  // The view moves a quarter of its width to the right.
  const double shift = (gWinView->windowMax.x - gWinView->windowMin.x) / 4;
  gWinView->windowMin.x += shift;
  gWinView->windowMax.x += shift;
  gRedrawAsked = 0;
  Paint();
  EXPECT_GE(gRedrawAsked, 1) << "the owners draw their feedback afresh";
  const std::vector<std::uint32_t> moved = Pixels();
  const int x = column - width / 4;
  const std::uint32_t under = Pixel(x, row);
  band->Draw(2);
  EXPECT_NE(Pixel(x, row), under) << "drawn afresh where the moved view shows it";
  band->Draw(-2);
  EXPECT_EQ(Pixels(), moved) << "no trace of the band from before the move";
}

}  // namespace
