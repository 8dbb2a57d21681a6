// A solid with a hole shaded in a real OpenGL pass, seen from above and to
// the side: faces of different orientation take different shades under the
// view's head light, its visible edges are drawn whole and what lies behind
// its faces stays hidden.
#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/LightClass.h"
#include "display/ShadedDraw.h"
#include "display/view/ShadedRenderOptions.h"
#include "kernel/Booleans.h"
#include "kernel/Primitives.h"
#include "math/gl/GLState.h"
#include "math/gl/tests_gl/gl_fixture.h"
#include "preferences/DisplayPrefs.h"

using zoltest::GLPassTest;

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFFu;
constexpr RGBColor kFaceBlue{90, 110, 230};
constexpr RGBColor kEdgeGreen{0, 255, 0};
constexpr std::uint32_t kEdgePixel = 0x00FF00u;

class ShadedSolidTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    if (IsSkipped()) return;
    InstallEntityDrawing();
    GL_SetLightSetup(SetupGLLights);
    ASSERT_EQ(KernelStart(), 1);
    gEntList = &list_;
    // A block 40 by 30 by 10 with a hole of radius 6 through it, seen from
    // the front right above.
    kern::BodyPtr block, hole;
    ASSERT_TRUE(kern::Block({-20, -15, -5}, {20, 15, 5}, block).ok());
    ASSERT_TRUE(kern::CylinderCone({0, 0, -8}, {0, 0, 8}, 6, 1, 6, nullptr, hole).ok());
    ASSERT_TRUE(kern::Subtract(*hole, *block).ok());
    solid_ = new SolidClass;
    ReplaceAcisEntity(solid_, block.release(), 0);
    solid_->Header.Pen.Color = kFaceBlue;
    zolDisplayPrefsGroup::KindRecord edges;
    edges.edgeMode = 3;
    edges.edgeColor = kEdgeGreen;
    prefs_.SetRecord(EntKind::kSolid, edges);
    gDisplayPrefs = &prefs_;
    options_.DisplayMode = 3;
    gShadedOptions = &options_;
    list_.Append(solid_);
    view.eye = {40, -60, 50};
    view.target = {0, 0, 0};
    view.up = {0, 0, 1};
    // The depth range comes from the box of the model, which holds the
    // block with room to spare.
    for (int i = 0; i < 3; ++i) {
      globals->ModelBoundsMin[i] = -40;
      globals->ModelBoundsMax[i] = 40;
    }
    globals->ModelBoundsValid = 1;
  }
  void TearDown() override {
    gDisplayPrefs = nullptr;
    gShadedOptions = nullptr;
    GL_SetLightSetup(nullptr);
    SetShadedPass(false);
    if (globals) globals->DrawingInGL = 0;
    SetEntityDrawing({});
    list_.Clear(true);
    gEntList = nullptr;
    GLPassTest::TearDown();
  }
  void DrawShaded() {
    ASSERT_EQ(GL_Control(1, &view, 3), 1);
    globals->DrawingInGL = 1;
    SetShadedPass(true);
    solid_->DrawGeometry(1);
    SetShadedPass(false);
    GL_Control(2, &view, 3);
    globals->DrawingInGL = 0;
  }
  std::uint32_t PixelAt(const Pt3D& p) const {
    short x = 0, y = 0;
    ViewClass::ModelToScreen3D(&view, p, &x, &y);
    return Pixel(x, y);
  }
  // Whether an edge pixel lies within a pixel of the point's.
  bool EdgeNear(const Pt3D& p) const {
    short x = 0, y = 0;
    ViewClass::ModelToScreen3D(&view, p, &x, &y);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Pixel(x + dx, y + dy) == kEdgePixel) return true;
    return false;
  }
  EntListClass list_;
  zolDisplayPrefsGroup prefs_;
  ShadedRenderOptions options_;
  SolidClass* solid_ = nullptr;
};

TEST_F(ShadedSolidTest, FacesOfDifferentOrientationTakeDifferentShades) {
  DrawShaded();
  const std::uint32_t top = PixelAt({-12, -8, 5}), front = PixelAt({-8, -15, 0}), side = PixelAt({20, 5, 0});
  for (const std::uint32_t face : {top, front, side}) {
    EXPECT_NE(face, kBackground);
    EXPECT_NE(face, kEdgePixel);
    EXPECT_NE(face, 0u) << "lit, not black";
  }
  EXPECT_NE(top, front);
  EXPECT_NE(top, side);
  EXPECT_NE(front, side);
}

TEST_F(ShadedSolidTest, VisibleEdgesAreWholeAndHiddenEdgesStayHidden) {
  DrawShaded();

  constexpr double kPi = 3.14159265358979323846;
  for (int i = 0; i <= 12; ++i) {
    const double x = -18 + 3 * i;
    EXPECT_TRUE(EdgeNear({x, -15, 5})) << "front top edge at x " << x;
  }
  for (int i = 0; i < 16; ++i) {
    const double a = 2 * kPi * i / 16;
    EXPECT_TRUE(EdgeNear({6 * std::cos(a), 6 * std::sin(a), 5})) << "rim of the hole at " << i << "/16";
  }
  // The bottom edge at the back and the bottom rim of the hole lie behind
  // the top face and the wall of the hole.
  for (const double x : {-19.0, -17.0, 2.0, 5.0, 8.0})
    EXPECT_NE(PixelAt({x, 15, -5}), kEdgePixel) << "back bottom edge at x " << x;
  for (int i = 0; i <= 4; ++i) {
    const double a = kPi * (0.25 + 0.125 * i);
    EXPECT_NE(PixelAt({6 * std::cos(a), 6 * std::sin(a), -5}), kEdgePixel) << "bottom rim at " << i << "/4";
  }
}

}  // namespace
