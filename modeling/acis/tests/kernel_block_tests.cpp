/*
 * Writes the bodies of a small model to a temporary stream as a kernel block, reads the block back
 * with ImportSatFile and checks which waiting entity gets which body. Two entity lists keep the
 * sides apart: list_ holds the saved model and loaded_ the entities that wait for bodies, with
 * gEntList pointing to the one in use. A test makes the model, collects its ids, saves the block
 * and creates the waiting entities, and only then imports. Entity ids tie a body to its owner, and
 * face ids show whether the right body arrived.
 */
#include <gtest/gtest.h>

#include "acis/AcisBinding.h"
#include "acis/KernelData.h"
#include "acis/KernelImport.h"
#include "acis_fixture.h"
#include "base/FileVersions.h"
#include "cad_entities/solids/SolidClass.h"
#include "testing/log_capture.h"
#include "testing/test_env.h"

namespace {

class KernelBlock : public acistest::AcisTest {
 protected:
  void SetUp() override {
    AcisTest::SetUp();
    savedVersion_ = FILE_GetSaveVersion();
    // The save version is a global setting, so the former value is kept first and put back in
    // TearDown.
    FILE_SetSaveVersion(5);
  }
  void TearDown() override {
    FILE_SetSaveVersion(savedVersion_);
    // The global list pointer goes back to the base fixture's list, because loaded_ is a member
    // and ends with this fixture.
    gEntList = &list_;
    loaded_.DeleteAll();
    AcisTest::TearDown();
  }

  // Three solids with told-apart bodies: a block (6 faces), a cylinder (3) and a sphere (1).
  std::vector<SolidClass*> MakeModel() {
    // The face counts 6, 3 and 1 make the lists of face ids differ in length, so a body bound to
    // the wrong solid cannot compare equal.
    std::vector<SolidClass*> solids;
    kern::BodyPtr cylinder, sphere;
    EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 3, 1, 3, nullptr, cylinder).ok());
    EXPECT_TRUE(kern::Sphere({0, 0, 0}, 4, sphere).ok());
    for (kern::Body* body : {Box(), cylinder.release(), sphere.release()}) {
      auto* solid = new SolidClass;
      ReplaceAcisEntity(solid, body, 0);
      list_.Append(solid);
      solids.push_back(solid);
    }
    return solids;
  }

  // Writes the kernel block of the model, then makes the entities a load of
  // it makes before the block is read (those ids, bodies still to come) and
  // makes their list current.
  std::vector<SolidClass*> SaveBlockAndWait(const std::vector<std::int32_t>& ids) {
    EXPECT_EQ(WriteModelKernelBlock(stream_.file, 6, 0, 1), kKernelDataWritten);
    // The import reads from the current position, which is the end after writing. C streams also
    // need a reposition between writing and reading.
    std::rewind(stream_.file);
    gEntList = &loaded_;
    std::vector<SolidClass*> solids;
    for (std::int32_t id : ids) {
      auto* solid = new SolidClass;
      // The saved id replaces the one the new entity came with; without it the body would find no
      // owner.
      solid->Header.EntityId = id;
      SetAcisBodyPlaceholder(solid, true);
      loaded_.Append(solid);
      solids.push_back(solid);
    }
    return solids;
  }
  static std::vector<std::int32_t> IdsOf(const std::vector<SolidClass*>& solids) {
    std::vector<std::int32_t> ids;
    for (SolidClass* solid : solids) ids.push_back(solid->Header.EntityId);
    return ids;
  }

  acistest::TempStream stream_;
  EntListClass loaded_;
  short savedVersion_ = kDefaultSaveVersion;
};

TEST_F(KernelBlock, EachBodyReturnsToItsOwnEntity) {
  const std::vector<SolidClass*> saved = MakeModel();
  const std::vector<SolidClass*> solids = SaveBlockAndWait(IdsOf(saved));
  ASSERT_EQ(ImportSatFile(nullptr, stream_.file, true, nullptr), 1);
  for (size_t i = 0; i < saved.size(); ++i) {
    ASSERT_NE(solids[i]->data.body, nullptr) << i;
    // The saved solids keep their bodies in list_, so the restored ones can be compared with the
    // originals directly.
    EXPECT_EQ(FaceIds(solids[i]->data.body), FaceIds(saved[i]->data.body)) << i;
    EXPECT_EQ(solids[i]->RebindMark, 1);
    EXPECT_EQ(solids[i]->Header.Deleted, 0);
  }
}

TEST_F(KernelBlock, AMissingMiddleBodyShiftsNothing) {
  const std::vector<SolidClass*> saved = MakeModel();
  const std::vector<int> firstIds = FaceIds(saved[0]->data.body), lastIds = FaceIds(saved[2]->data.body);
  // Only the body goes; the entity and its id stay. Three entities therefore wait for a block with
  // two bodies, and filling them by position would put the sphere into the middle one.
  ReleaseAcisEntity(saved[1]);
  const std::vector<SolidClass*> solids = SaveBlockAndWait(IdsOf(saved));
  zoltest::LogCapture log(Log::Level::Warning);
  ASSERT_EQ(ImportSatFile(nullptr, stream_.file, true, nullptr), 1);
  ASSERT_NE(solids[0]->data.body, nullptr);
  ASSERT_NE(solids[2]->data.body, nullptr);
  EXPECT_EQ(FaceIds(solids[0]->data.body), firstIds);
  EXPECT_EQ(FaceIds(solids[2]->data.body), lastIds);
  EXPECT_EQ(solids[1]->data.body, nullptr);
  // The entity left without a body is marked deleted and loses its placeholder, while the import
  // as a whole still answers 1.
  EXPECT_EQ(solids[1]->Header.Deleted, 2);
  EXPECT_FALSE(HasAcisBodyPlaceholder(solids[1]));
  EXPECT_TRUE(log.Contains("was not restored"));
}

TEST_F(KernelBlock, ABodyOfAnotherEntityIsNotBound) {
  MakeModel();
  // The one waiting entity has an id that the test counts on no saved solid having, so none of the
  // three bodies in the block may be bound to it.
  const std::vector<SolidClass*> solids = SaveBlockAndWait({900001});
  zoltest::LogCapture log(Log::Level::Warning);
  EXPECT_EQ(ImportSatFile(nullptr, stream_.file, true, nullptr), 1);
  EXPECT_EQ(solids[0]->data.body, nullptr);
  EXPECT_EQ(solids[0]->Header.Deleted, 2);
  EXPECT_TRUE(log.Contains("fits no entity"));
}

}  // namespace
