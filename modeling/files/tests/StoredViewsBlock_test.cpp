// The block of stored views in the model file: what is written, both forms
// read back, and damaged blocks, which fail and leave the list as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/FileVersions.h"
#include "cad_entities/core/EntData.h"
#include "display/view/ModelWindowData.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"
#include "files/StoredViewsBlock.h"
#include "files/stream/ModelLength.h"
#include "files/stream/tests/stream_fixture.h"

namespace {

// A view record as another writer may leave it: hidden or deleted, or
// with a view record of another version.
class OddViewEntity : public EntData {
 public:
  explicit OddViewEntity(const ViewData& v, short recordVersion = 1) : view_(v), version_(recordVersion) {
    Header.SetKind(EntKind::kView);
    Header.SubType = v.subType;
  }
  short SaveData(ModelStream* stream, short mode, short) override {
    if (version_ == 1) return view_.SaveRecord(stream, mode);
    const long field = ModelWriteLengthBegin(stream, mode);
    ModelWriteShort(stream, mode, version_);
    ModelWriteDouble(stream, mode, 1.5);
    ModelWriteLengthEnd(stream, mode, field);
    return kEntKeep;
  }

 private:
  ViewData view_;
  short version_;
};

ViewData Named(const char* name, double eyeX = 0) {
  ViewData v;
  v.SetName(name);
  v.eye = {eyeX, -50, 0};
  v.reference = {0, 0, 0};
  v.up = {0, 0, 1};
  v.box = {0, 0, -1, 20, 10, 1};
  return v;
}

class StoredViewsBlock : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  void SetUp() override {
    StreamTest::SetUp();
    SetCurrentDocumentViews(&views_);
    window_.screenRight = 400;
    window_.screenBottom = 200;
    window_.windowMin = {0, 0, 0};
    window_.windowMax = {400, 200, 0};
    gWinView = &window_;
  }
  void TearDown() override {
    SetCurrentDocumentViews(nullptr);
    gWinView = nullptr;
    StreamTest::TearDown();
  }
  short kind() const { return GetParam(); }
  void WriteEntity(EntData& e) { ASSERT_EQ(e.Save(stream_, kind(), FILE_GetSaveVersion()), kEntKeep); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const ViewData& v : views_.views) out.emplace_back(v.Name());
    return out;
  }
  short ReadBack(short apply = 1) {
    std::fflush(stream_);
    std::rewind(stream_);
    return ReadStoredViews(stream_, kind(), apply);
  }

  DocumentViews views_;
  ViewClass window_;
};

TEST_P(StoredViewsBlock, UserViewsAndTheWindowViewComeBack) {
  CreateStandardViews(0);
  views_.views.push_back(Named("Side", 3));
  views_.views.push_back(Named("Detail", 4));
  ASSERT_EQ(SwitchView(2, 0, "Detail"), 20);
  window_.SetWindowFromBox(2, 2, -1, 12, 7, 1);
  ASSERT_EQ(WriteStoredViews(stream_, kind(), FILE_GetSaveVersion()), 1);

  views_.views.clear();
  CreateStandardViews(0);
  FindViewBySubtype(3)->SetName("Side");  // a standard view of the same name
  views_.views.push_back(Named("Detail", 9));  // already listed: the file's is dropped
  ASSERT_EQ(ReadBack(), 1);
  EXPECT_EQ(CountUserViews(), 2);
  EXPECT_EQ(views_.views.size(), 10u) << "standard views are not written";
  EXPECT_EQ(Names().back(), "Side") << "kept beside the standard view of its name";
  EXPECT_EQ(FindViewByName("side")->subType, ViewData::kUserView) << "and reachable by its name";
  EXPECT_EQ(FindViewByName("Side")->screenRight, 400) << "takes the window's screen rectangle";
  EXPECT_EQ(window_.name, "Detail") << "the listed view of the saved window view's name is shown";
  EXPECT_DOUBLE_EQ(window_.eye.x, 9);
  EXPECT_NEAR(window_.windowMin.x, 2, 1e-9) << "in the saved box";
}

