// Matching one bicubic patch to another along their shared edge: G1 by the
// normals along the edge, G2 also by the normal curvature across it; a run
// stopped by its caps still gives a surface; the inputs stay as they were;
// bad input gives a status; the iteration counter reaches the progress hook
// with its counts in the "C" form.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "base/ProgressReport.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SplineFaces.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"
#include "cad_entities/surfaces/nurbs/NurbKnotInsert.h"
#include "cad_entities/surfaces/nurbs/NurbMatch.h"
#include "cad_entities/surfaces/nurbs/NurbMatchEntity.h"
#include "cad_entities/surfaces/nurbs/NurbSurfEntity.h"
#include "cad_entities/surfaces/nurbs/MatchSurfaces.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/surfaces/nurbs/tests/nurb_test_entities.h"
#include "testing/test_env.h"

namespace {

constexpr int kModifiedEdge = 2;  // u at its minimum
constexpr int kTargetEdge = 3;    // u at its maximum
const double kCos1 = std::cos(0.017453292519943295);

// At x = 0 only -0.2 y is left, so the shared edge is a straight line, while the slope across it,
// 0.3 y + 0.5 y y, changes along the edge. A match that tilts the patch by one constant amount
// can't meet it.
double TargetHeight(double x, double y) { return 0.4 * x * x + 0.3 * x * y + 0.5 * x * y * y - 0.2 * y; }

// A bicubic Bezier patch over x in x0 .. x0 + 1, y in 0 .. 1 whose control
// points sit on the height; the modified one leans away from the target
// across the shared edge x = 0.
NurbSurfRec Patch(double x0, double lean, bool warped = false) {
  NurbSurfRec s;
  // The records hold the end knots degree times, not degree + 1 times: 4 control points of degree
  // 3 take 4 + 3 - 1 = 6 knots.
  s.u = {3, {0, 0, 0, 1, 1, 1}, {}};
  s.v = {3, {0, 0, 0, 1, 1, 1}, {}};
  NURB_MarkKnotRuns(s.u.knots, kNurbRunTolerance, s.u.flags);
  NURB_MarkKnotRuns(s.v.knots, kNurbRunTolerance, s.v.flags);
  s.rows.assign(4, std::vector<Pt3D>(4));
  s.weightRows.assign(4, std::vector<double>(4, 1.0));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // Warping spaces the control points at y = 0, 1/9, 4/9, 1 instead of evenly. The edge keeps
      // its shape but not its parameters: at v = 0.5 the warped edge is at y = 1/3, the even one
      // at y = 0.5.
      const double x = x0 + i / 3.0, y = warped ? j * j / 9.0 : j / 3.0;
      // The lean term vanishes at x = 0, so it changes the slope across the shared edge and leaves
      // the edge itself in place.
      s.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = {x, y, TargetHeight(x, y) + lean * x * (1 + y)};
    }
  return s;
}

// The points are (u, v) pairs in the surface's parameter plane, not positions in space: a line of
// constant u with v going from 0 to 1.
NurbCurveRec EdgeLine(double u) { return nurbtest::Curve(1, {{u, 0, 0}, {u, 1, 0}}, {0, 1}); }

