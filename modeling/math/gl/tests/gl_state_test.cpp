#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cad_entities/core/AppContext.h"
#include "display/LightClass.h"
#include "display/view/View.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"
#include "math/gl/ViewportSubRect.h"

namespace {

class GLStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = std::make_unique<AppContext>();
    globals = context_.get();
    saved_ = GL_ModuleState();
  }
  void TearDown() override {
    GL_ModuleState() = saved_;
    globals = nullptr;
  }
  std::unique_ptr<AppContext> context_;
  GLContextState saved_;
};

TEST(GLAlpha, PercentToAlphaTruncatesInDouble) {
  const struct {
    float percent;
    int alpha;
  } cases[] = {{0, 255}, {20, 204}, {75, 63}, {80, 50}, {100, 0}};
  for (const auto& c : cases) EXPECT_EQ(GL_AlphaOfPercent(c.percent), c.alpha) << c.percent;
}

TEST_F(GLStateTest, PresetsChangeTheCurrentAlphaOnlyWhenSelected) {
  GL_SetFaceTransparencyPercent(20);
  EXPECT_EQ(GL_GetCurrentAlpha(), 204);
  GL_SetTransparencyPercent(80);
  GL_SetSPTransparencyPercent(75);
  EXPECT_EQ(GL_GetCurrentAlpha(), 204);
  EXPECT_FLOAT_EQ(GL_GetSPTransparencyAlpha(), 63.0f);
  GL_UseClipPlaneTransparency();
  EXPECT_EQ(GL_GetCurrentAlpha(), 50);
  GL_UseSPTransparency();
  EXPECT_EQ(GL_GetCurrentAlpha(), 63);
  GL_UseObjectTransparency();
  EXPECT_EQ(GL_GetCurrentAlpha(), 204);
}

TEST_F(GLStateTest, EntriesAnswerZeroWhileOpenGLIsUnavailable) {
  globals->GLAvailable = 0;
  LightClass light;
  light.Header.SubType = LightKind::kPoint;
  const Pt3D lightAt[1] = {{1, 2, 3}};
  light.AssignPoints(lightAt, 1);
  const Pt3D p{1, 1, 1};
  EXPECT_EQ(GL_Control(1, nullptr, 1), 0);
  EXPECT_EQ(GL_Control(4, nullptr, 1), 0);
  EXPECT_EQ(GL_ModuleState().noFinish, 0);
  EXPECT_EQ(GL_SetLineStipple(1), 0);
  EXPECT_EQ(GL_SetLightingForMode(3), 0);
  EXPECT_EQ(GL_Translate(nullptr, p, 1), 0);
  EXPECT_FALSE(GL_SetColor({1, 2, 3}));
  EXPECT_EQ(GL_GetCurrentColor(), (RGBColor{0, 0, 0})) << "a refused colour is not remembered";
  EXPECT_EQ(GL_MaxLights(), 0);
  EXPECT_EQ(GL_AddLight(&light), 0);
  EXPECT_FALSE(GL_DrawPointMarker(4, p));
  EXPECT_EQ(GL_DrawFacets(nullptr, 0, nullptr, 0, nullptr, 0, 0, 3, nullptr, 0), 0);
  EXPECT_EQ(GL_SetLineWidth(5), 0);
  EXPECT_EQ(GL_ModuleState().lineWidth, 5) << "the width is stored all the same";
}

TEST_F(GLStateTest, ControlOperations) {
  globals->GLAvailable = 1;
  EXPECT_EQ(GL_Control(4, nullptr, 0), 1);
  EXPECT_EQ(GL_ModuleState().noFinish, 1);
  EXPECT_EQ(GL_Control(5, nullptr, 0), 1);
  EXPECT_EQ(GL_ModuleState().noFinish, 0);
  EXPECT_EQ(GL_Control(3, nullptr, 0), 1);
  EXPECT_EQ(GL_Control(9, nullptr, 0), 1) << "unknown operations do nothing";
}

TEST_F(GLStateTest, NoPassWithoutAWindowOrWhileStarting) {
  globals->GLAvailable = 1;
  ViewClass view;
  GL_SetCurrentWindow(0);
  GL_SetStarting(0);
  EXPECT_EQ(GL_Control(1, &view, 1), 0) << "no current window and no MDI client";
  GL_SetCurrentWindow(12345);
  GL_SetStarting(1);
  EXPECT_EQ(Init3DDraw(&view, 1), 0);
}

TEST_F(GLStateTest, StartLibrarySetsAvailabilityAndFreesClipPlanes) {
  GL_ModuleState().clipPlanes[2].state = 0;
  EXPECT_EQ(GL_StartLibrary(nullptr), 1);
  EXPECT_EQ(globals->GLAvailable, 1);
  for (const ClipPlaneSlot& slot : GL_ModuleState().clipPlanes) EXPECT_EQ(slot.state, -1);
}

