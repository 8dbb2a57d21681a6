// The curve operations a circle answers from its own geometry: closest
// points and parameters (arcs whose start angle is not 0 too), breaks,
// offsets, extensions, reversals, projections, tangents and splits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/tests/circle_expect.h"
#include "cad_entities/curves/LineClass.h"

namespace {

const double kR2 = std::sqrt(2.0);

// Sets the stored start angle without regenerating, which leaves the circle in a state its own
// points would not produce. Ownership passes in and back out, so the call fits inside the table
// below.
std::unique_ptr<CircleClass> WithStartAngle(std::unique_ptr<CircleClass> c, double a) {
  c->SetStartAngleValue(a);
  return c;
}

// Puts a private entity list in place of the global one, so that a test can count the entities an
// operation adds and no other test sees them. TearDown deletes what is left while the global still
// names this list, then restores the old pointer before the list is destroyed.
class CircleOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    list_.DeleteAll();
    gEntList = saved_;
  }
  EntListClass list_;
  EntListClass* saved_ = nullptr;
};

TEST_F(CircleOpsTest, ClosestPointAndParameter) {
  struct Case {
    const char* what;
    std::unique_ptr<CircleClass> curve;
    // Mode 0 keeps the foot on the curve, mode 1 lets it run on round the circle. The answer is 0
    // where the foot had to be clamped to an end and 1 otherwise.
    short mode;
    Pt3D point;
    short answer;
    Pt3D foot;
    // Outside the arc the parameter counts on from the nearer end. For the arc from 90 to 180, a
    // point at 270 degrees gives (270 - 90) / 90 = 2, and one at 0 degrees gives (0 - 90) / 90 =
    // -1, not 3. A full circle divides by 360 from its own start and ignores a stored start angle.
    double t;
  };
  Case cases[] = {
      {"full circle, point above the plane", MakeTestCircle(2, {{0, 0, 0}, {2, 0, 0}}), 0, {5, 0, 3}, 1, {2, 0, 0}, 0},
      {"full circle, a quarter on", MakeTestCircle(2, {{0, 0, 0}, {2, 0, 0}}), 0, {0, 5, 0}, 1, {0, 2, 0}, 0.25},
      {"full circle with a start angle left from a file", WithStartAngle(MakeTestCircle(3, {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}), 90),
       0, {-3, 0, 0}, 1, {-1, 0, 0}, 0.25},
      {"three-point circle starting at its first point", MakeTestCircle(3, {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}), 0, {1, 0, 0},
       1, {1, 0, 0}, 0.75},
      {"arc from 90 to 180, middle", MakeTestCircle(9, {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}}), 0, {-2, 2, 0}, 1,
       {-1 / kR2, 1 / kR2, 0}, 0.5},
      {"arc from 90 to 180, unclamped past the end", MakeTestCircle(9, {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}}), 1, {0, -3, 0}, 1,
       {0, -1, 0}, 2},
      {"arc from 90 to 180, unclamped before the start", MakeTestCircle(9, {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}}), 1, {3, 0, 0}, 1,
       {1, 0, 0}, -1},
      {"quarter arc clamps to the nearer end", MakeTestCircle(6, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), 0, {2, -1, 0}, 0,
       {1, 0, 0}, 0},
      {"a tie clamps to the end", MakeTestCircle(6, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), 0, {-1, -1, 0}, 0, {0, 1, 0}, 1},
      {"a point on the axis answers the start", MakeTestCircle(9, {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}}), 0, {0, 0, 4}, 1,
       {0, 1, 0}, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pt3D foot, tangent;
    // A value that no row expects, so a parameter left unset shows up.
    double t = -99;
    EXPECT_EQ(c.curve->ClosestPoint(c.mode, c.point, &foot, &tangent, &t), c.answer);
    EXPECT_PT(foot, c.foot, 1e-9);
    EXPECT_NEAR(t, c.t, 1e-9);
    // The parameter names the foot when it is on the curve.
    if (c.t >= 0 && c.t <= 1) {
      Pt3D at;
      c.curve->Evaluate(0, c.t, &at, nullptr);
      EXPECT_PT(at, c.foot, 1e-9);
    }
  }
}

