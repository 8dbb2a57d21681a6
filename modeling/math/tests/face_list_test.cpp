#include <gtest/gtest.h>

#include "math/FaceList.h"

namespace {

constexpr int kTri[4] = {0, 1, 2, -1};
constexpr int kQuad[4] = {0, 1, 2, 3};

// Fills a face with n vertices and n normals.
void Fill(FaceListClass& list, int faceId, int n) {
  for (int i = 0; i < n; ++i) {
    ASSERT_TRUE(list.AddVertex(faceId, static_cast<float>(i), 0.f, 0.f));
    ASSERT_TRUE(list.AddNormal(faceId, 0.f, 0.f, 1.f));
  }
}

TEST(FaceList, TwoFacesOfOneIdKeepTheirOwnFacets) {
  FaceListClass list;
  list.Init();
  const std::size_t first = list.AddFace(7, 3, 3, 1);
  Fill(list, 7, 3);
  ASSERT_TRUE(list.AddFacet(7, kTri, kTri));
  const std::size_t second = list.AddFace(7, 4, 4, 1);
  Fill(list, 7, 4);
  ASSERT_TRUE(list.AddFacet(7, kQuad, kQuad));

  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.FindFaces(7), (std::vector<std::size_t>{first, second}));
  EXPECT_EQ(list.Face(first).vertices.size(), 3u);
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
  EXPECT_EQ(list.FacetCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Indices, FaceListRefusal,
                         ::testing::Values(BadFacet{"vertex past the end", {0, 1, 3, -1}, {0, 1, 2, -1}},
                                           BadFacet{"negative vertex", {-2, 1, 2, -1}, {0, 1, 2, -1}},
                                           BadFacet{"normal past the end", {0, 1, 2, -1}, {0, 1, 5, -1}},
                                           BadFacet{"quad corner past the end", {0, 1, 2, 3}, {0, 1, 2, 2}},
                                           BadFacet{"quad without fourth normal", {0, 1, 2, 2}, {0, 1, 2, -1}}));

TEST(FaceList, UnknownFaceAndPositionAreRefused) {
  FaceListClass list;
  EXPECT_FALSE(list.AddVertex(3, 0.f, 0.f, 0.f));
  EXPECT_FALSE(list.AddNormal(3, 0.f, 0.f, 0.f));
  EXPECT_FALSE(list.AddFacet(3, kTri, kTri));
  EXPECT_FALSE(list.AddVertexAt(0, 0.f, 0.f, 0.f));
  EXPECT_FALSE(list.AddFacetAt(0, kTri, kTri));
  // A huge or negative expected count reserves nothing dangerous.
  list.AddFace(3, -5, 2'000'000'000, 2'000'000'000);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_LE(list.Face(0).normals.capacity(), static_cast<std::size_t>(FaceListClass::kMaxReserve));
}

TEST(FaceList, TriangleFacetForcesItsFourthNormalToMinusOne) {
  FaceListClass list;
  list.AddFace(1, 3, 3, 1);
  Fill(list, 1, 3);
  const int normals[4] = {2, 1, 0, 0};
  ASSERT_TRUE(list.AddFacet(1, kTri, normals));
  EXPECT_EQ(list.Face(0).facets[0].normal[3], -1);
}

TEST(FaceList, ReverseTwiceRestoresReverseOnceTurnsEveryRecord) {
  FaceListClass list;
  for (int id : {4, 4, 5}) {
    list.AddFace(id, 4, 4, 2);
    for (int i = 0; i < 4; ++i) {
      list.AddVertex(id, static_cast<float>(i), static_cast<float>(id), 0.f);
      list.AddNormal(id, 0.f, 0.5f, static_cast<float>(i));
    }
    list.AddFacet(id, kTri, kTri);
    list.AddFacet(id, kQuad, kQuad);
  }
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
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.facets[1].vertex[i], kQuad[i]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.facets[0].normal[i], kTri[i]);
    EXPECT_FLOAT_EQ(r.normals[3].z, 3.f);
  }
}

}  // namespace
