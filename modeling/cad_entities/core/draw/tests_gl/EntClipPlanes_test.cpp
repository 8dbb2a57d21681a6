// Clip planes around an entity's drawing, and the selection handles of a
// selected entity, in a real OpenGL pass.
#include <GL/gl.h>

#include "cad_entities/core/draw/ClipSurfaces.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "math/gl/GLState.h"
#include "math/gl/tests_gl/gl_fixture.h"
#include "preferences/DrawingPrefs.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

const double kPlane[4] = {1, 0, 0, 0};

int gClipPlaneOfSurface = -1;
int ClipPlaneOf(const EntData*) { return gClipPlaneOfSurface; }

class EntClipPlanesTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    InstallEntityDrawing();
    if (IsSkipped()) return;
    gEntList = &list_;
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
  }
  void TearDown() override {
    if (globals) globals->DrawingInGL = 0;
    SetClipSurfacePlaneQuery(nullptr);
    SetEntityDrawing({});
    list_.Clear(true);
    gEntList = nullptr;
    GLPassTest::TearDown();
  }
  EntListClass list_;
};

TEST_F(EntClipPlanesTest, SavedPlanesAreEnabledAgain) {
  GL_SetClipPlane(0, kPlane, 1);
  GL_SetClipPlane(2, kPlane, 1);
  GL_EnableClipPlane(0);
  GL_EnableClipPlane(2);
  EntData::SaveClipPlanes(true);
  GL_DisableClipPlane(0);
  GL_DisableClipPlane(2);
  EntData::SaveClipPlanes(false);
  EXPECT_TRUE(GL_IsClipPlaneEnabled(0));
  EXPECT_FALSE(GL_IsClipPlaneEnabled(1)) << "a plane that was off stays off";
  EXPECT_TRUE(GL_IsClipPlaneEnabled(2));
  GL_SetClipPlane(0, kPlane, 0);
}

TEST_F(EntClipPlanesTest, ClippingSurfacesLetAnUnselectedEntityThrough) {
  auto* surface = new EntData;
  surface->Header.SetKind(EntKind::kSurface);
  surface->Header.SubType = 10;
  list_.Append(surface);
  auto* line = new EntData;
  line->Header.SetKind(EntKind::kLine);
  list_.Append(line);
  GL_SetClipPlane(1, kPlane, 1);
  GL_EnableClipPlane(1);
  SetClipSurfacePlaneQuery(ClipPlaneOf);
  gClipPlaneOfSurface = 1;

  line->Header.Selected = 1;
  line->DisableClipPlanes();
  EXPECT_TRUE(GL_IsClipPlaneEnabled(1)) << "a selected entity is drawn clipped";
  line->Header.Selected = 0;
  surface->Header.Shown = 0;
  line->DisableClipPlanes();
  EXPECT_TRUE(GL_IsClipPlaneEnabled(1)) << "a hidden surface does not clip";
  surface->Header.Shown = 1;
  line->DisableClipPlanes();
  EXPECT_FALSE(GL_IsClipPlaneEnabled(1));
  GL_SetClipPlane(0, kPlane, 0);
}

// A selected line across the view: its handles are 5 by 5 squares at its
// ends, drawn only while selection is not shown by colour.
TEST_F(EntClipPlanesTest, SelectedEntitiesShowHandlesUnlessSelectionIsShownByColour) {
  auto* line = new EntData;
  line->Header.SetKind(EntKind::kLine);
  const Pt3D points[] = {{-20, 0, 0}, {20, 0, 0}};
  line->AssignPoints(points, 2);
  line->Header.Selected = 1;
  list_.Append(line);
  zolSelectPrefsGroup prefs;
  prefs.SelectColor = {0, 0, 0};
  gSelectPrefs = &prefs;
  const int y = kHeight / 2;
  const int handleX = kWidth / 2 - 20;
  for (std::int16_t byColour : {0, 1}) {
    prefs.SelectByColor = byColour;
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    line->Draw(1);
    GL_Control(2, &view, 1);
    EXPECT_EQ(Pixel(handleX - 1, y) != 0xFFFFFFu, byColour == 0) << "selection by colour " << byColour;
  }
  gSelectPrefs = nullptr;
}

}  // namespace
