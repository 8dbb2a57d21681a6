// Where constraints touch their geometries, and the automatic passes: which
// pairs they constrain and that none constrains a pair twice.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/AutoConstraints.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConstraintPlacement.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SketchGeometry.h"

namespace {

// Points gEntList at the fixture's own list, which is also where Made looks for new constraints.
// The helpers append each curve to it, so tests hold bare pointers and never delete them.
class ConstraintPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override { gEntList = &list_; }
  void TearDown() override {
    list_.Clear(true);
    gEntList = nullptr;
  }
  EntData* Line(const Pt3D& a, const Pt3D& b) {
    EntData* line = LineClass::ConstructFromTwoPoints(a, b);
    list_.Append(line);
    return line;
  }
  EntData* Circle(const Pt3D& centre, double radius) {
    EntData* circle = CircleClass::ConstructCenterRadiusXY(centre, radius);
    list_.Append(circle);
    return circle;
  }
  // The live constraints of the code in the list, by their two geometries.
  std::vector<std::pair<EntData*, EntData*>> Made(std::int16_t code) const {
    // Pairs come out in list order with their sides as linked, so comparing two results also
    // catches a changed order. A constraint on a single curve has a null second side.
    std::vector<std::pair<EntData*, EntData*>> out;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      if (auto* c = dynamic_cast<DCMClass*>(e->GetEnt()); c && c->ConstraintCode == code && !c->Header.Deleted)
        out.emplace_back(LinkSource(c, LINK_CONSTRAINTS, 1), LinkSource(c, LINK_CONSTRAINTS, 2));
    return out;
  }
  EntListClass list_;
};

TEST_F(ConstraintPlacementTest, CurveTouchPointFindsEndsAndEndsOnCurves) {
  EntData* base = Line({0, 0, 0}, {10, 0, 0});
  // Starts 0.003 beyond the end of the base line, which counts as touching at a tolerance of 0.005
  // but not at 0.001.
  EntData* endToEnd = Line({10.003, 0, 0}, {10, 5, 0});
  EntData* onBase = Line({4, 0, 0}, {4, 5, 0});
  EntData* apart = Line({0, 1, 0}, {10, 1, 0});
  const struct {
    const char* name;
    EntData* a;
    EntData* b;
    double tolerance;
    short found;
    // The parameter is measured on the first curve: the point (4, 0, 0) is at 0.4 on the base
    // line, but at 0 on the line that starts there. Swapping the curves therefore changes the
    // expected value.
    double param;
  } cases[] = {
      {"end on end within the tolerance", base, endToEnd, 0.005, 1, 1.0},
      {"the same ends the other way", endToEnd, base, 0.005, 1, 0.0},
      {"end on end beyond it", base, endToEnd, 0.001, 0, 0.0},
      {"the other's end on the curve", base, onBase, 0.005, 1, 0.4},
      {"its own end on the other", onBase, base, 0.005, 1, 0.0},
      {"exactly touching counts at tolerance zero", base, onBase, 0.0, 1, 0.4},
      {"parallel lines apart", base, apart, 0.005, 0, 0.0},
      {"a curve never touches itself", base, base, 0.005, 0, 0.0},
  };
  for (const auto& c : cases) {
    // Starts outside the curve's range, so a call that reports a touch without writing the
    // parameter fails the check below.
    double t = -1;
    EXPECT_EQ(CurveTouchPoint(c.a, c.b, nullptr, c.tolerance, &t, nullptr), c.found) << c.name;
    if (c.found) {
      EXPECT_NEAR(t, c.param, 1e-9) << c.name;
    }
  }
}

TEST_F(ConstraintPlacementTest, ContactParametersSnapToEndsAndNameKeyPoints) {
  EntData* base = Line({0, 0, 0}, {10, 0, 0});
  EntData* touching = Line({10.003, 0, 0}, {10, 5, 0});
  EntData* farAbove = Line({-5, 5, 0}, {-5, 10, 0});
  EntData* circle = Circle({3, 3, 0}, 1);
  // On the base line of length 10 these picks lie at 0.99, 0.014 and 0.5; the first two are close
  // enough to an end to snap to it. The far line spans y = 5 to 10, so a pick at y = 0 lands on
  // its start.
  const Pt3D nearEnd{9.9, 0, 0}, nearStart{0.14, 0, 0}, middle{5, 0, 0}, centre{3, 3, 0};
  const struct {
    const char* name;
    EntData* a;
    EntData* b;
    const Pt3D* pa;
    const Pt3D* pb;
    double paramA, paramB;
    std::int32_t keyA, keyB;
  } cases[] = {
      {"touching ends", base, touching, nullptr, nullptr, 1.0, 0.0, kKeyPointEnd, kKeyPointStart},
      {"0.99 snaps to the end", base, farAbove, &nearEnd, &middle, 1.0, 0.0, kKeyPointEnd, kKeyPointStart},
      {"0.014 snaps to the start", base, farAbove, &nearStart, &middle, 0.0, 0.0, kKeyPointStart, kKeyPointStart},
      {"the middle stays", base, farAbove, &middle, &middle, 0.5, 0.0, kKeyPointElsewhere, kKeyPointStart},
      {"a pick at the circle's centre", circle, base, &middle, &centre, -1, -1, kKeyPointCentre, -100},
  };
  // Negative parameters and a key of -100 in the table mean that the value is not checked for that
  // case.
  for (const auto& c : cases) {
    DCMClass constraint(ConstraintCode::kTangent);
    ASSERT_EQ(ContactParameters(&constraint, c.a, c.b, c.pa, c.pb, kTouchTolerance), 1) << c.name;
    if (c.paramA >= 0) {
      EXPECT_NEAR(constraint.ParamA, c.paramA, 1e-9) << c.name;
    }
    if (c.paramB >= 0) {
      EXPECT_NEAR(constraint.ParamB, c.paramB, 1e-9) << c.name;
    }
    EXPECT_EQ(constraint.KeyPointA, c.keyA) << c.name;
    if (c.keyB != -100) {
      EXPECT_EQ(constraint.KeyPointB, c.keyB) << c.name;
    }
  }
  DCMClass onNothing(ConstraintCode::kTangent);
  // Without a second geometry there is no contact to place, and the answer is 0.
  EXPECT_EQ(ContactParameters(&onNothing, base, nullptr, nullptr, nullptr, kTouchTolerance), 0);
}

