// The OpenGL way of the redraw in a real pass: the annotation pass after the
// scene, the clip planes of clipping surfaces, and the depth test the passes
// leave behind.
#include <GL/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/draw/ClipSurfaces.h"
#include "cad_entities/core/draw/ViewRedraw.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntRedrawInfo.h"
#include "display/ModelSun.h"
#include "display/ScopedDC.h"
#include "display/view/ShadedRenderOptions.h"
#include "math/gl/GLState.h"
#include "math/gl/tests_gl/gl_fixture.h"
#include "preferences/DrawingPrefs.h"

using zoltest::GLPassTest;

namespace {

// Names in the order their DrawGeometry calls came. The recorders share it, so a test must empty
// it before a redraw whose order it compares.
std::vector<std::string> gDrawn;

// Stands in for an entity and notes its name instead of drawing, so tests built on it check the
// order of calls and not pixels. It carries a font index because texts go to different passes by
// their font.
class Recorder : public EntData, public EntRedrawInfo {
 public:
  Recorder(const char* name, int kind, short font) : name_(name), font_(font) { Header.SetKind(kind); }
  void DrawGeometry(short) override { gDrawn.push_back(name_); }
  short GetFontIndex() const override { return font_; }

 private:
  std::string name_;
  short font_;
};

// Derives from CurveClass, unlike Recorder, so the redraw meets a real curve object. It notes the
// fixed name "curve", and a second pass over the same curve shows up as a second entry.
class CurveRecorder : public CurveClass {
 public:
  CurveRecorder() { Header.SetKind(EntKind::kSpline); }
  void DrawGeometry(short) override { gDrawn.push_back("curve"); }
};

class GLRedrawTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    // A skip here keeps the test body from running, but TearDown still runs and must cope with the
    // globals never having been set.
    if (IsSkipped()) return;
    gEntList = &list_;
    gRenderOptions = &options_;
    gDrawn.clear();
  }
  void TearDown() override {
    list_.Clear(true);
    gEntList = nullptr;
    gRenderOptions = nullptr;
    // An empty setup takes away the callbacks a test installed, so they don't reach the next test.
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
  // Added last but expected second: a stroke font's text is drawn with the scene, while the device
  // text waits for the annotation pass after it.
  Add("stroke text", EntKind::kText, kStrokeFontIndex);
  options_.ZBufCurves = 1;
  // However fast the scene is drawn, its texts and fills are not lost.
  for (int pass = 0; pass < 3; ++pass) {
    view.RedrawInMode(1, 0, 1, nullptr);
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"line", "stroke text", "device text"})) << "redraw " << pass;
    gDrawn.clear();
  }
  EXPECT_EQ(options_.CurrentMode, 16);
  EXPECT_EQ(globals->DrawingInGL, 0) << "3D drawing is off after the frame";
}

