// Facet arrays, counts and flips of meshes, solids, kernel surfaces and
// groups; the facet dump; surfaces prepared by construction type.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/DataFolders.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/FacetAccess.h"
#include "cad_entities/surfaces/FacetDump.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"
#include "math/FaceList.h"
#include "testing/test_env.h"

namespace {

// Copied into a vector so that a whole facet compares and prints in one assertion. The fourth
// index is negative for a triangle, so {0, 1, 2, -1} is a triangle and {0, 1, 2, 3} a quad.
std::vector<int> Corners(const FacetRecord& f) { return {f.vertex[0], f.vertex[1], f.vertex[2], f.vertex[3]}; }
std::vector<int> NormalCorners(const FacetRecord& f) { return {f.normal[0], f.normal[1], f.normal[2], f.normal[3]}; }

class FacetAccessTest : public zoltest::KernelDocumentTest {
 protected:
  // One face of a 1 x 2 x 3 block, copied out as a sheet. release() hands the body over to
  // ReplaceAcisEntity, and the surface goes into the document's list, so callers use the returned
  // pointer without deleting it.
  ASurfClass* SheetSurface() {
    kern::BodyPtr block, sheet;
    EXPECT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, block).ok());
    EXPECT_TRUE(kern::PieceBody(kern::Faces(*block).front(), sheet).ok());
    auto* surface = new ASurfClass;
    surface->Header.SetSubType(ASURF_BODY);
    ReplaceAcisEntity(surface, sheet.release(), 1);
    list_.Append(surface);
    return surface;
  }
  // With 3 corners the mesh takes the first three points of the unit square, with 4 the whole
  // square. Either way it lies in z = 0, so the z check in the flip test sees its normals turn
  // over.
  MeshClass* Mesh(int corners) {
    const Pt3D points[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    auto* mesh = new MeshClass(points, corners);
    list_.Append(mesh);
    return mesh;
  }
};

// Nothing asks for facets beforehand, so the first fetch has to make them itself even with its
// last argument false. The counts are read afterwards and have to agree with those arrays.
TEST_F(FacetAccessTest, SolidsAndSurfacesAreFacetedOnDemandAndCounted) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {1, 1, 1});
  ASurfClass* surface = SheetSurface();
  for (EntData* entity : std::vector<EntData*>{solid, surface}) {
    FacetArrays a;
    ASSERT_TRUE(SurfToolHelper_GetFacetArrays(entity, a, false));
    ASSERT_NE(a.vertices, nullptr);
    ASSERT_GT(a.facetCount, 0);
    // Starting at -1 shows up a call that returns true without writing its results.
    std::int32_t vertices = -1, facets = -1;
    EXPECT_TRUE(GetFaceListCounts(entity, &vertices, &facets));
    EXPECT_EQ(vertices, a.vertexCount);
    EXPECT_EQ(facets, a.facetCount);
    // A negative fourth index marks a triangle, which has three corners to check. An index equal
    // to vertexCount would already point past the array.
    for (int i = 0; i < a.facetCount; ++i)
      for (int c = 0; c < (a.facets[i].vertex[3] < 0 ? 3 : 4); ++c) ASSERT_LT(a.facets[i].vertex[c], a.vertexCount);
  }
  // The last argument true asks for the facets to be made anew, even though the loop above has
  // already left some on the solid.
  FacetArrays rebuilt;
  EXPECT_TRUE(SurfToolHelper_GetFacetArrays(solid, rebuilt, true));
  EXPECT_GT(rebuilt.facetCount, 0) << "made again";
}

