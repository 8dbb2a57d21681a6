// The side ticks of a curve: ten of them from start to end, across the curve
// towards the side, the other way when flipped and for circles.
#include <gtest/gtest.h>

#include <cmath>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/draw/CurveSideTicks.h"

namespace {

// A straight curve along x from the origin to (9, 0, 0).
class StraightCurve : public CurveClass {
 public:
  explicit StraightCurve(int kind) { Header.Kind = static_cast<std::uint8_t>(kind); }
  short Evaluate(short, double t, Pt3D* point, Pt3D* tangent) override {
    *point = Pt3D(9 * t, 0, 0);
    *tangent = Pt3D(9, 0, 0);
    return 1;
  }
};

TEST(CurveSideTicks, TenTicksAcrossTheCurveTowardsTheSide) {
  struct Case {
    int kind;
    std::int16_t flip;
    double y;  // where every tick ends
  };
  const Case cases[] = {{EntKind::kLine, 0, 0.5}, {EntKind::kLine, 1, -0.5}, {EntKind::kCircle, 0, -0.5},
                        {EntKind::kCircle, 1, 0.5}, {13, 0, -0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.flip);
    StraightCurve curve(c.kind);
    gCurveSideFlip = c.flip;
    // (0, 0, 1) x (1, 0, 0) is +y.
    const auto lines = CurveSideTickLines(&curve, Pt3D(0, 0, 1), 0.5);
    ASSERT_EQ(lines.size(), 10u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NEAR(lines[i].first.x, static_cast<double>(i), 1e-12);
      EXPECT_NEAR(lines[i].second.x, static_cast<double>(i), 1e-12);
      EXPECT_NEAR(lines[i].second.y, c.y, 1e-12);
    }
  }
  gCurveSideFlip = 0;
  EXPECT_TRUE(CurveSideTickLines(nullptr, Pt3D(0, 0, 1), 1).empty());
}

}  // namespace
