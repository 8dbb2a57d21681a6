// Extents of solid edge and face references, and solids and kernel surfaces
// cut from their history by link removal.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/view/View.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"

namespace {

constexpr std::int16_t kEdgeRef = 5, kFaceRef = 6;

class SolidReferences : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    savedView_ = gCurView;
    // This is done after the base set-up and undone before the base teardown, so the base class
    // sees its own view in both.
    gCurView = nullptr;  // references are measured in model coordinates
  }
  void TearDown() override {
    gCurView = savedView_;
    KernelDocumentTest::TearDown();
  }
  ViewClass* savedView_ = nullptr;
};

// The box is 4 x 2 x 1 and moves by 10 in x, so it spans x 10 to 14, y 0 to 2 and z 0 to 1.
// Results without the move would show up in x.
TEST_F(SolidReferences, EdgeAndFaceReferencesOfAMovedBox) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {4, 2, 1});
  kern::Xform move;
  move.t = {10, 0, 0};
  ASSERT_TRUE(kern::Transform(*solid->data.body, move).ok());

  // The four edges of the bottom face.
  std::vector<std::int32_t> bottomEdges;
  int topFace = -1;
  for (const kern::Ref& edge : kern::Edges(*solid->data.body)) {
    kern::Box b;
    ASSERT_TRUE(kern::ItemBox(edge, true, b).ok());
    // A vertical edge touches z = 0 too, but its highest z is 1. Testing the high end therefore
    // keeps just the four bottom edges.
    if (std::abs(b.high.z) < 1e-9) bottomEdges.push_back(GetTopologyId(edge));
  }
  for (const kern::Ref& face : kern::Faces(*solid->data.body)) {
    kern::Box b;
    ASSERT_TRUE(kern::ItemBox(face, true, b).ok());
    // The side faces reach up to z = 1 as well, but their lowest z is 0; only the top face starts
    // at 1.
    if (std::abs(b.low.z - 1) < 1e-9) topFace = GetTopologyId(face);
  }
  ASSERT_EQ(bottomEdges.size(), 4u);
  ASSERT_NE(topFace, -1);

  Pt3D lo, hi;
  solid->SetPointRefs(static_cast<int>(bottomEdges.size()), bottomEdges.data(), kEdgeRef);
  GetReferenceExtents(solid, &lo, &hi);
  EXPECT_NEAR(lo.x, 10, 1e-9);
  EXPECT_NEAR(lo.y, 0, 1e-9);
  EXPECT_NEAR(lo.z, 0, 1e-9);
  EXPECT_NEAR(hi.x, 14, 1e-9);
  EXPECT_NEAR(hi.y, 2, 1e-9);
  EXPECT_NEAR(hi.z, 0, 1e-9);

  // A face reference stands at the middle of the face's first edge.
  solid->SetPointRefs(1, &topFace, kFaceRef);
  GetReferenceExtents(solid, &lo, &hi);
  EXPECT_DOUBLE_EQ(lo.x, hi.x);
  EXPECT_DOUBLE_EQ(lo.y, hi.y);
  EXPECT_DOUBLE_EQ(lo.z, hi.z);
  EXPECT_NEAR(lo.z, 1, 1e-9);
  // Which edge comes first is left open, so the middle of any top edge is accepted: (12, 0) or
  // (12, 2) on the long ones, (10, 1) or (14, 1) on the short ones.
  const bool onLongEdge = std::abs(lo.x - 12) < 1e-9 && (std::abs(lo.y) < 1e-9 || std::abs(lo.y - 2) < 1e-9);
  const bool onShortEdge = std::abs(lo.y - 1) < 1e-9 && (std::abs(lo.x - 10) < 1e-9 || std::abs(lo.x - 14) < 1e-9);
  EXPECT_TRUE(onLongEdge || onShortEdge) << lo.x << " " << lo.y;

  // Ids the body does not hold leave the entity's own view box.
  const std::int32_t missing = 999999;
  solid->SetPointRefs(1, &missing, kEdgeRef);
  ASSERT_TRUE(solid->EnsureExtents());
  // These made-up values match nothing in the body, so finding them in the result proves that the
  // view box was used.
  solid->Extents->ViewMin = {1, 2, 3};
  solid->Extents->ViewMax = {4, 5, 6};
  GetReferenceExtents(solid, &lo, &hi);
  EXPECT_DOUBLE_EQ(lo.x, 1);
  EXPECT_DOUBLE_EQ(lo.z, 3);
  EXPECT_DOUBLE_EQ(hi.y, 5);
}

TEST_F(SolidReferences, ReducedFeaturesBecomePlainAndKeepABody) {
  // root -> feature (no body yet) -> top, along the feature history.
  SolidClass* root = BlockSolid({0, 0, 0}, {1, 1, 1}, 30);
  // This solid has subtype 31 and is given no body, so any body it has after the reduction must
  // have been put there by the link removal.
  auto* feature = new SolidClass;
  feature->Header.SubType = 31;
  list_.Append(feature);
  SolidClass* top = BlockSolid({0, 0, 0}, {2, 1, 1}, 32);
  LINK_AddLink(root, feature, LINK_COPY, 0, LinkFlag::kFeatureHistory);
  LINK_AddLink(feature, top, LINK_COPY, 0, LinkFlag::kFeatureHistory);
  auto* curve = new EntData;
  curve->Header.SetKind(EntKind::kLine);
  list_.Append(curve);
  auto* surface = new ASurfClass;
  surface->Header.SubType = 40;
  list_.Append(surface);
  LINK_AddLink(curve, surface, LINK_SPATIAL, 0, LinkFlag::kDependency);

  // Recording undo takes the place of reducing.
  LINK_RemoveLinks(surface, true, true);
  EXPECT_EQ(surface->Header.SubType, 40);
  LINK_AddLink(curve, surface, LINK_SPATIAL, 0, LinkFlag::kDependency);
  // The earlier removal took the link away although it did not reduce the surface, so the link had
  // to be added again. Now, with no undo recorded, the subtype goes from 40 to 225.
  LINK_RemoveLinks(surface, false, true);
  EXPECT_EQ(surface->Header.SubType, 225);

  // Links on both sides of the feature go. The blocks are 1 long at the root and 2 long at the
  // top, so the box reaching x = 2 tells which one the body came from. It must be a body of its
  // own, not the pointer top holds.
  LINK_RemoveLinks(feature, false, true);
  EXPECT_EQ(LINK_CountLinks(feature), 0);
  EXPECT_EQ(feature->Header.SubType, 16);
  ASSERT_NE(feature->data.body, nullptr) << "the body comes from the top of the chain";
  EXPECT_NE(feature->data.body, top->data.body);
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*feature->data.body, true, box).ok());
  EXPECT_NEAR(box.high.x, 2, 1e-9);
  EXPECT_EQ(top->Header.SubType, 16) << "the dependant lost its parent too";
  EXPECT_EQ(root->Header.SubType, 30) << "a parent is not reduced";

  // Without reduce nothing changes but the links.
  SolidClass* plainChild = BlockSolid({0, 0, 0}, {1, 1, 1}, 33);
  LINK_AddLink(root, plainChild, LINK_COPY, 0, LinkFlag::kFeatureHistory);
  LINK_RemoveLinks(plainChild, false, false);
  EXPECT_EQ(plainChild->Header.SubType, 33);
}

}  // namespace