Pt3D Vec(const NurbVec4& d) { return {d[0], d[1], d[2]}; }
double Dot(const Pt3D& a, const Pt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

NurbVec4 Derivative(const NurbSurfRec& s, double u, double v, int uOrder, int vOrder) {
  NurbVec4 d{};
  // 4: a vanishing derivative, taken again off the domain's end.
  const int status = NURB_SurfaceDerivative(kModifiedEdge, s, u, v, uOrder, vOrder, &d);
  EXPECT_TRUE(status == 0 || status == 4) << status;
  return d;
}

Pt3D Normal(const NurbSurfRec& s, double u, double v) {
  // The order of the cross product sets the sign. Both patches have u along x and v along y, so
  // their normals point to the same side and can be compared with their sign.
  return NURB_Normalize3(NURB_Cross(Vec(Derivative(s, u, v, 1, 0)), Vec(Derivative(s, u, v, 0, 1))));
}

// The target's v on its edge (u = 1) at the height of the working
// surface's edge point (u = 0) at v; both edges run along y.
double TargetV(const NurbSurfRec& target, const NurbSurfRec& working, double v) {
  Pt3D p, q;
  double w = 1, low = 0, high = 1;
  EXPECT_EQ(NURB_SurfacePoint(working, 0, v, &p, &w), 0);
  // Bisection on y, which rises with v along the target's edge. Sixty halvings take the interval
  // from 1 to below the spacing of doubles near 1, so no tolerance is needed.
  for (int k = 0; k < 60; ++k) {
    const double middle = (low + high) / 2;
    EXPECT_EQ(NURB_SurfacePoint(target, 1, middle, &q, &w), 0);
    (q.y < p.y ? low : high) = middle;
  }
  return (low + high) / 2;
}

// The normal curvature of the target in the direction of the working
// surface's cross derivative at the edge, and the working surface's own.
void CrossCurvatures(const NurbSurfRec& target, const NurbSurfRec& working, double v, double* targetK, double* workingK) {
  const double tv0 = TargetV(target, working, v);
  // The target's normal serves for both curvatures, so their signs agree. The comparison means
  // something only once the tangent planes meet, because the working surface's cross derivative
  // must then lie in the target's plane.
  const Pt3D n = Normal(target, 1, tv0);
  const Pt3D d1 = Vec(Derivative(working, 0, v, 1, 0)), d2 = Vec(Derivative(working, 0, v, 2, 0));
  const Pt3D tu = Vec(Derivative(target, 1, tv0, 1, 0)), tv = Vec(Derivative(target, 1, tv0, 0, 1));
  const double aa = Dot(tu, tu), ab = Dot(tu, tv), bb = Dot(tv, tv), ac = Dot(tu, d1), bc = Dot(tv, d1);
  // Solves d1 = alpha tu + beta tv through the 2 by 2 normal equations; tu and tv must not be
  // parallel or the determinant is zero. If d1 = 2 tu, then ac = 2 aa and bc = 2 ab, which gives
  // alpha = 2 and beta = 0.
  const double alpha = (ac * bb - ab * bc) / (aa * bb - ab * ab), beta = (bc * aa - ac * ab) / (aa * bb - ab * ab);
  // The second fundamental form of the target in the direction d1. Dividing by the squared length
  // of d1 below removes the speed of the parameter: doubling d1 makes both the form and the
  // divisor four times as large.
  const double second = alpha * alpha * Dot(Vec(Derivative(target, 1, tv0, 2, 0)), n) +
                        2 * alpha * beta * Dot(Vec(Derivative(target, 1, tv0, 1, 1)), n) +
                        beta * beta * Dot(Vec(Derivative(target, 1, tv0, 0, 2)), n);
  *targetK = second / Dot(d1, d1);
  *workingK = Dot(d2, n) / Dot(d1, d1);
}

// Signed: both patches run with u rising away from the target's side.
double WorstEdgeCosine(const NurbSurfRec& target, const NurbSurfRec& working) {
  double worst = 1;
  // Takes 21 samples, both corners included. The corresponding target parameter is looked up for
  // each one, since equal v values need not be the same point on the two edges.
  for (int j = 0; j <= 20; ++j) {
    const double v = j / 20.0;
    worst = std::min(worst, Dot(Normal(target, 1, TargetV(target, working, v)), Normal(working, 0, v)));
  }
  return worst;
}

void ExpectSameRecord(const NurbSurfRec& a, const NurbSurfRec& b) {
  // The size checks leave this function on a mismatch, so the loops never index a smaller record.
  // All values are compared exactly, with no tolerance, because an untouched input has no reason
  // to differ even in the last bit.
  ASSERT_EQ(a.UCount(), b.UCount());
  ASSERT_EQ(a.VCount(), b.VCount());
  for (int i = 0; i < a.UCount(); ++i)
    for (int j = 0; j < a.VCount(); ++j) {
      const Pt3D& p = a.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      const Pt3D& q = b.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << i << "," << j;
    }
  EXPECT_EQ(a.weightRows, b.weightRows);
  EXPECT_EQ(a.u.knots, b.u.knots);
  EXPECT_EQ(a.v.knots, b.v.knots);
  EXPECT_EQ(a.rational, b.rational);
}

class NurbMatchTest : public ::testing::Test {
 protected:
  // The caps are shared by all matches, not held by a record. They are lowered here and put back
  // after each test, so a test may set its own caps without affecting the next one.
  void SetUp() override { NURB_SetMatchCaps(20, 20); }
  void TearDown() override { NURB_SetMatchCaps(150, 150); }
  // The target is warped and the modified patch is not, so the match has to pair points by
  // position instead of by equal v.
  NurbSurfRec target_ = Patch(-1, 0, true);
  NurbSurfRec modified_ = Patch(0, 0.6);
  NurbCurveRec targetEdge_ = EdgeLine(1);
  NurbCurveRec modifiedEdge_ = EdgeLine(0);
};

TEST_F(NurbMatchTest, G1AndG2MatchesMeetTheTargetAlongTheEdge) {
  // The patches must start out clearly apart, or a match that did nothing would pass the checks
  // below.
  ASSERT_LT(WorstEdgeCosine(target_, modified_), 0.99);
  const NurbSurfRec targetBefore = target_, modifiedBefore = modified_;
  for (int mode : {kNurbMatchG1, kNurbMatchG2}) {
    NurbSurfRec working;
    ASSERT_EQ(NURB_MatchSurface(mode, {}, modified_, modifiedEdge_, target_, targetEdge_, working), 0) << mode;
    ASSERT_EQ(NURB_CheckSurface(working), 0);
    // Allows 0.02 radians, a little over one degree, between the normals at the worst sample.
    EXPECT_GT(WorstEdgeCosine(target_, working), std::cos(0.02)) << mode;
    // The edge itself stays where it was.
    for (int j = 0; j <= 10; ++j) {
      Pt3D before, after;
      double w = 1;
      ASSERT_EQ(NURB_SurfacePoint(modified_, 0, j / 10.0, &before, &w), 0);
      ASSERT_EQ(NURB_SurfacePoint(working, 0, j / 10.0, &after, &w), 0);
      EXPECT_NEAR(NURB_Distance(before, after), 0, 1e-9);
    }
    // Curvature is checked for G2 only and at the 19 inner samples, leaving out the corners. The
    // tolerance is 3 percent of the target's curvature plus 0.003, so a curvature near zero
    // doesn't ask for an exact match.
    for (int j = 1; j < 20 && mode == kNurbMatchG2; ++j) {
      double targetK = 0, workingK = 0;
      CrossCurvatures(target_, working, j / 20.0, &targetK, &workingK);
      EXPECT_NEAR(workingK, targetK, 0.03 * (std::fabs(targetK) + 0.1)) << j;
    }
    ExpectSameRecord(target_, targetBefore);
    ExpectSameRecord(modified_, modifiedBefore);
  }
}

TEST_F(NurbMatchTest, CapsReachedStillGiveASurface) {
  // One iteration for each stage can't finish the fit, so the run ends on its caps. The status is
  // then not 0, yet working must hold a valid surface, so a caller can't treat every nonzero
  // status as having no result.
  NURB_SetMatchCaps(1, 1);
  NurbSurfRec working;
  const NurbSurfRec modifiedBefore = modified_;
  EXPECT_EQ(NURB_MatchSurface(kNurbMatchG2, {}, modified_, modifiedEdge_, target_, targetEdge_, working),
            NurbMatchStatus::kCapsReached);
  EXPECT_EQ(NURB_CheckSurface(working), 0);
  EXPECT_EQ(working.UCount(), 4);
  ExpectSameRecord(modified_, modifiedBefore);
}

TEST_F(NurbMatchTest, BadInputGivesAStatus) {
  NurbSurfRec working;
  NurbCurveRec flat = modifiedEdge_;
  flat.degree = 0;
  NurbSurfRec short_ = modified_;
  // Only the rows lose an entry; the weight rows and knots still describe four, so the record no
  // longer fits its own counts.
  short_.rows.pop_back();
  NurbCurveRec falling = targetEdge_;
  falling.knots = {1, 0};
  struct Case {
    const char* name;
    int mode;
    const NurbSurfRec* modified;
    const NurbCurveRec* edge;
    const NurbCurveRec* targetEdge;
    int status;
  } cases[] = {
      {"mode 2", 2, &modified_, &modifiedEdge_, &targetEdge_, NurbMatchStatus::kInvalidMode},
      {"degree 0 edge", 0, &modified_, &flat, &targetEdge_, NurbMatchStatus::kNoEdgeParameters},
      {"row missing", 0, &short_, &modifiedEdge_, &targetEdge_, NurbMatchStatus::kNoEdgeParameters},
      {"falling knots", 1, &modified_, &modifiedEdge_, &falling, NurbMatchStatus::kNoEdgeParameters},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NURB_MatchSurface(c.mode, {}, *c.modified, *c.edge, target_, *c.targetEdge, working), c.status) << c.name;
    // A refused call leaves working empty. The same record serves all the cases, so a partial
    // result from one would show up here.
    EXPECT_EQ(working.UCount(), 0) << c.name;
  }
}

