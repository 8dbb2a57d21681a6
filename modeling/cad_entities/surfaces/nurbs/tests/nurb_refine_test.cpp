// Knot insertion and degree elevation keep the shape: the worked cases as
// tables, random nets against the modelling library's own InsertKnot and
// IncreaseDegree, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "cad_entities/surfaces/nurbs/NurbElevate.h"
#include "cad_entities/surfaces/nurbs/NurbKnotInsert.h"
#include "cad_entities/surfaces/nurbs/tests/nurb_test_records.h"

namespace {

using nurbtest::Curve;

// The knots are in the short form, points + degree - 1 values: 4 + 3 - 1 = 6. Each end knot stands
// degree times, not degree + 1 times, so a cubic starts with three zeros.
NurbCurveRec CubicBezier() { return Curve(3, {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}}, {0, 0, 0, 1, 1, 1}); }

NurbCurveRec RationalQuarterCircle() {
  // The middle weight is cos 45 degrees, which makes this an exact quarter of the circle of radius
  // 2 about the origin. At t = 0.5 the weight sum is 0.25 + 0.3536 + 0.25 = 0.8536 and x = (0.5 +
  // 0.7071) / 0.8536 = 1.4142.
  return Curve(2, {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 0, 1, 1}, {1, std::sqrt(0.5), 1});
}

// Both curves are evaluated at the same 21 parameters, so the parametrisation must agree as well
// as the outline. A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectSameShape(const NurbCurveRec& a, const NurbCurveRec& b, double tolerance) {
  for (int k = 0; k <= 20; ++k) {
    const double t = k / 20.0;
    Pt3D p, q;
    double w = 0;
    ASSERT_EQ(NURB_CurvePoint(a, t, &p, &w), 0);
    ASSERT_EQ(NURB_CurvePoint(b, t, &q, &w), 0);
    EXPECT_NEAR(NURB_Distance(p, q), 0, tolerance) << t;
  }
}

TEST(NurbInsertion, WorkedCurveCases) {
  struct Case {
    const char* name;
    NurbCurveRec curve;
    double t;
    int status;
    std::vector<double> knots;
  };
  // Six points at degree 3 take 6 + 3 - 1 = 8 short knots. The knot 0.5 stands twice, so there is
  // room for one more before it reaches the degree.
  const NurbCurveRec doubled = Curve(3, {{0, 0, 0}, {1, 1, 0}, {2, 3, 0}, {3, 1, 0}, {4, 0, 1}, {5, 2, 0}},
                                     {0, 0, 0, 0.5, 0.5, 1, 1, 1});
  // Here 0.5 already stands three times, as often as the degree, so a further insertion at 0.5 has
  // to be refused.
  const NurbCurveRec tripled = Curve(3, {{0, 0, 0}, {1, 1, 0}, {2, 3, 0}, {3, 1, 0}, {4, 0, 1}, {5, 2, 0}, {6, 0, 0}},
                                     {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1});
  const Case cases[] = {
      {"Bezier at 0.5", CubicBezier(), 0.5, 0, {0, 0, 0, 0.5, 1, 1, 1}},
      {"Bezier at 0.2", CubicBezier(), 0.2, 0, {0, 0, 0, 0.2, 1, 1, 1}},
      {"double knot raised to three", doubled, 0.5, 0, {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1}},
      {"already at the degree", tripled, 0.5, NurbStatus::kFullMultiplicity, {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1}},
      {"outside", CubicBezier(), 1.5, 1, {0, 0, 0, 1, 1, 1}},
      {"rational arc", RationalQuarterCircle(), 0.3, 0, {0, 0, 0.3, 1, 1}},
  };
  for (const Case& c : cases) {
    // The insertion works in place, so each case runs on a copy and c.curve stays as the reference
    // for the count and the shape.
    NurbCurveRec curve = c.curve;
    EXPECT_EQ(NURB_CurveInsertKnot(curve, c.t), c.status) << c.name;
    // Exact comparison is sound because the inserted value is the same double as in the table. For
    // the refused cases the table repeats the source's knots, so this line also shows that a
    // refusal changed nothing.
    EXPECT_EQ(curve.knots, c.knots) << c.name;
    EXPECT_EQ(curve.Count(), c.curve.Count() + (c.status == 0 ? 1 : 0)) << c.name;
    ExpectSameShape(c.curve, curve, 1e-12);
  }
  // Insertion into a Bezier at 0.5 is its halving at the middle.
  NurbCurveRec halved = CubicBezier();
  // At 0.5 each of the three new inner points is the middle of two old neighbours: (0 + 1) / 2 =
  // 0.5, (1 + 3) / 2 = 2 and (3 + 4) / 2 = 3.5 in x. Those are the values checked below.
  ASSERT_EQ(NURB_CurveInsertKnot(halved, 0.5), 0);
  EXPECT_NEAR(halved.points[1].x, 0.5, 1e-15);
  EXPECT_NEAR(halved.points[2].x, 2.0, 1e-15);
  EXPECT_NEAR(halved.points[2].y, 2.0, 1e-15);
  EXPECT_NEAR(halved.points[3].x, 3.5, 1e-15);
}

