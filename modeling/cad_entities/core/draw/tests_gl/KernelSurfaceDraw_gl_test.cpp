// A kernel surface in a real OpenGL pass: its curvature combs switched on
// by its display flag bit 1, teeth along the surface normal of a length of
// the comb scale times the curvature; a ruled surface's edges, its shading
// and its facet normals (bit 2); the control net of a body-only surface
// (bit 0), what the display modes show of the curves, and picked faces and
// edges in the selection colour.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "acis/AcisBinding.h"
#include "acis/AcisDraw.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "base/zolList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "display/ShadedDraw.h"
#include "math/gl/GLState.h"
#include "display/view/ShadedRenderOptions.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Measure.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "math/gl/tests_gl/gl_fixture.h"

using zoltest::GLPassTest;

namespace {

constexpr std::uint32_t kKernelSurfaceDrawBackground = 0xFFFFFFu;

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
    SetKernelDrawHooks({});
    GLPassTest::TearDown();
  }
  // A shaded pass is one of the Gouraud display, with the normals turned
  // towards the viewer as the program starts with them.
  void DrawPass(bool shaded = false) {
    ShadedRenderOptions gouraud;
    gouraud.CurrentMode = 3;
    gouraud.FlipNormals = flipNormals_;
    ShadedRenderOptions* const own = gRenderOptions;
    if (shaded) gRenderOptions = &gouraud;
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    SetShadedPass(shaded);
    surface_.DrawGeometry(1);
    SetShadedPass(false);
    GL_Control(2, &view, 1);
    gRenderOptions = own;
  }
  std::uint8_t flipNormals_ = 1;
  // The surface becomes the ruled surface between the two lines.
  void Ruled(Pt3D a0, Pt3D a1, Pt3D b0, Pt3D b1) {
    Ruled(std::unique_ptr<EntData>(LineClass::ConstructFromTwoPoints(a0, a1)),
          std::unique_ptr<EntData>(LineClass::ConstructFromTwoPoints(b0, b1)));
  }
  void Ruled(std::unique_ptr<EntData> first, std::unique_ptr<EntData> second) {
    surface_.FreeData();
    surface_.EdgeCurves.clear();
    surface_.IsoU = surface_.IsoV = 2;
    zolList lines;
    lines.Add(first.get());
    lines.Add(second.get());
    ASSERT_EQ(RuledSurfaceFromCurves(&lines, &surface_), 1);
    surface_.BuildDisplayPoints(1, 0, 0);
  }
  // A tooth 10 long (50 / 5) along the normal at (5, 0): out to x = 15 or
  // in to x = -5, through x = 10 or x = 0.
  bool ToothDrawn() const {
    return Pixel(PixelX(10), PixelY(0)) != kKernelSurfaceDrawBackground || Pixel(PixelX(0), PixelY(0)) != kKernelSurfaceDrawBackground;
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
  EXPECT_NE(Pixel(PixelX(10) - 1, PixelY(0)), kKernelSurfaceDrawBackground) << "the edge at x = 10";
  EXPECT_EQ(Pixel(PixelX(1), PixelY(1)), kKernelSurfaceDrawBackground) << "no face filled in wire frame";
  // Across the middle: the two edges and the two isolines between them.
  const auto runs = [this](bool alongX) {
    int count = 0;
    bool inside = false;
    for (int i = 0; i < (alongX ? zoltest::kWidth : zoltest::kHeight); ++i) {
      const bool drawn = (alongX ? Pixel(i, PixelY(1)) : Pixel(PixelX(1), i)) != kKernelSurfaceDrawBackground;
      if (drawn && !inside) ++count;
      inside = drawn;
    }
    return count;
  };
  EXPECT_EQ(runs(true), 4) << "edges at x = +-10 and isolines at x = +-10/3";
  EXPECT_EQ(runs(false), 4) << "edges at y = +-10 and isolines at y = +-10/3";
  DrawPass(true);
  EXPECT_NE(Pixel(PixelX(1), PixelY(1)), kKernelSurfaceDrawBackground) << "the shaded face";
  // Standing in the plane y = 0, seen edge-on: its normals along y stand
  // out of the line it makes, at the facet corners x = +-10.
  Ruled({-10, 0, -5}, {10, 0, -5}, {-10, 0, 5}, {10, 0, 5});
  const auto normalDrawn = [this] {
    for (const double x : {-9.5, 9.5})
      for (const double y : {-2.0, 2.0})
        if (Pixel(PixelX(x), PixelY(y)) != kKernelSurfaceDrawBackground) return true;
    return false;
  };
  DrawPass();
  EXPECT_FALSE(normalDrawn()) << "no normals without the flag";
  surface_.Header.DisplayFlags = 0x04;
  DrawPass();
  EXPECT_TRUE(normalDrawn()) << "the facet normals";
}

// A light from the viewer's side, straight down the view.
void LightFromAbove(short on) {
  if (!on) {
    GL_ResetLights();
    return;
  }
  GLLight light;
  light.color = {255, 255, 255};
  light.points = {{0, 0, 50}};
  light.direction = {0, 0, -1};
  GL_AddLight(light);
}

