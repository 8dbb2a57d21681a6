// Curves for the edges of bodies tagged with their edge and face ids,
// silhouettes of faces, and slices whose curves know the face they lie on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/EdgeCurveLists.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "curve_fixtures.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

class EdgeCurveLists : public curvetest::KernelContextTest {
 protected:
  void TearDown() override {
    for (int i = 0; i < curves_.Count(); ++i) delete static_cast<EntData*>(curves_.Get(i));
    KernelContextTest::TearDown();
  }
  // A kernel surface bound to the body, every face and edge given an id.
  std::unique_ptr<ASurfClass> Solid(kern::BodyPtr body) {
    auto solid = std::make_unique<ASurfClass>();
    ReplaceAcisEntity(solid.get(), body.release(), 1);
    return solid;
  }
  CurveClass* Curve(int i) const { return dynamic_cast<CurveClass*>(static_cast<EntData*>(curves_.Get(i))); }
  std::vector<int> Ids(ASurfClass& solid, std::int16_t kind) {
    std::vector<int> ids;
    CollectTopologyIds(solid.Body, kind, ids);
    return ids;
  }

  zolList curves_;
};

TEST_F(EdgeCurveLists, EveryEdgeCarriesItsEdgeAndFaceIds) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block(4, 2, 2, body).ok());
  auto block = Solid(std::move(body));
  const std::vector<int> faces = Ids(*block, kIdFaces), edges = Ids(*block, kIdEdges);
  ASSERT_EQ(AcisEntityToCurves(block->Body, 0, 3, SilhouetteFaces::kAll, nullptr, nullptr, &curves_, nullptr), 1);
  ASSERT_EQ(curves_.Count(), 12);
  for (int i = 0; i < 12; ++i) {
    const CurveClass* curve = Curve(i);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->edgeId, edges[static_cast<size_t>(i)]);
    const kern::Ref edge = FindEdgeById(block->Body, curve->edgeId, false);
    std::set<int> beside;
    for (const kern::Ref& face : kern::EdgeFaces(edge)) beside.insert(GetTopologyId(face));
    EXPECT_EQ(beside, (std::set<int>{curve->firstFaceId, curve->secondFaceId})) << i;
    EXPECT_TRUE(std::count(faces.begin(), faces.end(), curve->firstFaceId)) << i;
  }
  // Without ids every item answers -1; a lone edge has no faces.
  RemoveTopologyIds(block->Body);
  zolList bare;
  EntityEdgesToCurves(block.get(), 1, 0, nullptr, nullptr, &bare, nullptr);
  ASSERT_EQ(bare.Count(), 12);
  auto* first = dynamic_cast<CurveClass*>(static_cast<EntData*>(bare.Get(0)));
  EXPECT_EQ(first->edgeId, -1);
  EXPECT_EQ(first->firstFaceId, -1);
  EXPECT_EQ(first->secondFaceId, -1);
  for (int i = 0; i < bare.Count(); ++i) curves_.Add(bare.Get(i));
  EXPECT_EQ(AcisEntityToCurves(nullptr, 0, 2, 0, nullptr, nullptr, &curves_, nullptr), 0);
}

