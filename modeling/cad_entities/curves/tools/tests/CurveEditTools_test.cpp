// Break Location, Divide and Join Curve over small fixtures: the pieces
// made, where they end, and one undo back to the curves of before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/CurveBreaks.h"
#include "cad_entities/curves/CurveEndJoins.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/curves/tools/CurveEditTools.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// The curve evaluations here need only the points.
Pt3D unusedTangent;

using curvetest::Owned;

struct Ends {
  Pt3D start, end;
};

// Takes the start and end as the points at parameters 0 and 1, so "start" follows the curve's own
// direction, not its position in space. The tests use it to check the order and direction of
// pieces as well as their places.
Ends EndsOf(EntData* curve) {
  Ends e;
  CurveClass::Evaluate(curve, 0, 1, &e.start, &unusedTangent);
  CurveClass::Evaluate(curve, 1, 1, &e.end, &unusedTangent);
  return e;
}

// Compares coordinate by coordinate, so two points may lie slightly further apart than tol and
// still pass.
void ExpectNear(const Pt3D& p, const Pt3D& q, double tol = 1e-6) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

enum class Shape { kLine, kArc, kCircle, kSpline, kEllipse, kEllipticArc, kConic, kBezier };

// The caller owns what this returns; passing it to Add hands it over to the entity list. The
// dimensions are chosen so that feet, lengths and joints can be worked out by hand in the case
// tables.
Owned Make(Shape shape) {
  switch (shape) {
    case Shape::kLine:
      return curvetest::Line({0, 0, 0}, {10, 0, 0});
    case Shape::kArc:
      return curvetest::Arc({0, 0, 0}, 5, 0, 90);
    case Shape::kCircle:
      return curvetest::Circle({0, 0, 0}, 5);
    case Shape::kSpline:
      return curvetest::Through({{0, 0, 0}, {3, 2, 0}, {6, -1, 0}, {10, 0, 0}});
    case Shape::kEllipse:
      // The half axes are 6 along x and 6 * 0.5 = 3 along y, so the top of the ellipse is (0, 3,
      // 0), which the break cases rely on.
      return Owned(new EllipseClass({0, 0, 0}, {6, 0, 0}, {0, 0, 1}, 0.5, 0, 360, 0));
    case Shape::kEllipticArc:
      return Owned(new EllipseClass({0, 0, 0}, {6, 0, 0}, {0, 0, 1}, 0.5, 0, 180, 0));
    case Shape::kConic: {
      // An elliptic arc from (0, 0, 0) to (4, 0, 0) whose end tangents meet
      // in (1, 3, 0).
      auto conic = std::make_unique<ConicClass>();
      conic->Header.SetSubType(ConicSubType::kThreePoints);
      conic->SetRho(0.6);
      const Pt3D points[3] = {{0, 0, 0}, {4, 0, 0}, {1, 3, 0}};
      conic->AssignPoints(points, 3);
      return conic;
    }
    case Shape::kBezier: {
      // Two cubic segments of four points each share the middle point (5, 0, 0). Its neighbours
      // (4, 3, 0) and (6, -3, 0) lie on one line through it, so the chain passes the joint without
      // a corner.
      const Pt3D points[7] = {{0, 0, 0}, {1, 3, 0}, {4, 3, 0}, {5, 0, 0}, {6, -3, 0}, {9, -3, 0}, {10, 0, 0}};
      return Owned(BSplClass::ConstructFromPoints(points, 7, BSplSubType::kBezierChain));
    }
  }
  return nullptr;
}

