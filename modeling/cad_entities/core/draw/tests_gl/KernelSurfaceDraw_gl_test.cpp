// A kernel surface in a real OpenGL pass: its curvature combs switched on
// by its display flag bit 1, teeth along the surface normal of a length of
// the comb scale times the curvature; a ruled surface's edges, its shading
// and its facet normals (bit 2).
#include <memory>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "base/zolList.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "display/ShadedDraw.h"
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

class KernelSurfaceDrawTest : public GLPassTest {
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
  void DrawPass(bool shaded = false) {
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    SetShadedPass(shaded);
    surface_.DrawGeometry(1);
    SetShadedPass(false);
    GL_Control(2, &view, 1);
  }
  // The surface becomes the ruled surface between the two lines.
  void Ruled(Pt3D a0, Pt3D a1, Pt3D b0, Pt3D b1) {
    surface_.FreeData();
    surface_.EdgeCurves.clear();
    surface_.IsoU = surface_.IsoV = 2;
    std::unique_ptr<EntData> first(LineClass::ConstructFromTwoPoints(a0, a1));
    std::unique_ptr<EntData> second(LineClass::ConstructFromTwoPoints(b0, b1));
    zolList lines;
    lines.Add(first.get());
    lines.Add(second.get());
    ASSERT_EQ(RuledSurfaceFromCurves(&lines, &surface_), 1);
    surface_.BuildDisplayPoints(1, 0, 0);
  }
  // A tooth 10 long (50 / 5) along the normal at (5, 0): out to x = 15 or
  // in to x = -5, through x = 10 or x = 0.
  bool ToothDrawn() const {
    return Pixel(PixelX(10), PixelY(0)) != kBackground || Pixel(PixelX(0), PixelY(0)) != kBackground;
  }
  ASurfClass surface_;
};

TEST_F(KernelSurfaceDrawTest, CombsShowByTheirFlagBitOnly) {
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

TEST_F(KernelSurfaceDrawTest, RuledSurfaceShowsEdgesShadingAndNormalsByItsFlags) {
  if (IsSkipped()) return;
  // Flat across the view: the edges on x = +-10, the face between.
  Ruled({-10, -10, 0}, {-10, 10, 0}, {10, -10, 0}, {10, 10, 0});
  DrawPass();
  EXPECT_NE(Pixel(PixelX(10) - 1, PixelY(0)), kBackground) << "the edge at x = 10";
  EXPECT_EQ(Pixel(PixelX(1), PixelY(1)), kBackground) << "no face filled in wire frame";
  // Across the middle: the two edges and the two isolines between them.
  const auto runs = [this](bool alongX) {
    int count = 0;
    bool inside = false;
    for (int i = 0; i < (alongX ? zoltest::kWidth : zoltest::kHeight); ++i) {
      const bool drawn = (alongX ? Pixel(i, PixelY(1)) : Pixel(PixelX(1), i)) != kBackground;
      if (drawn && !inside) ++count;
      inside = drawn;
    }
    return count;
  };
  EXPECT_EQ(runs(true), 4) << "edges at x = +-10 and isolines at x = +-10/3";
  EXPECT_EQ(runs(false), 4) << "edges at y = +-10 and isolines at y = +-10/3";
  DrawPass(true);
  EXPECT_NE(Pixel(PixelX(1), PixelY(1)), kBackground) << "the shaded face";
  // Standing in the plane y = 0, seen edge-on: its normals along y stand
  // out of the line it makes, at the facet corners x = +-10.
  Ruled({-10, 0, -5}, {10, 0, -5}, {-10, 0, 5}, {10, 0, 5});
  const auto normalDrawn = [this] {
    for (const double x : {-9.5, 9.5})
      for (const double y : {-2.0, 2.0})
        if (Pixel(PixelX(x), PixelY(y)) != kBackground) return true;
    return false;
  };
  DrawPass();
  EXPECT_FALSE(normalDrawn()) << "no normals without the flag";
  surface_.Header.DisplayFlags = 0x04;
  DrawPass();
  EXPECT_TRUE(normalDrawn()) << "the facet normals";
}

}  // namespace