TEST_F(CircleOpsTest, ArcParamOfPoint) {
  auto arc = MakeTestCircle(6, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  double t = -1;
  // The second point is on the circle but outside the quarter's sweep; the third is within the
  // sweep but 0.707 from the centre instead of 1. Both must be turned down.
  const Pt3D middle{1 / kR2, 1 / kR2, 0}, outside{-1, 0, 0}, off{0.5, 0.5, 0};
  EXPECT_EQ(CircleArcParamOfPoint(arc.get(), &middle, &t, 1), 1);
  EXPECT_NEAR(t, 0.5, 1e-9);
  EXPECT_EQ(CircleArcParamOfPoint(arc.get(), &outside, &t, 1), 0);
  EXPECT_EQ(CircleArcParamOfPoint(arc.get(), &off, &t, 1), 0);
}

TEST_F(CircleOpsTest, BreakMakesBothPiecesOrNone) {
  auto circle = MakeTestCircle(2, {{0, 0, 0}, {1, 0, 0}});
  circle->Header.Pen.SetValue2(3);
  // Breaking a full circle at one parameter gives two half circles, one starting and one ending at
  // the break point. The pieces come back through the two globals and belong to the entity list.
  circle->BreakAtPoint(0, 0.9, nullptr);
  ASSERT_NE(gBreakPiece1, nullptr);
  ASSERT_NE(gBreakPiece2, nullptr);
  EXPECT_EQ(list_.Count(), 2);
  auto* first = dynamic_cast<CircleClass*>(gBreakPiece1);
  auto* second = dynamic_cast<CircleClass*>(gBreakPiece2);
  ASSERT_TRUE(first && second);
  Pt3D expect[4];
  // The parameters 0.9, 1.15, 1.4 and 1.65 wrap round to 0.9, 0.15, 0.4 and 0.65. So the first
  // piece runs from 0.9 to 0.4 through the circle's start, and the second from 0.4 back to 0.9.
  for (int k = 0; k < 4; ++k) circle->Evaluate(0, std::fmod(0.9 + 0.25 * k, 1.0), &expect[k], nullptr);
  EXPECT_PT(first->Pts[0], expect[0], 1e-9);
  EXPECT_PT(first->Pts[2], expect[2], 1e-9);
  EXPECT_PT(second->Pts[0], expect[2], 1e-9);
  EXPECT_PT(second->Pts[2], expect[0], 1e-9);
  EXPECT_NEAR(first->GetAngle(), 180, 1e-7);
  EXPECT_NEAR(second->GetAngle(), 180, 1e-7);
  EXPECT_EQ(first->Header.Pen.GetValue2(), circle->Header.Pen.GetValue2());

  // A parameter beyond 1 makes no pieces, and the globals must be cleared so that they do not
  // still name those of the previous break.
  circle->BreakAtPoint(0, 1.5, nullptr);
  EXPECT_EQ(gBreakPiece1, nullptr);
  EXPECT_EQ(gBreakPiece2, nullptr);
  auto arc = MakeTestCircle(9, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  const int before = list_.Count();
  arc->BreakAtPoint(0, 0, nullptr);  // the first piece has no length
  EXPECT_EQ(gBreakPiece1, nullptr);
  EXPECT_EQ(gBreakPiece2, nullptr);
  EXPECT_EQ(list_.Count(), before) << "no half of a break is left in the list";
}

TEST_F(CircleOpsTest, OffsetsBySideAndThroughAPoint) {
  struct Case {
    const char* what;
    // Mode 3 offsets to the side the pick point lies on, mode 1 goes through the pick point, and
    // mode 2 copies without using the distance.
    short mode;
    double distance;
    Pt3D pick;
    // Inside, the radius is the absolute difference: 5 - 2 gives 3, while 5 - 7 gives -2 and so a
    // circle of radius 2 on the far side of the centre. Exactly 5 leaves radius 0, and null is
    // returned.
    double radius;  // 0: no offset
  } const cases[] = {
      {"inside by 2", 3, 2, {1, 0, 0}, 3},   {"outside by 2", 3, 2, {9, 0, 0}, 7},
      {"inside by the radius", 3, 5, {1, 0, 0}, 0}, {"inside by more than the radius", 3, 7, {1, 0, 0}, 2},
      {"through a point", 1, 0, {0, 8, 0}, 8}, {"plain copy", 2, 4, {0, 0, 0}, 5},
  };
  auto circle = MakeTestCircle(2, {{0, 0, 0}, {5, 0, 0}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<EntData> o(circle->MakeOffset(c.mode, 0, 0, c.distance, nullptr, &c.pick));
    if (c.radius == 0) {
      EXPECT_EQ(o, nullptr);
      continue;
    }
    auto* offset = dynamic_cast<CircleClass*>(o.get());
    ASSERT_NE(offset, nullptr);
    EXPECT_NEAR(offset->GetRadius(), c.radius, 1e-9);
    EXPECT_PT(offset->GetCircleData().Center, (Pt3D{0, 0, 0}), 1e-12);
  }
  EXPECT_NEAR(circle->GetRadius(), 5, 0) << "the circle itself is unchanged";
}

TEST_F(CircleOpsTest, ExtendMovesTheEndTheSubtypeKeeps) {
  auto arc = MakeTestCircle(5, {{0, 0, 0}, {1, 0, 0}}, 90);
  const Pt3D down{0, -3, 0};
  // The second argument picks the end to move, 1 for the start and 2 for the end. The call answers
  // 1 here even though this subtype has no end point to move.
  EXPECT_EQ(arc->ExtendToPoint(&down, 2), 1);
  EXPECT_PT(arc->Pts[1], (Pt3D{1, 0, 0}), 0) << "the end of a centre-and-sweep arc stays";
  // The target (0, -3) is first brought onto the circle at (0, -1). The stored sweep of 90 stays,
  // so the end follows to (1, 0).
  EXPECT_EQ(arc->ExtendToPoint(&down, 1), 1);
  Pt3D start, end;
  CircleEndPoints(arc.get(), &start, &end);
  EXPECT_PT(start, (Pt3D{0, -1, 0}), 1e-12);
  EXPECT_PT(end, (Pt3D{1, 0, 0}), 1e-12) << "the whole arc turns";

  auto three = MakeTestCircle(8, {{1, 0, 0}, {1 / kR2, 1 / kR2, 0}, {0, 1, 0}});
  const Pt3D left{-5, 0, 0};
  // The target falls on the circle at (-1, 0), which lengthens the sweep from 90 to 180.
  three->ExtendToPoint(&left, 2);
  EXPECT_NEAR(three->GetAngle(), 180, 1e-7);
}

TEST_F(CircleOpsTest, ReversalRunsTheOtherWay) {
  struct Case {
    const char* what;
    std::unique_ptr<CircleClass> curve;
  };
  Case cases[] = {
      {"2", MakeTestCircle(2, {{0, 0, 0}, {1, 0, 0}})},
      {"3", MakeTestCircle(3, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}})},
      {"4", MakeTestCircle(4, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}})},
      {"5", MakeTestCircle(5, {{0, 0, 0}, {1, 0, 0}}, 60)},
      {"6", MakeTestCircle(6, {{0, 0, 0}, {0, 2, 0}, {-2, 0, 0}})},
      {"9", MakeTestCircle(9, {{0, 0, 0}, {0, 2, 0}, {-2, 0, 0}})},
      {"10", MakeTestCircle(10, {{1, 0, 0}, {1, 1, 0}, {-1, 0, 0}})},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read before the reversal. For full circles just the normal is compared, since their start
    // and end coincide.
    const bool full = c.curve->IsFull();
    const Pt3D normal = c.curve->GetCircleData().Normal;
    Pt3D s0, e0, m0;
    c.curve->Evaluate(0, 0, &s0, nullptr);
    c.curve->Evaluate(0, 1, &e0, nullptr);
    c.curve->Evaluate(0, 0.25, &m0, nullptr);
    c.curve->ReverseDirection(0);
    Pt3D s1, e1, m1;
    c.curve->Evaluate(0, 0, &s1, nullptr);
    c.curve->Evaluate(0, 1, &e1, nullptr);
    // A reversed curve passes the same place at one minus the old parameter, so 0.25 before is
    // compared with 0.75 after.
    c.curve->Evaluate(0, 0.75, &m1, nullptr);
    EXPECT_PT(c.curve->GetCircleData().Normal, -1.0 * normal, 1e-9);
    if (!full) {
      EXPECT_PT(s1, e0, 1e-9);
      EXPECT_PT(e1, s0, 1e-9);
      EXPECT_PT(m1, m0, 1e-9);
    }
    c.curve->ReverseDirection(0);
    EXPECT_PT(c.curve->GetCircleData().Normal, normal, 1e-9);
  }
  // The diameter subtype is the exception: its normal stays exactly +z through a reversal.
  auto diameter = MakeTestCircle(7, {{-1, 0, 0}, {1, 0, 0}});
  diameter->ReverseDirection(0);
  EXPECT_PT(diameter->GetCircleData().Normal, (Pt3D{0, 0, 1}), 0);
}