TEST_F(GLStateTest, ClipPlaneSlots) {
  const double plane[4] = {1, 0, 0, -2};
  GL_SetClipPlane(3, plane, 1);
  EXPECT_EQ(GL_ModuleState().clipPlanes[3].state, 0);
  EXPECT_EQ(GL_ModuleState().clipPlanes[3].plane[3], -2);
  GL_SetClipPlane(6, plane, 1);  // out of range: ignored
  GL_SetClipPlane(9, plane, 0);  // any index clears all six
  for (const ClipPlaneSlot& slot : GL_ModuleState().clipPlanes) {
    EXPECT_EQ(slot.state, -1);
    EXPECT_EQ(slot.plane[3], 0);
  }
}

TEST(GLLightAttenuation, ByCode) {
  const struct {
    short code;
    float c, l, q;
  } cases[] = {{1, 1, 0, 0}, {2, 0, 1, 0}, {4, 0, 1, 0}, {3, 0, 0, 1}, {5, 0, 0, 1}, {0, 7, 7, 7}, {6, 7, 7, 7}};
  for (const auto& t : cases) {
    float c = 7, l = 7, q = 7;
    GL_AttenuationFactors(t.code, &c, &l, &q);
    EXPECT_EQ(c, t.c) << t.code;
    EXPECT_EQ(l, t.l) << t.code;
    EXPECT_EQ(q, t.q) << t.code;
  }
}

TEST(GLLightSpotValues, ClampedToWhatOpenGLTakes) {
  const struct {
    double cone, cutOff;
  } cones[] = {{45, 22.5}, {0, 0}, {-10, 0}, {179.9, 89.95}, {180, 180}, {200, 180}, {720, 180}};
  for (const auto& t : cones) EXPECT_DOUBLE_EQ(GL_SpotCutOff(t.cone), t.cutOff) << t.cone;
  const struct {
    double beam, exponent;
  } beams[] = {{1, 1}, {0, 0}, {-3, 0}, {128, 128}, {129, 128}, {1e9, 128}};
  for (const auto& t : beams) EXPECT_DOUBLE_EQ(GL_SpotExponent(t.beam), t.exponent) << t.beam;
  EXPECT_DOUBLE_EQ(GL_SpotCutOff(std::nan("")), 0);
  EXPECT_DOUBLE_EQ(GL_SpotExponent(std::nan("")), 0);
}

TEST(GLViewportSubRect, ClippingAgainstTheWindow) {
  const int w = 200, h = 100;
  // Wholly outside: a 1 x 1 viewport and no clipping fractions.
  for (auto r : {GL_ClipSubRect(250, 10, 300, 50, w, h), GL_ClipSubRect(-50, 10, -10, 50, w, h),
                 GL_ClipSubRect(10, 150, 50, 180, w, h)}) {
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.width, 1);
    EXPECT_EQ(r.height, 1);
  }
  const ClippedSubRect inside = GL_ClipSubRect(20, 10, 120, 60, w, h);
  ASSERT_TRUE(inside.valid);
  EXPECT_EQ(inside.x, 20);
  EXPECT_EQ(inside.y, 40);  // y up: h - y1
  EXPECT_EQ(inside.width, 100);
  EXPECT_EQ(inside.height, 50);
  EXPECT_EQ(inside.fL + inside.fR + inside.fT + inside.fB, 0.0);

  // Past the right and bottom edges: clamped to w - 1 and h - 1.
  const ClippedSubRect past = GL_ClipSubRect(100, 50, 299, 149, w, h);
  ASSERT_TRUE(past.valid);
  EXPECT_EQ(past.width, 99);
  EXPECT_EQ(past.height, 49);
  EXPECT_DOUBLE_EQ(past.fR, 100.0 / 199.0);
  EXPECT_DOUBLE_EQ(past.fB, 50.0 / 99.0);
  // Before the left and top edges.
  const ClippedSubRect before = GL_ClipSubRect(-100, -50, 100, 50, w, h);
  ASSERT_TRUE(before.valid);
  EXPECT_DOUBLE_EQ(before.fL, 0.5);
  EXPECT_DOUBLE_EQ(before.fT, 0.5);
  EXPECT_EQ(before.x, 0);
}

TEST_F(GLStateTest, DotRowOutsideAPassLeavesTheStart) {
  globals->DrawingInGL = 0;
  Pt3D start{1, 2, 3};
  GL_DrawDotRow(5, &start, {1, 0, 0});
  EXPECT_EQ(start.x, 1);
}

}  // namespace
