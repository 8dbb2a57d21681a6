// The OpenGL way of the redraw in a real pass: the annotation pass after the
// scene, the clip planes of clipping surfaces, and the depth test the passes
// leave behind.
#include <GL/gl.h>

#include <map>
#include <string>
#include <vector>

#include "cad_entities/core/draw/ClipSurfaces.h"
#include "cad_entities/core/draw/ViewRedraw.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntRedrawInfo.h"
#include "display/view/ShadedRenderOptions.h"
#include "math/gl/GLState.h"
#include "math/gl/tests_gl/gl_fixture.h"

using zoltest::GLPassTest;

namespace {

std::vector<std::string> gDrawn;

class Recorder : public EntData, public EntRedrawInfo {
 public:
  Recorder(const char* name, int kind, short font) : name_(name), font_(font) { Header.SetKind(kind); }
  void DrawGeometry(short) override { gDrawn.push_back(name_); }
  short GetFontIndex() const override { return font_; }

 private:
  std::string name_;
  short font_;
};

class GLRedrawTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    if (IsSkipped()) return;
    gEntList = &list_;
    gShadedOptions = &options_;
    gDrawn.clear();
  }
  void TearDown() override {
    list_.Clear(true);
    gEntList = nullptr;
    gShadedOptions = nullptr;
    SetClipSurfaceSetup({});
    GLPassTest::TearDown();
  }
  Recorder* Add(const char* name, int kind, short font = -1) {
    auto* e = new Recorder(name, kind, font);
    list_.Append(e);
    return e;
  }
  EntListClass list_;
  ShadedRenderOptions options_;
};

TEST_F(GLRedrawTest, AnnotationsFollowEveryScene) {
  Add("line", EntKind::kLine);
  Add("device text", EntKind::kText, 3);
  Add("stroke text", EntKind::kText, kStrokeFontIndex);
  options_.ZBufCurves = 1;
  // However fast the scene is drawn, its texts and fills are not lost.
  for (int pass = 0; pass < 3; ++pass) {
    view.RedrawInMode(1, 0, 1, nullptr);
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"line", "stroke text", "device text"})) << "redraw " << pass;
    gDrawn.clear();
  }
  EXPECT_EQ(options_.DisplayMode, 16);
  EXPECT_EQ(globals->DrawingInGL, 0) << "3D drawing is off after the frame";
}

std::map<const EntData*, int> gPlaneIndex;

TEST_F(GLRedrawTest, TheFirstSixClippingSurfacesGetThePlanes) {
  ClipSurfaceSetup setup;
  setup.clips = [](const EntData*, Pt3D* direction) {
    *direction = {0, 0, 1};
    return true;
  };
  setup.storeIndex = [](EntData* surface, int index) { gPlaneIndex[surface] = index; };
  SetClipSurfaceSetup(setup);
  gPlaneIndex.clear();
  std::vector<EntData*> surfaces;
  for (int i = 0; i < 8; ++i) {
    Recorder* s = Add("clip", EntKind::kSurface);
    s->Header.SubType = 10;
    const Pt3D origin{0, 0, static_cast<double>(i)};
    s->AssignPoints(&origin, 1);
    surfaces.push_back(s);
  }
  surfaces[1]->Header.SetBits(EntBits::kDrawingViewMark);  // kept for drawing views only
  Add("plain surface", EntKind::kSurface)->AssignPoints(&view.target, 1);

  EXPECT_EQ(SetupClipPlanes(), 6);
  const int expected[] = {0, -1, 1, 2, 3, 4, 5, -1};
  for (int i = 0; i < 8; ++i) {
    const auto found = gPlaneIndex.find(surfaces[static_cast<std::size_t>(i)]);
    EXPECT_EQ(found == gPlaneIndex.end() ? -1 : found->second, expected[i]) << "surface " << i;
  }

  options_.UseClipPlanes = 1;
  ASSERT_EQ(GL_Control(1, &view, 16), 1);
  EXPECT_TRUE(GL_IsClipPlaneEnabled(5));
  double plane[4] = {};
  glGetClipPlane(GL_CLIP_PLANE0 + 2, plane);
  EXPECT_DOUBLE_EQ(plane[2], -1) << "the normal is the surface's direction reversed";
  GL_Control(2, &view, 16);

  list_.Clear(true);
  EXPECT_EQ(SetupClipPlanes(), 0);
  view.RedrawInMode(16, 0, 0, nullptr);
  EXPECT_FALSE(SceneHasNoClipPlanes()) << "the no-clip state of before the redraw comes back";
}

TEST_F(GLRedrawTest, CurvesOnTopAndTheOverlaysGiveTheDepthTestBack) {
  ASSERT_EQ(GL_Control(1, &view, 16), 1);
  globals->DrawingInGL = 1;
  for (bool on : {true, false}) {
    GL_SetDepthTest(on ? 1 : 0);
    DrawCurvesOnTop();
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, on) << "curves on top";
    view.DrawAxisTriad(1, 20, 20);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, on) << "triad";
    view.DrawSunCompass(1, -1, -1);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, on) << "sun compass";
  }
  globals->DrawingInGL = 0;
  GL_Control(2, &view, 16);
}

}  // namespace
