// Curve entities from kernel edges: isolines of bodies, circles, arcs and
// ellipses, and the axes that place them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisReport.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

class CurvesFromEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
  }
  void TearDown() override {
    if (context_) globals = nullptr;
  }
  static double Length(EntData* curve) {
    kern::Body* body = GetAcisEntity(curve);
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
  };
  const Case cases[] = {
      {"circle", [&](EntData** out) { return MakeCircleCurve(out, Pt3D(1, 2, 3), up, 2); }, 4 * pi},
      {"half arc", [&](EntData** out) { return MakeArcCurve(out, Pt3D(0, 0, 0), up, 1, 0, pi); }, pi},
      {"ellipse arc", [&](EntData** out) { return MakeEllipseCurve(out, Pt3D(), up, Pt3D(2, 0, 0), 1, 0, pi / 2); },
       pi},
      {"circle of radius 0", [&](EntData** out) { return MakeCircleCurve(out, Pt3D(), up, 0); }, 0},
      {"ellipse of ratio 0", [&](EntData** out) { return MakeEllipseCurve(out, Pt3D(), up, Pt3D(1, 0, 0), 0, 0, 1); },
       0},
  };
  AcisSetErrorReporting(0);
  for (const Case& c : cases) {
    EntData* curve = nullptr;
    const short made = c.make(&curve);
    std::unique_ptr<EntData> owned(curve);
    EXPECT_EQ(made, c.length > 0 ? 1 : 0) << c.name;
    if (c.length == 0) {
      EXPECT_EQ(curve, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(curve, nullptr) << c.name;
    EXPECT_NEAR(Length(curve), c.length, 1e-9) << c.name;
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
  EXPECT_EQ(EntityIsolinesToCurves(&source, 0, 0, &out), 0);
  EXPECT_EQ(EntityIsolinesToCurves(&source, -1, 0, &out), 0);
  EXPECT_EQ(out.Count(), 0);
  ASSERT_EQ(EntityIsolinesToCurves(&source, 3, 0, &out), 1);
  EXPECT_EQ(out.Count(), 6 * 3);  // three lines across each face
  for (int i = 0; i < out.Count(); ++i) {
    std::unique_ptr<EntData> curve(static_cast<EntData*>(out.Get(i)));
    EXPECT_EQ(curve->Header.DisplayLevel, 3);
    EXPECT_GT(Length(curve.get()), 0.5);
  }
  ACurveClass empty;
  EXPECT_EQ(EntityIsolinesToCurves(&empty, 3, 3, &out), 0);
}

}  // namespace

namespace {

TEST_F(CurvesFromEdges, RegionOfAFlatClosedCurve) {
  const double up[3] = {0, 0, 1};
  EntData* circle = nullptr;
  ASSERT_EQ(MakeCircleCurve(&circle, Pt3D(0, 0, 5), up, 1), 1);
  std::unique_ptr<EntData> owned(circle);
  PlanarPropertiesRecord region;
  ASSERT_EQ(GetPlanarRegionProperties(circle, nullptr, &region), 1);
  EXPECT_NEAR(region.area, std::numbers::pi, 1e-6);
  EXPECT_NEAR(region.centroid[0], 0, 1e-9);
  EXPECT_NEAR(region.centroid[2], 5, 1e-9);
  EXPECT_NEAR(region.perimeter, 2 * std::numbers::pi, 1e-9);
  EntData* arc = nullptr;
  ASSERT_EQ(MakeArcCurve(&arc, Pt3D(), up, 1, 0, 1), 1);
  std::unique_ptr<EntData> ownedArc(arc);
  EXPECT_EQ(GetPlanarRegionProperties(arc, nullptr, &region), 0);  // open
}

}  // namespace
