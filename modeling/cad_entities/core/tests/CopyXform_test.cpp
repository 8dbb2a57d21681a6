/*
 * Checks how copy links carry a transform and how its type is read back. Tests put entities into
 * the fixture's list, which gEntList points to for the length of a test, join them with
 * LINK_AddCopyLink or hand-built records, and then ask GetCopyXformType for the answer. An entity
 * without a usable transform must answer -1.
 */
#include "cad_entities/core/CopyXform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "math/Xform3D.h"

namespace {

class CopyXformTest : public ::testing::Test {
 protected:
  void SetUp() override { gEntList = &list_; }
  void TearDown() override {
    // The list is emptied while gEntList still points to it, and the global is reset before list_
    // itself is destroyed, so it does not dangle between tests.
    list_.Clear(true);
    gEntList = nullptr;
  }
  EntData* Add() {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kSolid);
    list_.Append(e);
    return e;
  }
  static int CopyRecords(const EntData* e) {
    int n = 0;
    for (const LinkRecord* r = e->Links; r; r = r->next) n += r->kind == LINK_COPY;
    return n;
  }
  EntListClass list_;
};

TEST_F(CopyXformTest, BothRecordsCarryTheTransformAndANewOneReplacesTheOld) {
  EntData* original = Add();
  EntData* copy = Add();
  Xform3D turn;
  turn.SetAxisRotation(3, 30);
  LINK_AddCopyLink(original, copy, turn);
  EXPECT_EQ(GetCopyXformType(copy), XformType::kRotation);
  EXPECT_EQ(GetCopyXformType(original), XformType::kRotation) << "through its record towards the copy";
  // The directions are easy to swap: the lookup from the copy to its original gives kToChild, the
  // one from the original to the copy kToParent.
  const LinkRecord* down = LINK_FindLink(copy, original, LINK_COPY);
  const LinkRecord* up = LINK_FindLink(original, copy, LINK_COPY);
  ASSERT_TRUE(down && up);
  EXPECT_EQ(down->direction, LinkDirection::kToChild);
  EXPECT_EQ(up->direction, LinkDirection::kToParent);
  EXPECT_EQ(down->linkId, up->linkId) << "one pair";
  Xform3D stored;
  std::memcpy(static_cast<void*>(&stored), up->data, sizeof stored);
  EXPECT_DOUBLE_EQ(stored.m[0][1], turn.m[0][1]) << "the whole transform, not only its type";

  Xform3D mirror;
  mirror.SetType(XformType::kMirror);
  LINK_AddCopyLink(original, copy, mirror);
  EXPECT_EQ(CopyRecords(original), 1);
  EXPECT_EQ(CopyRecords(copy), 1);
  EXPECT_EQ(GetCopyXformType(copy), XformType::kMirror);
}

// The copy's own record towards its original wins over one towards a copy
// of it; records without a transform block of a known size answer nothing.
TEST_F(CopyXformTest, TheRecordTowardsTheOriginalFirstAndOnlyTransformBlocksCount) {
  EntData* original = Add();
  EntData* middle = Add();
  EntData* last = Add();
  Xform3D scale;
  scale.SetType(XformType::kScale);
  Xform3D move;
  move.SetType(XformType::kTranslation);
  // middle is a copy and an original at once. Linking it to last first makes the wrong answer,
  // kTranslation, the older of its two records.
  LINK_AddCopyLink(middle, last, move);
  LINK_AddCopyLink(original, middle, scale);
  EXPECT_EQ(GetCopyXformType(middle), XformType::kScale);
  EXPECT_EQ(GetCopyXformType(last), XformType::kTranslation);

  EntData* plain = Add();
  LINK_AddLink(original, plain, LINK_COPY, 0, 1);
  EXPECT_EQ(GetCopyXformType(plain), -1) << "a copy link without a transform";
  EXPECT_EQ(GetCopyXformType(Add()), -1) << "no copy link";
  EXPECT_EQ(GetCopyXformType(nullptr), -1);

  struct Block {
    std::int16_t length;
    short expected;
  };
  // Older files carry a block four bytes short; a block of another size is
  // not a transform and is never read past its end.
  for (const Block& b : {Block{static_cast<std::int16_t>(sizeof(Xform3D) - 4), XformType::kMirror},
                         Block{130, -1}, Block{2, -1}}) {
    SCOPED_TRACE(b.length);
    EntData* holder = Add();
    std::vector<std::uint8_t> data(static_cast<std::size_t>(b.length), 0);
    const short type = XformType::kMirror;
    // The type sits at offset 128 and takes two bytes, so a 130-byte block just holds it. That
    // block must still answer -1: its size decides, not whether a type could be read from it.
    if (b.length >= 130) std::memcpy(data.data() + 128, &type, sizeof type);
    LinkRecord templ;
    templ.kind = LINK_COPY;
    templ.direction = LinkDirection::kToParent;
    templ.dataLength = b.length;
    templ.data = data.data();
    LINK_AddWithData(holder, original, templ);
    EXPECT_EQ(GetCopyXformType(holder), b.expected);
  }
}

}  // namespace
