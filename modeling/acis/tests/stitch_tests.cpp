// Stitching sheets into a solid and the sheets made of entities and meshes.
#include <gtest/gtest.h>

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisStitch.h"
#include "acis_fixture.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

class StitchTest : public acistest::AcisTest {
 protected:
  // The six faces of a block as loose sheets.
  std::vector<kern::BodyPtr> BlockFaces() {
    kern::BodyPtr block;
    EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, block).ok());
    std::vector<kern::BodyPtr> sheets;
    for (const kern::Ref& face : kern::Faces(*block)) {
      kern::BodyPtr sheet;
      EXPECT_TRUE(kern::PieceBody(face, sheet).ok());
      sheets.push_back(std::move(sheet));
    }
    return sheets;
  }
};

TEST_F(StitchTest, SixSquaresCloseIntoASolidAndOpenOrOversizedListsAreRefused) {
  SolidClass target;
  std::vector<kern::BodyPtr> sheets = BlockFaces();
  std::vector<kern::BodyPtr> five;
  for (std::size_t i = 0; i < 5; ++i) {
    kern::BodyPtr copy;
    ASSERT_TRUE(kern::Copy(*sheets[i], copy).ok());
    five.push_back(std::move(copy));
  }
  EXPECT_EQ(StitchBodies(five, &target), 0) << "an open box";
  EXPECT_EQ(GetAcisEntity(&target), nullptr);
  std::vector<kern::BodyPtr> none;
  EXPECT_EQ(StitchBodies(none, &target), 0);
  std::vector<kern::BodyPtr> tooMany;
  for (int i = 0; i < 491; ++i) tooMany.push_back(nullptr);
  EXPECT_EQ(StitchBodies(tooMany, &target), 0);

  ASSERT_EQ(StitchBodies(sheets, &target), 1);
  double volume = 0;
  ASSERT_TRUE(GetAcisBodyVolume(GetAcisEntity(&target), &volume));
  EXPECT_NEAR(volume, 1000, 1e-6);
  EXPECT_EQ(sheets.size(), 6u) << "the inputs stay the caller's";
}

TEST_F(StitchTest, AQuadMeshGivesTwoTrianglesAndBadCornerIndexesAreRefused) {
  const Pt3D corners[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  MeshClass mesh(corners, 4);
  ASSERT_EQ(mesh.Data.NumFaces, 1);
  std::vector<EntData*> inputs{&mesh};
  std::vector<kern::BodyPtr> sheets;
  ASSERT_EQ(SheetsFromEntities(inputs, sheets, 0, 1), 1);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(kern::Faces(*sheets[0]).size(), 2u);

  mesh.Data.Faces[0].vertex[2] = 99;
  sheets.clear();
  EXPECT_EQ(SheetsFromEntities(inputs, sheets, 0, 1), 0);
  EXPECT_TRUE(sheets.empty());
  EXPECT_EQ(SheetsFromEntities({}, sheets, 0, 1), 0);
}

}  // namespace
