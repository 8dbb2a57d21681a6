#include "undo/PurgeDeleted.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"

namespace {

// Every third of a few hundred entities deleted beyond undo, with points
// inside the entity or in a block of their own, extents, and some links
// among them: the purge gives back the room of exactly the purged ones.
TEST(PurgeDeleted, PurgedEntitiesGiveBackAllTheirRoom) {
  EntListClass list;
  gEntList = &list;
  const std::size_t entities = EntData::Live();
  const std::size_t extents = EntExtents::Live();
  constexpr int kCount = 300;
  EntData* previous = nullptr;
  for (int i = 0; i < kCount; ++i) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    const Pt3D points[5] = {{i * 1.0, 0, 0}, {i + 1.0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    e->AssignPoints(points, i % 2 ? 2 : 5);
    e->Extents = new EntExtents;
    e->Header.Deleted = i % 3 == 0 ? 2 : 0;
    ASSERT_TRUE(list.Append(e));
    if (previous && i % 5 == 0) LINK_AddLink(previous, e, LINK_SPATIAL, 0, LinkFlag::kDependency);
    previous = e;
  }
  ASSERT_EQ(EntData::Live(), entities + kCount);

  EXPECT_EQ(PurgeDeletedEntities(1, nullptr), kCount / 3);
  EXPECT_EQ(list.Count(), kCount - kCount / 3);
  EXPECT_EQ(EntData::Live(), entities + kCount - kCount / 3);
  EXPECT_EQ(EntExtents::Live(), extents + kCount - kCount / 3);
  for (EntListElement* e = list.Head(); e; e = e->Next())
    for (const LinkRecord* r = e->GetEnt()->Links; r; r = r->next) EXPECT_EQ(r->other->Header.Deleted, 0);

  list.Clear(true);
  EXPECT_EQ(EntData::Live(), entities);
  EXPECT_EQ(EntExtents::Live(), extents);
  gEntList = nullptr;
}


// The purge in three plain walks: every entity marked, then the links of
// every marked one cut, then each destroyed after the selection forgot it
// by itself, all in list order.
int PlainWalksPurge(EntListElement* first, bool orphanInputs, bool everyDeleted) {
  for (EntListElement* e = first; e; e = e->Next()) {
    EntData* x = e->GetEnt();
    EntHeader& h = x->Header;
    const bool body = h.Kind == EntKind::kSolid || h.Kind == EntKind::kKernelSurface;
    if (orphanInputs && !x->Links && h.Member && body) h.Deleted = 1;
    if (everyDeleted) {
      if (h.Deleted)
        h.Deleted = 1;
      else if (h.Kind == EntKind::kSolid && h.SubType == 53 && !x->Links)
        h.Deleted = 1;
    }
  }
  for (EntListElement* e = first; e; e = e->Next())
    if (e->GetEnt()->Header.Deleted == 1) LINK_RemoveLinks(e->GetEnt(), false, false);
  int removed = 0;
  for (EntListElement* e = first; e;) {
    EntListElement* next = e->Next();
    EntData* x = e->GetEnt();
    if (x->Header.Deleted == 1) {
      gEntList->Remove(e);
      gSelect->Forget(x, 0);
      delete x;
      ++removed;
    }
    e = next;
  }
  return removed;
}

enum class PurgeCall { kMode0, kMode1, kRemovePurgeable };

// A document of lines, solids and kernel surfaces, members or not, deleted
// or not, with pairs of every flag, one-way records and pairs that lost one
// half, and a selection of some of them, made the same from a seed; what a
// purge leaves of it.
std::string PurgeSeededDocument(std::uint32_t seed, PurgeCall call, bool fromStart, bool plainWalks) {
  std::uint32_t random = seed * 2654435761u + 1;
  const auto next = [&](std::uint32_t n) {
    random ^= random << 13;
    random ^= random >> 17;
    random ^= random << 5;
    return random % n;
  };
  EntListClass list;
  SelectSet set;
  gEntList = &list;
  gSelect = &set;
  constexpr int kCount = 40;
  std::vector<EntData*> e;
  std::map<const EntData*, int> ids;
  for (int i = 0; i < kCount; ++i) {
    auto* x = new EntData;
    const std::uint32_t kind = next(6);
    x->Header.SetKind(kind == 0 ? EntKind::kSolid : kind == 1 ? EntKind::kKernelSurface : EntKind::kLine);
    if (kind == 0 && next(2) == 0) x->Header.SubType = 53;
    x->Header.Member = next(3) == 0 ? 1 : 0;
    const std::uint32_t deleted = next(5);
    x->Header.Deleted = deleted == 0 ? 1 : deleted == 1 ? 2 : 0;
    x->Header.EntityId = i;
    list.Append(x);
    e.push_back(x);
    ids[x] = i;
  }
  const std::uint8_t flags[] = {LinkFlag::kDependency, LinkFlag::kReference, LinkFlag::kSharedReference,
                                LinkFlag::kFeatureHistory};
  for (int i = 0; i < kCount / 2; ++i) {
    EntData* a = e[next(kCount)];
    EntData* b = e[next(kCount)];
    switch (next(4)) {
      case 0: LINK_AddOneWay(a, b, 5, LINK_COPY); break;
      case 1:
        LINK_AddLink(a, b, LINK_SPATIAL, 0, flags[next(4)]);
        LINK_RemoveLinkTo(a, b);
        break;
      default: LINK_AddLink(a, b, LINK_SPATIAL, 0, flags[next(4)]); break;
    }
  }
  // Whole records and records with hits, some entities twice.
  for (int i = 0; i < kCount / 2; ++i) {
    PickRecord r;
    r.Entity = e[next(kCount)];
    r.Kind = 1;
    for (std::uint32_t h = next(3); h > 0; --h) r.Hits[static_cast<std::size_t>(r.HitCount++)] = 1 + next(5);
    set.AddRecord(r, 1, 1);
  }
  EntData* start = fromStart ? e[kCount / 3] : nullptr;
  const std::size_t live = EntData::Live();
  int removed = 0;
  if (plainWalks) {
    removed = PlainWalksPurge(list.NextAfter(start), call != PurgeCall::kRemovePurgeable,
                                call == PurgeCall::kMode1);
  } else if (call == PurgeCall::kRemovePurgeable) {
    removed = RemovePurgeable(start);
  } else {
    removed = PurgeDeletedEntities(call == PurgeCall::kMode1 ? 1 : 0, start);
  }
  std::string out = std::to_string(removed) + " purged, " + std::to_string(live - EntData::Live()) + " freed\n";
  for (EntListElement* el = list.Head(); el; el = el->Next()) {
    const EntData* x = el->GetEnt();
    out += std::to_string(x->Header.EntityId) + " d" + std::to_string(x->Header.Deleted) + ":";
    // The other end by the map, never through the pointer: a survivor's
    // one-way record may point at a purged entity.
    for (const LinkRecord* r = x->Links; r; r = r->next)
      out += " " + std::to_string(r->kind) + "/" + std::to_string(r->direction) + "/" + std::to_string(r->flag) +
             ">" + std::to_string(ids.at(r->other));
    out += "\n";
  }
  out += "selection:";
  for (const PickRecord& r : set.SelList()) {
    out += " " + std::to_string(ids.at(r.Entity)) + "(";
    for (int h = 0; h < r.HitCount; ++h) out += std::to_string(r.Hits[static_cast<std::size_t>(h)]) + ",";
    out += ")";
    EXPECT_NE(list.Find(r.Entity), nullptr) << "a record of a purged entity";
  }
  // A survivor's one-way record to a purged entity is left pointing at it;
  // it goes here without being followed, before the list cuts the rest.
  std::map<const EntData*, bool> alive;
  for (EntListElement* el = list.Head(); el; el = el->Next()) alive[el->GetEnt()] = true;
  for (EntListElement* el = list.Head(); el; el = el->Next()) {
    EntData* x = el->GetEnt();
    for (LinkRecord* r = x->Links; r;) {
      LinkRecord* following = r->next;
      if (r->other && !alive.count(r->other)) {
        LINK_Unchain(x, r);
        LINK_FreeChain(r);
      }
      r = following;
    }
  }
  list.Clear(true);
  gSelect = nullptr;
  gEntList = nullptr;
  return out;
}

// The purge cuts the links of the marked entities the marking walk listed
// and lets the selection forget them all at once: it leaves exactly what
// three plain walks leave, the same survivors with the same flags, links
// and selection, in every mode, from the head or from a start entity.
TEST(PurgeDeleted, LeavesWhatThreePlainWalksLeave) {
  const auto selectionHooks = PurgeForgetHooks{[](const EntData* e) { return gSelect->Contains(e); },
                                               [](std::span<const EntData* const> entities) {
                                                 gSelect->Forget(entities);
                                               }};
  SetPurgeForgetHooks(selectionHooks);
  for (std::uint32_t seed = 1; seed <= 60; ++seed)
    for (const PurgeCall call : {PurgeCall::kMode0, PurgeCall::kMode1, PurgeCall::kRemovePurgeable})
      for (const bool fromStart : {false, true}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " call " + std::to_string(static_cast<int>(call)) +
                     (fromStart ? " from a start" : " from the head"));
        const std::string expected = PurgeSeededDocument(seed, call, fromStart, true);
        EXPECT_EQ(PurgeSeededDocument(seed, call, fromStart, false), expected);
      }
  SetPurgeForgetHooks({});
}

// A record of a purged entity pointing at another purged one that has no
// links of its own: the one pointed at is not destroyed before the records
// are cut, wherever it stands (a sanitizer build sees a record read after a
// free).
TEST(PurgeDeleted, AnEntityPointedAtWithoutLinksOfItsOwnGoesAfterTheCut) {
  struct Case {
    const char* what;
    void (*point)(EntData* holder, EntData* target);
  };
  const Case cases[] = {
      {"one-way record", [](EntData* h, EntData* t) { LINK_AddOneWay(h, t, 2, LINK_COPY); }},
      {"pair that lost its other half",
       [](EntData* h, EntData* t) {
         LINK_AddLink(h, t, LINK_SPATIAL, 0, LinkFlag::kDependency);
         LINK_RemoveLinkTo(h, t);
       }},
      {"reference that lost its other half",
       [](EntData* h, EntData* t) {
         LINK_AddLink(h, t, LINK_SPATIAL, 0, LinkFlag::kReference);
         LINK_RemoveLinkTo(h, t);
       }},
      {"child pointing at its parent",
       [](EntData* h, EntData* t) {
         LINK_AddLink(t, h, LINK_SPATIAL, 0, LinkFlag::kDependency);
         LINK_RemoveLinkTo(h, t);
       }},
  };
  for (const Case& c : cases)
    for (const bool holderFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (holderFirst ? ", holder first" : ", holder last"));
      EntListClass list;
      gEntList = &list;
      const std::size_t live = EntData::Live();
      EntData* made[3];
      for (EntData*& x : made) {
        x = new EntData;
        x->Header.SetKind(EntKind::kLine);
        list.Append(x);
      }
      EntData* holder = holderFirst ? made[0] : made[2];
      EntData* target = holderFirst ? made[2] : made[0];
      c.point(holder, target);
      ASSERT_EQ(target->Links, nullptr);
      ASSERT_NE(holder->Links, nullptr);
      holder->Header.Deleted = 2;
      target->Header.Deleted = 2;
      EXPECT_EQ(PurgeDeletedEntities(1, nullptr), 2);
      ASSERT_EQ(list.Count(), 1);
      EXPECT_EQ(list.Head()->GetEnt(), made[1]);
      EXPECT_EQ(EntData::Live(), live + 1);
      list.Clear(true);
      gEntList = nullptr;
    }
}

