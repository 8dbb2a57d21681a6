#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "saved_selection_globals.h"

namespace {

constexpr int kEntities = 8;

// One document with its own selection set.
struct Side {
  Side() {
    for (int i = 0; i < kEntities; ++i) {
      auto* e = new EntData;
      e->Header.SetKind(EntKind::kLine);
      e->Header.EntityId = i;
      const Pt3D points[2] = {{0, 0, 0}, {1.0 * i, 1, 0}};
      e->AssignPoints(points, 2);
      e->Extents = new EntExtents;
      // Entities 0 to 5 lie inside the window (0, 0)-(100, 100), 6 and 7 cross
      // its right edge.
      e->Extents->ScreenMinX = static_cast<short>(i < 6 ? 10 * i : 95);
      e->Extents->ScreenMaxX = static_cast<short>(i < 6 ? 10 * i + 5 : 120);
      e->Extents->ScreenMinY = 10;
      e->Extents->ScreenMaxY = 20;
      list.Append(e);
      entities.push_back(e);
    }
  }
  ~Side() { list.Clear(true); }
  Side(const Side&) = delete;
  Side& operator=(const Side&) = delete;

  void MakeCurrent() {
    gEntList = &list;
    gSelect = &set;
  }

  // The records and every entity's selection, as text; with membership
  // asked of the set when withMembership is set.
  std::string State(bool withMembership) {
    std::string out;
    for (const PickRecord& r : set.SelList()) {
      out += std::to_string(r.Entity ? r.Entity->Header.EntityId : -1) + ":" + std::to_string(r.Kind) + ":" +
             std::to_string(r.HitCount);
      for (std::int32_t h : r.Hits) out += "," + std::to_string(h);
      out += " ";
    }
    out += "|";
    for (EntData* e : entities) {
      out += " " + std::to_string(e->Header.Selected) +
             ((e->Header.BitFlags & EntBits::kSelectedByAll) != 0 ? "a" : "") + "r" +
             std::to_string(e->NumPointRefs);
      if (withMembership) out += set.Contains(e) ? "+" : "-";
    }
    return out;
  }

  EntListClass list;
  SelectSet set;
  std::vector<EntData*> entities;
};

PickRecord Record(EntData* e, const std::vector<std::int32_t>& hits) {
  PickRecord r;
  r.Entity = e;
  r.Kind = hits.empty() ? 3 : 1;
  for (std::int32_t h : hits) r.Hits[static_cast<std::size_t>(r.HitCount++)] = h;
  return r;
}

enum class Then { kNothing, kAddAgain, kAddAgainForced, kRemove, kRemoveHit, kDropUnselected, kMarkSlot, kForget,
                  kWalkAgain, kDeselectAndWalk };

struct BulkCase {
  const char* what;
  std::vector<std::pair<int, std::vector<std::int32_t>>> before;  // records added one by one first
  std::vector<int> referenced;                                    // entities with a point reference
  std::vector<int> walk;                                          // the entities the walk adds
  std::int16_t force;
  Then then;
};

// What a bulk walk adds to one document is added record by record to the
// other; the two must look the same after the walk and after what follows.
class SelectBulk : public ::testing::TestWithParam<BulkCase> {
 protected:
  const SavedSelectionGlobals saved_;


  // How the walk adds: record by record, as a bulk walk, or as records of
  // entities that have none (the walk's entities must then have no record).
  enum class Mode { kSingle, kBulk, kNew };

  static std::vector<std::int16_t> Walk(Side& s, const std::vector<int>& walk, std::int16_t force, Mode mode) {
    std::vector<std::int16_t> results;
    if (mode == Mode::kBulk) {
      const SelectSet::BulkAdd scope(s.set);
      for (int i : walk) results.push_back(s.set.AddWholeRecord(s.entities[static_cast<std::size_t>(i)], 3, 1, force));
    } else if (mode == Mode::kNew) {
      for (int i : walk) results.push_back(s.set.AddNewWholeRecord(s.entities[static_cast<std::size_t>(i)], 3, 1));
    } else {
      for (int i : walk) results.push_back(s.set.AddRecord(Record(s.entities[static_cast<std::size_t>(i)], {}), 1, force));
    }
    return results;
  }

