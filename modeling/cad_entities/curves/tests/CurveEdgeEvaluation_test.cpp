// The kernel edge of a curve entity, made and bound when first asked for,
// and what is read from it: points and derivatives on its working range,
// curvature, lengths, the start of a wire, and its NURBS form.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/CurveEdges.h"
#include "acis/KernelWorkFlags.h"
#include "acis/ProfileBodies.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "kernel/Attributes.h"
#include "kernel/CurveEval.h"
#include "kernel/FaceQueries.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"

namespace {

using curvetest::Circle;
using curvetest::Line;
using curvetest::Owned;
using curvetest::Through;

constexpr double kCurveEdgeEvaluationPi = std::numbers::pi;

bool Same(const Pt3D& a, const Pt3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A kernel curve entity holding the edge.
Owned KernelCurve(kern::BodyPtr edge) {
  auto curve = std::make_unique<ACurveClass>();
  // release() gives up the pointer, so from here on the entity holds the body and the BodyPtr is
  // empty.
  ReplaceAcisEntity(curve.get(), edge.release(), 0);
  return curve;
}

// A degree 1 spline with knots from 0 to 1, so its derivative is the plain difference b - a. Later
// tests rely on this, for example when a line of length 10 along y must answer (0, 10, 0).
kern::BodyPtr LineEdge(const Pt3D& a, const Pt3D& b) {
  kern::NurbsCurve form;
  form.degree = 1;
  form.poles = {{a.x, a.y, a.z}, {b.x, b.y, b.z}};
  form.knots = {0, 0, 1, 1};
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::EdgeFromNurbs(form, edge).ok());
  return edge;
}

// An edge on a straight line.
kern::BodyPtr StraightEdge(const Pt3D& a, const Pt3D& b) {
  // The two-point wire holds a single edge. The wire is destroyed on return, so that edge is first
  // taken out into a body of its own.
  kern::BodyPtr wire = MakePolylineWire({a, b}, false), edge;
  EXPECT_TRUE(kern::PieceBody(kern::Edges(*wire).front(), edge).ok());
  return edge;
}

class CurveEdgeEvaluation : public curvetest::CurvePairTest {};

TEST_F(CurveEdgeEvaluation, ACurveWithoutAnEdgeIsGivenOneWhenFirstAsked) {
  Owned line = Line({0, 0, 0}, {4, 0, 0});
  auto* own = dynamic_cast<CurveClass*>(line.get());
  ASSERT_EQ(own->kernelEntity, nullptr);
  const kern::Ref edge = GetCurveEdge(line.get());
  ASSERT_EQ(edge.kind, kern::RefKind::Edge);
  EXPECT_EQ(edge.owner, own->kernelEntity) << "the edge stays bound to the curve";
  EXPECT_EQ(GetCurveEdge(line.get()).owner, own->kernelEntity) << "and is not made twice";
  EXPECT_NEAR(AcisEdgeLength(edge), 4, 1e-9);

  ACurveClass bare;
  EXPECT_TRUE(GetCurveEdge(&bare).IsNull()) << "a kernel curve has nothing to make its edge from";
  EXPECT_TRUE(GetCurveEdge(nullptr).IsNull());
}

TEST_F(CurveEdgeEvaluation, ACircleAnswersAsWorkedOutByHand) {
  const Pt3D centre{1, 1, 0};
  Owned circle = Circle(centre, 2);
  for (double t : {0.0, 0.3, 0.75}) {
    SCOPED_TRACE(t);
    Pt3D p, d1, d2, k;
    ASSERT_EQ(EvaluateCurveEntityDerivs(circle.get(), t, &p, &d1, &d2), 1);
    EXPECT_NEAR(Pt3DDistance(p, centre), 2, 1e-9);
    // On the angle: speed 2 across the radius, acceleration 2 to the centre.
    EXPECT_NEAR(d1.Length(), 2, 1e-9);
    EXPECT_NEAR(Pt3DDot(d1, p - centre), 0, 1e-9);
    EXPECT_NEAR(Pt3DDistance(p + d2, centre), 0, 1e-9);
    ASSERT_EQ(EvaluateCurveEntity(circle.get(), t, &p, &k), 1);
    EXPECT_NEAR(k.Length(), 0.5, 1e-9);
    // The curvature vector has length 1 / r = 0.5, so scaling it by r squared = 4 gives a step of
    // 2, exactly the radius, from the point to the centre.
    EXPECT_NEAR(Pt3DDistance(p + 4.0 * k, centre), 0, 1e-9) << "the curvature vector points to the centre";
    Pt3D q, d;
    // By now p was last written by the curvature evaluator and d1 by the derivative evaluator, so
    // the two checks below tie three evaluators together. A derivative taken over the 0 to 1
    // fraction of the circle would be 4 pi long instead of 2.
    ASSERT_EQ(EvaluateCurveEntityAt(circle.get(), t, &q, &d), 1);
    EXPECT_NEAR(Pt3DDistance(q, p), 0, 1e-12);
    EXPECT_NEAR(Pt3DDistance(d, d1), 0, 1e-12);
  }
  EXPECT_NEAR(AcisEdgeLength(GetCurveEdge(circle.get())), 4 * kCurveEdgeEvaluationPi, 1e-6);
}

TEST_F(CurveEdgeEvaluation, AReversedEdgeRunsFromItsCurvesEnd) {
  kern::BodyPtr edge = LineEdge({2, 0, 0}, {5, 0, 0});
  ASSERT_TRUE(kern::Reverse(*edge).ok());
  Owned curve = KernelCurve(std::move(edge));
  Pt3D p, d;
  // Reversal swaps the ends and flips the direction: the line from x = 2 to x = 5 now starts at 5,
  // and its derivative is 2 - 5 = -3.
  ASSERT_EQ(EvaluateCurveEntityAt(curve.get(), 0, &p, &d), 1);
  EXPECT_NEAR(Pt3DDistance(p, {5, 0, 0}), 0, 1e-12);
  EXPECT_NEAR(Pt3DDistance(d, {-3, 0, 0}), 0, 1e-12);
  NurbData record;
  ASSERT_EQ(CurveEntityToNurbData(curve.get(), &record, 0), 1);
  // The reversed curve is written with its parameter negated, so the range 0 to 1 becomes -1 to 0
  // and still increases.
  EXPECT_DOUBLE_EQ(record.paramStart, -1);
  EXPECT_DOUBLE_EQ(record.paramEnd, 0);
  EXPECT_NEAR(Pt3DDistance(record.controlPoints.front(), {5, 0, 0}), 0, 1e-12);
}

// Nothing is kept from one evaluation to the next: a curve whose body was
// moved answers where it is now.
TEST_F(CurveEdgeEvaluation, AMovedCurveAnswersWhereItIsNow) {
  Owned curve = KernelCurve(LineEdge({0, 0, 0}, {1, 0, 0}));
  Pt3D p;
  // This first evaluation gives a remembered position the chance to form. The body is then moved
  // directly, with no call on the curve entity to announce it.
  ASSERT_EQ(EvaluateCurveEntityAt(curve.get(), 1, &p, nullptr), 1);
  EXPECT_NEAR(Pt3DDistance(p, {1, 0, 0}), 0, 1e-12);
  kern::Xform shift;
  shift.t = {0, 5, 0};
  ASSERT_TRUE(kern::Transform(*GetAcisEntity(curve.get()), shift).ok());
  ASSERT_EQ(EvaluateCurveEntityAt(curve.get(), 1, &p, nullptr), 1);
  EXPECT_NEAR(Pt3DDistance(p, {1, 5, 0}), 0, 1e-12);
}

TEST_F(CurveEdgeEvaluation, NoAnswerClearsTheOuts) {
  ACurveClass bare;
  const Pt3D set{7, 7, 7}, zero{0, 0, 0};
  Pt3D p = set, d1 = set, d2 = set;
  EXPECT_EQ(EvaluateEdgeAt(kern::Ref{}, 0.5, &p, &d1), 0);
  EXPECT_TRUE(Same(p, zero));
  EXPECT_TRUE(Same(d1, zero));
  p = d1 = set;
  EXPECT_EQ(EvaluateCurveEntityDerivs(&bare, 0.5, &p, &d1, &d2), 0);
  EXPECT_TRUE(Same(p, zero));
  EXPECT_TRUE(Same(d1, zero));
  EXPECT_TRUE(Same(d2, zero));
  // The curvature evaluator leaves its outs alone when there is no edge.
  p = set;
  EXPECT_EQ(EvaluateCurveEntity(&bare, 0.5, &p, nullptr), 0);
  EXPECT_TRUE(Same(p, set));
  // A stale edge: the body has changed since the edge was taken.
  kern::BodyPtr body = LineEdge({0, 0, 0}, {1, 0, 0});
  // The reference is taken before the reversal and no longer matches the body afterwards. It is
  // answered like a null edge, with status 0, cleared outs and length 0, so code that changes a
  // body has to take its edges again.
  const kern::Ref stale = kern::Edges(*body).front();
  ASSERT_TRUE(kern::Reverse(*body).ok());
  p = d1 = set;
  EXPECT_EQ(EvaluateEdgeAt(stale, 0.5, &p, &d1), 0);
  EXPECT_TRUE(Same(p, zero));
  EXPECT_EQ(AcisEdgeLength(stale), 0);
}

TEST_F(CurveEdgeEvaluation, EvaluationGivesTheInterruptSwitchBackAsItFoundIt) {
  Owned line = Line({0, 0, 0}, {1, 0, 0});
  AppContext context;
  AppContext* const kept = globals;
  // The local context serves only when none is installed. The loop uses EXPECT because an ASSERT
  // returning early would skip the restore at the end and could leave globals pointing at a dead
  // stack object.
  if (!globals) globals = &context;
  for (std::uint8_t before : {0, 1}) {
    globals->EscapePollEnabled = before;
    Pt3D p;
    EXPECT_EQ(EvaluateCurveEntityAt(line.get(), 0.5, &p, nullptr), 1);
    EXPECT_EQ(globals->EscapePollEnabled, before);
  }
  globals->EscapePollEnabled = 1;
  globals = kept;
}

TEST_F(CurveEdgeEvaluation, LengthsByEdgeIdAndTheStartOfAWire) {
  kern::BodyPtr edge = LineEdge({0, 0, 0}, {0, 10, 0});
  ASSERT_TRUE(kern::SetId(kern::Edges(*edge).front(), 7).ok());
  Owned curve = KernelCurve(std::move(edge));
  EXPECT_NEAR(EdgeLengthById(curve.get(), 7), 10, 1e-9);
  EXPECT_EQ(EdgeLengthById(curve.get(), 8), 0) << "no edge carries the id";
  ACurveClass bare;
  EXPECT_EQ(EdgeLengthById(&bare, 7), 0);

  // A body without edges hands over to the edge given.
  kern::BodyPtr point;
  ASSERT_TRUE(kern::PointBody({1, 1, 1}, point).ok());
  Pt3D p, d;
  // The point body has no edge to start from, so the answer comes from the second argument. With a
  // null edge there as well, nothing is left to read and the call returns 0.
  ASSERT_EQ(GetWireStartTangent(point.get(), GetCurveEdge(curve.get()), &p, &d), 1);
  EXPECT_NEAR(Pt3DDistance(p, {0, 0, 0}), 0, 1e-12);
  EXPECT_NEAR(Pt3DDistance(d, {0, 10, 0}), 0, 1e-12);
  EXPECT_EQ(GetWireStartTangent(point.get(), kern::Ref{}, &p, &d), 0);
}

// Curves of every kind read out as NURBS make the same curve again.
TEST_F(CurveEdgeEvaluation, NurbsFormsMakeTheSameCurveAgain) {
  kern::NurbsCurve rational;
  rational.degree = 2;
  rational.rational = true;
  rational.poles = {{0, 0, 0}, {1, 2, 0}, {3, 1, 1}, {4, 0, 0}};
  rational.weights = {1, 0.5, 2, 1};
  // Four poles at degree 2 need 4 + 2 + 1 = 7 knots. The inner one at 0.4 makes two spans, and the
  // unequal weights make the curve truly rational.
  rational.knots = {0, 0, 0, 0.4, 1, 1, 1};
  kern::BodyPtr rationalEdge;
  ASSERT_TRUE(kern::EdgeFromNurbs(rational, rationalEdge).ok());
  struct Case {
    const char* name;
    Owned curve;
    short rational;
    short spline;  // its edge's curve is a spline of the kernel
  };
  // The line and circle rows show that a NURBS record does not imply a spline edge: both convert,
  // yet neither reports a spline degree. The circle comes out rational because polynomials cannot
  // trace an exact circle.
  Case cases[] = {
      {"straight kernel curve", KernelCurve(StraightEdge({0, 0, 0}, {3, 4, 0})), 0, 0},
      {"circle", Circle({1, 2, 3}, 2), 1, 0},
      {"through points", Through({{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}}), 0, 1},
      {"rational kernel curve", KernelCurve(std::move(rationalEdge)), 1, 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    NurbData record;
    ASSERT_EQ(CurveEntityToNurbData(c.curve.get(), &record, 1), 1);
    EXPECT_EQ(record.rational, c.rational);
    EXPECT_EQ(record.paramStart, record.knots.front());
    EXPECT_EQ(record.paramEnd, record.knots.back());
    kern::BodyPtr again;
    ASSERT_EQ(MakeNurbDataEdge(record, again), 1);
    const kern::Ref edge = kern::Edges(*again).front();
    // The same ends, every point on the old curve, the same length.
    const kern::Ref old = GetCurveEdge(c.curve.get());
    for (double t : {0.0, 1.0}) {
      Pt3D want, got;
      ASSERT_EQ(EvaluateEdgeAt(old, t, &want, nullptr), 1);
      ASSERT_EQ(EvaluateEdgeAt(edge, t, &got, nullptr), 1);
      EXPECT_NEAR(Pt3DDistance(want, got), 0, 1e-9) << t;
    }
    // Inner points are matched by closest foot and not at equal t, because the new edge may run at
    // a different pace: a circle written as a rational spline does not follow the angle evenly.
    // Only the ends have to agree at the same t.
    for (double t : {0.2, 0.5, 0.9}) {
      Pt3D got;
      ASSERT_EQ(EvaluateEdgeAt(edge, t, &got, nullptr), 1);
      kern::Pt foot, tangent;
      double at = 0;
      ASSERT_TRUE(kern::EdgeClosestPoint(old, {got.x, got.y, got.z}, foot, tangent, at).ok());
      EXPECT_NEAR(Pt3DDistance(got, {foot.x, foot.y, foot.z}), 0, 1e-9) << t;
    }
    EXPECT_NEAR(AcisEdgeLength(edge), AcisEdgeLength(old), 1e-6);
    short degree = -1;
    EXPECT_EQ(GetCurveEntityDegree(c.curve.get(), &degree), c.spline);
    EXPECT_EQ(degree, c.spline ? record.degree : 0);
  }
}

TEST_F(CurveEdgeEvaluation, TrimmedRangesAreTheEndKnotsWhereverTheyLie) {
  for (double shift : {20000.0, -20000.0}) {
    SCOPED_TRACE(shift);
    kern::NurbsCurve form;
    form.degree = 1;
    form.poles = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // Three poles at degree 1 take five knots, so a shift of -20000 gives the range -20000 to
    // -19998. Values this far out check that the range is read from the knots and not cut to a
    // window around zero.
    form.knots = {shift, shift, shift + 1, shift + 2, shift + 2};
    kern::BodyPtr edge;
    ASSERT_TRUE(kern::EdgeFromNurbs(form, edge).ok());
    Owned curve = KernelCurve(std::move(edge));
    NurbData record;
    ASSERT_EQ(CurveEntityToNurbData(curve.get(), &record, 1), 1);
    EXPECT_DOUBLE_EQ(record.paramStart, shift);
    EXPECT_DOUBLE_EQ(record.paramEnd, shift + 2);
  }
}

TEST_F(CurveEdgeEvaluation, SplineListsOfAPolynomialCurveLeaveTheWeightsAlone) {
  Owned spline = Through({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
  short degree = 0, rational = 9;
  zolList *poles = nullptr, *knots = nullptr;
  // Marks the weights pointer: a polynomial curve leaves that pointer as it was, so a caller has
  // to set it beforehand and look at rational before using it.
  zolList untouched;
  zolList* weights = &untouched;
  ASSERT_EQ(CurveEntityToSplineLists(spline.get(), &degree, &rational, &poles, &weights, &knots), 1);
  // The caller frees the two lists it is handed. The weights pointer is left out, as it still
  // points at the stack object.
  std::unique_ptr<zolList> ownPoles(poles), ownKnots(knots);
  EXPECT_EQ(rational, 0);
  EXPECT_EQ(weights, &untouched);
  EXPECT_EQ(knots->Count(), poles->Count() + degree + 1);

  // No edge: the outs are cleared.
  ACurveClass bare;
  // The raw pointers still refer to the earlier lists, which ownPoles and ownKnots free, so
  // overwriting them with null leaks nothing.
  degree = rational = 5;
  EXPECT_EQ(CurveEntityToSplineLists(&bare, &degree, &rational, &poles, &weights, &knots), 0);
  EXPECT_EQ(poles, nullptr);
  EXPECT_EQ(knots, nullptr);
  EXPECT_EQ(degree, 0);
}

}  // namespace