TEST_F(NurbMatchTest, EdgesSpansAndInsertedKnots) {
  struct EdgeCase {
    double u, v;
    int edge;
  } edges[] = {{0, 0.5, 2}, {1, 0.5, 3}, {0.5, 0, 0}, {0.5, 1, 1}, {0.2, 0.2, 0}, {0.5, 0.5, 1}};
  for (const EdgeCase& c : edges) {
    int edge = -1;
    // A short line in v centred on the point, even for edges 0 and 1, which it crosses. The point
    // (0.2, 0.2) is equally far from edges 0 and 2 and gives 0; the centre, equally far from all
    // four, gives 1.
    const NurbCurveRec curve = nurbtest::Curve(1, {{c.u, c.v - 0.1, 0}, {c.u, c.v + 0.1, 0}}, {0, 1});
    ASSERT_EQ(NURB_PickEdge(curve, modified_, &edge), 0);
    EXPECT_EQ(edge, c.edge) << c.u << "," << c.v;
  }

  std::vector<int> flags;
  // The flags become {3, 0, 0, 1, 3, 0, 0}, so the spans with any length start at knot 2 (0 to
  // 0.5) and knot 3 (0.5 to 1). Stepping on from 3 therefore comes back to 2.
  NURB_MarkKnotRuns({0, 0, 0, 0.5, 1, 1, 1}, kNurbRunTolerance, flags);
  int span = 2;
  EXPECT_EQ(NURB_NextRefinableSpan(&span, flags, 3, 7), 0);
  EXPECT_EQ(span, 3);
  EXPECT_EQ(NURB_NextRefinableSpan(&span, flags, 3, 7), 0);
  EXPECT_EQ(span, 2) << "wraps round";
  span = 2;
  // With no other span to move to, the answer is 1 instead of 0, which lets a caller tell this
  // from a step that wrapped round.
  EXPECT_EQ(NURB_NextRefinableSpan(&span, modified_.u.flags, 3, 6), 1) << "a single span";
  span = 5;
  EXPECT_EQ(NURB_NextRefinableSpan(&span, flags, 3, 7), 0);
  EXPECT_EQ(span, 5) << "outside the domain: left";

  EXPECT_EQ(NURB_FarFromInsertedKnots(0, {0.505, 0}), 1) << "no log open";
  // From here on inserted knots are recorded. The insertion at 0.5 makes 0.505 too near, while
  // 0.52 still counts as far.
  NURB_OpenInsertedKnotLog();
  NurbSurfRec refined = modified_;
  ASSERT_EQ(NURB_SurfInsertKnot(0, refined, 0.5), 0);
  EXPECT_EQ(NURB_FarFromInsertedKnots(0, {0.505, 0}), 0);
  EXPECT_EQ(NURB_FarFromInsertedKnots(0, {0.52, 0.505}), 1);
  // The first argument picks which of the two parameters is tested: 0 looked at 0.52 above, 2
  // looks at 0.505.
  EXPECT_EQ(NURB_FarFromInsertedKnots(2, {0.52, 0.505}), 0);
  NURB_CloseInsertedKnotLog();
}

