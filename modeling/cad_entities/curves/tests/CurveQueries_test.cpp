// Curve queries and conversions: planes, straightness, planarity, B-splines
// from points, simpler curves, projections, sections, direction matching,
// joins and fairing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/Memory.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveShape.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/CurveJoins.h"
#include "cad_entities/curves/SplineApproximation.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/curves/tests/circle_expect.h"
#include "cad_entities/curves/tests/curve_fixtures.h"

namespace {

using namespace curvetest;

class CurveQueriesTest : public CurvePairTest {};

// The cast is unchecked and the Owned keeps ownership, so pass only entities that really are a
// CurveClass.
CurveClass* AsCurve(const Owned& e) { return static_cast<CurveClass*>(e.get()); }

TEST_F(CurveQueriesTest, PlanesByKind) {
  struct Case {
    const char* what;
    Owned curve;
    short result;
    Pt3D normal;  // up to its sign when sign is false
    bool sign;
  };
  std::vector<Case> cases;
  // A line of two points fixes no plane of its own, so GetPlane answers 2 and hands back the work
  // plane's normal; a curve that fixes its plane answers 1.
  cases.push_back({"two-point line: the work plane's", Line({0, 0, 5}, {1, 0, 5}), 2, WorkPlaneNormal(), true});
  // The edges (1,0,0) and (0,0,1) have the cross product (0,-1,0), the opposite of the normal
  // listed, which is why this case leaves the sign open.
  cases.push_back({"bent polyline", Polyline({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}), 1, {0, 1, 0}, false});
  cases.push_back({"circle", Circle({1, 2, 3}, 2), 1, {0, 0, 1}, true});
  cases.push_back({"standing circle", Arc({0, 0, 0}, 2, 0, 360, {1, 0, 0}, {0, 1, 0}), 1, {1, 0, 0}, true});
  cases.push_back({"B-spline wave", Through({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}), 1, {0, 0, 1}, false});
  cases.push_back({"straight B-spline", Through({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}), 2, WorkPlaneNormal(), true});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pt3D point, normal;
    EXPECT_EQ(AsCurve(c.curve)->GetPlane(&point, &normal), c.result);
    const double along = Pt3DDot(normal, c.normal);
    EXPECT_NEAR(c.sign ? along : std::fabs(along), 1, 1e-9);
  }
  // The index relies on the circle being the third case pushed; a case inserted before it would
  // make this unchecked cast wrong.
  auto* circle = static_cast<CircleClass*>(cases[2].curve.get());
  circle->SetReverseNormals(1);
  Pt3D point, normal;
  ASSERT_EQ(circle->GetPlane(&point, &normal), 1);
  EXPECT_PT(normal, (Pt3D{0, 0, -1}), 1e-12);
  EXPECT_PT(point, (Pt3D{1, 2, 3}), 1e-12);
}

TEST_F(CurveQueriesTest, StraightAndPlanarCurves) {
  struct Case {
    const char* what;
    Owned curve;
    short straight, straightInfo, planar;
  };
  std::vector<Case> cases;
  // GetStraightInfo answers 1 even for this polyline with a corner, so its 1 does not promise that
  // the points lie on one line.
  cases.push_back({"bent polyline", Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), 0, 1, 1});
  cases.push_back({"straight B-spline", Through({{0, 0, 0}, {1, 1, 1}, {3, 3, 3}}), 1, 1, 1});
  cases.push_back({"circle", Circle({0, 0, 0}, 1), 0, 0, 1});
  cases.push_back({"B-spline wave", Through({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), 0, 0, 1});
  // The last three points, taken as vectors from the first at the origin, have the determinant 6,
  // so no plane holds all four.
  cases.push_back({"B-spline in space", Through({{0, 0, 0}, {1, 1, 1}, {2, 0, 2}, {3, -1, 0}}), 0, 0, 0});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // IsStraight is put only to kinds other than kLine, so the straight column has no effect for a
    // kLine entity.
    if (c.curve->Header.Kind != EntKind::kLine) {
      EXPECT_EQ(CurveClass::IsStraight(c.curve.get()), c.straight);
    }
    Pt3D d, mid;
    EXPECT_EQ(GetStraightInfo(c.curve.get(), &d, &mid), c.straightInfo);
    EXPECT_EQ(CurveClass::IsPlanarKind(c.curve.get()), c.planar);
  }
  Owned b = Through({{0, 0, 0}, {1, 1, 1}, {3, 3, 3}});
  Pt3D d, mid;
  ASSERT_EQ(GetStraightInfo(b.get(), &d, &mid), 1);
  EXPECT_PT(d, (Pt3D{1, 1, 1}).Normalized(), 1e-9);
  auto text = std::make_unique<EntData>();
  text->Header.Kind = EntKind::kText;
  EXPECT_EQ(CurveClass::IsPlanarKind(text.get()), 0);
}

