// Blocks made from typed values, one of them moved, saved in both native
// forms and opened again: a compact file leaves their bodies out, so the
// open must make them again where they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "acis/AcisMeasures.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/FileSpec.h"
#include "base/zolList.h"
#include "cad_entities/solids/tools/BlockTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "kernel/Topology.h"
#include "math/Xform3D.h"
#include "misc/transform/XformEntities.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"
#include "undo/UndoManager.h"
#include "windows/WindowFileHooks.h"
#include "testing/ModelSaveTypes.h"

namespace {

constexpr short kOpenInNewWindow = 101;

class BlockFileReopenTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    prefs_.filePrefs.CompactFile = 1;
    gBlockFirstRun = 0;
    InstallWindowFileHooks();
    folder_ = zoltest::MakeTempFolder("blockreopen");
  }
  void TearDown() override {
    FILE_SetDocumentHooks(FileDocumentHooks{});
    SolidToolTest::TearDown();
  }
  // The block tool's corner mode from the data-entry bar, not bound to a
  // block, so every call makes one.
  static void TypeBlock(const char* length, const char* width, const char* height) {
    DataEntryBar_Update(nullptr);
    DataEntryTexts texts = {};
    const char* fields[] = {"0", "0", "0", length, width, height};
    for (int i = 0; i < 6; ++i) std::snprintf(texts[i], kDataEntryTextSize, "%s", fields[i]);
    BlockTool_OnValues2(texts, nullptr, 3, 0);
  }
  static void Move(EntData* entity, double dx) {
    zolList list;
    list.SetGrowStep(-1);
    list.Add(entity);
    Xform3D xf;
    xf.SetIdentity();
    xf.Translate(dx, 0, 0);
    gUndo->BeginGroup("Move", 1);
    ASSERT_EQ(XformEntities(&list, xf, 0, 0, nullptr), 1);
    gUndo->CloseGroup();
  }
  static double Volume(SolidClass* solid) {
    double volume = -1;
    if (solid->data.body) GetAcisBodyVolume(solid->data.body, &volume);
    return volume;
  }

  PrefsMgr prefs_;
  std::string folder_;
};

TEST_F(BlockFileReopenTest, MovedBlocksFromValuesReopenWholeInBothForms) {
  TypeBlock("3", "2", "1");
  TypeBlock("4", "3", "2");
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 2u);
  Move(made[0], 1.5);
  Pt3D movedCorner;
  made[0]->GetPts(&movedCorner, 0);
  ASSERT_NEAR(movedCorner.x, 1.5, 1e-12);

  const struct {
    const char* name;
    short type;
  } forms[] = {{"walk.pn", 1}, {"walk.asc", 2}};
  for (const auto& form : forms)
    ASSERT_EQ(FILE_SaveFile(FileSpec(folder_.c_str(), form.name), form.type, kWholeModel), 1);
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    FileSpec spec(folder_.c_str(), form.name);
    ASSERT_EQ(FILE_OpenFile(spec, form.type, kOpenInNewWindow), 1);
    const std::vector<SolidClass*> read = Solids();
    ASSERT_EQ(read.size(), 2u);
    ASSERT_NE(read[0], made[0]) << "the file's own window";
    EXPECT_NEAR(Volume(read[0]), 6, 1e-9);
    EXPECT_NEAR(Volume(read[1]), 24, 1e-9);
    // The moved block is made again where it was moved to.
    kern::Box box;
    ASSERT_NE(read[0]->data.body, nullptr);
    ASSERT_TRUE(kern::BodyBox(*read[0]->data.body, true, box).ok());
    EXPECT_NEAR(box.low.x, 1.5, 1e-6);
    EXPECT_NEAR(box.high.x, 4.5, 1e-6);
  }
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
