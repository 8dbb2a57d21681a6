// Polygons in a real OpenGL pass: the fill in the polygon's own colour,
// inside a concave outline only, a pattern leaving gaps, and no fill at
// pattern 0.
#include <vector>

#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/PolygonDraw.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "math/gl/GLState.h"
#include "drafting/PolyClass.h"
#include "math/gl/tests_gl/gl_fixture.h"

using zoltest::GLPassTest;
using zoltest::kHeight;
using zoltest::kWidth;

namespace {

constexpr std::uint32_t kPolygonDrawBackground = 0xFFFFFFu;
constexpr std::uint32_t kGreen = 0x00FF00u;

class PolygonDrawTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    InstallEntityDrawing();
    if (IsSkipped()) return;
    gEntList = &list_;
    // A U: the notch at the top middle is outside the outline.
    const Pt3D u[9] = {{-24, -18, 0}, {24, -18, 0}, {24, 18, 0}, {8, 18, 0},  {8, -4, 0},
                       {-8, -4, 0},   {-8, 18, 0},  {-24, 18, 0}, {-24, -18, 0}};
    polygon_ = new PolyClass;
    polygon_->AssignPoints(u, 9);
    polygon_->SetFillColor({0, 255, 0});
    list_.Append(polygon_);
  }
  void TearDown() override {
    if (globals) globals->DrawingInGL = 0;
    SetEntityDrawing({});
    list_.Clear(true);
    gEntList = nullptr;
    GLPassTest::TearDown();
  }
  void DrawPass() {
    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    polygon_->DrawGeometry(1);
    GL_Control(2, &view, 1);
  }
  // Green pixels in the filled arm at the lower left.
  int GreenInArm() const {
    int n = 0;
    for (int y = 32; y < 40; ++y)
      for (int x = 12; x < 20; ++x) n += Pixel(x, y) == kGreen ? 1 : 0;
    return n;
  }
  EntListClass list_;
  PolyClass* polygon_ = nullptr;
};

TEST_F(PolygonDrawTest, SolidFillStaysInsideAConcaveOutline) {
  polygon_->SetFillPattern(1);
  DrawPass();
  EXPECT_EQ(GreenInArm(), 64);
  EXPECT_EQ(Pixel(kWidth / 2, 10), kPolygonDrawBackground) << "the notch stays open";
}

TEST_F(PolygonDrawTest, APatternLeavesGapsAndNoPatternNoFill) {
  polygon_->SetFillPattern(2);
  DrawPass();
  const int patterned = GreenInArm();
  EXPECT_GT(patterned, 0);
  EXPECT_LT(patterned, 64);
  polygon_->SetFillPattern(0);
  DrawPass();
  EXPECT_EQ(GreenInArm(), 0);
}

// An outline of thousands of points is outlined and filled whole: nothing
// is cut to a buffer's size.
TEST_F(PolygonDrawTest, AnOutlineOfThousandsOfPointsIsDrawnAndFilledWhole) {
  const Pt3D u[9] = {{-24, -18, 0}, {24, -18, 0}, {24, 18, 0}, {8, 18, 0},  {8, -4, 0},
                     {-8, -4, 0},   {-8, 18, 0},  {-24, 18, 0}, {-24, -18, 0}};
  std::vector<Pt3D> dense;
  for (int edge = 0; edge < 8; ++edge)
    for (int i = 0; i < 750; ++i) dense.push_back(u[edge] + (i / 750.0) * (u[edge + 1] - u[edge]));
  dense.push_back(u[8]);
  polygon_->AssignPoints(dense.data(), static_cast<int>(dense.size()));
  polygon_->BuildDisplayPoints(1, 0, 0);
  ASSERT_EQ(polygon_->NumDispPts, 6001);
  polygon_->SetFillPattern(1);
  polygon_->Own.OutlineShown = 1;
  DrawPass();
  EXPECT_EQ(GreenInArm(), 64);
  EXPECT_EQ(Pixel(kWidth / 2, 10), kPolygonDrawBackground) << "the notch stays open";
  int outline = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) outline += Pixel(x, y) != kPolygonDrawBackground && Pixel(x, y) != kGreen;
  EXPECT_GT(outline, 100) << "the outline is drawn";
}

TEST(FillPatternStipple, SolidHasNoneAndPatternsRepeatEveryEightPixels) {
  unsigned char bits[128];
  EXPECT_FALSE(FillPatternStipple(1, bits));
  ASSERT_TRUE(FillPatternStipple(2, bits));
  for (int row = 0; row < 32; ++row) {
    EXPECT_EQ(bits[row * 4], bits[row * 4 + 3]) << row;
    EXPECT_EQ(bits[row * 4], bits[((row + 8) % 32) * 4]) << row;
  }
}

}  // namespace
