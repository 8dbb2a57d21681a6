// B-spline edits that outlast the edit itself: undo and redo of every own
// field, the end slopes as angles in the work plane, and through-points
// curves made with given end slopes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/BSplClass.h"
#include "undo/UndoManager.h"

namespace {

using BSplineEditsCurve = std::unique_ptr<BSplClass>;

// Six control points go with the ten knots and six weights in StoredKnots; a cubic needs points +
// degree + 1 = 6 + 3 + 1 = 10 knots.
const std::vector<Pt3D> kControl = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {5, 1, 0}, {6, -1, 2}, {8, 0, 0}};
const std::vector<Pt3D> kThrough = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 1, 0}, {9, 0, 0}};

BSplineEditsCurve StoredKnots() {
  // Clamped by four equal knots at each end. The inner knots 0.1 and 0.15 are uneven and the
  // weights differ, so a reversed or rebuilt set cannot pass for the stored one.
  const std::vector<double> knots = {0, 0, 0, 0, 0.1, 0.15, 1, 1, 1, 1};
  const std::vector<double> weights = {1, 2, 1, 0.5, 1, 1};
  BSplineEditsCurve c(BSplClass::ConstructFromControlData(3, kControl, &weights, knots));
  c->R3 = 7.25;
  c->S2 = 3;
  return c;
}

// Returned before any Regenerate, as is the curve from StoredKnots; the tests here regenerate
// before they evaluate the curve or read its slope slots.
BSplineEditsCurve EditedThrough() {
  return BSplineEditsCurve(BSplClass::ConstructFromPoints(kThrough.data(), static_cast<int>(kThrough.size()), BSplSubType::kThrough));
}

std::vector<Pt3D> PointsOf(const BSplClass& c) { return std::vector<Pt3D>(c.Pts, c.Pts + c.NumDefPts); }

// The checks use EXPECT because ASSERT cannot be used in a function that returns a value; after a
// failed evaluation the caller still gets a point, so the failure shows up here first.
Pt3D BSplineEditsAt(BSplClass& c, double t, Pt3D* d = nullptr) {
  Pt3D p;
  EXPECT_EQ(c.Evaluate(0, t, &p, d), 1);
  return p;
}

class BSplineEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    // The global points into this fixture, so TearDown has to clear it before undo_ is destroyed.
    gUndo = &undo_;
  }
  void TearDown() override { gUndo = nullptr; }
  UndoManager undo_;
};

// Each edit recorded as the editing tools record it, undone and redone: the
// points and every field come back exactly, and the curve is rebuilt.
TEST_F(BSplineEditTest, UndoAndRedoGiveBackEveryField) {
  struct Case {
    const char* name;
    BSplineEditsCurve (*make)();
    std::function<void(BSplClass&)> edit;
  };
  const Case cases[] = {
      {"control point added to stored knots", StoredKnots,
       [](BSplClass& c) {
         const Pt3D p{4, 4, 0};
         c.AddPoint(&p);
       }},
      {"control point removed from stored knots", StoredKnots,
       [](BSplClass& c) {
         const Pt3D p = kControl[2];
         c.RemovePoint(&p);
       }},
      {"stored knots reversed", StoredKnots, [](BSplClass& c) { c.ReverseDirection(0); }},
      {"start slope turned", EditedThrough, [](BSplClass& c) { c.SetStartSlopeAngle(60), c.Regenerate(); }},
      {"through point added at the start", EditedThrough,
       [](BSplClass& c) {
         const Pt3D p{-2, -1, 0};
         c.AddPoint(&p);
       }},
  };
  for (const Case& c : cases) {
    BSplineEditsCurve curve = c.make();
    // Built before the baseline is taken, so undo is compared with a built curve and the
    // evaluation at 0.4 has something to work on.
    ASSERT_TRUE(curve->Regenerate()) << c.name;
    const std::vector<Pt3D> points = PointsOf(*curve);
    const std::vector<std::uint8_t> fields = curve->MakeSnapshot();
    const Pt3D middle = BSplineEditsAt(*curve, 0.4);

    ASSERT_TRUE(undo_.BeginGroup(c.name, 1));
    // Recorded inside the open group and before the edit, so that the record holds the state undo
    // must bring back.
    curve->UndoAction(6, 0);
    c.edit(*curve);
    undo_.CloseGroup();
    const std::vector<Pt3D> editedPoints = PointsOf(*curve);
    const std::vector<std::uint8_t> edited = curve->MakeSnapshot();
    // Stops a case from passing on an edit that did nothing. It fails only if the snapshot bytes
    // and the point count are both unchanged; one added control point, 6 to 7, is enough to get
    // through.
    ASSERT_NE(edited == fields && editedPoints.size() == points.size(), true) << c.name << ": the edit changed nothing";

    undo_.PerformUndo(0);
    EXPECT_EQ(curve->MakeSnapshot(), fields) << c.name;
    // An ASSERT, since the loop below indexes Pts up to the old count. The distances must be
    // exactly 0: the points are put back, not computed again.
    ASSERT_EQ(curve->NumDefPts, static_cast<int>(points.size())) << c.name;
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(Pt3DDistance(curve->Pts[i], points[i]), 0) << c.name << i;
    EXPECT_NEAR(Pt3DDistance(BSplineEditsAt(*curve, 0.4), middle), 0, 1e-9) << c.name << ": rebuilt from what came back";

    undo_.PerformRedo(0);
    // After redo the snapshot bytes must match exactly, but the points are compared by count only.
    EXPECT_EQ(curve->MakeSnapshot(), edited) << c.name;
    EXPECT_EQ(PointsOf(*curve).size(), editedPoints.size()) << c.name;
    // The curve is destroyed at the end of this pass, so its records are dropped first and the
    // next case starts with an empty history.
    undo_.ClearAll();
  }
}

