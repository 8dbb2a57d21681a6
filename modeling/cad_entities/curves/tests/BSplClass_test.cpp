// B-spline curves of the four forms: their kernel builds, automatic and
// fixed slopes, point edits, reversal, the quintic through points with
// slopes, and the "BSpline" record in both stream forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/HermiteSpline.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"
#include "files/stream/ModelTextCodec.h"

namespace {

// A stream form paired with a name that labels failures, so that record tests can run once for
// each form.
struct BSplClassForm {
  short kind;
  const char* name;
};
constexpr BSplClassForm kBSplClassForms[] = {{kModelStreamBinary, "binary"}, {kModelStreamText, "text"}};

using Curve = std::unique_ptr<BSplClass>;

// Through curves gain two slope points at the end, so five points become seven, while control
// points are taken as given. The curve is not regenerated yet.
Curve Make(std::vector<Pt3D> points, std::uint8_t subType) {
  Curve c(BSplClass::ConstructFromPoints(points.data(), static_cast<int>(points.size()), subType));
  return c;
}

// A failed evaluation is reported with its t and the test carries on, so a wrong point may follow
// it.
Pt3D BSplClassAt(BSplClass& curve, double t, Pt3D* derivative = nullptr) {
  Pt3D p;
  EXPECT_EQ(curve.Evaluate(0, t, &p, derivative), 1) << t;
  return p;
}

double Gap(const Pt3D& a, const Pt3D& b) { return Pt3DDistance(a, b); }

// Gives count + 1 points at even steps with both ends included. count must be above zero, since it
// is the divisor.
std::vector<Pt3D> Samples(BSplClass& curve, int count) {
  std::vector<Pt3D> out;
  for (int i = 0; i <= count; ++i) out.push_back(BSplClassAt(curve, static_cast<double>(i) / count));
  return out;
}

// Compares the reversed curve at 1 - t with what was sampled at t before the reversal. With nine
// samples, before[2] was taken at 0.25 and is held against the curve at 0.75. The samples must
// therefore come from Samples, and before ReverseDirection is called.
void ExpectRunsBackwards(BSplClass& curve, const std::vector<Pt3D>& before, double tolerance) {
  const int count = static_cast<int>(before.size()) - 1;
  for (int i = 0; i <= count; ++i)
    EXPECT_NEAR(Gap(BSplClassAt(curve, 1.0 - static_cast<double>(i) / count), before[static_cast<std::size_t>(i)]), 0,
                tolerance)
        << i;
}

class BSplineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    // Text reads keep their state between streams; each test starts afresh.
    ModelTextResetLevel();
  }

  // Saves the curve to a temporary file, then loads it into a new one. The file version goes only
  // to SaveData; LoadData is told just the form.
  static Curve RoundTrip(BSplClass& curve, short kind, short fileVersion) {
    std::FILE* f = std::tmpfile();
    EXPECT_EQ(curve.SaveData(f, kind, fileVersion), kEntKeep);
    // A marker right behind the record. Reading 4321 afterwards shows that LoadData took exactly
    // the record, neither less nor more.
    ModelWriteShort(f, kind, 4321);
    std::rewind(f);
    Curve read(new BSplClass);
    // Subtype and points are set by hand before the load, so the round trip says nothing about how
    // those two are stored.
    read->Header.SetSubType(curve.Header.SubType);
    read->AssignPoints(curve.Pts, curve.NumDefPts);
    EXPECT_EQ(read->LoadData(f, kind), kEntKeep);
    EXPECT_EQ(ModelReadShort(f, kind), 4321);
    std::fclose(f);
    return read;
  }
};

