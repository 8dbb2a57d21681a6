// The curve-edge builders, one table per family: what each kind and
// subtype gives (an edge of which curve kind, where it starts and ends, how
// long it is, and the wire made beside it), the degenerate input that gives
// nothing, and the rules that keep polylines, groups and windings sound.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisReport.h"
#include "acis/CurveEdgeHook.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "kernel/CurveEval.h"
#include "kernel/NurbsCurve.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

using curvetest::Owned;
constexpr double kCurveEdgeBuildersPi = std::numbers::pi;
constexpr int kStraight = 1, kConicKind = 2, kFreeForm = 11;

struct Made {
  short status = 0;
  kern::BodyPtr edge, wire;
};

// Through the hook the bridge calls, which the curve library installs.
Made Build(EntData* entity, short makeWire) {
  Made m;
  m.status = MakeCurveEdgeThroughHook(entity, makeWire, m.edge, m.wire);
  return m;
}

kern::Ref EdgeOf(const kern::BodyPtr& body) { return kern::Edges(*body).front(); }

void ExpectNear(const Pt3D& p, const Pt3D& q, double tol, const std::string& what) {
  EXPECT_NEAR(p.x, q.x, tol) << what;
  EXPECT_NEAR(p.y, q.y, tol) << what;
  EXPECT_NEAR(p.z, q.z, tol) << what;
}

Pt3D P(const kern::Pt& p) { return {p.x, p.y, p.z}; }

// One row: the entity, and what its edge must be (kind 0: no edge).
struct Row {
  const char* name;
  std::function<Owned()> make;
  int kind;
  Pt3D start, end;
  double length;  // below 0: not checked
  double tol = 1e-6;
};

void CheckRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    Owned entity = row.make();
    ASSERT_TRUE(entity) << row.name;
    kern::BodyPtr edge;
    const short status = MakeAcisCurveBody(entity.get(), edge);
    if (row.kind == 0) {
      EXPECT_FALSE(edge) << row.name;
      continue;
    }
    ASSERT_TRUE(edge) << row.name;
    EXPECT_EQ(status, 1) << row.name;
    EXPECT_EQ(edge->Kind(), kern::BodyKind::Edge) << row.name;
    kern::EdgeDescriptor d;
    ASSERT_TRUE(kern::DescribeEdge(EdgeOf(edge), d).ok()) << row.name;
    EXPECT_EQ(d.curveKind, row.kind) << row.name;
    ExpectNear(P(d.start), row.start, row.tol, std::string(row.name) + " start");
    ExpectNear(P(d.end), row.end, row.tol, std::string(row.name) + " end");
    if (row.length >= 0) {
      EXPECT_NEAR(d.length, row.length, row.tol * std::fmax(1.0, row.length)) << row.name;
    }
    // The wire asked for beside holds the same one edge.
    Made withWire = Build(entity.get(), 1);
    ASSERT_TRUE(withWire.edge && withWire.wire) << row.name;
    EXPECT_EQ(kern::Edges(*withWire.wire).size(), 1u) << row.name;
  }
}

template <class T>
Owned CurveEdgeBuildersRegenerated(std::unique_ptr<T> e) {
  e->Regenerate();
  return e;
}

// A B-spline of the subtype on exactly these defining points.
Owned Spline(std::uint8_t subType, std::vector<Pt3D> points) {
  auto spline = std::make_unique<BSplClass>();
  spline->Header.SetSubType(subType);
  spline->AssignPoints(points.data(), static_cast<int>(points.size()));
  return CurveEdgeBuildersRegenerated(std::move(spline));
}

// A Bezier chain through the points as the curve makes one (its two slope
// handles after them).
Owned Chain(std::vector<Pt3D> points) {
  return CurveEdgeBuildersRegenerated(std::unique_ptr<BSplClass>(
      BSplClass::ConstructFromPoints(points.data(), static_cast<int>(points.size()), BSplSubType::kBezierChain)));
}

Owned Ellipse(std::uint8_t subType, std::vector<Pt3D> points, double start, double end) {
  auto e = std::make_unique<EllipseClass>();
  e->Header.SetSubType(subType);
  e->SetStartAngle(start);
  e->SetEndAngle(end);
  e->AssignPoints(points.data(), static_cast<int>(points.size()));
  return CurveEdgeBuildersRegenerated(std::move(e));
}

