// The display facets a solid or kernel surface keeps: made once on request,
// made again after they are freed, and what a failure leaves behind.
#include <gtest/gtest.h>

#include "acis/AcisBinding.h"
#include "acis/AcisFacetBodies.h"
#include "acis/AcisFacets.h"
#include "acis/EntityFacets.h"
#include "acis_fixture.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "math/FaceList.h"

namespace {

// Drives EnsureFacets on solids and kernel surfaces, which turns the bound body into facets held
// by the entity itself. Bodies are bound with ReplaceAcisEntity, and the tests then read the
// resulting face records together with RetryState and FailureMark, which tell how the last attempt
// ended. Facets already present block a new run, so a test that wants a second one calls FreeData
// first. The lookup set through SetFacetStoreLookup outlives a test, so SetUp clears it before the
// test body runs. The last test goes the other way and sews a body from a mesh's own facets.
class EntityFacetsTest : public acistest::AcisTest {
 protected:
  void SetUp() override {
    AcisTest::SetUp();
    SetFacetStoreLookup(nullptr);
  }
};

// How many stored normals fail to point away from the centre of the
// vertices (0 when all of a convex body's do).
int OutwardNormals(const FaceListClass& faces) {
  Pt3D centre;
  int count = 0;
  for (const FaceRecord& face : faces.Faces())
    for (const DPt3D& v : face.vertices) {
      centre = centre + Pt3D(v.x, v.y, v.z);
      ++count;
    }
  // The average of points of a convex body lies inside it, so an outward normal at a vertex has a
  // positive dot product with the direction from here. Vertices repeated in several face records
  // may weigh more without harm. The guard avoids dividing by zero for an empty list.
  if (count > 0) centre = (1.0 / count) * centre;
  int outward = 0, total = 0;
  for (const FaceRecord& face : faces.Faces())
    for (std::size_t i = 0; i < face.vertices.size(); ++i, ++total) {
      // Normals run parallel to the vertices, so one index serves both.
      const DPt3D& v = face.vertices[i];
      const DPt3D& n = face.normals[i];
      const double dot = (v.x - centre.x) * n.x + (v.y - centre.y) * n.y + (v.z - centre.z) * n.z;
      if (dot > 0) ++outward;
    }
  // The count comes back negated: with 24 normals, 24 outward give 0 and none outward give -24. An
  // empty list gives -1, so it cannot pass for a body whose normals are right.
  return total == 0 ? -1 : outward - total;
}

TEST_F(EntityFacetsTest, SolidAndSurfaceFacetOnceUntilFreed) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, Box(4, 3, 2), 0);
  ASurfClass surface;
  // A closed block is bound to the surface entity, which is why both rows expect six faces.
  kern::BodyPtr sheet;
  ASSERT_TRUE(kern::Block(2, 2, 2, sheet).ok());
  ReplaceAcisEntity(&surface, sheet.release(), 0);
  struct Case {
    const char* name;
    EntData* entity;
    EntityFacets* facets;
    bool (*ensure)(EntData*);
    void (*free)(EntData*);
  };
  // The lambdas cast without checking, so the entity in a row must be of the class its two lambdas
  // name.
  const Case cases[] = {
      {"solid", &solid, &solid.data.faceList, [](EntData* e) { return static_cast<SolidClass*>(e)->EnsureFacets(); },
       [](EntData* e) { static_cast<SolidClass*>(e)->FreeData(); }},
      {"surface", &surface, &surface.Facets, [](EntData* e) { return static_cast<ASurfClass*>(e)->EnsureFacets(); },
       [](EntData* e) { static_cast<ASurfClass*>(e)->FreeData(); }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.ensure(c.entity)) << c.name;
    ASSERT_NE(c.facets->Faces(), nullptr) << c.name;
    EXPECT_EQ(c.facets->Faces()->GetCount(), 6) << c.name;
    EXPECT_GT(c.facets->Faces()->FacetCount(), 0u) << c.name;
    EXPECT_EQ(c.facets->RetryState, EntityFacets::kRetryNone) << c.name;
    // The result says whether this call made facets, not whether facets exist: a second call gives
    // false and leaves the six records as they are.
    EXPECT_FALSE(c.ensure(c.entity)) << c.name << ": facets already there";
    EXPECT_EQ(c.facets->Faces()->GetCount(), 6) << c.name;
    // FreeData drops the facets but keeps the body, which lets the next call make them again.
    c.free(c.entity);
    EXPECT_FALSE(c.facets->HasFaces()) << c.name;
    EXPECT_TRUE(c.ensure(c.entity)) << c.name << ": made again after freeing";
    EXPECT_EQ(c.facets->Faces()->GetCount(), 6) << c.name;
  }
}

TEST_F(EntityFacetsTest, NormalsOutwardOrReversedWhenAsked) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, Box(4, 3, 2), 0);
  ASSERT_TRUE(solid.EnsureFacets());
  EXPECT_EQ(OutwardNormals(*solid.data.faceList.Faces()), 0);
  // EnsureFacets does nothing while facets are present, so they must go before the changed flag
  // can show in the normals.
  solid.FreeData();
  solid.data.faceList.ReversedNormals = true;
  ASSERT_TRUE(solid.EnsureFacets());
  const int total = static_cast<int>(solid.data.faceList.Faces()->NormalCount());
  // With no normal pointing outward the helper computes 0 - total, so this demands that the flag
  // turned the whole set and not just some faces.
  EXPECT_EQ(OutwardNormals(*solid.data.faceList.Faces()), -total);
}

