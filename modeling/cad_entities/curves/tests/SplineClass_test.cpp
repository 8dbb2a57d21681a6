// Interpolating splines: automatic slopes, spans, point moves, splits that
// keep the shape, point inserts and removals, reversal and the "Spline"
// record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/SplineClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"
#include "files/stream/ModelTextCodec.h"
#include "undo/UndoManager.h"

namespace {

using SplineClassSpline = std::unique_ptr<SplineClass>;

// The vector is taken by value, so the factory gets a writable array of its own to read from. The
// result is owned by the caller and may be null, which most tests assert against before use.
SplineClassSpline SplineClassMake(std::vector<Pt3D> points) {
  return SplineClassSpline(SplineClass::ConstructFromPoints(points.data(), static_cast<int>(points.size())));
}

Pt3D SplineClassAt(CurveClass& curve, double t) {
  Pt3D p;
  EXPECT_EQ(curve.Evaluate(0, t, &p, nullptr), 1) << t;
  return p;
}

// The largest distance from samples of one curve to the other.
double SplineClassDeviation(CurveClass& from, CurveClass& to) {
  double worst = 0;
  for (int i = 0; i <= 100; ++i) {
    Pt3D foot;
    double t = 0;
    const Pt3D p = SplineClassAt(from, i / 100.0);
    to.ClosestPoint(0, p, &foot, nullptr, &t);
    worst = std::max(worst, Pt3DDistance(p, foot));
  }
  return worst;
}

class SplineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    // Text reads keep their state between streams; each test starts afresh.
    ModelTextResetLevel();
  }
};

