// The triangle arrays of the shaded display, made from a face list: what
// each kind of facet becomes, zero normals repaired in the list too,
// damaged facets left out, the revision that tells stale arrays, and the
// normals turned towards the viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "math/FaceList.h"
#include "math/ShadedArrays.h"

namespace {

struct ArraysCase {
  const char* name;
  int vertex[4];
  int normal[4];
  DPt3D firstNormal;
  // Corners written, as vertex indices, and the first normal written.
  std::vector<int> corners;
  DPt3D writtenNormal;
  bool repaired;  // the list's first normal became (0, 0, 1)
};

// A face of four vertices (0,0,0) (1,0,0) (1,1,0) (0,1,0) whose vertex i
// has the normal (0, 0, i + 1) unless the case gives the first its own.
FaceListClass OneFace(const ArraysCase& c) {
  FaceListClass faces;
  faces.AppendFace(7, 4, 4, 1);
  const float xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    faces.AddVertexAt(0, xy[i][0], xy[i][1], 0);
    const DPt3D n = i == 0 ? c.firstNormal : DPt3D{0, 0, static_cast<float>(i + 1)};
    faces.AddNormalAt(0, n.x, n.y, n.z);
  }
  return faces;
}

TEST(ShadedArraysTest, EachFacetBecomesItsTriangles) {
  const ArraysCase cases[] = {
      {"triangle", {0, 1, 2, -1}, {0, 1, 2, -1}, {0, 0, 1}, {0, 1, 2}, {0, 0, 1}, false},
      {"quad", {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 0, 1}, {0, 1, 2, 2, 3, 0}, {0, 0, 1}, false},
      {"zero normal", {0, 1, 2, -1}, {0, 1, 2, -1}, {0, 1e-7f, -1e-7f}, {0, 1, 2}, {0, 0, 1}, true},
      {"small but not zero", {0, 1, 2, -1}, {0, 1, 2, -1}, {2e-6f, 0, 0}, {0, 1, 2}, {2e-6f, 0, 0}, false},
  };
  for (const ArraysCase& c : cases) {
    SCOPED_TRACE(c.name);
    FaceListClass faces = OneFace(c);
    ASSERT_TRUE(faces.AddFacetAt(0, c.vertex, c.normal));
    ShadedArrays arrays;
    ASSERT_EQ(ShadedFloatsOf(faces), 3 * c.corners.size());
    ASSERT_TRUE(arrays.Allocate(ShadedFloatsOf(faces)));
    ASSERT_EQ(FillShadedArraysFrom(arrays, faces), static_cast<int>(3 * c.corners.size()));
    for (std::size_t k = 0; k < c.corners.size(); ++k) {
      const DPt3D& v = faces.Face(0).vertices[static_cast<std::size_t>(c.corners[k])];
      EXPECT_EQ(arrays.ShadedVertices[3 * k], v.x) << k;
      EXPECT_EQ(arrays.ShadedVertices[3 * k + 1], v.y) << k;
    }
    EXPECT_EQ(arrays.ShadedNormals[0], c.writtenNormal.x);
    EXPECT_EQ(arrays.ShadedNormals[2], c.writtenNormal.z);
    const DPt3D& kept = faces.Face(0).normals[0];
    const DPt3D expectedKept = c.repaired ? DPt3D{0, 0, 1} : c.firstNormal;
    EXPECT_TRUE(kept.x == expectedKept.x && kept.y == expectedKept.y && kept.z == expectedKept.z)
        << "the list's own normal";
    EXPECT_EQ(arrays.Source, faces.Revision()) << "a repair is no change of the facets";
    EXPECT_EQ(arrays.FaceStarts, (std::vector<int>{0, static_cast<int>(3 * c.corners.size())}));
  }
}

// Indices from a file are not to be trusted: a facet naming a vertex or a
// normal its face does not have is left out, the others stay.
TEST(ShadedArraysTest, DamagedFacetsAreLeftOut) {
  FacetRecord good, badVertex, badNormal, negative, badFourth;
  badVertex.vertex[1] = 9;
  badNormal.normal[2] = 4;
  negative.vertex[0] = -2;
  badFourth.vertex[3] = 5;
  badFourth.normal[3] = 0;
  const std::vector<FacetRecord> facets = {badVertex, good, badNormal, negative, badFourth, good};
  const std::vector<DPt3D> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  std::vector<DPt3D> normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  EXPECT_EQ(ShadedFloatsOf(facets.data(), facets.size(), vertices.size(), normals.size()), 18u);
  ShadedArrays arrays;
  ASSERT_TRUE(arrays.Allocate(18));
  EXPECT_EQ(FillShadedArraysFrom(arrays, facets.data(), facets.size(), vertices.data(), vertices.size(),
                                 normals.data(), normals.size()),
            18);
  // Nothing to draw allocates nothing.
  EXPECT_EQ(ShadedFloatsOf(&badVertex, 1, vertices.size(), normals.size()), 0u);
  EXPECT_FALSE(arrays.Allocate(0));
  EXPECT_FALSE(arrays.Allocated());
}

// Every change of the facets gives the list a revision no list had, so
// arrays made before tell they are stale; copies are new lists.
TEST(ShadedArraysTest, ChangesOfTheFacetsMakeTheArraysStale) {
  FaceListClass faces;
  faces.AppendFace(1, 3, 3, 1);
  const std::uint64_t start = faces.Revision();
  faces.AddVertexAt(0, 0, 0, 0);
  EXPECT_NE(faces.Revision(), start);
  std::vector<std::uint64_t> seen = {start, faces.Revision()};
  const auto changed = [&](const char* what) {
    EXPECT_EQ(std::count(seen.begin(), seen.end(), faces.Revision()), 0) << what;
    seen.push_back(faces.Revision());
  };
  faces.ReverseFacets();
  changed("reversed");
  faces.TransformFacets(Xform3D{});
  changed("transformed");
  const FaceListClass copy(faces);
  EXPECT_NE(copy.Revision(), faces.Revision()) << "a copy";
  faces.Init();
  changed("emptied");
  EXPECT_FALSE(faces.RepairNormal(0, 0, {0, 0, 1})) << "no record left to repair";
}

TEST(ShadedArraysTest, NormalsTurnTowardsTheViewer) {
  // Looking down -z: (0, 0, -1) faces away and turns, (0, 0, 1) stays, and
  // a normal across the view stays as it is.
  std::vector<float> normals = {0, 0, -1, 0, 0, 1, 1, 0, 0, 0.6f, 0, -0.8f};
  FlipNormalsToEye(static_cast<int>(normals.size()), normals.data(), Pt3D{0, 0, -5});
  EXPECT_EQ(normals, (std::vector<float>{0, 0, 1, 0, 0, 1, 1, 0, 0, -0.6f, 0, 0.8f}));
  // Seen from the other side everything facing +z turns.
  FlipNormalsToEye(static_cast<int>(normals.size()), normals.data(), Pt3D{0, 0, 3});
  EXPECT_EQ(normals, (std::vector<float>{0, 0, -1, 0, 0, -1, 1, 0, 0, 0.6f, 0, -0.8f}));
  // No direction: nothing changes.
  FlipNormalsToEye(static_cast<int>(normals.size()), normals.data(), Pt3D{0, 0, 0});
  EXPECT_EQ(normals[2], -1);
}

}  // namespace
