// Conic arcs: Rho and the shoulder point give each other back, regeneration
// derives the apex and shoulder by subtype and refuses tangents that do not
// meet, and breaks, cuts, reversal, projection, undo and the record keep the
// curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/tests/circle_expect.h"
#include "files/stream/ModelLength.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kConicClassTol = 1e-12;

// The regeneration result is dropped on purpose of use: a conic whose points give no shape still
// comes back, and callers look at its kernelEntity or call Regenerate again. Rho, axis and points
// must all be set before that call, because the apex and shoulder are derived in it. The points go
// in the order start, end, apex, shoulder, as far as the subtype takes them.
std::unique_ptr<ConicClass> MakeConic(std::uint8_t subType, std::vector<Pt3D> points, double rho = 0.75,
                                      Pt3D xAxis = Pt3D{1, 0, 0}) {
  auto c = std::make_unique<ConicClass>();
  c->Header.SetSubType(subType);
  c->SetRho(rho);
  c->SetXAxis(&xAxis);
  c->AssignPoints(points.data(), static_cast<int>(points.size()));
  c->Regenerate();
  return c;
}

// Start, end and apex. The chord's middle is (2, 0, 0), and shoulders lie on the line from there
// to the apex (1, 3, 0), which makes the expected values easy to work out by hand.
const std::vector<Pt3D> kApexPoints = {{0, 0, 0}, {4, 0, 0}, {1, 3, 0}};

// Points the global gEntList at a list of the fixture's own for the tests that break and cut. The
// earlier pointer is put back at the end, since list_ dies with the fixture and the global would
// otherwise dangle.
class ConicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    // Emptied before the global is switched back, so that whatever the deletion reaches through
    // gEntList is still this list and not the saved one.
    list_.DeleteAll();
    gEntList = saved_;
  }
  EntListClass list_;
  EntListClass* saved_ = nullptr;
};

TEST(ConicShape, ClampRhoTable) {
  // With clamp set the value is forced into 0.501 to 0.999 and the answer is 1; without it the
  // value stays as it is and the answer tells whether it is usable. So 0.4 is refused unchanged,
  // while 1.0 passes although 1.2 clamps down to 0.999. The NaN row expects a real number, because
  // NaN fails ordinary range comparisons and could slip through a clamp.
  struct Case {
    double in;
    short clamp;
    short answer;
    double out;
  } const cases[] = {
      {0.5, 1, 1, 0.501}, {1.2, 1, 1, 0.999}, {0.4, 0, 0, 0.4}, {0.7, 0, 1, 0.7}, {1.0, 0, 1, 1.0},
      {std::numeric_limits<double>::quiet_NaN(), 1, 1, 0.501},
  };
  for (const Case& c : cases) {
    double r = c.in;
    EXPECT_EQ(ClampRho(&r, c.clamp), c.answer) << c.in;
    EXPECT_DOUBLE_EQ(r, c.out) << c.in;
  }
}

