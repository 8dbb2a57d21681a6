#include "cad_entities/core/LinkSection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "files/stream/tests/stream_fixture.h"
#include "math/Xform3D.h"

namespace {

class LinkSectionTest : public StreamTest, public ::testing::WithParamInterface<short> {
 protected:
  void SetUp() override {
    StreamTest::SetUp();
    saved_ = globals;
    globals = &context_;
    gEntList = &list_;
  }
  void TearDown() override {
    list_.Clear(true);
    gEntList = nullptr;
    globals = saved_;
    StreamTest::TearDown();
  }
  EntData* Add(EntListClass& list, std::int32_t id) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    e->Header.EntityId = id;
    list.Append(e);
    return e;
  }
  // Writes the section of `source` as the writer does: each entity's link
  // count rides in its MarkedPoint.
  void WriteSection(EntListClass& source, short mode) {
    written_.clear();
    for (EntListElement* e = source.Head(); e; e = e->Next())
      written_.push_back({e->GetEnt()->Header.EntityId, LINK_CountLinks(e->GetEnt())});
    gEntList = &source;
    LINK_WriteLinks(true, stream_, mode, 10);
    gEntList = &list_;
    std::rewind(stream_);
  }
  // Appends entities with the written ids and link counts, as the entity
  // records would bring them, and reads the section.
  EntData* Load(short mode) {
    EntData* last = list_.LastEntity();
    for (const auto& [id, count] : written_) Add(list_, id)->Header.MarkedPoint = count;
    shift_ = PeekEntityId();
    EXPECT_TRUE(LINK_ReadLinks(stream_, mode, last, 1, 8.63));
    return last;
  }
  AppContext context_;
  AppContext* saved_ = nullptr;
  EntListClass list_;
  std::int32_t shift_ = 0;
  std::vector<std::pair<std::int32_t, std::int16_t>> written_;
};

TEST_P(LinkSectionTest, CopyLinkKeepsItsTransform) {
  const short mode = GetParam();
  EntListClass file;
  EntData* a = Add(file, 1);
  EntData* b = Add(file, 2);
  Xform3D xf;
  xf.SetIdentity();
  xf.Translate(1.5, -2.25, 1e-9);
  xf.SetType(3);
  xf.SetAxisRotation(3, 30);
  xf.Translate(4, 5, 6);
  LinkRecord templ;
  templ.kind = LINK_COPY;
  templ.direction = LinkDirection::kToChild;
  templ.dataLength = sizeof(Xform3D);
  templ.data = reinterpret_cast<std::uint8_t*>(&xf);
  LINK_AddWithData(a, b, templ);
  LINK_AddOneWay(b, a, a->Links->linkId, LINK_COPY);
  b->Links->direction = LinkDirection::kToParent;
  WriteSection(file, mode);
  file.Clear(true);

  ResetEntityIds();
  Load(mode);
  EntData* la = list_.FirstEntity();
  EntData* lb = list_.LastEntity();
  ASSERT_NE(la->Links, nullptr);
  EXPECT_EQ(la->Links->other, lb);
  ASSERT_EQ(la->Links->dataLength, static_cast<std::int16_t>(sizeof(Xform3D)));
  Xform3D back;
  std::memcpy(&back, la->Links->data, sizeof back);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(back.m[r][c], xf.m[r][c], 1e-12) << r << "," << c;
  EXPECT_EQ(back.GetType(), xf.GetType());
  ASSERT_NE(lb->Links, nullptr);
  EXPECT_EQ(lb->Links->other, la);
  EXPECT_EQ(PeekEntityId(), 3) << "the counter follows the largest loaded id";
}

