// The spline editing tools on small curves in an open document: helices
// from two points and typed values, slopes freed, reversed and evened,
// points added and removed, degrees raised and control polygons faired,
// each edit one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/curves/SplineSlopes.h"
#include "cad_entities/curves/SplineEdits.h"
#include "cad_entities/curves/tools/SplineEditTools.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// The entity must be a CurveClass, as the cast is not checked. The tangent pointer may be left
// null when only the position is wanted.
Pt3D SplineEditToolsAt(EntData* curve, double t, Pt3D* tangent = nullptr) {
  Pt3D p;
  EXPECT_EQ(static_cast<CurveClass*>(curve)->Evaluate(0, t, &p, tangent), 1) << t;
  return p;
}

// Gives count + 1 points evenly spaced in the parameter, both ends included, so front() and back()
// are the curve's end points.
std::vector<Pt3D> Samples(EntData* curve, int count = 20) {
  std::vector<Pt3D> out;
  for (int i = 0; i <= count; ++i) out.push_back(SplineEditToolsAt(curve, static_cast<double>(i) / count));
  return out;
}

// The largest distance from the samples to the curve.
double Deviation(EntData* curve, const std::vector<Pt3D>& samples) {
  // Tests sample a curve before an edit and measure here against the edited curve, which works
  // even when the edit changes the parameters or replaces the entity.
  double worst = 0;
  for (const Pt3D& s : samples) {
    Pt3D foot, tangent;
    double t = 0;
    static_cast<CurveClass*>(curve)->ClosestPoint(0, s, &foot, &tangent, &t);
    worst = std::fmax(worst, Pt3DDistance(s, foot));
  }
  return worst;
}

// Builds a pick by hand. An empty list stands for a pick that names no point, and a hit of -1 for
// one that is known only by its position, which goes into the first hit point.
PickRecord Hits(EntData* curve, std::vector<std::int32_t> hits, const Pt3D& at = {}) {
  PickRecord record;
  record.Entity = curve;
  for (std::size_t i = 0; i < hits.size(); ++i) record.Hits[i] = hits[i];
  record.HitCount = static_cast<std::int32_t>(hits.size());
  record.HitPoints[0] = at;
  return record;
}

void Fill(DataEntryTexts& texts, std::vector<const char*> values) {
  // Clearing the whole array leaves the fields without a value empty and keeps each text
  // terminated, since strncpy copies at most one character less than the field holds.
  std::memset(texts, 0, sizeof(DataEntryTexts));
  for (std::size_t i = 0; i < values.size(); ++i) std::strncpy(texts[i], values[i], kDataEntryTextSize - 1);
}

class SplineEditToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    CreateDataEntryBar();
    // Message boxes are answered with 1 at once, so no test waits on a dialog. The answerer holds
    // a pointer to this fixture, so TearDown has to remove it before the fixture is gone.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    // The helix values are globals that typed input overwrites, so each test starts from the same
    // set.
    gHelixPitch = 0.1, gHelixDiameter = 0.25, gHelixHeight = 1.0, gHelixTaper = 0, gHelixHand = 1;
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    DestroyDataEntryBar();
    ToolInputTest::TearDown();
  }
  // A listed B-spline of the form, regenerated.
  BSplClass* Listed(std::vector<Pt3D> points, std::uint8_t subType) {
    // The Bezier form takes its anchors and handles as they are.
    const bool bezier = subType == BSplSubType::kThroughWithSlopes;
    BSplClass* c = BSplClass::ConstructFromPoints(points.data(), static_cast<int>(points.size()),
                                                  bezier ? BSplSubType::kControlPoints : subType);
    // The Bezier form is built as control points and renamed here, so the curve has to be
    // regenerated before it is evaluated. The list then holds the curve, and tests don't delete
    // it.
    if (c) c->Header.SetSubType(subType);
    EXPECT_TRUE(c && c->Regenerate());
    EXPECT_TRUE(gEntList->Append(c));
    return c;
  }
  std::vector<std::string> boxes;
};