TEST_F(FacetAccessTest, FlipTurnsEveryFacetRoundAndTwiceRestores) {
  struct Case {
    const char* what;
    EntData* entity;
  };
  // Both facet shapes and both kinds of kernel-backed entity go through the same flip, so the
  // reversal has to hold for stored mesh facets as well as for those made from a body.
  const std::vector<Case> cases = {
      {"triangle mesh", Mesh(3)}, {"quad mesh", Mesh(4)}, {"solid", BlockSolid({0, 0, 0}, {2, 1, 1})}, {"surface", SheetSurface()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FacetArrays a;
    ASSERT_TRUE(SurfToolHelper_GetFacetArrays(c.entity, a, false));
    ASSERT_GT(a.facetCount, 0);
    // Facets and normals are copied by value because the flip changes the entity's arrays. The
    // pointers in the struct are fetched again after each flip instead of being reused.
    const std::vector<FacetRecord> facets(a.facets, a.facets + a.facetCount);
    const std::vector<DPt3D> normals(a.normals, a.normals + a.normalCount);
    ASSERT_TRUE(FlipFacets(c.entity));
    ASSERT_TRUE(SurfToolHelper_GetFacetArrays(c.entity, a, false));
    ASSERT_EQ(a.facetCount, static_cast<int>(facets.size()));
    for (std::size_t i = 0; i < facets.size(); ++i) {
      const std::vector<int> v = Corners(facets[i]), n = NormalCorners(facets[i]);
      // A flip reverses the corner order, but a triangle's -1 has to stay last: {0, 1, 2, -1}
      // becomes {2, 1, 0, -1}, while {0, 1, 2, 3} becomes {3, 2, 1, 0}. Reversing all four entries
      // of a triangle would put the -1 first.
      const std::vector<int> turned = v[3] < 0 ? std::vector<int>{v[2], v[1], v[0], -1} : std::vector<int>{v[3], v[2], v[1], v[0]};
      // The normal indices turn by the same rule, so each corner keeps the normal it had before.
      const std::vector<int> turnedNormals = n[3] < 0 ? std::vector<int>{n[2], n[1], n[0], -1} : std::vector<int>{n[3], n[2], n[1], n[0]};
      ASSERT_EQ(Corners(a.facets[i]), turned) << i;
      ASSERT_EQ(NormalCorners(a.facets[i]), turnedNormals) << i;
    }
    for (std::size_t i = 0; i < normals.size(); ++i) ASSERT_FLOAT_EQ(a.normals[i].z, -normals[i].z) << i;
    ASSERT_TRUE(FlipFacets(c.entity));
    ASSERT_TRUE(SurfToolHelper_GetFacetArrays(c.entity, a, false));
    // The second flip has to give back the first arrays exactly, so indices and normals are
    // compared without a tolerance.
    for (std::size_t i = 0; i < facets.size(); ++i) ASSERT_EQ(Corners(a.facets[i]), Corners(facets[i])) << i;
    for (std::size_t i = 0; i < normals.size(); ++i) ASSERT_EQ(a.normals[i].x, normals[i].x) << i;
  }
}

TEST_F(FacetAccessTest, AGroupCountsItsMembersThatAreNotDeleted) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {1, 1, 1});
  ASurfClass* deleted = SheetSurface();
  MeshClass* quad = Mesh(4);
  // Both bodies get their facets before counting. The deleted sheet thus has facets to offer, and
  // its absence from the totals can come from the deleted flag alone.
  ASSERT_TRUE(solid->EnsureFacets());
  ASSERT_TRUE(deleted->EnsureFacets());
  deleted->Header.SetDeleted(1);
  // The quad sits one group deeper than the solid, so it is counted only if the count goes down
  // into nested groups.
  auto* inner = new GroupClass;
  list_.Append(inner);
  inner->AddMember(quad);
  auto* group = new GroupClass;
  list_.Append(group);
  group->AddMember(solid);
  group->AddMember(deleted);
  group->AddMember(inner);
  std::int32_t solidVertices = 0, solidFacets = 0, vertices = 0, facets = 0;
  ASSERT_TRUE(GetFaceListCounts(solid, &solidVertices, &solidFacets));
  ASSERT_TRUE(GetFaceListCounts(group, &vertices, &facets));
  // The quad mesh adds 4 vertices and 1 facet to the solid's own numbers. The deleted sheet adds
  // nothing.
  EXPECT_EQ(vertices, solidVertices + 4);
  EXPECT_EQ(facets, solidFacets + 1);
  // A bare entity has no facets: the count fails and also clears the output, which still held the
  // group's vertices from the call before.
  EntData line;
  EXPECT_FALSE(GetFaceListCounts(&line, &vertices, &facets));
  EXPECT_EQ(vertices, 0);
  EXPECT_FALSE(FlipFacets(&line));
}

TEST_F(FacetAccessTest, TheDumpGoesToTheUserTemporaryFolder) {
  ASurfClass* surface = SheetSurface();
  const std::string path = DumpFacetsDebug(surface);
  ASSERT_EQ(path, FILE_GetTempFilePath("facet.debug"));
  // rfind with start position 0 matches at the very beginning or not at all, so this tests that
  // the path starts with the user's folder.
  EXPECT_EQ(path.rfind(FILE_GetUserTempFolder(), 0), 0u);
  const std::string text = zoltest::ReadFile(path);
  FacetArrays a;
  ASSERT_TRUE(SurfToolHelper_GetFacetArrays(surface, a, false));
  const std::string first = "numvertex, numfacets, numnormals " + std::to_string(a.vertexCount) + " " +
                            std::to_string(a.facetCount) + " " + std::to_string(a.normalCount) + "\n";
  EXPECT_EQ(text.substr(0, first.size()), first);
  std::size_t lines = 0;
  for (char ch : text) lines += ch == '\n';
  // One heading line, one line for each vertex and each normal, and two for each facet. With 4
  // vertices, 4 normals and 2 facets that is 1 + 4 + 4 + 4 = 13 lines.
  EXPECT_EQ(lines, 1u + a.vertexCount + a.normalCount + 2u * a.facetCount);
  EXPECT_EQ(text.find(','), first.find(',')) << "no decimal comma";
  EntData line;
  EXPECT_EQ(DumpFacetsDebug(&line), "");
}

TEST(CreateSurfaceOfType, SweepsAlongRailsBuildToAThousandth) {
  // The value a fresh surface starts with. Types 11 and 225 have to keep it, while the five others
  // replace it with 0.001.
  const double kept = ASurfClass().RealParams[6];
  struct Case {
    std::uint8_t type;
    double tolerance;
  };
  for (const Case c : {Case{15, 0.001}, Case{16, 0.001}, Case{17, 0.001}, Case{26, 0.001}, Case{65, 0.001},
                       Case{11, kept}, Case{225, kept}}) {
    auto surface = CreateSurfaceOfType(c.type);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->RealParams[6], c.tolerance) << int(c.type);
  }
}

}  // namespace
