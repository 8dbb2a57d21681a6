// Hatches in a shaded OpenGL pass: their lines are pulled towards the
// viewer, so a hatch on a face shows through the face it lies on, also
// when the face stands a little in front of it.
#include <GL/gl.h>

#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/LineClass.h"
#include "display/LightClass.h"
#include "display/ShadedDraw.h"
#include "display/view/ShadedRenderOptions.h"
#include "drafting/HatchClass.h"
#include "math/gl/GLState.h"
#include "math/gl/tests_gl/gl_fixture.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

class HatchDrawTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    InstallEntityDrawing();
    if (IsSkipped()) return;
    gEntList = &list_;
    // A face slightly in front of the hatch's plane (the eye is on +z).
    const Pt3D face[4] = {{-20, -15, 0.05}, {20, -15, 0.05}, {20, 15, 0.05}, {-20, 15, 0.05}};
    mesh_ = new MeshClass(face, 4);
    list_.Append(mesh_);
    const Pt3D c[4] = {{-16, -12, 0}, {16, -12, 0}, {16, 12, 0}, {-16, 12, 0}};
    HatchData data;
    HatchLayer layer;
    layer.Spacing = 4;
    data.Layers.push_back(layer);
    hatch_ = new HatchClass(data);
    hatch_->Header.SubType = HatchClass::kSubtypeLinked;
    hatch_->Header.Pen.Color = {255, 0, 0};
    list_.Append(hatch_);
    for (int i = 0; i < 4; ++i) {
      LineClass* side = LineClass::ConstructEmpty();
      const Pt3D ends[2] = {c[i], c[(i + 1) % 4]};
      side->AssignPoints(ends, 2);
      side->Regenerate();
      list_.Append(side);
      hatch_->AddBoundary(side);
    }
    ASSERT_TRUE(hatch_->Regenerate());
    ASSERT_GT(hatch_->NumDispPts, 0);
    options_.CurrentMode = 3;
    gRenderOptions = &options_;
    GL_SetLightSetup([](short on) { SetUpDisplayLights(on); });
  }
  void TearDown() override {
    GL_SetLightSetup(nullptr);
    gRenderOptions = nullptr;
    SetShadedPass(false);
    if (globals) globals->DrawingInGL = 0;
    SetEntityDrawing({});
    list_.Clear(true);
    gEntList = nullptr;
    GLPassTest::TearDown();
  }
  // Pixels of the hatch's red in the middle of the window.
  int RedPixels() const {
    int n = 0;
    for (int y = 14; y < 34; ++y)
      for (int x = 20; x < 44; ++x) {
        const std::uint32_t p = Pixel(x, y);
        n += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
      }
    return n;
  }

  EntListClass list_;
  MeshClass* mesh_ = nullptr;
  HatchClass* hatch_ = nullptr;
  ShadedRenderOptions options_;
};

TEST_F(HatchDrawTest, TheShadedPassShowsTheLinesOverTheFace) {
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  globals->DrawingInGL = 1;
  SetShadedPass(true);
  mesh_->DrawGeometry(1);
  hatch_->DrawGeometry(1);
  // The pass is closed again: what follows is drawn where it lies.
  GLdouble before[16], after[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, before);
  hatch_->DrawGeometry(1);
  glGetDoublev(GL_MODELVIEW_MATRIX, after);
  SetShadedPass(false);
  GL_Control(2, &view, 1);
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(before[i], after[i]) << i;
  EXPECT_GT(RedPixels(), 20);
}

}  // namespace
