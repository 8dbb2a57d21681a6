// Patterned lines drawn in an OpenGL pass land on the pixels their dash
// layout gives: every dash is inked along its length and every gap between
// two dashes stays clear.
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "display/DrawUtil.h"
#include "math/gl/tests_gl/gl_fixture.h"

using zoltest::GLPassTest;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// The view maps model (x, y) to pixel (x + 32, 24 - y).
class DashedLinesTest : public GLPassTest {
 protected:
  bool InkedNear(double modelX, int row) const {
    const int x = static_cast<int>(modelX + 32);
    for (int dy = -1; dy <= 1; ++dy)
      if (Pixel(x, row + dy) != kWhite) return true;
    return false;
  }
};

TEST_F(DashedLinesTest, DashesAndGapsFollowTheLayout) {
  struct Case {
    const char* name;
    std::vector<double> dashes;
  };
  const Case cases[] = {
      {"long dashes", {8, -6}},
      {"dash, short gap, short dash, gap", {10, -3, 3, -3}},
  };
  const Pt3D path[2] = {{-28, 0.5, 0}, {28, 0.5, 0}};
  const int row = 23;
  for (const Case& c : cases) {
    double list[DrawUtil::kDashListSize] = {static_cast<double>(c.dashes.size())};
    for (std::size_t i = 0; i < c.dashes.size(); ++i) list[i + 1] = c.dashes[i];
    const std::vector<DrawUtil::PathPiece> pieces = DrawUtil::DashLayoutGL(2, path, list);
    ASSERT_GE(pieces.size(), 3u) << c.name;

    ASSERT_EQ(GL_Control(1, &view, 1), 1);
    globals->DrawingInGL = 1;
    glColor3ub(0, 0, 0);  // the pen's colour comes from the entity drawing around it
    DrawUtil::DrawDashedGL(2, path, list);
    globals->DrawingInGL = 0;
    GL_Control(2, &view, 1);

    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const DrawUtil::PathPiece& p = pieces[i];
      if (p.to - p.from >= 2) {
        EXPECT_TRUE(InkedNear(path[0].x + (p.from + p.to) / 2, row)) << c.name << ": dash " << i;
      }
      if (i + 1 < pieces.size() && pieces[i + 1].from - p.to >= 3) {
        EXPECT_FALSE(InkedNear(path[0].x + (p.to + pieces[i + 1].from) / 2, row)) << c.name << ": gap after " << i;
      }
    }
    EXPECT_FALSE(InkedNear(path[0].x - 3, row)) << c.name << ": nothing before the start";
    EXPECT_FALSE(InkedNear(path[1].x + 3, row)) << c.name << ": nothing past the end";
  }
}

}  // namespace