TEST_F(CurveQueriesTest, SimplerCurves) {
  Owned line = Line({0, 0, 0}, {4, 0, 0});
  // A non-null start value, never dereferenced, lets the next check show that SimplifyCurve clears
  // its output even when it answers 0.
  EntData* simpler = reinterpret_cast<EntData*>(1);
  EXPECT_EQ(SimplifyCurve(line.get(), 0.001, &simpler), 0);
  EXPECT_EQ(simpler, nullptr) << "lines stay";

  std::vector<Pt3D> onArc;
  // Seven points at radius 3 from 0 to 1.5 radians, about 86 degrees, so a part of a turn has to
  // be recognised as a circle.
  for (int i = 0; i <= 6; ++i) onArc.push_back({3 * std::cos(i * 0.25), 3 * std::sin(i * 0.25), 0});
  Owned arcLike = Through(onArc);
  arcLike->Header.LayerId = 7;
  arcLike->Header.Pen.SetPattern(2);
  ASSERT_EQ(SimplifyCurve(arcLike.get(), 0.001, &simpler), 1);
  Owned circle(simpler);
  EXPECT_EQ(circle->Header.Kind, EntKind::kCircle);
  EXPECT_NEAR(static_cast<CircleClass*>(circle.get())->GetRadius(), 3, 1e-3);
  EXPECT_EQ(circle->Header.LayerId, 7);
  EXPECT_EQ(circle->Header.Pen.GetPattern(), 2);

  Owned straight = Through({{0, 0, 0}, {1, 1, 0}, {3, 3, 0}});
  ASSERT_EQ(SimplifyCurve(straight.get(), 0.001, &simpler), 1);
  Owned made(simpler);
  ASSERT_EQ(made->Header.Kind, EntKind::kLine);
  EXPECT_PT(made->Pts[1], (Pt3D{3, 3, 0}), 1e-9);

  // The points swing between y = 0 and y = 1, so neither a line nor a circle comes within 0.001
  // and the answer is 0.
  Owned wave = Through({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
  EXPECT_EQ(SimplifyCurve(wave.get(), 0.001, &simpler), 0);
}

TEST_F(CurveQueriesTest, BSplinesFromPoints) {
  // The calls below pass a count of 5, so the last two entries are not counted as points; they lie
  // one unit above the first and the last of the five.
  const std::vector<Pt3D> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {0, 1, 0}, {4, 1, 0}};
  BSplClass* spline = nullptr;
  ASSERT_EQ(ToBSpline(points.data(), 5, BSplSubType::kThrough, &spline), 1);
  std::unique_ptr<BSplClass> owned(spline);
  EXPECT_EQ(spline->GetNumDefPoints(), 7) << "five points and the two slope points";
  // spline is no longer null here, and that makes ToBSpline refit the object it points to; a null
  // pointer asks for a new one, which the caller owns.
  ASSERT_EQ(ToBSpline(points.data(), 5, BSplSubType::kThrough, &spline), 1);
  EXPECT_EQ(spline, owned.get()) << "refitted in place";
  EXPECT_EQ(spline->GetNumDefPoints(), 7);

  BSplClass* control = nullptr;
  ASSERT_EQ(ToBSpline(points.data(), 5, BSplSubType::kControlPoints, &control), 1);
  std::unique_ptr<BSplClass> ownedControl(control);
  EXPECT_EQ(control->Header.SubType, BSplSubType::kControlPoints);
  EXPECT_EQ(control->GetNumDefPoints(), 5);

  BSplClass* quintic = nullptr;
  ASSERT_EQ(ToBSpline(points.data(), 5, BSplSubType::kThroughWithSlopes, &quintic), 1);
  std::unique_ptr<BSplClass> ownedQuintic(quintic);
  EXPECT_EQ(quintic->GetNumDefPoints(), 10) << "a slope point for each point";
  Pt3D p;
  ASSERT_EQ(quintic->Evaluate(0, 1, &p, nullptr), 1);
  EXPECT_PT(p, points[4], 1e-9);

  const Pt3D same[2] = {{1, 1, 1}, {1, 1, 1}};
  BSplClass* none = nullptr;
  EXPECT_EQ(ToBSpline(same, 1, BSplSubType::kThrough, &none), 0);
  EXPECT_EQ(none, nullptr);
}

TEST_F(CurveQueriesTest, ProjectionsKeepConstructionTypes) {
  Owned spline = Through({{0, 0, 2}, {1, 1, 2}, {2, 0, 2}});
  AsCurve(spline)->edgeId = 41;
  Owned line = Line({0, 0, 3}, {1, 0, 3});
  zolList in, out;
  // The lists hold plain pointers: the inputs still belong to the Owned variables, and the
  // projected curves become the caller's and are wrapped below in the order of the input.
  in.Add(spline.get());
  in.Add(line.get());
  ASSERT_EQ(ProjectCurvesToPlane(&in, &out, {0, 0, 0}, {0, 0, 1}, 0), 1);
  ASSERT_EQ(out.Count(), 2);
  Owned first(static_cast<EntData*>(out.Get(0))), second(static_cast<EntData*>(out.Get(1)));
  EXPECT_EQ(first->Header.Kind, EntKind::kBSpline);
  EXPECT_EQ(first->Header.SubType, BSplSubType::kThrough);
  EXPECT_EQ(static_cast<CurveClass*>(first.get())->edgeId, 41);
  Pt3D p;
  ASSERT_EQ(static_cast<CurveClass*>(first.get())->Evaluate(0, 0.5, &p, nullptr), 1);
  EXPECT_NEAR(p.z, 0, 1e-6);
  EXPECT_NEAR(second->Pts[1].z, 0, 1e-12);

  EXPECT_EQ(ProjectToViewAndFit(spline.get()), nullptr) << "no view, no approximation yet";
  std::unique_ptr<SplineClass> fitted(FitSplineToCurve(spline.get()));
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(fitted->Header.Kind, EntKind::kSpline);
}

TEST_F(CurveQueriesTest, SectionsAndDirections) {
  Owned circle = Circle({0, 0, 0}, 2);
  const Pt3D planePoint{1, 0, 0}, normal{1, 0, 0};
  Pt3D cuts[kCurveSectionRoom];
  // count goes in as the room in cuts and comes back as the number of points found. The plane x =
  // 1 cuts the radius 2 circle at y = ±1.732, hence 2.
  short count = kCurveSectionRoom;
  ASSERT_EQ(CurvePointQuery(circle.get(), &planePoint, &normal, cuts, &count), 1);
  ASSERT_EQ(count, 2);
  for (int i = 0; i < count; ++i) EXPECT_NEAR(cuts[i].x, 1, 1e-9);
  // x = 5 lies outside the radius 2, so the query answers 0 and must also reset count, which still
  // holds 2 from the call before.
  const Pt3D far{5, 0, 0};
  EXPECT_EQ(CurvePointQuery(circle.get(), &far, &normal, cuts, &count), 0);
  EXPECT_EQ(count, 0);

  struct Case {
    const char* what;
    Pt3D b0, b1;
    // against is the expected answer, 1 when b runs opposite to a; keep set to 1 asks for that
    // answer without turning b round.
    short keep, against;
    bool reversed;
  };
  const Case cases[] = {
      {"along", {0, 1, 0}, {4, 1, 0}, 0, 0, false},
      {"against", {4, 1, 0}, {0, 1, 0}, 0, 1, true},
      {"against, kept", {4, 1, 0}, {0, 1, 0}, 1, 1, false},
  };
  Owned a = Line({0, 0, 0}, {4, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owned b = Line(c.b0, c.b1);
    EXPECT_EQ(MatchCurveDirection(a.get(), b.get(), c.keep), c.against);
    EXPECT_EQ(b->Pts[0].x != c.b0.x, c.reversed);
  }
}

TEST_F(CurveQueriesTest, JoinsOfTangentNeighbours) {
  Owned s1 = Line({0, 0, 0}, {1, 0, 0}), s2 = Line({1, 0, 0}, {2, 0, 0}), s3 = Line({2, 0, 0}, {3, 0, 0});
  zolList in, out;
  for (EntData* e : {s1.get(), s2.get(), s3.get()}) in.Add(e);
  ASSERT_EQ(JoinTangentCurves(&in, &out), 1);
  ASSERT_EQ(out.Count(), 1);
  Owned joined(static_cast<EntData*>(out.Get(0)));
  Pt3D start, end;
  ASSERT_EQ(static_cast<CurveClass*>(joined.get())->Evaluate(0, 0, &start, nullptr), 1);
  ASSERT_EQ(static_cast<CurveClass*>(joined.get())->Evaluate(0, 1, &end, nullptr), 1);
  EXPECT_PT(start, (Pt3D{0, 0, 0}), 1e-6);
  EXPECT_PT(end, (Pt3D{3, 0, 0}), 1e-6);
  EXPECT_PT(s2->Pts[1], (Pt3D{2, 0, 0}), 0) << "the caller's curves stay";

  // The ends meet at (1,0,0) but the direction turns by 90 degrees there. Nothing is joined, yet
  // the answer is still 1, so only the length of the output list tells.
  Owned c1 = Line({0, 0, 0}, {1, 0, 0}), c2 = Line({1, 0, 0}, {1, 1, 0});
  zolList corner, kept;
  corner.Add(c1.get());
  corner.Add(c2.get());
  ASSERT_EQ(JoinTangentCurves(&corner, &kept), 1);
  EXPECT_EQ(kept.Count(), 2);
}

TEST_F(CurveQueriesTest, FairingMovesNoPointFartherThanTheLimit) {
  std::vector<Pt3D> zigzag;
  // The y values run -1, 2, -3, 1, -2, 3 and repeat, so neighbours always lie on opposite sides
  // and fairing has something to smooth.
  for (int i = 0; i < 12; ++i) zigzag.push_back({static_cast<double>(i), (i % 2 ? 1.0 : -1.0) * (i % 3 + 1), 0});
  for (double limit : {0.0, 0.3, 2.0}) {
    SCOPED_TRACE(limit);
    std::unique_ptr<BSplClass> curve(
        BSplClass::ConstructFromPoints(zigzag.data(), static_cast<int>(zigzag.size()), BSplSubType::kControlPoints));
    ASSERT_TRUE(curve->Regenerate());
    ASSERT_EQ(FairControlPoints(curve.get(), limit), 1);
    ASSERT_EQ(curve->GetNumDefPoints(), 12);
    EXPECT_PT(curve->Pts[0], zigzag[0], 0);
    EXPECT_PT(curve->Pts[11], zigzag[11], 0);
    double most = 0;
    for (int i = 0; i < 12; ++i) most = std::max(most, Pt3DDistance(curve->Pts[i], zigzag[static_cast<std::size_t>(i)]));
    EXPECT_LE(most, limit + 1e-12);
    // Without this check a fairing that moved nothing would pass for all three limits.
    if (limit > 0) {
      EXPECT_GT(most, 0);
    }
  }
  Owned line = Line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(FairControlPoints(line.get(), 1), 1) << "other curves are left as they are";
  EXPECT_PT(line->Pts[1], (Pt3D{1, 0, 0}), 0);

  // The moved distances add up over passes and never pass the limit.
  std::vector<Pt3D> many(1500);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = {static_cast<double>(i), i % 2 ? 3.0 : 0.0, 0};
  const std::vector<Pt3D> before = many;
  std::vector<double> moved(many.size(), 0.0);
  // The same moved array goes through all five passes and starts at zero. If each pass began
  // afresh, a point could travel up to 5 * 0.5 = 2.5 instead of 0.5.
  for (int pass = 0; pass < 5; ++pass) FairingPass(many.data(), static_cast<int>(many.size()), moved.data(), 0.5);
  for (std::size_t i = 0; i < many.size(); ++i) EXPECT_LE(Pt3DDistance(many[i], before[i]), 0.5 + 1e-12) << i;
  EXPECT_PT(many.back(), before.back(), 0);
}

TEST_F(CurveQueriesTest, PolylinePoints) {
  Owned line = Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  int count = -1;
  Pt3D* points = nullptr;
  // The return value is the number of points, and the array is allocated for the caller, who frees
  // it with MemFree.
  ASSERT_EQ(GetCurvePolylinePoints(line.get(), &count, &points), 3);
  ASSERT_NE(points, nullptr);
  EXPECT_PT(points[2], (Pt3D{1, 1, 0}), 0);
  MemFree(points);
  auto bare = std::make_unique<EntData>();
  bare->Header.Kind = EntKind::kText;
  // points still holds the address just freed and count an older value, so these checks show that
  // both outputs are reset when there are no points.
  EXPECT_EQ(GetCurvePolylinePoints(bare.get(), &count, &points), 0);
  EXPECT_EQ(points, nullptr);
  EXPECT_EQ(count, 0);
}

}  // namespace