class CurveEditToolTest : public ToolInputTest {
 protected:
  // The base set-up runs first, because the entity list and undo manager checked below have to
  // exist before a test adds curves. The selection is redirected to the fixture's own set, and the
  // global DivideCount gets a known value.
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    savedSelect_ = gSelect;
    gSelect = &set_;
    DivideCount = 4;
    ASSERT_NE(gEntList, nullptr);
    ASSERT_NE(static_cast<UndoManager*>(gUndo), nullptr);
  }
  // Empties the fixture's set while gSelect still points to it, then puts the earlier selection
  // back before the base tears down. DivideCount is global, so a test's value would otherwise
  // reach the next one.
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    DivideCount = 4;
    ToolInputTest::TearDown();
  }
  // Releases the curve to a raw pointer that the list then holds. It is regenerated first, so that
  // it is ready for evaluation when a tool sees it. Adding records no undo step; the tests that
  // expect an empty undo stack depend on this.
  static EntData* Add(Owned curve) {
    EntData* e = curve.release();
    e->Regenerate();
    gEntList->Append(e);
    return e;
  }
  // Replaced curves stay in the list with a nonzero Deleted mark, so counting list elements would
  // count them too. The result keeps list order, which lets the tests read live[0] as the first
  // piece.
  static std::vector<EntData*> Live() {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* d = e->GetEnt(); d && !d->Header.Deleted) out.push_back(d);
    return out;
  }
  // Copies the points out, so the values survive whatever a tool does to the curve afterwards.
  static std::vector<Pt3D> PointsOf(const EntData* e) { return {e->Pts, e->Pts + e->NumDefPts}; }
  // One undo leaves only the given curve, with its points of before.
  static void ExpectUndoneTo(EntData* curve, const std::vector<Pt3D>& points) {
    ASSERT_FALSE(gUndo->IsUndoEmpty());
    gUndo->PerformUndo(0);
    const std::vector<EntData*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    // Compares pointers: undo has to revive the same object, not an equal copy, since the callers
    // go on to delete it through this pointer.
    EXPECT_EQ(live[0], curve);
    ASSERT_EQ(curve->NumDefPts, static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) ExpectNear(curve->Pts[i], points[i], 1e-12);
    EXPECT_TRUE(gUndo->IsUndoEmpty()) << "one group per change";
  }

  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};

