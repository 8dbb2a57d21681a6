#include "cad_entities/core/LinkMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntList.h"

namespace {

// A document of n entities in the current list.
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override { gEntList = &list_; }
  void TearDown() override {
    list_.Clear(true);
    gEntList = nullptr;
  }
  EntData* Add(int kind = EntKind::kLine) {
    auto* e = new EntData;
    e->Header.SetKind(kind);
    list_.Append(e);
    return e;
  }
  EntListClass list_;
};

TEST_F(LinkTest, PairsIdsAndLookups) {
  EntData* parent = Add();
  EntData* child = Add();
  LINK_AddLink(parent, parent, LINK_COPY, 0, 1);
  EXPECT_EQ(LINK_CountLinks(parent), 0) << "no link to itself";

  LINK_AddLink(parent, Add(), LINK_COPY, 3, 1);
  LINK_AddLink(parent, Add(), LINK_COPY, 7, 1);
  LINK_AddLink(parent, child, LINK_GROUP, 0, LinkFlag::kFeatureHistory);
  EXPECT_EQ(LINK_FindLink(child, parent, LINK_GROUP)->linkId, 8);
  EXPECT_EQ(LINK_FindLink(parent, child, LINK_GROUP)->linkId, 8);

  EntData* busy = Add();
  LINK_AddLink(busy, Add(), LINK_COPY, 65001, 1);
  EntData* next = Add();
  LINK_AddLink(busy, next, LINK_COPY, 0, 1);
  EXPECT_EQ(LINK_FindLink(next, busy, LINK_COPY)->linkId, 0) << "ids above 65000 start again at 0";

  EntData* found = nullptr;
  EXPECT_TRUE(LINK_GetPLink(child->Links, LINK_ALL, 1, &found));
  EXPECT_EQ(found, parent);
  EXPECT_FALSE(LINK_GetPLink(child->Links, LINK_ALL_BUT_HISTORY, 1, &found)) << "254 skips flag-4 records";
  EXPECT_TRUE(LINK_GetCLink(parent->Links, LINK_GROUP, 1, &found));
  EXPECT_EQ(found, child);

  zolList linked;
  EXPECT_EQ(LINK_CollectLinked(&linked, parent, LinkDirection::kToChild, LINK_ALL), 3);
  EXPECT_EQ(LINK_CountMatching(parent, LinkDirection::kToChild, LINK_HISTORY_ONLY), 1);
  child->Header.Deleted = 2;
  EXPECT_EQ(LINK_CountMatching(parent, LinkDirection::kToChild, LINK_ALL), 2) << "deleted entities do not match";
}

TEST_F(LinkTest, UnresolvedParentsCountForGetPLinkOnly) {
  EntData* e = Add();
  EntData* parent = Add();
  LINK_AddLink(Add(), e, LINK_COPY, 0, 1);
  e->Links->other = nullptr;  // as read from a file, not yet resolved
  LINK_AddLink(parent, e, LINK_COPY, 0, 1);
  EntData* found = nullptr;
  EXPECT_FALSE(LINK_GetPLink(e->Links, LINK_ALL, 1, &found));
  EXPECT_TRUE(LINK_GetPLink(e->Links, LINK_ALL, 2, &found));
  EXPECT_EQ(found, parent);
}

TEST_F(LinkTest, RemovalRunsDownDependenciesButNotReferences) {
  EntData* profile = Add();
  EntData* solid = Add(EntKind::kSolid);
  EntData* dimension = Add(EntKind::kDimension);
  EntData* fillet = Add(EntKind::kSolid);
  LINK_AddLink(profile, solid, 77, 0, LinkFlag::kDependency);
  LINK_AddLink(solid, fillet, 77, 0, LinkFlag::kDependency);
  LINK_AddLink(solid, dimension, 77, 0, LinkFlag::kReference);
  EntData* reference = Add();
  LINK_AddLink(profile, reference, LINK_COPY, 0, LinkFlag::kReference);
  LINK_AddLink(reference, Add(), LINK_COPY, 0, LinkFlag::kDependency);

  LINK_RemoveLinks(profile, false, false);
  EXPECT_EQ(profile->Links, nullptr);
  EXPECT_EQ(solid->Links, nullptr) << "the dependant lost all its links";
  EXPECT_EQ(fillet->Links, nullptr);
  EXPECT_EQ(dimension->Links, nullptr);
  EXPECT_EQ(LINK_CountLinks(reference), 1) << "a reference loses only its pair";
}