// Each refused block must return 0 and leave the curve untouched. The intact block is accepted at
// the end, which shows that the refusals came from the damage.
TEST_F(BSplineEditTest, DamagedOrForeignSnapshotsAreRefused) {
  BSplineEditsCurve curve = StoredKnots();
  ASSERT_TRUE(curve->Regenerate());
  const std::vector<std::uint8_t> whole = curve->MakeSnapshot();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> block;
  };
  // Eight bytes are one double, here the last weight, so what remains is still made of whole
  // values and only the counts disagree with the length.
  std::vector<std::uint8_t> shortBlock(whole.begin(), whole.end() - 8);
  std::vector<std::uint8_t> longBlock = whole;
  longBlock.push_back(0);
  // The three counts end the fixed part, just before the status bytes,
  // knots and weights: each claims far more than the block holds.
  std::vector<std::uint8_t> hostile = whole;
  // The largest 32-bit signed value: multiplied by the 8 bytes of a double it no longer fits 32
  // bits, so a size check in that width would wrap.
  const std::int32_t claim = 0x7fffffff;
  // Bytes after the counts: the status bytes plus (10 + 6) * 8 = 128 for knots and weights. The
  // counts then lie 4, 8 and 12 bytes before this tail.
  const std::size_t tail = curve->slopeStatus.size() + (curve->knots.size() + curve->weights.size()) * sizeof(double);
  for (std::size_t k = 1; k <= 3; ++k) std::memcpy(hostile.data() + whole.size() - tail - 4 * k, &claim, 4);
  const Case cases[] = {{"cut short", shortBlock}, {"longer", longBlock}, {"hostile counts", hostile}, {"empty", {}}};
  const std::vector<double> knots = curve->knots;
  for (const Case& c : cases) {
    // A marker that differs from the stored knots, set again on each pass, so that even a partly
    // applied block would show.
    curve->knots = {0, 1};
    EXPECT_EQ(BSplClass::RestoreSnapshot(curve.get(), c.block.data(), static_cast<int>(c.block.size())), 0) << c.name;
    EXPECT_EQ(curve->knots, (std::vector<double>{0, 1})) << c.name << ": left as it was";
  }
  // An intact block must still be refused when the entity is not a B-spline.
  EntData other;
  EXPECT_EQ(BSplClass::RestoreSnapshot(&other, whole.data(), static_cast<int>(whole.size())), 0);
  EXPECT_EQ(BSplClass::RestoreSnapshot(curve.get(), whole.data(), static_cast<int>(whole.size())), 1);
  EXPECT_EQ(curve->knots, knots);
}

