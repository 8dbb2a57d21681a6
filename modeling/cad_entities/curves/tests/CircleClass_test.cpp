// Circles derive their geometry from their defining points by construction
// method, and keep it through display, transforms, copies, picks, undo and
// their own record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "acis/CurveEdges.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/tests/circle_expect.h"
#include "files/stream/ModelLength.h"
#include "kernel/CurveEval.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kTol = 1e-9;

Pt3D Centre(const CircleClass& c) { return c.GetCircleData().Center; }

// The unit circle is also the fallback state: the record tests further down load into a default
// object and expect the radius still to be 1 after a skipped or refused record. No defining points
// are set, so this geometry comes from the constructor and not from a regeneration.
TEST(CircleClass, DefaultCircleIsTheUnitCircleWithoutPoints) {
  CircleClass c;
  const CircleData& d = c.GetCircleData();
  EXPECT_EQ(c.Header.Kind, EntKind::kCircle);
  EXPECT_EQ(d.Angle, 360);
  EXPECT_EQ(d.Radius, 1);
  EXPECT_PT(d.Center, (Pt3D{0, 0, 0}), 0);
  EXPECT_PT(d.XAxis, (Pt3D{1, 0, 0}), 0);
  EXPECT_PT(d.Normal, (Pt3D{0, 0, 1}), 0);
  EXPECT_EQ(d.StartAngle, 0);
  EXPECT_EQ(d.EndAngle, 360);
  EXPECT_EQ(c.NumDefPts, 0);
}

// One row per construction method: what regeneration derives and where the
// curve starts and ends.
TEST(CircleClass, RegenerationDerivesTheGeometryOfEachSubtype) {
  struct Case {
    const char* what;
    // The subtype decides how the points are read: subtype 2 takes centre then rim point, 3, 4 and
    // 8 take three points on the curve, 7 takes the two ends of a diameter, and 10 takes start,
    // tangent handle and end.
    std::uint8_t subType;
    std::vector<Pt3D> points;
    // The sweep in degrees handed in before regeneration. In these rows it survives as given for
    // subtype 5, whose two points cannot express a sweep; the half circle of subtype 4 goes in
    // with 360 and comes out with 180, and the subtype 6 row with 90 comes out as a full 360.
    double angleIn;
    Pt3D centre;
    double radius;
    Pt3D normal;
    // Angles are in degrees, and the end angle may pass 360 so that it stays above the start
    // angle. In the row across the axis the start (0, -1) lies at 270 and the end direction (1, 1)
    // at 45, which is stored as 405, giving a sweep of 405 - 270 = 135.
    double angle, startAngle, endAngle;
    // The expected ends need not be defining points. Centre (1, 1) with rim point (4, 5) has
    // radius 5 by the 3-4-5 triangle, yet the circle starts at (6, 1), on its X axis. For subtype
    // 6 the last point gives just a direction: (0, 2) is pulled in to (0, 1) on radius 1.
    Pt3D start, end;
  } const cases[] = {
      {"2 centre and point", 2, {{1, 1, 0}, {4, 5, 0}}, 360, {1, 1, 0}, 5, {0, 0, 1}, 360, 0, 360, {6, 1, 0}, {6, 1, 0}},
      {"3 three points", 3, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}, 360, {0, 0, 0}, 1, {0, 0, 1}, 360, 0, 360, {1, 0, 0},
       {-1, 0, 0}},
      {"3 clockwise points turn the normal", 3, {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}}, 360, {0, 0, 0}, 1, {0, 0, -1}, 360,
       0, 360, {-1, 0, 0}, {1, 0, 0}},
      {"4 half circle", 4, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}, 360, {0, 0, 0}, 1, {0, 0, 1}, 180, 0, 180, {1, 0, 0},
       {-1, 0, 0}},
      {"8 three-quarter arc", 8, {{1, 0, 0}, {0, -1, 0}, {0, 1, 0}}, 360, {0, 0, 0}, 1, {0, 0, -1}, 270, 0, 270,
       {1, 0, 0}, {0, 1, 0}},
      {"5 centre, start, sweep", 5, {{0, 0, 0}, {0, 2, 0}}, 90, {0, 0, 0}, 2, {0, 0, 1}, 90, 0, 90, {0, 2, 0},
       {-2, 0, 0}},
      {"6 end point at twice the radius", 6, {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}, 360, {0, 0, 0}, 1, {0, 0, 1}, 90, 0, 90,
       {1, 0, 0}, {0, 1, 0}},
      {"6 across the axis", 6, {{0, 0, 0}, {0, -1, 0}, {1, 1, 0}}, 360, {0, 0, 0}, 1, {0, 0, 1}, 135, 270, 405,
       {0, -1, 0}, {0.7071067811865476, 0.7071067811865476, 0}},
      {"6 end along the start is a full circle", 6, {{0, 0, 0}, {2, 0, 0}, {5, 0, 0}}, 90, {0, 0, 0}, 2, {0, 0, 1},
       360, 0, 360, {2, 0, 0}, {2, 0, 0}},
      {"9 quarter arc", 9, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, 360, {0, 0, 0}, 2, {0, 0, 1}, 90, 0, 90, {2, 0, 0},
       {0, 2, 0}},
      {"7 diameter", 7, {{-1, 3, 0}, {3, 3, 0}}, 360, {1, 3, 0}, 2, {0, 0, 1}, 360, 0, 360, {3, 3, 0}, {3, 3, 0}},
      {"10 start, tangent, end", 10, {{1, 0, 0}, {1, 1, 0}, {-1, 0, 0}}, 360, {0, 0, 0}, 1, {0, 0, 1}, 180, 0, 180,
       {1, 0, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto circle = MakeTestCircle(c.subType, c.points, c.angleIn);
    const CircleData& d = circle->GetCircleData();
    EXPECT_PT(d.Center, c.centre, 1e-9);
    EXPECT_NEAR(d.Radius, c.radius, 1e-9);
    EXPECT_PT(d.Normal, c.normal, 1e-9);
    EXPECT_NEAR(d.Angle, c.angle, 1e-7);
    EXPECT_NEAR(d.StartAngle, c.startAngle, 1e-7);
    EXPECT_NEAR(d.EndAngle, c.endAngle, 1e-7);
    Pt3D start, end;
    // For a full circle of three points this reports the first and last defining points, which
    // differ from each other, although the curve itself closes. That is why the curve is evaluated
    // separately below.
    CircleEndPoints(circle.get(), &start, &end);
    EXPECT_PT(start, c.start, 1e-9);
    EXPECT_PT(end, c.end, 1e-9);
    // The curve itself runs from its start to its end.
    Pt3D at0, at1;
    // The parameter runs from 0 to 1 over the sweep, not over degrees, so 1 is the end of a
    // quarter arc as well as of a whole circle.
    circle->Evaluate(0, 0.0, &at0, nullptr);
    circle->Evaluate(0, 1.0, &at1, nullptr);
    EXPECT_PT(at0, c.start, 1e-9);
    // A full circle comes back to its start.
    EXPECT_PT(at1, IsFullSweep(d.Angle) ? c.start : c.end, 1e-9);
  }
}