// An entity with a long chain of links loses them as one with a few does:
// every dependant is cleared, every reference keeps its other links.
TEST_F(LinkTest, RemovalOfALongChainMatchesAShortOne) {
  for (const int count : {3, 40}) {
    SCOPED_TRACE(count);
    EntData* source = Add();
    std::vector<EntData*> dependants, references;
    for (int i = 0; i < count; ++i) {
      dependants.push_back(Add());
      LINK_AddLink(source, dependants.back(), LINK_COPY, 0, LinkFlag::kDependency);
      references.push_back(Add());
      LINK_AddLink(source, references.back(), LINK_COPY, 0, LinkFlag::kReference);
      LINK_AddLink(references.back(), Add(), LINK_COPY, 0, LinkFlag::kDependency);
    }
    LINK_AddLink(dependants.back(), source, LINK_COPY, 0, LinkFlag::kDependency);  // a cycle back
    LINK_RemoveLinks(source, false, false);
    EXPECT_EQ(source->Links, nullptr);
    for (EntData* d : dependants) EXPECT_EQ(d->Links, nullptr);
    for (EntData* r : references) EXPECT_EQ(LINK_CountLinks(r), 1);
  }
}

TEST_F(LinkTest, PropagationMarksEachDependantOnce) {
  EntData* a = Add();
  EntData* b = Add();
  EntData* c = Add();
  EntData* props = Add(EntKind::kRenderProps);
  LINK_AddLink(a, b, LINK_COPY, 0, 1);
  LINK_AddLink(b, c, LINK_COPY, 0, 1);
  LINK_AddLink(a, c, LINK_COPY, 0, 1);
  LINK_AddLink(a, props, LINK_COPY, 0, 1);

  EXPECT_TRUE(LINK_MarkOutOfDate(0, a));
  EXPECT_EQ(a->Header.OutOfDate, 0);
  EXPECT_EQ(b->Header.OutOfDate, 1);
  EXPECT_EQ(c->Header.OutOfDate, 1);
  EXPECT_EQ(props->Header.OutOfDate, 0) << "render properties are no propagation target";
  int count = 0;
  EXPECT_TRUE(CountOutOfDate(&count));
  EXPECT_EQ(count, 2);

  b->Regenerate();
  EXPECT_EQ(b->Header.OutOfDate, 0);
  EXPECT_EQ(c->Header.OutOfDate, 1);
}

TEST_F(LinkTest, CyclesFromADamagedFileAreCutAndNeverLoop) {
  EntData* a = Add();
  EntData* b = Add();
  EntData* c = Add();
  LINK_AddLink(a, b, LINK_COPY, 0, 1);
  LINK_AddLink(b, c, LINK_COPY, 0, 1);
  LINK_AddLink(c, a, LINK_COPY, 0, 1);

  // The walks terminate even before the cycle is cut.
  EXPECT_TRUE(LINK_MarkOutOfDate(1, a));
  EXPECT_EQ(c->Header.OutOfDate, 1);
  LINK_MarkWithAncestors(a);
  EXPECT_EQ(c->Header.Selected, 1);
  LINK_VisitLinks(a, false, false);
  EXPECT_EQ(b->Header.Deleted, 2);

  EXPECT_EQ(LINK_BreakCycles(nullptr), 1);
  EXPECT_EQ(LINK_BreakCycles(nullptr), 0);
  EntData* parent = nullptr;
  EXPECT_FALSE(LINK_GetPLink(a->Links, LINK_ALL, 1, &parent)) << "the closing pair was cut";
  EXPECT_TRUE(LINK_GetCLink(a->Links, LINK_ALL, 1, &parent));

  LINK_AddLink(c, a, LINK_COPY, 0, 1);
  LINK_RemoveLinks(b, false, false);
  EXPECT_EQ(b->Links, nullptr);
  for (EntData* e : {a, b, c})
    for (LinkRecord* r = e->Links; r; r = r->next) EXPECT_NE(r->other, b);
}

