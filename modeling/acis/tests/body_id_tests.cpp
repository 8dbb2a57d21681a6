/*
 * Binds a box to a solid, then cuts, saves, reloads or copies its body and compares the face and
 * edge ids before and after. The comparison uses plain id lists, so it works between bodies that
 * share no objects. Pieces of a cut face are traced to their source through the base of their id.
 * The ids from before the cut are kept in the fixture, so the cut helper has to run before a test
 * reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "acis/AcisBinding.h"
#include "acis/KernelData.h"
#include "acis/TopologyIds.h"
#include "acis_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Booleans.h"
#include "testing/test_env.h"

namespace {

class BodyIds : public acistest::AcisTest {
 protected:
  // A box cut in two by a cylinder across it: four of its faces split.
  void CutBoxInTwo(SolidClass& solid) {
    ReplaceAcisEntity(&solid, Box(), 0);
    // Read here because the second replacement below puts the cut body in place of this one.
    before_ = FaceIds(solid.data.body);
    kern::BodyPtr result, tool;
    ASSERT_TRUE(kern::Copy(*solid.data.body, result).ok());
    // The radius 25 exceeds the box's half height 20 and the length 80 its depth 60, so no
    // material joins the two halves. At z = 20 the gap runs from x = -15 to 15, since 25² - 20² =
    // 15².
    ASSERT_TRUE(kern::CylinderCone({0, -40, 0}, {0, 40, 0}, 25, 1, 25, nullptr, tool).ok());
    ASSERT_TRUE(kern::Subtract(*tool, *result).ok());
    ReplaceAcisEntity(&solid, result.release(), 0);
  }
  std::vector<int> before_;
};

TEST_F(BodyIds, SplitFacesDeriveNewIdsAndKeepTheirBase) {
  SolidClass solid;
  CutBoxInTwo(solid);
  ASSERT_EQ(before_.size(), 6u);
  const std::vector<int> after = FaceIds(solid.data.body);
  EXPECT_TRUE(acistest::AllUniqueAndSet(after));
  EXPECT_TRUE(acistest::AllUniqueAndSet(EdgeIds(solid.data.body)));

  std::map<int, int> piecesOfBase;
  for (int id : after) ++piecesOfBase[TopologyIdBase(id)];
  int split = 0;
  for (int id : before_) {
    // One piece keeps the face's exact id and the others derive theirs from it, so the exact count
    // stays 1 while the count per base grows.
    EXPECT_TRUE(std::count(after.begin(), after.end(), id) == 1) << "face " << id << " lost its id";
    split += piecesOfBase[id] > 1;
  }
  EXPECT_EQ(split, 4);  // top, bottom, front and back
  // The cylinder's faces are new: none derives from a box face.
  for (int id : after) {
    if (std::find(before_.begin(), before_.end(), TopologyIdBase(id)) == before_.end()) {
      // An id without a box face as its base must lie above all the old ones, so it cannot be
      // mistaken for a face that was cut away.
      EXPECT_GT(id, *std::max_element(before_.begin(), before_.end()));
    }
  }
  EXPECT_TRUE(FindFaceById(solid.data.body, before_[0], false) == FindFaceById(solid.data.body, before_[0], true));
}

TEST_F(BodyIds, IdsAreEqualAfterABinarySaveAndLoad) {
  SolidClass solid;
  CutBoxInTwo(solid);
  acistest::TempStream stream;
  ASSERT_NE(stream.file, nullptr);
  SetBodyWriteFilter(1);
  ASSERT_EQ(WriteEntityAcisBody(&solid, stream.file), kKernelDataWritten);
  ModelWriteInt(stream.file, kModelStreamBinary, 4711);
  // Standard streams need a repositioning between writing and reading the same file.
  std::rewind(stream.file);

  SolidClass loaded;
  ASSERT_EQ(ReadEntityAcisBody(&loaded, stream.file), 1);
  EXPECT_EQ(ModelReadInt(stream.file, kModelStreamBinary), 4711);  // the record goes on after the body
  ASSERT_NE(loaded.data.body, nullptr);
  EXPECT_EQ(FaceIds(loaded.data.body), FaceIds(solid.data.body));
  EXPECT_EQ(EdgeIds(loaded.data.body), EdgeIds(solid.data.body));
}

TEST_F(BodyIds, CopiesKeepOrRenumberIds) {
  SolidClass solid, same, renumbered;
  ReplaceAcisEntity(&solid, Box(), 0);
  CopyAcisEntity(&solid, &same, 0);
  CopyAcisEntity(&solid, &renumbered, 1);
  EXPECT_EQ(FaceIds(same.data.body), FaceIds(solid.data.body));
  const std::vector<int> original = FaceIds(solid.data.body);
  for (int id : FaceIds(renumbered.data.body))
    EXPECT_EQ(std::find(original.begin(), original.end(), id), original.end());
  ReleaseAcisEntity(&same);
  EXPECT_EQ(same.data.body, nullptr);
}

TEST_F(BodyIds, AFailedKernelWriteFailsTheSave) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, Box(), 0);
  // A stream opened for reading cannot take the kernel data.
  const std::string path = zoltest::MakeTempFolder("acis") + "readonly.bin";
  // Creates the file first, since opening with "r" fails on a missing one.
  std::FILE* file = std::fopen(path.c_str(), "w+");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(WriteEntityAcisBody(&solid, file), kKernelDataFailed);
  std::fclose(file);
}

}  // namespace
