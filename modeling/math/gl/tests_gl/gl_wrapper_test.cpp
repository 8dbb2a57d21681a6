/*
 * Calls the GL wrappers inside a live context and compares their return values with what glGet and
 * glIsEnabled report, so a wrapper's cached state and the context's real state are both checked.
 * Most tests open a pass first, since that makes the context current and sets its starting state.
 * The light tests also swap gEntList for a local list and rebuild the display lights from it.
 * Later tests share these globals, so the swapped list, the lights and the flags are put back at
 * the end.
 */
#include <GL/gl.h>

#include <array>

#include "cad_entities/core/EntList.h"
#include "display/LightClass.h"
#include "gl_fixture.h"
#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "display/view/ShadedRenderOptions.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

// Read from the context rather than from a wrapper, so a colour that was only remembered and not
// issued does not show up here. Components run from 0 to 1.
std::array<float, 4> CurrentColour() {
  std::array<float, 4> c{};
  glGetFloatv(GL_CURRENT_COLOR, c.data());
  return c;
}

// The width the context really has, which can differ from the last one asked for through
// GL_SetLineWidth.
float LineWidth() {
  GLfloat w = 0;
  glGetFloatv(GL_LINE_WIDTH, &w);
  return w;
}

bool On(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

// With OpenGL switched off, the wrappers leave the live context alone and a
// pass neither starts nor draws.
TEST_F(GLPassTest, WrappersLeaveTheContextAloneWhileOpenGLIsOff) {
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  GL_Control(2, &view, 1);
  // From here the context stays current and only the flag says OpenGL is off, so a wrapper that
  // ignored the flag would visibly change the state read below.
  globals->GLAvailable = 0;
  // Set directly, not through GL_SetColor, to give the red asked for below something different to
  // overwrite.
  glColor4ub(0, 0, 255, 255);
  GL_DisableCap(GL_LIGHTING);
  GL_DisableCap(GL_LINE_STIPPLE);
  GL_EnableCap(GL_DEPTH_TEST);
  LightClass light;
  light.Header.SubType = LightKind::kAmbient;

  EXPECT_EQ(GL_SetLineWidth(5), 0);
  EXPECT_EQ(GL_SetLineStipple(1), 0);
  EXPECT_EQ(GL_SetLightingForMode(3), 0);
  EXPECT_FALSE(GL_SetColor({255, 0, 0}));
  EXPECT_EQ(GL_AddLight(&light), 0);
  GL_SetDepthTest(0);
  const Pt3D line[] = {{-30, 0, 0}, {30, 0, 0}};
  // Drawing answers 1 even while OpenGL is off, whereas starting a pass answers 0.
  EXPECT_EQ(GL_DrawPolyline(line, 2), 1);
  EXPECT_EQ(GL_Control(1, &view, 1), 0);

  EXPECT_EQ(LineWidth(), 1.0f);
  EXPECT_FALSE(On(GL_LINE_STIPPLE));
  EXPECT_FALSE(On(GL_LIGHTING));
  EXPECT_TRUE(On(GL_DEPTH_TEST));
  EXPECT_EQ(CurrentColour(), (std::array<float, 4>{0, 0, 1, 1}));

  globals->GLAvailable = 1;
  // The answer is the previously requested width, 5, although the context was still at 1. The new
  // width then has to reach the context.
  EXPECT_EQ(GL_SetLineWidth(3), 5) << "the width asked while off was kept";
  EXPECT_EQ(LineWidth(), 3.0f);
}

TEST_F(GLPassTest, CachedSwitchesReportThePreviousStateAndChangeOnlyOnce) {
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  // Fixes the starting state, so the first enable below must answer false, whatever the pass left
  // behind.
  GL_DisableCap(GL_BLEND);
  EXPECT_FALSE(GL_EnableCap(GL_BLEND));
  EXPECT_TRUE(GL_EnableCap(GL_BLEND)) << "already on: nothing issued";
  EXPECT_TRUE(On(GL_BLEND));
  EXPECT_TRUE(GL_DisableCap(GL_BLEND));
  EXPECT_FALSE(GL_DisableCap(GL_BLEND));

  // The result is not the lighting state: mode 10 answers 0 with lighting on. Row order matters,
  // because in both rows with result 0 the lighting equals what the row before left: on after mode
  // 5, off after mode 9.
  const struct {
    short mode, result;
    bool lighting;
  } modes[] = {{2, 1, true}, {1, 1, false}, {5, 1, true}, {10, 0, true}, {9, 1, false}, {0, 0, false}};
  for (const auto& m : modes) {
    EXPECT_EQ(GL_SetLightingForMode(m.mode), m.result) << m.mode;
    EXPECT_EQ(On(GL_LIGHTING), m.lighting) << m.mode;
  }
}

// The argument reads backwards: 0 turns blending on and 1 turns it off. While it is on, the alpha
// test is on too and depth writes are off, so blended surfaces do not hide what is drawn behind
// them later.
TEST_F(GLPassTest, BlendingOnlyInsideAPass) {
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  GL_SetBlending(0);
  EXPECT_FALSE(On(GL_BLEND)) << "DrawingInGL is 0";
  globals->DrawingInGL = 1;
  GL_SetBlending(0);
  EXPECT_TRUE(On(GL_BLEND));
  EXPECT_TRUE(On(GL_ALPHA_TEST));
  GLboolean depthWrites = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_EQ(depthWrites, GL_FALSE);
  GL_SetBlending(1);
  EXPECT_FALSE(On(GL_BLEND));
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_EQ(depthWrites, GL_TRUE);
  globals->DrawingInGL = 0;
}

TEST_F(GLPassTest, LightsUseFreeGLLightsUntilNoneIsLeft) {
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  GL_ResetLights();
  const int max = GL_MaxLights();
  // OpenGL guarantees at least eight lights.
  ASSERT_GE(max, 8);
  LightClass ambient, point, line;
  ambient.Header.SubType = LightKind::kAmbient;
  point.Header.SubType = LightKind::kPoint;
  const Pt3D pointAt[1] = {{0, 0, 5}};
  point.AssignPoints(pointAt, 1);
  line.Header.SubType = LightKind::kLine;
  const Pt3D lineAt[2] = {{0, 0, 5}, {5, 0, 5}};
  line.AssignPoints(lineAt, 2);

  EXPECT_EQ(GL_AddLight(&ambient), 1);
  EXPECT_EQ(GL_ModuleState().lightCount, 0u) << "ambient light uses no GL light";
  // Leaves exactly one light free. With eight lights, seven points are added and the line light,
  // which wants one per end, gets the eighth for its first end. It still answers 1, while the next
  // point finds nothing free and answers 0.
  for (int i = 0; i < max - 1; ++i) ASSERT_EQ(GL_AddLight(&point), 1);
  EXPECT_EQ(GL_AddLight(&line), 1);
  EXPECT_EQ(GL_ModuleState().lightCount, static_cast<unsigned>(max)) << "only the first end had a light left";
  EXPECT_EQ(GL_AddLight(&point), 0);
  EXPECT_TRUE(On(GL_LIGHTING));
  EXPECT_TRUE(On(GL_LIGHT0 + max - 1));
  GL_ResetLights();
  EXPECT_FALSE(On(GL_LIGHT0));
  EXPECT_EQ(GL_ModuleState().lightCount, 0u);
}

// A pass is lit by the document's shown lights that are switched on, and
// by a default ambient light (no GL light of its own) when there are none.
TEST_F(GLPassTest, SetupLightsTheDocumentsLightsOnly) {
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  // The document list is global, so it is saved here and put back once the lights have been
  // counted.
  EntListClass* saved = gEntList;
  EntListClass list;
  gEntList = &list;
  const Pt3D at{0, 0, 5}, down{0, 0, -1};
  auto* point = new LightClass(LightKind::kPoint, at, down, 1.0);
  auto* spot = new LightClass(LightKind::kSpot, at, down, 1.0);
  auto* off = new LightClass(LightKind::kPoint, at, down, 1.0);
  // This light and the next two each fail for a different reason: switched off, not shown,
  // deleted. Of the five appended, two remain.
  off->Block.On = 0;
  auto* hidden = new LightClass(LightKind::kPoint, at, down, 1.0);
  hidden->Header.Shown = 0;
  auto* deleted = new LightClass(LightKind::kPoint, at, down, 1.0);
  deleted->Header.Deleted = 2;
  // The casts give the braced list a single element type, which the range loop needs.
  for (EntData* e : {static_cast<EntData*>(point), static_cast<EntData*>(spot), static_cast<EntData*>(off),
                     static_cast<EntData*>(hidden), static_cast<EntData*>(deleted)})
    list.Append(e);
  SetUpDisplayLights(1);
  EXPECT_EQ(GL_ModuleState().lightCount, 2u) << "the point and the spot light";
  // With the list empty the defaults step in: a head light, which takes a GL light, and an ambient
  // one, which does not.
  list.Clear(true);
  SetUpDisplayLights(1);
  EXPECT_EQ(GL_ModuleState().lightCount, 1u) << "the head light; the default ambient light takes no GL light";
  gEntList = saved;
  GL_ResetLights();
}

// Which lights the display list holds, and the default lights it adds.
TEST_F(GLPassTest, DisplayLightListAndItsDefaults) {
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  EntListClass* saved = gEntList;
  EntListClass list;
  gEntList = &list;
  const Pt3D at{0, 0, 5}, down{0, 0, -1};
  // count is the expected length of the display list, defaults included. defaultIndex is where the
  // default ambient light stands in it, or -1 when none was added.
  struct Case {
    const char* what;
    int points, ambientsOff, ambientsOn;
    int count, defaultIndex;
  };
  // An ambient light that is off counts as absent, so the default ambient is still added at 0,
  // ahead of the head light. One that is on suppresses the default but still gets a head light,
  // giving 2. Forty points are cut to 32, leaving no place for a default, and a single point is
  // followed by the default at index 1.
  const Case cases[] = {
      {"no lights", 0, 0, 0, 2, 0},
      {"an ambient light switched off", 0, 1, 0, 2, 0},
      {"an ambient light", 0, 0, 1, 2, -1},
      {"forty point lights", 40, 0, 0, 32, -1},
      {"one point light", 1, 0, 0, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.Clear(true);
    for (int i = 0; i < c.points; ++i) list.Append(new LightClass(LightKind::kPoint, at, down, 0.1));
    for (int i = 0; i < c.ambientsOff + c.ambientsOn; ++i) {
      auto* ambient = new LightClass(LightKind::kAmbient, at, down, 0.5);
      // The first ambientsOff lights made are the ones switched off.
      ambient->Block.On = i < c.ambientsOff ? 0 : 1;
      list.Append(ambient);
    }
    EXPECT_EQ(SetUpDisplayLights(1), c.count);
    EXPECT_EQ(gDisplayLightCount, c.count);
    EXPECT_EQ(gDefaultAmbientIndex, c.defaultIndex);
    // The display list may hold 32 lights while GL has fewer, so the GL count is checked against
    // its own limit.
    EXPECT_LE(GL_ModuleState().lightCount, static_cast<unsigned>(GL_MaxLights()));
    GLfloat ambient[4] = {};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    if (c.defaultIndex >= 0) {
      EXPECT_NEAR(ambient[0], 0.2, 1e-6) << "the default ambient light";
    }
  }
  list.Clear(true);
  SetUpDisplayLights(0);
  ASSERT_EQ(gDisplayLightCount, 2);
  // The sevens are a marker: when the answer is 0, the output must still hold them.
  Pt3D u{7, 7, 7};
  EXPECT_EQ(GetDisplayLightDirection(0, at, &u), 0) << "ambient: no direction";
  EXPECT_EQ(u.x, 7);
  EXPECT_EQ(GetDisplayLightDirection(1, at, &u), 1) << "the head light";
  EXPECT_NEAR(u.Length(), 1, 1e-9);
  // An index past the end of the list answers 0 instead of reading beyond it.
  EXPECT_EQ(GetDisplayLightDirection(5, at, &u), 0);

  auto* line = new LightClass(LightKind::kLine, 1);
  const Pt3D ends[2] = {{0, 0, 5}, {5, 0, 5}};
  line->AssignPoints(ends, 2);
  auto* spot = new LightClass(LightKind::kSpot, at, down, 1.0);
  // Both values lie beyond what OpenGL accepts, so they have to be limited before they are issued.
  // They read back as 180, which means no cone, and 128, the largest exponent.
  spot->Block.ConeAngle = 300;
  spot->Block.BeamDistribution = 500;
  list.Append(line);
  list.Append(spot);
  SetUpDisplayLights(1);
  ASSERT_EQ(gDisplayLightCount, 3) << "line, spot and the default ambient";
  u = Pt3D{7, 7, 7};
  EXPECT_EQ(GetDisplayLightDirection(0, at, &u), 0) << "a line light gives no one direction";
  EXPECT_EQ(u.x, 7);
  // The direction runs from the given point to the light: from the origin to (0, 0, 5) is +z.
  EXPECT_EQ(GetDisplayLightDirection(1, Pt3D{0, 0, 0}, &u), 1);
  EXPECT_NEAR(u.z, 1, 1e-9) << "towards the spot light";
  GLfloat cutOff = 0, exponent = 0;
  // Display indices and GL lights differ: the spot is entry 1 of the list, but the line light
  // before it took GL lights 0 and 1.
  glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, &cutOff);
  glGetLightfv(GL_LIGHT2, GL_SPOT_EXPONENT, &exponent);
  EXPECT_EQ(cutOff, 180.f) << "the spot after the line light's two ends";
  EXPECT_EQ(exponent, 128.f);
  list.Clear(true);
  gEntList = saved;
  GL_ResetLights();
}

// Setting a plane on stores it for a later pass, which loads it only if the render options ask for
// clip planes. Switching it off acts at once, without another pass.
TEST_F(GLPassTest, ClipPlanesAreLoadedByTheNextPassOnlyWhenAskedFor) {
  const double plane[4] = {1, 0, 0, 0};
  GL_SetClipPlane(0, plane, 1);
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  EXPECT_FALSE(GL_IsClipPlaneEnabled(0)) << "no shaded render options";
  ShadedRenderOptions options;
  options.UseClipPlanes = 1;
  gRenderOptions = &options;
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  // The options are a local, so the global pointer is cleared as soon as the pass has used them.
  gRenderOptions = nullptr;
  EXPECT_TRUE(GL_IsClipPlaneEnabled(0));
  EXPECT_FALSE(GL_IsClipPlaneEnabled(1));
  GL_SetClipPlane(0, plane, 0);
  EXPECT_FALSE(GL_IsClipPlaneEnabled(0));
}

// A corner with a zero normal is repaired in the caller's array and marks the
// rest of the list in the warning colour; the next list starts in the
// current colour again.
TEST_F(GLPassTest, DegenerateFacetNormalsAreRepairedAndMarked) {
  ASSERT_EQ(GL_Control(1, &view, 3), 1);
  globals->DrawingInGL = 1;
  GL_SetColor({0, 255, 0});
  const DPt3D vertices[] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
  DPt3D normals[] = {{0, 0, 1}, {0, 0, 0}};
  FacetRecord facet;
  facet.vertex[0] = 0, facet.vertex[1] = 1, facet.vertex[2] = 2, facet.vertex[3] = 3;
  // Corner 1 uses the zero normal; the other three share the good one.
  facet.normal[0] = 0, facet.normal[1] = 1, facet.normal[2] = 0, facet.normal[3] = 0;
  EXPECT_EQ(GL_DrawFacets(&facet, 1, vertices, 4, normals, 0, 0, 3, nullptr, 0), 1);
  EXPECT_EQ(normals[1].z, 1.0f);
  const auto marked = CurrentColour();
  // Red at 1 with green at 10/255 is the warning colour, clearly apart from the pure green set
  // above.
  EXPECT_EQ(marked[0], 1.0f);
  EXPECT_NEAR(marked[1], 10 / 255.0f, 1e-6);

  // The same facet now has its repaired normal, so nothing is marked and green comes back.
  EXPECT_EQ(GL_DrawFacets(&facet, 1, vertices, 4, normals, 0, 0, 3, nullptr, 0), 1);
  EXPECT_EQ(CurrentColour()[1], 1.0f) << "current colour restored";
  EXPECT_EQ(GL_DrawFacets(nullptr, 1, vertices, 4, normals, 0, 0, 3, nullptr, 0), 0);
  globals->DrawingInGL = 0;
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLPassTest, ShadedPrimitivesDrawWithoutErrors) {
  ASSERT_EQ(GL_Control(1, &view, 3), 1);
  globals->DrawingInGL = 1;
  GL_SetColor({0, 0, 0});
  const DPt3D triangles[] = {{-20, -20, 0}, {0, -20, 0}, {-20, 0, 0}};
  const DPt3D normals[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  const RGBColor colours[] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(GL_DrawTriangleArrays(3, triangles, normals, colours, 1), 1);
  EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY)) << "client arrays are switched off again";
  GL_DrawArrowGlyph({10, 5, 0}, {1, 0, 0}, {0, 10, 0}, 1);
  GL_DrawTurnArrowGlyph({15, -15, 0}, {0, 0, 1}, {1, 0, 0}, 5);
  GL_DrawBitmapMarker(12, {0, 20, 0});
  GL_DrawPointMarker(6, {25, 20, 0});
  Pt3D start{-30, 20, 0};
  GL_DrawDotRow(4, &start, {2, 0, 0});
  // Four steps of 2 from -30 end at -22. The caller's point is moved, so another row could
  // continue from there.
  EXPECT_NEAR(start.x, -22, 1e-9) << "the start moved four steps on";
  EXPECT_FALSE(On(GL_BLEND)) << "glyph attributes restored";
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  GL_Control(2, &view, 3);
  globals->DrawingInGL = 0;
  // Column 15, row 41 is about (-16.5, -17.5) in the model. The triangle's long side is x + y =
  // -20, and -34 lies well inside it.
  EXPECT_EQ(Pixel(kWidth / 2 - 17, kHeight / 2 + 17), 0u) << "lower-left triangle filled in black";
  EXPECT_EQ(Pixel(kWidth - 2, 1), 0xFFFFFFu);
}

}  // namespace