// A start-tangent-end arc leaves its start along the tangent whichever way
// it turns, whatever normal it had.
TEST(CircleClass, TangentArcsLeaveTheirStartAlongTheTangent) {
  // The two ends mirror each other about the line x = 28 through the start. With the tangent along
  // +y, the end at x = 38 needs a clockwise turn and the one at x = 18 a counter-clockwise turn,
  // so a fixed normal would send one of the two arcs off backwards.
  for (const Pt3D& end : {Pt3D{38, 22, 0}, Pt3D{18, 22, 0}}) {
    auto arc = MakeTestCircle(10, {{28, 20, 0}, {28, 24, 0}, end});
    Pt3D start, direction, last;
    arc->Evaluate(0, 0, &start, &direction);
    arc->Evaluate(0, 1, &last, nullptr);
    EXPECT_PT(start, (Pt3D{28, 20, 0}), 1e-12);
    EXPECT_PT(last, end, 1e-9);
    // The derivative is normalised first because its length follows from the arc's size and sweep;
    // the test is about its direction.
    EXPECT_PT(direction.Normalized(), (Pt3D{0, 1, 0}), 1e-9) << end.x;
  }
}

// Regenerate must either derive a complete new geometry or answer false and change nothing. Each
// row swaps unusable points into a valid circle: a zero radius, points on one line, which no
// finite circle passes through, or too few distinct points to fix one.
TEST(CircleClass, PointsThatMakeNoCircleLeaveTheGeometryAsItWas) {
  struct Case {
    const char* what;
    std::uint8_t subType;
    std::vector<Pt3D> points;
  } const cases[] = {
      {"centre and point coincide", 2, {{0, 0, 0}, {0, 0, 0}}},
      {"three collinear points", 3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
      {"collinear arc points", 8, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}},
      {"coincident arc points", 4, {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
      {"tangent along the chord", 10, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A valid circle with centre (5, 5) and radius 2, values that none of the bad point sets could
    // yield, so a partly written result would show.
    auto circle = MakeTestCircle(2, {{5, 5, 0}, {7, 5, 0}});
    // Taken by value, so that the comparison below is with the state before the failed
    // regeneration.
    const CircleData before = circle->GetCircleData();
    circle->Header.SetSubType(c.subType);
    circle->AssignPoints(c.points.data(), static_cast<int>(c.points.size()));
    EXPECT_FALSE(circle->Regenerate());
    EXPECT_PT(Centre(*circle), before.Center, 0);
    EXPECT_EQ(circle->GetRadius(), before.Radius);
    EXPECT_EQ(circle->GetAngle(), before.Angle);
  }
}

// A centre-only circle has its radius nowhere but in its field: a failed
// regeneration must not wipe it.
TEST(CircleClass, FailedRegenerationKeepsTheRadius) {
  CircleClass c;
  c.Header.SetSubType(CircleSubType::kCentreOnly);
  c.SetRadiusValue(4);
  const Pt3D centre{1, 2, 3};
  c.AssignPoints(&centre, 1);
  EXPECT_TRUE(c.Regenerate());
  EXPECT_PT(Centre(c), centre, 0);
  const Pt3D noPlane{0, 0, 0};
  // A zero vector gives no plane for the circle to lie in, so regeneration is refused while the
  // radius of 4 stays.
  c.SetNormal(&noPlane);
  EXPECT_FALSE(c.Regenerate());
  EXPECT_EQ(c.GetRadius(), 4);
  c.SetRadiusValue(0);
  const Pt3D up{0, 0, 1};
  // The normal is made valid again first, which leaves the zero radius as the one reason for the
  // refusal that follows.
  c.SetNormal(&up);
  EXPECT_FALSE(c.Regenerate()) << "a circle of radius 0 cannot exist";
}

// The radius of these subtypes is derived from the points, so a new value written to the field
// alone would be lost at the next Regenerate. SetRadius has to move the points so that
// regeneration arrives at the new radius.
TEST(CircleClass, SetRadiusMovesThePointsTheSubtypeRegeneratesFrom) {
  struct Case {
    const char* what;
    std::uint8_t subType;
    std::vector<Pt3D> points;
    double angle;
    double radius;
    double expected;  // the radius after regeneration
    // What stays fixed depends on the subtype. The half circle keeps its chord from (1, 0) to (-1,
    // 0), so radius 2 puts the centre sqrt(4 - 1) = sqrt(3) below it, and 0.5 cannot span the half
    // chord of 1. The diameter keeps its first point: from (-1, 0) with radius 2 the centre moves
    // to (1, 0).
    Pt3D centre;
  } const cases[] = {
      {"2", 2, {{0, 0, 0}, {1, 0, 0}}, 360, 3, 3, {0, 0, 0}},
      {"3", 3, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}, 360, 2, 2, {0, 0, 0}},
      {"4 keeps the chord", 4, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}, 360, 2, 2, {0, -std::sqrt(3.0), 0}},
      {"4 radius below half the chord is refused", 4, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}, 360, 0.5, 1, {0, 0, 0}},
      {"5", 5, {{0, 0, 0}, {1, 0, 0}}, 90, 2.5, 2.5, {0, 0, 0}},
      {"9", 9, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 360, 2, 2, {0, 0, 0}},
      {"7", 7, {{-1, 0, 0}, {1, 0, 0}}, 360, 2, 2, {1, 0, 0}},
      {"10", 10, {{1, 0, 0}, {1, 1, 0}, {-1, 0, 0}}, 360, 3, 3, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto circle = MakeTestCircle(c.subType, c.points, c.angle);
    circle->SetRadius(c.radius);
    // Regenerating is the real check: it recomputes the radius from the moved points. In the
    // refused row it still succeeds, with the old radius of 1.
    EXPECT_TRUE(circle->Regenerate());
    EXPECT_NEAR(circle->GetRadius(), c.expected, 1e-9);
    EXPECT_PT(Centre(*circle), c.centre, 1e-9);
  }
}

TEST(CircleClass, DisplayPolylineFollowsTheDisplayLevel) {
  auto circle = MakeTestCircle(2, {{0, 0, 0}, {2, 0, 0}});
  circle->Header.DisplayLevel = 2;
  circle->BuildDisplayPoints(0, 0, 0);
  // The 45 points make 44 segments, because the last point repeats the first. The two are compared
  // exactly, so that the outline closes without a gap.
  ASSERT_EQ(circle->NumDispPts, 45);
  EXPECT_EQ(circle->DispPts[44].x, circle->DispPts[0].x);
  EXPECT_EQ(circle->DispPts[44].y, circle->DispPts[0].y);
  // Display points are held to 1e-5 here, much looser than the 1e-9 asked of the curve itself, so
  // they are no source for exact geometry.
  for (int i = 0; i < 45; ++i) EXPECT_NEAR(Pt3DDistance(Pt3D(&circle->DispPts[i]), {0, 0, 0}), 2, 1e-5);
  circle->Header.DisplayLevel = 5;
  circle->BuildDisplayPoints(0, 0, 0);
  EXPECT_EQ(circle->NumDispPts, 80);
  circle->Header.DisplayLevel = 7;
  circle->BuildDisplayPoints(0, 0, 0);
  EXPECT_EQ(circle->NumDispPts, 80) << "no polyline at an unknown level: the previous one stays";
  // An arc's polyline runs from its start through its sweep.
  auto arc = MakeTestCircle(9, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
  arc->Header.DisplayLevel = 4;
  arc->BuildDisplayPoints(0, 0, 0);
  ASSERT_EQ(arc->NumDispPts, 100);
  EXPECT_PT(Pt3D(&arc->DispPts[99]), (Pt3D{0, 2, 0}), 1e-5);
}

// The box must come from the circle's geometry and not from its points: the defining points alone
// would give (1, 1) to (3, 1), while centre (1, 1) with radius 2 reaches from (-1, -1) to (3, 3).
TEST(CircleClass, ExtentsCoverTheWholeCircleWithoutDisplayPoints) {
  auto circle = MakeTestCircle(2, {{1, 1, 0}, {3, 1, 0}});
  // Drops the polyline, so the extents cannot be gathered from it.
  circle->AssignDisplayPoints(nullptr, kDispPolyline, 0);
  // The box starts inside out, so that extents merged into it replace both corners instead of
  // being mixed with a starting value.
  Pt3D min{1e30, 1e30, 1e30}, max{-1e30, -1e30, -1e30};
  circle->GetExtents(0, &min, &max);
  EXPECT_PT(min, (Pt3D{-1, -1, 0}), 1e-9);
  EXPECT_PT(max, (Pt3D{3, 3, 0}), 1e-9);
}

// The argument is the normal of the mirror plane: {1, 0, 0} stands for the plane x = 0 and sends
// (2, 0, 0) to (-2, 0, 0).
Xform3D Mirror(const Pt3D& normal) {
  Xform3D x;
  Xform3DMirror(normal, &x);
  return x;
}

TEST(CircleClass, TransformsKeepArcsRunningThroughTheirOwnPoints) {
  // Mirrored in the plane x = 0: the quarter arc from (2, 0) to (0, 2) becomes
  // the one from (-2, 0) to (0, 2), running clockwise about +z.
  auto arc = MakeTestCircle(9, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
  XformRequest mirror;
  mirror.xform = Mirror({1, 0, 0});
  arc->Transform(mirror);
  Pt3D start, end, middle;
  CircleEndPoints(arc.get(), &start, &end);
  EXPECT_PT(start, (Pt3D{-2, 0, 0}), 1e-9);
  EXPECT_PT(end, (Pt3D{0, 2, 0}), 1e-9);
  EXPECT_NEAR(arc->GetAngle(), 90, 1e-7);
  // The middle tells which way the arc runs. Had the normal stayed +z, the arc from (-2, 0) to (0,
  // 2) would go from 180 to 450 degrees, a sweep of 270 with its middle at (sqrt(2), -sqrt(2))
  // instead.
  arc->Evaluate(0, 0.5, &middle, nullptr);
  EXPECT_PT(middle, (Pt3D{-std::sqrt(2.0), std::sqrt(2.0), 0}), 1e-9);

  auto circle = MakeTestCircle(2, {{0, 0, 0}, {1, 0, 0}});
  circle->Transform(mirror);
  EXPECT_PT(circle->GetCircleData().Normal, (Pt3D{0, 0, 1}), 1e-12) << "a full circle keeps its normal";

  // The request states the scale as a type and a factor beside the matrix. A centre-only circle
  // has no rim point for the matrix to move, and its centre at the origin stays put, so the radius
  // itself must be scaled: 1.5 becomes 3.
  XformRequest twice;
  twice.xform.ScaleUniform(2);
  twice.xform.SetType(XformType::kScale);
  twice.xform.SetScale(2);
  auto centreOnly = std::make_unique<CircleClass>();
  centreOnly->Header.SetSubType(CircleSubType::kCentreOnly);
  centreOnly->SetRadiusValue(1.5);
  const Pt3D origin{0, 0, 0};
  centreOnly->AssignPoints(&origin, 1);
  centreOnly->Regenerate();
  centreOnly->Transform(twice);
  EXPECT_NEAR(centreOnly->GetRadius(), 3, 1e-12);
  // This circle gets its radius through its points: the rim point, already mirrored to (-1, 0),
  // moves to (-2, 0), which gives radius 2.
  circle->Transform(twice);
  EXPECT_NEAR(circle->GetRadius(), 2, 1e-12);
}

// The second point of a start-tangent-end arc is a handle that means something just in relation to
// the start. If the start moved without it, the tangent direction would change and the arc would
// bend differently.
TEST(CircleClass, MovingTheStartOfATangentArcTakesItsHiddenHandleAlong) {
  auto arc = MakeTestCircle(10, {{1, 0, 0}, {1, 1, 0}, {-1, 0, 0}});
  const std::int32_t moved[] = {0};
  // Point 0 alone is referenced, and the mode set below limits the transform to referenced points.
  // The handle at index 1 is not in this list and must still follow.
  arc->SetPointRefs(1, moved, 1);
  XformRequest shift;
  shift.mode = kXformReferencedPoints;
  // Row 3 of the matrix holds the translation, here -1 in y. Start and handle go from (1, 0) and
  // (1, 1) to (1, -1) and (1, 0), so the tangent still points along +y, while the end stays.
  shift.xform.m[3][1] = -1;
  arc->Transform(shift);
  EXPECT_PT(arc->Pts[0], (Pt3D{1, -1, 0}), 0);
  EXPECT_PT(arc->Pts[1], (Pt3D{1, 0, 0}), 0);
  EXPECT_PT(arc->Pts[2], (Pt3D{-1, 0, 0}), 0);
}

// A centre-and-sweep arc is used because its 45 degrees cannot be recovered from its two points:
// the copy has to carry the angle over as data. The transform is applied to the copy, which gets
// an entity id of its own.
TEST(CircleClass, CopyCarriesTheDataAndRefusesAPointlessCircle) {
  auto arc = MakeTestCircle(5, {{0, 0, 0}, {3, 0, 0}}, 45);
  Xform3D shift;
  shift.m[3][2] = 7;
  // The caller owns what Copy returns.
  std::unique_ptr<EntData> copy(arc->Copy(shift));
  auto* c = dynamic_cast<CircleClass*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Header.SubType, 5);
  EXPECT_NEAR(c->GetAngle(), 45, 1e-12);
  EXPECT_PT(Centre(*c), (Pt3D{0, 0, 7}), 1e-12);
  EXPECT_NE(c->Header.EntityId, arc->Header.EntityId);
  CircleClass empty;
  // With no defining points there is nothing to copy, and the answer is null rather than an empty
  // circle, so callers have to check for it.
  EXPECT_EQ(empty.Copy(Xform3D{}), nullptr);
}

class CirclePickTest : public DisplayTest {};

// Point picking is switched on in the request, yet the centre is not drawn as long as the display
// flag is off, so a pick there must find nothing. Setting DisplayFlags to 0x01 shows the defining
// points, and the same square then gives a hit.
TEST_F(CirclePickTest, TheHiddenCentreAlonePicksNothing) {
  auto circle = MakeTestCircle(2, {{0, 0, 0}, {3, 0, 0}});
  SelectRequest request;
  request.PickPoints = 1;
  double rect[4];
  PickRectAt(gCurView, 100, 100, 8, rect);  // on the centre
  PickRecord record;
  EXPECT_EQ(circle->Pick(&request, rect, &record), 0);
  EXPECT_EQ(record.HitCount, 0);
  // The view puts the origin at pixel (100, 100) with 10 pixels to the unit, so the rim point (3,
  // 0) of the circle is at (130, 100).
  PickRectAt(gCurView, 130, 100, 8, rect);  // on the outline
  PickRecord outline;
  EXPECT_EQ(circle->Pick(&request, rect, &outline), 1);
  // Shown defining points are picked as points.
  circle->Header.DisplayFlags = 0x01;
  PickRectAt(gCurView, 100, 100, 8, rect);
  PickRecord shown;
  EXPECT_EQ(circle->Pick(&request, rect, &shown), 1);
}

// An arc from 30 to 60 degrees of radius 3 about the origin lies well away
// from its centre on the screen; a pick square on the centre still finds it.
TEST_F(CirclePickTest, AnArcIsUnderAPickSquareOnItsCentre) {
  // The specification lists centre, normal, X axis, radius, start angle and end angle, with the
  // angles in degrees. The caller owns the arc.
  std::unique_ptr<CircleClass> arc(CircleClass::ConstructFromArcSpec({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 3, 30, 60}));
  ASSERT_TRUE(arc);
  // A square of size 8 reaches 4 pixels to each side, and its border does not count. The centre at
  // (100, 100) is inside the square at (103, 97) but on the edge of those at (104, 100) and (100,
  // 96). The arc's middle, 2.12 units along x and y, is near (121, 79), since screen y runs
  // downwards, and so falls in the square at (120, 80).
  const struct {
    short x, y;
    bool hit;
  } rows[] = {{100, 100, true}, {103, 97, true}, {104, 100, false}, {100, 96, false}, {120, 80, true}, {160, 160, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.x) + ", " + std::to_string(row.y));
    EXPECT_EQ(arc->PickScreenRect(row.x, row.y, 8), row.hit);
  }
}

// In PostScript output a whole circle facing the view, drawn with a plain
// pen, is written as one arc; everything else, and a circle the output does
// not take, as its polyline.
TEST_F(CirclePickTest, PostScriptGetsAFullCircleFacingTheViewAsOneArc) {
  // These are static so that the lambdas below, which capture nothing, can reach them.
  static int arcs, polylines;
  static bool taken;
  const EntityDrawing saved = GetEntityDrawing();
  EntityDrawing drawing;
  drawing.drawGeometry = [](EntData*, short) { ++polylines; };
  // The comma expression counts the offer first and then gives the output's answer, so an arc that
  // was offered but refused is counted too.
  drawing.postScriptArc = [](EntData*, short, const Pt3D&, double, double, double) { return ++arcs, taken; };
  SetEntityDrawing(drawing);
  enum Change { kNone, kNoOutput, kArc, kTilted, kPattern, kArrowStyle, kOwned };
  const struct {
    const char* what;
    Change change;
    // The first flag is what the fake output answers when it is offered an arc; the second is
    // whether the arc stands in for the polyline in the end. They differ where no arc is offered
    // at all, although the output would have taken it.
    bool taken;
    bool arc;
  } rows[] = {
      {"full circle", kNone, true, true},
      {"output refuses it", kNone, false, false},
      {"no PostScript output", kNoOutput, true, false},
      {"quarter arc", kArc, true, false},
      {"tilted to the view", kTilted, true, false},
      {"line pattern", kPattern, true, false},
      {"end marks", kArrowStyle, true, false},
      {"owned by another entity", kOwned, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Set anew for each row, since the row without PostScript output switches it off.
    globals->PostScriptOutput = row.change == kNoOutput ? 0 : 1;
    const Pt3D normal = row.change == kTilted ? Pt3D{0, 1, 0} : Pt3D{0, 0, 1};
    std::unique_ptr<CircleClass> circle(row.change == kArc
                                            ? CircleClass::ConstructFromArcSpec({{0, 0, 0}, normal, {1, 0, 0}, 2, 0, 90})
                                            : CircleClass::ConstructCenterRadius({0, 0, 0}, 2, normal));
    ASSERT_TRUE(circle);
    if (row.change == kPattern) circle->Header.Pen.SetPattern(2);
    if (row.change == kArrowStyle) circle->Header.Pen.SetFlag2(true), circle->Header.Pen.SetValue2(1);
    if (row.change == kOwned) circle->Header.Owner = 7;
    // Cleared just before drawing, so that the counts belong to this row's single DrawGeometry
    // call.
    arcs = polylines = 0;
    taken = row.taken;
    circle->DrawGeometry(1);
    // The refused circle is still offered: its row expects one arc call and, because the answer
    // was false, one polyline as well. DrawsAsPostScriptArc therefore says that the circle
    // qualifies, not that the output accepted it.
    const bool offered = row.arc || row.change == kNone;
    EXPECT_EQ(circle->DrawsAsPostScriptArc(), offered);
    EXPECT_EQ(arcs, offered ? 1 : 0);
    EXPECT_EQ(polylines, row.arc ? 0 : 1);
  }
  globals->PostScriptOutput = 0;
  // The drawing hooks and the output flag are shared state that outlives this test, so both are
  // put back for the tests that follow.
  SetEntityDrawing(saved);
}

// The circle's kernel edge is the kernel's own arc, made when first asked
// for and made again once the circle has moved.
TEST(CircleClass, KernelEdgeRunsAsTheArcDoes) {
  std::unique_ptr<CircleClass> arc(CircleClass::ConstructFromArcSpec({{1, 1, 0}, {0, 0, 1}, {1, 0, 0}, 2, 90, 180}));
  ASSERT_TRUE(arc);
  // The edge is fetched again at each call and not held, because Transform makes the earlier one
  // out of date. The parameter t runs from 0 to 1 along the arc, as it does in Evaluate.
  const auto at = [&](double t) {
    kern::Pt p, d, k;
    const kern::Ref edge = GetCurveEdge(arc.get());
    EXPECT_EQ(edge.kind, kern::RefKind::Edge);
    EXPECT_TRUE(kern::EdgeDerivatives(edge, t, p, d, k).ok());
    return Pt3D{p.x, p.y, p.z};
  };
  // With centre (1, 1) and radius 2, 90 degrees is (1, 3), 180 degrees is (-1, 1), and the middle
  // at 135 degrees lies sqrt(2) to the left of and above the centre.
  EXPECT_PT(at(0), (Pt3D{1, 3, 0}), 1e-9);
  EXPECT_PT(at(1), (Pt3D{-1, 1, 0}), 1e-9);
  EXPECT_PT(at(0.5), (Pt3D{1 - std::sqrt(2.0), 1 + std::sqrt(2.0), 0}), 1e-9);
  XformRequest shift;
  shift.xform.m[3][0] = 5;
  arc->Transform(shift);
  // The start (1, 3) has moved by 5 in x. An edge kept from before the transform would still
  // answer (1, 3).
  EXPECT_PT(at(0), (Pt3D{6, 3, 0}), 1e-9);
  CircleClass empty;
  EXPECT_EQ(GetCurveEdge(&empty).kind, kern::RefKind::None) << "no points, no edge";
}

// A recorder that keeps the one custom block it is given.
class BlockRecorder : public UndoRecorder {
 public:
  bool RecordPoints(EntData*) override { return ++points, true; }
  bool RecordChange(EntData*) override { return true; }
  bool RecordCreate(EntData*, int) override { return true; }
  bool RecordFlag(EntData*, int) override { return true; }
  bool RecordLinks(EntData*) override { return true; }
  bool RecordCustom(EntData*, const void* data, int length, UndoRestoreFn r, UndoReleaseFn, UndoCaptureFn c) override {
    // The bytes are copied, so the block keeps the state at the time of the call whatever later
    // happens to the circle or to the caller's buffer.
    block.assign(static_cast<const char*>(data), static_cast<const char*>(data) + length);
    restore = r;
    capture = c;
    return true;
  }
  void ClearAll() override {}
  std::vector<char> block;
  UndoRestoreFn restore = nullptr;
  UndoCaptureFn capture = nullptr;
  int points = 0;
};

// A centre-only circle shows why the snapshot is needed: its radius is not contained in its
// points, so restoring those alone could not bring 2.5 back.
TEST(CircleClass, UndoSnapshotBringsBackTheDerivedData) {
  BlockRecorder recorder;
  UndoRecorder* saved = gUndoRecorder;
  gUndoRecorder = &recorder;
  auto circle = std::make_unique<CircleClass>();
  circle->Header.SetSubType(CircleSubType::kCentreOnly);
  circle->SetRadiusValue(2.5);
  const Pt3D centre{1, 1, 1};
  circle->AssignPoints(&centre, 1);
  circle->Regenerate();
  // Action 6 records the custom block and then, through RecordPoints, the defining points.
  circle->UndoAction(6, 0);
  EXPECT_EQ(recorder.points, 1) << "the points follow the block";
  ASSERT_NE(recorder.restore, nullptr);
  circle->SetRadiusValue(9);
  // Plays the part of an undo: the saved bytes go back through the callback that was recorded with
  // them, after the radius has been changed to 9.
  recorder.restore(circle.get(), recorder.block.data(), static_cast<int>(recorder.block.size()));
  EXPECT_EQ(circle->GetRadius(), 2.5);
  EntData other;
  // The restore function checks what it is handed: an entity that is not a circle gives 0.
  EXPECT_EQ(CircleClass::RestoreData(&other, recorder.block.data()), 0);
  circle->UndoAction(16, 0);  // outside the codes: reported and ignored
  // The recorder is a local object, so the global pointer must be put back before it goes out of
  // scope.
  gUndoRecorder = saved;
}

// ---- the class record

class CircleRecordTest : public ::testing::TestWithParam<short> {
 protected:
  // A temporary file for each test, which the C library removes once it is closed.
  void SetUp() override { file_ = std::tmpfile(); }
  void TearDown() override {
    if (file_) std::fclose(file_);
  }
  std::FILE* file_ = nullptr;
};

TEST_P(CircleRecordTest, RoundTripKeepsEveryField) {
  const short mode = GetParam();
  auto arc = MakeTestCircle(9, {{1, 2, 3}, {4, 2, 3}, {1, 5, 3}});
  arc->SetReverseNormals(1);
  ASSERT_EQ(arc->SaveData(file_, mode, 0), kEntKeep);
  // A marker behind the record: reading 4321 back after LoadData shows that the load consumed the
  // record exactly, neither stopping short nor running on.
  ModelWriteShort(file_, mode, 4321);  // whatever follows the record
  std::rewind(file_);
  CircleClass read;
  // The subtype lives in the header, so it is set by hand before the class record is loaded.
  read.Header.SetSubType(9);
  ASSERT_EQ(read.LoadData(file_, mode), kEntKeep);
  EXPECT_EQ(ModelReadShort(file_, mode), 4321);
  const CircleData& a = arc->GetCircleData();
  const CircleData& b = read.GetCircleData();
  // The comparisons are exact in both stream forms, so the text form has to write enough digits to
  // bring back the same doubles.
  EXPECT_EQ(b.Angle, a.Angle);
  EXPECT_PT(b.XAxis, a.XAxis, 0);
  EXPECT_PT(b.Normal, a.Normal, 0);
  EXPECT_EQ(b.Radius, a.Radius);
  EXPECT_PT(b.Center, a.Center, 0);
  EXPECT_EQ(b.ReverseNormals, 1);
  EXPECT_EQ(b.StartAngle, a.StartAngle);
  EXPECT_EQ(b.EndAngle, a.EndAngle);
}

// A record of another version is passed over by its length; one whose length
// runs past the file is refused.
TEST_P(CircleRecordTest, OtherVersionsAreSkippedAndDamagedLengthsRefused) {
  const short mode = GetParam();
  // The value returned here must be passed to ModelWriteLengthEnd, which completes the length once
  // the contents are written. That length is what lets a reader step over contents it does not
  // understand.
  long field = ModelWriteLengthBegin(file_, mode);
  ModelWriteShort(file_, mode, 3);
  // Nine doubles of 1e9 as filler: if the loader took them for fields, the radius would no longer
  // be the default 1 checked below.
  for (int i = 0; i < 9; ++i) ModelWriteDouble(file_, mode, 1e9);
  ModelWriteLengthEnd(file_, mode, field);
  ModelWriteShort(file_, mode, 4321);
  std::rewind(file_);
  CircleClass read;
  EXPECT_EQ(read.LoadData(file_, mode), kEntSkip);
  EXPECT_EQ(ModelReadShort(file_, mode), 4321);
  EXPECT_EQ(read.GetRadius(), 1);

  std::FILE* damaged = std::tmpfile();
  ASSERT_NE(damaged, nullptr);
  auto circle = MakeTestCircle(2, {{0, 0, 0}, {1, 0, 0}});
  circle->SaveData(damaged, mode, 0);
  const long size = std::ftell(damaged);
  // Cut the record short: its length now reaches past the file.
  std::rewind(damaged);
  std::vector<char> bytes(static_cast<std::size_t>(size));
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), damaged), bytes.size());
  std::FILE* cut = std::tmpfile();
  // The first half keeps the length from the start of the record, which now promises more bytes
  // than the file holds.
  std::fwrite(bytes.data(), 1, bytes.size() / 2, cut);
  std::rewind(cut);
  CircleClass fromCut;
  EXPECT_EQ(fromCut.LoadData(cut, mode), kEntLoadFailed);
  EXPECT_EQ(fromCut.GetRadius(), 1) << "nothing half-read is kept";
  std::fclose(cut);
  std::fclose(damaged);
}

