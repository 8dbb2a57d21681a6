// The contact solver of line ends on curves, without a window's input: how
// an end meets its curve by the line's direction, one end solved on its
// curve, both ends solved to touch two curves, and on splines the same
// contacts whichever way the kernel finds its feet.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "acis/CurveEdges.h"

#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/tools/LineContacts.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "kernel/CurveEval.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/tests/ToolInputFixture.h"

namespace {

// The second point lies one radius from the centre along x. The circle is regenerated here because
// it never enters the list. A failed construction comes back as null and is caught by the caller's
// assertion.
std::unique_ptr<CircleClass> Circle(const Pt3D& centre, double radius) {
  const Pt3D points[2] = {centre, centre + Pt3D{radius, 0, 0}};
  std::unique_ptr<CircleClass> circle(CreateCircleCenterPoint(points));
  if (circle) circle->Regenerate();
  return circle;
}

// The line stays outside the entity list and belongs to the caller. Its ends are assigned after
// construction, so it has to be regenerated before the solver sees it.
std::unique_ptr<LineClass> Line(const Pt3D& a, const Pt3D& b) {
  std::unique_ptr<LineClass> line(LineClass::ConstructEmpty());
  const Pt3D ends[2] = {a, b};
  line->AssignPoints(ends, 2);
  line->Regenerate();
  return line;
}

// The two-sided solve stops once neither end moves by more than about 1e-3.
void LineContactsExpectNear(const Pt3D& got, const Pt3D& want, double tolerance = 1e-3) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// The vector must not have zero length, since the length is divided by.
Pt3D Unit(const Pt3D& v) { return (1 / v.Length()) * v; }

// A spline through 200 points of the arc about the centre from angle a0 to a1.
std::unique_ptr<SplineClass> ArcSpline(const Pt3D& centre, double radius, double a0, double a1) {
  std::vector<Pt3D> points;
  for (int i = 0; i < 200; ++i) {
    // Dividing by 199 puts the first of the 200 points at a0 and the last at a1.
    const double a = a0 + (a1 - a0) * i / 199;
    points.push_back(centre + Pt3D{radius * std::cos(a), radius * std::sin(a), 0});
  }
  std::unique_ptr<SplineClass> spline(SplineClass::ConstructFromPoints(points.data(), 200));
  spline->Regenerate();
  return spline;
}

// A spline through points of a wave along x.
std::unique_ptr<SplineClass> WaveSpline(double x0, double y0, int count) {
  std::vector<Pt3D> points;
  for (int i = 0; i < count; ++i) {
    // The wave covers 6 units in x and one full sine period of height 0.8. From (-3, 6) it peaks
    // at a quarter of the way, at (-1.5, 6.8). The count must be at least 2, and the cast keeps
    // the division from being done in integers.
    const double s = static_cast<double>(i) / (count - 1);
    points.push_back({x0 + 6 * s, y0 + 0.8 * std::sin(2 * std::numbers::pi * s), 0});
  }
  std::unique_ptr<SplineClass> spline(SplineClass::ConstructFromPoints(points.data(), count));
  spline->Regenerate();
  return spline;
}

// Feet by the kernel's projection over the whole curve.
bool FullSearchFoot(EntData* curve, const Pt3D& point, Pt3D* foot, Pt3D* tangent, double* t) {
  // The parameters are those of the closestPoint hook, so this function can take its place in the
  // table. The outputs are written only when the projection succeeds.
  kern::Pt f, d;
  double at = 0;
  if (!kern::EdgeClosestPointFullSearch(GetCurveEdge(curve), {point.x, point.y, point.z}, f, d, at).ok())
    return false;
  *foot = {f.x, f.y, f.z};
  *tangent = {d.x, d.y, d.z};
  *t = at;
  return true;
}


// The view shows 10 pixels per unit with the model origin at (0, 300).
class LineContactTest : public ToolInputTest {
 protected:
  // The solver takes the cursor in whole client pixels, so a wanted point is passed only to the
  // nearest pixel. For example, x = 1.25 gives 12.5 and rounds to 13.
  static short Sx(const Pt3D& p) { return static_cast<short>(std::lround(p.x * 10)); }
  static short Sy(const Pt3D& p) { return static_cast<short>(std::lround(300 - p.y * 10)); }
};

TEST_F(LineContactTest, TheDirectionDecidesHowAnEndMeetsItsCurve) {
  auto circle = Circle({0, 0, 0}, 5);
  auto line = Line({0, 0, 0}, {10, 0, 0});
  ASSERT_TRUE(circle && line);
  // At (5, 0) the circle's radius runs along x. The direction (1, 10) is nearly square to it and
  // means tangent, while (10, 1) nearly follows it and means perpendicular. On a straight line,
  // (4, 0.5) runs along it and gives a free end, as there is nothing to touch; (0.5, 8) crosses it
  // and gives a perpendicular one.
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
  // The tangent from (20, 0) touches the circle of radius 5 at x = 25 / 20 = 1.25, which leaves y
  // = sqrt(25 - 1.25 * 1.25), about 4.84.
  const double ty = std::sqrt(25 - 1.25 * 1.25);
  // The other rows can be worked out by hand. The foot of (0, 9) on the upright would be (10, 9),
  // but that line ends at (10, 5). Two circles of radius 2 share the tangent y = 2 on their upper
  // side. The line square to both the circle and the upright runs along y = 0. The start inside
  // the circle leaves both points as given and turns the end free.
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
    // The solver writes into the records it is given, so it works on copies of the constant table.
    LineEndRecord a = c.a, b = c.b;
    const short got = c.twoSided ? SolveTwoSidedContact(&a, &b, Sx(c.cursor), Sy(c.cursor))
                                 : SolveOneSidedContact(&a, &b, Sx(c.cursor), Sy(c.cursor));
    EXPECT_EQ(got, c.solved);
    EXPECT_EQ(b.kind, c.kindB);
    LineContactsExpectNear(b.point, c.wantB);
    // In this row the end stays at the cursor (10, 8) and turns free, since the common tangent
    // would touch the second circle near (10, 2), six units away. The start is checked by what
    // makes it a touch point and not against wantA: it is 2 from the origin, and its radius is
    // square to the line.
    if (std::string(c.what).find("fall back") != std::string::npos) {
      // Tangent from the cursor's point to the small circle, on the start's side.
      const Pt3D radius = a.point;
      EXPECT_NEAR(radius.Length(), 2, 1e-6);
      EXPECT_NEAR(Pt3DDot(radius, c.wantB - a.point), 0, 1e-6);
    } else {
      LineContactsExpectNear(a.point, c.wantA);
    }
  }
}

