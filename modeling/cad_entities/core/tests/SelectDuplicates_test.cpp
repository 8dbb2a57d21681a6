// An add that is not forced is refused exactly when the list holds a record
// of the same entity and first hit. Entities marked as never given a record
// skip that check; here the same steps run on two documents, one whose
// entities all carry the highest mark (so every add is checked against the
// indices), and both must answer and hold the same, as a walk of the list
// says they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "saved_selection_globals.h"

namespace {

constexpr int kSelectDuplicatesEntities = 12;
constexpr int kSets = 2;

std::int32_t FirstHitOf(const PickRecord& r) { return r.HitCount > 0 ? r.FirstHit() : -1; }

bool Holds(const SelectSet& set, const EntData* e, std::int32_t firstHit) {
  for (const PickRecord& r : set.SelList())
    if (r.Entity == e && FirstHitOf(r) == firstHit) return true;
  return false;
}

bool HoldsAny(const SelectSet& set, const EntData* e) {
  for (const PickRecord& r : set.SelList())
    if (r.Entity == e) return true;
  return false;
}

// One list of entities with two selection sets over it.
struct Document {
  explicit Document(bool checkEveryAdd) {
    for (int i = 0; i < kSelectDuplicatesEntities; ++i) {
      auto* e = new EntData;
      e->Header.SetKind(EntKind::kLine);
      e->Header.EntityId = i;
      const Pt3D points[2] = {{0, 0, 0}, {1.0 * i, 1, 0}};
      e->AssignPoints(points, 2);
      if (checkEveryAdd) e->SelectionMark = UINT32_MAX;
      list.Append(e);
      entities.push_back(e);
    }
  }
  ~Document() { list.Clear(true); }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  std::string State() const {
    std::string out;
    for (const SelectSet& set : sets) {
      for (const PickRecord& r : set.SelList()) {
        out += std::to_string(r.Entity ? r.Entity->Header.EntityId : -1) + ":" + std::to_string(r.Kind) + ":" +
               std::to_string(r.HitCount);
        for (std::int32_t h : r.Hits) out += "," + std::to_string(h);
        out += " ";
      }
      out += "| ";
    }
    for (const EntData* e : entities) out += std::to_string(e->Header.Selected) + "r" + std::to_string(e->NumPointRefs) + " ";
    return out;
  }

  EntListClass list;
  SelectSet sets[kSets];
  std::vector<EntData*> entities;
};

enum class Op { kAdd, kAddWhole, kAddNew, kBulkWalk, kSelectAll, kRemove, kRemoveHit, kUnselect, kDropUnselected,
                kDeselectAll, kForget, kMarkSlot, kSplitHits, kReference, kContains, kCount };

struct SelectDuplicatesStep {
  Op op;
  int set;
  int entity;
  std::vector<std::int32_t> hits;
  std::uint8_t kind;
  std::int16_t force;
  std::vector<int> walk;  // distinct entities
};

std::vector<SelectDuplicatesStep> MakeSteps(unsigned seed, int count) {
  std::mt19937 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<SelectDuplicatesStep> steps;
  for (int s = 0; s < count; ++s) {
    SelectDuplicatesStep step;
    // Adds come most often, so that lists grow long between the steps that
    // empty them.
    const int pick = below(30);
    step.op = pick < 12 ? Op::kAdd : static_cast<Op>(std::min(pick - 11, static_cast<int>(Op::kCount) - 1));
    step.set = below(kSets);
    step.entity = below(kSelectDuplicatesEntities);
    const int hits = below(4) == 0 ? below(3) + 1 : 0;
    for (int h = 0; h < hits; ++h) step.hits.push_back(below(4));
    const std::uint8_t kinds[] = {1, 2, 3, 5, 6};
    step.kind = kinds[below(5)];
    step.force = below(8) == 0 ? 1 : 0;
    std::vector<int> order(kSelectDuplicatesEntities);
    for (int i = 0; i < kSelectDuplicatesEntities; ++i) order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    order.resize(static_cast<std::size_t>(below(kSelectDuplicatesEntities) + 1));
    step.walk = order;
    steps.push_back(step);
  }
  return steps;
}

class SelectDuplicates : public ::testing::TestWithParam<unsigned> {
 protected:
  const SavedSelectionGlobals saved_;


  // An add's answer, checked against what a walk of the list before it
  // said.
  static std::string Added(bool duplicate, std::int16_t result, int step, const EntData* e) {
    EXPECT_EQ(result, duplicate ? 0 : 1) << "step " << step << ": entity " << e->Header.EntityId;
    return std::to_string(result);
  }