// Older records of three-point arcs carry no angles: they come from the
// points and the normal.
TEST_P(CircleRecordTest, VersionOneThreePointArcsRecomputeTheirAngles) {
  // The record is written by hand, section by section, as version 1. It has no sections for the
  // start and end angles.
  const short mode = GetParam();
  const long field = ModelWriteLengthBegin(file_, mode);
  ModelWriteShort(file_, mode, 1);
  ModelWriteSectionBegin(file_, mode, "Circle");
  ModelWriteSectionBegin(file_, mode, "Angle");
  ModelWriteDouble(file_, mode, 180);
  ModelWriteSectionEnd(file_, mode);
  // The stored axis points at the start of the arc, which would put the start at 0 degrees. The
  // loader is expected to replace it with (1, 0, 0), so that the points (0, 1) and (0, -1) lie at
  // 90 and 270.
  Pt3D{0, 1, 0}.WriteTagged(file_, mode, "XAxis");
  Pt3D{0, 0, 1}.WriteTagged(file_, mode, "Normal");
  ModelWriteSectionBegin(file_, mode, "Radius");
  ModelWriteDouble(file_, mode, 1);
  ModelWriteSectionEnd(file_, mode);
  Pt3D{0, 0, 0}.WriteTagged(file_, mode, "Center");
  ModelWriteSectionBegin(file_, mode, "ReverseNormals");
  ModelWriteChar(file_, mode, 0);
  ModelWriteSectionEnd(file_, mode);
  ModelWriteSectionEnd(file_, mode);
  ModelWriteLengthEnd(file_, mode, field);
  std::rewind(file_);
  CircleClass read;
  read.Header.SetSubType(CircleSubType::kThreePointArc);
  const Pt3D points[3] = {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
  // The points have to be in place before LoadData, because the missing angles are worked out from
  // them during the load.
  read.AssignPoints(points, 3);
  ASSERT_EQ(read.LoadData(file_, mode), kEntKeep);
  EXPECT_PT(read.GetCircleData().XAxis, (Pt3D{1, 0, 0}), 1e-12);
  EXPECT_NEAR(read.GetStartAngle(), 90, 1e-9);
  EXPECT_NEAR(read.GetEndAngle(), 270, 1e-9);
  EXPECT_NEAR(read.GetAngle(), 180, 1e-9);
}

// Runs each parameterised record test once in the binary and once in the text form.
INSTANTIATE_TEST_SUITE_P(BothForms, CircleRecordTest, ::testing::Values(kModelStreamBinary, kModelStreamText));

}  // namespace