TEST_F(GLRedrawTest, CurvesGoOverTheSceneAgainOnlyWhereSomethingCouldCoverThem) {
  struct Case {
    const char* what;
    bool cover, curve, depthTestedCurves;
    // Expected calls in order; a second "curve" is the pass that draws curves again over the
    // scene.
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {"a body and a curve", true, true, false, {"body", "curve", "curve"}},
      {"curves take the depth test", true, true, true, {"body", "curve"}},
      {"a curve alone", false, true, false, {"curve"}},
      {"a body alone", true, false, false, {"body"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_.Clear(true);
    if (c.cover) Add("body", EntKind::kUnclassed);
    if (c.curve) list_.Append(new CurveRecorder);
    options_.ZBufCurves = c.depthTestedCurves ? 1 : 0;
    gDrawn.clear();
    view.RedrawInMode(16, 0, 0, nullptr);
    EXPECT_EQ(gDrawn, c.drawn);
  }
}

// Filled by the storeIndex callback. A surface without an entry counts as -1 in the comparison,
// the same as one that had -1 stored.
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
    // Each surface gets its own height, z = 0 to 7, under the one shared direction.
    const Pt3D origin{0, 0, static_cast<double>(i)};
    s->AssignPoints(&origin, 1);
    surfaces.push_back(s);
  }
  surfaces[1]->Header.SetBits(EntBits::kDrawingViewMark);  // kept for drawing views only
  Add("plain surface", EntKind::kSurface)->AssignPoints(&view.target, 1);

  EXPECT_EQ(SetupClipPlanes(), 6);
  // The marked surface 1 uses up no index, so surface 2 gets plane 1 and surface 6 gets plane 5,
  // the last of the six. Surface 7 is left without one.
  const int expected[] = {0, -1, 1, 2, 3, 4, 5, -1};
  for (int i = 0; i < 8; ++i) {
    const auto found = gPlaneIndex.find(surfaces[static_cast<std::size_t>(i)]);
    EXPECT_EQ(found == gPlaneIndex.end() ? -1 : found->second, expected[i]) << "surface " << i;
  }

  options_.UseClipPlanes = 1;
  ASSERT_EQ(GL_Control(1, &view, 16), 1);
  EXPECT_TRUE(GL_IsClipPlaneEnabled(5));
  double plane[4] = {};
  // Plane 2 belongs to surface 3. OpenGL hands the plane back in eye coordinates, so comparing z
  // with the model direction relies on a view that looks straight down the z axis.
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
    // Both states are tried, because code that simply switched the test on at its end would pass
    // with the first alone.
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

TEST_F(GLRedrawTest, TheGridLeavesTheDepthBufferToWhatIsDrawnOverIt) {
  zolGridPrefsGroup grid;
  grid.GridDX = grid.GridDY = grid.SnapDX = grid.SnapDY = 8;
  grid.GridColor = {255, 0, 0};
  grid.GridOn = 1;
  gGridPrefs = &grid;
  CPClass plane(0);
  ASSERT_EQ(GL_Control(1, &view, 16), 1);
  globals->DrawingInGL = 1;
  plane.DrawGrid();
  EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
  GLboolean writing = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &writing);
  EXPECT_EQ(writing, GL_TRUE) << "depth writes come back after the grid";
  // The grid line x = 0 runs down column 31; OpenGL rows count from the bottom.
  float depth = 0;
  // Row 10 from the top lies near y = 13.5, between the grid lines at 8 and 16, so only the line x
  // = 0 crosses this pixel. Depth 1 is the far end of the range: the grid left its colour here but
  // no depth.
  glReadPixels(31, zoltest::kHeight - 1 - 10, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_FLOAT_EQ(depth, 1.0f) << "a line on the grid's plane never loses the depth test to it";
  globals->DrawingInGL = 0;
  GL_Control(2, &view, 16);
  EXPECT_EQ(Pixel(31, 10), 0xFF0000u) << "the grid itself is drawn";
  gGridPrefs = nullptr;
}

TEST_F(GLRedrawTest, TheSunCompassIsDrawnWhileTheSunIsOnAndAsksForIt) {
  // Its south arm reaches into the window's top from the default place 70
  // pixels above the bottom.
  auto picture = [this] {
    // A block of 20 by 14 pixels, 280 in all, compared as a whole, so one changed pixel is enough
    // to tell the pictures apart.
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 14; ++y)
      for (int x = 36; x < 56; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  // The compass goes over the shown picture through the window's device.
  const plat::Dc dc = plat::GetDC(window);
  auto device = std::make_unique<ScopedDC>(dc);
  // The reference picture, taken before a sun is published.
  view.RedrawInMode(16, 0, 0, nullptr);
  const std::vector<std::uint32_t> without = picture();
  struct Case {
    bool on, compass, drawn;
  };
  // Only the first case has both the sun on and the compass asked for; either one alone must leave
  // the reference picture unchanged.
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    ModelSunLight sun;
    sun.isOn = c.on;
    sun.drawCompass = c.compass;
    PublishModelSunLight(&sun);
    view.RedrawInMode(16, 0, 0, nullptr);
    // The sun lives for one turn of the loop, so it is withdrawn before the turn ends.
    PublishModelSunLight(nullptr);
    EXPECT_EQ(picture() != without, c.drawn) << "on " << c.on << ", compass " << c.compass;
  }
  // The wrapper goes first, while the device context it was built on is still held.
  device.reset();
  plat::ReleaseDC(window, dc);
}

}  // namespace