TEST(NurbInsertion, CurvesMatchTheLibraryOnRandomKnots) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> where(0.01, 0.99);
  for (int trial = 0; trial < 20; ++trial) {
    const bool rational = trial % 2 == 1;
    // A net with two points in v at degree 1 serves as a source of random curves: its column 0
    // becomes the curve. The u degree runs through 1 to 4, with nine points each time, and odd
    // trials are rational.
    const NurbSurfRec net = nurbtest::RandomNet(rng, 1 + trial % 4, 1, 9, 2, rational);
    NurbCurveRec curve;
    curve.degree = net.u.degree;
    curve.rational = net.rational;
    for (const auto& row : net.rows) curve.points.push_back(row[0]);
    for (const auto& row : net.weightRows) curve.weights.push_back(row[0]);
    curve.knots = net.u.knots;
    // The run flags belong to exactly this knot vector. They are copied along with it because the
    // curve is filled by hand here, without the Curve helper that would mark them.
    curve.flags = net.u.flags;
    kern::NurbsCurve form;
    form.degree = curve.degree;
    form.rational = rational;
    for (const Pt3D& p : curve.points) form.poles.push_back({p.x, p.y, p.z});
    form.weights = curve.weights;
    // The reference takes full knot vectors, the record keeps short ones; Full adds the missing
    // knot at each end.
    form.knots = nurbtest::Full(curve.knots);
    const double t = where(rng);
    kern::NurbsCurve reference;
    ASSERT_TRUE(kern::ReferenceInsertKnot(form, t, reference).ok());
    ASSERT_EQ(NURB_CurveInsertKnot(curve, t), 0);
    // The counts must agree before the loop, which indexes both point arrays by the record's
    // count.
    ASSERT_EQ(curve.Count(), static_cast<int>(reference.poles.size()));
    for (int i = 0; i < curve.Count(); ++i) {
      EXPECT_NEAR(curve.points[static_cast<std::size_t>(i)].x, reference.poles[static_cast<std::size_t>(i)].x, 1e-9);
      EXPECT_NEAR(curve.points[static_cast<std::size_t>(i)].z, reference.poles[static_cast<std::size_t>(i)].z, 1e-9);
      EXPECT_NEAR(curve.weights[static_cast<std::size_t>(i)], reference.weights[static_cast<std::size_t>(i)], 1e-9);
    }
  }
}

TEST(NurbInsertion, SurfacesMatchTheLibraryAndKeepTheOtherDirection) {
  std::mt19937 rng(23);
  std::uniform_real_distribution<double> where(0.01, 0.99);
  for (int trial = 0; trial < 12; ++trial) {
    // The remainders by 3 and by 2 are independent, so rational nets meet both directions: trials
    // 2 and 8 insert in u, trials 5 and 11 in v.
    const bool rational = trial % 3 == 2;
    const int direction = trial % 2;
    const NurbSurfRec source = nurbtest::RandomNet(rng, 1 + trial % 3, 2 + trial % 2, 7, 6, rational);
    const double t = where(rng);
    // The source must stay unrefined, as the reference starts from it and the other direction is
    // compared with it further down.
    NurbSurfRec mine = source;
    ASSERT_EQ(NURB_SurfInsertKnot(direction, mine, t), 0);
    kern::NurbsSurface reference;
    ASSERT_TRUE(kern::ReferenceInsertSurfaceKnot(nurbtest::KernelNet(source), direction, t, reference).ok());
    nurbtest::ExpectSameNet(mine, reference, 1e-9);
    const NurbKnotDir& other = mine.Dir(1 - direction);
    // No tolerance here: inserting in one direction must leave the knots of the other bit for bit
    // as they were.
    EXPECT_EQ(other.knots, source.Dir(1 - direction).knots);
    EXPECT_EQ(direction == 0 ? mine.VCount() : mine.UCount(), direction == 0 ? source.VCount() : source.UCount());
  }
}