TEST_F(CircleOpsTest, ProjectionOntoParallelAndPerpendicularPlanes) {
  auto circle = MakeTestCircle(2, {{1, 1, 0}, {3, 1, 0}});
  const Pt3D planePoint{0, 0, 5}, up{0, 0, 1};
  // On a parallel plane the circle stays a circle and its centre moves along the plane's normal,
  // from z = 0 to z = 5.
  std::unique_ptr<EntData> lifted(circle->ProjectToPlane(&planePoint, &up, 0));
  auto* c = dynamic_cast<CircleClass*>(lifted.get());
  ASSERT_NE(c, nullptr);
  EXPECT_PT(c->GetCircleData().Center, (Pt3D{1, 1, 5}), 1e-12);
  EXPECT_EQ(c->GetCircleData().Normal.z, 1);
  EXPECT_EQ(c->GetRadius(), 2);

  auto standing = std::unique_ptr<CircleClass>(CircleClass::ConstructCenterRadius({0, 0, 3}, 2, {0, 1, 0}));
  const Pt3D ground{0, 0, 0};
  std::unique_ptr<EntData> flat(standing->ProjectToPlane(&ground, &up, 0));
  // Seen edge-on the circle collapses into a line as long as its diameter, 4, so callers cannot
  // count on getting a circle back.
  auto* line = dynamic_cast<LineClass*>(flat.get());
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->GetTotalLength(), 4, 1e-12);
  EXPECT_NEAR(line->Pts[0].z, 0, 1e-12);
}