TEST_F(SplineEditToolTest, HelixFollowsItsValues) {
  // The distance between the axis points gives the height: 5 along the axis at pitch 2.5 makes two
  // turns, and the 99 is not used. A height of 0 makes a flat spiral, where diameter 6 and pitch 1
  // run from radius 1 to 3 in two turns. With a taper of 45 degrees the radius grows by the
  // height, from 1 to 3 over 2 units.
  struct Case {
    const char* what;
    double pitch, diameter, height, taper;
    short hand;
    Pt3D p1;
    double startRadius, endRadius, endAlong;
  } const cases[] = {
      {"ten turns", 1, 2, 1, 0, 1, {0, 0, 10}, 1, 1, 10},
      {"two turns, the height taken from the axis", 2.5, 4, 99, 0, 1, {0, 0, 5}, 2, 2, 5},
      {"left-handed", 1, 2, 1, 0, 0, {0, 0, 3}, 1, 1, 3},
      {"flat spiral of two turns", 1, 6, 0, 0, 1, {0, 0, 4}, 1, 3, 0},
      {"tapered spring", 1, 2, 1, 45, 1, {0, 0, 2}, 1, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHelixPitch = c.pitch, gHelixDiameter = c.diameter, gHelixHeight = c.height, gHelixTaper = c.taper;
    gHelixHand = c.hand;
    // MakeHelix reads pitch, diameter, height, taper and hand from the globals, so they must be
    // set before the call. The helix is not listed, so the test owns it.
    std::unique_ptr<ACurveClass> helix(MakeHelix({0, 0, 0}, c.p1));
    ASSERT_TRUE(helix);
    EXPECT_EQ(helix->Header.SubType, ACurveSubType::kHelix);
    // R4 holds the length along the axis, and 0 there marks the flat spiral.
    EXPECT_EQ(helix->R4, c.height > 0 ? c.p1.z : 0);
    const Pt3D start = SplineEditToolsAt(helix.get(), 0), end = SplineEditToolsAt(helix.get(), 1);
    EXPECT_NEAR(std::hypot(start.x, start.y), c.startRadius, 1e-3);
    EXPECT_NEAR(std::hypot(end.x, end.y), c.endRadius, 1e-3);
    EXPECT_NEAR(end.z, c.endAlong, 1e-3);
    // Whole turns end where they started, seen along the axis.
    EXPECT_NEAR(std::atan2(end.y, end.x), std::atan2(start.y, start.x), 1e-3);
  }
  // The winding sense: a quarter of the first turn lies on opposite sides.
  gHelixPitch = 1, gHelixDiameter = 2, gHelixHeight = 1;
  gHelixHand = 1;
  std::unique_ptr<ACurveClass> right(MakeHelix({0, 0, 0}, {0, 0, 4}));
  gHelixHand = 0;
  std::unique_ptr<ACurveClass> left(MakeHelix({0, 0, 0}, {0, 0, 4}));
  ASSERT_TRUE(right && left);
  // Height 4 at pitch 1 gives four turns, so 1/16 of the parameter is a quarter turn. Both helices
  // have climbed equally there but stand on opposite sides. At a half turn they would meet and the
  // test would show nothing.
  const Pt3D r = SplineEditToolsAt(right.get(), 1.0 / 16), l = SplineEditToolsAt(left.get(), 1.0 / 16);
  EXPECT_NEAR(r.z, l.z, 1e-3);
  EXPECT_GT(std::fabs(r.x - l.x) + std::fabs(r.y - l.y), 0.5);
  // Coincident axis points make none.
  EXPECT_EQ(MakeHelix({1, 1, 1}, {1, 1, 1 + 1e-8}), nullptr);
}

TEST_F(SplineEditToolTest, TypedHelixValuesAreCheckedBeforeTheyAreKept) {
  // The four values are kept together or not at all: a bad diameter also leaves the typed pitch of
  // 1 unused, and the old 0.1 stays. Only the narrow flat spiral is corrected instead of refused,
  // from diameter 1.5 to 3 at pitch 1.
  struct Case {
    const char* what;
    std::vector<const char*> texts;
    double pitch, diameter, height, taper;
  } const cases[] = {
      {"accepted", {"0.5", "3", "2", "10"}, 0.5, 3, 2, 10},
      {"zero pitch ignored", {"0", "3", "2", "10"}, 0.1, 0.25, 1, 0},
      {"negative diameter ignored", {"1", "-3", "2", "0"}, 0.1, 0.25, 1, 0},
      {"taper of 90 degrees ignored", {"1", "3", "2", "90"}, 0.1, 0.25, 1, 0},
      {"not a number ignored", {"x", "3", "2", "0"}, 0.1, 0.25, 1, 0},
      {"flat spiral too narrow widened to three pitches", {"1", "1.5", "0", "0"}, 1, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An accepted case stays in the globals, so each case has to start from known values to show
    // that a refused one changes nothing.
    gHelixPitch = 0.1, gHelixDiameter = 0.25, gHelixHeight = 1.0, gHelixTaper = 0;
    DataEntryTexts texts;
    Fill(texts, c.texts);
    OnHelixValuesTyped(texts, nullptr, 0, 1);
    EXPECT_EQ(gHelixPitch, c.pitch);
    EXPECT_EQ(gHelixDiameter, c.diameter);
    EXPECT_EQ(gHelixHeight, c.height);
    EXPECT_EQ(gHelixTaper, c.taper);
  }
}

TEST_F(SplineEditToolTest, EnterReshapesTheBoundHelixAsOneUndoStep) {
  gHelixPitch = 1, gHelixDiameter = 2, gHelixHeight = 1;
  ACurveClass* helix = MakeHelix({0, 0, 0}, {0, 0, 4});
  ASSERT_TRUE(helix && gEntList->Append(helix));
  // Binds the helix to the entry bar. The typed values reach this helix through that binding, as
  // the call below is not given the entity.
  DataEntryBar_Update(helix);
  ASSERT_EQ(DataEntryBar_GetEntity(1), helix);
  DataEntryTexts texts;
  Fill(texts, {"0.5", "3", "0", "0"});
  OnHelixValuesTyped(texts, nullptr, 0, 0);
  // The reshaped helix is a new entity at the end of the list. The old one is only flagged
  // Deleted, so its pointer stays usable and undo can bring it back with its former values.
  auto* edited = dynamic_cast<ACurveClass*>(gEntList->Tail()->GetEnt());
  ASSERT_TRUE(edited && edited != helix);
  EXPECT_TRUE(helix->Header.Deleted);
  // A height of 0 makes it a flat spiral out to the typed diameter.
  EXPECT_EQ(edited->R4, 0);
  EXPECT_NEAR(std::hypot(SplineEditToolsAt(edited, 1).x, SplineEditToolsAt(edited, 1).y), 1.5, 1e-3);
  gUndo->PerformUndo(0);
  EXPECT_FALSE(helix->Header.Deleted);
  EXPECT_EQ(helix->R1, 1);
  EXPECT_EQ(helix->R4, 4);
}

TEST_F(SplineEditToolTest, SlopeFreedReversedAndUndone) {
  BSplClass* curve = Listed({{0, 0, 0}, {4, 2, 0}, {8, 0, 0}, {12, 2, 0}}, BSplSubType::kThrough);
  // Four through points fill Pts[0] to Pts[3]. Pts[k] is the tip of the start slope, measured from
  // Pts[0], and Pts[k + 1] the tip of the end slope, measured from Pts[k - 1].
  const int k = 4;
  // A fixed start slope straight up.
  curve->Pts[k] = Pt3D{0, 3, 0};
  // Entry 0 is the start slope and entry 1 the end slope, with 1 for fixed and 0 for free. The
  // curve is regenerated before the points are copied, so the copy holds the slope tips as they
  // stand before the edits.
  curve->slopeStatus.assign(2, 0);
  curve->slopeStatus[0] = 1;
  ASSERT_TRUE(curve->Regenerate());
  const std::vector<Pt3D> fixed(curve->Pts, curve->Pts + curve->NumDefPts);

  // An interior through point names no slope.
  const PickRecord interior = Hits(curve, {1});
  ApplySlopeMethod(1, curve, {&interior, 1});
  EXPECT_EQ(curve->slopeStatus[0], 1);

  // Reversing twice gives the slope back, fixed.
  const PickRecord start = Hits(curve, {0});
  // Method 3 mirrors the tip through its end point, so (0, 3, 0) about the origin becomes (0, -3,
  // 0). The curve has to follow, which the tangent shows.
  ApplySlopeMethod(3, curve, {&start, 1});
  EXPECT_NEAR(Pt3DDistance(curve->Pts[k], Pt3D{0, -3, 0}), 0, 1e-12);
  Pt3D tangent;
  SplineEditToolsAt(curve, 0, &tangent);
  EXPECT_LT(tangent.y, 0);
  ApplySlopeMethod(3, curve, {&start, 1});
  EXPECT_NEAR(Pt3DDistance(curve->Pts[k], Pt3D{0, 3, 0}), 0, 1e-12);
  EXPECT_EQ(curve->slopeStatus[0], 1);

  // A click on the second half reverses only the end slope.
  const Pt3D startSlope = curve->Pts[k], endSlope = curve->Pts[k + 1];
  // The hit of -1 names no point, so the position decides. A point at parameter 0.9 lies on the
  // second half and selects the end slope.
  const PickRecord nearEnd = Hits(curve, {-1}, SplineEditToolsAt(curve, 0.9));
  ApplySlopeMethod(3, curve, {&nearEnd, 1});
  EXPECT_NEAR(Pt3DDistance(curve->Pts[k], startSlope), 0, 1e-12);
  EXPECT_NEAR(Pt3DDistance(curve->Pts[k + 1], 2.0 * curve->Pts[k - 1] - endSlope), 0, 1e-12);
  EXPECT_EQ(curve->slopeStatus[1], 1);

  // Freeing the start slope, then undoing every pass.
  ApplySlopeMethod(1, curve, {&start, 1});
  EXPECT_EQ(curve->slopeStatus[0], 0);
  // Five undos match the five calls of ApplySlopeMethod, the one on the interior point included.
  // The fixed or free state has to come back along with the points.
  for (int i = 0; i < 5; ++i) gUndo->PerformUndo(0);
  for (int i = 0; i < curve->NumDefPts; ++i) EXPECT_NEAR(Pt3DDistance(curve->Pts[i], fixed[static_cast<std::size_t>(i)]), 0, 1e-12) << i;
  ASSERT_GE(curve->slopeStatus.size(), 2u);
  EXPECT_EQ(curve->slopeStatus[0], 1) << "the start slope is fixed again";
  EXPECT_EQ(curve->slopeStatus[1], 0) << "the end slope is free again";
  for (int i = 0; i < 5; ++i) gUndo->PerformRedo(0);
  EXPECT_EQ(curve->slopeStatus[0], 0);
  EXPECT_EQ(curve->slopeStatus[1], 1);
}

TEST_F(SplineEditToolTest, SlopeTakesADirectionOrAnAngle) {
  BSplClass* curve = Listed({{0, 0, 0}, {4, 2, 0}, {8, 0, 0}}, BSplSubType::kThrough);
  const int k = 3;
  // With three through points, Pts[3] and Pts[4] are the slope tips, so this is the length of the
  // end slope before the edit.
  const double endLength = Pt3DDistance(curve->Pts[k - 1], curve->Pts[k + 1]);
  Pt3D oldEnd;
  SplineEditToolsAt(curve, 1, &oldEnd);
  // A line running against the old tangent: the slope takes its direction
  // in the old sense, with the old length.
  std::unique_ptr<EntData> line(LineClass::ConstructFromTwoPoints({5, 5, 0}, {4, 5, 0}));
  // The callback receives the old slope vector and returns the new one. CurveDirectionAt also gets
  // the old vector, so a line drawn towards -x can still give a slope in the old sense.
  // Multiplying by the old length changes the direction only.
  const auto fromLine = [&](const Pt3D& v, Pt3D* out) {
    *out = v.Length() * CurveDirectionAt(v, Pt3D{4.5, 5, 0}, line.get());
    return true;
  };
  // The pick at parameter 0.8 is on the second half, so the end slope is the one replaced. It
  // becomes fixed, as a free slope would be computed again on regeneration.
  ASSERT_TRUE(SlopeFromDirection(curve, SplineEditToolsAt(curve, 0.8), fromLine));
  const Pt3D slope = curve->Pts[k + 1] - curve->Pts[k - 1];
  EXPECT_NEAR(slope.Length(), endLength, 1e-9);
  EXPECT_NEAR(slope.y, 0, 1e-9);
  EXPECT_EQ(slope.x > 0, oldEnd.x > 0);
  EXPECT_EQ(curve->slopeStatus[1], 1);

  struct Angle {
    double degrees;
    Pt3D unit;
  } const angles[] = {{0, {1, 0, 0}}, {90, {0, 1, 0}}, {180, {-1, 0, 0}}};
  const PickRecord start = Hits(curve, {0});
  for (const Angle& a : angles) {
    const double length = Pt3DDistance(curve->Pts[0], curve->Pts[k]);
    // Angles are measured from the first direction given, here x, about the second, here z, so 90
    // degrees turns the slope to +y. The length of the slope is kept.
    ASSERT_TRUE(SetSlopeAngle(curve, start, a.degrees, {1, 0, 0}, {0, 0, 1}));
    EXPECT_NEAR(Pt3DDistance(curve->Pts[k], curve->Pts[0] + length * a.unit), 0, 1e-9) << a.degrees;
    double shown = 0;
    ASSERT_TRUE(CurrentSlopeAngle(curve, start, {1, 0, 0}, {0, 0, 1}, &shown));
    // The size alone is compared, because a half turn may be reported as 180 or as -180.
    EXPECT_NEAR(std::fabs(shown), a.degrees, 1e-9);
  }
  // Interior through points name no slope.
  EXPECT_FALSE(SetSlopeAngle(curve, Hits(curve, {1}), 45, {1, 0, 0}, {0, 0, 1}));
}

TEST_F(SplineEditToolTest, BezierHandlesRecomputedAndEvened) {
  // Three anchors, then their handles.
  BSplClass* curve = Listed({{0, 0, 0}, {4, 0, 0}, {6, 0, 0}, {0, 5, 0}, {4, 3, 0}, {9, 1, 0}},
                            BSplSubType::kThroughWithSlopes);
  // Pts[0] to Pts[2] are the anchors and Pts[3 + i] is the handle of anchor i. Hitting anchor 1
  // therefore edits Pts[4], whose direction from (4, 0, 0) is straight up.
  const PickRecord middle = Hits(curve, {1});
  ApplySlopeMethod(5, curve, {&middle, 1});
  // Half the shorter chord (2 / 2), direction kept.
  EXPECT_NEAR(Pt3DDistance(curve->Pts[4], Pt3D{4, 1, 0}), 0, 1e-12);

  // A pick that names no point applies method 1 to the whole curve, and all three handles are
  // computed afresh.
  const PickRecord none = Hits(curve, {});
  ApplySlopeMethod(1, curve, {&none, 1});
  // Each length is half the shorter chord at its anchor. The chords are 4 and 2, so the first
  // handle gets 2, the middle one 1 and the last one 1.
  const double lengths[3] = {2, 1, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Pt3DDistance(curve->Pts[3 + i], curve->Pts[i]), lengths[i], 1e-9) << i;
    // Anchors on one line get handles along it.
    EXPECT_NEAR(curve->Pts[3 + i].y, 0, 1e-9) << i;
  }
  // Reversing a handle hit through its own index.
  const Pt3D before = curve->Pts[5];
  // Index 5 is the handle of anchor 2, so it is mirrored through Pts[2].
  const PickRecord handle = Hits(curve, {5});
  ApplySlopeMethod(3, curve, {&handle, 1});
  EXPECT_NEAR(Pt3DDistance(curve->Pts[5], 2.0 * curve->Pts[2] - before), 0, 1e-12);
}

TEST_F(SplineEditToolTest, PointsAddedAndRemovedWithinTheirLimits) {
  // The limit is the number of stored points a curve must have before one may be removed, not the
  // number left afterwards. A through-point curve stores two slope tips as well, so 5 means three
  // through points, of which two remain. A doubled middle control point raises the limit from 4 to
  // 5.
  struct Limit {
    const char* what;
    std::vector<Pt3D> points;
    std::uint8_t subType;
    int least;
  } const limits[] = {
      {"through points", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, BSplSubType::kThrough, 5},
      {"control points", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, BSplSubType::kControlPoints, 4},
      {"three clicked control points", {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {3, 1, 0}}, BSplSubType::kControlPoints, 5},
  };
  for (const Limit& l : limits) {
    std::unique_ptr<BSplClass> c(
        BSplClass::ConstructFromPoints(l.points.data(), static_cast<int>(l.points.size()), l.subType));
    EXPECT_EQ(LeastPointsForRemoval(c.get()), l.least) << l.what;
  }
  // With no curve the limit is so high that a removal can't pass it.
  EXPECT_GE(LeastPointsForRemoval(nullptr), 10000);

  // A spline takes a point on it keeping close to its shape.
  const Pt3D knots[3] = {{0, 0, 0}, {4, 3, 0}, {8, 0, 0}};
  SplineClass* spline = SplineClass::ConstructFromPoints(knots, 3);
  ASSERT_TRUE(spline && gEntList->Append(spline));
  const std::vector<Pt3D> shape = Samples(spline);
  ASSERT_TRUE(AddPointToCurve(spline, SplineEditToolsAt(spline, 0.75)));
  EXPECT_EQ(spline->ThroughCount(), 4);
  EXPECT_LT(Deviation(spline, shape), 0.05);
  gUndo->PerformUndo(0);
  EXPECT_EQ(spline->ThroughCount(), 3);

  // A through-point B-spline: a point near the curve's start goes first.
  BSplClass* curve = Listed({{0, 0, 0}, {4, 3, 0}, {8, 0, 0}}, BSplSubType::kThrough);
  // The point lies off the curve and beyond its start, so it becomes the new first point. The
  // stored count goes from 5 to 6: four through points and two slope tips.
  ASSERT_TRUE(AddPointToCurve(curve, Pt3D{-1, -1, 0}));
  EXPECT_EQ(curve->NumDefPts, 6);
  EXPECT_NEAR(Pt3DDistance(curve->Pts[0], Pt3D{-1, -1, 0}), 0, 1e-12);
  gUndo->PerformUndo(0);
  EXPECT_EQ(curve->NumDefPts, 5);

  // A control-point kernel curve takes the point on its nearest leg.
  std::unique_ptr<ACurveClass> kernelCurve(ControlPointCurveOf(curve));
  // The converted curve is never listed, so the test owns it and calls InsertCurvePoint directly.
  ASSERT_TRUE(kernelCurve);
  const int controlPoints = kernelCurve->NumDefPts;
  ASSERT_EQ(InsertCurvePoint(kernelCurve.get(), Pt3D{0.5, 5, 0}), 1);
  EXPECT_EQ(kernelCurve->NumDefPts, controlPoints + 1);
  // The comparison is exact because the new control point must be the given position itself. The
  // loop leaves out both ends, so a point added there would not be found.
  int found = 0;
  for (int i = 1; i + 1 < kernelCurve->NumDefPts; ++i) found += Pt3DDistance(kernelCurve->Pts[i], {0.5, 5, 0}) == 0;
  EXPECT_EQ(found, 1) << "an inner control point";
  // The entity's points and the control points in its NURBS record are separate lists and must
  // stay the same length.
  EXPECT_EQ(static_cast<int>(kernelCurve->nurbData->controlPoints.size()), controlPoints + 1);
  EXPECT_NEAR(Pt3DDistance(SplineEditToolsAt(kernelCurve.get(), 1), Pt3D{8, 0, 0}), 0, 1e-6);

  ASSERT_TRUE(RemovePointFromCurve(curve, Pt3D{4, 3, 0}));
  EXPECT_EQ(curve->NumDefPts, 4);
  // Two through points are the least: refused, no undo step.
  EXPECT_FALSE(RemovePointFromCurve(curve, Pt3D{0, 0, 0}));
  EXPECT_EQ(curve->NumDefPts, 4);
  // This undo must bring back the point at (4, 3, 0). If the refused removal had left a step, the
  // undo would be spent on that and the count would stay at 4.
  gUndo->PerformUndo(0);
  EXPECT_EQ(curve->NumDefPts, 5);
}

TEST_F(SplineEditToolTest, ElevationKeepsTheShapeAndReplacesTheCurve) {
  BSplClass* cubic = Listed({{0, 0, 0}, {1, 2, 0}, {3, -1, 1}, {5, 2, 0}, {6, 0, 0}}, BSplSubType::kControlPoints);
  // Sampled before the elevation, as the cubic is replaced by another entity.
  const std::vector<Pt3D> shape = Samples(cubic);
  ASSERT_EQ(ElevateCurve(cubic), 1);
  EXPECT_TRUE(cubic->Header.Deleted);
  auto* raised = dynamic_cast<ACurveClass*>(gEntList->Tail()->GetEnt());
  ASSERT_TRUE(raised && raised->nurbData);
  EXPECT_EQ(raised->Header.SubType, ACurveSubType::kControlPoints);
  // Raising the degree from 3 to 4 describes the same curve with more control points, so the
  // tolerances below only have to cover rounding.
  EXPECT_EQ(raised->nurbData->degree, 4);
  EXPECT_LT(Deviation(raised, shape), 1e-7);
  EXPECT_NEAR(Pt3DDistance(SplineEditToolsAt(raised, 0), shape.front()), 0, 1e-9);
  EXPECT_NEAR(Pt3DDistance(SplineEditToolsAt(raised, 1), shape.back()), 0, 1e-9);
  // The second pass starts from the kernel curve the first one made, so both kinds of input are
  // covered.
  ASSERT_EQ(ElevateCurve(raised), 1);
  auto* again = dynamic_cast<ACurveClass*>(gEntList->Tail()->GetEnt());
  ASSERT_TRUE(again && again->nurbData);
  EXPECT_EQ(again->nurbData->degree, 5);

  // Degree 21 can still be raised; 22 is refused with the message.
  for (const int degree : {21, 22}) {
    // Builds the smallest clamped curve of the degree, with degree + 1 control points and equal
    // weights, so degree 21 has 22 points.
    NurbData record;
    record.degree = static_cast<std::int16_t>(degree);
    for (int i = 0; i <= degree; ++i) record.controlPoints.push_back(Pt3D{double(i), std::sin(i), 0});
    record.weights.assign(record.controlPoints.size(), 1.0);
    record.knots = NurbData::ClampedUniformKnots(degree + 1, degree);
    record.paramEnd = 1;
    std::unique_ptr<ACurveClass> high(ACurveClass::ConstructFromData(record));
    ASSERT_TRUE(high);
    // Starts as null, so deleting it afterwards does no harm if a refused call leaves it alone. On
    // success the test owns the new curve.
    ACurveClass* out = nullptr;
    EXPECT_EQ(ElevateCurveDegree(high.get(), &out), degree == 21 ? 1 : -1) << degree;
    delete out;
  }
}

TEST_F(SplineEditToolTest, FairingSmoothsWithinTheTolerance) {
  std::vector<Pt3D> wavy;
  for (int i = 0; i < 12; ++i) wavy.push_back(Pt3D{double(i), i % 2 ? 0.6 : -0.6, 0});
  BSplClass* curve = Listed(wavy, BSplSubType::kControlPoints);
  // Sums the squared second differences of the control points. In the zigzag each of the ten inner
  // points contributes 2.4 squared, or 5.76, about 57.6 in all, so the fairing must bring the sum
  // below 28.8.
  const auto bending = [](const Pt3D* p, int n) {
    double sum = 0;
    for (int i = 1; i + 1 < n; ++i) {
      const Pt3D d = p[i - 1] - 2.0 * p[i] + p[i + 1];
      sum += Pt3DDot(d, d);
    }
    return sum;
  };
  const double before = bending(curve->Pts, curve->NumDefPts);
  // A control-point curve is faired in place, so the same pointer comes back and no copy has to be
  // allowed.
  ASSERT_EQ(FairCurveEntity(curve, 0.3, false), curve);
  EXPECT_LT(bending(curve->Pts, curve->NumDefPts), 0.5 * before);
  // The tolerance limits how far each control point may move from where it was, and the two end
  // points may not move at all.
  for (int i = 0; i < curve->NumDefPts; ++i)
    EXPECT_LE(Pt3DDistance(curve->Pts[i], wavy[static_cast<std::size_t>(i)]), 0.3 + 1e-9) << i;
  EXPECT_EQ(Pt3DDistance(curve->Pts[0], wavy.front()), 0);
  EXPECT_EQ(Pt3DDistance(curve->Pts[curve->NumDefPts - 1], wavy.back()), 0);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Pt3DDistance(curve->Pts[1], wavy[1]), 0);

  // A through-point curve is faired only as a converted copy.
  BSplClass* through = Listed({{0, 0, 0}, {1, 1, 0}, {2, -1, 0}, {3, 1, 0}, {4, 0, 0}}, BSplSubType::kThrough);
  EXPECT_EQ(FairCurveEntity(through, 0.3, false), nullptr);
  EXPECT_FALSE(through->Header.Deleted);
  // With conversion allowed the result is a new control-point entity and the original is flagged
  // Deleted. Without it the call above returns null and leaves the original in place.
  EntData* faired = FairCurveEntity(through, 0.3, true);
  ASSERT_NE(faired, nullptr);
  EXPECT_TRUE(IsControlPointCurve(faired));
  EXPECT_TRUE(through->Header.Deleted);
}

}  // namespace
