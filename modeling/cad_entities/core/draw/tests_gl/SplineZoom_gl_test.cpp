// A B-spline drawn in a real OpenGL pass at the view's first zoom and
// zoomed in on one of its bends: wherever the curve runs through the window
// a drawn pixel lies within a pixel of it, so the line is whole and follows
// the curve, not its chords.
#include <cmath>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveKernel.h"
#include "math/gl/tests_gl/gl_fixture.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

constexpr std::uint32_t kSplineZoomBackground = 0xFFFFFFu;

class SplineZoomTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    if (IsSkipped()) return;
    InstallEntityDrawing();
    InstallCurveKernelServices();
    ASSERT_EQ(KernelStart(), 1);
    const Pt3D through[] = {{-28, -18, 0}, {-12, 18, 0}, {0, -18, 0}, {12, 18, 0}, {28, -18, 0}};
    ASSERT_EQ(BSplClass::ToBSpline(through, 5, &curve_), 1);
  }
  void TearDown() override {
    delete curve_;
    if (globals) globals->DrawingInGL = 0;
    SetEntityDrawing({});
    GLPassTest::TearDown();
  }
  void Draw() {
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    curve_->DrawGeometry(1);
    GL_Control(2, &view, 1);
    globals->DrawingInGL = 0;
  }
  // Points of the curve inside the window that have no drawn pixel within
  // a pixel of them.
  int PointsMissed() {
    int missed = 0;
    for (int i = 0; i <= 2000; ++i) {
      Pt3D p, tangent;
      if (!curve_->Evaluate(0, i / 2000.0, &p, &tangent)) {
        ADD_FAILURE() << "no point at " << i / 2000.0;
        return -1;
      }
      short x = 0, y = 0;
      ViewClass::ModelToScreen3D(&view, p, &x, &y);
      if (x < 1 || y < 1 || x >= kWidth - 1 || y >= kHeight - 1) continue;
      bool drawn = false;
      for (int dy = -1; dy <= 1 && !drawn; ++dy)
        for (int dx = -1; dx <= 1 && !drawn; ++dx) drawn = Pixel(x + dx, y + dy) != kSplineZoomBackground;
      if (!drawn) ++missed;
    }
    return missed;
  }
  BSplClass* curve_ = nullptr;
};

TEST_F(SplineZoomTest, TheCurveIsDrawnWholeAtEveryZoom) {
  struct Case {
    const char* what;
    Pt3D centre;
    double halfWidth;
  } const cases[] = {
      {"the first zoom", {0, 0, 0}, 32},
      {"zoomed in 16 times on a bend", {-12, 17, 0}, 2},
      {"zoomed in 64 times", {-12, 17.5, 0}, 0.5},
      {"back at the first zoom", {0, 0, 0}, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double halfHeight = c.halfWidth * kHeight / kWidth;
    view.windowMin = {c.centre.x - c.halfWidth, c.centre.y - halfHeight, 0};
    view.windowMax = {c.centre.x + c.halfWidth, c.centre.y + halfHeight, 0};
    Draw();
    EXPECT_EQ(PointsMissed(), 0);
  }
}

}  // namespace
