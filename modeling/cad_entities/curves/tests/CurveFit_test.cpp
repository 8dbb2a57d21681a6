// The fitting engine: circles and ellipses held by kernel curves fitted
// within tolerance, straight curves answered by lines, collapsing
// projections, offsets, end pairing and joins that leave their curves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveFit.h"
#include "cad_entities/curves/LineClass.h"

namespace {

// A full ellipse of the radii about the origin as a rational quadratic.
NurbData CurveFitEllipse(double rx, double ry) {
  NurbData r;
  r.degree = 2;
  r.rational = 1;
  // Four rational quadratic quarter arcs trace the ellipse exactly when each corner point has
  // weight cos 45 degrees. On the unit circle, the middle of the first quarter gives x = (0.25 +
  // 0.5 * 0.7071) / (0.5 + 0.5 * 0.7071) = 0.7071.
  const double w = std::sqrt(0.5);
  // The points walk anticlockwise round the enclosing rectangle, side middles at even indexes and
  // corners at odd ones. The ninth repeats the first, which closes the curve.
  const double xs[9] = {1, 1, 0, -1, -1, -1, 0, 1, 1}, ys[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  for (int i = 0; i < 9; ++i) {
    r.controlPoints.push_back({rx * xs[i], ry * ys[i], 0});
    r.weights.push_back(i % 2 ? w : 1);
  }
  // Nine points of degree 2 need 9 + 2 + 1 = 12 knots. Each inner knot is doubled, so the curve
  // passes through the side middles at 0.25, 0.5 and 0.75.
  r.knots = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
  r.paramEnd = 1;
  return r;
}

// Takes curves with a parameter range of 0 to 1. A failed evaluation is recorded without ending
// the test, and the caller then gets the default point.
Pt3D CurveFitAt(EntData* curve, double t) {
  Pt3D p;
  EXPECT_EQ(dynamic_cast<CurveClass*>(curve)->Evaluate(0, t, &p, nullptr), 1);
  return p;
}

// The largest distance from samples of one curve to the other.
double Deviation(EntData* from, EntData* to, int samples = 333) {
  // The measure runs one way only: a short piece of a curve deviates by nothing from the whole of
  // it. Tests that need two curves to cover each other call it in both directions.
  double worst = 0;
  for (int i = 0; i <= samples; ++i) {
    Pt3D foot;
    double t = 0;
    // With the default 333 steps no sample falls on 0.25, 0.5 or 0.75, where the quarters of the
    // test ellipses join, so the spans between are what gets measured.
    const Pt3D p = CurveFitAt(from, static_cast<double>(i) / samples);
    dynamic_cast<CurveClass*>(to)->ClosestPoint(0, p, &foot, nullptr, &t);
    worst = std::max(worst, Pt3DDistance(p, foot));
  }
  return worst;
}

class CurveFitTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test builds curves on a kernel
  // that did not start.
  void SetUp() override { ASSERT_EQ(KernelStart(), 1); }
};

TEST_F(CurveFitTest, KernelCurvesAreFittedWithinTolerance) {
  struct Case {
    const char* name;
    double rx, ry;
  };
  // The same absolute tolerance applies at every size, so the small ellipse checks a curve whose
  // short radius is only 200 times the tolerance.
  for (const Case& c : {Case{"circle", 5, 5}, Case{"ellipse", 8, 3}, Case{"small ellipse", 0.5, 0.2}}) {
    std::unique_ptr<ACurveClass> source(ACurveClass::ConstructFromData(CurveFitEllipse(c.rx, c.ry)));
    ASSERT_NE(source, nullptr) << c.name;
    EntData* raw = nullptr;
    ASSERT_EQ(ApproximateAsBSpline(source.get(), &raw, 1), 1) << c.name;
    // Ownership is taken before the type is checked, so a failed assertion below still frees the
    // result.
    std::unique_ptr<EntData> fitted(raw);
    auto* spline = dynamic_cast<BSplClass*>(raw);
    ASSERT_NE(spline, nullptr) << c.name;
    EXPECT_EQ(spline->Header.SubType, BSplSubType::kThrough);
    // The bound is 0.001 with five percent of slack, 0.00105. Both directions are needed: this one
    // shows that the fit covers the whole source, the next that it does not stray from it.
    EXPECT_LE(Deviation(source.get(), spline), 0.001 * 1.05) << c.name;
    EXPECT_LE(Deviation(spline, source.get()), 0.001 * 1.05) << c.name;
    // Closeness alone could be bought with ever more points, so the size of the fit is bounded
    // too.
    EXPECT_LT(spline->NumDefPts, 450) << c.name;
    // The source is left as it was.
    EXPECT_EQ(source->nurbData->controlPoints.size(), 9u);
  }
}

TEST_F(CurveFitTest, StraightCurvesBecomeLinesUnlessTheyClose) {
  NurbData straight;
  straight.degree = 2;
  // The points lie on one line but are unevenly spaced: at t = 0.5 the curve is at 0.25 * 0 + 0.5
  // * 1 + 0.25 * 4 = 1.5, not at 2. Straightness therefore has to be judged by shape, not by even
  // speed.
  straight.controlPoints = {{0, 0, 0}, {1, 1, 1}, {4, 4, 4}};
  straight.weights = {1, 1, 1};
  straight.knots = {0, 0, 0, 1, 1, 1};
  std::unique_ptr<ACurveClass> source(ACurveClass::ConstructFromData(straight));
  ASSERT_NE(source, nullptr);
  EntData* raw = nullptr;
  ASSERT_EQ(ApproximateAsBSpline(source.get(), &raw, 1), 1);
  std::unique_ptr<EntData> result(raw);
  auto* line = dynamic_cast<LineClass*>(raw);
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(Pt3DDistance(line->Pts[1], {4, 4, 4}), 0, 1e-9);

  // Without the line answer, a B-spline all the same.
  raw = nullptr;
  // The last argument permits a line as the answer. With 0 the same straight source must still
  // come back as a spline.
  ASSERT_EQ(ApproximateAsBSpline(source.get(), &raw, 0), 1);
  // This frees the line found above, so the pointer to it must not be used from here on.
  result.reset(raw);
  EXPECT_NE(dynamic_cast<BSplClass*>(raw), nullptr);

  // A closed curve is never a line.
  std::unique_ptr<ACurveClass> closed(ACurveClass::ConstructFromData(CurveFitEllipse(2, 2)));
  raw = nullptr;
  // A line is permitted again here, so the closed shape alone decides the result.
  ASSERT_EQ(ApproximateAsBSpline(closed.get(), &raw, 1), 1);
  result.reset(raw);
  EXPECT_NE(dynamic_cast<BSplClass*>(raw), nullptr);
}

TEST_F(CurveFitTest, ProjectionsAndOffsets) {
  // The line runs along the plane's normal, so each of its points projects to (1, 1, 0) and no
  // curve is left.
  std::unique_ptr<LineClass> upright(LineClass::ConstructFromTwoPoints({1, 1, 0}, {1, 1, 5}));
  const Pt3D origin{0, 0, 0}, z{0, 0, 1};
  // A pointer that is not null going in shows whether the call clears it. The object lives on the
  // stack, so it must never be handed to an owner.
  BSplClass placeholder;
  BSplClass* out = &placeholder;  // must be cleared
  EXPECT_EQ(ProjectToPlaneFit(upright.get(), &origin, &z, &out), 0);
  EXPECT_EQ(out, nullptr);

  // A tilted circle projected onto the XY plane is the ellipse under it.
  std::unique_ptr<ACurveClass> circle(ACurveClass::ConstructFromData(CurveFitEllipse(4, 4)));
  XformRequest tilt;
  tilt.mode = kXformQuiet;
  const double c = std::cos(M_PI / 3), s = std::sin(M_PI / 3);
  // A turn of 60 degrees about the x axis. Only these four cells are set, the others keep their
  // defaults. The direction of the turn does not matter, because the projection drops z.
  tilt.xform.m[1][1] = c, tilt.xform.m[1][2] = s, tilt.xform.m[2][1] = -s, tilt.xform.m[2][2] = c;
  circle->Transform(tilt);
  ASSERT_EQ(ProjectToPlaneFit(circle.get(), &origin, &z, &out), 1);
  std::unique_ptr<BSplClass> projected(out);
  // The tilt shortens the y radius to 4 * cos 60 = 2 and leaves the x radius at 4.
  std::unique_ptr<ACurveClass> shadow(ACurveClass::ConstructFromData(CurveFitEllipse(4, 4 * c)));
  // Projections are held to 0.0025, a wider bound than the 0.001 of the plain fit.
  EXPECT_LE(Deviation(shadow.get(), projected.get()), 0.0025 * 1.05);
  EXPECT_LE(Deviation(projected.get(), shadow.get()), 0.0025 * 1.05);

  // The offset of a circle in its plane is a circle.
  std::unique_ptr<ACurveClass> flat(ACurveClass::ConstructFromData(CurveFitEllipse(4, 4)));
  // A positive distance moves along z x tangent. At (4, 0, 0) the tangent points along +y, so the
  // offset point is (2.5, 0, 0).
  ASSERT_EQ(FitOffsetCurve(flat.get(), 1.5, z, &out), 1);
  std::unique_ptr<BSplClass> offset(out);
  for (int i = 0; i <= 40; ++i) {
    const Pt3D p = CurveFitAt(offset.get(), i / 40.0);
    // The circle runs anticlockwise about z: z x tangent points inwards.
    EXPECT_NEAR(std::hypot(p.x, p.y), 4 - 1.5, 0.005 * 1.05) << i;
  }
}

TEST_F(CurveFitTest, EndPairingAndJoinsLeaveTheirCurvesAlone) {
  struct Case {
    const char* name;
    Pt3D a0, a1, b0, b1;
    // The code is 2 when a meets by its start, plus 1 when b meets by its end. In the tie both end
    // to start (0) and start to end (3) fit exactly, and the lower code wins.
    double code;
  };
  const Case cases[] = {
      {"end to start", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}, 0},
      {"end to end", {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 0, 0}, 1},
      {"start to start", {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, 2},
      {"start to end", {1, 0, 0}, {0, 0, 0}, {2, 1, 0}, {1, 0, 0}, 3},
      {"tie", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<LineClass> a(LineClass::ConstructFromTwoPoints(c.a0, c.a1));
    std::unique_ptr<LineClass> b(LineClass::ConstructFromTwoPoints(c.b0, c.b1));
    EXPECT_EQ(PairCurveEnds(a.get(), b.get()), c.code) << c.name;
  }

  // Two through-points B-splines, the second running against the first.
  const Pt3D pa[3] = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}};
  // This runs from x = 8 back to x = 4, so the two meet end to end and the join has to take b
  // backwards.
  const Pt3D pb[3] = {{8, 0, 0}, {6, -1, 0}, {4, 0, 0}};
  BSplClass *a = nullptr, *b = nullptr;
  ASSERT_EQ(BSplClass::ToBSpline(pa, 3, &a), 1);
  ASSERT_EQ(BSplClass::ToBSpline(pb, 3, &b), 1);
  std::unique_ptr<BSplClass> ownA(a), ownB(b);
  // A copy, not a reference, so that a reversal in place would show.
  const Pt3D bStart = b->Pts[0];
  EntData* joined = nullptr;
  ASSERT_EQ(JoinTwoCurves(a, b, 0.001, &joined, 0), 1);
  std::unique_ptr<EntData> ownJoined(joined);
  EXPECT_EQ(b->Pts[0].x, bStart.x);  // not reversed in place
  // The joined curve follows a forwards and then b from its end to its start, hence from (0, 0, 0)
  // to (8, 0, 0).
  EXPECT_NEAR(Pt3DDistance(CurveFitAt(joined, 0), {0, 0, 0}), 0, 1e-6);
  EXPECT_NEAR(Pt3DDistance(CurveFitAt(joined, 1), {8, 0, 0}), 0, 1e-6);
  EXPECT_LE(Deviation(a, joined), 0.001 * 1.05);
  EXPECT_LE(Deviation(b, joined), 0.001 * 1.05);
}