TEST_F(SplineTest, AutomaticSlopesOfLinesAndPairs) {
  // Pts holds the three through points first and then one slope point for each, so point i has its
  // slope point at Pts[3 + i].
  SplineClassSpline line = SplineClassMake({{0, 0, 0}, {4, 0, 0}, {12, 0, 0}});
  ASSERT_NE(line, nullptr);
  // An automatic slope point lies a quarter of a chord beyond its point. The chords are 4 and 8
  // long: the first point gives 0 + 1, the middle one takes the chord that follows, 4 + 2 = 6, and
  // the last one the chord before it, 12 + 2 = 14.
  EXPECT_NEAR(Pt3DDistance(line->Pts[3], {1, 0, 0}), 0, 1e-12);
  EXPECT_NEAR(Pt3DDistance(line->Pts[4], {6, 0, 0}), 0, 1e-12);
  EXPECT_NEAR(Pt3DDistance(line->Pts[5], {14, 0, 0}), 0, 1e-12);
  EXPECT_EQ(line->slopes[0].inLength, 0);
  // The length on the incoming side is kept apart from the slope point: a quarter of the chord
  // before the point, 4 / 4 = 1. The first point has no chord before it and holds 0.
  EXPECT_EQ(line->slopes[1].inLength, 1);

  SplineClassSpline pair = SplineClassMake({{0, 0, 0}, {0, 8, 0}});
  EXPECT_NEAR(Pt3DDistance(pair->Pts[2], {0, 2, 0}), 0, 1e-12);
  EXPECT_NEAR(Pt3DDistance(pair->Pts[3], {0, 10, 0}), 0, 1e-12);

  // Through every point, with the circle's tangent at an inner one.
  SplineClassSpline arc = SplineClassMake({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
  for (const Pt3D& p : {Pt3D{1, 0, 0}, Pt3D{0, 1, 0}, Pt3D{-1, 0, 0}}) {
    Pt3D foot;
    double t = 0;
    arc->ClosestPoint(0, p, &foot, nullptr, &t);
    EXPECT_NEAR(Pt3DDistance(foot, p), 0, 1e-9);
  }
  // The three points lie on the unit circle, whose tangent at (0, 1, 0) is level: the slope point
  // keeps y = 1 and leans to negative x, towards the next point.
  EXPECT_NEAR(arc->Pts[4].y, 1, 1e-12);
  EXPECT_LT(arc->Pts[4].x, 0);
}

TEST_F(SplineTest, ParametersMapOntoSpans) {
  SplineClassSpline spline = SplineClassMake({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
  struct Case {
    double t;
    short span;
    double local;
  };
  // Five points make four equal spans, so t * 4 gives the span and the place in it: 0.6 gives 2.4,
  // span 2 at 0.4. An inner joint belongs to the later span, as 0.5 shows. Very near the ends the
  // place snaps: 0.99995 gives 3.9998, reported as exactly 1 in span 3, and 0.00005 as 0 in span
  // 0.
  for (const Case& c : {Case{0.5, 2, 0}, Case{0.6, 2, 0.4}, Case{0.99995, 3, 1}, Case{0.00005, 0, 0}, Case{0.3, 1, 0.2}}) {
    double local = -1;
    short span = -1;
    spline->ParamToSegment(c.t, &local, &span);
    EXPECT_EQ(span, c.span) << c.t;
    EXPECT_NEAR(local, c.local, 1e-9) << c.t;
  }
}

TEST_F(SplineTest, SetSlopesMoveWithTheirPoints) {
  const Pt3D points[3] = {{0, 0, 0}, {3, 2, 0}, {6, 0, 0}};
  const Pt3D vectors[3] = {{1, 1, 0}, {1, 0, 0}, {1, -1, 0}};
  SplineClass spline;
  spline.Header.SetSubType(SplineClass::kUsual);
  spline.SetFromVectors(3, points, vectors);
  ASSERT_TRUE(spline.Regenerate());
  const std::vector<Pt3D> before(spline.Pts, spline.Pts + 6);
  // With given vectors the incoming length is 25/64 of the chord before the point, here from (0,
  // 0, 0) to (3, 2, 0) and sqrt(13) long, so about 1.408.
  EXPECT_NEAR(spline.slopes[1].inLength, 25.0 / 64 * std::sqrt(13.0), 1e-12);
  // A point's slope point sits after all the through points.
  Pt3D slopePoint{-1, -1, -1};
  ASSERT_EQ(spline.GetDefPoint(&slopePoint, 1), 1);
  EXPECT_EQ(slopePoint.x, spline.Pts[4].x);
  EXPECT_EQ(slopePoint.y, spline.Pts[4].y);
  for (int outside : {-1, 3}) EXPECT_EQ(spline.GetDefPoint(&slopePoint, outside), 0) << outside;

  // Only through point 1 is referenced. Its slope point Pts[4] has to travel with it, while
  // Pts[3], the slope point of point 0, stays where it was.
  spline.SetPointRefs(1, std::vector<std::int32_t>{1}.data(), 0);
  XformRequest move;
  move.mode = kXformReferencedPoints;
  move.xform.m[3][0] = 1;
  spline.Transform(move);
  EXPECT_EQ(spline.Pts[1].x, before[1].x + 1);
  EXPECT_EQ(spline.Pts[4].x, before[4].x + 1);
  EXPECT_EQ(spline.Pts[3].x, before[3].x);

  move.mode = kXformAllPoints;
  spline.Transform(move);
  // Point 1 and its slope point already moved by 1 in the step before, so they are now 2 away from
  // their start and the other four 1.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(spline.Pts[i].x, before[static_cast<std::size_t>(i)].x + (i == 1 || i == 4 ? 2 : 1), 1e-12);

  // Automatic slopes are derived again instead.
  SplineClassSpline automatic = SplineClassMake({{0, 0, 0}, {3, 2, 0}, {6, 0, 0}});
  const Pt3D slope = automatic->Pts[4];
  automatic->SetPointRefs(1, std::vector<std::int32_t>{1}.data(), 0);
  move.mode = kXformReferencedPoints;
  move.xform.m[3][1] = 3;
  automatic->Transform(move);
  // The request still carries the x shift of 1, so a slope point that merely followed its point
  // would differ by exactly 1 in x. Any other difference shows that it was worked out anew from
  // the moved points.
  EXPECT_NE(automatic->Pts[4].x - slope.x, 1);
}

TEST_F(SplineTest, SplitsInsertsAndReversalKeepTheShape) {
  SplineClassSpline spline = SplineClassMake({{0, 0, 0}, {2, 3, 0}, {5, 1, 1}, {8, 4, 0}});
  ASSERT_NE(spline, nullptr);
  // The copy is the yardstick for all the comparisons below, since the spline itself is edited
  // from step to step.
  SplineClassSpline original(static_cast<SplineClass*>(spline->Copy(Xform3D{})));

  EntListClass list;
  EntListClass* previous = gEntList;
  // BreakAtPoint works through globals: a local list stands in as the current one while it runs,
  // and the pieces are picked up from gBreakPiece1 and gBreakPiece2.
  gEntList = &list;
  spline->BreakAtPoint(0, 0.4, nullptr);
  gEntList = previous;
  ASSERT_NE(gBreakPiece1, nullptr);
  ASSERT_NE(gBreakPiece2, nullptr);
  auto* first = dynamic_cast<SplineClass*>(gBreakPiece1);
  auto* second = dynamic_cast<SplineClass*>(gBreakPiece2);
  // Four points make three spans, and 0.4 * 3 = 1.2 falls in span 1. The first piece has points 0,
  // 1 and the cut, the second the cut, 2 and 3.
  EXPECT_EQ(first->ThroughCount(), 3);
  EXPECT_EQ(second->ThroughCount(), 3);
  EXPECT_LT(SplineClassDeviation(*first, *original), 1e-9);
  EXPECT_LT(SplineClassDeviation(*second, *original), 1e-9);
  EXPECT_NEAR(Pt3DDistance(SplineClassAt(*first, 1), SplineClassAt(*second, 0)), 0, 1e-12);

  // A point inside span 1 goes between points 1 and 2; with set slopes the
  // shape stays as it was.
  for (SplineSlope& record : spline->slopes) record.slopeKind = SplineSlope::kSet;
  const Pt3D inside = SplineClassAt(*spline, 0.5);
  ASSERT_EQ(spline->InsertPoint(&inside), 1);
  ASSERT_EQ(spline->ThroughCount(), 5);
  EXPECT_NEAR(Pt3DDistance(spline->Pts[2], inside), 0, 1e-9);
  EXPECT_LT(SplineClassDeviation(*spline, *original), 1e-9);
  EXPECT_LT(SplineClassDeviation(*original, *spline), 1e-9);

  // Set slopes reversed keep the shape too.
  spline->Header.SetSubType(0);
  spline->ReverseDirection(0);
  EXPECT_NEAR(Pt3DDistance(SplineClassAt(*spline, 0), {8, 4, 0}), 0, 1e-12);
  EXPECT_LT(SplineClassDeviation(*spline, *original), 1e-9);

  // Trimming to a point beyond the end keeps the spline as it is.
  Pt3D end, tangent;
  ASSERT_EQ(original->Evaluate(0, 1, &end, &tangent), 1);
  const Pt3D beyond = end + 0.5 * tangent;
  EXPECT_EQ(original->ExtendToPoint(&beyond, 2), 0);
  EXPECT_EQ(original->ThroughCount(), 4);
}

TEST_F(SplineTest, RemovalKeepsEachPointsOwnSlope) {
  SplineClassSpline spline = SplineClassMake({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}});
  spline->Header.SetSubType(0);
  // The slope points are saved before the removal because their indices shift: with three through
  // points they start at Pts[3], with two at Pts[2]. The last point's slope moves from Pts[5] to
  // Pts[3], where a wrong removal would leave the middle one's.
  const Pt3D firstSlope = spline->Pts[3], lastSlope = spline->Pts[5];
  const Pt3D middle{2, 2, 0};
  ASSERT_EQ(spline->RemovePoint(&middle), 1);
  ASSERT_EQ(spline->ThroughCount(), 2);
  EXPECT_EQ(spline->Pts[2].x, firstSlope.x);
  EXPECT_EQ(spline->Pts[3].x, lastSlope.x);
  const Pt3D end{4, 0, 0};
  EXPECT_EQ(spline->RemovePoint(&end), 0);  // two points stay
}

TEST_F(SplineTest, RecordsRoundTripAndLongerRecordsArePassedOver) {
  for (short kind : {kModelStreamBinary, kModelStreamText}) {
    SplineClassSpline spline = SplineClassMake({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}});
    // A set slope between automatic ones shows whether kind and length return to the right point.
    spline->slopes[1] = {SplineSlope::kSet, 0.75};
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(spline->SaveData(f, kind, 6), kEntKeep);
    // The number behind the record is a marker: it reads back as 4321 only if the loader stopped
    // exactly at the record's end.
    ModelWriteShort(f, kind, 4321);
    std::rewind(f);
    SplineClass read;
    // The reader gets its through points before loading; the slopes that come from the record must
    // match them in number.
    read.AssignPoints(spline->Pts, spline->NumDefPts);
    ASSERT_EQ(read.LoadData(f, kind), kEntKeep);
    EXPECT_EQ(ModelReadShort(f, kind), 4321);
    ASSERT_EQ(read.slopes.size(), 3u);
    EXPECT_EQ(read.slopes[1].slopeKind, SplineSlope::kSet);
    EXPECT_EQ(read.slopes[1].inLength, 0.75);
    EXPECT_EQ(read.slopes[2].slopeKind, SplineSlope::kAutomatic);
    std::fclose(f);

    // A record holding more than this reader knows: read up to its end.
    f = std::tmpfile();
    const long field = ModelWriteLengthBegin(f, kind);
    ModelWriteShort(f, kind, 1);
    ModelWriteSectionBegin(f, kind, "Spline");
    ModelWriteSectionBegin(f, kind, "Slopes");
    for (int i = 0; i < 3; ++i) ModelWriteChar(f, kind, 1), ModelWriteDouble(f, kind, 2.0);
    ModelWriteSectionEnd(f, kind);
    ModelWriteSectionEnd(f, kind);
    // These doubles lie inside the record's length but after its sections. A loader that stopped
    // at the last section would take their bytes for the marker.
    for (int i = 0; i < 4; ++i) ModelWriteDouble(f, kind, 9.0);
    ModelWriteLengthEnd(f, kind, field);
    ModelWriteShort(f, kind, 4321);
    std::rewind(f);
    SplineClass longer;
    longer.AssignPoints(spline->Pts, spline->NumDefPts);
    ASSERT_EQ(longer.LoadData(f, kind), kEntKeep);
    EXPECT_EQ(ModelReadShort(f, kind), 4321);
    std::fclose(f);
  }
}

// An insert that turns neighbouring slopes into set ones, undone and
// redone: the records and every point come back exactly, set slopes at the
// places they had.
TEST_F(SplineTest, UndoGivesBackSetSlopesAndTheirPoints) {
  UndoManager undo;
  // The manager is a local object, so the global pointer is cleared again at the end of the test,
  // before the manager is destroyed.
  gUndo = &undo;
  SplineClassSpline spline = SplineClassMake({{0, 0, 0}, {2, 3, 0}, {5, 1, 1}, {8, 4, 0}});
  ASSERT_NE(spline, nullptr);
  // One set slope, away from where the automatic rule would put it.
  spline->slopes[1] = SplineSlope{SplineSlope::kSet, 0.7};
  spline->Pts[4 + 1] = spline->Pts[1] + Pt3D{1, 1, 0.5};
  ASSERT_TRUE(spline->Regenerate());
  const std::vector<Pt3D> points(spline->Pts, spline->Pts + spline->NumDefPts);
  const std::vector<std::uint8_t> records = spline->SnapshotSlopes();
  const Pt3D middle = SplineClassAt(*spline, 0.45);

  ASSERT_TRUE(undo.BeginGroup("insert", 1));
  // The recording has to come after the group is opened and before the insert, as it must hold the
  // state that the undo brings back.
  spline->UndoAction(6, 0);
  // The point is lifted 0.01 off the curve, so the insert really changes the shape and the undo
  // has something to restore.
  const Pt3D inside = SplineClassAt(*spline, 0.6) + Pt3D{0, 0, 0.01};
  ASSERT_EQ(spline->InsertPoint(&inside), 1);
  undo.CloseGroup();
  ASSERT_EQ(spline->ThroughCount(), 5);
  const std::vector<std::uint8_t> inserted = spline->SnapshotSlopes();

  undo.PerformUndo(0);
  ASSERT_EQ(spline->ThroughCount(), 4);
  EXPECT_EQ(spline->SnapshotSlopes(), records);
  // The points must match to the last bit, which holds when they are restored from stored values
  // and not derived again from the slopes.
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(Pt3DDistance(spline->Pts[i], points[i]), 0) << i;
  EXPECT_NEAR(Pt3DDistance(SplineClassAt(*spline, 0.45), middle), 0, 1e-9);
  undo.PerformRedo(0);
  EXPECT_EQ(spline->ThroughCount(), 5);
  EXPECT_EQ(spline->SnapshotSlopes(), inserted);

  // Blocks that are not whole snapshots, or another kind, change nothing.
  std::vector<std::uint8_t> cut(records.begin(), records.end() - 1);
  // One block is a byte short. The other has its full size, but its first four bytes are
  // overwritten with 2147483647. Both must be refused before anything in the spline changes.
  std::vector<std::uint8_t> hostile = records;
  const std::int32_t claim = 0x7fffffff;
  std::memcpy(hostile.data(), &claim, sizeof claim);
  for (const auto* block : {&cut, &hostile})
    EXPECT_EQ(SplineClass::RestoreSlopes(spline.get(), block->data(), static_cast<int>(block->size())), 0);
  EXPECT_EQ(spline->SnapshotSlopes(), inserted);
  EntData other;
  EXPECT_EQ(SplineClass::RestoreSlopes(&other, records.data(), static_cast<int>(records.size())), 0);
  spline->UndoAction(16, 0);  // outside the codes: reported, nothing recorded
  gUndo = nullptr;
}

TEST_F(SplineTest, PlaneNormalFromTheFirstSpan) {
  struct Case {
    const char* name;
    std::vector<Pt3D> points;
    short found;
    Pt3D normal;
  };
  // In the XZ case, for instance, a start slope along +X gives (1, 0, 0) x (2, 0, 2) = (0, -2, 0),
  // hence -Y. On a straight start the product vanishes: the answer is 0, yet the normal is still
  // filled with +Z.
  const Case cases[] = {
      // The first chord turns left of the start slope seen from +Z, so
      // (S0 - P0) x (P1 - P0) points up.
      {"bending left in XY", {{0, 0, 0}, {2, 2, 0}, {0, 4, 0}}, 1, {0, 0, 1}},
      {"bending right in XY", {{0, 0, 0}, {2, -2, 0}, {0, -4, 0}}, 1, {0, 0, -1}},
      {"in the XZ plane", {{0, 0, 0}, {2, 0, 2}, {0, 0, 4}}, 1, {0, -1, 0}},
      {"straight start", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SplineClassSpline spline = SplineClassMake(c.points);
    ASSERT_NE(spline, nullptr) << c.name;
    Pt3D n;
    EXPECT_EQ(spline->GetPlaneNormal(&n), c.found) << c.name;
    EXPECT_NEAR(Pt3DDistance(n, c.normal), 0, 1e-12) << c.name;
    Pt3D point, planeNormal;
    if (c.found) {
      EXPECT_EQ(spline->GetPlane(&point, &planeNormal), 1) << c.name;
      EXPECT_NEAR(Pt3DDistance(planeNormal, c.normal), 0, 1e-12) << c.name;
      EXPECT_EQ(Pt3DDistance(point, c.points[0]), 0) << c.name;
    }
  }
}

}  // namespace