// The parabola (Rho 0.75) from (0, 0) to (4, 0) whose end tangents meet at
// (2, 2).
Owned Parabola() {
  auto conic = std::make_unique<ConicClass>();
  conic->Header.SetSubType(ConicSubType::kThreePoints);
  conic->SetRho(0.75);
  const Pt3D pts[3] = {{0, 0, 0}, {4, 0, 0}, {2, 2, 0}};
  conic->AssignPoints(pts, 3);
  return CurveEdgeBuildersRegenerated(std::move(conic));
}

// A winding kernel curve: pitch A, diameter B, taper C, height D about the
// z axis from the origin, starting along x.
std::unique_ptr<ACurveClass> Winding(double a, double b, double c, double d) {
  auto curve = std::make_unique<ACurveClass>();
  curve->Header.SetSubType(ACurveSubType::kHelix);
  curve->R1 = a, curve->R2 = b, curve->R3 = c, curve->R4 = d;
  curve->S1 = 1;
  const Pt3D points[3] = {{0, 0, 0}, {0, 0, 1}, {b / 2, 0, 0}};
  curve->AssignPoints(points, 3);
  return curve;
}

class CurveEdgeBuilders : public curvetest::CurvePairTest {
 protected:
  void SetUp() override {
    CurvePairTest::SetUp();
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
    AcisSetErrorReporting(0);
  }
  void TearDown() override {
    AcisSetErrorReporting(1);
    if (context_) globals = nullptr;
  }
  std::unique_ptr<AppContext> context_;
};

TEST_F(CurveEdgeBuilders, LinesPointsAndOtherKinds) {
  CheckRows({
      {"line", [] { return curvetest::Line({0, 0, 0}, {3, 4, 0}); }, kStraight, {0, 0, 0}, {3, 4, 0}, 5},
      {"ends within 1e-6", [] { return curvetest::Line({1, 1, 1}, {1 + 5e-7, 1, 1 - 5e-7}); }, 0, {}, {}, -1},
      {"polyline: wires only", [] { return curvetest::Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}); }, 0, {}, {}, -1},
      {"text", [] {
         auto e = std::make_unique<EntData>();
         e->Header.Kind = EntKind::kText;
         return e;
       }, 0, {}, {}, -1},
  });
  // A point the kernel takes answers 1 and hands out nothing.
  Owned point = curvetest::PointEntity({1, 2, 3});
  kern::BodyPtr edge;
  EXPECT_EQ(MakeAcisCurveBody(point.get(), edge), 1);
  EXPECT_FALSE(edge);
}

TEST_F(CurveEdgeBuilders, PolylineWires) {
  struct Case {
    const char* name;
    std::vector<Pt3D> points;
    short close;
    int edges;  // 0: no wire
    Pt3D last;
  };
  const double d = 0.6e-5;  // each step below the 1e-5 that drops a point
  const std::vector<Case> cases = {
      {"open", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0, 2, {1, 1, 0}},
      // Creeping points: every neighbour is close, but the third is far
      // enough from the first kept one.
      {"creeping", {{0, 0, 0}, {d, 0, 0}, {2 * d, 0, 0}}, 0, 1, {2 * d, 0, 0}},
      {"repeat dropped", {{0, 0, 0}, {1, 0, 0}, {1 + 1e-6, 0, 0}, {1, 1, 0}}, 0, 2, {1, 1, 0}},
      // Closing adds the way back and keeps the last corner.
      {"closed", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1, 3, {0, 0, 0}},
      {"closed, already back", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1e-6}}, 1, 3, {0, 0, 1e-6}},
      {"one point", {{0, 0, 0}}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    kern::BodyPtr wire;
    const short done = MakeAcisPolylineWire(c.points.data(), static_cast<int>(c.points.size()), c.close, wire);
    if (c.edges == 0) {
      EXPECT_FALSE(done || wire) << c.name;
      continue;
    }
    ASSERT_TRUE(done && wire) << c.name;
    const std::vector<kern::Ref> edges = kern::Edges(*wire);
    ASSERT_EQ(static_cast<int>(edges.size()), c.edges) << c.name;
    kern::EdgeDescriptor last;
    ASSERT_TRUE(kern::DescribeEdge(edges.back(), last).ok());
    const bool forward = Pt3DDistance(P(last.end), c.last) < Pt3DDistance(P(last.start), c.last);
    ExpectNear(forward ? P(last.end) : P(last.start), c.last, 1e-12, c.name);
  }
  // Lines of more than two points give wires only: all points in order, or
  // separate segments for subtype 2.
  Owned chain = curvetest::Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  Made wire = Build(chain.get(), 1);
  ASSERT_TRUE(wire.wire);
  EXPECT_FALSE(wire.edge);
  EXPECT_EQ(kern::Edges(*wire.wire).size(), 2u);
  Owned segments = curvetest::Polyline({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}});
  segments->Header.SetSubType(2);
  Made apart = Build(segments.get(), 1);
  ASSERT_TRUE(apart.wire);
  EXPECT_EQ(kern::Edges(*apart.wire).size(), 2u);
  EXPECT_EQ(kern::Wires(*apart.wire).size(), 2u);
}