struct Counting {
  static inline int calls = 0;
  // No point before t = 0.0003; a straight line from (0,0,0) to (10,0,0) after.
  static short Fn(double t, CurveFitParams* params, Pt3D* point, Pt3D* tangent) {
    ++calls;
    // The tolerance test makes the function fail unless the fitter replaces the caller's 5 by
    // 0.001. Where it succeeds, the point is (10t, sin 3t, 0) and the tangent is its derivative.
    if (t < 0.0003 || params->tolerance != 0.001) return 0;
    *point = Pt3D{10 * t, std::sin(3 * t), 0};
    *tangent = Pt3D{10, 3 * std::cos(3 * t), 0};
    return 1;
  }
};

TEST_F(CurveFitTest, PublicFitNudgesItsEndsAndUsesItsOwnTolerance) {
  CurveFitParams params;
  params.tolerance = 5;  // ignored
  params.setEndSlopes = 0;
  BSplClass* out = nullptr;
  ASSERT_EQ(CurveFit::FitFunction(params, Counting::Fn, &out), 1);
  std::unique_ptr<BSplClass> fitted(out);
  // Both end slopes are marked as set even though setEndSlopes was 0.
  EXPECT_EQ(fitted->slopeStatus, (std::vector<std::uint8_t>{1, 1}));
  // The function has no point before 0.0003, so the fit must start slightly later than 0: x = 10 *
  // 0.0003 = 0.003. The margin of 0.001 in x allows a start no later than about t = 0.0004.
  EXPECT_NEAR(CurveFitAt(fitted.get(), 0).x, 0.003, 1e-3);

  CurveFitParams empty;
  out = nullptr;
  // A function that fails everywhere ends the fit with 0 and no curve, not with an empty one.
  EXPECT_EQ(CurveFit::FitFunction(empty, [](double, CurveFitParams*, Pt3D*, Pt3D*) -> short { return 0; }, &out), 0);
  EXPECT_EQ(out, nullptr);
}