std::vector<std::string> gReported;

TEST_F(NurbMatchTest, CounterReachesTheProgressHookInTheCForm) {
  for (const std::string& name : zoltest::TestLocales()) {
    const zoltest::LocaleScope locale(name);
    gReported.clear();
    // The lambda captures nothing and writes to a variable at namespace scope. Other kinds of
    // progress call and null messages are left out, so the first and last entries are counter
    // texts.
    SetProgressHooks({[](std::int16_t kind, const char* message, std::int32_t, std::int32_t, std::int32_t) {
      if (kind == kProgressBusyCursor && message) gReported.emplace_back(message);
    }});
    // A cap of four digits is needed: a locale that groups thousands would turn 1234 into
    // something like 1,234 and fail the exact comparison.
    NURB_SetMatchCaps(1234, 20);
    NurbSurfRec working;
    NURB_MatchSurface(kNurbMatchG2, {}, modified_, modifiedEdge_, target_, targetEdge_, working);
    // Taken off before the assertions, since a failing ASSERT leaves the test at once and would
    // leave the hook installed.
    SetProgressHooks({});
    ASSERT_GE(gReported.size(), 2u) << locale.Name();
    EXPECT_EQ(gReported.front(), "g1 counter (1 / 1234)\n") << locale.Name();
    // A search limited to position 0 is a test for the prefix; the count at which G2 stops is not
    // fixed here.
    EXPECT_EQ(gReported.back().rfind("g2 counter (", 0), 0u) << gReported.back();
    EXPECT_EQ(NURB_MatchCounterText(kNurbMatchG1, 123456789L, 2000000000L), "g1 counter (123456789 / 2000000000)\n")
        << locale.Name();
  }
}

