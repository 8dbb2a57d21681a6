// 3D Studio files built here chunk by chunk: scale, vertex order, materials
// and their colours, faces merged into quadrilaterals, and damaged chunks.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "files/TdsFile.h"
#include "files/tests/TdsBuilder.h"

namespace {

using zoltest::TdsBuilder;

TEST(TdsFileRead, ScaleAndVertexOrder) {
  struct Case {
    const char* name;
    bool withScale;
    float scale;
    Pt3D expected;
  };
  const Case cases[] = {{"no master scale", false, 0, {1, -3, 2}},   {"scale 2", true, 2, {0.5, -1.5, 1}},
                        {"scale 0", true, 0, {1, -3, 2}},            {"negative scale", true, -4, {1, -3, 2}},
                        {"not a number", true, std::bit_cast<float>(0x7FC00000u), {1, -3, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TdsBuilder b;
    if (c.withScale) b.Scale(c.scale);
    b.Mesh({{1, 2, 3}, {5, 2, 3}, {1, 6, 3}}, {{0, 1, 2}});
    TdsModel model;
    ASSERT_EQ(ReadTds(b.Bytes(), model), TdsReadStatus::Read);
    ASSERT_EQ(model.vertices.size(), 3u);
    EXPECT_NEAR(model.vertices[0].x, c.expected.x, 1e-6);
    EXPECT_NEAR(model.vertices[0].y, c.expected.y, 1e-6);
    EXPECT_NEAR(model.vertices[0].z, c.expected.z, 1e-6);
  }
}

TEST(TdsFileRead, MaterialsColoursAndTheDefault) {
  TdsBuilder b;
  b.MaterialBytes("white bytes", 255, 255, 255);
  b.MaterialFloats("white floats", 1, 1, 1);
  b.MaterialFloats("white bytes", 0, 0, 0);  // a second definition is ignored
  b.Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}, {0, 2, 1}},
         {{"white floats", {1}}, {"unknown", {2}}});
  TdsModel model;
  ASSERT_EQ(ReadTds(b.Bytes(), model), TdsReadStatus::Read);
  ASSERT_EQ(model.materials.size(), 3u);
  EXPECT_EQ(model.materials[0].r, 255) << "bytes over 255, times 255.9";
  EXPECT_EQ(model.materials[1].g, 255);
  EXPECT_EQ(model.materials[2].name, kTdsDefaultMaterial);
  EXPECT_EQ(model.materials[2].b, 128);
  ASSERT_EQ(model.faces.size(), 3u);
  EXPECT_EQ(model.faces[0].material, 2) << "no group: the default material";
  EXPECT_EQ(model.faces[1].material, 1);
  EXPECT_EQ(model.faces[2].material, 0) << "a name not in the table";

  TdsBuilder existing;
  existing.MaterialBytes(kTdsDefaultMaterial, 10, 20, 30);
  existing.Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  ASSERT_EQ(ReadTds(existing.Bytes(), model), TdsReadStatus::Read);
  EXPECT_EQ(model.materials.size(), 1u) << "the file's own default material serves";
  EXPECT_EQ(model.faces[0].material, 0);
}

