/*
 * Exercises the free helper functions for solids: moving a defining point, turning a solid into a
 * mesh and back, and the forwarding calls that measure or facet a body. Each test starts from a
 * cube of side 4 with two defining points, (1, 2, 3) and (4, 5, 6). Helpers answer 0 for input
 * they cannot use, and several tests preset the output argument to see that it is written even
 * then.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "acis/FacetSettings.h"
#include "cad_entities/solids/SolidForwards.h"
#include "cad_entities/solids/SolidHelpers.h"

namespace {

class SolidHelpersTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    solid = BlockSolid({0, 0, 0}, {4, 4, 4}, 16);
    const Pt3D points[2] = {Pt3D(1, 2, 3), Pt3D(4, 5, 6)};
    solid->AssignPoints(points, 2);
  }
  SolidClass* solid = nullptr;
};

TEST_F(SolidHelpersTest, DefiningPointIndicesOutsideThePointsAreRefused) {
  // With two points the valid indices are 0 and 1, so 2 is the first one past the end.
  for (int index : {-1, -99, 2, 1000}) {
    EXPECT_EQ(SetSolidDefiningPoint(solid, 1, index, Pt3D(9, 9, 9)), 0) << index;
    EXPECT_EQ(solid->AccessPts(0)->x, 1.0) << index;
    EXPECT_EQ(solid->AccessPts(1)->x, 4.0) << index;
  }
}

TEST_F(SolidHelpersTest, ModeOneSetsAndModeTwoOffsetsThePoint) {
  EXPECT_EQ(SetSolidDefiningPoint(solid, 2, 1, Pt3D(0, 0, 0)), 1);
  EXPECT_EQ(solid->AccessPts(1)->y, 5.0) << "a zero offset moves nothing";
  // Adds the offset to the stored point: (4, 5, 6) plus (1, -1, 0.5) gives (5, 4, 6.5).
  EXPECT_EQ(SetSolidDefiningPoint(solid, 2, 1, Pt3D(1, -1, 0.5)), 1);
  EXPECT_EQ(solid->AccessPts(1)->x, 5.0);
  EXPECT_EQ(solid->AccessPts(1)->y, 4.0);
  EXPECT_EQ(solid->AccessPts(1)->z, 6.5);
  EXPECT_EQ(SetSolidDefiningPoint(solid, 1, 0, Pt3D(7, 8, 9)), 1);
  EXPECT_EQ(solid->AccessPts(0)->z, 9.0);
  EXPECT_NE(solid->data.body, nullptr) << "the body solid keeps its body through the rebuild";
}

TEST_F(SolidHelpersTest, MeshRoundTripAndMeshesWithoutFacets) {
  EntData* mesh = nullptr;
  EXPECT_EQ(SolidToMesh(solid, &mesh), 0) << "no facets yet";
  EXPECT_EQ(mesh, nullptr);
  // SolidToMesh does not make facets itself, so they have to exist before it is called.
  ASSERT_TRUE(solid->EnsureFacets());
  ASSERT_EQ(SolidToMesh(solid, &mesh), 1);
  std::unique_ptr<EntData> ownedMesh(mesh);
  auto* m = static_cast<MeshClass*>(mesh);
  // The box's faces come as quadrilaterals or triangle pairs: twelve
  // triangles' worth at least.
  int triangles = 0;
  for (int i = 0; i < m->Data.NumFaces; ++i) {
    const int corners = m->Data.Faces[i].vertex[3] >= 0 ? 4 : 3;
    // A quadrilateral counts as two triangles, so six sides give twelve whichever way they are
    // split.
    triangles += corners - 2;
    for (int k = 0; k < corners; ++k) {
      ASSERT_GE(m->Data.Faces[i].vertex[k], 0);
      ASSERT_LT(m->Data.Faces[i].vertex[k], m->Data.NumVertices) << "facets index the whole mesh";
    }
  }
  EXPECT_GE(triangles, 12);
  EntData* made = nullptr;
  EXPECT_EQ(SolidFromMesh(mesh, &made), 1);
  std::unique_ptr<EntData> ownedSolid(made);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Header.SubType, 16);
  EXPECT_NE(static_cast<SolidClass*>(made)->data.body, nullptr);

  MeshClass empty;
  // Starts as a valid pointer, so the null afterwards shows that the failing call cleared it.
  made = &empty;
  EXPECT_EQ(SolidFromMesh(&empty, &made), 0);
  EXPECT_EQ(made, nullptr) << "a mesh without facets makes no solid";
}

TEST_F(SolidHelpersTest, ForwardsAnswerWhatTheyForwardTo) {
  double volume = 0;
  EXPECT_EQ(DrawSolidBody(solid, &volume), 1);
  // The cube's volume is 4 * 4 * 4.
  EXPECT_NEAR(volume, 64.0, 1e-6);
  EXPECT_EQ(DrawSolidBody(solid, nullptr), 1);
  EXPECT_EQ(DrawSurfaceBody(solid), 1);
  FacetSettings refinement;
  refinement.normalTolerance = 20;
  int nodes = -1;
  EXPECT_GE(FacetSolidEx(solid, &refinement, 0, &nodes, 1), 12) << "a box gives at least two triangles a side";
  EXPECT_GE(nodes, 8);
  EXPECT_TRUE(solid->data.faceList.HasFaces());
  EXPECT_GE(FacetSolid(solid, &refinement, 0, 1), 12);
  SolidClass empty;
  for (EntData* e : {static_cast<EntData*>(&empty), static_cast<EntData*>(nullptr)}) {
    // Reset to -1 for each input; a 0 afterwards must have been written by the call.
    nodes = -1;
    EXPECT_EQ(DrawSolidBody(e, &volume), 0);
    EXPECT_EQ(DrawSurfaceBody(e), 0);
    EXPECT_EQ(DrawSolidTopology(e, 1), 0);
    EXPECT_EQ(FacetSolidEx(e, &refinement, 0, &nodes, 1), 0);
    EXPECT_EQ(nodes, 0);
  }
}

}  // namespace
