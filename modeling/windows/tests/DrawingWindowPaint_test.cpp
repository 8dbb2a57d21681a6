// Drawing windows on the off-screen platform, where the OpenGL library is not
// started: no window gets a context, a paint draws the document through the
// 2D device, and the drafting assistant's snap follows the window changes.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/document/FileDocumentHooks.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "testing/test_env.h"
#include "windows/WindowFileHooks.h"
#include "display/view/View.h"
#include "plat/window.h"
#include "ShellFixture.h"
#include "ui/commands/DraftingAssistant.h"
#include "windows/DrawingWindowPaint.h"

namespace {

// Saves and restores both snap records, which live in the global gSCData and would otherwise carry
// over from one test to the next.
class DrawingWindowPaintTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    saved_ = gSCData->Snap;
    savedShown_ = gSCData->ShownSnap;
  }
  void TearDown() override {
    gSCData->Snap = saved_;
    gSCData->ShownSnap = savedShown_;
    ShellTest::TearDown();
  }
  static void Paint(short window) {
    // Invalidating with a null rectangle covers the whole window, and UpdateWindow then paints at
    // once, so callers can read the result without running the message queue.
    const plat::Wnd w = GetViewWindowHandle(window);
    plat::InvalidateRect(w, nullptr, false);
    plat::UpdateWindow(w);
  }
  // A snap shown near the top left corner of the current window.
  static void SetSnap() {
    gSCData->Snap.ScreenX = 30;
    gSCData->Snap.ScreenY = 30;
    gSCData->Snap.Kind = 2;
    // The model point is computed from the same pixel through gWinView, so the record agrees with
    // itself only for the window that is current when this is called.
    ViewClass::ScreenToModel(gWinView, 30, 30, &gSCData->Snap.Point.x, &gSCData->Snap.Point.y,
                             &gSCData->Snap.Point.z);
    // A ScreenX of -1 means no snap. Only the pending snap is set here; nothing counts as shown
    // yet.
    gSCData->ShownSnap.ScreenX = -1;
  }

 private:
  SnapRecord saved_, savedShown_;
};

TEST_F(DrawingWindowPaintTest, WithoutTheLibraryAPaintDrawsTheLinesIn2D) {
  EXPECT_FALSE(HasDrawingContext(id));
  short width = 0, height = 0;
  GetViewWindowSize(id, &width, &height);
  // The line is laid out in pixels and converted to model coordinates, so its place in the picture
  // is known whatever the view's scale. In a 640 by 480 window it runs from x 160 to 480 on row
  // 360.
  const int row = height * 3 / 4;
  Pt3D points[2];
  ViewClass::ScreenToModel(gWinView, width / 4, row, &points[0].x, &points[0].y, &points[0].z);
  ViewClass::ScreenToModel(gWinView, width * 3 / 4, row, &points[1].x, &points[1].y, &points[1].z);
  ASSERT_NE(CreateLineEntity(points, 2), nullptr);

  Paint(id);
  const plat::ImageView surface = plat::GetSurface(wnd);
  // The mask drops the top byte so that only colour is compared. The sample point, (80, 60) in a
  // 640 by 480 window, is well away from the line.
  const std::uint32_t background = surface.Pixel(width / 8, height / 8) & 0xFFFFFF;
  bool lineShown = false;
  // One row either side is accepted, since the trip through model coordinates may round to a
  // neighbouring pixel.
  for (int dy = -1; dy <= 1; ++dy) lineShown |= (surface.Pixel(width / 2, row + dy) & 0xFFFFFF) != background;
  EXPECT_TRUE(lineShown);
  EXPECT_EQ(surface.Pixel(width / 2, row - 20) & 0xFFFFFF, background) << "nothing above the line";
}

TEST_F(DrawingWindowPaintTest, AFileOpenedIntoTheEmptyWindowIsShownAtOnce) {
  InstallWindowFileHooks();
  short width = 0, height = 0;
  GetViewWindowSize(id, &width, &height);
  const int row = height * 3 / 4;
  Pt3D points[2];
  ViewClass::ScreenToModel(gWinView, width / 4, row, &points[0].x, &points[0].y, &points[0].z);
  ViewClass::ScreenToModel(gWinView, width * 3 / 4, row, &points[1].x, &points[1].y, &points[1].z);
  ASSERT_NE(CreateLineEntity(points, 2), nullptr);
  const std::string dir = zoltest::MakeTempFolder("openpaint");
  ASSERT_EQ(FILE_SaveFile(FileSpec(dir.c_str(), "shown.pn"), 1, 1), 1);
  // The line now exists only in the saved file, so seeing it later proves that it was read back.
  gEntList->Clear(true);
  Paint(id);
  // The surface is fetched anew on each call, because the same check runs before and after the
  // file is opened.
  const auto lineShown = [&] {
    const plat::ImageView surface = plat::GetSurface(wnd);
    const std::uint32_t background = surface.Pixel(width / 8, height / 8) & 0xFFFFFF;
    bool shown = false;
    for (int dy = -1; dy <= 1; ++dy) shown |= (surface.Pixel(width / 2, row + dy) & 0xFFFFFF) != background;
    return shown;
  };
  ASSERT_FALSE(lineShown());

  FileSpec file(dir.c_str(), "shown.pn");
  ASSERT_EQ(FILE_OpenFile(file, 1, 101), 1);
  ASSERT_EQ(globals->CurDrawWindow, id) << "the empty window took the file";
  // Paint is deliberately not called here. Only queued messages are handled, so the line appears
  // only if opening the file itself asked for a repaint.
  Drain();
  EXPECT_TRUE(lineShown()) << "the window painted what was read without another event";
  // The hooks are global, so an empty set is put back for the tests that follow.
  FILE_SetDocumentHooks(FileDocumentHooks{});
}

TEST_F(DrawingWindowPaintTest, TheSnapFollowsTheCurrentWindow) {
  const short first = id;
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  Drain();
  ASSERT_EQ(globals->CurDrawWindow, second);

  // A repaint draws the snap feedback again over the current window only,
  // and leaves that window current.
  SetSnap();
  Paint(first);
  EXPECT_EQ(globals->CurDrawWindow, second);
  EXPECT_EQ(gSCData->ShownSnap.ScreenX, -1) << "no feedback over another window's picture";
  EXPECT_EQ(gSCData->Snap.ScreenX, 30) << "a repaint is no change of window";
  Paint(second);
  EXPECT_EQ(gSCData->ShownSnap.ScreenX, -1) << "a repaint brings back only what was shown";
  // Copying the pending snap marks it as shown, which is the state in which a repaint has feedback
  // to bring back.
  gSCData->ShownSnap = gSCData->Snap;
  Paint(second);
  EXPECT_EQ(gSCData->ShownSnap.ScreenX, 30) << "the shown feedback is back over the fresh picture";

  // Choosing another window or closing the current one forgets the snap.
  SetSnap();
  Window::ActivateById(first, 2);
  EXPECT_EQ(gSCData->Snap.ScreenX, -1);
  EXPECT_EQ(gSCData->ShownSnap.ScreenX, -1);
  // The activation above cleared the snap, so it is set again, now through the view of first,
  // before that window is closed.
  SetSnap();
  ASSERT_TRUE(CloseDocumentWindow(first));
  EXPECT_EQ(gSCData->Snap.ScreenX, -1);
}

}  // namespace