TEST_P(LinkSectionTest, LoadIntoAFilledDocumentResolvesOnlyAmongTheLoad) {
  const short mode = GetParam();
  // The document already holds entities whose ids equal the file's.
  ResetEntityIds();
  EntData* old1 = Add(list_, 1);
  EntData* old2 = Add(list_, 2);
  RaiseEntityIds(2);

  EntListClass file;
  // The child comes first, so that its parent lies ahead of it in the file.
  EntData* child = Add(file, 2);
  EntData* parent = Add(file, 1);
  EntData* orphan = Add(file, 3);
  LINK_AddLink(parent, child, LINK_GROUP, 0, LinkFlag::kDependency);
  // A link to an entity that was not saved: unresolvable.
  EntData* unsaved = new EntData;
  unsaved->Header.EntityId = 40;
  LINK_AddLink(unsaved, orphan, LINK_COPY, 0, LinkFlag::kDependency);
  WriteSection(file, mode);
  delete unsaved;
  file.Clear(true);

  Load(mode);
  ASSERT_EQ(list_.Count(), 5);
  EntData* lchild = list_.NextAfter(old2)->GetEnt();
  EntData* lparent = list_.NextAfter(lchild)->GetEnt();
  EntData* lorphan = list_.LastEntity();
  EntData* found = nullptr;
  ASSERT_TRUE(LINK_GetPLink(lchild->Links, LINK_ALL, 1, &found));
  EXPECT_EQ(found, lparent) << "the child's parent is the loaded one, not the older entity of id 1";
  EXPECT_EQ(old1->Links, nullptr);
  EXPECT_EQ(old2->Links, nullptr);
  EXPECT_EQ(lorphan->Links, nullptr) << "the unresolved link is dropped";
  EXPECT_EQ(lparent->Header.EntityId, 1 + shift_) << "loaded ids are shifted by the counter";
  EXPECT_EQ(lparent->FileEntityId, 1);
  EXPECT_EQ(lchild->Links->otherId, lparent->Header.EntityId);
  EXPECT_EQ(PeekEntityId(), 3 + shift_ + 1);
}

// A link count beyond the records the file still holds (a damaged file):
// only those are read, where the reads past its end would bring as many
// records of zeros as the count says.
TEST_P(LinkSectionTest, ACountBeyondTheFileReadsOnlyTheRecordsItHolds) {
  const short mode = GetParam();
  EntListClass file;
  EntData* a = Add(file, 1);
  EntData* b = Add(file, 2);
  LINK_AddLink(a, b, LINK_GROUP, 0, LinkFlag::kDependency);
  WriteSection(file, mode);
  file.Clear(true);

  EntData* entity = Add(list_, 1);
  EXPECT_TRUE(LINK_ReadEntityLinks(stream_, mode, entity, 30000, 1));
  EXPECT_EQ(LINK_CountLinks(entity), 2) << "the two records of the section";
}

// Ids near the top of their range (a damaged or hostile file) would
// overflow when moved above the document's: the load numbers them afresh
// and its links follow.
TEST_P(LinkSectionTest, IdsTooLargeToMoveAreNumberedAfresh) {
  const short mode = GetParam();
  ResetEntityIds();
  Add(list_, 1);
  RaiseEntityIds(1);

  EntListClass file;
  constexpr std::int32_t kHuge = 2147483000;
  EntData* child = Add(file, kHuge);
  EntData* parent = Add(file, kHuge - 1);
  LINK_AddLink(parent, child, LINK_GROUP, 0, LinkFlag::kDependency);
  WriteSection(file, mode);
  file.Clear(true);

  Load(mode);
  ASSERT_EQ(list_.Count(), 3);
  EntData* lchild = list_.NextAfter(list_.Head()->GetEnt())->GetEnt();
  EntData* lparent = list_.LastEntity();
  EXPECT_EQ(lchild->Header.EntityId, shift_);
  EXPECT_EQ(lparent->Header.EntityId, shift_ + 1);
  ASSERT_NE(lchild->Links, nullptr);
  EXPECT_EQ(lchild->Links->other, lparent);
  EXPECT_EQ(lchild->Links->otherId, lparent->Header.EntityId);
  EXPECT_EQ(PeekEntityId(), shift_ + 2) << "later ids go on from the loaded ones";
}

INSTANTIATE_TEST_SUITE_P(Forms, LinkSectionTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const ::testing::TestParamInfo<short>& info) {
                           return info.param == kModelStreamText ? "Text" : "Binary";
                         });

}  // namespace
