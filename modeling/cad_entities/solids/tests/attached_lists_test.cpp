// The solid's face and edge id lists kept in step with its body.
#include <gtest/gtest.h>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Primitives.h"

namespace {

kern::Body* Block() {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Block(4, 3, 2, body).ok());
  return body.release();
}

std::vector<int> Ids(SolidClass& solid, std::int16_t kind) {
  std::vector<int> ids;
  GetEntityTopologyIds(&solid, kind, ids);
  return ids;
}

TEST(SolidAttachedLists, ListsFollowTheBodyAndGiveARebuiltBodyItsIds) {
  ASSERT_EQ(KernelStart(), 1);
  SolidClass solid;
  ReplaceAcisEntity(&solid, Block(), 1);
  EXPECT_EQ(solid.SyncAttachedLists(0), 1);
  EXPECT_EQ(solid.data.faceIds.size(), 6u);
  EXPECT_EQ(solid.data.edgeIds.size(), 12u);
  EXPECT_EQ(solid.data.faceIds, Ids(solid, kIdFaces));
  EXPECT_EQ(solid.data.edgeIds, Ids(solid, kIdEdges));
  const std::vector<int> faces = solid.data.faceIds, edges = solid.data.edgeIds;

  // The same shape built again draws fresh ids; the stored lists bring the old ones back.
  ReleaseAcisEntity(&solid);
  ReplaceAcisEntity(&solid, Block(), 1);
  ASSERT_NE(Ids(solid, kIdFaces), faces);
  EXPECT_EQ(solid.SyncAttachedLists(1), 1);
  EXPECT_EQ(Ids(solid, kIdFaces), faces);
  EXPECT_EQ(Ids(solid, kIdEdges), edges);
  EXPECT_EQ(solid.data.faceIds, faces);

  // Without apply the lists only follow the body.
  ReleaseAcisEntity(&solid);
  ReplaceAcisEntity(&solid, Block(), 1);
  solid.SyncAttachedLists(0);
  EXPECT_NE(solid.data.faceIds, faces);
  EXPECT_EQ(solid.data.faceIds, Ids(solid, kIdFaces));

  ReleaseAcisEntity(&solid);
  solid.SyncAttachedLists(1);
  EXPECT_TRUE(solid.data.faceIds.empty());
  EXPECT_TRUE(solid.data.edgeIds.empty());
}

}  // namespace
