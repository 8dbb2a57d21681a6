#pragma once
// Curves the tests of curve pairs and curve lists share: lines, polylines,
// circles, arcs (in any plane), B-splines through points, polygons and
// point entities, each made and regenerated in no list.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/CurveEval.h"
#include "kernel/Primitives.h"

namespace curvetest {

using Owned = std::unique_ptr<EntData>;

inline Owned Line(const Pt3D& a, const Pt3D& b) { return Owned(LineClass::ConstructFromTwoPoints(a, b)); }

inline Owned Polyline(std::vector<Pt3D> points) {
  auto line = std::make_unique<LineClass>(points.data(), static_cast<int>(points.size()));
  line->Regenerate();
  return line;
}

inline Owned Circle(const Pt3D& centre, double radius) {
  return Owned(CircleClass::ConstructCenterRadiusXY(centre, radius));
}

// The arc about the centre from start to end degrees in the plane of the normal.
inline Owned Arc(const Pt3D& centre, double radius, double start, double end, const Pt3D& normal = {0, 0, 1},
                 const Pt3D& xAxis = {1, 0, 0}) {
  return Owned(CircleClass::ConstructFromArcSpec({centre, normal, xAxis, radius, start, end}));
}

// A cubic through the points.
inline Owned Through(std::vector<Pt3D> points) {
  std::unique_ptr<BSplClass> c(
      BSplClass::ConstructFromPoints(points.data(), static_cast<int>(points.size()), BSplSubType::kThrough));
  EXPECT_TRUE(c && c->Regenerate());
  return c;
}

// A polygon entity whose outline's display points are the points.
inline Owned Polygon(std::vector<Pt3D> outline) {
  auto e = std::make_unique<EntData>();
  e->Header.Kind = EntKind::kPolygon;
  e->AssignDisplayPoints(outline.data(), kDispPolyline, static_cast<int>(outline.size()));
  return e;
}

// The distance from the point to the edge's curve.
inline double OffEdge(const kern::Ref& edge, const Pt3D& p) {
  kern::Pt foot, tangent;
  double t = 0;
  EXPECT_TRUE(kern::EdgeClosestPoint(edge, kern::Pt{p.x, p.y, p.z}, foot, tangent, t).ok());
  return std::hypot(foot.x - p.x, foot.y - p.y, foot.z - p.z);
}

inline Pt3D ToPt3D(const DPt3D& p) { return Pt3D{p.x, p.y, p.z}; }

// The curve's point at t, which must be found.
inline Pt3D PointOn(EntData* curve, double t) {
  Pt3D p, tangent;
  EXPECT_TRUE(CurveClass::Evaluate(curve, t, 2, &p, &tangent));
  return p;
}

inline Owned PointEntity(const Pt3D& p) {
  auto e = std::make_unique<EntData>();
  e->Header.Kind = EntKind::kPoint;
  e->AssignPoints(&p, 1);
  return e;
}

// A solid bound to the body (its faces and edges numbered), or to a block
// between the corners.
inline std::unique_ptr<SolidClass> SolidOf(kern::BodyPtr body) {
  auto solid = std::make_unique<SolidClass>();
  ReplaceAcisEntity(solid.get(), body.release(), 1);
  return solid;
}
inline std::unique_ptr<SolidClass> BlockSolid(const kern::Pt& low, const kern::Pt& high) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Block(low, high, body).ok());
  return SolidOf(std::move(body));
}

// A unit block bound to the entity: the old body that a failed rebuild
// must leave in place. Answers it.
inline const kern::Body* BindOldBody(EntData* entity) {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, block).ok());
  const kern::Body* old = block.get();
  ReplaceAcisEntity(entity, block.release(), 1);
  return old;
}

class CurvePairTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(KernelStart(), 1); }
};

// A started kernel and an application context, made for the test when
// there is none.
class KernelContextTest : public CurvePairTest {
 protected:
  void SetUp() override {
    CurvePairTest::SetUp();
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
  }
  void TearDown() override {
    if (context_) globals = nullptr;
  }

 private:
  std::unique_ptr<AppContext> context_;
};

}  // namespace curvetest
