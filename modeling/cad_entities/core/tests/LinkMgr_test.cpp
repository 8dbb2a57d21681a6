/*
 * Builds small graphs of linked entities and checks what the LINK_ functions leave on each
 * entity's record chain. LINK_AddLink gives both ends a record, and the tests follow those pairs
 * through lookup, removal, out-of-date marking, cycle cutting and replacement. Entities belong to
 * the fixture's list, which gEntList points at while a test runs. The long table test near the end
 * drives one chain through scripted steps and compares it, after each repetition, with a plain
 * model kept beside it.
 */
#include "cad_entities/core/LinkMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkChainEnd.h"

namespace {

// A document of n entities in the current list.
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override { gEntList = &list_; }
  void TearDown() override {
    // The list is emptied while the global still points at it; the global is then reset so that no
    // later test sees a list whose fixture has gone.
    list_.Clear(true);
    gEntList = nullptr;
  }
  // The list holds the entity from here on: tests keep the bare pointer and do not delete it.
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
  // An id of 0 asks for a fresh one, one above the highest on the parent's chain: after 3 and 7
  // the pair gets 8, and the records at both ends carry it.
  LINK_AddLink(parent, child, LINK_GROUP, 0, LinkFlag::kFeatureHistory);
  EXPECT_EQ(LINK_FindLink(child, parent, LINK_GROUP)->linkId, 8);
  EXPECT_EQ(LINK_FindLink(parent, child, LINK_GROUP)->linkId, 8);

  EntData* busy = Add();
  LINK_AddLink(busy, Add(), LINK_COPY, 65001, 1);
  EntData* next = Add();
  LINK_AddLink(busy, next, LINK_COPY, 0, 1);
  EXPECT_EQ(LINK_FindLink(next, busy, LINK_COPY)->linkId, 0) << "ids above 65000 start again at 0";

  EntData* found = nullptr;
  // The third argument is an ordinal that starts at 1: this asks for the first matching parent.
  EXPECT_TRUE(LINK_GetPLink(child->Links, LINK_ALL, 1, &found));
  EXPECT_EQ(found, parent);
  EXPECT_FALSE(LINK_GetPLink(child->Links, LINK_ALL_BUT_HISTORY, 1, &found)) << "254 skips flag-4 records";
  EXPECT_TRUE(LINK_GetCLink(parent->Links, LINK_GROUP, 1, &found));
  EXPECT_EQ(found, child);

  zolList linked;
  // The three children are the two with ids 3 and 7 and the group child; only the last was linked
  // with the history flag, so the next count is 1.
  EXPECT_EQ(LINK_CollectLinked(&linked, parent, LinkDirection::kToChild, LINK_ALL), 3);
  EXPECT_EQ(LINK_CountMatching(parent, LinkDirection::kToChild, LINK_HISTORY_ONLY), 1);
  // Only the entity's mark changes here. Its records stay on both chains, and the count still
  // falls from 3 to 2.
  child->Header.Deleted = 2;
  EXPECT_EQ(LINK_CountMatching(parent, LinkDirection::kToChild, LINK_ALL), 2) << "deleted entities do not match";
}

TEST_F(LinkTest, UnresolvedParentsCountForGetPLinkOnly) {
  EntData* e = Add();
  EntData* parent = Add();
  LINK_AddLink(Add(), e, LINK_COPY, 0, 1);
  // Records are appended, so the head of the chain is the link made first; clearing its pointer
  // leaves an unresolved parent at ordinal 1.
  e->Links->other = nullptr;  // as read from a file, not yet resolved
  LINK_AddLink(parent, e, LINK_COPY, 0, 1);
  EntData* found = nullptr;
  // The unresolved record uses up ordinal 1 and yields false, while the real parent answers to 2.
  // A false result at one ordinal therefore does not prove that no parent follows.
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
  // The dimension hangs on the solid by a reference only. It ends up empty because this is its one
  // pair and the solid loses all its links, not because removal runs on into it.
  LINK_AddLink(solid, dimension, 77, 0, LinkFlag::kReference);
  EntData* reference = Add();
  LINK_AddLink(profile, reference, LINK_COPY, 0, LinkFlag::kReference);
  // This gives the reference a link of its own, which has to survive: removal must stop at the
  // reference and not go on to its dependant.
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
  // The source gets two records per count and one more for the cycle, so 7 and then 81. These lie
  // on either side of the 8 records from which AppendsMatchTheWalkOfTheChain requires a chain to
  // keep its parents.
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
    // The source is now also a dependant of its own dependant, so removal comes back to the entity
    // it started from and must still end with that chain empty.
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
  // A second path to c, besides the one through b: c must still count once, which makes the total
  // below 2 (b and c) and not 3.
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

  // Regenerating b clears the mark of b alone; c depends on it and stays out of date until its own
  // turn.
  b->Regenerate();
  EXPECT_EQ(b->Header.OutOfDate, 0);
  EXPECT_EQ(c->Header.OutOfDate, 1);
}