  static std::string Run(Document& d, const std::vector<SelectDuplicatesStep>& steps) {
    std::string out;
    gEntList = &d.list;
    for (std::size_t n = 0; n < steps.size(); ++n) {
      const SelectDuplicatesStep& s = steps[n];
      const int at = static_cast<int>(n);
      SelectSet& set = d.sets[s.set];
      gSelect = &set;
      EntData* e = d.entities[static_cast<std::size_t>(s.entity)];
      out += std::to_string(static_cast<int>(s.op)) + "/" + std::to_string(s.set) + ": ";
      switch (s.op) {
        case Op::kAdd: {
          PickRecord r;
          r.Entity = e;
          r.Kind = s.kind;
          for (std::int32_t h : s.hits) r.Hits[static_cast<std::size_t>(r.HitCount++)] = h;
          const bool duplicate = !s.force && Holds(set, e, FirstHitOf(r));
          out += Added(duplicate, set.AddRecord(r, 1, s.force), at, e);
          break;
        }
        case Op::kAddWhole: {
          const bool duplicate = !s.force && Holds(set, e, -1);
          out += Added(duplicate, set.AddWholeRecord(e, s.kind, 1, s.force), at, e);
          break;
        }
        case Op::kAddNew:
          // Only for an entity without a record in the list.
          if (!HoldsAny(set, e)) out += std::to_string(set.AddNewWholeRecord(e, 3, 1));
          break;
        case Op::kBulkWalk: {
          const SelectSet::BulkAdd bulk(set);
          for (int i : s.walk) {
            EntData* w = d.entities[static_cast<std::size_t>(i)];
            const bool duplicate = !s.force && Holds(set, w, -1);
            out += Added(duplicate, set.AddWholeRecord(w, 3, 1, s.force), at, w);
          }
          break;
        }
        case Op::kSelectAll: set.SelectAll(1, 0); break;
        case Op::kRemove: out += std::to_string(set.RemoveRecord(e, -1)); break;
        case Op::kRemoveHit: out += std::to_string(set.RemoveRecord(e, s.hits.empty() ? 0 : s.hits.front())); break;
        case Op::kUnselect: set.Unselect(e, 0, 1, 0); break;
        case Op::kDropUnselected:
          for (int i : s.walk) d.entities[static_cast<std::size_t>(i)]->Header.Selected = 0;
          set.DropUnselected();
          break;
        case Op::kDeselectAll: set.DeselectAll(0); break;
        case Op::kForget: set.Forget(e, 0); break;
        case Op::kMarkSlot: set.MarkSlot(s.entity % (set.Count() + 2), s.kind, s.hits.empty() ? 4 : s.hits.front()); break;
        case Op::kSplitHits: set.SplitHits(); break;
        case Op::kReference: e->AddPointRef(1, 1); break;
        case Op::kContains:
          for (const EntData* x : d.entities) {
            const bool in = set.Contains(x);
            EXPECT_EQ(in, HoldsAny(set, x)) << "step " << at << ": entity " << x->Header.EntityId;
            out += in ? "+" : "-";
          }
          break;
        case Op::kCount: break;
      }
      out += " " + d.State() + "\n";
    }
    return out;
  }

};

TEST_P(SelectDuplicates, MarkedAndCheckedAddsAgreeWithTheList) {
  const std::vector<SelectDuplicatesStep> steps = MakeSteps(GetParam(), 400);
  Document checked(true), marked(false);
  const std::string expected = Run(checked, steps);
  EXPECT_EQ(Run(marked, steps), expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SelectDuplicates, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// Each set emptying its list in turn makes its list the newest, and the
// other set writes its records after that: an entity both hold must stay
// found in each, whichever list is older.
TEST_F(SelectDuplicates, AnEntityInTwoSetsStaysFoundInEach) {
  Document d(false);
  gEntList = &d.list;
  EntData* e = d.entities[3];
  PickRecord hit;
  hit.Entity = e;
  hit.Kind = 1;
  hit.Hits[0] = 2;
  hit.HitCount = 1;
  for (int round = 0; round < 3; ++round) {
    SelectSet& older = d.sets[round % 2];
    SelectSet& newer = d.sets[1 - round % 2];
    older.DeselectAll(0);
    newer.DeselectAll(0);
    ASSERT_EQ(newer.AddWholeRecord(e, 3, 1, 0), 1) << round;
    ASSERT_EQ(older.AddRecord(hit, 1, 0), 1) << round << ": the older list writes last";
    EXPECT_EQ(newer.AddWholeRecord(e, 3, 1, 0), 0) << round << ": still in the newer set";
    EXPECT_EQ(older.AddRecord(hit, 1, 0), 0) << round;
    EXPECT_EQ(older.AddWholeRecord(e, 3, 1, 0), 1) << round << ": another first hit";
    older.DeselectAll(0);
    EXPECT_EQ(newer.AddWholeRecord(e, 3, 1, 0), 0) << round << ": the other list was emptied";
    SelectSet late;
    EXPECT_EQ(late.AddWholeRecord(e, 3, 1, 0), 1) << round << ": a set made later has no record";
    EXPECT_EQ(older.AddRecord(hit, 1, 0), 1) << round;
    EXPECT_EQ(late.AddWholeRecord(e, 3, 1, 0), 0) << round;
    EXPECT_EQ(newer.AddWholeRecord(e, 3, 1, 0), 0) << round;
  }
}

}  // namespace
