// The drawing side of kernel drawing: polylines appended to an entity's
// display points as segment pairs, and which entities keep facets.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "acis/AcisFacets.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHelpers.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

// The display points as coordinate triples, for comparing.
using Triple = std::array<double, 3>;
// Works with exact equality because the coordinates in these tests are small whole numbers, which
// survive being held as float or double unchanged.
std::vector<Triple> DisplayPoints(const EntData& e) {
  std::vector<Triple> out;
  for (int i = 0; i < e.NumDispPts; ++i) out.push_back({e.DispPts[i].x, e.DispPts[i].y, e.DispPts[i].z});
  return out;
}
// Brings the expected points into the same form as DisplayPoints, so one EXPECT_EQ compares count,
// order and coordinates together.
std::vector<Triple> Triples(const std::vector<Pt3D>& points) {
  std::vector<Triple> out;
  for (const Pt3D& p : points) out.push_back({p.x, p.y, p.z});
  return out;
}

// A polyline of n points must add 2(n - 1) display points, each inner point appearing twice: a, b,
// c gives a-b and b-c. The third case would show a false segment c-d if a later polyline were
// joined to the end of an earlier one.
TEST(AppendDisplayPolyline, PolylinesBecomeSegmentPairs) {
  const Pt3D a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(5, 5, 5), e(6, 5, 5);
  struct Case {
    const char* name;
    std::vector<std::vector<Pt3D>> polylines;
    std::vector<Pt3D> expected;
  };
  const Case cases[] = {
      {"one segment", {{a, b}}, {a, b}},
      {"three points", {{a, b, c}}, {a, b, b, c}},
      {"two polylines kept apart", {{a, b, c}, {d, e}}, {a, b, b, c, d, e}},
  };
  for (const Case& t : cases) {
    // A new solid for each case, because appending adds to what is already there and points of one
    // case would otherwise show up in the next.
    SolidClass solid;
    for (const auto& line : t.polylines)
      EXPECT_TRUE(AppendDisplayPolyline(&solid, static_cast<int>(line.size()), line.data())) << t.name;
    EXPECT_EQ(solid.DispPtsKind, kDispSegments) << t.name;
    EXPECT_EQ(DisplayPoints(solid), Triples(t.expected)) << t.name;
  }
}

TEST(AppendDisplayPolyline, HeldPolylinePointsAreKeptAsPairs) {
  const Pt3D held[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const Pt3D more[2] = {{2, 2, 2}, {3, 3, 3}};
  ASurfClass surface;
  // The three held points are stored as a running polyline, not as pairs. Appending has to rewrite
  // them first: 3 points become 2 segments, so 4 points, and the new segment brings the total to
  // 6. Without the rewrite, held[2] and more[0] would be read as one segment.
  surface.AssignDisplayPoints(held, kDispPolyline, 3);
  EXPECT_TRUE(AppendDisplayPolyline(&surface, 2, more));
  EXPECT_EQ(DisplayPoints(surface), Triples({held[0], held[1], held[1], held[2], more[0], more[1]}));
}

TEST(AppendDisplayPolyline, RefusesWhatIsNoPolyline) {
  const Pt3D one[1] = {{0, 0, 0}};
  SolidClass solid;
  // The refusals cover a missing entity, a single point and a missing point array. The count of 0
  // at the end shows that a refused call leaves the solid's display points untouched.
  EXPECT_FALSE(AppendDisplayPolyline(nullptr, 1, one));
  EXPECT_FALSE(AppendDisplayPolyline(&solid, 1, one));
  EXPECT_FALSE(AppendDisplayPolyline(&solid, 2, nullptr));
  EXPECT_EQ(solid.NumDispPts, 0);
}

TEST(KernelEntityFacets, OnlySolidsAndKernelSurfacesKeepFacets) {
  SolidClass solid;
  ASurfClass surface;
  const Pt3D corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  MeshClass mesh(corners, 3);
  // Compares addresses, not contents: the caller gets the entity's own facet list, so facets added
  // through it land in the entity.
  EXPECT_EQ(KernelEntityFacets(&solid), &solid.data.faceList);
  EXPECT_EQ(KernelEntityFacets(&surface), &surface.Facets);
  EXPECT_EQ(KernelEntityFacets(&mesh), nullptr);
  EXPECT_EQ(KernelEntityFacets(nullptr), nullptr);
}

TEST(KernelEntityFacets, AKernelSurfaceBecomesAMeshOfItsFacets) {
  // Set before the first SolidToMesh call, as the conversion depends on this lookup to find an
  // entity's facets.
  SetFacetStoreLookup(KernelEntityFacetStore);
  ASurfClass surface;
  EntData* mesh = nullptr;
  EXPECT_EQ(SolidToMesh(&surface, &mesh), 0) << "no facets";
  EXPECT_EQ(mesh, nullptr);
  // Two faces of one triangle and one quadrilateral.
  ASSERT_TRUE(surface.Facets.StartFaceFacets(7, 3, 1, 3));
  for (const Pt3D& p : {Pt3D(0, 0, 0), Pt3D(1, 0, 0), Pt3D(0, 1, 0)})
    ASSERT_TRUE(surface.Facets.AddVertex(p, DPt3D{0, 0, 1}));
  ASSERT_TRUE(surface.Facets.AddFacet(0, 1, 2, -1));
  // Corner numbers start again at 0 for each face. The first face brings 3 vertices and this one
  // 4, so the mesh has 7, and corners 0 to 3 here become 3 to 6 there.
  ASSERT_TRUE(surface.Facets.StartFaceFacets(8, 4, 1, 4));
  for (const Pt3D& p : {Pt3D(0, 0, 1), Pt3D(1, 0, 1), Pt3D(1, 1, 1), Pt3D(0, 1, 1)})
    ASSERT_TRUE(surface.Facets.AddVertex(p, DPt3D{0, 0, 1}));
  ASSERT_TRUE(surface.Facets.AddFacet(0, 1, 2, 3));
  ASSERT_EQ(SolidToMesh(&surface, &mesh), 1);
  // The new mesh belongs to the caller; holding it here frees it even when a later ASSERT leaves
  // the test early.
  const std::unique_ptr<EntData> owned(mesh);
  const auto* m = dynamic_cast<MeshClass*>(mesh);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Data.NumVertices, 7);
  ASSERT_EQ(m->Data.NumFaces, 2);
  EXPECT_EQ(m->Data.Faces[1].vertex[0], 3) << "the second face's corners follow the first face's";
  EXPECT_EQ(m->Data.Faces[1].vertex[3], 6);
}

}  // namespace