// Dependency chains run as deep as a file makes them (a chain of blocks each
// placing the next links twice a level): marking, bringing up to date,
// visiting for a deletion and marking the ancestors walk them with stacks
// of their own, and reach the far end.
TEST_F(LinkTest, WalksAlongAVeryDeepChainReachItsEnd) {
  // A walk that called itself once per entity would need 200000 nested calls here, so this depth
  // tells such a walk from one with its own stack.
  constexpr int kDepth = 200000;
  std::vector<EntData*> chain{Add()};
  for (int i = 1; i < kDepth; ++i) {
    chain.push_back(Add());
    LINK_AddLink(chain[chain.size() - 2], chain.back(), LINK_COPY, 0, LinkFlag::kDependency);
  }
  EXPECT_TRUE(LINK_MarkOutOfDate(0, chain.front()));
  EXPECT_EQ(chain.back()->Header.OutOfDate, 1);
  int count = 0;
  CountOutOfDate(&count);
  // The starting entity is not marked, hence 199999 and not 200000.
  EXPECT_EQ(count, kDepth - 1);

  // The marking above left the front clean, so it is marked by hand to give the update something
  // to do at the far end.
  chain.front()->Header.SetOutOfDate(1);
  // The walk goes up from the entity given: its sources, near and far, are brought up to date, and
  // the entity itself keeps its mark.
  EXPECT_TRUE(LINK_UpdateChildren(chain.back()));
  EXPECT_EQ(chain.front()->Header.OutOfDate, 0) << "the farthest source is brought up to date";
  EXPECT_EQ(chain[kDepth / 2]->Header.OutOfDate, 0);
  EXPECT_EQ(chain.back()->Header.OutOfDate, 1) << "only the sources";

  LINK_MarkWithAncestors(chain.back());
  EXPECT_EQ(chain.front()->Header.Selected, 1);

  LINK_VisitLinks(chain.front(), false, false);
  EXPECT_EQ(chain.back()->Header.Deleted, 2) << "the farthest dependant goes with a deletion";
  EXPECT_EQ(chain.front()->Header.Deleted, 0);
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

  // The result is the number of pairs cut. The second call returns 0, which shows that one cut was
  // enough to open the ring.
  EXPECT_EQ(LINK_BreakCycles(nullptr), 1);
  EXPECT_EQ(LINK_BreakCycles(nullptr), 0);
  EntData* parent = nullptr;
  EXPECT_FALSE(LINK_GetPLink(a->Links, LINK_ALL, 1, &parent)) << "the closing pair was cut";
  EXPECT_TRUE(LINK_GetCLink(a->Links, LINK_ALL, 1, &parent));

  // Closes the ring again, so that the removal of b also has to cope with a cycle.
  LINK_AddLink(c, a, LINK_COPY, 0, 1);
  LINK_RemoveLinks(b, false, false);
  EXPECT_EQ(b->Links, nullptr);
  // Whatever else the removal empties along the ring, no chain may keep a record that still leads
  // to b.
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
  // LINK_AddLink makes no link from an entity to itself, so the damaged state is built from
  // one-way records. The chain then runs child, itself three times, and finally the parent added
  // below.
  for (int i = 0; i < 3; ++i) LINK_AddOneWay(e, e, 0, LINK_COPY);
  // LINK_AddOneWay takes no flag, so the self-links are turned into references by hand.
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
  // Both sides must follow: the chain moves to the new entity, and the parent's record, which
  // named the old one, must name the new one.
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
  // Linked first so that it takes id 0 and the dependant's pair gets 1. A fresh id on the new
  // source's empty chain would be 0, so the id check below can tell a kept id from a new one.
  LINK_AddLink(oldSource, other, LINK_COPY, 0, 1);
  LINK_AddLink(oldSource, dependant, LINK_RENDER_PROPS, 0, LinkFlag::kFeatureHistory);
  // A copy by value, since the pair is about to change hands and its old id and flag are compared
  // afterwards.
  const LinkRecord before = *LINK_FindLink(oldSource, dependant, LINK_RENDER_PROPS);

  // Neither call may change anything: the first names the same source twice, and in the second the
  // entity named as old source has no link to the dependant.
  LINK_ReplaceSource(oldSource, oldSource, dependant);
  LINK_ReplaceSource(other, newSource, dependant);
  EXPECT_NE(LINK_FindLink(oldSource, dependant, LINK_RENDER_PROPS), nullptr) << "nothing to replace";

  LINK_ReplaceSource(oldSource, newSource, dependant);
  EXPECT_EQ(LINK_FindLink(oldSource, dependant, LINK_RENDER_PROPS), nullptr);
  // The record found is the one that names the first argument: up is the dependant's record, with
  // the new source's id in otherId, and down is the new source's record of the dependant.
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

// Records come from blocks and freed ones are taken again: every live
// record keeps what it holds, on the thread that made it or after another
// thread freed some.
TEST(LinkRecordPool, LiveRecordsKeepWhatTheyHoldWhileOthersComeAndGo) {
  std::vector<LinkRecord*> live;
  for (int i = 0; i < 10000; ++i) {
    live.push_back(new LinkRecord);
    // The index serves as a tag: if two live records shared memory, the later write would show up
    // in the earlier one.
    live.back()->otherId = i;
  }
  std::vector<LinkRecord*> freedElsewhere;
  // The odd entries become null here, so the loops below do not touch a record the other thread
  // has freed.
  for (std::size_t i = 1; i < live.size(); i += 2) freedElsewhere.push_back(std::exchange(live[i], nullptr));
  // Joined at once, so all 5000 frees are complete before this thread allocates again.
  std::thread([&] {
    for (LinkRecord* r : freedElsewhere) delete r;
  }).join();
  // Indexes 0, 4, 8 and so on are even and thus still live; each is freed and allocated again at
  // once, through the nothrow form of new.
  for (std::size_t i = 0; i < live.size(); i += 4) {
    delete live[i];
    live[i] = new (std::nothrow) LinkRecord;
    ASSERT_NE(live[i], nullptr);
    live[i]->otherId = static_cast<std::int32_t>(i);
  }
  // Nothing is allocated during this loop, so an address that turns up twice means two live
  // records in one place, even though records are deleted along the way.
  std::set<const LinkRecord*> distinct;
  for (std::size_t i = 0; i < live.size(); ++i) {
    if (!live[i]) continue;
    EXPECT_EQ(live[i]->otherId, static_cast<std::int32_t>(i));
    EXPECT_TRUE(distinct.insert(live[i]).second);
    delete live[i];
  }
}

// What a holder's chain should read back as, worked out from the walk's own
// rule: appended in order, a fresh id one above the chain's highest.
struct ExpectedRecord {
  EntData* other;
  std::int16_t id;
  std::uint8_t direction;
};

// Starting from -1 makes an empty chain, or one with only negative ids, yield 0. A highest id
// above kLinkIdLimit also yields 0; otherwise ids 0 to 9 and 500 yield 501.
std::int16_t FreshIdOf(const std::vector<ExpectedRecord>& chain) {
  int highest = -1;
  for (const ExpectedRecord& r : chain) highest = std::max(highest, static_cast<int>(r.id));
  return highest < 0 || highest > kLinkIdLimit ? std::int16_t{0} : static_cast<std::int16_t>(highest + 1);
}

enum class ChainStep {
  kAddChildren,     // children with fresh ids
  kAddChildWithId,  // a child with the id given
  kAddParents,      // parents, each with a fresh id of its own chain
  kAddOneWay,       // a one-way record with the id given
  kTakeOverRecord,  // the record (with the id given) of another source moves to the holder
  kRemoveAt,        // the pair of the record at (negative: from the end)
  kRenumberAt,      // by hand: the record at takes the id given
  kMoveLastFirst,   // by hand: the last record becomes the first
  kMoveChain,       // the whole chain goes to a replacing entity
  kAppendByHand,    // by hand: a record to a new parent linked after the last (as a reader links them)
};

// The case table fills these fields by position as well as by name, so their order matters:
// {S::kRemoveAt, 10, 0} removes the head ten times. The chain is checked after each repetition,
// not just after the step.
struct Step {
  ChainStep step;
  int count = 1;
  int at = 0;
  std::int16_t id = 0;
};

struct ChainCase {
  const char* name;
  std::vector<Step> steps;
};

using S = ChainStep;

// The cases aim at the highest id and the last record. With children 0 to 9 and one of id 500,
// removing the 500 makes the next child 10; with 100 followed by 101 to 110, removing the 100
// still gives 111.
const ChainCase kChainCases[] = {
    {"short chain", {{S::kAddChildren, 3}, {.step = S::kRemoveAt, .at = 1}, {S::kAddChildren, 2}}},
    {"long chain", {{S::kAddChildren, 30}}},
    {"last of a long chain removed", {{S::kAddChildren, 20}, {.step = S::kRemoveAt, .at = -1}, {S::kAddChildren, 2}}},
    {"highest id removed from the middle",
     {{S::kAddChildren, 10}, {.step = S::kAddChildWithId, .id = 500}, {S::kAddParents, 10},
      {.step = S::kRemoveAt, .at = 10}, {S::kAddChildren, 2}}},
    {"lower id removed from the middle",
     {{S::kAddChildren, 10}, {.step = S::kAddChildWithId, .id = 100}, {S::kAddChildren, 10},
      {.step = S::kRemoveAt, .at = 10}, {S::kAddChildren, 2}}},
    {"head removed", {{S::kAddChildren, 12}, {.step = S::kRemoveAt, .at = 0}, {S::kAddChildren, 3}}},
    {"emptied and filled again",
     {{S::kAddChildren, 10}, {S::kRemoveAt, 10, 0}, {S::kAddChildren, 10}, {S::kRemoveAt, 4, -1},
      {S::kAddChildren, 2}}},
    {"parents and children",
     {{S::kAddParents, 10}, {S::kAddChildren, 10}, {.step = S::kAddChildWithId, .id = -5}, {S::kAddChildren, 3}}},
    {"ids at the top of their range",
     {{S::kAddChildren, 9}, {.step = S::kAddChildWithId, .id = 32767}, {S::kAddChildren, 2},
      {.step = S::kRemoveAt, .at = 9}, {S::kAddChildren, 1}}},
    {"one-way records",
     {{S::kAddChildren, 9}, {.step = S::kAddOneWay, .id = 0}, {.step = S::kAddOneWay, .id = 77}, {S::kAddChildren, 2}}},
    {"records moved in",
     {{S::kAddChildren, 9}, {.step = S::kTakeOverRecord, .id = 40}, {S::kAddChildren, 2},
      {.step = S::kTakeOverRecord, .id = 3}, {S::kAddChildren, 1}}},
    {"relinked by hand",
     {{S::kAddChildren, 10}, {S::kMoveLastFirst}, {S::kAddChildren, 2}, {.step = S::kRenumberAt, .id = 300},
      {S::kAddChildren, 1}, {.step = S::kRenumberAt, .id = 1}, {S::kAddChildren, 1}}},
    {"moved whole",
     {{S::kAddChildren, 12}, {S::kMoveChain}, {S::kAddChildren, 3}, {.step = S::kRemoveAt, .at = -1},
      {S::kAddChildren, 1}}},
    {"a few parents among many children",
     {{S::kAddParents, 2}, {S::kAddChildren, 30}, {S::kAddParents, 2}, {S::kAddChildren, 5},
      {.step = S::kRemoveAt, .at = 1}, {S::kAddParents, 1}, {S::kAppendByHand}, {S::kAddChildren, 2},
      {S::kMoveChain}, {S::kAddParents, 1}, {.step = S::kRemoveAt, .at = -2}, {S::kMoveLastFirst},
      {S::kAddParents, 1}}},
};

// Appending to a long chain keeps its end rather than walking to it: the
// records, their order and their ids stay those of the walk, whatever was
// appended, removed, moved in or relinked before.
TEST_F(LinkTest, AppendsMatchTheWalkOfTheChain) {
  for (const ChainCase& c : kChainCases) {
    SCOPED_TRACE(c.name);
    EntData* holder = Add();
    std::vector<ExpectedRecord> expected;
    // A negative position counts back from the present end: -1 in a chain of 20 records is index
    // 19.
    const auto position = [&](int at) {
      return static_cast<std::size_t>(at < 0 ? at + static_cast<int>(expected.size()) : at);
    };
    // Captures the holder by reference, so after kMoveChain it walks the chain of the new holder.
    // The index must lie within the chain.
    const auto record = [&](std::size_t index) {
      LinkRecord* r = holder->Links;
      for (std::size_t i = 0; i < index; ++i) r = r->next;
      return r;
    };
    for (const Step& s : c.steps) {
      for (int n = 0; n < s.count; ++n) {
        switch (s.step) {
          case S::kAddChildren: {
            EntData* child = Add();
            // The expected id is worked out before the call, from the chain as it stands without
            // the new record.
            expected.push_back({child, FreshIdOf(expected), LinkDirection::kToChild});
            LINK_AddLink(holder, child, LINK_COPY, 0, 1);
            break;
          }
          case S::kAddChildWithId: {
            EntData* child = Add();
            expected.push_back({child, s.id, LinkDirection::kToChild});
            LINK_AddLink(holder, child, LINK_COPY, s.id, 1);
            break;
          }
          case S::kAddParents: {
            EntData* parent = Add();
            // The id comes from the chain of the parent, which is new and empty, so it is 0
            // however high the holder's own ids run.
            expected.push_back({parent, 0, LinkDirection::kToParent});
            LINK_AddLink(parent, holder, LINK_COPY, 0, 1);
            break;
          }
          case S::kAddOneWay: {
            EntData* other = Add();
            // Here an id of 0 is stored as given and does not ask for a fresh one.
            expected.push_back({other, s.id, LinkDirection::kToChild});
            LINK_AddOneWay(holder, other, s.id, LINK_COPY);
            break;
          }
          case S::kTakeOverRecord: {
            EntData* source = Add();
            EntData* dependant = Add();
            LINK_AddLink(source, dependant, LINK_COPY, s.id, 1);
            // The record keeps its id when it moves, even one the holder already has, such as the
            // 3 in the table; it joins the end of the chain.
            expected.push_back({dependant, s.id, LinkDirection::kToChild});
            LINK_ReplaceSource(source, holder, dependant);
            break;
          }
          case S::kRemoveAt: {
            const std::size_t index = position(s.at);
            // Unlinking goes by entity, not by position. Each step links a new entity, so the
            // holder has just one record for it.
            LINK_Unlink(holder, expected[index].other);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
            break;
          }
          case S::kRenumberAt: {
            // The lines below change the chain without the LINK_ functions, so what is kept about
            // its end must be dropped first or later appends would build on stale data.
            LINK_ForgetChainEnd(holder);
            record(position(s.at))->linkId = s.id;
            expected[position(s.at)].id = s.id;
            break;
          }
          case S::kMoveLastFirst: {
            LINK_ForgetChainEnd(holder);
            const std::size_t last = expected.size() - 1;
            // Fetched before the chain is cut, since it can't be reached from the head afterwards.
            // The step needs at least two records.
            LinkRecord* moved = record(last);
            record(last - 1)->next = nullptr;
            moved->next = holder->Links;
            holder->Links = moved;
            std::rotate(expected.begin(), expected.end() - 1, expected.end());
            break;
          }
          case S::kMoveChain: {
            EntData* replacing = Add();
            LINK_ReplaceEntity(holder, replacing);
            holder = replacing;
            break;
          }
          case S::kAppendByHand: {
            EntData* parent = Add();
            auto* made = new LinkRecord;
            made->kind = LINK_COPY;
            made->direction = LinkDirection::kToParent;
            made->other = parent;
            expected.push_back({parent, 0, LinkDirection::kToParent});
            // The model already counts the new record, so size - 2 is the former last one.
            // LINK_ForgetChainEnd is not called here: later appends must still land after this
            // record.
            record(expected.size() - 2)->next = made;
            break;
          }
        }
      }
      // The parents the chain keeps of the kind are those of the walk, in
      // its order, also after the chain changed.
      if (const std::vector<LinkRecord*>* parents = LINK_ParentRecordsOfKind(holder, LINK_COPY)) {
        std::vector<const EntData*> kept, walked;
        for (const LinkRecord* r : *parents) kept.push_back(r->other);
        for (const ExpectedRecord& e : expected)
          if (e.direction == LinkDirection::kToParent) walked.push_back(e.other);
        EXPECT_EQ(kept, walked);
      } else {
        // No kept list is acceptable for a chain of up to 7 records; from 8 on there must be one.
        EXPECT_LT(expected.size(), 8u) << "a long chain keeps its parents";
      }
      std::vector<ExpectedRecord> read;
      // Read through the next pointers alone, so the comparison does not rest on anything the
      // chain keeps about itself.
      for (const LinkRecord* r = holder->Links; r; r = r->next) read.push_back({r->other, r->linkId, r->direction});
      ASSERT_EQ(read.size(), expected.size());
      for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].other, expected[i].other);
        EXPECT_EQ(read[i].id, expected[i].id);
        EXPECT_EQ(read[i].direction, expected[i].direction);
      }
    }
  }
}

}  // namespace