// A bicubic-by-quadratic patch cut into equal intervals: n intervals put
// n - 1 knot lines into both directions at k/n; 0 and 1 leave it as it is.
TEST(NurbInsertion, UniformKnotsCutTheDomainIntoEqualIntervals) {
  std::mt19937 rng(31);
  // Four points at degree 3 and three at degree 2 leave no room for inner knots (4 - 3 - 1 = 0 and
  // 3 - 2 - 1 = 0). Whatever lies between the end knots afterwards was therefore inserted.
  const NurbSurfRec patch = nurbtest::RandomNet(rng, 3, 2, 4, 3, false);
  struct Case {
    int intervals;
    std::vector<double> inner;
  };
  // Quarters and halves are exact in binary, which lets the knots be compared with plain equality
  // below.
  const Case cases[] = {{4, {0.25, 0.5, 0.75}}, {2, {0.5}}, {1, {}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intervals);
    NurbSurfRec refined = patch;
    ASSERT_EQ(NURB_SurfInsertUniformKnots(refined, c.intervals), 0);
    for (int direction = 0; direction < 2; ++direction) {
      const NurbKnotDir& before = patch.Dir(direction);
      // The expected vector is the first degree knots, the inserted ones, then the last degree
      // knots. For u and four intervals that is 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1.
      std::vector<double> want(before.knots.begin(), before.knots.begin() + before.degree);
      want.insert(want.end(), c.inner.begin(), c.inner.end());
      want.insert(want.end(), before.knots.end() - before.degree, before.knots.end());
      EXPECT_EQ(refined.Dir(direction).knots, want) << direction;
    }
    // Each inserted knot adds one row or column of points, so four intervals take the patch from 4
    // by 3 to 7 by 6.
    EXPECT_EQ(refined.UCount(), patch.UCount() + static_cast<int>(c.inner.size()));
    EXPECT_EQ(refined.VCount(), patch.VCount() + static_cast<int>(c.inner.size()));
    nurbtest::ExpectSameShape(patch, refined, 1e-9);
  }
}

TEST(NurbInsertion, SurfaceRefusalsLeaveTheRecord) {
  std::mt19937 rng(29);
  NurbSurfRec net = nurbtest::RandomNet(rng, 2, 2, 5, 5, false);
  // A u knot raised to the degree first.
  ASSERT_EQ(NURB_SurfInsertKnot(0, net, 0.5), 0);
  // At degree 2 the second insertion fills the knot at 0.5; a third one is the first refusal in
  // the table.
  ASSERT_EQ(NURB_SurfInsertKnot(0, net, 0.5), 0);
  const NurbSurfRec before = net;
  struct Case {
    const char* name;
    int direction;
    double t;
  };
  for (const Case& c : {Case{"full multiplicity", 0, 0.5}, Case{"outside", 1, 1.5}, Case{"bad direction", 2, 0.5}}) {
    // The surface call answers its refusals with one status, while the curve call tells a full
    // knot from a parameter outside the domain. The net is reused from case to case, so a refusal
    // that changed its u direction would show here.
    EXPECT_EQ(NURB_SurfInsertKnot(c.direction, net, c.t), NurbStatus::kCannotRefine) << c.name;
    EXPECT_EQ(net.u.knots, before.u.knots) << c.name;
    EXPECT_EQ(net.UCount(), before.UCount()) << c.name;
  }
}

TEST(NurbInsertion, ClampEdgeAndTheKnotLog) {
  std::mt19937 rng(31);
  NurbSurfRec net = nurbtest::RandomNet(rng, 3, 3, 6, 6, false);
  // Clamped ends: nothing to insert.
  for (int edge = 0; edge < 4; ++edge) {
    // Each edge gets a fresh copy, so a change made for one edge can't hide behind another.
    NurbSurfRec same = net;
    EXPECT_EQ(NURB_ClampEdge(edge, same), 0) << edge;
    EXPECT_EQ(same.u.knots, net.u.knots);
    EXPECT_EQ(same.v.knots, net.v.knots);
  }
  // An open v start (knots 0, 0.1, 0.2, ...): edge 0 raises the run at the
  // domain's start to the degree, the shape stays.
  net.v.knots = {0, 0.1, 0.2, 0.4, 0.6, 0.8, 0.9, 1};
  // The flags still describe the old knots, so they are marked anew after the vector is replaced.
  // The new vector keeps the length the net needs, 6 + 3 - 1 = 8.
  NURB_MarkKnotRuns(net.v.knots, kNurbRunTolerance, net.v.flags);
  NurbSurfRec clamped = net;
  // The log has to be open before the clamp and is read by closing it; only insertions between the
  // two calls are returned.
  NURB_OpenInsertedKnotLog();
  ASSERT_EQ(NURB_ClampEdge(0, clamped), 0);
  const std::vector<double> logged = NURB_CloseInsertedKnotLog();
  // With short knots the domain starts at index degree - 1 = 2, which is 0.2. It stands there
  // once, so two more bring it to the degree of 3.
  EXPECT_EQ(logged, (std::vector<double>{0.2, 0.2}));
  EXPECT_EQ(clamped.v.knots, (std::vector<double>{0, 0.1, 0.2, 0.2, 0.2, 0.4, 0.6, 0.8, 0.9, 1}));
  for (int i = 0; i <= 4; ++i) {
    Pt3D p, q;
    double w = 0;
    // The v parameter runs from 0.2 to 0.8, the domain of the open vector, not from 0 to 1.
    NURB_SurfacePoint(net, i / 4.0, 0.2 + i * 0.15, &p, &w);
    NURB_SurfacePoint(clamped, i / 4.0, 0.2 + i * 0.15, &q, &w);
    EXPECT_NEAR(NURB_Distance(p, q), 0, 1e-12);
  }
  // No log open: nothing is kept.
  ASSERT_EQ(NURB_SurfInsertKnot(0, clamped, 0.5), 0);
  EXPECT_TRUE(NURB_CloseInsertedKnotLog().empty());
}