// A shoulder made from Rho gives Rho back, and it is the arc's middle
// point; the ends of the range clamp.
TEST(ConicShape, ShoulderAndRhoRoundTrip) {
  const Pt3D a = kApexPoints[0], b = kApexPoints[1], c = kApexPoints[2];
  Pt3D s;
  // Rho 0.5 leaves the shoulder on the chord's middle, and Rho 0.75 takes it halfway to the apex:
  // (2, 0, 0) plus half of (-1, 3, 0) is (1.5, 1.5, 0). These values fit a share of 2 * Rho - 1 of
  // the way.
  ConicShoulderPoint(&s, 0.5, &a, &b, &c);
  EXPECT_PT(s, (Pt3D{2, 0, 0}), kConicClassTol);
  ConicShoulderPoint(&s, 0.75, &a, &b, &c);
  EXPECT_PT(s, (Pt3D{1.5, 1.5, 0}), kConicClassTol);
  for (double rho : {0.51, 0.6, 0.75, 0.9, 0.99}) {
    SCOPED_TRACE(rho);
    auto byRho = MakeConic(ConicSubType::kThreePoints, kApexPoints, rho);
    Pt3D shoulder, middle;
    byRho->GetShoulder(&shoulder);
    ASSERT_EQ(byRho->Evaluate(0, 0.5, &middle, nullptr), 1);
    EXPECT_PT(middle, shoulder, 1e-12);
    // MakeConic puts in its default Rho of 0.75 here, so getting back 0.51 or 0.99 shows that the
    // fourth point decides Rho and the value set before is overruled.
    auto byShoulder = MakeConic(ConicSubType::kFourPoints, {a, b, c, shoulder});
    EXPECT_NEAR(byShoulder->GetRho(), rho, 1e-12);
    // Every point of the arc is a shoulder of the same conic.
    Pt3D other;
    byRho->Evaluate(0, 0.2, &other, nullptr);
    EXPECT_NEAR(MakeConic(ConicSubType::kFourPoints, {a, b, c, other})->GetRho(), rho, 1e-12);
  }
  // The point (1, 0, 0) lies on the chord, where the conic would be flat. The answer is about
  // 0.5005, a little above the flat value of 0.5 but below the 0.501 that ClampRho enforces.
  auto onChord = MakeConic(ConicSubType::kFourPoints, {a, b, c, {1, 0, 0}});
  EXPECT_NEAR(onChord->RhoFromShoulder(), 0.501 / 1.001, 1e-15);
}

TEST(ConicShape, TwoPointConicFollowsItsXAxis) {
  // The start tangent runs along the X axis and the end tangent at right angles to it, so from (0,
  // 0, 0) and (2, 1, 0) they cross at (2, 0, 0). The chord's middle is (1, 0.5, 0), and Rho 0.75
  // puts the shoulder halfway from there to the apex, at (1.5, 0.25, 0).
  auto c = MakeConic(ConicSubType::kTwoPoints, {{0, 0, 0}, {2, 1, 0}});
  Pt3D apex, shoulder;
  EXPECT_PT(*c->GetSlopeControl(&apex), (Pt3D{2, 0, 0}), kConicClassTol);
  EXPECT_PT(*c->GetShoulder(&shoulder), (Pt3D{1.5, 0.25, 0}), kConicClassTol);
  Pt3D p, t;
  c->Evaluate(0, 0, &p, &t);
  EXPECT_NEAR(t.Normalized().x, 1, kConicClassTol);
  c->Evaluate(0, 1, &p, &t);
  EXPECT_NEAR(std::fabs(t.Normalized().y), 1, kConicClassTol);
}

// Points whose tangents do not meet keep the last shape.
TEST(ConicShape, TangentsThatDoNotMeetKeepTheLastGeometry) {
  auto c = MakeConic(ConicSubType::kTwoPoints, {{0, 0, 0}, {2, 1, 0}});
  const int shown = c->NumDispPts;
  // Both points lie on the line of the X axis, so the chord runs along the start tangent and no
  // apex exists off the chord.
  const Pt3D along[2] = {{0, 0, 0}, {3, 0, 0}};
  c->AssignPoints(along, 2);
  EXPECT_FALSE(c->Regenerate());
  Pt3D apex;
  EXPECT_PT(*c->GetSlopeControl(&apex), (Pt3D{2, 0, 0}), kConicClassTol);
  EXPECT_EQ(c->NumDispPts, shown);
  // This conic had no earlier shape to fall back on, so a failed regeneration leaves it without a
  // kernel entity instead of with an old one.
  auto apexOnEnd = MakeConic(ConicSubType::kThreePoints, {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}});
  EXPECT_EQ(apexOnEnd->kernelEntity, nullptr);
  EXPECT_EQ(CreateConicFromApex(std::vector<Pt3D>{{0, 0, 0}, {4, 0, 0}, {4, 0, 0}}.data(), 0.7), nullptr);
  // The caller owns what CreateConicFromApex returns; the refusal just above is a null pointer, so
  // there is nothing to free in that case.
  std::unique_ptr<ConicClass> made(CreateConicFromApex(kApexPoints.data(), 0.7));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRho(), 0.7);
}

