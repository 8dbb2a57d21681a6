// Rubber bands over a drawing window painted by OpenGL: drawn inverting
// between paints they show at once, stay through a repaint of the same view
// and are gone again when drawn once more; a repaint of a moved view drops
// them and asks their owners to draw them afresh. The caret of a text typed
// into the window is such feedback too.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "drafting/tools/TextTools.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLModuleState.h"
#include "plat/window.h"
#include "preferences/ColorPrefs.h"
#include "windows/DrawingWindowPaint.h"
#include "windows/tests/ShellFixture.h"
#include "windows/tests_gl/gl_window_fixture.h"

namespace {

int gRedrawAsked = 0;

class RubberBandGLTest : public GLWindowTest {
 protected:
  RubberBandGLTest() { backgroundGradient = true; }
  void SetUp() override {
    GLWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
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
    GLWindowTest::TearDown();
  }

  std::vector<std::uint32_t> Pixels() const {
    const plat::ImageView s = plat::GetSurface(glWnd);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) out.push_back(s.Pixel(x, y) & 0xFFFFFF);
    return out;
  }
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

  short width = 0, height = 0;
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

// A text typed and Enter start the next line below it, where Esc ends the
// typing: no caret is left over the picture, through any repaint.
TEST_F(RubberBandGLTest, NoTypingCaretIsLeftWhenTheNextLineIsGivenUp) {
  Paint();
  const std::vector<std::uint32_t> picture = Pixels();
  // Near the top: the next line, a line of the default size lower, is
  // still in the window.
  const int x = width / 3, y = 20;
  ToolChanged = 0;
  globals->EscapePressed = 0;
  plat::PostMessage(glWnd, plat::WM_MOUSEMOVE, 0, plat::MakeLParam(x, y));
  plat::PostMessage(glWnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MakeLParam(x, y));
  plat::PostMessage(glWnd, plat::WM_LBUTTONUP, 0, plat::MakeLParam(x, y));
  plat::PostMessage(glWnd, plat::WM_CHAR, 'A', 0);
  plat::PostMessage(glWnd, plat::WM_CHAR, 13, 0);
  // A middle click while the next line waits.
  plat::PostMessage(glWnd, plat::WM_MBUTTONDOWN, plat::MK_MBUTTON, plat::MakeLParam(x + 7, y + 30));
  plat::PostMessage(glWnd, plat::WM_MBUTTONUP, 0, plat::MakeLParam(x + 7, y + 30));
  plat::PostMessage(glWnd, plat::WM_CHAR, 27, 0);
  plat::PostMessage(glWnd, plat::WM_CHAR, 27, 0);
  HorizontalTextCommand();
  ToolChanged = 0;
  Drain();
  int texts = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) texts += dynamic_cast<TextClass*>(e->GetEnt()) != nullptr;
  ASSERT_EQ(texts, 1) << "the typed text was placed";
  gEntList->Clear(true);
  Paint();
  int changed = 0;
  const std::vector<std::uint32_t> after = Pixels();
  for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != picture[i];
  EXPECT_EQ(changed, 0) << "pixels left by the typing";
}

}  // namespace