TEST_F(ConstraintPlacementTest, PassesConstrainEachPairOnceAndOnlyPairsOfTheirKind) {
  // An L of two lines, a circle tangent to the bottom line at its end, a
  // second circle on the same centre with the same radius.
  EntData* bottom = Line({0, 0, 0}, {10, 0, 0});
  EntData* side = Line({0, 0, 0}, {0, 10, 0});
  EntData* round = Circle({10, 1, 0}, 1);
  EntData* twin = Circle({10, 1, 0}, 1);
  // This is only the set of curves to pair up; the constraints made from it are found in the
  // fixture's list.
  EntityList list{bottom, side, round, twin};
  CoincidentPass(list, false, 0.0);
  const auto coincident = Made(ConstraintCode::kCoincident);
  CoincidentPass(list, false, 0.0);
  // Comparing the whole list of pairs, not just its length, also shows that the second pass did
  // not replace or reorder the first pass's constraints.
  EXPECT_EQ(Made(ConstraintCode::kCoincident), coincident) << "a second pass adds none";
  int lines = 0;
  // Counts the pair in either order, so a constraint made a second time with its sides swapped
  // would bring the count to 2.
  for (const auto& [a, b] : coincident) lines += (a == bottom && b == side) || (a == side && b == bottom);
  EXPECT_EQ(lines, 1) << "the two lines once, whichever way round";
  TangentPass(list, false);
  const auto tangent = Made(ConstraintCode::kTangent);
  EXPECT_FALSE(tangent.empty());
  TangentPass(list, false);
  EXPECT_EQ(Made(ConstraintCode::kTangent), tangent);
  for (const auto& [a, b] : Made(ConstraintCode::kTangent))
    EXPECT_FALSE(a->Header.Kind == EntKind::kLine && b->Header.Kind == EntKind::kLine) << "no pair of two lines";
  // The two passes alternate because both apply to the same two circles: an equal-radius
  // constraint on the pair must not be mistaken for a concentric one, or the other way round.
  ConcentricPass(list, false);
  EqualRadiusPass(list);
  ConcentricPass(list, false);
  EqualRadiusPass(list);
  EXPECT_EQ(Made(ConstraintCode::kConcentric), (std::vector<std::pair<EntData*, EntData*>>{{round, twin}}));
  EXPECT_EQ(Made(ConstraintCode::kEqualRadius).size(), 1u);
}

TEST_F(ConstraintPlacementTest, PerCurvePassLevelsLinesAndSquaresCoincidentNeighbours) {
  EntData* level = Line({0, 0, 0}, {10, 0, 0});
  EntData* upright = Line({0, 0, 0}, {0, 10, 0});
  EntData* offsetLevel = Line({0, 5, 0}, {10, 5, 0});
  EntData* slanted = Line({20, 0, 0}, {25, 5, 0});
  EntData* leftLeg = Line({20, 0, 0}, {15, 5, 0});
  EntData* rightLeg = Line({25, 5, 0}, {30, 0, 0});
  EntData* guide = Line({0, 8, 0}, {3, 9, 0});
  // Has to exist before the pass runs: the line is level like the first one, and this constraint
  // is what keeps it from being made horizontal.
  AddConstraint(new DCMClass(ConstraintCode::kOffset), {offsetLevel, guide}, false);
  // The slanted line meets a leg at each end, both at right angles.
  AddConstraint(new DCMClass(ConstraintCode::kCoincident), {slanted, leftLeg}, false);
  AddConstraint(new DCMClass(ConstraintCode::kCoincident), {slanted, rightLeg}, false);
  // The legs and the guide are left out of the list. The pass still reaches the legs through the
  // coincident constraints on the slanted line.
  EntityList list{level, upright, offsetLevel, slanted};
  PerCurvePass(list);
  EXPECT_EQ(Made(ConstraintCode::kHorizontal), (std::vector<std::pair<EntData*, EntData*>>{{level, nullptr}}))
      << "the offset line stays free";
  EXPECT_EQ(Made(ConstraintCode::kVertical), (std::vector<std::pair<EntData*, EntData*>>{{upright, nullptr}}));
  // The slanted line runs along (5, 5) and its legs along (-5, 5) and (5, -5), so both products
  // are zero. The level and upright lines also meet at a right angle, but no coincident constraint
  // joins them, so they add no third.
  EXPECT_EQ(Made(ConstraintCode::kPerpendicularLines).size(), 2u) << "one to each coincident neighbour";
}

}  // namespace