struct SelectedPurgeCase {
  const char* what;
  std::vector<std::pair<int, std::vector<std::int32_t>>> records;  // entity, hits (none: the whole entity)
  std::vector<int> deleted;
  short mode = 1;
  std::uint8_t deletedByte = 2;
};

// The entities told to the forget hook, in the order told.
std::vector<const EntData*>* gForgotten = nullptr;

// Entities purged while still in the selection leave it with every record
// before they are destroyed, in one go; the records of the others stay in
// their order with their hits and are found by the indices, and no record
// points at a destroyed entity.
class PurgeSelected : public ::testing::TestWithParam<SelectedPurgeCase> {
 protected:
  void SetUp() override {
    gEntList = &list_;
    gSelect = &set_;
    gForgotten = &forgotten_;
    SetPurgeForgetHooks({[](const EntData* e) { return gSelect->Contains(e); },
                         [](std::span<const EntData* const> entities) {
                           gForgotten->insert(gForgotten->end(), entities.begin(), entities.end());
                           gSelect->Forget(entities);
                         }});
  }
  void TearDown() override {
    SetPurgeForgetHooks({});
    gForgotten = nullptr;
    gSelect = nullptr;
    list_.Clear(true);
    gEntList = nullptr;
  }

  EntListClass list_;
  SelectSet set_;
  std::vector<const EntData*> forgotten_;
};