TEST(ConicShape, ChangeRhoBySubtype) {
  auto apex = MakeConic(ConicSubType::kThreePoints, kApexPoints, 0.7);
  // A value out of range is not refused: 0.3 is raised to 0.501 and the call still reports
  // success.
  EXPECT_EQ(apex->ChangeRho(0.3), 1);
  EXPECT_EQ(apex->GetRho(), 0.501);
  Pt3D s;
  apex->GetShoulder(&s);
  auto four = MakeConic(ConicSubType::kFourPoints, {kApexPoints[0], kApexPoints[1], kApexPoints[2], s});
  // In this subtype Rho is derived from the fourth point, so a change has to move that point too.
  // If only Rho were stored, the next Regenerate would read the old shoulder and bring back 0.501.
  EXPECT_EQ(four->ChangeRho(0.8), 1);
  ASSERT_TRUE(four->Regenerate());
  EXPECT_NEAR(four->GetRho(), 0.8, 1e-12);
}

// Breaking makes the two conics on either side of the parameter: they meet
// at the point with the curve's tangent and run along the curve.
TEST_F(ConicTest, BreakTable) {
  // Only a parameter strictly between 0 and 1 breaks the curve. The rows that make nothing follow
  // rows that made pieces, so they also show that each call resets gBreakPiece1 and gBreakPiece2
  // and leaves no stale pointers.
  struct Case {
    double t;
    bool made;
  } const cases[] = {{0.5, true}, {0.13, true}, {0, false}, {1, false}, {1.5, false},
                     {std::numeric_limits<double>::quiet_NaN(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    auto conic = MakeConic(ConicSubType::kThreePoints, kApexPoints, 0.62);
    conic->BreakAtPoint(0, c.t, nullptr);
    EXPECT_EQ(gBreakPiece1 != nullptr, c.made);
    EXPECT_EQ(gBreakPiece2 != nullptr, c.made);
    if (!c.made) continue;
    auto* first = dynamic_cast<ConicClass*>(gBreakPiece1);
    auto* second = dynamic_cast<ConicClass*>(gBreakPiece2);
    ASSERT_TRUE(first && second);
    Pt3D q, tq, p;
    conic->Evaluate(0, c.t, &q, &tq);
    // Both pieces reach the break at their own parameter 1: the first runs from the conic's start
    // to the break, the second from the conic's end back to it. Code that uses the second piece
    // must allow for its reversed direction.
    first->Evaluate(0, 1, &p, nullptr);
    EXPECT_PT(p, q, 1e-9);
    second->Evaluate(0, 1, &p, nullptr);
    EXPECT_PT(p, q, 1e-9);
    // Each piece has a parameter range of its own, so equal parameters do not mean equal points.
    // The check therefore measures the distance from the piece to its closest point on the whole
    // conic.
    for (ConicClass* piece : {first, second})
      for (double u : {0.25, 0.5, 0.75}) {
        Pt3D on, foot;
        piece->Evaluate(0, u, &on, nullptr);
        conic->ClosestPoint(0, on, &foot, nullptr, nullptr);
        EXPECT_LT(Pt3DDistance(on, foot), 1e-7) << u;
      }
  }
}

TEST_F(ConicTest, ExtendCutsBackToThePoint) {
  auto conic = MakeConic(ConicSubType::kThreePoints, kApexPoints, 0.62);
  Pt3D middle, end;
  conic->Evaluate(0, 0.5, &middle, nullptr);
  // Cutting works by breaking: the conic gives way to two pieces and one of them is dropped.
  // Dropping only sets the Deleted flag, which is why the conic and both pieces can still be read
  // below.
  EXPECT_EQ(conic->ExtendToPoint(&middle, 2), 2);
  EXPECT_EQ(conic->Header.Deleted, 1);
  ASSERT_TRUE(gBreakPiece1 && gBreakPiece2);
  EXPECT_EQ(gBreakPiece1->Header.Deleted, 0) << "the piece from the start stays";
  EXPECT_EQ(gBreakPiece2->Header.Deleted, 1);
  auto other = MakeConic(ConicSubType::kThreePoints, kApexPoints, 0.62);
  // A point this close to the end leaves nothing worth cutting: the call answers 0 and the conic
  // stays live.
  other->Evaluate(0, 0.99995, &end, nullptr);
  EXPECT_EQ(other->ExtendToPoint(&end, 1), 0);
  EXPECT_EQ(other->Header.Deleted, 0);
}

// Reversal runs the same curve the other way; a two-point conic finds the
// same apex again.
TEST(ConicShape, ReversalKeepsTheCurve) {
  const std::vector<Pt3D> twoPoints = {{0, 0, 0}, {2, 1, 0}};
  for (std::uint8_t subType : {ConicSubType::kTwoPoints, ConicSubType::kThreePoints}) {
    // The unary plus turns the 8-bit subtype into an int, so the trace shows a number and not a
    // character.
    SCOPED_TRACE(+subType);
    auto c = MakeConic(subType, subType == ConicSubType::kTwoPoints ? twoPoints : kApexPoints, 0.66);
    Pt3D apex, again;
    c->GetSlopeControl(&apex);
    std::vector<Pt3D> before(5);
    for (int i = 0; i < 5; ++i) c->Evaluate(0, i / 4.0, &before[static_cast<std::size_t>(i)], nullptr);
    // Swapping the points is not enough for the two-point subtype. With the axis still (1, 0, 0),
    // a start at (2, 1, 0) and an end at (0, 0, 0) would put the apex at (0, 1, 0); it has to stay
    // at (2, 0, 0), so the axis must turn as well.
    c->ReverseDirection(0);
    ASSERT_TRUE(c->Regenerate());
    EXPECT_PT(*c->GetSlopeControl(&again), apex, 1e-12);
    for (int i = 0; i < 5; ++i) {
      Pt3D p;
      // Reversal maps the parameter t exactly to 1 - t, so the point found at 0.25 before is now
      // at 0.75.
      c->Evaluate(0, 1 - i / 4.0, &p, nullptr);
      EXPECT_PT(p, before[static_cast<std::size_t>(i)], 1e-12);
    }
  }
}

// Onto a tilted plane the conic's points go where the curve's points
// project; onto a parallel plane it moves.
TEST(ConicShape, ProjectionKeepsTheCurvesPoints) {
  auto c = MakeConic(ConicSubType::kThreePoints, kApexPoints, 0.7);
  const Pt3D origin{0, 0, 0}, tilted = Pt3D{0.3, 0.4, 1}.Normalized(), up{0, 0, 1}, lifted{0, 0, 2};
  for (const Pt3D* normal : {&tilted, &up}) {
    const Pt3D* at = normal == &up ? &lifted : &origin;
    std::unique_ptr<EntData> image(c->ProjectToPlane(at, normal, 0));
    auto* flat = dynamic_cast<ConicClass*>(image.get());
    ASSERT_NE(flat, nullptr);
    // Parallel projection is an affine map, which keeps the weights of a rational curve. Points
    // can therefore be compared at the same parameter, not merely as lying on the same curve.
    for (double t : {0.0, 0.3, 0.5, 0.9}) {
      Pt3D p, want, got;
      c->Evaluate(0, t, &p, nullptr);
      Pt3DProjectToPlane(&want, p, *normal, *at);
      flat->Evaluate(0, t, &got, nullptr);
      EXPECT_PT(got, want, 1e-9) << t;
    }
  }
}

TEST(ConicShape, CopyAndUndoSnapshot) {
  ConicClass empty;
  EXPECT_EQ(empty.Copy(Xform3D{}), nullptr);
  auto c = MakeConic(ConicSubType::kTwoPoints, {{0, 0, 0}, {2, 1, 0}}, 0.7);
  Xform3D move;
  move.Translate(1, 0, 0);
  std::unique_ptr<EntData> copy(c->Copy(move));
  auto* moved = dynamic_cast<ConicClass*>(copy.get());
  ASSERT_NE(moved, nullptr);
  Pt3D apex;
  EXPECT_PT(*moved->GetSlopeControl(&apex), (Pt3D{3, 0, 0}), kConicClassTol);
  EXPECT_EQ(moved->GetRho(), 0.7);

  // Stands in for the undo system: it counts the point snapshots and keeps the custom block with
  // its restore function. The bytes are copied, so the block can be replayed after UndoAction has
  // returned.
  struct Recorder : UndoRecorder {
    bool RecordPoints(EntData*) override { return ++points, true; }
    bool RecordChange(EntData*) override { return true; }
    bool RecordCreate(EntData*, int) override { return true; }
    bool RecordFlag(EntData*, int) override { return true; }
    bool RecordLinks(EntData*) override { return true; }
    bool RecordCustom(EntData*, const void* d, int n, UndoRestoreFn r, UndoReleaseFn, UndoCaptureFn) override {
      block.assign(static_cast<const char*>(d), static_cast<const char*>(d) + n);
      restore = r;
      return true;
    }
    void ClearAll() override {}
    std::vector<char> block;
    UndoRestoreFn restore = nullptr;
    int points = 0;
  } recorder;
  UndoRecorder* saved = gUndoRecorder;
  gUndoRecorder = &recorder;
  // One action is recorded in two parts, the points through RecordPoints and the conic's own data
  // through RecordCustom. Replaying the block alone is enough to bring Rho back from 0.9 to 0.7.
  c->UndoAction(6, 0);
  EXPECT_EQ(recorder.points, 1);
  ASSERT_NE(recorder.restore, nullptr);
  c->SetRho(0.9);
  recorder.restore(c.get(), recorder.block.data(), static_cast<int>(recorder.block.size()));
  EXPECT_EQ(c->GetRho(), 0.7);
  EntData other;
  // The block only fits a conic: given a plain EntData, RestoreData answers 0.
  EXPECT_EQ(ConicClass::RestoreData(&other, recorder.block.data()), 0);
  gUndoRecorder = saved;
}

// The parameter is the stream form, so the same record is checked as binary and as text. A
// temporary file from std::tmpfile goes away by itself when closed.
class ConicRecordTest : public ::testing::TestWithParam<short> {
 protected:
  void SetUp() override { file_ = std::tmpfile(); }
  void TearDown() override {
    if (file_) std::fclose(file_);
  }
  std::FILE* file_ = nullptr;
};

TEST_P(ConicRecordTest, RoundTripAndOtherVersionsSkipped) {
  const short mode = GetParam();
  auto c = MakeConic(ConicSubType::kTwoPoints, {{0, 0, 0}, {2, 1, 0}}, 0.7, Pt3D{1, 0, 0});
  ASSERT_EQ(c->SaveData(file_, mode, 12), kEntKeep);
  // A second record is written by hand, with 2 where its version stands and ten large values as
  // its body. The length around it lets a reader pass over a body it does not understand.
  const long field = ModelWriteLengthBegin(file_, mode);
  ModelWriteShort(file_, mode, 2);
  for (int i = 0; i < 10; ++i) ModelWriteDouble(file_, mode, 1e9);
  ModelWriteLengthEnd(file_, mode, field);
  // A marker after the skipped record: it reads back as 4321 only if the skip ended exactly at the
  // record's end.
  ModelWriteShort(file_, mode, 4321);
  // C requires repositioning between writing and reading on one stream, so this is needed for more
  // than going back to the start.
  std::rewind(file_);
  ConicClass read;
  ASSERT_EQ(read.LoadData(file_, mode), kEntKeep);
  const ConicData& a = c->GetData();
  const ConicData& b = read.GetData();
  EXPECT_EQ(b.Rho, a.Rho);
  // A tolerance of 0 asks for exactly the same coordinates, so the text form must write enough
  // digits to restore each double.
  EXPECT_PT(b.SlopeControl, a.SlopeControl, 0);
  EXPECT_PT(b.Shoulder, a.Shoulder, 0);
  EXPECT_PT(b.XAxis, a.XAxis, 0);
  // Skipping must leave the entity alone: Rho stays 0.7 and none of the 1e9 values get in.
  EXPECT_EQ(read.LoadData(file_, mode), kEntSkip);
  EXPECT_EQ(read.GetRho(), 0.7);
  EXPECT_EQ(ModelReadShort(file_, mode), 4321);
}

INSTANTIATE_TEST_SUITE_P(BothForms, ConicRecordTest, ::testing::Values(kModelStreamBinary, kModelStreamText));

}  // namespace