// Entities: the same patches as kernel surfaces.
using nurbtest::Data;
using nurbtest::Read;

// The id of the surface's edge whose parameter curve lies on u = the value.
int EdgeAtU(EntData* surface, double u) {
  std::vector<int> ids;
  CollectTopologyIds(GetAcisEntity(surface), kIdEdges, ids);
  for (int id : ids) {
    NurbSurfRec record;
    NurbCurveRec edge;
    if (NURB_SurfaceFromEntity(surface, id, record, &edge, nullptr) != 1) continue;
    // Both ends have to lie on the value: an edge running along u from 0 to 1 also has one end at
    // u = 0.
    if (std::fabs(edge.points.front().x - u) < 1e-9 && std::fabs(edge.points.back().x - u) < 1e-9) return id;
  }
  return 0;
}

TEST(NurbMatchEntities, MatchSurfaceMakesANewSurfaceAndLeavesItsInputs) {
  ASSERT_EQ(KernelStart(), 1);
  InstallCurveKernelServices();
  ASurfClass target, modified;
  const NurbSurfData targetData = Data(Patch(-1, 0));
  NurbSurfRec bilinear;
  bilinear.u = {1, {0, 1}, {}};
  bilinear.v = {1, {0, 1}, {}};
  NURB_MarkKnotRuns(bilinear.u.knots, kNurbRunTolerance, bilinear.u.flags);
  NURB_MarkKnotRuns(bilinear.v.knots, kNurbRunTolerance, bilinear.v.flags);
  // The u = 0 row lies on the target's edge line, and the other row rises at a different slope, so
  // the surfaces share the edge but not the tangent plane.
  bilinear.rows = {{{0, 0, TargetHeight(0, 0)}, {0, 1, TargetHeight(0, 1)}}, {{1, 0, 0.8}, {1, 1, 1.2}}};
  bilinear.weightRows.assign(2, std::vector<double>(2, 1.0));
  const NurbSurfData modifiedData = Data(bilinear);
  ASSERT_EQ(NurbDataToSurfaceEntity(&targetData, &target), 1);
  ASSERT_EQ(NurbDataToSurfaceEntity(&modifiedData, &modified), 1);
  const int edgeId = EdgeAtU(&modified, 0);
  ASSERT_NE(edgeId, 0);
  EXPECT_EQ(NURB_NearestBoundary(&target, &modified, edgeId), EdgeAtU(&target, 1));
  const NurbSurfRec targetBefore = Read(&target), modifiedBefore = Read(&modified);

  EntData* made = nullptr;
  ASSERT_EQ(NURB_MatchSurfaceEntities(&target, &modified, edgeId, kNurbMatchG1, &made), 1);
  // The caller owns the new surface; the pointer takes it over before any further check can leave
  // the test.
  std::unique_ptr<EntData> result(made);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Header.SubType, ASURF_BODY);
  EXPECT_EQ(NURB_MatchCapG1(), 10);  // 5 x 2 control points
  const NurbSurfRec after = Read(result.get());
  // The bilinear input was degree 1 both ways, so the match raised a copy to cubic while the
  // entity itself stays as read before.
  EXPECT_EQ(after.u.degree, 3);
  EXPECT_EQ(after.v.degree, 3);
  EXPECT_GT(WorstEdgeCosine(targetBefore, after), std::cos(0.02));
  ExpectSameRecord(Read(&target), targetBefore);
  ExpectSameRecord(Read(&modified), modifiedBefore);

  // A marker that is not null and is never dereferenced: it shows that a failed call resets the
  // output instead of leaving the old value.
  made = reinterpret_cast<EntData*>(1);
  EXPECT_EQ(NURB_MatchSurfaceEntities(&target, &modified, 987654, kNurbMatchG1, &made), 0);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(NURB_MatchSurfaceEntities(&target, &modified, edgeId, 7, &made), 0);
  EXPECT_EQ(made, nullptr);
}