TEST_F(CurveEdgeBuilders, GroupsOfAnySize) {
  constexpr int kMembers = 250;
  GroupClass group;
  std::vector<Owned> lines;
  for (int i = 0; i < kMembers; ++i) {
    lines.push_back(curvetest::Line({static_cast<double>(i), 0, 0}, {i + 1.0, 0, 0}));
    group.AddMember(lines.back().get());
  }
  Made made = Build(&group, 1);
  ASSERT_TRUE(made.edge && made.wire);
  EXPECT_EQ(static_cast<int>(kern::Edges(*made.wire).size()), kMembers);
  kern::EdgeDescriptor first;
  ASSERT_TRUE(kern::DescribeEdge(EdgeOf(made.edge), first).ok());
  ExpectNear(P(first.start), {0, 0, 0}, 1e-12, "first member");
}

TEST_F(CurveEdgeBuilders, CirclesConicsAndEllipses) {
  const Pt3D a{0, 0, 0}, b{6, 0, 0}, c{6, 4, 0};  // three corners of the parallelogram
  const Pt3D midBC{6, 2, 0};
  CheckRows({
      {"circle", [] { return curvetest::Circle({1, 1, 0}, 2); }, kConicKind, {3, 1, 0}, {3, 1, 0}, 4 * kCurveEdgeBuildersPi},
      {"arc", [] { return curvetest::Arc({0, 0, 0}, 2, 0, 90); }, kConicKind, {2, 0, 0}, {0, 2, 0}, kCurveEdgeBuildersPi},
      {"conic", Parabola, kFreeForm, {0, 0, 0}, {4, 0, 0}, -1},
      {"ellipse by axes", [] {
         return Owned(new EllipseClass(Pt3D{0, 0, 0}, Pt3D{3, 0, 0}, Pt3D{0, 0, 1}, 0.5, 0, 90, 1));
       }, kConicKind, {3, 0, 0}, {0, 1.5, 0}, -1},
      // Inscribed in a parallelogram: four conic quarters as one B-spline
      // from the midpoint of side BC.
      {"ellipse in corners", [=] { return Ellipse(EllipseSubType::kThreeCorners, {a, b, c}, 0, 360); }, kFreeForm,
       midBC, midBC, -1, 1e-6},
  });
  // The parabola's shoulder lies halfway from the chord's middle to the apex.
  Owned conic = Parabola();
  kern::BodyPtr edge;
  ASSERT_EQ(MakeAcisCurveBody(conic.get(), edge), 1);
  kern::Pt foot, tangent;
  double t = 0;
  ASSERT_TRUE(kern::EdgeClosestPoint(EdgeOf(edge), {2, 1, 0}, foot, tangent, t).ok());
  ExpectNear(P(foot), {2, 1, 0}, 1e-9, "shoulder");
}

TEST_F(CurveEdgeBuilders, EllipseQuartersFollowTheEllipse) {
  // The parallelogram of a 3 x 2 ellipse at (3, 2): its edge lies on the
  // ellipse everywhere (the quarters' shape value is near that of a true
  // ellipse), runs at constant speed, and a part keeps the entity's ends.
  Owned whole = Ellipse(EllipseSubType::kThreeCorners, {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}}, 0, 360);
  Owned part = Ellipse(EllipseSubType::kThreeCorners, {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}}, 30, 200);
  for (EntData* e : {whole.get(), part.get()}) {
    kern::BodyPtr edge;
    ASSERT_EQ(MakeAcisCurveBody(e, edge), 1);
    double length = 0;
    ASSERT_TRUE(kern::EdgeLength(EdgeOf(edge), length).ok());
    for (int i = 0; i <= 8; ++i) {
      kern::Pt p, d, k;
      ASSERT_TRUE(kern::EdgeDerivatives(EdgeOf(edge), i / 8.0, p, d, k).ok());
      const double level = std::pow((p.x - 3) / 3, 2) + std::pow((p.y - 2) / 2, 2);
      EXPECT_NEAR(level, 1, 2e-3) << i;
      EXPECT_NEAR(std::hypot(d.x, d.y, d.z), length, 2e-3 * length) << i;
    }
  }
  auto* arc = dynamic_cast<EllipseClass*>(part.get());
  kern::BodyPtr edge;
  ASSERT_EQ(MakeAcisCurveBody(arc, edge), 1);
  kern::EdgeDescriptor d;
  ASSERT_TRUE(kern::DescribeEdge(EdgeOf(edge), d).ok());
  Pt3D start, end;
  arc->Evaluate(0, 0.0, &start, nullptr);
  arc->Evaluate(0, 1.0, &end, nullptr);
  ExpectNear(P(d.start), start, 2e-3, "part start");
  ExpectNear(P(d.end), end, 2e-3, "part end");
}