TEST_P(PurgeSelected, DropsTheRecordsOfThePurgedAndKeepsTheRest) {
  const SelectedPurgeCase& c = GetParam();
  constexpr int kCount = 8;
  std::vector<EntData*> e;
  for (int i = 0; i < kCount; ++i) {
    auto* x = new EntData;
    x->Header.SetKind(EntKind::kLine);
    x->Header.EntityId = i;
    const Pt3D points[2] = {{i * 1.0, 0, 0}, {i + 1.0, 1, 0}};
    x->AssignPoints(points, 2);
    ASSERT_TRUE(list_.Append(x));
    e.push_back(x);
  }
  // A purged parent and child, and a survivor referring to a purged entity.
  LINK_AddLink(e[0], e[1], LINK_SPATIAL, 0, LinkFlag::kDependency);
  LINK_AddLink(e[6], e[2], LINK_SPATIAL, 0, LinkFlag::kReference);
  for (const auto& [at, hits] : c.records) {
    PickRecord r;
    r.Entity = e[static_cast<std::size_t>(at)];
    r.Kind = hits.empty() ? 3 : 1;
    for (std::int32_t h : hits) r.Hits[static_cast<std::size_t>(r.HitCount++)] = h;
    ASSERT_EQ(set_.AddRecord(r, 1, 1), 1);
  }
  std::vector<bool> purged(kCount, false);
  const bool purges = c.mode == 1 || c.deletedByte == 1;
  for (int at : c.deleted) {
    e[static_cast<std::size_t>(at)]->Header.Deleted = c.deletedByte;
    purged[static_cast<std::size_t>(at)] = purges;
  }
  const auto describe = [](int at, const std::vector<std::int32_t>& hits) {
    std::string out = std::to_string(at) + ":";
    for (std::int32_t h : hits) out += std::to_string(h) + ",";
    return out + " ";
  };
  std::string expected;
  std::vector<const EntData*> expectedForgotten;
  for (const auto& [at, hits] : c.records)
    if (!purged[static_cast<std::size_t>(at)]) expected += describe(at, hits);
  for (int i = 0; i < kCount; ++i)
    for (const auto& record : c.records)
      if (record.first == i && purged[static_cast<std::size_t>(i)]) {
        expectedForgotten.push_back(e[static_cast<std::size_t>(i)]);
        break;
      }

  EXPECT_EQ(PurgeDeletedEntities(c.mode, nullptr), purges ? static_cast<int>(c.deleted.size()) : 0);
  EXPECT_EQ(forgotten_, expectedForgotten) << "each held entity told once, in list order";
  std::string left;
  for (const PickRecord& r : set_.SelList()) {
    ASSERT_NE(list_.Find(r.Entity), nullptr) << "a record points at a destroyed entity";
    // Read through the record, so that a sanitizer build sees a freed one.
    left += describe(r.Entity->Header.EntityId, std::vector<std::int32_t>(r.Hits.begin(), r.Hits.begin() + r.HitCount));
  }
  EXPECT_EQ(left, expected);
  for (int i = 0; i < kCount; ++i) {
    if (purged[static_cast<std::size_t>(i)]) continue;
    bool held = false;
    for (const auto& record : c.records) held = held || record.first == i;
    EXPECT_EQ(set_.Contains(e[static_cast<std::size_t>(i)]), held) << "entity " << i;
  }
  for (const PickRecord& r : set_.SelList()) {
    if (r.HitCount == 0) continue;
    PickRecord again;
    again.Entity = r.Entity;
    again.Kind = r.Kind;
    again.Hits[0] = r.Hits[0];
    again.HitCount = 1;
    EXPECT_EQ(set_.AddRecord(again, 1, 0), 0) << "the kept record still refuses its duplicate";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PurgeSelected,
    ::testing::Values(
        SelectedPurgeCase{"every entity selected whole and purged",
                          {{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {}}, {7, {}}},
                          {0, 1, 2, 3, 4, 5, 6, 7}},
        SelectedPurgeCase{"purged with hits", {{0, {1, 2}}, {1, {3}}, {2, {4, 5, 6}}}, {0, 1, 2}},
        SelectedPurgeCase{"purged among kept ones",
                          {{3, {}}, {0, {}}, {4, {2}}, {1, {7}}, {5, {}}, {2, {}}, {6, {1, 3}}},
                          {0, 1, 2}},
        SelectedPurgeCase{"several records of a purged entity", {{2, {1}}, {3, {}}, {2, {2}}, {7, {4}}, {2, {}}},
                          {2, 7}},
        SelectedPurgeCase{"purged, not selected, beside a selection", {{3, {}}, {4, {5}}}, {0, 1, 2}},
        SelectedPurgeCase{"nothing purged", {{0, {}}, {1, {2}}}, {}},
        SelectedPurgeCase{"mode 0 purges the marked", {{5, {}}, {0, {}}, {6, {}}, {1, {2}}}, {0, 1}, 0, 1},
        SelectedPurgeCase{"mode 0 keeps the deleted", {{5, {}}, {0, {}}, {6, {}}, {1, {2}}}, {0, 1}, 0, 2}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