// Perpendicular contacts on two splines from the feet the kernel keeps
// ready for splines and from its projection over the whole curve.
TEST_F(LineContactTest, SplineContactsAgreeWithTheWholeCurveProjection) {
  auto small = ArcSpline({0, 0, 0}, 2, 0, std::numbers::pi);
  auto big = ArcSpline({1, 0, 0}, 5, 0, std::numbers::pi);
  auto low = ArcSpline({9, -1, 0}, 3, 0.2, 2.8);
  auto wave = WaveSpline(-3, 6, 40);
  auto far = WaveSpline(4, -3, 120);
  // The starting points lie on their curves or close to them. On the big arc about (1, 0), x = 2.6
  // is 1.6 from the centre, so y = sqrt(25 - 2.56). The point (8, 1.8) is about 2.97 from the
  // centre (9, -1) of an arc of radius 3.
  struct Case {
    const char* what;
    SplineClass *a, *b;
    Pt3D onA, onB;
  } const cases[] = {
      {"nested humps", small.get(), big.get(), {0.6, std::sqrt(4 - 0.36), 0}, {2.6, std::sqrt(25 - 2.56), 0}},
      {"humps side by side", small.get(), low.get(), {1.5, std::sqrt(4 - 2.25), 0}, {8, 1.8, 0}},
      {"hump and wave", big.get(), wave.get(), {-1, std::sqrt(21), 0}, {0, 6.76, 0}},
      {"two waves", wave.get(), far.get(), {1, 5.3, 0}, {7, -2.3, 0}},
      {"wave and hump", far.get(), small.get(), {5, -2.6, 0}, {-1.2, 1.6, 0}},
  };
  // The table is shared by the whole program, so the normal entry is kept to be put back. The
  // assertion comes before the first swap, so leaving the test there changes nothing.
  auto& hooks = CurveKernelHooksTable();
  const auto fast = hooks.closestPoint;
  ASSERT_NE(fast, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineEndRecord solved[2][2];
    short results[2] = {0, 0};
    for (int way = 0; way < 2; ++way) {
      // The first pass uses the normal hook and the second the full search. All else is the same,
      // so a difference in the results can only come from how the feet are found.
      hooks.closestPoint = way == 0 ? fast : FullSearchFoot;
      // Both passes start from fresh records, because the solver overwrites points and kinds.
      LineEndRecord a{c.onA, -1, -1, ContactKind::kPerpendicular, c.a};
      LineEndRecord b{c.onB, -1, -1, ContactKind::kPerpendicular, c.b};
      results[way] = SolveTwoSidedContact(&a, &b, Sx(c.onB), Sy(c.onB));
      solved[way][0] = a;
      solved[way][1] = b;
    }
    // The normal hook goes back before the checks, so they and the next case do not run on the
    // full search.
    hooks.closestPoint = fast;
    // The two ways are compared with each other and not with a fixed answer. A pair without a
    // common perpendicular passes too, as long as both ways say so.
    EXPECT_EQ(results[0], results[1]);
    for (int end = 0; end < 2; ++end) {
      const LineEndRecord& got = solved[0][end];
      EXPECT_EQ(got.kind, solved[1][end].kind);
      // The tolerance is far below the 1e-3 at which the solve stops. Both ways should take the
      // same steps, so they should also stop at the same points.
      LineContactsExpectNear(got.point, solved[1][end].point, 1e-9);
      // An end that meets its curve lies on it (a curve without a foot
      // once sent the end to the origin).
      if (got.kind == ContactKind::kPerpendicular) {
        Pt3D foot;
        double t = 0;
        static_cast<CurveClass*>(got.entity)->ClosestPoint(0, got.point, &foot, nullptr, &t);
        EXPECT_LT(Pt3DDistance(foot, got.point), 1e-9);
      }
    }
  }
}