// A curve read from a file holds no edge until it is asked for one: the
// kernel's answers then come from the edge its builder makes.
TEST_F(CurveEdgeBuilders, CurvesWithoutAnEdgeMakeOneWhenAsked) {
  struct Case {
    const char* name;
    std::function<Owned()> make;
    Pt3D probe, foot;
  };
  const std::vector<Case> cases = {
      {"ellipse in corners", [] { return Ellipse(EllipseSubType::kThreeCorners, {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}}, 0, 360); },
       {7, 2, 0}, {6, 2, 0}},
      {"conic", Parabola, {2, 3, 0}, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    Owned entity = c.make();
    auto* curve = dynamic_cast<CurveClass*>(entity.get());
    curve->ReleaseKernelEntity();
    ASSERT_EQ(curve->kernelEntity, nullptr) << c.name;
    Pt3D foot;
    double t = 0;
    ASSERT_EQ(curve->ClosestPoint(0, c.probe, &foot, nullptr, &t), 1) << c.name;
    ExpectNear(foot, c.foot, 1e-3, c.name);
    EXPECT_NE(curve->kernelEntity, nullptr) << c.name;
  }
}

TEST_F(CurveEdgeBuilders, SplinesByForm) {
  const std::vector<Pt3D> p = {{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0},
                               {4, -2, 0}, {5, -2, 0}, {6, 0, 0}, {7, 1, 0}};
  const auto first = [&](int n) { return std::vector<Pt3D>(p.begin(), p.begin() + n); };
  CheckRows({
      {"Bezier of 4 points: one span", [&] { return Chain(first(4)); }, kFreeForm, p[0],
       p[3], -1},
      {"Bezier of 7 points: two spans", [&] { return Chain(first(7)); }, kFreeForm, p[0],
       p[6], -1},
      {"Bezier of 8 points: the eighth ignored", [&] { return Chain(first(8)); },
       kFreeForm, p[0], p[6], -1},
      {"Bezier of 3 points: nothing", [&] { return Chain(first(3)); }, 0, {}, {}, -1},
      {"control points", [&] { return Spline(BSplSubType::kControlPoints, first(5)); }, kFreeForm, p[0], p[4], -1},
      {"through points", [&] { return Spline(BSplSubType::kThrough, first(6)); }, kFreeForm, p[0], p[3], -1},
      {"spline of two points", [&] {
         return Owned(SplineClass::ConstructFromPoints(first(2).data(), 2));
       }, kFreeForm, p[0], p[1], -1},
  });
  // Five control points without stored knots: the clamped uniform cubic.
  Owned five = Spline(BSplSubType::kControlPoints, first(5));
  kern::BodyPtr edge;
  ASSERT_EQ(MakeAcisCurveBody(five.get(), edge), 1);
  kern::NurbsCurve form;
  ASSERT_TRUE(kern::NurbsOfEdge(EdgeOf(edge), form).ok());
  EXPECT_EQ(form.degree, 3);
  ASSERT_EQ(form.knots.size(), 9u);
  const double expected[9] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
  for (int i = 0; i < 9; ++i)
    EXPECT_NEAR((form.knots[i] - form.knots.front()) / (form.knots.back() - form.knots.front()), expected[i], 1e-12);
}

