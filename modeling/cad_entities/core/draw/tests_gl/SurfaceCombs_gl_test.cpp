// A kernel surface's curvature combs in a real OpenGL pass: switched on by
// its display flag bit 1, teeth along the surface normal of a length of the
// comb scale times the curvature.
#include <memory>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Measure.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "math/gl/tests_gl/gl_fixture.h"

using zoltest::GLPassTest;

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFFu;

// Model (x, y) of the view's window -32 ... 32 by -24 ... 24 as a pixel.
constexpr int PixelX(double x) { return static_cast<int>(x + 32); }
constexpr int PixelY(double y) { return static_cast<int>(24 - y); }

class SurfaceCombsTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    InstallEntityDrawing();
    if (IsSkipped()) return;
    ASSERT_EQ(KernelStart(), 1);
    // The side of a cylinder of radius 5 about the z axis, seen from above.
    kern::BodyPtr cylinder;
    ASSERT_TRUE(kern::CylinderCone({0, 0, -5}, {0, 0, 5}, 5, 1, 5, nullptr, cylinder).ok());
    kern::Ref side;
    double largest = 0;
    for (const kern::Ref& face : kern::Faces(*cylinder)) {
      double area = 0;
      ASSERT_TRUE(kern::Area(face, 1e-6, area).ok());
      if (area > largest) largest = area, side = face;
    }
    kern::BodyPtr sheet;
    ASSERT_TRUE(kern::PieceBody(side, sheet).ok());
    ReplaceAcisEntity(&surface_, sheet.release(), 0);
    // One display curve: the cylinder's line at x = 5, a point seen from above.
    surface_.EdgeCurves.emplace_back(LineClass::ConstructFromTwoPoints({5, 0, -5}, {5, 0, 5}));
    globals->CurvatureScale = 50;
    globals->CurvatureDensity = 10;
  }
  void TearDown() override {
    if (globals) {
      globals->DrawingInGL = 0;
      globals->CurvatureScale = 1;
      globals->CurvatureDensity = 40;
    }
    SetEntityDrawing({});
    GLPassTest::TearDown();
  }
  void DrawPass() {
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    surface_.DrawGeometry(1);
    GL_Control(2, &view, 1);
  }
  // A tooth 10 long (50 / 5) along the normal at (5, 0): out to x = 15 or
  // in to x = -5, through x = 10 or x = 0.
  bool ToothDrawn() const {
    return Pixel(PixelX(10), PixelY(0)) != kBackground || Pixel(PixelX(0), PixelY(0)) != kBackground;
  }
  ASurfClass surface_;
};

TEST_F(SurfaceCombsTest, CombsShowByTheirFlagBitOnly) {
  if (IsSkipped()) return;
  DrawPass();
  EXPECT_FALSE(ToothDrawn()) << "no comb without the flag";
  surface_.Header.DisplayFlags = 0x02;
  DrawPass();
  EXPECT_TRUE(ToothDrawn()) << "the comb's teeth";
  globals->CurvatureDensity = 1;
  DrawPass();
  EXPECT_FALSE(ToothDrawn()) << "a comb of one sample draws nothing";
}

}  // namespace
