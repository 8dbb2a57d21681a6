// Curve entities from kernel edges: isolines of bodies, circles, arcs and
// ellipses, and the axes that place them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisReport.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "kernel/Isolines.h"
#include "kernel/MassProps.h"
#include "acis/CurveEdges.h"
#include "kernel/FacetBodies.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

// Checks the functions that turn kernel edges into curve entities against lengths, directions and
// areas known in closed form. The fixture starts the kernel and supplies an application context
// where there is none. Inputs are mostly kernel bodies bound to a plain ACurveClass by
// ReplaceAcisEntity; results come back through an out pointer or a zolList, and the test takes
// them over and deletes them. The circle and blend tests switch error reporting off around inputs
// meant to fail and on again afterwards.
class CurvesFromEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    // context_ is filled only when no context existed, so a non-null context_ also tells TearDown
    // that globals belongs to this test.
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
  }
  void TearDown() override {
    // Cleared here because context_ dies with the fixture, after TearDown, and globals would then
    // dangle; a context found at SetUp stays in place.
    if (context_) globals = nullptr;
  }
  // Measures through the bound body first, then through an edge the entity makes for itself, and
  // for circles without either through their own GetLength. A curve with none of these fails the
  // test and counts as 0.
  static double Length(EntData* curve) {
    kern::Body* body = GetAcisEntity(curve);
    // Ellipse entities make their edge when first asked for, instead of a
    // bound body.
    if (auto* own = dynamic_cast<CurveClass*>(curve); own && !body && own->MakeKernelEdge()) body = own->kernelEntity;
    // Circle entities measure themselves.
    if (!body && curve->Header.Kind == EntKind::kCircle) return CurveClass::GetLength(curve);
    if (!body) {
      ADD_FAILURE() << "the curve has no edge";
      return 0;
    }
    // A wire may hold several edges, so the length is the sum over all of them.
    double total = 0;
    for (const kern::Ref& edge : kern::Edges(*body)) {
      double length = 0;
      EXPECT_TRUE(kern::EdgeLength(edge, length).ok());
      total += length;
    }
    return total;
  }
  std::unique_ptr<AppContext> context_;
};

TEST_F(CurvesFromEdges, ArbitraryAxes) {
  struct Case {
    double normal[3];
    Pt3D x, y;
  };
  // The third normal leans 0.01 off z, and its x axis is still world y crossed with the normal:
  // (0, 1, 0) x (0.01, 0, 0.99995) = (0.99995, 0, -0.01), divided by its length k. For the normal
  // along x the expected axis is world z crossed with the normal instead, (0, 0, 1) x (1, 0, 0) =
  // (0, 1, 0).
  const double k = std::hypot(0.99995, 0.01);
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{0.01, 0, 0.99995}, {0.99995 / k, 0, -0.01 / k}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    Pt3D x, y;
    ArbitraryAxes(c.normal, &x, &y);
    EXPECT_NEAR(x.x, c.x.x, 1e-4);
    EXPECT_NEAR(x.y, c.x.y, 1e-4);
    EXPECT_NEAR(x.z, c.x.z, 1e-4);
    EXPECT_NEAR(y.x, c.y.x, 1e-4);
    EXPECT_NEAR(y.y, c.y.y, 1e-4);
    EXPECT_NEAR(y.z, c.y.z, 1e-4);
  }
}