TEST_F(EdgeCurveLists, SilhouettesOfATorusByFaceKind) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Torus({0, 0, 0}, 5, 1, body).ok());
  auto torus = Solid(std::move(body));
  const int faceId = Ids(*torus, kIdFaces).front();
  const Pt3D eye{30, 0, 20}, target{0, 0, 0};
  ASSERT_EQ(AcisEntityToCurves(torus->Body, 1, 2, SilhouetteFaces::kCurved, &eye, &target, nullptr, &curves_), 1);
  ASSERT_GE(curves_.Count(), 2) << "the outer and the inner outline";
  for (int i = 0; i < curves_.Count(); ++i) {
    EXPECT_EQ(Curve(i)->firstFaceId, faceId);
    EXPECT_EQ(Curve(i)->edgeId, 0);
    // Every outline point lies on the torus, where its normal is across the sight.
    Pt3D p, tangent;
    ASSERT_TRUE(CurveClass::Evaluate(Curve(i), 0.3, 2, &p, &tangent));
    const double ring = std::hypot(p.x, p.y) - 5;
    EXPECT_NEAR(std::hypot(ring, p.z), 1, 2e-3);
  }
  const int made = curves_.Count();
  // No eye: nothing; a block's planes have no outline even with selector 2.
  AcisEntityToCurves(torus->Body, 1, 2, SilhouetteFaces::kCurved, nullptr, &target, nullptr, &curves_);
  kern::BodyPtr box;
  ASSERT_TRUE(kern::Block(4, 2, 2, box).ok());
  auto block = Solid(std::move(box));
  AcisEntityToCurves(block->Body, 1, 2, SilhouetteFaces::kAll, &eye, &target, nullptr, &curves_);
  EXPECT_EQ(curves_.Count(), made);
  EXPECT_EQ(SilhouetteCurves(torus.get(), eye, target, &curves_), 1);
  EXPECT_EQ(curves_.Count(), 2 * made);
  EXPECT_EQ(Curve(made)->firstFaceId, 0) << "untagged";
}

TEST_F(EdgeCurveLists, SliceCurvesKnowTheirFaces) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block(4, 2, 2, body).ok());
  auto block = Solid(std::move(body));
  curves_.Add(nullptr);  // the list need not start empty
  ASSERT_EQ(SliceEntityByPlane(block.get(), {0, 0, 0.25}, {0, 0, 2}, 0, &curves_), 4);
  std::set<int> sides;
  for (int i = 1; i <= 4; ++i) {
    const int face = Curve(i)->edgeId;
    EXPECT_EQ(Curve(i)->firstFaceId, face);
    const kern::Ref f = FindFaceById(block->Body, face, false);
    ASSERT_FALSE(f.IsNull()) << i;
    sides.insert(face);
  }
  EXPECT_EQ(sides.size(), 4u) << "one curve on each side face";
  // A torus cut through its axis: two circles, both on its one face.
  ASSERT_TRUE(kern::Torus({0, 0, 0}, 5, 1, body).ok());
  auto torus = Solid(std::move(body));
  const int faceId = Ids(*torus, kIdFaces).front();
  ASSERT_EQ(SliceEntityByPlane(torus.get(), {0, 0, 0}, {1, 0, 0}, 0, &curves_), 2);
  EXPECT_EQ(Curve(5)->edgeId, faceId);
  EXPECT_EQ(Curve(6)->edgeId, faceId);
  EXPECT_EQ(SliceEntityByPlane(torus.get(), {0, 0, 9}, {0, 0, 1}, 0, &curves_), 0) << "a plane that misses";
  EXPECT_EQ(curves_.Count(), 7);
}

TEST_F(EdgeCurveLists, PlaneWithoutBodyCutsAcrossTheWholeOtherBody) {
  // A 100 x 60 x 40 block centred at the origin, cut by the plane x = 10 whose
  // centre lies 30 from the block's middle: a 20 disk would not reach.
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block(100, 60, 40, body).ok());
  auto block = Solid(std::move(body));
  const int faceCount = static_cast<int>(kern::Faces(*block->Body).size());
  SurfClass plane;
  plane.Header.SetSubType(SurfClass::kClipPlaneSubType);
  const Pt3D points[] = {{10, 30, 0}, {10, 31, 0}, {10, 30, 1}};
  plane.AssignPoints(points, 3);
  ASSERT_EQ(SliceEntityByEntity(&plane, block.get(), 0, &curves_), 4);
  double length = 0;
  for (int i = 0; i < curves_.Count(); ++i) length += CurveClass::GetLength(Curve(i));
  EXPECT_NEAR(length, 2 * (60 + 40), 1e-6);
  EXPECT_EQ(static_cast<int>(kern::Faces(*block->Body).size()), faceCount) << "the body is left as it was";
  EXPECT_EQ(SliceEntityByEntity(block.get(), block.get(), 0, &curves_), 0);
  EXPECT_EQ(SliceEntityByEntity(&plane, &plane, 0, &curves_), 0);
}

}  // namespace
