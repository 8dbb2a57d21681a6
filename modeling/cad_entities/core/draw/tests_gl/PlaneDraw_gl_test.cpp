// Planes in a real OpenGL pass: the symbol keeps its screen size at any
// zoom, and a clipping plane through a block (40 by 30, 10 high, seen from
// above) cuts it and caps it by its cap settings, only while the redraw
// gives it a clip plane.
#include <algorithm>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/draw/ClipCaps.h"
#include "cad_entities/core/draw/ClipSurfaces.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidClipCap.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "display/LightClass.h"
#include "display/view/ShadedRenderOptions.h"
#include "kernel/Primitives.h"
#include "math/gl/GLState.h"
#include "math/gl/tests_gl/gl_fixture.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

constexpr std::uint32_t kPlaneDrawBackground = 0xFFFFFFu;

class PlaneDrawTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    if (IsSkipped()) return;
    InstallEntityDrawing();
    SetClipPlaneFill(FillClipPlaneSquare);
    ASSERT_EQ(KernelStart(), 1);
    gEntList = &list_;
    gRenderOptions = &options_;
    plane_ = new SurfClass;
    plane_->Header.SetSubType(SurfClass::kClipPlaneSubType);
    const Pt3D origin{0, 0, 0};
    plane_->AssignPoints(&origin, 1);
    plane_->Normal = {0, 0, 1};
    plane_->Header.Pen.Color = {0, 160, 0};
  }
  void TearDown() override {
    SetEntityDrawing({});
    SetClipSurfaceSetup({});
    SetClipSurfacePlaneQuery(nullptr);
    SetClipPlaneFill(nullptr);
    list_.Clear(true);
    delete plane_;
    gEntList = nullptr;
    gRenderOptions = nullptr;
    GLPassTest::TearDown();
  }
  SolidClass* AddBlock(double scale = 1) {
    auto* solid = new SolidClass;
    kern::BodyPtr block;
    EXPECT_TRUE(kern::Block({-20 * scale, -15 * scale, -5 * scale}, {20 * scale, 15 * scale, 5 * scale}, block).ok());
    ReplaceAcisEntity(solid, block.release(), 0);
    solid->Header.Pen.Color = {255, 0, 0};
    list_.Append(solid);
    return solid;
  }
  // The plane goes into the list behind the block.
  void ListPlane() {
    list_.Append(plane_);
    plane_ = nullptr;
  }
  EntListClass list_;
  ShadedRenderOptions options_;
  SurfClass* plane_ = nullptr;
};

TEST_F(PlaneDrawTest, TheSymbolIsTwentyPixelsAtAnyZoom) {
  for (const double zoom : {1.0, 2.5}) {
    SCOPED_TRACE(zoom);
    view.windowMin = {-32 * zoom, -24 * zoom, 0};
    view.windowMax = {32 * zoom, 24 * zoom, 0};
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    plane_->DrawGeometry(1);
    globals->DrawingInGL = 0;
    GL_Control(2, &view, 1);
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (Pixel(x, y) == kPlaneDrawBackground) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    EXPECT_NEAR(right - left, 20, 1);
    EXPECT_NEAR(bottom - top, 20, 1);
  }
}

// Pixel (17, 24) lies on the block 15 units left of the plane's symbol;
// the block and the view grow together with the scale.
TEST_F(PlaneDrawTest, AClippingPlaneCapsTheBlockItCuts) {
  struct Case {
    const char* what;
    std::int32_t capMode;
    bool selectedOnly;
    double height;
    double scale;
    std::uint32_t seen;
  };
  const Case cases[] = {
      {"in the plane's colour", 2, false, 0, 1, 0x00A000u},
      {"in its cap colour", 3, false, 0, 1, 0xC800C8u},
      {"in the solid's colour", 1, false, 0, 1, 0xFF0000u},
      {"no caps", 0, false, 0, 1, kPlaneDrawBackground},
      {"only selected solids", 2, true, 0, 1, kPlaneDrawBackground},
      {"a plane above the block cuts nothing", 2, false, 8, 1, kPlaneDrawBackground},
      {"a block 4000 wide is capped to its edges", 3, false, 0, 100, 0xC800C8u},
  };
  options_.UseClipPlanes = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_.Clear(true);
    view.windowMin = {-32 * c.scale, -24 * c.scale, 0};
    view.windowMax = {32 * c.scale, 24 * c.scale, 0};
    view.eye = {0, 0, 10 * c.scale};
    view.depth = 100 * c.scale;
    AddBlock(c.scale);
    auto* plane = new SurfClass;
    plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
    const Pt3D origin{0, 0, c.height};
    plane->AssignPoints(&origin, 1);
    plane->Normal = {0, 0, 1};
    plane->Header.Pen.Color = {0, 160, 0};
    plane->ClipOn = 1;
    plane->SetCapColorMode(c.capMode, {200, 0, 200});
    plane->SelectedOnly = c.selectedOnly ? 1 : 0;
    list_.Append(plane);
    view.RedrawInMode(16, 0, 0, nullptr);
    EXPECT_EQ(Pixel(17, kHeight / 2), c.seen);
    EXPECT_EQ(Pixel(4, kHeight / 2), kPlaneDrawBackground) << "beside the block no cap shows";
  }
}

// A plane keeps no clip plane from an earlier redraw: with clip planes off
// in the render options nothing is cut or capped.
TEST_F(PlaneDrawTest, OnlyTheClipPlaneOfThisRedrawCaps) {
  AddBlock();
  plane_->ClipOn = 1;
  plane_->SetCapColorMode(3, {200, 0, 200});
  SurfClass* plane = plane_;
  ListPlane();
  options_.UseClipPlanes = 1;
  view.RedrawInMode(16, 0, 0, nullptr);
  EXPECT_EQ(Pixel(17, kHeight / 2), 0xC800C8u);
  EXPECT_EQ(plane->ClipPlaneIndex, 0);
  options_.UseClipPlanes = 0;
  view.RedrawInMode(16, 0, 0, nullptr);
  EXPECT_EQ(Pixel(17, kHeight / 2), kPlaneDrawBackground);
  EXPECT_EQ(plane->ClipPlaneIndex, -1);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(GL_IsClipPlaneEnabled(i)) << "plane " << i;
}

// Shaded and lit, the block is in the depth buffer before its cap: the cap
// still fills only the cut, here from 10 left of the middle to 10 right of
// it, and the top face beside the cut, under the plane, keeps the block's
// colour.
TEST_F(PlaneDrawTest, TheCapOfAShadedBlockFillsOnlyTheCut) {
  GL_SetLightSetup([](short on) { SetUpDisplayLights(on); });
  view.eye = {0, 0, 50};
  AddBlock();
  plane_->ClipOn = 1;
  plane_->Normal = Pt3D{1, 0, 2}.Normalized();
  plane_->SetCapColorMode(3, {0, 0, 255});
  ListPlane();
  options_.UseClipPlanes = 1;
  view.RedrawInMode(3, 0, 0, nullptr);
  const auto red = [](std::uint32_t p) { return static_cast<int>(p >> 16); };
  const auto blue = [](std::uint32_t p) { return static_cast<int>(p & 0xFF); };
  const std::uint32_t top = Pixel(17, kHeight / 2 + 5), cut = Pixel(29, kHeight / 2 + 5);
  EXPECT_GT(red(top), blue(top) + 100) << std::hex << top;
  EXPECT_GT(blue(cut), red(cut) + 40) << std::hex << cut;
  GL_SetLightSetup(nullptr);
}

}  // namespace
