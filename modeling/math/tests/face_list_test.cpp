/*
 * Exercises the face list in memory: records are made, filled by id or by position, reversed,
 * emptied, removed, gathered into flat arrays and merged into one face. A record has to exist
 * before anything can be added to it, and its vertices and normals must be in place before a facet
 * that refers to them. Several records may share one id, so the tests keep apart what is addressed
 * by id from what is addressed by position. A fourth index of -1 marks a triangle throughout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "math/FaceList.h"

namespace {

constexpr int kFaceListTri[4] = {0, 1, 2, -1};
constexpr int kFaceListQuad[4] = {0, 1, 2, 3};

// Fills a face with n vertices and n normals.
void Fill(FaceListClass& list, int faceId, int n) {
  // Vertex i gets x = i, so later tests can tell from x which vertex an index reached. Filling
  // goes by id and so reaches the newest record of that id.
  for (int i = 0; i < n; ++i) {
    ASSERT_TRUE(list.AddVertex(faceId, static_cast<float>(i), 0.f, 0.f));
    ASSERT_TRUE(list.AddNormal(faceId, 0.f, 0.f, 1.f));
  }
}

TEST(FaceList, TwoFacesOfOneIdKeepTheirOwnFacets) {
  FaceListClass list;
  list.Init();
  // AppendFace makes a new record even when the id is taken, and returns its position. That
  // position is the way back to the earlier record once a second one has the same id.
  const std::size_t first = list.AppendFace(7, 3, 3, 1);
  Fill(list, 7, 3);
  ASSERT_TRUE(list.AddFacet(7, kFaceListTri, kFaceListTri));
  const std::size_t second = list.AppendFace(7, 4, 4, 1);
  Fill(list, 7, 4);
  ASSERT_TRUE(list.AddFacet(7, kFaceListQuad, kFaceListQuad));

  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.FindFaces(7), (std::vector<std::size_t>{first, second}));
  EXPECT_EQ(list.Face(first).vertices.size(), 3u);
  // Had the later adds gone to the first record, it would hold 7 vertices and 2 facets.
  EXPECT_EQ(list.Face(first).facets.size(), 1u);
  EXPECT_EQ(list.Face(first).facets[0].vertex[3], -1);
  EXPECT_EQ(list.Face(second).vertices.size(), 4u);
  EXPECT_EQ(list.Face(second).facets[0].vertex[3], 3);
  EXPECT_EQ(list.VertexCount(), 7u);
  EXPECT_EQ(list.FacetCount(), 2u);

  // The earlier record can still be filled by position.
  EXPECT_TRUE(list.AddVertexAt(first, 9.f, 9.f, 9.f));
  EXPECT_EQ(list.Face(first).vertices.size(), 4u);
}

// Each entry is tried on a face with three vertices and three normals, so indices 0 to 2 are good.
struct BadFacet {
  const char* what;
  int vertex[4];
  int normal[4];
};

class FaceListRefusal : public ::testing::TestWithParam<BadFacet> {};

TEST_P(FaceListRefusal, FacetOutsideTheRecordIsRefused) {
  FaceListClass list;
  list.AddFace(1, 3, 3, 1);
  Fill(list, 1, 3);
  EXPECT_FALSE(list.AddFacet(1, GetParam().vertex, GetParam().normal)) << GetParam().what;
  // A refusal must leave no half-added facet behind.
  EXPECT_EQ(list.FacetCount(), 0u);
}

// In the last entry each index is in range, but a fourth corner needs a fourth normal, and -1 is
// not one. The entry before it has good normals, so the corner 3 alone decides.
INSTANTIATE_TEST_SUITE_P(Indices, FaceListRefusal,
                         ::testing::Values(BadFacet{"vertex past the end", {0, 1, 3, -1}, {0, 1, 2, -1}},
                                           BadFacet{"negative vertex", {-2, 1, 2, -1}, {0, 1, 2, -1}},
                                           BadFacet{"normal past the end", {0, 1, 2, -1}, {0, 1, 5, -1}},
                                           BadFacet{"quad corner past the end", {0, 1, 2, 3}, {0, 1, 2, 2}},
                                           BadFacet{"quad without fourth normal", {0, 1, 2, 2}, {0, 1, 2, -1}}));

TEST(FaceList, UnknownFaceAndPositionAreRefused) {
  FaceListClass list;
  // Adding to an id that is not there does not create the face; the add just returns false.
  EXPECT_FALSE(list.AddVertex(3, 0.f, 0.f, 0.f));
  EXPECT_FALSE(list.AddNormal(3, 0.f, 0.f, 0.f));
  EXPECT_FALSE(list.AddFacet(3, kFaceListTri, kFaceListTri));
  EXPECT_FALSE(list.AddVertexAt(0, 0.f, 0.f, 0.f));
  EXPECT_FALSE(list.AddFacetAt(0, kFaceListTri, kFaceListTri));
  // A huge or negative expected count reserves nothing dangerous.
  list.AddFace(3, -5, 2'000'000'000, 2'000'000'000);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_LE(list.Face(0).normals.capacity(), static_cast<std::size_t>(FaceListClass::kMaxReserve));
}

TEST(FaceList, TriangleFacetForcesItsFourthNormalToMinusOne) {
  FaceListClass list;
  list.AddFace(1, 3, 3, 1);
  Fill(list, 1, 3);
  // The fourth value 0 is a valid normal index, but the facet is a triangle, so it is stored as -1
  // and both index lists end alike.
  const int normals[4] = {2, 1, 0, 0};
  ASSERT_TRUE(list.AddFacet(1, kFaceListTri, normals));
  EXPECT_EQ(list.Face(0).facets[0].normal[3], -1);
}

TEST(FaceList, ReverseTwiceRestoresReverseOnceTurnsEveryRecord) {
  FaceListClass list;
  // The repeated id matters: a reversal that looked records up by id would reach one of the two
  // and miss the other.
  for (int id : {4, 4, 5}) {
    list.AppendFace(id, 4, 4, 2);
    for (int i = 0; i < 4; ++i) {
      list.AddVertex(id, static_cast<float>(i), static_cast<float>(id), 0.f);
      list.AddNormal(id, 0.f, 0.5f, static_cast<float>(i));
    }
    list.AddFacet(id, kFaceListTri, kFaceListTri);
    list.AddFacet(id, kFaceListQuad, kFaceListQuad);
  }
  // A triangle {0, 1, 2, -1} becomes {2, 1, 0, -1}, with the mark left in last place, and a
  // quadrilateral becomes {3, 2, 1, 0}. The normals themselves are negated once each, although two
  // facets share them: (0, 0.5, 3) turns to (0, -0.5, -3).
  list.ReverseFacets();
  for (const FaceRecord& r : list.Faces()) {
    EXPECT_EQ(r.facets[0].vertex[0], 2);
    EXPECT_EQ(r.facets[0].vertex[2], 0);
    EXPECT_EQ(r.facets[0].normal[0], 2);
    EXPECT_EQ(r.facets[1].vertex[0], 3);
    EXPECT_EQ(r.facets[1].vertex[1], 2);
    EXPECT_EQ(r.facets[1].normal[3], 0);
    EXPECT_FLOAT_EQ(r.normals[3].z, -3.f);
    EXPECT_FLOAT_EQ(r.normals[3].y, -0.5f);
  }
  list.ReverseFacets();
  for (const FaceRecord& r : list.Faces()) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.facets[1].vertex[i], kFaceListQuad[i]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.facets[0].normal[i], kFaceListTri[i]);
    EXPECT_FLOAT_EQ(r.normals[3].z, 3.f);
  }
}

// Re-faceting one face empties its record in place: position, colour and
// the other faces stay.
TEST(FaceList, AddFaceOfAPresentIdEmptiesThatRecordInPlace) {
  FaceListClass list;
  for (int id : {1, 2}) {
    list.AddFace(id, 3, 3, 1);
    Fill(list, id, 3);
    ASSERT_TRUE(list.AddFacet(id, kFaceListTri, kFaceListTri));
  }
  const std::uint8_t block[kFaceExtraBytes] = {9};
  list.SetExtra(1, block);
  // The returned position is the old one. The extra block set just before stays too; only the
  // vertex and facet lists are checked as emptied.
  EXPECT_EQ(list.AddFace(1, 0, 0, 0), 0u);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetFaceId(0), 1);
  EXPECT_TRUE(list.Face(0).vertices.empty());
  EXPECT_TRUE(list.Face(0).facets.empty());
  EXPECT_EQ(list.Face(0).color, (RGBColor{255, 255, 255}));
  ASSERT_NE(list.GetExtra(1), nullptr);
  EXPECT_EQ(list.GetExtra(1)[0], 9);
  EXPECT_EQ(list.Face(1).facets.size(), 1u);
  EXPECT_EQ(list.Face(1).facets[0].extra[0], 2) << "a facet carries its face's id";
  // Positions just outside either end give -1 instead of reading past the records.
  for (int position : {-1, 2}) EXPECT_EQ(list.GetFaceId(position), -1);
  EXPECT_EQ(list.GetExtra(7), nullptr);
  // Removal moves face 2 from position 1 to 0, so a lookup that still held the old position would
  // miss it.
  EXPECT_TRUE(list.RemoveFace(1));
  EXPECT_EQ(list.GetFaceId(0), 2);
  EXPECT_TRUE(list.AddVertex(2, 0.f, 0.f, 0.f)) << "ids are found again after a removal";
}

// Two faces of 4 vertices and 2 triangles each: the second face's indices
// are raised by the first's vertices and normals; -1 stays -1.
TEST(FaceList, GatherArraysRaisesLaterIndices) {
  FaceListClass list;
  for (int id : {5, 6}) {
    list.AddFace(id, 4, 4, 2);
    Fill(list, id, 4);
    const int second[4] = {1, 2, 3, -1};
    ASSERT_TRUE(list.AddFacet(id, kFaceListTri, kFaceListTri));
    ASSERT_TRUE(list.AddFacet(id, second, second));
  }
  int vertexCount = 0, facetCount = 0, normalCount = 0;
  // Null array pointers ask for the counts alone.
  list.GatherArrays(&vertexCount, &facetCount, &normalCount, nullptr, nullptr, nullptr);
  EXPECT_EQ(vertexCount, 8);
  EXPECT_EQ(facetCount, 4);
  const DPt3D* vertices = nullptr;
  const DPt3D* normals = nullptr;
  const FacetRecord* facets = nullptr;
  list.GatherArrays(&vertexCount, &facetCount, &normalCount, &vertices, &normals, &facets);
  ASSERT_EQ(normalCount, 8);
  ASSERT_NE(facets, nullptr);
  // Vertex 7 is the second face's fourth, with x = 3, so vertices are joined in record order.
  EXPECT_FLOAT_EQ(vertices[7].x, 3.f);
  // The second face starts after 4 vertices and 4 normals: {0, 1, 2} becomes {4, 5, 6} and {1, 2,
  // 3} becomes {5, 6, 7}.
  const int expected[4][4] = {{0, 1, 2, -1}, {1, 2, 3, -1}, {4, 5, 6, -1}, {5, 6, 7, -1}};
  for (int f = 0; f < 4; ++f) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(facets[f].vertex[c], expected[f][c]) << f << " " << c;
      EXPECT_EQ(facets[f].normal[c], expected[f][c]) << f << " " << c;
    }
  }
  // Gathered facets still name the face they came from, here 6.
  EXPECT_EQ(facets[3].extra[0], 6);
}

// One quadrilateral with its own normal indices and one triangle merge into
// face 0 with one vertex and one normal per corner.
TEST(FaceList, MergeFacesCopiesEveryCorner) {
  FaceListClass list;
  list.AddFace(3, 4, 4, 1);
  Fill(list, 3, 4);
  const int quadNormals[4] = {3, 2, 1, 0};
  ASSERT_TRUE(list.AddFacet(3, kFaceListQuad, quadNormals));
  list.AddFace(8, 3, 3, 1);
  Fill(list, 8, 3);
  ASSERT_TRUE(list.AddFacet(8, kFaceListTri, kFaceListTri));
  // The result is a new list owned by the caller.
  const std::unique_ptr<FaceListClass> merged = list.MergeFaces();
  ASSERT_EQ(merged->GetCount(), 1);
  const FaceRecord& face = merged->Face(0);
  EXPECT_EQ(face.faceId, 0);
  // Four corners of the quadrilateral and three of the triangle make 7.
  EXPECT_EQ(face.vertices.size(), 7u);
  EXPECT_EQ(face.normals.size(), 7u);
  ASSERT_EQ(face.facets.size(), 2u);
  EXPECT_EQ(face.facets[1].vertex[3], -1);
  EXPECT_EQ(face.facets[1].normal[3], -1);
  // Read through the facet's own index, since corners are renumbered: the fourth corner must still
  // be the vertex with x = 3.
  EXPECT_FLOAT_EQ(face.vertices[static_cast<std::size_t>(face.facets[0].vertex[3])].x, 3.f);
  // The triangle's corners follow the quadrilateral's four, so its first is 4.
  EXPECT_EQ(face.facets[1].vertex[0], 4);
}

}  // namespace