TEST_F(CircleOpsTest, TangentsFromAPoint) {
  auto circle = MakeTestCircle(2, {{0, 0, 0}, {1, 0, 0}});
  Pt3D out[kMaxTangentPoints];
  short count = -1;
  // From distance 2 to a circle of radius 1, the touching points lie at acos(1 / 2) = 60 degrees
  // on either side of the axis. Their order is left open, hence the absolute angle and the check
  // that the two y values differ.
  ASSERT_EQ(circle->TangentFromPoint({2, 0, 0}, out, &count), 2);
  ASSERT_EQ(count, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(Pt3DDistance(out[i], {0, 0, 0}), 1, 1e-12);
    EXPECT_NEAR(std::fabs(std::atan2(out[i].y, out[i].x)) * 180 / M_PI, 60, 1e-9);
  }
  EXPECT_NE(out[0].y, out[1].y);
  // From inside the circle there is no tangent, and the count must be set to 0 and not left at 2.
  EXPECT_EQ(circle->TangentFromPoint({0.5, 0, 0}, out, &count), 0);
  EXPECT_EQ(count, 0);
  // An arc keeps only the touching points that lie on it.
  auto upper = MakeTestCircle(9, {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}});
  ASSERT_EQ(upper->TangentFromPoint({2, 0, 0}, out, &count), 1);
  EXPECT_GT(out[0].y, 0);
}

TEST_F(CircleOpsTest, SplitMakesArcsBetweenThePoints) {
  auto arc = MakeTestCircle(9, {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}});
  const Pt3D two[2] = {{1 / kR2, 1 / kR2, 0}, {0, 1, 0}};
  zolList pieces;
  // Two points inside the arc make three pieces, divided at 45 and 90 degrees. The list holds
  // plain pointers, and the caller deletes the pieces.
  arc->SplitAtPoints(two, 2, &pieces);
  ASSERT_EQ(pieces.Count(), 3);
  const double sweeps[] = {45, 45, 90};
  for (int i = 0; i < 3; ++i) {
    auto* piece = static_cast<CircleClass*>(pieces.Get(i));
    EXPECT_EQ(piece->Header.SubType, CircleSubType::kCentreStartEnd);
    EXPECT_NEAR(piece->GetAngle(), sweeps[i], 1e-7);
    delete piece;
  }
  zolList atEnd;
  const Pt3D end{-1, 0, 0};
  // A split point at the arc's own end adds no piece of zero length: the whole arc comes back as
  // one.
  arc->SplitAtPoints(&end, 1, &atEnd);
  ASSERT_EQ(atEnd.Count(), 1);
  EXPECT_NEAR(static_cast<CircleClass*>(atEnd.Get(0))->GetAngle(), 180, 1e-7);
  delete static_cast<CircleClass*>(atEnd.Get(0));

  auto circle = MakeTestCircle(2, {{0, 0, 0}, {1, 0, 0}});
  zolList halves;
  const Pt3D across[2] = {{0, 1, 0}, {0, -1, 0}};
  // On a closed circle two points give two pieces. The circle's start at (1, 0) is no cut, or the
  // right half would fall into two quarters.
  circle->SplitAtPoints(across, 2, &halves);
  ASSERT_EQ(halves.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(static_cast<CircleClass*>(halves.Get(i))->GetAngle(), 180, 1e-7);
    delete static_cast<CircleClass*>(halves.Get(i));
  }
}

}  // namespace