// A matched surface linked from the target and the surface it was fitted
// from follows them: it rebuilds to meet the target, and with either input
// gone it fails and keeps its body.
TEST(NurbMatchEntities, AMatchedSurfaceFollowsItsInputs) {
  ASSERT_EQ(KernelStart(), 1);
  InstallCurveKernelServices();
  // Has to come before Regenerate, which reaches the match through the installed builder.
  InstallMatchSurfaceBuilder();
  ASurfClass target, modified, matched;
  const NurbSurfData targetData = Data(Patch(-1, 0));
  const NurbSurfData modifiedData = Data(Patch(0, 0.6));
  ASSERT_EQ(NurbDataToSurfaceEntity(&targetData, &target), 1);
  ASSERT_EQ(NurbDataToSurfaceEntity(&modifiedData, &modified), 1);
  const int edgeId = EdgeAtU(&modified, 0);
  ASSERT_NE(edgeId, 0);
  matched.Header.SetSubType(ASURF_MATCH);
  // The recipe is kept on the matched entity itself: the edge id of the modified surface here and
  // the mode in Options[0]. The two surfaces come in through the links, which differ only in their
  // entity and order, target first.
  matched.RealParams[0] = edgeId;
  matched.Options[0] = kNurbMatchG1;
  LINK_AddLink(&target, &matched, LINK_SURFACE_MATCH, 0, LinkFlag::kDependency);
  LINK_AddLink(&modified, &matched, LINK_SURFACE_MATCH, 0, LinkFlag::kDependency);
  ASSERT_TRUE(matched.Regenerate());
  ASSERT_NE(GetAcisEntity(&matched), nullptr);
  EXPECT_GT(WorstEdgeCosine(Read(&target), Read(&matched)), std::cos(0.02)) << "it meets the target";
  EXPECT_LT(WorstEdgeCosine(Read(&target), Read(&modified)), std::cos(0.02)) << "its source did not";
  // Kept to compare addresses: a failed rebuild must leave this very body in place, not an equal
  // new one.
  const kern::Body* before = GetAcisEntity(&matched);

  matched.RealParams[0] = 987654;
  EXPECT_FALSE(matched.Regenerate()) << "no such edge";
  EXPECT_EQ(GetAcisEntity(&matched), before) << "the body is kept";
  // The valid id is put back first, so that the next failure can come only from the deleted
  // target.
  matched.RealParams[0] = edgeId;
  target.Header.SetDeleted(1);
  EXPECT_FALSE(matched.Regenerate()) << "the target deleted";
  EXPECT_EQ(GetAcisEntity(&matched), before);
  target.Header.SetDeleted(0);
  // The links go while all three entities, locals of this test, still exist.
  LINK_RemoveLinks(&matched, false, false);
}

}  // namespace