namespace {

// The entity-building interface makes circles of the class.
TEST(CircleClass, EntityBuildingInterfaceMakesCirclesAndArcs) {
  const Pt3D centre{1, 2, 3};
  EntData* out = nullptr;
  ASSERT_EQ(EntApi::NewCircleCenterRadius(&centre, 2, &out), EntApi::kDone);
  // Ownership passes to the caller through the out pointer. It is taken over at once, so the
  // entity is freed even if a check below ends the test.
  std::unique_ptr<EntData> flat(out);
  auto* c = dynamic_cast<CircleClass*>(flat.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Header.SubType, CircleSubType::kCentrePoint);
  EXPECT_PT(c->GetCircleData().Center, centre, 1e-12);
  EXPECT_NEAR(c->GetRadius(), 2, 1e-12);

  const Pt3D tilted{0, 1, 0};
  ASSERT_EQ(EntApi::NewCircleWithNormal(&centre, 2, &tilted, &out), EntApi::kDone);
  std::unique_ptr<EntData> standing(out);
  c = dynamic_cast<CircleClass*>(standing.get());
  ASSERT_NE(c, nullptr);
  EXPECT_PT(c->GetCircleData().Center, centre, 1e-12);
  EXPECT_PT(c->GetCircleData().Normal, tilted, 1e-12);
  EXPECT_NEAR(c->GetRadius(), 2, 1e-12);

  // The interface takes radians while the class keeps degrees: pi/2 to pi becomes a start angle of
  // 90 and a sweep of 90.
  ASSERT_EQ(EntApi::NewArc(&centre, 3, M_PI / 2, M_PI, &out), EntApi::kDone);
  std::unique_ptr<EntData> arc(out);
  c = dynamic_cast<CircleClass*>(arc.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Header.SubType, CircleSubType::kCentreStartEndB);
  EXPECT_NEAR(c->GetStartAngle(), 90, 1e-9);
  EXPECT_NEAR(c->GetAngle(), 90, 1e-9);

  // Zero, negative, vanishingly small and excessively large radii are all refused.
  for (double bad : {0.0, 1e-15, 1e17, -1.0}) {
    // A non-null dummy that is never dereferenced: finding null afterwards proves that the refused
    // call cleared the output itself.
    out = reinterpret_cast<EntData*>(1);
    EXPECT_EQ(EntApi::NewCircleCenterRadius(&centre, bad, &out), EntApi::kRefused) << bad;
    EXPECT_EQ(out, nullptr);
  }
}

}  // namespace