TEST(NurbInsertion, AddKnotToAFullVectorRecord) {
  std::mt19937 rng(37);
  NurbSurfRec source = nurbtest::RandomNet(rng, 3, 2, 6, 5, true);
  // A full vector has points + degree + 1 knots, here 6 + 3 + 1 = 10 in u. The flags are marked
  // after it grows so that they match its new length.
  source.u.knots = nurbtest::Full(source.u.knots);
  source.v.knots = nurbtest::Full(source.v.knots);
  NURB_MarkKnotRuns(source.u.knots, kNurbEntityRunTolerance, source.u.flags);
  NURB_MarkKnotRuns(source.v.knots, kNurbEntityRunTolerance, source.v.flags);
  const NurbSurfRec kept = source;
  NurbSurfRec result;
  ASSERT_EQ(NURB_AddKnotToSurfRec(source, 0, 0.37, result), 0);
  EXPECT_EQ(source.u.knots, kept.u.knots);
  EXPECT_EQ(result.UCount(), 7);
  // A full vector must come back full, so one more point gives 7 + 3 + 1 = 11 knots.
  EXPECT_EQ(result.u.KnotCount(), 7 + 3 + 1);
  EXPECT_EQ(result.v.knots, kept.v.knots);
  NurbSurfRec failed;
  EXPECT_EQ(NURB_AddKnotToSurfRec(source, 1, 2.0, failed), NurbStatus::kCannotRefine);
  // A refusal leaves the result record empty instead of holding a half-refined net.
  EXPECT_EQ(failed.UCount(), 0);
}

TEST(NurbElevation, WorkedCurveCases) {
  struct Case {
    const char* name;
    NurbCurveRec curve;
    int breakpoints;
    std::vector<double> knots;
    int count;
  };
  // The breakpoints are the distinct knots, ends included. Raising the degree repeats each of them
  // once more, which keeps the smoothness: 0.5 goes from one to two. The point count follows as
  // knots - degree + 1, for the middle case 10 - 4 + 1 = 7.
  const Case cases[] = {
      {"cubic Bezier", CubicBezier(), 2, {0, 0, 0, 0, 1, 1, 1, 1}, 5},
      {"one inner knot", Curve(3, {{0, 0, 0}, {1, 2, 0}, {2, 3, 1}, {3, 1, 0}, {5, 0, 0}}, {0, 0, 0, 0.5, 1, 1, 1}), 3,
       {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}, 7},
      {"rational arc", RationalQuarterCircle(), 2, {0, 0, 0, 1, 1, 1}, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NURB_CountBreakpoints(c.curve), c.breakpoints) << c.name;
    NurbCurveRec raised;
    ASSERT_EQ(NURB_CurveElevate(c.curve, raised), 0) << c.name;
    EXPECT_EQ(raised.degree, c.curve.degree + 1) << c.name;
    EXPECT_EQ(raised.knots, c.knots) << c.name;
    EXPECT_EQ(raised.Count(), c.count) << c.name;
    ExpectSameShape(c.curve, raised, 1e-12);
  }
  // The arc's points stay on the circle.
  NurbCurveRec raised;
  ASSERT_EQ(NURB_CurveElevate(RationalQuarterCircle(), raised), 0);
  for (double t : {0.1, 0.45, 0.8}) {
    Pt3D p;
    double w = 0;
    NURB_CurvePoint(raised, t, &p, &w);
    // The distance to the origin checks the raised arc against the true circle, independently of
    // the curve it came from.
    EXPECT_NEAR(NURB_Length3(p), 2, 1e-12) << t;
  }
}