TEST_F(CurveEditToolTest, BreakSplitsAtTheClickAndFullCirclesAtTheirStartToo) {
  // The clicks mostly lie off the curve, and breakPoint is the expected foot. For the arc, (4, 4,
  // 0) lies at 45 degrees, so the foot at radius 5 is about (3.536, 3.536, 0). For the line, (4,
  // 1, 0) drops to (4, 0, 0).
  struct Case {
    const char* name;
    Shape shape;
    Pt3D click;
    int pieces;
    Pt3D breakPoint;
  } const cases[] = {
      {"line", Shape::kLine, {4, 1, 0}, 2, {4, 0, 0}},
      {"arc", Shape::kArc, {4, 4, 0}, 2, {5 * std::sqrt(0.5), 5 * std::sqrt(0.5), 0}},
      {"full circle", Shape::kCircle, {0, 7, 0}, 2, {0, 5, 0}},
      {"full ellipse", Shape::kEllipse, {0, 4, 0}, 2, {0, 3, 0}},
      {"elliptic arc: the click only", Shape::kEllipticArc, {0, 4, 0}, 2, {0, 3, 0}},
      {"through-point spline at a through point", Shape::kSpline, {6, -1, 0}, 2, {6, -1, 0}},
      // Rho 0.6 puts the shoulder over the chord's middle at M + 0.2 (C - M).
      {"conic at its shoulder", Shape::kConic, {1.8, 0.6, 0}, 2, {1.8, 0.6, 0}},
      {"Bezier chain where its segments meet", Shape::kBezier, {5, 0, 0}, 2, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntData* curve = Add(Make(c.shape));
    // Points, ends and length are all taken before the break, as the curve is replaced by its
    // pieces afterwards.
    const std::vector<Pt3D> before = PointsOf(curve);
    const Ends whole = EndsOf(curve);
    const double length = CurveClass::GetLength(curve);
    ASSERT_EQ(BreakCurveInGroup(curve, c.click), c.pieces);
    std::vector<EntData*> live = Live();
    ASSERT_EQ(live.size(), static_cast<std::size_t>(c.pieces));
    double total = 0;
    for (EntData* piece : live) total += CurveClass::GetLength(piece);
    // Ellipse lengths are summed over samples.
    EXPECT_NEAR(total, length, 2e-3 * length) << "the pieces make up the curve";
    // For open curves this relies on the pieces standing in the list in the order they follow
    // along the curve.
    const Ends first = EndsOf(live[0]), second = EndsOf(live[1]);
    // One cut only opens a closed curve, so its start serves as the second cut and two pieces
    // result. The elliptic arc has two ends of its own and belongs to the other branch.
    if (c.shape == Shape::kCircle || c.shape == Shape::kEllipse) {
      // Two arcs meeting at the click and at the curve's start.
      for (const Ends& e : {first, second}) {
        // Either end may be the one at the click, because the order of the two arcs around the
        // ring is left open.
        const bool atClick = (e.start - c.breakPoint).Length() < 1e-6 || (e.end - c.breakPoint).Length() < 1e-6;
        EXPECT_TRUE(atClick);
      }
      // Each arc has to begin where the other ends, so both run the same way round and together
      // close the ring.
      ExpectNear(first.start, second.end);
      ExpectNear(first.end, second.start);
    } else {
      ExpectNear(first.start, whole.start);
      // The break point may be off by 1e-3, but the next check holds the two pieces together to
      // 1e-6: a slightly shifted foot is accepted, a gap between the pieces is not.
      ExpectNear(first.end, c.breakPoint, 1e-3);
      ExpectNear(second.start, first.end);
      ExpectNear(second.end, whole.end);
    }
    ExpectUndoneTo(curve, before);
    // The curve is live again after the undo. It leaves the list before it is deleted, so no
    // element points to freed memory, and the next case starts with no live curve to spoil its
    // count.
    gEntList->RemoveEnt(curve);
    delete curve;
  }
}

TEST_F(CurveEditToolTest, DivideMakesEqualPiecesAndMarksTheirEnds) {
  // The count is the number of pieces, not of cuts. The full circle in four also gives exactly
  // four, with the first piece starting and the last one ending at the circle's start.
  struct Case {
    const char* name;
    Shape shape;
    int count;
  } const cases[] = {
      {"line in four", Shape::kLine, 4},
      {"arc in three", Shape::kArc, 3},
      {"full circle in four", Shape::kCircle, 4},
      {"through-point spline in three", Shape::kSpline, 3},
      {"conic in two", Shape::kConic, 2},
      {"Bezier chain in five", Shape::kBezier, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntData* curve = Add(Make(c.shape));
    const std::vector<Pt3D> before = PointsOf(curve);
    const Ends whole = EndsOf(curve);
    const double length = CurveClass::GetLength(curve);
    // DivideCurvesInGroup takes only the curves; the number of pieces reaches it through this
    // global.
    DivideCount = static_cast<std::int16_t>(c.count);
    ASSERT_EQ(DivideCurvesInGroup({curve}), c.count);
    const std::vector<EntData*> live = Live();
    ASSERT_EQ(live.size(), static_cast<std::size_t>(c.count));
    for (std::size_t i = 0; i < live.size(); ++i) {
      // The tolerance scales with the whole length, not with the piece: a line of length 10 in
      // four must give pieces of 2.5, each within 0.01.
      EXPECT_NEAR(CurveClass::GetLength(live[i]), length / c.count, 1e-3 * length) << i;
      // Equal lengths alone would also fit pieces out of order, so each one must start where the
      // one before it in the list ends.
      if (i > 0) ExpectNear(EndsOf(live[i]).start, EndsOf(live[i - 1]).end, 1e-6);
    }
    ExpectNear(EndsOf(live.front()).start, whole.start);
    ExpectNear(EndsOf(live.back()).end, whole.end);
    ExpectUndoneTo(curve, before);
    gEntList->RemoveEnt(curve);
    delete curve;
  }
}

TEST_F(CurveEditToolTest, DivideLeavesShortCurvesAndSmallCountsAlone) {
  EntData* line = Add(curvetest::Line({0, 0, 0}, {10, 0, 0}));
  // Four pieces of this line would be only 0.0000125 long each, so it is left whole although the
  // count is valid.
  EntData* tiny = Add(curvetest::Line({0, 0, 0}, {0.00005, 0, 0}));
  std::vector<Pt3D> markers;
  EXPECT_EQ(DivideCurve(line, 1, &markers), 0);
  EXPECT_EQ(DivideCurve(tiny, 4, &markers), 0);
  // With a count of 1 nothing is divided, whatever the length, so even the long line comes back
  // untouched and no undo group may remain.
  DivideCount = 1;
  EXPECT_EQ(DivideCurvesInGroup({line, tiny}), 0);
  EXPECT_TRUE(gUndo->IsUndoEmpty()) << "no empty group is left";
  EXPECT_EQ(Live().size(), 2u);
  // Markers: the division points and the line's end.
  EXPECT_EQ(DivideCurve(line, 4, &markers), 4);
  ASSERT_EQ(markers.size(), 4u);
  // The markers are 2.5, 5, 7.5 and 10 along x, in order; the line's start gets none.
  for (int i = 0; i < 4; ++i) ExpectNear(markers[static_cast<std::size_t>(i)], {2.5 * (i + 1), 0, 0});
}

// A spline breaks into pieces that keep its shape; a click whose foot is an
// end of it cuts nothing and leaves no group behind.
TEST_F(CurveEditToolTest, SplinePiecesKeepTheShapeAndEndsCutNothing) {
  EntData* spline = Add(Make(Shape::kSpline));
  const std::vector<Pt3D> before = PointsOf(spline);
  std::vector<Pt3D> samples;
  // Takes 21 evenly spaced parameters on the whole spline, before the break replaces it, as the
  // reference for its shape.
  for (int i = 0; i <= 20; ++i) {
    Pt3D p;
    ASSERT_TRUE(CurveClass::Evaluate(spline, i / 20.0, 1, &p, &unusedTangent));
    samples.push_back(p);
  }
  EXPECT_EQ(BreakCurveInGroup(spline, {-1, -1, 0}), 0) << "the foot is the start";
  EXPECT_EQ(BreakCurveInGroup(spline, {12, 0, 0}), 0) << "the foot is the end";
  EXPECT_TRUE(gUndo->IsUndoEmpty()) << "no empty group is left";
  ASSERT_EQ(Live().size(), 1u);
  ASSERT_EQ(BreakCurveInGroup(spline, {3, 5, 0}), 2);
  const std::vector<EntData*> live = Live();
  ASSERT_EQ(live.size(), 2u);
  for (const Pt3D& p : samples) {
    // A sample lies on just one of the pieces, or on both at the joint, so the smaller of the two
    // distances is what has to vanish.
    double nearest = 1e9;
    for (EntData* piece : live) {
      Pt3D foot;
      // ClosestPoint is called on a CurveClass, while the list hands out plain EntData pointers.
      auto* curve = dynamic_cast<CurveClass*>(piece);
      ASSERT_NE(curve, nullptr);
      curve->ClosestPoint(0, p, &foot, nullptr, nullptr);
      nearest = std::fmin(nearest, (foot - p).Length());
    }
    EXPECT_LT(nearest, 1e-6) << "the pieces run through the spline's point " << p.x << ", " << p.y;
  }
  ExpectUndoneTo(spline, before);
}

TEST_F(CurveEditToolTest, TypedDivideCountsAreTruncatedOrRefused) {
  // 2.9 is cut to 2, not rounded to 3. 32767 is the largest value an int16 holds and is taken,
  // while 40000 would not fit and is refused. 1 is accepted as an entry, even though dividing by 1
  // makes no pieces.
  struct Case {
    const char* text;
    std::int16_t expected;
  } const cases[] = {{"2.9", 2}, {"7", 7}, {"1", 1}, {"0", 4}, {"-3", 4}, {"40000", 4}, {"32767", 32767}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Set again for each case, so a refused entry shows as an unchanged 4 and not as what the
    // previous case left.
    DivideCount = 4;
    DataEntryTexts texts{};
    // Copies at most one character less than the buffer holds; the zeroed array supplies the
    // terminator.
    std::strncpy(texts[0], c.text, kDataEntryTextSize - 1);
    const std::uint8_t kinds[1] = {DataEntryKind::kInteger};
    OnDivideCountEntered(texts, kinds, 0, 0);
    EXPECT_EQ(DivideCount, c.expected);
  }
}

TEST_F(CurveEditToolTest, JoinMovesTheNearerEndOfTheSecondCurve) {
  // pickA chooses the end of the first line that stays as the target, pickB the end of the second
  // that moves there. In the first case (19, 1, 0) is nearer to (20, 1, 0), so that end goes to
  // (10, 0, 0) and the start stays at (11, 1, 0).
  struct Case {
    const char* name;
    Pt3D pickA, pickB;
    Pt3D movedStart, movedEnd;
  } const cases[] = {
      {"end onto end", {9, 0, 0}, {19, 1, 0}, {11, 1, 0}, {10, 0, 0}},
      {"start onto end", {9, 0, 0}, {12, 1, 0}, {10, 0, 0}, {20, 1, 0}},
      {"start onto start", {1, 0, 0}, {12, 1, 0}, {0, 0, 0}, {20, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntData* a = Add(curvetest::Line({0, 0, 0}, {10, 0, 0}));
    EntData* b = Add(curvetest::Line({11, 1, 0}, {20, 1, 0}));
    const std::vector<Pt3D> before = PointsOf(b);
    ASSERT_EQ(JoinPickedEnds(a, c.pickA, b, c.pickB, 0), 1);
    ExpectNear(b->Pts[0], c.movedStart);
    ExpectNear(b->Pts[1], c.movedEnd);
    // The first curve must not give way: only the second one is changed by a join.
    ExpectNear(a->Pts[0], {0, 0, 0});
    ExpectNear(a->Pts[1], {10, 0, 0});
    gUndo->PerformUndo(0);
    for (std::size_t i = 0; i < before.size(); ++i) ExpectNear(b->Pts[i], before[i], 1e-12);
    EXPECT_TRUE(gUndo->IsUndoEmpty());
    for (EntData* e : {a, b}) {
      gEntList->RemoveEnt(e);
      delete e;
    }
  }
}

TEST_F(CurveEditToolTest, MovedEndsTakeTheirHandlesAlongAndSomeKindsStay) {
  // Through points, then the start and end slope points.
  EntData* s = Add(curvetest::Through({{0, 0, 0}, {3, 2, 0}, {6, -1, 0}, {10, 0, 0}}));
  const int n = s->NumDefPts;
  // Four through points and two slope points make six, so the last through point has index n - 3 =
  // 3, not n - 1.
  ASSERT_EQ(n, 6);
  ASSERT_EQ(MoveCurveEnd(s, {0, -1, 0}, curvejoin::kStart, 0), 1);
  ExpectNear(s->Pts[0], {0, -1, 0});
  // The stored point and the evaluated curve are checked separately, since a changed point alone
  // would not show that the curve was rebuilt from it.
  ExpectNear(EndsOf(s).start, {0, -1, 0});
  ASSERT_EQ(MoveCurveEnd(s, {10, 1, 0}, curvejoin::kEnd, 0), 1);
  ExpectNear(s->Pts[n - 3], {10, 1, 0});
  ExpectNear(EndsOf(s).end, {10, 1, 0});
  // An end already in place is not moved.
  EXPECT_EQ(MoveCurveEnd(s, {10, 1, 0}, curvejoin::kEnd, 0), 0);
  EntData* arc = Add(curvetest::Arc({0, 0, 0}, 5, 0, 90));
  // The target lies at distance 5 from the centre, on the arc's own circle, so the end can reach
  // it without a change of radius.
  ASSERT_EQ(MoveCurveEnd(arc, {-5, 0, 0}, curvejoin::kEnd, 0), 1);
  ExpectNear(EndsOf(arc).end, {-5, 0, 0}, 1e-6);
}

TEST_F(CurveEditToolTest, ManyCurvesCloseOnlyGapsWithinTheTolerance) {
  EntData* a = Add(curvetest::Line({0, 0, 0}, {10, 0, 0}));
  EntData* b = Add(curvetest::Line({10.004, 0, 0}, {20, 0, 0}));  // gap 0.004: closed
  EntData* c = Add(curvetest::Line({20.006, 0, 0}, {30, 0, 0}));  // gap 0.006: kept
  EntData* d = Add(curvetest::Line({30, 0, 0}, {30, 10, 0}));     // touches c: not counted
  // The circle reaches x = 29.003 + 1 = 30.003 at y = 10, only 0.003 from d's end. Distance alone
  // would therefore not rule a join out; that the curve is closed has to.
  EntData* ring = Add(curvetest::Circle({29.003, 10, 0}, 1));     // closed: never joined
  const Pt3D ringStart = EndsOf(ring).start;
  // The result counts gaps that were closed: a to b is one, b to c is too wide, and c to d is
  // already zero and adds nothing.
  EXPECT_EQ(JoinNearbyEnds({a, b, c, d, ring}, curveedit::kNearbyEnds), 1);
  ExpectNear(b->Pts[0], {10, 0, 0}, 1e-12);
  ExpectNear(c->Pts[0], {20.006, 0, 0}, 1e-12);
  ExpectNear(d->Pts[0], {30, 0, 0}, 1e-12);
  ExpectNear(EndsOf(ring).start, ringStart, 1e-12);
  gUndo->PerformUndo(0);
  ExpectNear(b->Pts[0], {10.004, 0, 0}, 1e-12);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

TEST_F(CurveEditToolTest, ManyCurvesFoundByTheirSortedEndsInAnyOrder) {
  // A zigzag chain listed backwards, each gap 0.003 in y only (equal x):
  // every gap is closed, each once.
  constexpr int kLines = 200;
  std::vector<EntData*> lines;
  for (int i = kLines - 1; i >= 0; --i) {
    const double x = i;
    const double y = (i % 2) ? 1.0 : 0.0;
    lines.push_back(Add(curvetest::Line({x, y, 0}, {x + 1, 1.0 - y + 0.003, 0})));
  }
  // 200 lines in a chain have 199 joints; a joint handled twice or missed would change this
  // number.
  EXPECT_EQ(JoinNearbyEnds(lines, curveedit::kNearbyEnds), kLines - 1);
  for (int k = 0; k + 1 < kLines; ++k) {
    // lines[k] is segment kLines-1-k; its start meets the end of the one before.
    const EntData* later = lines[static_cast<std::size_t>(k)];
    const EntData* earlier = lines[static_cast<std::size_t>(k + 1)];
    EXPECT_LT((later->Pts[0] - earlier->Pts[1]).Length(), 1e-12) << k;
  }
  gUndo->PerformUndo(0);
  EXPECT_TRUE(gUndo->IsUndoEmpty()) << "one group for every join";
}

TEST_F(CurveEditToolTest, MergeReplacesTwoCurvesByOneAndUndoesBack) {
  EntData* a = Add(curvetest::Line({0, 0, 0}, {5, 0, 0}));
  EntData* b = Add(curvetest::Line({5, 0, 0}, {9, 0, 0}));
  // The two lines are collinear and touch at (5, 0, 0). The result is a plain line with two
  // points, the shared one dropped, and not a chain of two parts.
  EntData* merged = MergePickedCurves(a, b, 0.001);
  ASSERT_NE(merged, nullptr);
  const std::vector<EntData*> live = Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0], merged);
  ASSERT_EQ(merged->NumDefPts, 2);
  ExpectNear(merged->Pts[0], {0, 0, 0});
  ExpectNear(merged->Pts[1], {9, 0, 0});
  gUndo->PerformUndo(0);
  const std::vector<EntData*> back = Live();
  ASSERT_EQ(back.size(), 2u);
  // The sources come back as the same objects and in their old list order.
  EXPECT_EQ(back[0], a);
  EXPECT_EQ(back[1], b);
}

TEST_F(CurveEditToolTest, MergedLineAndTangentArcAreOneKernelCurveInOneUndoStep) {
  EntData* line = Add(curvetest::Line({-4, 0, 0}, {0, 0, 0}));
  // At 270 degrees the arc starts at (0, 3 - 3, 0) = (0, 0, 0), heading along +x like the line, so
  // the two meet without a corner.
  EntData* arc = Add(curvetest::Arc({0, 3, 0}, 3, 270, 360));
  EntData* merged = MergePickedCurves(line, arc, 0.001);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->Header.Kind, EntKind::kKernelCurve);
  // The line adds 4 and the quarter circle 3 * pi / 2 = 1.5 pi, together about 8.712.
  EXPECT_NEAR(CurveClass::GetLength(merged), 4 + 1.5 * std::numbers::pi, 1e-6);
  const std::vector<EntData*> live = Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0], merged);
  gUndo->PerformUndo(0);
  const std::vector<EntData*> back = Live();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], line);
  EXPECT_EQ(back[1], arc);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

TEST_F(CurveEditToolTest, NegativeJoinToleranceIsRefused) {
  const double saved = JoinTolerance;
  // The cases depend on their order: -1 is refused and so leaves the 0.01 entered just before it.
  // Zero is a valid tolerance.
  struct Case {
    const char* text;
    double expected;
  } const cases[] = {{"0.01", 0.01}, {"-1", 0.01}, {"0", 0}};
  for (const Case& c : cases) {
    DataEntryTexts texts{};
    std::strncpy(texts[0], c.text, kDataEntryTextSize - 1);
    OnJoinToleranceEntered(texts, nullptr, 0, 0);
    EXPECT_DOUBLE_EQ(JoinTolerance, c.expected) << c.text;
  }
  JoinTolerance = saved;
}

}  // namespace
