// Meshes in a real OpenGL pass: outlines in wire frame, filled facets in a
// shaded pass, facets in the background under their outlines in the
// hidden-line displays.
#include <vector>

#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/MeshClass.h"
#include "display/LightClass.h"
#include "display/ShadedDraw.h"
#include "display/view/ShadedRenderOptions.h"
#include "math/gl/GLState.h"
#include "preferences/ColorPrefs.h"
#include "math/gl/tests_gl/gl_fixture.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

constexpr std::uint32_t kMeshDrawBackground = 0xFFFFFFu;

class MeshDrawTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    InstallEntityDrawing();
    if (IsSkipped()) return;
    gEntList = &list_;
    // One quadrilateral face around the middle of the view.
    const Pt3D corners[4] = {{-20, -15, 0}, {20, -15, 0}, {20, 15, 0}, {-20, 15, 0}};
    mesh_ = new MeshClass(corners, 4);
    list_.Append(mesh_);
  }
  void TearDown() override {
    SetShadedPass(false);
    if (globals) globals->DrawingInGL = 0;
    SetEntityDrawing({});
    list_.Clear(true);
    gEntList = nullptr;
    GLPassTest::TearDown();
  }
  // A shaded pass without display options of the test's own is one of the
  // Gouraud display.
  void DrawPass(bool shaded) {
    ShadedRenderOptions gouraud;
    gouraud.CurrentMode = 3;
    const bool own = shaded && !gRenderOptions;
    if (own) gRenderOptions = &gouraud;
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    SetShadedPass(shaded);
    if (drawMesh_) mesh_->DrawGeometry(1);
    SetShadedPass(false);
    GL_Control(2, &view, 1);
    if (own) gRenderOptions = nullptr;
  }
  EntListClass list_;
  MeshClass* mesh_ = nullptr;
  bool drawMesh_ = true;
};

TEST_F(MeshDrawTest, WireFrameDrawsOutlinesOnly) {
  DrawPass(false);
  EXPECT_NE(Pixel(kWidth / 2, kHeight / 2 - 15), kMeshDrawBackground) << "the upper edge is drawn";
  EXPECT_NE(Pixel(kWidth / 2, kHeight / 2 + 15), kMeshDrawBackground) << "the lower edge is drawn";
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), kMeshDrawBackground) << "the face is not filled";
}

TEST_F(MeshDrawTest, ShadedPassFillsTheFace) {
  DrawPass(true);
  EXPECT_NE(Pixel(kWidth / 2, kHeight / 2), kMeshDrawBackground);
}

// A black mesh (the colour new entities take) shades grey, not black; in
// the hidden-line displays it hides what lies behind it, shows its outline
// and is not filled.
TEST_F(MeshDrawTest, BlackMeshesShadeGreyAndShowTheirOutlineInHiddenLines) {
  mesh_->Header.Pen.Color = {0, 0, 0};
  GL_SetLightSetup([](short on) { SetUpDisplayLights(on); });
  ShadedRenderOptions options;
  gRenderOptions = &options;
  options.CurrentMode = 3;
  DrawPass(true);
  EXPECT_NE(Pixel(kWidth / 2, kHeight / 2), 0u) << "shaded, not black";
  EXPECT_NE(Pixel(kWidth / 2, kHeight / 2), kMeshDrawBackground);
  for (const std::uint8_t mode : {7, 8}) {
    SCOPED_TRACE(mode);
    options.CurrentMode = mode;
    DrawPass(true);
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), kMeshDrawBackground) << "the face is not filled";
    EXPECT_NE(Pixel(kWidth / 2, kHeight / 2 - 15), kMeshDrawBackground) << "the upper edge is drawn";
  }
  gRenderOptions = nullptr;
  GL_SetLightSetup(nullptr);
}

// Over a coloured background fading down to a second colour, the hidden-
// line displays leave the background as it is inside the mesh's outline.
TEST_F(MeshDrawTest, HiddenLinesLeaveAColouredBackgroundInsideTheOutline) {
  zolColorPrefsGroup colours;
  colours.SetBackgroundColors({200, 230, 120}, {20, 60, 140});
  colours.SetGradientEnabled(true);
  zolColorPrefsGroup* const savedColours = gColorPrefs;
  gColorPrefs = &colours;
  ShadedRenderOptions options;
  gRenderOptions = &options;
  // The column down the middle of the face, inside its outline.
  const auto inside = [this] {
    std::vector<std::uint32_t> column;
    for (int y = kHeight / 2 - 12; y <= kHeight / 2 + 12; ++y) column.push_back(Pixel(kWidth / 2, y));
    return column;
  };
  drawMesh_ = false;
  options.CurrentMode = 7;
  DrawPass(true);
  const std::vector<std::uint32_t> background = inside();
  EXPECT_NE(background.front(), background.back()) << "the background fades";
  drawMesh_ = true;
  for (const std::uint8_t mode : {7, 8}) {
    SCOPED_TRACE(mode);
    options.CurrentMode = mode;
    DrawPass(true);
    EXPECT_EQ(inside(), background) << "the background inside the outline";
    EXPECT_NE(Pixel(kWidth / 2, kHeight / 2 - 15), Pixel(kWidth / 2, kHeight / 2 - 13)) << "the upper edge is drawn";
  }
  gRenderOptions = nullptr;
  gColorPrefs = savedColours;
}

TEST_F(MeshDrawTest, DamagedIndicesDrawNothing) {
  mesh_->Data.Faces[0].vertex[2] = 40;
  DrawPass(true);
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), kMeshDrawBackground);
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2 - 15), kMeshDrawBackground);
}

}  // namespace
