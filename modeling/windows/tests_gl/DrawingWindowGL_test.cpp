// Drawing windows on the X display with their own OpenGL contexts: a paint
// shows the document's lines over the background, a resize repaints,
// closing a window frees its context, and a drawing sheet shows its texts
// beside the pictures of its drawing views.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/TextClass.h"
#include "drafting/views/AuxViewClass.h"
#include "display/view/View.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLModuleState.h"
#include "plat/gl.h"
#include "plat/window.h"
#include "preferences/ColorPrefs.h"
#include "preferences/DrawingPrefs.h"
#include "windows/DrawingWindowPaint.h"
#include "windows/tests/ShellFixture.h"
#include "windows/tests_gl/gl_window_fixture.h"

namespace {

TEST_F(GLWindowTest, ContextsFollowTheLibraryAndTheWindows) {
  EXPECT_FALSE(HasDrawingContext(id)) << "made before the library was started: drawn without OpenGL";
  ASSERT_TRUE(HasDrawingContext(glId));
  const auto context = static_cast<plat::GlContext>(plat::GetWindowLong(glWnd, kGLContextWindowSlot));
  const short other = Window::OpenNew(0);
  ASSERT_TRUE(HasDrawingContext(other));
  EXPECT_NE(plat::GetWindowLong(GetViewWindowHandle(other), kGLContextWindowSlot), context) << "one context each";

  ASSERT_TRUE(CloseDocumentWindow(glId));
  EXPECT_FALSE(plat::GlDelete(context)) << "closing the window freed its context";
  EXPECT_NE(GL_GetCurrentWindow(), glWnd);
  EXPECT_TRUE(HasDrawingContext(other));
}

TEST_F(GLWindowTest, APaintShowsTheLinesOverTheBackground) {
  short width = 0, height = 0;
  GetViewWindowSize(glId, &width, &height);
  ASSERT_GT(width, 40);
  ASSERT_GT(height, 40);
  const int row = height * 3 / 4, column = width / 2;
  // A spot above the line and left of the axes, which run right and up
  // from the middle.
  const int spotX = width / 8, spotY = height / 8;

  Paint();
  const std::uint32_t background = Pixel(spotX, spotY);
  EXPECT_EQ(background, kBackgroundPixel) << "cleared to the background colour";
  EXPECT_FALSE(AnyOtherAround(column, row, background)) << "an empty document shows the background";

  ASSERT_NE(AddLineAtRow(row), nullptr);
  Paint();
  EXPECT_TRUE(AnyOtherAround(column, row, background)) << "the line shows";
  EXPECT_EQ(Pixel(spotX, spotY), background) << "the background away from it stays";
  EXPECT_EQ(Pixel(column, row / 2 - 20), background) << "nothing above the line";
}

TEST_F(GLWindowTest, AResizeRepaintsTheWholeWindow) {
  LineClass* line = AddLineAtRow(60);
  ASSERT_NE(line, nullptr);
  Paint();
  short width = 0, height = 0;
  GetViewWindowSize(glId, &width, &height);
  const std::uint32_t background = Pixel(4, 4);
  ASSERT_EQ(background, kBackgroundPixel);

  SizeViewWindow(glId, static_cast<short>(width + 80), static_cast<short>(height + 60));
  Drain();
  short grownWidth = 0, grownHeight = 0;
  GetViewWindowSize(glId, &grownWidth, &grownHeight);
  ASSERT_GT(grownWidth, width);
  ASSERT_GT(grownHeight, height);
  EXPECT_EQ(Pixel(grownWidth - 3, 4), background) << "the new strip at the right";
  EXPECT_EQ(Pixel(4, grownHeight - 3), background) << "the new strip at the bottom";
  // The line is where the view now maps it.
  const Pt3D middle = 0.5 * (line->Pts[0] + line->Pts[1]);
  short x = 0, y = 0;
  ViewClass::ModelToScreen3D(gWinView, middle, &x, &y);
  EXPECT_TRUE(AnyOtherAround(x, y, background)) << "the line at " << x << ", " << y;
}

TEST_F(GLWindowTest, AnEntityDrawnOutsideAPaintShowsAfterTheRepaintItAsksFor) {
  short width = 0, height = 0;
  GetViewWindowSize(glId, &width, &height);
  const int row = height * 3 / 4, column = width / 2;
  Paint();
  const std::uint32_t background = Pixel(column, row);
  ASSERT_EQ(background, kBackgroundPixel);

  // A tool draws what it has just made, between paints.
  LineClass* line = AddLineAtRow(row);
  ASSERT_NE(line, nullptr);
  line->Draw(1);
  Drain();
  EXPECT_TRUE(AnyOtherAround(column, row, background)) << "the new line shows without a paint asked by hand";
}

// A sheet seen flat, its texts drawn after the window's picture: a drawing
// view whose content is a shaded picture draws that picture into the
// window's, inside its frame, through its own camera and without the
// window's axes; the sheet's text stays on screen beside it.
TEST_F(GLWindowTest, ASheetShowsItsTextsBesideTheShadedPictureOfAView) {
  zolGeneralPrefsGroup prefs;
  zolGeneralPrefsGroup* const savedPrefs = gGeneralPrefs;
  prefs.AxisShown = 1;
  gGeneralPrefs = &prefs;
  short width = 0, height = 0;
  GetViewWindowSize(glId, &width, &height);
  ASSERT_GT(width, 300);
  ASSERT_GT(height, 200);
  gWinView->LookAt({0, 0, 100}, {0, 0, 0}, {0, 1, 0});
  const auto sheetPoint = [](int x, int y) {
    Pt3D p;
    ViewClass::ScreenToModel(gWinView, x, y, &p.x, &p.y, &p.z);
    p.z = 0;
    return p;
  };
  // The view's frame fills the right half of the window; its camera looks
  // down at a model whose origin it shows in the frame's middle.
  const int frameLeft = width / 2, frameTop = 20, frameRight = width - 20, frameBottom = height - 20;
  ViewClass camera;
  camera.LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
  const Pt3D upperLeft = sheetPoint(frameLeft, frameTop), lowerRight = sheetPoint(frameRight, frameBottom);
  const double hw = (lowerRight.x - upperLeft.x) / 2, hh = (upperLeft.y - lowerRight.y) / 2;
  auto* view = new AuxViewClass(camera, {-hw, hh, 0}, {hw, -hh, 0});
  const Pt3D frame[2] = {upperLeft, lowerRight};
  view->AssignPoints(frame, 2);
  view->Header.SetSubType(AuxSubType::kDrawing);
  view->data.Pass2Mode = 5;
  view->data.Pass1Mode = 0;
  gEntList->Append(view);
  view->FitCameraToFrame();
  // The content: a line across the lower half of the frame.
  Pt3D across[2] = {{-hw / 2, -hh / 2, 0}, {hw / 2, -hh / 2, 0}};
  LineClass* content = CreateLineEntity(across, 2);
  ASSERT_NE(content, nullptr);
  content->Header.Owner = view->Header.EntityId;
  LINK_AddLink(view, content, LINK_AUXVIEW_CHILD, 0, 1);
  // The sheet's text, left of the frame.
  auto* text = new TextClass(sheetPoint(40, height / 2), "SHEET TEXT");
  gEntList->Append(text);

  Paint();
  const std::uint32_t background = Pixel(8, 8);
  ASSERT_EQ(background, kBackgroundPixel);
  bool textShown = false;
  for (int x = 40; x < frameLeft - 10 && !textShown; ++x)
    for (int y = height / 2 - 30; y < height / 2 + 30 && !textShown; ++y) textShown = Pixel(x, y) != background;
  EXPECT_TRUE(textShown) << "the sheet's text shows";
  const int lineRow = (frameTop + frameBottom) / 2 + (frameBottom - frameTop) / 4;
  EXPECT_TRUE(AnyOtherAround((frameLeft + frameRight) / 2, lineRow, background)) << "the view's content shows";
  // The window's axes would run right and up from the model origin, which
  // the view shows in its frame's middle.
  const int middleX = (frameLeft + frameRight) / 2, middleY = (frameTop + frameBottom) / 2;
  EXPECT_FALSE(AnyOtherAround(middleX + 30, middleY, background)) << "no axes in the view";
  EXPECT_FALSE(AnyOtherAround(middleX, middleY - 30, background)) << "no axes in the view";
  gGeneralPrefs = savedPrefs;
}

}  // namespace