TEST_F(LineContactTest, TheFirstOfEquallyNearCandidatesWins) {
  // The first two candidates are both 1 away from the origin, so only their order can decide
  // between them.
  const Pt3D candidates[3] = {{0, 1, 0}, {0, -1, 0}, {5, 5, 0}};
  LineContactsExpectNear(PickTangentCandidate({0, 0, 0}, candidates, 3, nullptr), {0, 1, 0});
  // The point (7, 1) projects to 7 of 10 along this line, past its middle, so the second end (10,
  // 0) is expected.
  auto line = Line({0, 0, 0}, {10, 0, 0});
  // No candidate: the curve's end nearer by parameter.
  LineContactsExpectNear(PickTangentCandidate({7, 1, 0}, candidates, 0, line.get()), {10, 0, 0});
}

// A rubber-band line dragged from a click on a curve: the hints shown while
// the button is held, the ends the band takes, and nothing left on the
// screen once the button comes up. The running tool's tangent switch is off
// and stays off; the alignment switch is off only while solving.
TEST_F(LineContactTest, HintsFollowTheDrag) {
  gEntList->DeleteAll();
  // The curves are released from their pointers because they go into the entity list, which the
  // DeleteAll at the end of the test empties.
  CircleClass* big = Circle({10, 10, 0}, 5).release();
  CircleClass* small = Circle({25, 10, 0}, 3).release();
  EntData* line = Line({0, 25, 0}, {20, 25, 0}).release();
  for (EntData* e : {static_cast<EntData*>(big), static_cast<EntData*>(small), line}) ASSERT_TRUE(gEntList->Append(e));
  // In the first row the cursor moves 3 pixels each way, about 4.2 in all, so the first end stays
  // on the curve at the click. The other rows drag well past 8 pixels, and there the direction
  // decides. An empty kind means that no hint is shown for that end.
  struct Case {
    const char* what;
    EntData* first;
    Pt3D click, cursor;
    EntData* snappedTo;  // the curve the cursor is snapped onto, if any
    std::int16_t shownFirst, shownSecond;
  } const cases[] = {
      {"within 8 pixels the line follows the cursor", big, {15, 10, 0}, {15.3, 10.3, 0}, nullptr,
       ContactKind::kOnCurve, ContactKind::kFree},
      {"along the circle: tangent", big, {15, 10, 0}, {16, 20, 0}, nullptr, ContactKind::kTangent,
       ContactKind::kFree},
      {"away from the centre: perpendicular", big, {15, 10, 0}, {25, 11, 0}, nullptr,
       ContactKind::kPerpendicular, ContactKind::kFree},
      {"onto a second circle: tangent to both", big, {10, 15, 0}, {25, 13, 0}, small, ContactKind::kTangent,
       ContactKind::kTangent},
      {"along a line: no contact, no hint", line, {5, 25, 0}, {15, 25.5, 0}, nullptr, ContactKind::kEmpty,
       ContactKind::kEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts with tangent off and alignment on. After the drag both must read the same
    // again, although solving switches alignment off in between.
    gSCData->SetFlag(-SnapKind::kTangent, 0, 0);
    gSCData->SetFlag(-SnapKind::kAlign, 1, 0);
    InputEvent event;
    event.Init(2, 2);
    event.callbackData = kSingleLineTool;
    event.SetPt(0, c.click);
    event.count = 1;
    event.currentSnapKind = SnapKind::kOnCurve;
    event.currentToolEntity = c.first->Header.EntityId;
    // The snap state is filled in by hand as if the click had snapped to the first curve, so no
    // mouse search is needed.
    gSCData->Snap.Kind = SnapKind::kOnCurve;
    gSCData->HitEnt1 = gSCData->HitCurve1 = c.first;
    // The band is first called at the click itself, while the snap state still names the first
    // curve. Only then is that state changed to what the cursor meets.
    ASSERT_EQ(LineRubberBand(&event, c.click, kPreviewMovedHeld), 1);
    // From here the snap state describes the cursor. It names the second curve in the row that
    // reaches one and is empty otherwise.
    gSCData->Snap.Kind = c.snappedTo ? SnapKind::kOnCurve : SnapKind::kNone;
    gSCData->HitEnt1 = gSCData->HitCurve1 = c.snappedTo;
    LineRubberBand(&event, c.cursor, kPreviewDragged);
    EXPECT_EQ(ShownContact(0).kind, c.shownFirst);
    EXPECT_EQ(ShownContact(1).kind, c.shownSecond);
    // Where no contact is shown, nothing is being solved, so the alignment switch is not checked
    // in that row.
    if (c.shownFirst != ContactKind::kEmpty) {
      EXPECT_EQ(gSCData->IsFlagSet(-SnapKind::kAlign), 0);
    }
    LineRubberBand(&event, c.cursor, kPreviewDragEnded);
    EXPECT_EQ(ShownContact(0).kind, ContactKind::kEmpty);
    EXPECT_EQ(ShownContact(1).kind, ContactKind::kEmpty);
    EXPECT_EQ(gSCData->IsFlagSet(-SnapKind::kTangent), 0) << "the tool's own choice is kept";
    EXPECT_EQ(gSCData->IsFlagSet(-SnapKind::kAlign), 1);
    // The band is taken over here and freed at the end of each row.
    std::unique_ptr<LineClass> band(TakeLineBand());
    ASSERT_TRUE(band && band->NumDefPts >= 2);
    const Pt3D start = band->Pts[0], end = band->Pts[1];
    // The event's first point has to follow the solved start, which may have slid along the curve
    // away from the click.
    LineContactsExpectNear(event.GetPt(0), start, 1e-9);
    // For the row that touches both circles, the radii 5 and 3 and the distance 15 tilt the common
    // tangent by 2 / 15. It starts near (10.67, 14.96) and ends near (25.4, 12.97), not at the
    // clicked tops, so the checks use distance and angle instead of fixed points.
    const Pt3D bigCentre{10, 10, 0}, smallCentre{25, 10, 0};
    if (c.shownFirst == ContactKind::kTangent) {
      EXPECT_NEAR(Pt3DDistance(start, bigCentre), 5, 1e-3);
      EXPECT_NEAR(Pt3DDot(Unit(start - bigCentre), Unit(end - start)), 0, 1e-3);
    } else if (c.shownFirst == ContactKind::kPerpendicular) {
      EXPECT_NEAR(Pt3DDistance(start, bigCentre), 5, 1e-6);
      // A zero cross product puts the centre, start and end on one straight line, which is what
      // meeting a circle squarely means.
      EXPECT_NEAR(Pt3DCross(Unit(start - bigCentre), Unit(end - bigCentre)).Length(), 0, 1e-6);
    } else {
      LineContactsExpectNear(start, c.click, 1e-9);
    }
    if (c.shownSecond == ContactKind::kTangent) {
      EXPECT_NEAR(Pt3DDistance(end, smallCentre), 3, 1e-3);
      EXPECT_NEAR(Pt3DDot(Unit(end - smallCentre), Unit(end - start)), 0, 1e-3);
    } else {
      // An end without a tangent contact must stay exactly at the cursor.
      LineContactsExpectNear(end, c.cursor, 1e-9);
    }
    event.Destroy();
  }
  // The snap state still refers to curves from the rows above, so it is reset before the list is
  // emptied.
  gSCData->Reset();
  gEntList->DeleteAll();
}

}  // namespace
