/*
 * Tests edits of the links between entities: taking features out of a chain, moving them within
 * it, and handing the links of one entity to another. A link is kept as a record at both ends, so
 * the chain cases read forwards with Next and Walk and backwards with Prev; an edit that mended
 * only one end would show up in one of the two. Two of the replacement cases end by counting the
 * entity list, which shows that replaced entities stay in it with Deleted set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkEdit.h"
#include "cad_entities/core/tests/link_command_fixture.h"

namespace {

constexpr std::uint8_t kChainKind = 53;
constexpr std::uint8_t kChildKind = 91;

class LinkEditTest : public zoltest::LinkCommandTest {
 protected:
  // Features linked in order with flag 4.
  std::vector<EntData*> Chain(int n) {
    std::vector<EntData*> chain;
    for (int i = 0; i < n; ++i) {
      chain.push_back(Add(EntKind::kSolid, 175));
      if (i > 0) LINK_AddLink(chain[i - 1], chain[i], kChainKind, 0, LinkFlag::kFeatureHistory);
    }
    return chain;
  }
  static EntData* Next(EntData* e) {
    EntData* n = nullptr;
    return GetSplitPiece(e, 1, &n, false) ? n : nullptr;
  }
  static EntData* Prev(EntData* e) {
    EntData* p = nullptr;
    return LINK_GetFlaggedPLink(e, 1, &p) ? p : nullptr;
  }
  // The chain read forwards from its first feature.
  static std::vector<EntData*> Walk(EntData* first) {
    std::vector<EntData*> out;
    // The longest chain here has five features, so the limit of ten only stops a chain that was
    // closed into a ring, which then fails the comparison and does not loop for ever.
    for (EntData* e = first; e && out.size() < 10; e = Next(e)) out.push_back(e);
    return out;
  }
};

TEST_F(LinkEditTest, RemovingTheMiddleFeatureJoinsItsNeighbours) {
  std::vector<EntData*> c = Chain(3);
  // The changed kind marks this record, so the joined link can be told from one that kept the
  // chain's usual 53.
  LinkRecord* fn = LINK_FindLinkTo(c[1], c[2]);
  fn->kind = 77;  // the kind of the feature's link to its next one survives
  ASSERT_TRUE(undo_.BeginGroup("Remove", 1));
  // Over the three removal tests the answer is 1 when neighbours are joined, 2 for the last
  // feature of the chain and 0 for a refusal.
  EXPECT_EQ(LINK_RemoveFeature(c[1]), 1);
  undo_.CloseGroup();
  EXPECT_EQ(Walk(c[0]), (std::vector<EntData*>{c[0], c[2]}));
  EXPECT_EQ(Prev(c[2]), c[0]);
  EXPECT_EQ(LINK_FindLinkTo(c[0], c[2])->kind, 77);
  EXPECT_EQ(c[1]->Links, nullptr);
  EXPECT_EQ(c[1]->Header.Deleted, 2);
  EXPECT_EQ(c[2]->Header.OutOfDate, 1);

  undo_.PerformUndo(0);
  EXPECT_EQ(c[1]->Header.Deleted, 0);
  EXPECT_EQ(Walk(c[0]), (std::vector<EntData*>{c[0], c[1], c[2]})) << "undo brings the chain back";
}

TEST_F(LinkEditTest, RemovingTheLastFeatureReleasesAnAbsorbedPrevious) {
  std::vector<EntData*> c = Chain(2);
  c[0]->Header.Member = 1;
  EXPECT_EQ(LINK_RemoveFeature(c[1]), 2);
  EXPECT_EQ(c[0]->Header.Member, 0);
  EXPECT_EQ(Next(c[0]), nullptr);
  EXPECT_EQ(c[1]->Links, nullptr);
}

TEST_F(LinkEditTest, RemovingWithDisagreeingRecordsChangesNoLinks) {
  std::vector<EntData*> c = Chain(3);
  // The next feature lost its record back to the removed one.
  LINK_RemoveLinkTo(c[1], c[2]);
  EXPECT_EQ(LINK_RemoveFeature(c[1]), 0);
  EXPECT_EQ(c[1]->Header.Deleted, 0) << "nothing changes, the feature is not deleted either";
  EXPECT_EQ(Next(c[0]), c[1]);
  // c[1] still holds its forward record, so the chain looks whole from this side; only the way
  // back from c[2] is gone.
  EXPECT_EQ(Next(c[1]), c[2]);
}

TEST_F(LinkEditTest, MovingAFeatureAfterAnother) {
  std::vector<EntData*> c = Chain(5);  // 0 -> 1 -> 2 -> 3 -> 4
  // Three joints change: 0 to 2 closes the gap, while 3 to 1 and 1 to 4 take the feature in again.
  EXPECT_EQ(LINK_MoveFeature(c[1], c[3]), 1);
  EXPECT_EQ(Walk(c[0]), (std::vector<EntData*>{c[0], c[2], c[3], c[1], c[4]}));
  EXPECT_EQ(Prev(c[1]), c[3]);
  EXPECT_EQ(Prev(c[4]), c[1]);
  EXPECT_EQ(Prev(c[2]), c[0]);
  EXPECT_EQ(c[4]->Header.OutOfDate, 1);
}

TEST_F(LinkEditTest, MovingTheLastFeatureForward) {
  std::vector<EntData*> c = Chain(4);  // 0 -> 1 -> 2 -> 3
  EXPECT_EQ(LINK_MoveFeature(c[3], c[0]), 1);
  EXPECT_EQ(Walk(c[0]), (std::vector<EntData*>{c[0], c[3], c[1], c[2]}));
  // The feature before the moved one has become the last, so its forward link must be gone, or the
  // chain would run in a ring.
  EXPECT_EQ(Next(c[2]), nullptr);
}

TEST_F(LinkEditTest, ReplacingChildrenWithFewerAndWithMore) {
  EntData* parent = Add(EntKind::kAuxView);
  std::vector<EntData*> old;
  for (int i = 0; i < 3; ++i) {
    old.push_back(Add(EntKind::kLine));
    LINK_AddLink(parent, old.back(), kChildKind, 0, 1);
  }
  EntData* dimension = Add(EntKind::kDimension);
  LINK_AddLink(old[0], dimension, 33, 0, 1);

  auto* a = new EntData;
  a->Header.SetKind(EntKind::kLine);
  // New entities are paired with the old children in order: a takes the place and the dependants
  // of old[0], while old[1] and old[2] have no partner.
  ReplaceChildren(parent, {a}, kChildKind);
  EntData* found = nullptr;
  EXPECT_TRUE(LINK_GetPLink(dimension->Links, 33, 1, &found));
  EXPECT_EQ(found, a) << "the dependant follows the replacement";
  EXPECT_EQ(old[0]->Header.Deleted, 2);
  EXPECT_EQ(old[1]->Header.Deleted, 1);
  EXPECT_EQ(old[1]->Links, nullptr) << "surplus old children lose all their links";
  EXPECT_EQ(old[2]->Links, nullptr);
  EXPECT_TRUE(LINK_GetCLink(parent->Links, kChildKind, 1, &found));
  EXPECT_EQ(found, a);
  EXPECT_FALSE(LINK_GetCLink(parent->Links, kChildKind, 2, &found));

  auto* b = new EntData;
  b->Header.SetKind(EntKind::kLine);
  auto* c = new EntData;
  c->Header.SetKind(EntKind::kLine);
  ReplaceChildren(parent, {b, c}, kChildKind);
  EXPECT_TRUE(LINK_GetCLink(parent->Links, kChildKind, 1, &found));
  EXPECT_EQ(found, b);
  EXPECT_TRUE(LINK_GetCLink(parent->Links, kChildKind, 2, &found));
  EXPECT_EQ(found, c) << "a surplus new entity becomes a new child";
  EXPECT_EQ(c->Header.Shown, 1);
  // The parent, three old children, the dimension, a, b and c make 8, so ReplaceChildren itself
  // entered the new ones in the list.
  EXPECT_EQ(list_.Count(), 8);
}

TEST_F(LinkEditTest, MovingALinkReparentsTheHolder) {
  EntData* oldParent = Add(EntKind::kLine);
  EntData* newParent = Add(EntKind::kLine);
  EntData* holder = Add(EntKind::kDimension);
  LINK_AddLink(oldParent, holder, 33, 7, 1);
  // The records at both ends of the old link go, and the new link keeps kind 33 and id 7.
  LINK_MoveLink(oldParent, newParent, holder);
  EXPECT_EQ(LINK_FindLinkTo(holder, oldParent), nullptr);
  EXPECT_EQ(LINK_FindLinkTo(oldParent, holder), nullptr);
  LinkRecord* r = LINK_FindLinkTo(holder, newParent);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, 33);
  EXPECT_EQ(r->linkId, 7);
}

}  // namespace

namespace {

// Gives the point at t, from 0 to 1 along a two-point segment, and the unit tangent: t = 0.5 on
// (1, 0, 0) to (1, 5, 0) gives (1, 2.5, 0) and (0, 1, 0).
bool SegmentAt(EntData* c, double t, Pt3D* p, Pt3D* tangent) {
  *p = c->Pts[0] + t * (c->Pts[1] - c->Pts[0]);
  *tangent = (c->Pts[1] - c->Pts[0]).Normalized();
  return true;
}
bool SegmentLength(EntData* c, double* out) {
  *out = Pt3DDistance(c->Pts[0], c->Pts[1]);
  return true;
}

class ReplaceEntitiesTest : public zoltest::LinkCommandTest {
 protected:
  void SetUp() override {
    LinkCommandTest::SetUp();
    // Lines need these functions installed before ReplaceEntities can treat them as curves.
    CurveClass::Install(EntKind::kLine, {SegmentAt, SegmentLength, nullptr});
  }
  // Segments are all 5 long and differ in x, so a match cannot rest on length alone. The caller
  // has to enter the result in list_ where that is wanted.
  static EntData* Segment(double x, std::int16_t layer) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    const Pt3D pts[2] = {{x, 0, 0}, {x, 5, 0}};
    e->AssignPoints(pts, 2);
    e->Header.LayerId = layer;
    return e;
  }
};

TEST_F(ReplaceEntitiesTest, MatchedCurvesTakeOverUnmatchedOnesGo) {
  EntData* owner = Add(EntKind::kAuxView);
  EntData* kept = Segment(1, 4);
  EntData* gone = Segment(2, 6);
  list_.Append(kept);
  list_.Append(gone);
  LINK_AddLink(owner, kept, 91, 0, 1);
  LINK_AddLink(owner, gone, 91, 0, 1);
  EntData* dimension = Add(EntKind::kDimension);
  LINK_AddLink(kept, dimension, 33, 0, 1);
  // This segment lies exactly on kept, so the two match; the one at x = 9 matches neither 1 nor 2.
  EntData* same = Segment(1, 0);
  EntData* fresh = Segment(9, 0);
  ReplaceEntities({kept, gone}, {same, fresh}, owner, 2, 91);
  EntData* found = nullptr;
  ASSERT_TRUE(LINK_GetPLink(dimension->Links, 33, 1, &found));
  EXPECT_EQ(found, same) << "the dependant follows the matching new curve";
  EXPECT_EQ(same->Header.LayerId, 4) << "mode 2 keeps the old curve's layer";
  EXPECT_EQ(kept->Header.Deleted, 1);
  EXPECT_EQ(gone->Header.Deleted, 1);
  EXPECT_EQ(gone->Links, nullptr);
  EXPECT_EQ(fresh->Header.LayerId, 6) << "unmatched new entities go to the last old curve's layer";
  EXPECT_NE(LINK_FindLinkTo(owner, fresh), nullptr);
  // The owner, the dimension, two old and two new curves make 6, though only the old curves were
  // appended by hand.
  EXPECT_EQ(list_.Count(), 6);
}

}  // namespace