  static std::string Run(Side& s, const BulkCase& c, Mode bulk) {
    s.MakeCurrent();
    for (const auto& [i, hits] : c.before) s.set.AddRecord(Record(s.entities[static_cast<std::size_t>(i)], hits), 1, 0);
    for (int i : c.referenced) s.entities[static_cast<std::size_t>(i)]->AddPointRef(1, 1);
    std::string out;
    for (std::int16_t r : Walk(s, c.walk, c.force, bulk)) out += std::to_string(r);
    // Asking for membership here would index what the walk left to index.
    out += " " + s.State(false) + " / ";
    EntData* first = s.entities[static_cast<std::size_t>(c.walk.front())];
    switch (c.then) {
      case Then::kNothing: break;
      case Then::kAddAgain: out += std::to_string(s.set.AddRecord(Record(first, {}), 1, 0)); break;
      case Then::kAddAgainForced: out += std::to_string(s.set.AddRecord(Record(first, {}), 1, 1)); break;
      case Then::kRemove: out += std::to_string(s.set.RemoveRecord(first, -1)); break;
      case Then::kRemoveHit: out += std::to_string(s.set.RemoveRecord(s.entities[0], 2)); break;
      case Then::kDropUnselected:
        first->Header.Selected = 0;
        s.set.DropUnselected();
        break;
      case Then::kMarkSlot: s.set.MarkSlot(s.set.Count() - 1, 1, 4); break;
      case Then::kForget: s.set.Forget(first, 0); break;
      case Then::kWalkAgain:
        for (std::int16_t r : Walk(s, c.walk, c.force, bulk)) out += std::to_string(r);
        break;
      case Then::kDeselectAndWalk:
        s.set.DeselectAll(0);
        for (std::int16_t r : Walk(s, c.walk, c.force, bulk)) out += std::to_string(r);
        break;
    }
    out += " " + s.State(true);
    // Whatever happened, a whole record of the first entity is a duplicate
    // only while one stands in the list, and once added it is one.
    out += s.set.Contains(first) ? " in" : " out";
    out += std::to_string(s.set.AddRecord(Record(first, {}), 1, 0));
    out += std::to_string(s.set.AddRecord(Record(first, {}), 1, 0));
    return out;
  }

};

TEST_P(SelectBulk, AddsWhatSingleAddsWouldAndKeepsTheIndicesExact) {
  const BulkCase& c = GetParam();
  Side single, bulk;
  const std::string expected = Run(single, c, Mode::kSingle);
  EXPECT_EQ(Run(bulk, c, Mode::kBulk), expected) << c.what;
  EXPECT_EQ(expected.back(), '0') << c.what << ": a whole record just added is a duplicate";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectBulk,
    ::testing::Values(
        BulkCase{"into an empty list", {}, {}, {0, 1, 2, 3}, 0, Then::kNothing},
        BulkCase{"a duplicate of a record from before is refused", {{1, {}}}, {}, {0, 1, 2}, 0, Then::kAddAgain},
        BulkCase{"forced beside a record from before", {{1, {}}}, {}, {0, 1, 2}, 1, Then::kAddAgainForced},
        BulkCase{"a record with hits is no duplicate", {{0, {2, 3}}}, {}, {0, 1}, 0, Then::kRemoveHit},
        BulkCase{"an unselected entity's references give way", {{2, {1}}}, {2}, {0, 2, 3}, 0, Then::kRemove},
        BulkCase{"dropping the unselected after the walk", {{5, {}}}, {}, {0, 1, 2, 3}, 0, Then::kDropUnselected},
        BulkCase{"marking a slot of the walk", {}, {}, {0, 1}, 0, Then::kMarkSlot},
        BulkCase{"forgetting an entity of the walk", {{0, {4}}}, {}, {0, 1, 2}, 0, Then::kForget},
        BulkCase{"a second walk over the same entities", {}, {}, {3, 4, 5}, 0, Then::kWalkAgain},
        BulkCase{"a second forced walk", {}, {}, {3, 4}, 1, Then::kWalkAgain},
        BulkCase{"slots reused after deselecting", {{6, {1, 2, 3}}}, {}, {0, 6, 7}, 0, Then::kDeselectAndWalk}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Records of entities that have none (copies just made) are appended
// without a duplicate check and indexed later; the set must still answer
// as if they had been added one by one.
class SelectNewRecords : public SelectBulk {};

TEST_P(SelectNewRecords, AddWhatSingleAddsWouldAndKeepTheIndicesExact) {
  const BulkCase& c = GetParam();
  Side single, fresh;
  EXPECT_EQ(Run(fresh, c, Mode::kNew), Run(single, c, Mode::kSingle)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectNewRecords,
    ::testing::Values(
        BulkCase{"into an empty list", {}, {}, {0, 1, 2, 3}, 0, Then::kNothing},
        BulkCase{"beside older records, then a duplicate", {{5, {}}, {6, {1}}}, {}, {0, 1, 2}, 0, Then::kAddAgain},
        BulkCase{"then removed", {{5, {}}}, {}, {0, 1, 2}, 0, Then::kRemove},
        BulkCase{"then a record with hits goes", {{0, {2, 3}}}, {}, {1, 2}, 0, Then::kRemoveHit},
        BulkCase{"an unselected entity's references give way", {}, {2}, {2, 3}, 0, Then::kRemove},
        BulkCase{"dropping the unselected after them", {{5, {}}, {6, {}}}, {}, {0, 1, 2, 3}, 0,
                 Then::kDropUnselected},
        BulkCase{"then a slot is marked", {}, {}, {0, 1}, 0, Then::kMarkSlot},
        BulkCase{"then forgotten", {{5, {4}}}, {}, {0, 1, 2}, 0, Then::kForget},
        BulkCase{"again after deselecting", {{6, {1, 2, 3}}}, {}, {0, 7}, 0, Then::kDeselectAndWalk}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Dropping the unselected leaves the records that stay to be indexed when a
// lookup needs them; inside a bulk walk, whose duplicate checks look only at
// what is indexed, they must be indexed at once.
TEST_F(SelectNewRecords, DropInsideABulkWalkStillRefusesOlderRecords) {
  Side s;
  s.MakeCurrent();
  s.set.Select(s.entities[4], 0, 1, 0);
  s.set.Select(s.entities[5], 0, 1, 0);
  const SelectSet::BulkAdd scope(s.set);
  EXPECT_EQ(s.set.AddWholeRecord(s.entities[0], 3, 1, 0), 1);
  EXPECT_EQ(s.set.AddWholeRecord(s.entities[1], 3, 1, 0), 1);
  s.entities[0]->Header.Selected = 0;
  s.set.DropUnselected();
  EXPECT_EQ(s.set.AddWholeRecord(s.entities[5], 3, 1, 0), 0) << "a record from before the walk";
  EXPECT_EQ(s.set.AddWholeRecord(s.entities[2], 3, 1, 0), 1);
  EXPECT_EQ(s.set.Count(), 4);
}

class SelectWindow : public SelectBulk {};

TEST_F(SelectWindow, AddsWhatItFindsInListOrderOnce) {
  Side s;
  s.MakeCurrent();
  s.set.Select(s.entities[2], 0, 1, 0);
  const SelectRequest request;
  const auto found = s.set.FindInWindow(request, 100, 100, 0, 0, false);
  std::vector<int> foundIds;
  for (const auto& [e, point] : found) foundIds.push_back(e->Header.EntityId);
  EXPECT_EQ(foundIds, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(s.set.SelectInScreenBox(request, 0, 0, 100, 100, false), 5) << "the entity picked before stays once";
  std::vector<int> listed;
  for (const PickRecord& r : s.set.SelList()) listed.push_back(r.Entity->Header.EntityId);
  EXPECT_EQ(listed, (std::vector<int>{2, 0, 1, 3, 4, 5}));
  EXPECT_EQ(s.set.SelList()[1].Kind, 3);
  EXPECT_EQ(s.set.SelectInScreenBox(request, 0, 0, 100, 100, false), 0) << "nothing twice";
  EXPECT_TRUE(s.set.Contains(s.entities[5]));
  EXPECT_FALSE(s.set.Contains(s.entities[6]));
  EXPECT_EQ(s.set.SelectInScreenBox(request, 0, 0, 200, 100, false), 2);
  EXPECT_EQ(s.set.Count(), 8);
}

}  // namespace