TEST_P(StoredViewsBlock, ADocumentWithoutUserViewsWritesTheWindowViewOnly) {
  CreateStandardViews(0);
  ASSERT_EQ(WriteStoredViews(stream_, kind(), FILE_GetSaveVersion()), 1);
  std::rewind(stream_);
  EXPECT_EQ(ModelReadShort(stream_, kind()), 1);
  window_.eye = {1, 2, 3};
  ASSERT_EQ(ReadBack(), 1);
  EXPECT_EQ(views_.views.size(), 8u);
  EXPECT_DOUBLE_EQ(window_.eye.z, 500) << "the top view was shown";
}

TEST_P(StoredViewsBlock, TheFirstViewOfANameWinsAndLetterCaseCounts) {
  ModelWriteShort(stream_, kind(), 4);
  for (const char* name : {"Twin", "Twin", "TWIN"}) {
    OddViewEntity e(Named(name));
    WriteEntity(e);
  }
  OddViewEntity window(Named("Nowhere"));
  WriteEntity(window);
  ASSERT_EQ(ReadBack(), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Twin", "TWIN"}));
  EXPECT_EQ(window_.name, "Nowhere") << "no listed view of the name: the saved camera is shown";
  EXPECT_DOUBLE_EQ(window_.eye.y, -50);
}

TEST_P(StoredViewsBlock, HiddenDeletedAndOtherVersionsArePassedOver) {
  ModelWriteShort(stream_, kind(), 5);
  OddViewEntity hidden(Named("Hidden"));
  hidden.Header.Shown = 0;
  OddViewEntity deleted(Named("Deleted"));
  deleted.Header.Deleted = 1;
  OddViewEntity other(Named("Other"), 2);
  OddViewEntity kept(Named("Kept"));
  OddViewEntity window(Named("Kept"));
  for (EntData* e : std::vector<EntData*>{&hidden, &deleted, &other, &kept, &window}) WriteEntity(*e);
  ASSERT_EQ(ReadBack(), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Kept"}));
}

TEST_P(StoredViewsBlock, TheEarlierFormIsStillRead) {
  ModelWriteShort(stream_, kind(), 3);
  for (const char* name : {"Old one", "Old two", "Old one"}) ASSERT_EQ(Named(name, 6).Write(stream_, kind()), 1);
  ASSERT_EQ(ReadBack(), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Old one", "Old two"}));
  EXPECT_EQ(views_.views[1].subType, ViewData::kUserView);
  EXPECT_EQ(window_.name, "Old one");
}

TEST_P(StoredViewsBlock, ADamagedBlockFailsAndAddsNothing) {
  struct Case {
    const char* what;
    int count;          // the count written
    int good;           // sound records after it
    std::string tail;   // then these bytes
  } cases[] = {
      {"negative count", -1, 0, ""},
      {"count over 10000", 10001, 0, ""},
      {"count beyond the file", 500, 2, ""},
      {"a record cut short", 3, 2, "7"},
      {"a record of no known form", 2, 0, std::string(400, '0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Replace("");
    views_.views.clear();
    views_.views.push_back(Named("Mine"));
    ModelWriteShort(stream_, kind(), static_cast<std::int16_t>(c.count));
    for (int i = 0; i < c.good; ++i) {
      OddViewEntity e(Named(("Good " + std::to_string(i)).c_str()));
      WriteEntity(e);
    }
    std::fputs(c.tail.c_str(), stream_);
    window_.eye = {5, 5, 5};
    EXPECT_EQ(ReadBack(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Mine"}));
    EXPECT_DOUBLE_EQ(window_.eye.x, 5);
  }
}

TEST_P(StoredViewsBlock, ACountOfNoneReadsNothingAndAStreamWithoutViewsIsLeftAlone) {
  ModelWriteShort(stream_, kind(), 0);
  EXPECT_EQ(ReadBack(), 1);
  EXPECT_TRUE(views_.views.empty());
  EXPECT_EQ(ReadStoredViews(stream_, kEntLoadNothingMode, 1), 100);
}

INSTANTIATE_TEST_SUITE_P(BothForms, StoredViewsBlock, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
