// Kernel edges come back as the curve entity that best stands for them:
// lines, circles and arcs, ellipses, B-splines, kernel curves or fits,
// each running along its edge.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>

#include "acis/CurveEdges.h"
#include "acis/ProfileBodies.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "kernel/CurveEval.h"
#include "kernel/FaceQueries.h"
#include "kernel/Isolines.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"

namespace {

// Builds one-edge kernel bodies, converts each edge to a curve entity and compares the two by
// asking the new entity for its own kernel edge. The helpers supply straight, elliptic and spline
// edges, optionally reversed, and the mode decides what a spline becomes. Positions are read at
// parameters running from 0 to 1 along an edge. Each test keeps the source body in scope while its
// edge is used and takes ownership of the entity made.
constexpr double kEdgeToCurveEntityPi = std::numbers::pi;

// The wire exists only to lend its single edge; PieceBody puts that edge in a body of its own,
// which is what the caller receives.
kern::BodyPtr Straight() {
  kern::BodyPtr wire = MakePolylineWire({{2, 0, 0}, {5, 0, 0}}, false), edge;
  EXPECT_TRUE(kern::PieceBody(kern::Edges(*wire).front(), edge).ok());
  return edge;
}

// The major axis vector (2, 0, 0) gives radius 2 and the ratio scales the other radius, so ratio 1
// is a circle and 0.5 gives radii 2 and 1. t0 and t1 are in radians.
kern::BodyPtr OnEllipse(double ratio, double t0, double t1) {
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::EllipseEdge({1, 1, 0}, {0, 0, 1}, {2, 0, 0}, ratio, t0, t1, edge).ok());
  return edge;
}

kern::BodyPtr EdgeToCurveEntitySpline(bool rational) {
  kern::NurbsCurve form;
  form.degree = 3;
  form.rational = rational;
  form.poles = {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 1, 0}, {4, 0, 0}};
  form.weights = {1, rational ? 2.0 : 1.0, 1, 1, 1};
  // Five poles of degree 3 need 5 + 3 + 1 = 9 knots. The fourfold end knots make the curve start
  // and end on its outer poles.
  form.knots = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
  kern::BodyPtr edge;
  EXPECT_TRUE(kern::EdgeFromNurbs(form, edge).ok());
  return edge;
}

// Turns the edge round in place and hands the same body on, so a case can check that the entity
// follows the edge's direction and not that of the geometry beneath it.
kern::BodyPtr Reversed(kern::BodyPtr edge) {
  EXPECT_TRUE(kern::Reverse(*edge).ok());
  return edge;
}

Pt3D EdgeToCurveEntityAt(const kern::Ref& edge, double t) {
  Pt3D p;
  EXPECT_EQ(EvaluateEdgeAt(edge, t, &p, nullptr), 1);
  return p;
}

class EdgeToCurveEntityTest : public curvetest::CurvePairTest {};