TEST(NurbElevation, SurfacesMatchTheLibrary) {
  std::mt19937 rng(41);
  for (int trial = 0; trial < 12; ++trial) {
    const bool rational = trial % 3 == 1;
    const int direction = trial % 2;
    const NurbSurfRec source = nurbtest::RandomNet(rng, 1 + trial % 4, 1 + (trial / 2) % 3, 8, 7, rational);
    NurbSurfRec mine;
    // Only the given direction is raised, and the result goes to a separate record, so the same
    // source can feed the reference.
    ASSERT_EQ(NURB_SurfElevate(direction, source, mine), 0);
    kern::NurbsSurface reference;
    ASSERT_TRUE(kern::ReferenceElevateSurface(nurbtest::KernelNet(source), direction, reference).ok());
    nurbtest::ExpectSameNet(mine, reference, 1e-9);
  }
}

TEST(NurbElevation, RaiseToCubicAndTheDegreeLimits) {
  std::mt19937 rng(43);
  NurbSurfRec bilinear = nurbtest::RandomNet(rng, 1, 1, 3, 2, false);
  const NurbSurfRec flat = bilinear;
  ASSERT_EQ(NURB_RaiseToCubic(bilinear), 0);
  EXPECT_EQ(bilinear.u.degree, 3);
  EXPECT_EQ(bilinear.v.degree, 3);
  // Going from degree 1 to 3 adds two to every knot's multiplicity. In u three distinct knots
  // become nine, so 9 - 3 + 1 = 7 points; v has no inner knot and becomes a single cubic span with
  // 4.
  EXPECT_EQ(bilinear.UCount(), 7);
  EXPECT_EQ(bilinear.VCount(), 4);
  nurbtest::ExpectSameShape(flat, bilinear, 1e-12);
  // Full knot vectors in both directions, as entities give them.
  NurbSurfRec full = flat;
  for (NurbKnotDir* dir : {&full.u, &full.v}) {
    dir->knots = nurbtest::Full(dir->knots);
    NURB_MarkKnotRuns(dir->knots, kNurbRunTolerance, dir->flags);
  }
  ASSERT_EQ(NURB_RaiseToCubic(full), 0);
  // The form of the knot vector is kept: full knots in give full knots out, otherwise equal to the
  // short result.
  EXPECT_EQ(full.u.knots, nurbtest::Full(bilinear.u.knots));
  EXPECT_EQ(full.v.knots, nurbtest::Full(bilinear.v.knots));
  EXPECT_EQ(full.rows.size(), bilinear.rows.size());

  // A curve of degree 22 is refused, a surface of degree 22 is raised.
  std::vector<Pt3D> points;
  for (int i = 0; i < 23; ++i) points.push_back({static_cast<double>(i), std::sin(i * 0.3), 0});
  // Twenty-three points at degree 22 form a single Bezier span, with 23 + 22 - 1 = 44 short knots,
  // half at each end.
  std::vector<double> knots(22, 0.0);
  knots.insert(knots.end(), 22, 1.0);
  NurbCurveRec high = Curve(22, points, knots);
  NurbCurveRec out;
  EXPECT_EQ(NURB_ElevateCurveRec(high, out), -1);
  // The record is cut down to degree 21: one point and weight fewer, and one knot off each end,
  // leaving 22 + 21 - 1 = 42. All parts have to shrink together to stay consistent, and the flags
  // are marked last.
  high.degree = 21;
  high.points.pop_back();
  high.weights.pop_back();
  high.knots.erase(high.knots.begin());
  high.knots.pop_back();
  NURB_MarkKnotRuns(high.knots, kNurbRunTolerance, high.flags);
  EXPECT_EQ(NURB_ElevateCurveRec(high, out), 0);
  EXPECT_EQ(out.degree, 22);

  NurbSurfRec tall = nurbtest::RandomNet(rng, 22, 2, 23, 3, false);
  NurbSurfRec raised;
  // This call raises both directions, so v goes from 2 to 3 as well.
  ASSERT_EQ(NURB_ElevateSurfRec(tall, raised), 0);
  EXPECT_EQ(raised.u.degree, 23);
  EXPECT_EQ(raised.v.degree, 3);
  // Degree 23 is refused even though the u direction alone could be raised.
  tall = nurbtest::RandomNet(rng, 2, 23, 3, 24, false);
  EXPECT_EQ(NURB_ElevateSurfRec(tall, raised), -1);
}

}  // namespace
