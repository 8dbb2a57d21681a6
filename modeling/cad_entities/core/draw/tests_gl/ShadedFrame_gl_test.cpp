// The OpenGL road of the shaded displays in a real pass: a frame of its
// own with the collected bodies shaded, stopped before drawing when the
// user interrupted the faceting, and ready again at the next redraw.
#include "cad_entities/core/draw/ShadedFrame.h"

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "display/ShadedDraw.h"
#include "display/view/ShadedRenderOptions.h"
#include "math/gl/tests_gl/gl_fixture.h"
#include "preferences/DrawingPrefs.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

constexpr std::uint32_t kFrameBackground = 0xFFFFFFu;

class ShadedFrameGLTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    if (IsSkipped()) return;
    gEntList = &list_;
    const Pt3D corners[4] = {{-20, -15, 0}, {20, -15, 0}, {20, 15, 0}, {-20, 15, 0}};
    list_.Append(new MeshClass(corners, 4));
    options_.CurrentMode = 3;
    gRenderOptions = &options_;
  }
  void TearDown() override {
    gRenderOptions = nullptr;
    list_.Clear(true);
    gEntList = nullptr;
    GLPassTest::TearDown();
  }
  bool MiddleDrawn() const { return Pixel(kWidth / 2 + 1, kHeight / 2 + 1) != kFrameBackground; }
  EntListClass list_;
  ShadedRenderOptions options_;
};

TEST_F(ShadedFrameGLTest, AStoppedFacetingLeavesTheViewUndrawnOnce) {
  if (IsSkipped()) return;
  globals->KernelInterrupt = kErrorInterrupted;
  EXPECT_EQ(RenderViewShaded(3), kShadedViewStopped);
  EXPECT_EQ(globals->KernelInterrupt, 0) << "reset for the next redraw";
  EXPECT_EQ(RenderViewShaded(3), 1);
  EXPECT_TRUE(MiddleDrawn()) << "the mesh shaded in the road's own frame";
  EXPECT_FALSE(IsShadedPass());
  EXPECT_EQ(globals->DrawingInGL, 0);
  // The analysis list is not drawn by this road: the scene draws the view.
  EXPECT_EQ(RenderViewShaded(9), 0);
}

}  // namespace