// A sheet is open: with its normals turned towards the viewer, whichever
// way its face turns, the side seen is lit.
TEST_F(KernelSurfaceDrawTest, ASheetIsLitOnTheSideSeen) {
  if (IsSkipped()) return;
  GL_SetLightSetup(LightFromAbove);
  // The brightness at the middle once the lights are in place.
  const auto brightness = [this] {
    DrawPass(true);
    DrawPass(true);
    const std::uint32_t p = Pixel(PixelX(1), PixelY(1));
    return static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) + static_cast<int>(p & 0xFF);
  };
  Ruled({-10, -10, 0}, {-10, 10, 0}, {10, -10, 0}, {10, 10, 0});
  const int one = brightness();
  Ruled({10, -10, 0}, {10, 10, 0}, {-10, -10, 0}, {-10, 10, 0});
  const int other = brightness();
  EXPECT_GT(std::min(one, other), 360) << "both sides lit: " << one << " and " << other;
  EXPECT_LT(std::abs(one - other), 90) << one << " against " << other;
  // Without the turn the side whose normals point away stays dark.
  flipNormals_ = 0;
  Ruled({-10, -10, 0}, {-10, 10, 0}, {10, -10, 0}, {10, 10, 0});
  const int oneAsIs = brightness();
  Ruled({10, -10, 0}, {10, 10, 0}, {-10, -10, 0}, {-10, 10, 0});
  const int otherAsIs = brightness();
  GL_SetLightSetup(nullptr);
  EXPECT_GT(std::abs(oneAsIs - otherAsIs), 150) << oneAsIs << " against " << otherAsIs;
}

TEST_F(KernelSurfaceDrawTest, ABodyOnlySurfaceShowsItsControlNetByItsFlagBit) {
  if (IsSkipped()) return;
  // A tube of radius 5 along y from -10 to 10, seen from above within
  // x = -5 ... 5. Its net's rows run along it through control points that
  // lie outside the circle, one of them at least 8.6 from the axis.
  const auto circle = [](double y) {
    return std::unique_ptr<EntData>(CircleClass::ConstructFromArcSpec({{0, y, 0}, {0, 1, 0}, {1, 0, 0}, 5, 0, 360}));
  };
  Ruled(circle(-10), circle(10));
  surface_.Header.SubType = ASURF_BODY;
  const auto rowDrawn = [this] {
    for (int x = 0; x < zoltest::kWidth; ++x)
      if (std::abs(x - PixelX(0)) > 7 && Pixel(x, PixelY(3)) != kKernelSurfaceDrawBackground) return true;
    return false;
  };
  DrawPass();
  EXPECT_FALSE(rowDrawn()) << "no net without the flag";
  surface_.Header.DisplayFlags = 0x01;
  DrawPass();
  EXPECT_TRUE(rowDrawn()) << "a row of the net";
}

TEST_F(KernelSurfaceDrawTest, DisplayModesChooseTheCurvesDrawn) {
  if (IsSkipped()) return;
  Ruled({-10, -10, 0}, {-10, 10, 0}, {10, -10, 0}, {10, 10, 0});
  struct Case {
    const char* what;
    std::uint8_t display;
    bool selected;
    bool edge;
  };
  const Case cases[] = {
      {"wire frame", 1, false, true},
      {"shaded, not selected", 2, false, false},
      {"shaded, selected", 2, true, true},
      {"hidden lines, whose pass draws them", 7, true, false},
  };
  ShadedRenderOptions options;
  ShadedRenderOptions* const saved = gRenderOptions;
  gRenderOptions = &options;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options.CurrentMode = c.display;
    surface_.Header.Selected = c.selected ? 1 : 0;
    DrawPass();
    EXPECT_EQ(Pixel(PixelX(10) - 1, PixelY(0)) != kKernelSurfaceDrawBackground, c.edge) << "the edge at x = 10";
  }
  gRenderOptions = saved;
}

TEST_F(KernelSurfaceDrawTest, PickedFacesAndEdgesShowInTheSelectionColour) {
  if (IsSkipped()) return;
  Ruled({-10, -10, 0}, {-10, 10, 0}, {10, -10, 0}, {10, 10, 0});
  surface_.Header.Pen.Color = RGBColor{0, 0, 0};
  const std::int32_t face = kern::GetId(kern::Faces(*surface_.Body).front());
  const std::int32_t edge = kern::GetId(kern::Edges(*surface_.Body).front());
  constexpr std::uint32_t kSelection = 0xFF0000u;  // the built-in selection colour, red
  const auto selectionDrawn = [this] {
    for (int x = 0; x < zoltest::kWidth; ++x)
      for (int y = 0; y < zoltest::kHeight; ++y)
        if (Pixel(x, y) == kSelection) return true;
    return false;
  };
  DrawPass();
  EXPECT_FALSE(selectionDrawn()) << "nothing picked";
  InstallKernelDrawing();
  surface_.SetPointRefs(1, &face, 6);
  DrawPass();
  EXPECT_TRUE(selectionDrawn()) << "the picked face";
  surface_.SetPointRefs(1, &edge, 5);
  DrawPass();
  EXPECT_TRUE(selectionDrawn()) << "the picked edge";
}

}  // namespace