TEST_F(CurveFitTest, SampleInsertionKeepsParameterOrder) {
  CurveFitRecord record;
  const Pt3D p;
  // The second 0.5 is dropped as a duplicate, 1.5 and -0.1 as outside 0 to 1. The others land in
  // order whatever the order of arrival: 0.75 comes last and goes between 0.5 and 1.
  for (double t : {0.0, 1.0, 0.5, 0.25, 0.5, 1.5, -0.1, 0.75}) CurveFit::InsertSample(t, &p, &p, &record);
  EXPECT_EQ(record.params, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
  // Points must grow in step with the parameters, so a refused sample may leave nothing behind in
  // either list.
  EXPECT_EQ(record.points.size(), 5u);
}

TEST_F(CurveFitTest, PolylinesSimplifyOnlyWhenTheFitStaysClose) {
  const Pt3D smooth[5] = {{0, 0, 0}, {1, 0.5, 0}, {2, 0.8, 0}, {3, 0.9, 0}, {4, 0.8, 0}};
  std::unique_ptr<BSplClass> simple(SimplifyPolyline(smooth, 5));
  EXPECT_EQ(simple, nullptr);  // the midpoints of the legs lie off a smooth curve
  const Pt3D two[2] = {{0, 0, 0}, {3, 1, 0}};
  std::unique_ptr<BSplClass> line(SimplifyPolyline(two, 2));
  EXPECT_NE(line, nullptr);
  // One point makes no curve, and the answer is null.
  EXPECT_EQ(SimplifyPolyline(two, 1), nullptr);
}

// The short search that settles most tolerance checks must not change a
// fit: each curve fitted with it and without it gives the same points.
TEST_F(CurveFitTest, NearbySearchLeavesEveryFitAsItWas) {
  const auto helix = [] {
    std::vector<Pt3D> points;
    for (int i = 0; i <= 36; ++i) {
      const double a = 2 * M_PI * i / 12;
      // Twelve points a turn over three turns at radius 10, rising 4 a turn: the last point, i =
      // 36, is at z = 12.
      points.push_back({10 * std::cos(a), 10 * std::sin(a), 4.0 * i / 12});
    }
    BSplClass* curve =
        BSplClass::ConstructFromPoints(points.data(), static_cast<int>(points.size()), BSplSubType::kControlPoints);
    curve->Regenerate();
    return std::unique_ptr<EntData>(curve);
  };
  const auto kernel = [](double rx, double ry) {
    // The radii are captured by value because the returned maker runs long after this call has
    // ended.
    return [rx, ry] { return std::unique_ptr<EntData>(ACurveClass::ConstructFromData(CurveFitEllipse(rx, ry))); };
  };
  const Pt3D origin{0, 0, 0}, tilted = Pt3D{0, 1, 1}.Normalized(), z{0, 0, 1};
  struct Case {
    const char* name;
    // Each run builds its own source, so nothing the first fit leaves in a curve can reach the
    // second.
    std::function<std::unique_ptr<EntData>()> make;
    std::function<short(EntData*, EntData**)> fit;
  };
  const Case cases[] = {
      {"circle", kernel(5, 5), [](EntData* c, EntData** out) { return ApproximateAsBSpline(c, out, 0); }},
      {"ellipse", kernel(8, 3), [](EntData* c, EntData** out) { return ApproximateAsBSpline(c, out, 0); }},
      {"small ellipse", kernel(0.5, 0.2), [](EntData* c, EntData** out) { return ApproximateAsBSpline(c, out, 0); }},
      {"three-turn helix", helix, [](EntData* c, EntData** out) { return ApproximateAsBSpline(c, out, 0); }},
      {"ellipse projected", kernel(8, 3),
       [&](EntData* c, EntData** out) {
         // A BSplClass** does not convert to EntData**, so the result passes through a local
         // pointer of the exact type.
         BSplClass* b = nullptr;
         const short r = ProjectToPlaneFit(c, &origin, &tilted, &b);
         *out = b;
         return r;
       }},
      {"ellipse offset", kernel(8, 3),
       [&](EntData* c, EntData** out) {
         BSplClass* b = nullptr;
         // The offset goes inwards. The tightest radius of the 8 by 3 ellipse is 9 / 8 = 1.125,
         // more than 0.75, so the offset has no cusp.
         const short r = FitOffsetCurve(c, 0.75, z, &b);
         *out = b;
         return r;
       }},
  };
  for (const Case& c : cases) {
    std::vector<Pt3D> fits[2];
    for (const bool nearby : {true, false}) {
      CurveFit::SetNearbySearch(nearby);
      std::unique_ptr<EntData> source = c.make();
      ASSERT_NE(source, nullptr) << c.name;
      EntData* raw = nullptr;
      ASSERT_EQ(c.fit(source.get(), &raw), 1) << c.name;
      std::unique_ptr<EntData> fitted(raw);
      // The points are copied because the fitted curve is destroyed at the end of this pass. Index
      // 0 holds the run with the search, index 1 the run without.
      fits[nearby ? 0 : 1].assign(fitted->Pts, fitted->Pts + fitted->NumDefPts);
    }
    // The switch outlives the loop, whose last pass turned it off, so it is restored before
    // anything else is fitted.
    CurveFit::SetNearbySearch(true);
    ASSERT_EQ(fits[0].size(), fits[1].size()) << c.name;
    // The distance must be exactly 0: the search may save time but not move a point even by
    // rounding.
    for (std::size_t i = 0; i < fits[0].size(); ++i) EXPECT_EQ(Pt3DDistance(fits[0][i], fits[1][i]), 0) << c.name << i;
  }
}

// A B-spline lying in a plane parallel to the target keeps its form and
// only moves across; a tilted one is fitted; a straight one standing on the
// plane projects to nothing.
TEST_F(CurveFitTest, BSplineProjectionsByHowTheCurveLies) {
  const Pt3D origin{0, 0, 0}, z{0, 0, 1};
  const Pt3D flat[4] = {{0, 0, 3}, {2, 1, 3}, {4, -1, 3}, {6, 0, 3}};
  std::unique_ptr<BSplClass> level(BSplClass::ConstructFromPoints(flat, 4, BSplSubType::kThrough));
  ASSERT_TRUE(level && level->Regenerate());
  std::unique_ptr<EntData> image(level->ProjectToPlane(&origin, &z, 0));
  ASSERT_NE(dynamic_cast<BSplClass*>(image.get()), nullptr);
  ASSERT_EQ(image->NumDefPts, level->NumDefPts);
  for (int i = 0; i < image->NumDefPts; ++i) {
    EXPECT_NEAR(image->Pts[i].x, level->Pts[i].x, 1e-12) << i;
    EXPECT_NEAR(image->Pts[i].y, level->Pts[i].y, 1e-12) << i;
    EXPECT_NEAR(image->Pts[i].z, 0, 1e-12) << i;
  }
  // The image lies 3 below the source, so no sample can be further than that from it.
  EXPECT_LE(Deviation(image.get(), level.get()), 3 + 1e-6);

  // Here z = x / 2 at each point, so the curve is planar but its plane is not parallel to the
  // target.
  const Pt3D tilted[4] = {{0, 0, 0}, {2, 1, 1}, {4, -1, 2}, {6, 0, 3}};
  std::unique_ptr<BSplClass> slope(BSplClass::ConstructFromPoints(tilted, 4, BSplSubType::kThrough));
  ASSERT_TRUE(slope && slope->Regenerate());
  std::unique_ptr<EntData> shadow(slope->ProjectToPlane(&origin, &z, 0));
  ASSERT_NE(shadow, nullptr);
  for (int i = 0; i <= 10; ++i) EXPECT_NEAR(CurveFitAt(shadow.get(), i / 10.0).z, 0, 1e-6) << i;

  const Pt3D upright[3] = {{1, 1, 0}, {1, 1, 2}, {1, 1, 5}};
  std::unique_ptr<BSplClass> post(BSplClass::ConstructFromPoints(upright, 3, BSplSubType::kThrough));
  ASSERT_TRUE(post && post->Regenerate());
  // As with the upright line, a projection that shrinks to one point gives null, not a curve
  // without length.
  EXPECT_EQ(post->ProjectToPlane(&origin, &z, 0), nullptr);
}

}  // namespace