TEST_F(CurveEdgeBuilders, WindingsBySize) {
  const double springTop = 3 + 10 * std::tan(5 * kCurveEdgeBuildersPi / 180);
  CheckRows({
      // Five turns of radius 3 up to height 10.
      {"helix", [] { return CurveEdgeBuildersRegenerated(Winding(2, 6, 0, 10)); }, kFreeForm, {3, 0, 0}, {3, 0, 10},
       5 * std::hypot(6 * kCurveEdgeBuildersPi, 2), 1e-5},
      // Flat: two turns out from radius 2 (the width) to 6 (half the diameter).
      {"spiral", [] { return CurveEdgeBuildersRegenerated(Winding(2, 12, 0, 0)); }, kFreeForm, {2, 0, 0}, {6, 0, 0}, -1, 1e-6},
      {"spring", [] { return CurveEdgeBuildersRegenerated(Winding(2, 6, 5, 10)); }, kFreeForm, {3, 0, 0}, {springTop, 0, 10}, -1,
       1e-5},
      {"spiral too wide for its diameter", [] { return Winding(2, 4, 0, 0); }, 0, {}, {}, -1},
      {"no pitch", [] { return Winding(0, 6, 0, 10); }, 0, {}, {}, -1},
  });
  // Right-handed: counter-clockwise about the axis while rising.
  Owned helix = CurveEdgeBuildersRegenerated(Winding(2, 6, 0, 10));
  kern::BodyPtr edge;
  ASSERT_EQ(MakeAcisCurveBody(helix.get(), edge), 1);
  kern::Pt p, d, k;
  ASSERT_TRUE(kern::EdgeDerivatives(EdgeOf(edge), 0.01, p, d, k).ok());
  EXPECT_GT(p.y, 0);
  EXPECT_NEAR(std::hypot(p.x, p.y), 3, 1e-6);
}

TEST_F(CurveEdgeBuilders, WindingsGiveTheEscSwitchBack) {
  for (const std::uint8_t before : {0, 1}) {
    for (const double diameter : {12.0, 4.0}) {  // one made, one refused
      globals->EscapePollEnabled = before;
      auto spiral = Winding(2, diameter, 0, 0);
      kern::BodyPtr edge, wire;
      MakeAcisHelixEdge(spiral.get(), 0, edge, wire);
      EXPECT_EQ(globals->EscapePollEnabled, before) << diameter;
    }
  }
  globals->EscapePollEnabled = 1;
}

TEST_F(CurveEdgeBuilders, KernelCurvesBySource) {
  // A cubic through points makes its wire only when asked.
  auto cubic = std::make_unique<ACurveClass>();
  cubic->Header.SetSubType(ACurveSubType::kInterpolated);
  const Pt3D through[5] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {0, 1, 0}, {3, 0, 0}};
  cubic->AssignPoints(through, 5);
  Made bare = Build(cubic.get(), 0);
  EXPECT_TRUE(bare.edge);
  EXPECT_FALSE(bare.wire);
  Made wired = Build(cubic.get(), 1);
  EXPECT_TRUE(wired.edge && wired.wire);

  // A damaged record gives no edge.
  NurbData record;
  record.degree = 3;
  record.controlPoints = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  record.weights.assign(4, 1.0);
  record.knots = {0, 0, 0, 0, 1, 1, 1, 1};
  std::unique_ptr<ACurveClass> fromData(ACurveClass::ConstructFromData(record));
  ASSERT_TRUE(fromData);
  EXPECT_TRUE(Build(fromData.get(), 0).edge);
  fromData->nurbData->knots = {0, 0, 1, 0.5, 1, 1, 1, 1};
  EXPECT_FALSE(Build(fromData.get(), 0).edge);

  // A kept kernel curve hands out a copy, never its own edge.
  auto kept = std::make_unique<ACurveClass>();
  Owned line = curvetest::Line({0, 0, 0}, {2, 0, 0});
  Made lineEdge = Build(line.get(), 0);
  ASSERT_TRUE(lineEdge.edge);
  kern::Body* own = lineEdge.edge.release();
  ReplaceAcisEntity(kept.get(), own, 0);
  Made copy = Build(kept.get(), 1);
  ASSERT_TRUE(copy.edge && copy.wire);
  EXPECT_NE(copy.edge.get(), own);
  EXPECT_NE(copy.wire.get(), own);
  EXPECT_EQ(GetAcisEntity(kept.get()), own);

  // An edge taken from a body without a link to it gives nothing.
  auto linked = std::make_unique<ACurveClass>();
  linked->Header.SetSubType(ACurveSubType::kSolidEdge);
  linked->PId = 7;
  EXPECT_FALSE(Build(linked.get(), 0).edge);
}

}  // namespace