TEST_F(BSplineTest, ControlPointCurvesUseClampedUniformKnots) {
  struct Case {
    int points;
    std::vector<double> knots;
  };
  // A cubic has four more knots than control points. Four equal ones sit at each end, and the rest
  // divide 0 to 1 evenly: six points leave two inner knots, 1/3 and 2/3.
  const Case cases[] = {
      {4, {0, 0, 0, 0, 1, 1, 1, 1}},
      {5, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}},
      {6, {0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<Pt3D> points;
    for (int i = 0; i < c.points; ++i) points.push_back({static_cast<double>(i), (i % 2) * 1.0, 0});
    Curve curve = Make(points, BSplSubType::kControlPoints);
    NurbData form;
    ASSERT_TRUE(curve->BuildNurbData(&form));
    EXPECT_EQ(form.degree, 3);
    ASSERT_EQ(form.knots.size(), c.knots.size());
    for (std::size_t i = 0; i < c.knots.size(); ++i) EXPECT_NEAR(form.knots[i], c.knots[i], 1e-15) << c.points;
    ASSERT_TRUE(curve->Regenerate()) << c.points;
    // The fourfold end knots make the curve start and end on its outer control points.
    EXPECT_NEAR(Gap(BSplClassAt(*curve, 0), points.front()), 0, 1e-12);
    EXPECT_NEAR(Gap(BSplClassAt(*curve, 1), points.back()), 0, 1e-12);
  }
}

TEST_F(BSplineTest, AutomaticSlopesFollowTheCurveUntilTheUserMovesThem) {
  const std::vector<Pt3D> through = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 1, 0}, {9, 0, 0}};
  Curve curve = Make(through, BSplSubType::kThrough);
  ASSERT_EQ(curve->NumDefPts, 7);
  ASSERT_TRUE(curve->Regenerate());
  // The slope points follow the five through points, so the start slope is Pts[5] and the end
  // slope Pts[6].
  EXPECT_EQ(curve->SlopeStart, 5);
  for (const Pt3D& p : through) {
    Pt3D foot;
    double t = 0;
    curve->ClosestPoint(0, p, &foot, nullptr, &t);
    EXPECT_NEAR(Gap(foot, p), 0, 1e-9);
  }
  Pt3D d;
  const Pt3D start = BSplClassAt(*curve, 0, &d);
  // An automatic slope point lies a third of the neighbouring chord along the tangent. The first
  // chord is √5, about 2.236, so the point is about 0.745 from the start. At the end it lies
  // beyond the curve, about 1.054 away for a chord of √10.
  EXPECT_NEAR(Gap(curve->Pts[5], start + (Gap(through[0], through[1]) / 3) * d.Normalized()), 0, 1e-9);
  const Pt3D end = BSplClassAt(*curve, 1, &d);
  EXPECT_NEAR(Gap(curve->Pts[6], end + (Gap(through[3], through[4]) / 3) * d.Normalized()), 0, 1e-9);

  // Dragging the start slope point fixes the start slope in its direction.
  curve->SetPointRefs(1, std::vector<std::int32_t>{5}.data(), 0);
  XformRequest drag;
  drag.mode = kXformReferencedPoints;
  // The fourth row of the matrix holds the shift, here 5 along y. Only the points named by
  // SetPointRefs move.
  drag.xform.m[3][1] = 5;
  const Pt3D slopeBefore = curve->Pts[5];
  curve->Transform(drag);
  // Status 1 marks a slope as the user's. The build then keeps its direction and no longer derives
  // the point from the curve.
  EXPECT_EQ(curve->slopeStatus[0], 1);
  EXPECT_EQ(curve->Pts[5].y, slopeBefore.y + 5);
  BSplClassAt(*curve, 0, &d);
  // The fixed slope is the direction from the first through point to its slope point; the distance
  // between them plays no part in this check.
  const Pt3D wanted = (curve->Pts[5] - curve->Pts[0]).Normalized();
  EXPECT_NEAR(Gap(d.Normalized(), wanted), 0, 1e-9);

  // Moving the last through point carries the end slope point with it.
  curve->SetPointRefs(1, std::vector<std::int32_t>{4}.data(), 0);
  const Pt3D endSlope = curve->Pts[6];
  // The same shift is used again, but the reference now names point 4.
  curve->Transform(drag);
  EXPECT_EQ(curve->Pts[4].y, 5);
  EXPECT_EQ(curve->slopeStatus[1], 0);
  // Automatic again after the build, but it moved with its point first.
  EXPECT_GT(curve->Pts[6].y, endSlope.y + 1);

  // With both slopes the user's, reversal keeps the shape, and reversing
  // twice gives back the points and statuses.
  curve->slopeStatus[1] = 1;
  // The end slope was just declared the user's, so the curve has to be rebuilt before its shape is
  // sampled.
  ASSERT_TRUE(curve->Regenerate());
  const std::vector<Pt3D> points(curve->Pts, curve->Pts + curve->NumDefPts);
  const std::vector<Pt3D> before = Samples(*curve, 8);
  curve->ReverseDirection(0);
  ExpectRunsBackwards(*curve, before, 1e-6);
  curve->ReverseDirection(0);
  EXPECT_EQ(curve->slopeStatus, (std::vector<std::uint8_t>{1, 1}));
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(Gap(curve->Pts[i], points[i]), 0, 1e-9) << i;
}