// A damaged file may link an entity to itself several times over: removing
// its links takes every one of them and the pairs with the others.
TEST_F(LinkTest, RemovalTakesEveryLinkOfAnEntityToItself) {
  EntData* e = Add();
  EntData* child = Add();
  EntData* parent = Add();
  LINK_AddLink(e, child, LINK_COPY, 0, LinkFlag::kReference);
  for (int i = 0; i < 3; ++i) LINK_AddOneWay(e, e, 0, LINK_COPY);
  for (LinkRecord* r = e->Links; r; r = r->next)
    if (r->other == e) r->flag = LinkFlag::kReference;
  LINK_AddLink(parent, e, LINK_COPY, 0, LinkFlag::kReference);
  LINK_RemoveLinks(e, false, false);
  EXPECT_EQ(e->Links, nullptr);
  EXPECT_EQ(child->Links, nullptr);
  EXPECT_EQ(parent->Links, nullptr);
}

TEST_F(LinkTest, ReplaceEntityMovesTheChain) {
  EntData* parent = Add();
  EntData* oldOne = Add();
  EntData* newOne = Add();
  LINK_AddLink(parent, oldOne, LINK_COPY, 0, 1);
  LINK_ReplaceEntity(oldOne, newOne);
  EntData* child = nullptr;
  EXPECT_TRUE(LINK_GetCLink(parent->Links, LINK_COPY, 1, &child));
  EXPECT_EQ(child, newOne);
  EXPECT_EQ(oldOne->Links, nullptr);
  EXPECT_EQ(LINK_CountLinks(newOne), 1);
}

TEST_F(LinkTest, ReplaceSourceKeepsKindIdAndFlagAndTouchesNothingElse) {
  EntData* oldSource = Add();
  EntData* newSource = Add();
  EntData* dependant = Add();
  EntData* other = Add();
  LINK_AddLink(oldSource, other, LINK_COPY, 0, 1);
  LINK_AddLink(oldSource, dependant, LINK_RENDER_PROPS, 0, LinkFlag::kFeatureHistory);
  const LinkRecord before = *LINK_FindLink(oldSource, dependant, LINK_RENDER_PROPS);

  LINK_ReplaceSource(oldSource, oldSource, dependant);
  LINK_ReplaceSource(other, newSource, dependant);
  EXPECT_NE(LINK_FindLink(oldSource, dependant, LINK_RENDER_PROPS), nullptr) << "nothing to replace";

  LINK_ReplaceSource(oldSource, newSource, dependant);
  EXPECT_EQ(LINK_FindLink(oldSource, dependant, LINK_RENDER_PROPS), nullptr);
  const LinkRecord* up = LINK_FindLink(newSource, dependant, LINK_RENDER_PROPS);
  const LinkRecord* down = LINK_FindLink(dependant, newSource, LINK_RENDER_PROPS);
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(up->linkId, before.linkId);
  EXPECT_EQ(up->flag, before.flag);
  EXPECT_EQ(up->otherId, newSource->Header.EntityId);
  EXPECT_EQ(down->linkId, before.linkId);
  EXPECT_EQ(down->flag, before.flag);
  EntData* source = nullptr;
  EXPECT_TRUE(LINK_GetPLink(dependant->Links, LINK_RENDER_PROPS, 1, &source));
  EXPECT_EQ(source, newSource);
  EXPECT_EQ(LINK_CountLinks(oldSource), 1) << "the link to the other entity stays";
  EXPECT_EQ(LINK_CountLinks(dependant), 1);
}

}  // namespace