TEST_F(EdgeToCurveEntityTest, EachEdgeKindGivesItsEntityKind) {
  // Edges are made by functions so that each body is built inside its own traced loop pass.
  struct Case {
    const char* name;
    std::function<kern::BodyPtr()> edge;
    short mode;
    int kind;
  };
  const Case cases[] = {
      {"straight", Straight, EdgeCurveMode::kKernelCurve, EntKind::kLine},
      {"straight, reversed", [] { return Reversed(Straight()); }, EdgeCurveMode::kFitted, EntKind::kLine},
      {"full circle", [] { return OnEllipse(1, 0, 2 * kEdgeToCurveEntityPi); }, EdgeCurveMode::kKernelCurve, EntKind::kCircle},
      {"arc", [] { return OnEllipse(1, 0.5, 2); }, EdgeCurveMode::kKernelCurve, EntKind::kCircle},
      {"arc, reversed", [] { return Reversed(OnEllipse(1, 0.5, 2)); }, EdgeCurveMode::kKernelCurve, EntKind::kCircle},
      {"full ellipse", [] { return OnEllipse(0.5, 0, 2 * kEdgeToCurveEntityPi); }, EdgeCurveMode::kKernelCurve, EntKind::kEllipse},
      {"elliptic arc", [] { return OnEllipse(0.5, 0.5, 2); }, EdgeCurveMode::kKernelCurve, EntKind::kEllipse},
      {"elliptic arc, reversed", [] { return Reversed(OnEllipse(0.5, 0.5, 2)); }, EdgeCurveMode::kKernelCurve,
       EntKind::kEllipse},
      {"polynomial spline, B-spline wanted", [] { return EdgeToCurveEntitySpline(false); }, EdgeCurveMode::kBSplineOrKernelCurve,
       EntKind::kBSpline},
      {"rational spline, B-spline wanted", [] { return EdgeToCurveEntitySpline(true); }, EdgeCurveMode::kBSplineOrKernelCurve,
       EntKind::kKernelCurve},
      {"spline kept", [] { return EdgeToCurveEntitySpline(false); }, EdgeCurveMode::kKernelCurve, EntKind::kKernelCurve},
      {"spline kept as it is", [] { return EdgeToCurveEntitySpline(true); }, EdgeCurveMode::kKernelCurveKept, EntKind::kKernelCurve},
      {"spline fitted", [] { return EdgeToCurveEntitySpline(true); }, EdgeCurveMode::kFitted, EntKind::kBSpline},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr body = c.edge();
    const kern::Ref edge = kern::Edges(*body).front();
    // A junk non-null pointer shows that the converter writes the result itself; it must never be
    // used before that.
    EntData* made = reinterpret_cast<EntData*>(1);
    ASSERT_EQ(EdgeToCurveEntity(edge, nullptr, c.mode, 3, &made), 1);
    std::unique_ptr<EntData> curve(made);
    EXPECT_EQ(curve->Header.Kind, c.kind);
    // The entity runs along the edge, from its start to its end.
    const kern::Ref back = GetCurveEdge(curve.get());
    ASSERT_FALSE(back.IsNull());
    // Start is compared with start and end with end, so an open edge whose entity ran backwards
    // would fail here.
    EXPECT_NEAR(Pt3DDistance(EdgeToCurveEntityAt(back, 0), EdgeToCurveEntityAt(edge, 0)), 0, 1e-6);
    EXPECT_NEAR(Pt3DDistance(EdgeToCurveEntityAt(back, 1), EdgeToCurveEntityAt(edge, 1)), 0, 1e-6);
    // Inner points are tested by their distance to the edge, not at equal parameters, because a
    // fitted curve may run at a different pace along the same path.
    for (double t : {0.2, 0.37, 0.8}) {
      const Pt3D p = EdgeToCurveEntityAt(back, t);
      kern::Pt foot, tangent;
      double at = 0;
      ASSERT_TRUE(kern::EdgeClosestPoint(edge, {p.x, p.y, p.z}, foot, tangent, at).ok());
      EXPECT_NEAR(Pt3DDistance(p, {foot.x, foot.y, foot.z}), 0, 1e-3) << t;
    }
    // Points lying on the edge do not prove that all of it is covered; equal lengths rule out a
    // piece that is too short or doubles back.
    EXPECT_NEAR(AcisEdgeLength(back), AcisEdgeLength(edge), 1e-3);
  }
}

TEST_F(EdgeToCurveEntityTest, TheTransformPlacesLinesAndConicsButNotSplines) {
  kern::Xform shift;
  // Only the translation is set, so a placed curve starts exactly 4 higher in z than its edge.
  shift.t = {0, 0, 4};
  struct Case {
    const char* name;
    std::function<kern::BodyPtr()> edge;
    // A rise of 0 for the spline means the transform was not applied, so a caller that passes one
    // must place spline results itself.
    double rise;
  };
  const Case cases[] = {
      {"straight", Straight, 4},
      {"arc", [] { return OnEllipse(1, 0.5, 2); }, 4},
      {"spline", [] { return EdgeToCurveEntitySpline(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr body = c.edge();
    const kern::Ref edge = kern::Edges(*body).front();
    EntData* made = nullptr;
    ASSERT_EQ(EdgeToCurveEntity(edge, &shift, EdgeCurveMode::kKernelCurve, 2, &made), 1);
    std::unique_ptr<EntData> curve(made);
    const Pt3D start = EdgeToCurveEntityAt(GetCurveEdge(curve.get()), 0);
    EXPECT_NEAR(start.z - EdgeToCurveEntityAt(edge, 0).z, c.rise, 1e-9);
  }
}

TEST_F(EdgeToCurveEntityTest, NoEdgeGivesNoEntity) {
  EntData* made = reinterpret_cast<EntData*>(1);
  EXPECT_EQ(EdgeToCurveEntity(kern::Ref{}, nullptr, EdgeCurveMode::kKernelCurve, 2, &made), 0);
  // The junk value is overwritten with null even on refusal, so a caller can test the pointer as
  // well as the answer.
  EXPECT_EQ(made, nullptr);
  // The result pointer may itself be null when there is no edge.
  EXPECT_EQ(EdgeToCurveEntity(kern::Ref{}, nullptr, EdgeCurveMode::kKernelCurve, 2, nullptr), 0);
}

}  // namespace
