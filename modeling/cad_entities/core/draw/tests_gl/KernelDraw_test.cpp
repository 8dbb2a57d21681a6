// Solids in a real OpenGL pass: their edges in wire frame, their facets
// (made on the way) in a shaded pass.
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/ShadedDraw.h"
#include "kernel/Primitives.h"
#include "math/gl/GLState.h"
#include "math/gl/tests_gl/gl_fixture.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFFu;

class KernelDrawTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    InstallEntityDrawing();
    if (IsSkipped()) return;
    ASSERT_EQ(KernelStart(), 1);
    buffer_.resize(kPointBufferSize);
    globals->PointBuffer = buffer_.data();
    gEntList = &list_;
    solid_ = new SolidClass;
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({-20, -15, -5}, {20, 15, 5}, block).ok());
    ReplaceAcisEntity(solid_, block.release(), 0);
    list_.Append(solid_);
  }
  void TearDown() override {
    SetShadedPass(false);
    if (globals) {
      globals->DrawingInGL = 0;
      globals->PointBuffer = nullptr;
    }
    SetEntityDrawing({});
    list_.Clear(true);
    gEntList = nullptr;
    GLPassTest::TearDown();
  }
  void DrawPass(bool shaded) {
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    SetShadedPass(shaded);
    solid_->DrawGeometry(1);
    SetShadedPass(false);
    GL_Control(2, &view, 1);
  }
  EntListClass list_;
  SolidClass* solid_ = nullptr;
  std::vector<Pt3D> buffer_;
};

TEST_F(KernelDrawTest, WireFrameDrawsEdgesWithoutFacets) {
  DrawPass(false);
  EXPECT_NE(Pixel(kWidth / 2, kHeight / 2 - 15), kBackground) << "an edge is drawn";
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), kBackground) << "no face is filled";
  EXPECT_FALSE(solid_->Facets.HasFaces()) << "wire frame makes no facets";
}

TEST_F(KernelDrawTest, ShadedPassFacetsAndFillsTheSolid) {
  DrawPass(true);
  EXPECT_TRUE(solid_->Facets.HasFaces());
  EXPECT_NE(Pixel(kWidth / 2, kHeight / 2), kBackground);
}

TEST_F(KernelDrawTest, ASolidWithoutBodyDrawsNothing) {
  SolidClass empty;
  ASSERT_EQ(GL_Control(1, &view, 1), 1);
  globals->DrawingInGL = 1;
  SetShadedPass(true);
  empty.DrawGeometry(1);
  SetShadedPass(false);
  GL_Control(2, &view, 1);
  EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), kBackground);
  EXPECT_EQ(empty.Facets.FailureMark, 0);
}

}  // namespace
