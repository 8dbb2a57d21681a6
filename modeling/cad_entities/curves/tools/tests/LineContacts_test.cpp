// The contact solver of line ends on curves, without a window's input: how
// an end meets its curve by the line's direction, one end solved on its
// curve, and both ends solved to touch two curves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/LineContacts.h"
#include "ui/commands/tests/ToolInputFixture.h"

namespace {

std::unique_ptr<CircleClass> Circle(const Pt3D& centre, double radius) {
  const Pt3D points[2] = {centre, centre + Pt3D{radius, 0, 0}};
  std::unique_ptr<CircleClass> circle(CreateCircleCenterPoint(points));
  if (circle) circle->Regenerate();
  return circle;
}

std::unique_ptr<LineClass> Line(const Pt3D& a, const Pt3D& b) {
  std::unique_ptr<LineClass> line(LineClass::ConstructEmpty());
  const Pt3D ends[2] = {a, b};
  line->AssignPoints(ends, 2);
  line->Regenerate();
  return line;
}

// The two-sided solve stops once neither end moves by more than about 1e-3.
void ExpectNear(const Pt3D& got, const Pt3D& want, double tolerance = 1e-3) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// The view shows 10 pixels per unit with the model origin at (0, 300).
class LineContactTest : public ToolInputTest {
 protected:
  static short Sx(const Pt3D& p) { return static_cast<short>(std::lround(p.x * 10)); }
  static short Sy(const Pt3D& p) { return static_cast<short>(std::lround(300 - p.y * 10)); }
};

TEST_F(LineContactTest, TheDirectionDecidesHowAnEndMeetsItsCurve) {
  auto circle = Circle({0, 0, 0}, 5);
  auto line = Line({0, 0, 0}, {10, 0, 0});
  ASSERT_TRUE(circle && line);
  struct Case {
    const char* what;
    EntData* curve;
    Pt3D on, towards;
    std::int16_t kind;
  } const cases[] = {
      {"along the circle", circle.get(), {5, 0, 0}, {6, 10, 0}, ContactKind::kTangent},
      {"away from the centre", circle.get(), {5, 0, 0}, {15, 1, 0}, ContactKind::kPerpendicular},
      {"along a line", line.get(), {5, 0, 0}, {9, 0.5, 0}, ContactKind::kFree},
      {"across a line", line.get(), {5, 0, 0}, {5.5, 8, 0}, ContactKind::kPerpendicular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ClassifyOnCurve(c.curve, c.on, c.towards), c.kind);
  }
}

TEST_F(LineContactTest, SolvedEnds) {
  auto small = Circle({0, 0, 0}, 2);
  auto other = Circle({10, 0, 0}, 2);
  auto big = Circle({0, 0, 0}, 5);
  auto upright = Line({10, -5, 0}, {10, 5, 0});
  ASSERT_TRUE(small && other && big && upright);
  const double ty = std::sqrt(25 - 1.25 * 1.25);
  struct Case {
    const char* what;
    bool twoSided;
    LineEndRecord a, b;
    Pt3D cursor;
    short solved;
    Pt3D wantA, wantB;
    std::int16_t kindB;
  } const cases[] = {
      {"free start, tangent end on a circle", false, {{20, 0, 0}, -1, -1, ContactKind::kFree, nullptr},
       {{1, 5, 0}, -1, -1, ContactKind::kTangent, big.get()}, {1.25, ty, 0}, 1, {20, 0, 0}, {1.25, ty, 0},
       ContactKind::kTangent},
      {"a start inside the circle has no tangent", false, {{1, 0, 0}, -1, -1, ContactKind::kFree, nullptr},
       {{1, 5, 0}, -1, -1, ContactKind::kTangent, big.get()}, {1, 5, 0}, 0, {1, 0, 0}, {1, 5, 0},
       ContactKind::kFree},
      {"perpendicular end limited to the line's end", false, {{0, 9, 0}, -1, -1, ContactKind::kFree, nullptr},
       {{10, 4, 0}, -1, -1, ContactKind::kPerpendicular, upright.get()}, {10, 5, 0}, 1, {0, 9, 0}, {10, 5, 0},
       ContactKind::kPerpendicular},
      {"tangent to two circles", true, {{0.3, 1.98, 0}, -1, -1, ContactKind::kTangent, small.get()},
       {{9.7, 1.98, 0}, -1, -1, ContactKind::kTangent, other.get()}, {10, 2, 0}, 1, {0, 2, 0}, {10, 2, 0},
       ContactKind::kTangent},
      {"perpendicular to a circle and a line", true, {{1.9, 0.6, 0}, -1, -1, ContactKind::kPerpendicular, small.get()},
       {{10, 1, 0}, -1, -1, ContactKind::kPerpendicular, upright.get()}, {10, 0, 0}, 1, {2, 0, 0}, {10, 0, 0},
       ContactKind::kPerpendicular},
      {"two circles solved far from the cursor fall back to one", true,
       {{0.3, 1.98, 0}, -1, -1, ContactKind::kTangent, small.get()},
       {{10, 8, 0}, -1, -1, ContactKind::kTangent, other.get()}, {10, 8, 0}, 1, {-1.6 + 0.0, 1.2, 0}, {10, 8, 0},
       ContactKind::kFree},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineEndRecord a = c.a, b = c.b;
    const short got = c.twoSided ? SolveTwoSidedContact(&a, &b, Sx(c.cursor), Sy(c.cursor))
                                 : SolveOneSidedContact(&a, &b, Sx(c.cursor), Sy(c.cursor));
    EXPECT_EQ(got, c.solved);
    EXPECT_EQ(b.kind, c.kindB);
    ExpectNear(b.point, c.wantB);
    if (std::string(c.what).find("fall back") != std::string::npos) {
      // Tangent from the cursor's point to the small circle, on the start's side.
      const Pt3D radius = a.point;
      EXPECT_NEAR(radius.Length(), 2, 1e-6);
      EXPECT_NEAR(Pt3DDot(radius, c.wantB - a.point), 0, 1e-6);
    } else {
      ExpectNear(a.point, c.wantA);
    }
  }
}

TEST_F(LineContactTest, TheFirstOfEquallyNearCandidatesWins) {
  const Pt3D candidates[3] = {{0, 1, 0}, {0, -1, 0}, {5, 5, 0}};
  ExpectNear(PickTangentCandidate({0, 0, 0}, candidates, 3, nullptr), {0, 1, 0});
  auto line = Line({0, 0, 0}, {10, 0, 0});
  // No candidate: the curve's end nearer by parameter.
  ExpectNear(PickTangentCandidate({7, 1, 0}, candidates, 0, line.get()), {10, 0, 0});
}

}  // namespace