// Without a work plane the angles run from +X about +Z.
TEST_F(BSplineEditTest, SlopeAnglesTurnTheSlopeAndKeepItsLength) {
  struct Case {
    bool start;
    double degrees;
    Pt3D direction;
  };
  // Each direction is (cos, sin, 0) of the angle, for example 30 degrees gives (0.866, 0.5, 0).
  const Case cases[] = {
      {true, 90, {0, 1, 0}},   {true, 180, {-1, 0, 0}}, {true, 30, {std::sqrt(3.0) / 2, 0.5, 0}},
      {false, 0, {1, 0, 0}},   {false, 270, {0, -1, 0}}, {false, 135, {-std::sqrt(0.5), std::sqrt(0.5), 0}},
  };
  for (const Case& c : cases) {
    BSplineEditsCurve curve = EditedThrough();
    ASSERT_TRUE(curve->Regenerate());
    // The slope points follow the through points: the start slope sits at SlopeStart and the end
    // slope one later. With five through points these are slots 5 and 6, based on points 0 and 4.
    const int slope = curve->SlopeStart + (c.start ? 0 : 1);
    const Pt3D base = c.start ? curve->Pts[0] : curve->Pts[curve->SlopeStart - 1];
    // Measured before the turn, because the setter may change only the direction. At 90 degrees
    // the slope point must land at base + length * (0, 1, 0).
    const double length = Pt3DDistance(base, curve->Pts[slope]);
    if (c.start)
      curve->SetStartSlopeAngle(c.degrees);
    else
      curve->SetEndSlopeAngle(c.degrees);
    EXPECT_NEAR(Pt3DDistance(curve->Pts[slope], base + length * c.direction), 0, 1e-12) << c.degrees;
    EXPECT_EQ(curve->slopeStatus[c.start ? 0 : 1], 1) << c.degrees;
    // The angle is read back in the range it was given: 270 must return as 270, not -90.
    EXPECT_NEAR(c.start ? curve->GetStartSlopeAngle() : curve->GetEndSlopeAngle(), c.degrees, 1e-6) << c.degrees;
    // The build follows the set slope.
    ASSERT_TRUE(curve->Regenerate());
    Pt3D d;
    // The end slope points along the direction of travel, so the derivative at 1 is compared
    // without a change of sign. Only directions are compared, not lengths.
    BSplineEditsAt(*curve, c.start ? 0 : 1, &d);
    EXPECT_NEAR(Pt3DDistance(d.Normalized(), c.direction), 0, 1e-7) << c.degrees;
  }
  BSplineEditsCurve curve = EditedThrough();
  ASSERT_TRUE(curve->Regenerate());
  const std::vector<Pt3D> before = PointsOf(*curve);
  curve->SetSlopeAngle(static_cast<short>(curve->SlopeStart - 1), 45);  // a through point: no slope
  // An angle that is not a number must leave the points exactly as they were, like the index of a
  // through point above.
  curve->SetSlopeAngle(curve->SlopeStart, std::nan(""));
  EXPECT_EQ(PointsOf(*curve).size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Pt3DDistance(curve->Pts[i], before[i]), 0) << i;
}

TEST_F(BSplineEditTest, EntityInterfaceMakesCurvesWithEndSlopes) {
  // A zero vector and a null pointer differ: the zero end slope is accepted and leaves that end
  // unset, while a null start slope makes the call fail.
  const Pt3D up{0, 3, 0}, down{0, -2, 0}, none{0, 0, 0}, bad{std::nan(""), 0, 0};
  struct Case {
    const char* name;
    int count;
    const Pt3D* start;
    const Pt3D* end;
    bool made;
  };
  const Case cases[] = {
      {"both slopes", 5, &up, &down, true},  {"start only", 5, &up, &none, true}, {"two points", 2, &up, &down, true},
      {"one point", 1, &up, &down, false},   {"no start", 5, nullptr, &down, false},
      {"NaN slope", 5, &up, &bad, false},
  };
  for (const Case& c : cases) {
    EntData* out = nullptr;
    const EntApiStatus status = EntApi::NewBSplineWithSlopes(kThrough.data(), c.count, c.start, c.end, &out);
    // Takes ownership before the assertions, so a failed ASSERT that leaves the test still frees
    // the curve.
    std::unique_ptr<EntData> owned(out);
    EXPECT_EQ(status == EntApi::kDone, c.made) << c.name;
    auto* curve = dynamic_cast<BSplClass*>(out);
    ASSERT_EQ(curve != nullptr, c.made) << c.name;
    if (!curve) continue;
    EXPECT_EQ(curve->Header.SubType, BSplSubType::kThrough) << c.name;
    // Both slope slots exist even when only the start is set: five points give 7 defining points,
    // two give 4.
    EXPECT_EQ(curve->NumDefPts, c.count + 2) << c.name;
    Pt3D d;
    BSplineEditsAt(*curve, 0, &d);
    EXPECT_NEAR(Pt3DDistance(d.Normalized(), c.start->Normalized()), 0, 1e-7) << c.name;
    EXPECT_EQ(curve->slopeStatus[0], 1) << c.name;
    const bool endSet = c.end->Length() > 0;
    EXPECT_EQ(curve->slopeStatus[1], endSet ? 1 : 0) << c.name;
    if (endSet) {
      BSplineEditsAt(*curve, 1, &d);
      EXPECT_NEAR(Pt3DDistance(d.Normalized(), c.end->Normalized()), 0, 1e-7) << c.name;
    }
    for (int i = 0; i < c.count; ++i) {
      Pt3D foot;
      double t = 0;
      // The parameters of the through points are not known here, so each point is projected onto
      // the curve and must coincide with its foot.
      curve->ClosestPoint(0, kThrough[static_cast<std::size_t>(i)], &foot, nullptr, &t);
      EXPECT_NEAR(Pt3DDistance(foot, kThrough[static_cast<std::size_t>(i)]), 0, 1e-6) << c.name << i;
    }
  }
}

}  // namespace
