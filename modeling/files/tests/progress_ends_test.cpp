// Saving and reading model files end every progress display they start,
// also when the read fails part way.
#include <set>
#include <string>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/ProgressReport.h"
#include "cad_entities/core/LinkMgr.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

// The kinds reported and not ended since the last look.
std::set<std::int16_t> gOpen, gSeen;

class ProgressEnds : public NativeFileTest {
 protected:
  void SetUp() override {
    NativeFileTest::SetUp();
    SetProgressHooks({[](std::int16_t kind, const char*, std::int32_t, std::int32_t, std::int32_t) {
                        gOpen.insert(kind);
                        gSeen.insert(kind);
                      },
                      [](std::int16_t kind) { gOpen.erase(kind); }});
    gOpen.clear();
    gSeen.clear();
  }
  void TearDown() override {
    SetProgressHooks({});
    NativeFileTest::TearDown();
  }
  // Enough linked entities for the links' progress to be shown.
  void MakeLinkedDocument() {
    EntData* first = AddEntity(EntKind::kUnclassed, "first");
    for (int i = 0; i < 5; ++i) LINK_AddLink(first, AddEntity(), LINK_SPATIAL, static_cast<short>(i + 1), 1);
  }
};

TEST_F(ProgressEnds, SaveAndOpenEndWhatTheyShow) {
  for (const short type : {kBinaryType, kTextType}) {
    SCOPED_TRACE(type);
    gEntList->DeleteAll();
    MakeLinkedDocument();
    ASSERT_EQ(FILE_SaveFile(Spec("linked"), type, kWholeModel), 1);
    EXPECT_TRUE(gSeen.count(kProgressDialog)) << "the links are written with the dialog";
    EXPECT_TRUE(gOpen.empty()) << "left by the save: " << *gOpen.begin();
    gSeen.clear();
    gEntList->DeleteAll();
    FileSpec spec = Spec("linked");
    ASSERT_EQ(FILE_OpenFile(spec, type, kOpenImport), 1);
    EXPECT_FALSE(gSeen.empty());
    EXPECT_TRUE(gOpen.empty()) << "left by the open: " << *gOpen.begin();
  }
}

TEST_F(ProgressEnds, AFailedReadEndsWhatItShowed) {
  MakeLinkedDocument();
  ASSERT_EQ(FILE_SaveFile(Spec("good"), kBinaryType, kWholeModel), 1);
  const std::string bytes = zoltest::ReadFile(Path("good"));
  // The last four bytes are the equation table, which files written before
  // it existed end without: the cuts fall into the tables before it.
  for (const std::size_t cut : {bytes.size() / 2, bytes.size() - 40, bytes.size() - 8}) {
    SCOPED_TRACE(cut);
    zoltest::WriteFile(Path("cut"), bytes.substr(0, cut));
    gOpen.clear();
    FileSpec spec = Spec("cut");
    EXPECT_EQ(FILE_OpenFile(spec, kBinaryType, kOpenImport), 0);
    EXPECT_TRUE(gOpen.empty()) << "left by the failed open: " << *gOpen.begin();
  }
}

}  // namespace