TEST_F(BSplineTest, QuinticPassesThroughItsPointsWithTheirSlopesAndBendsSmoothly) {
  // Two points: one quintic Bezier, no joint.
  NurbData two;
  const Pt3D p2[2] = {{0, 0, 0}, {3, 0, 0}}, t2[2] = {{1, 1, 0}, {1, -1, 0}};
  ASSERT_EQ(FillQuinticHermiteCurve(p2, t2, 2, &two), 1);
  // Each end knot is repeated five times, not six, so six control points of degree five come with
  // ten knots. NurbDataProblem must accept this layout.
  EXPECT_EQ(two.knots, (std::vector<double>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(two.controlPoints.size(), 6u);
  EXPECT_TRUE(NurbDataProblem(two).empty());

  const std::vector<Pt3D> through = {{0, 0, 0}, {2, 2, 0}, {5, 1, 1}, {7, 3, 0}};
  const std::vector<Pt3D> slopes = {{0.5, 1, 0}, {3, 2.5, 0}, {5.5, 0, 1}, {7, 4, 0}};
  std::vector<Pt3D> all = through;
  all.insert(all.end(), slopes.begin(), slopes.end());
  // Built as control points because that subtype adds no points of its own, then switched. The
  // eight points so stay four through points followed by their four slope points.
  Curve curve(BSplClass::ConstructFromPoints(all.data(), 8, BSplSubType::kControlPoints));
  curve->Header.SetSubType(BSplSubType::kThroughWithSlopes);
  ASSERT_TRUE(curve->Regenerate());
  const int spans = 3;
  for (int i = 0; i < 4; ++i) {
    Pt3D d;
    // Each of the three spans takes an equal share of t, so through point i is met at i/3.
    const double t = static_cast<double>(i) / spans;
    EXPECT_NEAR(Gap(BSplClassAt(*curve, t, &d), through[static_cast<std::size_t>(i)]), 0, 1e-9) << i;
    // The derivative over t is the tangent over the knot parameter times the span count.
    const Pt3D tangent = 2.0 * (slopes[static_cast<std::size_t>(i)] - through[static_cast<std::size_t>(i)]);
    // For the first point the slope point is (0.5,1,0) away. Doubled that gives (1,2,0), and times
    // three spans a derivative of (3,6,0).
    EXPECT_NEAR(Gap(d, static_cast<double>(spans) * tangent), 0, 1e-7) << i;
  }
  // Equal second derivatives on both sides of each inner point: the
  // curvature does not jump there.
  for (int i = 1; i < 3; ++i) {
    const double t = static_cast<double>(i) / spans;
    Pt3D before, after;
    // The last output is the second derivative, read just before and just after the joint because
    // it need not be defined on the joint itself.
    ASSERT_TRUE(CurveKernelHooksTable().evaluate(curve.get(), t - 1e-9, nullptr, nullptr, &before));
    ASSERT_TRUE(CurveKernelHooksTable().evaluate(curve.get(), t + 1e-9, nullptr, nullptr, &after));
    // The allowance grows with the derivative's own length, since the two readings are a small
    // step apart.
    EXPECT_NEAR(Gap(before, after), 0, 1e-5 * (1 + before.Length())) << i;
  }

  // Reversal keeps the shape.
  const std::vector<Pt3D> shape = Samples(*curve, 9);
  curve->ReverseDirection(0);
  ExpectRunsBackwards(*curve, shape, 1e-9);

  // No pair matches: unchanged; a matching slope point removes its pair.
  curve->RemovePoint(&shape[4]);
  // shape[4] was sampled at t = 4/9, inside the middle span, so it matches none of the defining
  // points.
  EXPECT_EQ(curve->NumDefPts, 8);
  // Copied first, as RemovePoint changes the array it comes from. Index 5 is the slope point of
  // through point 1, and both leave together: eight points become six.
  const Pt3D slope = curve->Pts[5];
  curve->RemovePoint(&slope);
  EXPECT_EQ(curve->NumDefPts, 6);
}

TEST_F(BSplineTest, StoredKnotsReverseWithTheCurveAndBadOnesFallBack) {
  const std::vector<Pt3D> points = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {5, 1, 0}, {6, -1, 2}, {8, 0, 0}};
  // Deliberately uneven. Reversed, the inner knots become 0.85 and 0.9, so a curve that turned
  // only its points around would have another shape.
  const std::vector<double> knots = {0, 0, 0, 0, 0.1, 0.15, 1, 1, 1, 1};
  const std::vector<double> weights = {1, 2, 1, 0.5, 1, 1};
  Curve curve(BSplClass::ConstructFromControlData(3, points, &weights, knots));
  ASSERT_TRUE(curve->Regenerate());
  const std::vector<Pt3D> before = Samples(*curve, 10);
  curve->ReverseDirection(0);
  // The reversal must turn the stored knots around, not drop them for even ones.
  EXPECT_EQ(curve->S4, BSplClass::kStoredKnots);
  ExpectRunsBackwards(*curve, before, 1e-9);

  struct Case {
    const char* name;
    std::vector<double> knots;
    std::vector<double> weights;
  };
  // Six control points of degree three need ten knots and, if weighted, six weights above zero.
  // Each case breaks one of these rules or the rising order of the knots.
  const std::vector<Case> cases = {
      {"too many knots", {0, 0, 0, 0, 0.2, 0.5, 0.7, 1, 1, 1, 1}, {}},
      {"decreasing knots", {0, 0, 0, 0, 0.5, 0.2, 1, 1, 1, 1}, {}},
      {"zero weight", knots, {1, 0, 1, 1, 1, 1}},
      {"weights short", knots, {1, 1}},
  };
  for (const Case& c : cases) {
    Curve bad(BSplClass::ConstructFromControlData(3, points, &c.weights, c.knots));
    EXPECT_TRUE(bad->Regenerate()) << c.name;
    NurbData form;
    ASSERT_TRUE(bad->BuildNurbData(&form));
    // The even knots are used even where only the weights were bad, so the stored data is taken as
    // a whole or not at all.
    EXPECT_EQ(form.knots, (std::vector<double>{0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1})) << c.name;
    EXPECT_EQ(bad->knots, c.knots) << c.name;  // kept as stored
  }
}

TEST_F(BSplineTest, ControlPointRemovalKeepsACubic) {
  Curve four = Make({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}, BSplSubType::kControlPoints);
  const Pt3D gone{2, 1, 0};
  four->RemovePoint(&gone);
  // Fewer than four points could not carry a cubic, so the gap is filled by doubling a neighbour:
  // x values 0, 1, 2, 3 become 0, 1, 1, 3.
  ASSERT_EQ(four->NumDefPts, 4);
  EXPECT_EQ(four->Pts[1].x, 1);
  EXPECT_EQ(four->Pts[2].x, 1);
  EXPECT_EQ(four->Pts[3].x, 3);

  Curve doubled = Make({{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {3, 0, 0}}, BSplSubType::kControlPoints);
  const Pt3D first{0, 0, 0};
  // With just three distinct places to begin with, the first point stays at 0 and the count stays
  // at four.
  doubled->RemovePoint(&first);
  EXPECT_EQ(doubled->NumDefPts, 4);
  EXPECT_EQ(doubled->Pts[0].x, 0);
}

TEST_F(BSplineTest, DisplayResolutionTable) {
  struct Case {
    int points;
    std::uint8_t level;
    short segments;
  };
  // The values fit 100 segments per point at level 4, 5 at level 2 and 10 at level 3. At level 4,
  // 40 points would give 4000 and are held at 3998. Level 9 gives a plain 10.
  const Case cases[] = {{40, 4, 3998}, {30, 4, 3000}, {656, 4, 3998}, {10, 2, 50}, {150, 3, 1500}, {150, 9, 10}};
  for (const Case& c : cases) {
    BSplClass curve;
    // All points lie at the origin, as the result depends on their number and the level only.
    std::vector<Pt3D> points(static_cast<std::size_t>(c.points));
    curve.AssignPoints(points.data(), c.points);
    curve.Header.DisplayLevel = c.level;
    EXPECT_EQ(curve.GetDisplayResolution(), c.segments) << c.points << " at " << int{c.level};
  }
}

TEST_F(BSplineTest, RecordsRoundTripInBothForms) {
  const std::vector<Pt3D> points = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {5, 1, 0}};
  const std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
  const std::vector<double> weights = {1, 2, 2, 1};
  for (const BSplClassForm& form : kBSplClassForms) {
    SCOPED_TRACE(form.name);
    Curve stored(BSplClass::ConstructFromControlData(3, points, &weights, knots));
    // Values other than zero show that the fields were really read. Being exact in binary, they
    // can also be compared exactly after the text form.
    stored->R7 = 0.25;
    stored->S2 = 9;
    Curve read = RoundTrip(*stored, form.kind, 5);
    EXPECT_EQ(read->S4, BSplClass::kStoredKnots);
    EXPECT_EQ(read->S2, 9);
    EXPECT_EQ(read->degree, 3);
    EXPECT_EQ(read->knots, knots);
    EXPECT_EQ(read->weights, weights);
    EXPECT_EQ(read->R7, 0.25);
    EXPECT_TRUE(read->slopeStatus.empty());

    // An old file has no stored knots; its fit tolerance is kept.
    Curve through = Make({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, BSplSubType::kThrough);
    through->InitSlopeStatus();
    // The two statuses differ, so a swap while saving or loading would show.
    through->slopeStatus = {1, 0};
    through->R7 = 0.125;
    Curve old = RoundTrip(*through, form.kind, 1);
    EXPECT_EQ(old->R7, 0.125);
    EXPECT_EQ(old->slopeStatus, (std::vector<std::uint8_t>{1, 0}));
    EXPECT_TRUE(old->knots.empty());
  }
}

TEST_F(BSplineTest, HostileCountsAreRefusedBeforeAllocating) {
  for (const BSplClassForm& form : kBSplClassForms) {
    // A negative count, the largest 32-bit value, and one that looks plausible but asks for far
    // more than the eight doubles written after it.
    for (std::int32_t count : {-1, 2147483647, 5000}) {
      std::FILE* f = std::tmpfile();
      // The record is written by hand in the order LoadData reads it, and its length is filled in
      // at the end, so only the count is wrong.
      const long field = ModelWriteLengthBegin(f, form.kind);
      ModelWriteShort(f, form.kind, 4);
      for (int i = 0; i < 5; ++i) ModelWriteShort(f, form.kind, 0);
      for (int i = 0; i < 7; ++i) ModelWriteDouble(f, form.kind, 0);
      for (int i = 0; i < 4; ++i) ModelWriteChar(f, form.kind, 0);
      ModelWriteShort(f, form.kind, 3);
      ModelWriteLong(f, form.kind, count);
      for (int i = 0; i < 8; ++i) ModelWriteDouble(f, form.kind, i);
      ModelWriteLengthEnd(f, form.kind, field);
      std::rewind(f);
      BSplClass curve;
      curve.Header.SetSubType(BSplSubType::kControlPoints);
      EXPECT_EQ(curve.LoadData(f, form.kind), kEntLoadFailed) << form.name << " " << count;
      // A refused load must leave no knots behind on the curve.
      EXPECT_TRUE(curve.knots.empty());
      std::fclose(f);
    }
  }
}

TEST_F(BSplineTest, CopiesAreIndependent) {
  Curve curve = Make({{0, 0, 0}, {1, 2, 0}, {3, 3, 0}, {5, 1, 0}}, BSplSubType::kControlPoints);
  ASSERT_TRUE(curve->Regenerate());
  Xform3D move;
  move.m[3][2] = 4;
  std::unique_ptr<EntData> copy(curve->Copy(move));
  auto* moved = dynamic_cast<BSplClass*>(copy.get());
  ASSERT_NE(moved, nullptr);
  // The copy must have a kernel entity of its own; a shared one would move or be deleted along
  // with the other curve.
  EXPECT_NE(moved->kernelEntity, curve->kernelEntity);
  EXPECT_NEAR(Gap(BSplClassAt(*moved, 0.3), BSplClassAt(*curve, 0.3) + Pt3D{0, 0, 4}), 0, 1e-9);

  BSplClass empty;
  // A curve without points has nothing to copy and gives null.
  EXPECT_EQ(empty.Copy(move), nullptr);
}

}  // namespace

namespace {

TEST_F(BSplineTest, EntityInterfaceMakesBSplines) {
  const Pt3D points[4] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  struct Case {
    const char* name;
    std::uint8_t subtype;
    const Pt3D* points;
    int count;
    bool made;
    int definingPoints;
  };
  const Pt3D nan[2] = {{0, 0, 0}, {std::nan(""), 0, 0}};
  // The last number is the count of defining points after the build. Four through points become
  // six with their two slope points, and the Bezier chain also ends with six.
  const Case cases[] = {
      {"through points", 1, points, 4, true, 6}, {"control points", 3, points, 4, true, 4},
      {"Bezier chain", 2, points, 4, true, 6},   {"quintic needs slopes", 4, points, 4, false, 0},
      {"one point", 1, points, 1, false, 0},      {"NaN", 1, nan, 2, false, 0},
      {"no points", 1, nullptr, 4, false, 0},
  };
  for (const Case& c : cases) {
    // Null to begin with, so a refused request can be told from one that made an entity.
    EntData* out = nullptr;
    const EntApiStatus status = EntApi::NewBSplineFromPoints(c.subtype, c.points, c.count, &out);
    // Takes ownership before any check, so the entity is freed whichever way the loop goes on.
    std::unique_ptr<EntData> made(out);
    EXPECT_EQ(status == EntApi::kDone, c.made) << c.name;
    EXPECT_EQ(out != nullptr, c.made) << c.name;
    if (!out) continue;
    EXPECT_EQ(out->Header.Kind, EntKind::kBSpline) << c.name;
    EXPECT_EQ(out->NumDefPts, c.definingPoints) << c.name;
    EXPECT_NE(dynamic_cast<BSplClass*>(out)->kernelEntity, nullptr) << c.name;
  }
}

}  // namespace

namespace {

TEST_F(BSplineTest, KernelCurvesSampledAtTheirKnotsBecomeQuintics) {
  // A cubic with a repeated inner knot and knots closer than the tolerance.
  const std::vector<Pt3D> points = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {5, 1, 0}, {6, -1, 2}, {8, 0, 0}, {9, 1, 0}};
  // The double knot at 0.3 and the one at 0.3004 count as a single place. Three samples remain,
  // and the quintic gets six defining points: three to pass through and three slopes.
  const std::vector<double> knots = {0, 0, 0, 0, 0.3, 0.3, 0.3004, 1, 1, 1, 1};
  Curve source(BSplClass::ConstructFromControlData(3, points, nullptr, knots));
  ASSERT_TRUE(source->Regenerate());
  std::vector<Pt3D> samples, vectors;
  ASSERT_TRUE(CurveEntityToPointsAndVectors(source.get(), &samples, &vectors));
  EXPECT_EQ(samples.size(), 3u);  // 0, 0.3 and 1
  Curve quintic(MakeSlopeBSplineFromCurve(source.get()));
  ASSERT_NE(quintic, nullptr);
  EXPECT_EQ(quintic->Header.SubType, BSplSubType::kThroughWithSlopes);
  EXPECT_EQ(quintic->NumDefPts, 6);
  // Only the ends are compared. The quintic meets its middle sample at t = 0.5 and the source at
  // 0.3, so equal t means different places in between.
  for (double t : {0.0, 1.0}) EXPECT_NEAR(Gap(BSplClassAt(*quintic, t), BSplClassAt(*source, t)), 0, 1e-9);
  BSplClass empty;
  EXPECT_EQ(MakeSlopeBSplineFromCurve(&empty), nullptr);

  // The same kernel curve as a control-point B-spline keeps its shape.
  Curve copy(BSplClass::FromKernelCurve(source.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->S4, BSplClass::kStoredKnots);
  // Here equal t can be compared all along, because the copy keeps the source's knots and with
  // them its parameter.
  for (int i = 0; i <= 10; ++i) EXPECT_NEAR(Gap(BSplClassAt(*copy, i / 10.0), BSplClassAt(*source, i / 10.0)), 0, 1e-9);
  EXPECT_EQ(BSplClass::FromKernelCurve(&empty), nullptr);
}

}  // namespace
