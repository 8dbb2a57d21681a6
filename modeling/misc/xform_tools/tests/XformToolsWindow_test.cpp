// Rotate in a drawing window: a copy turned about the picked centre is drawn
// beside the original. With ZOL_LOOK_DIR set the window is also saved there
// as "rotated-copy.bmp".
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/XformState.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "misc/xform_tools/XformStep.h"
#include "misc/xform_tools/XformTools.h"
#include "undo/UndoManager.h"
#include "windows/system/Window.h"
#include "windows/system/WindowCapture.h"
#include "windows/tests/ShellFixture.h"

namespace {

using XformToolsWindowTest = ShellTest;

TEST_F(XformToolsWindowTest, ARotatedCopyIsDrawnBesideTheOriginal) {
  SelectSet select;
  gSelect = &select;
  short width = 0, height = 0;
  GetViewWindowSize(id, &width, &height);
  Pt3D c, right;
  ViewClass::ScreenToModel(gWinView, width / 2, height / 2, &c.x, &c.y, &c.z);
  ViewClass::ScreenToModel(gWinView, width / 2 + height / 8, height / 2, &right.x, &right.y, &right.z);
  // One eighth of the window height in model units, so the drawing fits whatever the zoom.
  const double u = right.x - c.x;
  const Pt3D ends[2] = {c, {c.x + 3 * u, c.y, c.z}};
  EntData* line = CreateLineEntity(ends, 2);
  // The circle's far edge is 3.6 u from the picked centre, short of the 4 u between the window's
  // middle and its top edge, so the turned copy stays in view too.
  const Pt3D rim[2] = {{c.x + 3 * u, c.y, c.z}, {c.x + 3.6 * u, c.y, c.z}};
  EntData* circle = CreateCircleCenterPoint(rim);
  ASSERT_NE(line, nullptr);
  ASSERT_NE(circle, nullptr);
  // The circle is added only if it is not in the list yet, so it cannot end up there twice.
  if (gEntList->Find(circle) == nullptr) gEntList->Append(circle);
  select.Select(line, 0, 1, 0);
  select.Select(circle, 0, 1, 0);
  xformtools::ForgetXformStep();
  CopyFlag = 1;
  gRotateAngle = 60;
  EXPECT_EQ(RotateAxisStep(c, {0, 0, 1}), 1);
  // CopyFlag is global and is cleared right after the step, before anything else can read it.
  CopyFlag = 0;
  EXPECT_EQ(CountSelected(1), 2) << "the copies are selected";
  EXPECT_NE(line->Header.Selected, 1);
  Window::RedrawAll(1);
  // The redraw is carried through before the window's picture is saved.
  Drain();
  if (const char* folder = std::getenv("ZOL_LOOK_DIR")) {
    EXPECT_EQ(SaveWindowBitmap(std::string(folder) + "/rotated-copy.bmp", wnd), 1);
  }
  select.DeselectAll(0);
  // gSelect points to a local object and must be cleared before that object goes out of scope.
  gSelect = nullptr;
}

}  // namespace