TEST_F(CurvesFromEdges, CirclesArcsAndEllipses) {
  const double up[3] = {0, 0, 1};
  const double pi = std::numbers::pi;
  struct Case {
    const char* name;
    std::function<short(EntData**)> make;
    double length;  // 0: nothing made
    int kind = EntKind::kCircle;
  };
  const double down[3] = {0, 0, -1};
  // Lengths are radius times angle: 2 * 2pi = 4pi for the circle, 2 * pi/2 = pi for the arc about
  // -z. The ellipse has ratio 1, so its quarter is that of a circle of radius 2 and measures
  // exactly pi, yet the entity must still be of the ellipse kind.
  const Case cases[] = {
      {"circle", [&](EntData** out) { return MakeCircleCurve(out, Pt3D(1, 2, 3), up, 2); }, 4 * pi},
      {"half arc", [&](EntData** out) { return MakeArcCurve(out, Pt3D(0, 0, 0), up, 1, 0, pi); }, pi},
      {"arc about -z", [&](EntData** out) { return MakeArcCurve(out, Pt3D(0, 0, 0), down, 2, 0, pi / 2); }, pi},
      {"ellipse arc", [&](EntData** out) { return MakeEllipseCurve(out, Pt3D(), up, Pt3D(2, 0, 0), 1, 0, pi / 2); },
       pi, EntKind::kEllipse},
      {"circle of radius 0", [&](EntData** out) { return MakeCircleCurve(out, Pt3D(), up, 0); }, 0},
      {"ellipse of ratio 0", [&](EntData** out) { return MakeEllipseCurve(out, Pt3D(), up, Pt3D(1, 0, 0), 0, 0, 1); },
       0},
  };
  AcisSetErrorReporting(0);
  for (const Case& c : cases) {
    EntData* curve = nullptr;
    const short made = c.make(&curve);
    // Owned before the first check, so a failed assertion does not leak the curve.
    std::unique_ptr<EntData> owned(curve);
    // The expected length doubles as the expected outcome: 0 means the call must answer 0 and
    // leave the pointer null.
    EXPECT_EQ(made, c.length > 0 ? 1 : 0) << c.name;
    if (c.length == 0) {
      EXPECT_EQ(curve, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(curve, nullptr) << c.name;
    EXPECT_NEAR(Length(curve), c.length, 1e-9) << c.name;
    EXPECT_EQ(curve->Header.Kind, c.kind) << c.name;
  }
  AcisSetErrorReporting(1);
}

TEST_F(CurvesFromEdges, IsolinesOfABody) {
  ACurveClass source;  // any kernel-backed entity will do
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 2, 1}, block).ok());
  ReplaceAcisEntity(&source, block.release(), 0);
  source.Header.DisplayLevel = 3;
  zolList out;
  // With no lines asked for in the second direction, a count of 0 or -1 in the first gives nothing
  // and leaves the list empty.
  EXPECT_EQ(EntityIsolinesToCurves(&source, 0, 0, &out), 0);
  EXPECT_EQ(EntityIsolinesToCurves(&source, -1, 0, &out), 0);
  EXPECT_EQ(out.Count(), 0);
  ASSERT_EQ(EntityIsolinesToCurves(&source, 3, 0, &out), 1);
  EXPECT_EQ(out.Count(), 6 * 3);  // three lines across each face
  for (int i = 0; i < out.Count(); ++i) {
    // The list holds plain pointers; each curve is taken over here and deleted at the end of its
    // turn.
    std::unique_ptr<EntData> curve(static_cast<EntData*>(out.Get(i)));
    EXPECT_EQ(curve->Header.DisplayLevel, 3);
    // The block measures 4 by 2 by 1, so a line straight across a face is at least 1 long; 0.5 is
    // enough to rule out collapsed ones.
    EXPECT_GT(Length(curve.get()), 0.5);
  }
  // Without a body there are no faces to cross, whatever the counts.
  ACurveClass empty;
  EXPECT_EQ(EntityIsolinesToCurves(&empty, 3, 3, &out), 0);
}