TEST(TdsFileRead, MeshesShareTheTablesAndDamageIsCountedOrRefused) {
  TdsBuilder two;
  two.Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  two.Mesh({{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, {{2, 1, 0}});
  TdsModel model;
  ASSERT_EQ(ReadTds(two.Bytes(), model), TdsReadStatus::Read);
  ASSERT_EQ(model.faces.size(), 2u);
  EXPECT_EQ(model.faces[1].corner[0], 5) << "indices offset by the first mesh's vertices";
  EXPECT_NEAR(model.faces[0].normal.y, -1, 1e-9) << "the file's z turned into -y";

  TdsBuilder noLists;
  noLists.MeshWithoutVertices();
  noLists.Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  ASSERT_EQ(ReadTds(noLists.Bytes(), model), TdsReadStatus::Read);
  EXPECT_EQ(model.faces.size(), 1u) << "a mesh without lists makes nothing";
  EXPECT_EQ(model.losses.Total(), 0);

  // A damaged mesh is left out with its faces counted; the next is read.
  TdsBuilder badIndex;
  badIndex.Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 1, 3}});
  badIndex.Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  ASSERT_EQ(ReadTds(badIndex.Bytes(), model), TdsReadStatus::Read);
  EXPECT_EQ(model.faces.size(), 1u);
  EXPECT_EQ(model.losses.byKind, (std::map<std::string, int>{{"faces", 2}}));

  const std::string bytes = two.Bytes();
  EXPECT_EQ(ReadTds(bytes.substr(0, bytes.size() - 7), model), TdsReadStatus::Cut);
  EXPECT_EQ(model.damageAt, bytes.size() - 7);
  // Bytes repeated inside the first object push its end into the next.
  std::string repeated = bytes;
  repeated.insert(30, repeated.substr(30, 10));
  repeated.replace(2, 4, TdsBuilder::U32(static_cast<std::uint32_t>(repeated.size())));
  EXPECT_EQ(ReadTds(repeated, model), TdsReadStatus::Damaged);
  std::string padded = bytes + std::string(5, '\0');
  ASSERT_EQ(ReadTds(padded, model), TdsReadStatus::Read);
  EXPECT_EQ(model.faces.size(), 2u);
  EXPECT_EQ(model.losses.skippedBytes, 5);
  EXPECT_EQ(ReadTds("MM", model), TdsReadStatus::NoEditorData);
  EXPECT_EQ(ReadTds("xx", model), TdsReadStatus::NotTds);
  EXPECT_EQ(ReadTds("", model), TdsReadStatus::NotTds);
  std::string shortEditor = bytes;
  shortEditor[8] = 2;  // the editor chunk shorter than its header
  EXPECT_EQ(ReadTds(shortEditor, model), TdsReadStatus::NoEditorData);
}

TEST(TdsFileMerge, PairsOfFacesBecomeConvexQuadrilaterals) {
  struct Case {
    const char* name;
    std::vector<Pt3D> vertices;
    std::vector<std::array<int, 3>> faces;
    std::vector<TdsBuilder::Group> groups;
    std::vector<int> counts;  // corners of each face after merging
  };
  const std::vector<Pt3D> square = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  const std::vector<Pt3D> strip = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {2, 0, 0}, {2, 0, 1}};
  const Case cases[] = {
      {"a planar square", square, {{0, 1, 2}, {0, 2, 3}}, {}, {4}},
      {"two materials", square, {{0, 1, 2}, {0, 2, 3}}, {{"red", {0}}, {"blue", {1}}}, {3, 3}},
      {"bent", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0.5, 1}}, {{0, 1, 2}, {0, 2, 3}}, {}, {3, 3}},
      {"concave", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {-1, 0, -0.5}}, {{0, 1, 2}, {0, 2, 3}}, {}, {3, 3}},
      {"too small", {{0, 0, 0}, {0.1, 0, 0}, {0.1, 0, 0.1}, {0, 0, 0.1}}, {{0, 1, 2}, {0, 2, 3}}, {}, {3, 3}},
      {"same winding on the edge", square, {{0, 1, 2}, {2, 0, 3}}, {}, {3, 3}},
      {"four in a row", strip, {{0, 1, 2}, {0, 2, 3}, {1, 4, 5}, {1, 5, 2}}, {}, {4, 4}},
      {"a pair after a face left alone", strip, {{0, 2, 3}, {1, 5, 2}, {1, 2, 0}, {1, 4, 5}}, {}, {3, 4, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TdsBuilder b;
    b.MaterialBytes("red", 255, 0, 0);
    b.MaterialBytes("blue", 0, 0, 255);
    b.Mesh(c.vertices, c.faces, c.groups);
    TdsModel model;
    ASSERT_EQ(ReadTds(b.Bytes(), model), TdsReadStatus::Read);
    MergeTdsFaces(model);
    std::vector<int> counts;
    for (const TdsFace& f : model.faces) counts.push_back(f.count);
    EXPECT_EQ(counts, c.counts);
  }
}

}  // namespace