TEST_F(EntityFacetsTest, WithoutBodyNothingIsMadeAndNoFailureMarked) {
  SolidClass solid;
  EXPECT_FALSE(solid.EnsureFacets());
  EXPECT_FALSE(solid.data.faceList.HasFaces());
  // A missing body leaves the retry state at failed, while the failure mark and the global error
  // code stay 0. Code that looks for a real faceting failure has to read the mark, not the retry
  // state.
  EXPECT_EQ(solid.data.faceList.RetryState, EntityFacets::kRetryFailed);
  EXPECT_EQ(solid.data.faceList.FailureMark, 0);
  EXPECT_EQ(globals->ErrorCode, 0);
}

TEST_F(EntityFacetsTest, RetryStatesStillFacetAndClearTheMark) {
  for (std::uint8_t state : {EntityFacets::kRetryFailed, EntityFacets::kRetryDefaultTolerance,
                             EntityFacets::kRetryTriangulated}) {
    SolidClass solid;
    ReplaceAcisEntity(&solid, Box(4, 3, 2), 0);
    solid.data.faceList.RetryState = state;
    // Each pass plants the traces of an earlier failure on a fresh solid. A successful run must
    // clear both fields, whichever state it started from.
    solid.data.faceList.FailureMark = EntityFacets::kFacetingFailed;
    EXPECT_TRUE(solid.EnsureFacets()) << int(state);
    EXPECT_EQ(solid.data.faceList.RetryState, EntityFacets::kRetryNone) << int(state);
    EXPECT_EQ(solid.data.faceList.FailureMark, 0) << int(state);
  }
}

TEST_F(EntityFacetsTest, RecordsStartedByTheSolidKeepFacesOfOneIdApart) {
  SolidClass solid;
  EXPECT_EQ(solid.StartFaceFacets(7, 3, 1, 3), 1);
  ASSERT_TRUE(solid.data.faceList.AddVertex(Pt3D(0, 0, 0), DPt3D{0, 0, 1}));
  // Starting a face with the same arguments opens a second record and does not continue the first.
  // The vertex added in between therefore stays in record 0.
  EXPECT_EQ(solid.StartFaceFacets(7, 3, 1, 3), 1);
  ASSERT_NE(solid.data.faceList.Faces(), nullptr);
  EXPECT_EQ(solid.data.faceList.Faces()->GetCount(), 2);
  EXPECT_EQ(solid.data.faceList.Faces()->Face(0).vertices.size(), 1u);
  // The current record has no vertices yet, which puts indices 0, 1 and 2 of the facet below out
  // of range.
  EXPECT_TRUE(solid.data.faceList.Faces()->Face(1).vertices.empty());
  // A facet naming vertices the record does not hold is refused.
  EXPECT_FALSE(solid.data.faceList.AddFacet(0, 1, 2, -1));
}

TEST_F(EntityFacetsTest, FacetingThroughTheLookupFillsTheEntityList) {
  // The lookup maps an entity to the store that receives its facets. The dynamic_cast makes it
  // answer null for an entity that is not a solid.
  SetFacetStoreLookup([](EntData* e) -> FaceFacetStore* {
    auto* solid = dynamic_cast<SolidClass*>(e);
    return solid ? &solid->data.faceList : nullptr;
  });
  SolidClass solid;
  ReplaceAcisEntity(&solid, Box(4, 3, 2), 0);
  // No store is passed in this call, so the installed lookup has to supply the solid's own list.
  EXPECT_GT(FacetAcisEntity(&solid, nullptr, 0, 0, nullptr), 0);
  ASSERT_TRUE(solid.data.faceList.HasFaces());
  EXPECT_EQ(solid.data.faceList.Faces()->GetCount(), 6);
  // A failed ASSERT above would return before this reset; SetUp then clears the lookup for the
  // next test of this fixture.
  SetFacetStoreLookup(nullptr);
}

}  // namespace

namespace {

TEST_F(EntityFacetsTest, AMeshEntityIsSewnFromItsOwnFacets) {
  const Pt3D corners[4] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
  MeshClass mesh(corners, 4);
  SolidClass solid;
  EXPECT_EQ(BodyFromMesh(&mesh, &solid), 1);  // one open quadrilateral
  ASSERT_NE(solid.data.body, nullptr);
  // The quadrilateral is sewn as two triangles, hence two faces.
  EXPECT_EQ(kern::Faces(*solid.data.body).size(), 2u);
  SolidClass notAMesh;
  SolidClass untouched;
  // A solid is not a mesh entity, so the call gives 0 and the target stays without a body.
  EXPECT_EQ(BodyFromMesh(&notAMesh, &untouched), 0);
  EXPECT_EQ(untouched.data.body, nullptr);
  // Index 40 is past the mesh's four corners. One such index is enough for the whole mesh to be
  // refused.
  mesh.Data.Faces[0].vertex[2] = 40;  // damaged: nothing is read
  MeshFacets facets;
  EXPECT_FALSE(MeshClassFacets(&mesh, &facets));
}

}  // namespace