TEST_F(CurvesFromEdges, TangentBlendMeetsTheEndTangents) {
  auto line = [](std::vector<kern::Pt> points) {
    auto curve = std::make_unique<ACurveClass>();
    kern::BodyPtr wire;
    EXPECT_TRUE(kern::PolylineWire(points, wire).ok());
    ReplaceAcisEntity(curve.get(), wire.release(), 0);
    return curve;
  };
  auto a = line({{-1, -1, 0}, {0, 0, 0}});  // ends heading (1, 1, 0)
  auto b = line({{4, 1, 0}, {4, 0, 0}});    // ends heading (0, -1, 0)
  auto c = line({{0, 0, 0}, {4, 0, 0}});
  c->Header.DisplayLevel = 4;
  EntData* made = nullptr;
  // The blend runs from the start of c to its end, leaving along a's end direction and arriving
  // along b's. It takes its display level from c, the only input given one.
  ASSERT_EQ(MakeTangentBlendCurve(a.get(), b.get(), c.get(), &made), 1);
  std::unique_ptr<EntData> owned(made);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Header.DisplayLevel, 4);
  struct End {
    double fraction;
    kern::Pt point, direction;
  };
  // The component of the unit vector along (1, 1, 0), about 0.7071.
  const double r = std::sqrt(0.5);
  for (const End& e : {End{0, {0, 0, 0}, {r, r, 0}}, End{1, {4, 0, 0}, {0, -1, 0}}}) {
    kern::Pt p, t;
    ASSERT_TRUE(kern::EdgePointAndTangent(GetCurveEdge(made), e.fraction, p, t).ok());
    // The kernel's tangent need not be of unit length, so it is divided by its length before the
    // directions are compared.
    const double length = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
    EXPECT_NEAR(p.x, e.point.x, 1e-6) << e.fraction;
    EXPECT_NEAR(p.y, e.point.y, 1e-6) << e.fraction;
    EXPECT_NEAR(t.x / length, e.direction.x, 1e-6) << e.fraction;
    EXPECT_NEAR(t.y / length, e.direction.y, 1e-6) << e.fraction;
    EXPECT_NEAR(t.z, 0, 1e-9) << e.fraction;
  }
  // Without an edge, or with a C that closes on itself: nothing is made.
  AcisSetErrorReporting(0);
  ACurveClass empty;
  EntData* circle = nullptr;
  const double up[3] = {0, 0, 1};
  ASSERT_EQ(MakeCircleCurve(&circle, Pt3D(), up, 1), 1);
  std::unique_ptr<EntData> ownedCircle(circle);
  for (EntData* third : {static_cast<EntData*>(&empty), circle}) {
    // A non-null start value shows that a failing call really clears the pointer; a null one would
    // pass even if nothing were written.
    made = reinterpret_cast<EntData*>(1);
    EXPECT_EQ(MakeTangentBlendCurve(a.get(), b.get(), third, &made), 0);
    EXPECT_EQ(made, nullptr);
  }
  EXPECT_EQ(MakeTangentBlendCurve(&empty, b.get(), c.get(), &made), 0);
  AcisSetErrorReporting(1);
}

TEST_F(CurvesFromEdges, ASoundBodyHasNoProblemEdges) {
  // Failing uses of edges are found by the kernel's own tests; here the
  // entity side: nothing for a sound body, nor without a body or a list.
  ACurveClass source;
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 2, 1}, block).ok());
  ReplaceAcisEntity(&source, block.release(), 0);
  zolList out;
  EXPECT_EQ(ProblemCoedgesToCurves(&source, &out), 0);
  EXPECT_EQ(ProblemCoedgesToCurves(&source, nullptr), 0);
  ACurveClass empty;
  EXPECT_EQ(ProblemCoedgesToCurves(&empty, &out), 0);
  EXPECT_EQ(out.Count(), 0);
}

}  // namespace

namespace {

TEST_F(CurvesFromEdges, RegionOfAFlatClosedCurve) {
  // Kernel curves of a circle and of an arc.
  auto kernelArc = [](const kern::Pt& centre, double end) {
    kern::BodyPtr edge;
    EXPECT_TRUE(kern::EllipseEdge(centre, {0, 0, 1}, {1, 0, 0}, 1.0, 0, end, edge).ok());
    return EdgeToCurveEntity(std::move(edge), 2);
  };
  // Raised to z = 5 so that the centroid shows whether the curve's own plane is used; radius 1
  // gives area pi and perimeter 2pi.
  EntData* circle = kernelArc({0, 0, 5}, 2 * std::numbers::pi);
  ASSERT_NE(circle, nullptr);
  std::unique_ptr<EntData> owned(circle);
  PlanarPropertiesRecord region;
  ASSERT_EQ(GetPlanarRegionProperties(circle, nullptr, &region), 1);
  EXPECT_NEAR(region.area, std::numbers::pi, 1e-6);
  EXPECT_NEAR(region.centroid[0], 0, 1e-9);
  EXPECT_NEAR(region.centroid[2], 5, 1e-9);
  EXPECT_NEAR(region.perimeter, 2 * std::numbers::pi, 1e-9);
  // One radian of the circle leaves a gap between its ends, so it bounds no region and the call
  // must answer 0.
  EntData* arc = kernelArc({0, 0, 0}, 1);
  ASSERT_NE(arc, nullptr);
  std::unique_ptr<EntData> ownedArc(arc);
  EXPECT_EQ(GetPlanarRegionProperties(arc, nullptr, &region), 0);  // open
}

}  // namespace
