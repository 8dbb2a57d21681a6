/*
 * Tests EntListClass as an owning, doubly linked list, and DrawAllEntities, which walks the list
 * installed as gEntList. Counted entities raise and lower a counter, so a test can tell whether an
 * entity was deleted or just taken out. Longer tests run the same edits on a std::list and compare
 * order, links and count through ExpectOrder. Entities held by unique_ptr must leave the list
 * through Clear(false) or RemoveEnt before it dies, since the list deletes what it still holds.
 */
#include "cad_entities/core/EntList.h"

#include "cad_entities/core/LinkMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

// The counter is held by reference and touched by the destructor, so it has to be declared before,
// and outlive, every entity and list that uses it.
class Counted : public EntData {
 public:
  Counted(int kind, int& live) : live_(live) {
    Header.SetKind(kind);
    ++live_;
  }
  ~Counted() override { --live_; }

 private:
  int& live_;
};

TEST(EntListClass, OwnsAndWalksItsEntities) {
  int live = 0;
  auto* list = new EntListClass;
  auto* a = new Counted(9, live);
  auto* b = new Counted(10, live);
  // This one lives on the stack and counts as one of the three live entities; a list that took it
  // would try to delete it later.
  Counted kindless(0, live);
  EXPECT_TRUE(list->Append(a));
  EXPECT_TRUE(list->Append(b));
  EXPECT_FALSE(list->Append(&kindless)) << "kind-0 entities are not added";
  EXPECT_FALSE(list->Append(nullptr));
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Head()->GetEnt(), a);
  EXPECT_EQ(list->LastEntity(), b);
  EXPECT_EQ(list->NextAfter(nullptr), list->Head());
  EXPECT_EQ(list->NextAfter(a)->GetEnt(), b);
  EXPECT_EQ(list->NextAfter(b), nullptr);

  list->Clear(false);
  EXPECT_EQ(list->Head(), nullptr);
  EXPECT_EQ(live, 3) << "Clear without the flag leaves the entities";
  list->Append(a);
  list->Append(b);
  list->DeleteAll();
  EXPECT_EQ(live, 1);
  list->Append(new Counted(9, live));
  delete list;
  EXPECT_EQ(live, 1) << "the list deletes what it still owns";
}

// Deleting a whole list drops the links among its entities, however many
// share one parent, and takes the record of a link out of an entity that
// stays outside the list, which must not point at a deleted one.
TEST(EntListClass, DeletingEverythingDropsEveryLinkAndLeavesNoEndOutside) {
  for (const bool linkedOutside : {false, true}) {
    int live = 0;
    EntListClass list;
    auto* parent = new Counted(9, live);
    list.Append(parent);
    std::vector<EntData*> children;
    for (int i = 0; i < 300; ++i) {
      auto* child = new Counted(10, live);
      LINK_AddLink(parent, child, 1, 0, 3);
      list.Append(child);
      children.push_back(child);
    }
    Counted outside(9, live);
    // The link crosses the list's border: its child is deleted with the list while its parent
    // stays, so DeleteAll has to remove the record from outside too. In the round without this
    // link the count of 0 holds from the start.
    if (linkedOutside) LINK_AddLink(&outside, children[7], 1, 0, 3);
    list.DeleteAll();
    EXPECT_EQ(live, 1) << linkedOutside;
    EXPECT_EQ(LINK_CountLinks(&outside), 0) << "no record points at a deleted entity";
  }
}

// What was found by walking a list is kept while its revision stays: every
// change of what it holds must change it, walking must not, and a list made
// where another was must not take up an old one's.
TEST(EntListClass, TheRevisionChangesWithWhatTheListHolds) {
  int live = 0;
  EntListClass list;
  auto* a = new Counted(9, live);
  auto* b = new Counted(10, live);
  auto* c = new Counted(11, live);
  struct Step {
    const char* what;
    std::function<void()> run;
    bool changes;
  };
  // Steps run in order on one list. Once it holds a, b, inserting c before a gives c, a, b;
  // removing c gives a, b again; SetEnt puts c and then a into the head; DeleteWhere deletes b;
  // clearing drops a. The entity itself survives SetEnt with false, which is why a and c are
  // deleted by hand below and b is not.
  const std::vector<Step> steps = {
      {"append", [&] { list.Append(a); }, true},
      {"append another", [&] { list.Append(b); }, true},
      {"walk", [&] { (void)list.Find(b); (void)list.NextAfter(a); (void)list.Count(); }, false},
      {"insert before", [&] { list.InsertBefore(a, c); }, true},
      {"remove", [&] { list.RemoveEnt(c); }, true},
      {"replace the entity of an element", [&] { list.Head()->SetEnt(c, false); }, true},
      {"put it back", [&] { list.Head()->SetEnt(a, false); }, true},
      {"delete where", [&] { list.DeleteWhere(list.Head(), [&](const EntData* e) { return e == b; }); }, true},
      {"clear", [&] { list.Clear(false); }, true},
  };
  for (const Step& step : steps) {
    const std::uint64_t before = list.Revision();
    step.run();
    EXPECT_EQ(list.Revision() != before, step.changes) << step.what;
  }
  delete a;
  delete c;
  EXPECT_EQ(live, 0);
  std::uint64_t old = 0;
  {
    EntListClass first;
    // Only the number is kept from first, which is gone before second is built, possibly at the
    // same address.
    old = first.Revision();
  }
  EntListClass second;
  EXPECT_NE(second.Revision(), old) << "a new list never starts where a gone one stood";
}

}  // namespace

#include <memory>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntSeams.h"

namespace {

std::vector<EntData*> gDrawn;
void RecordDraw(EntData* e, short) { gDrawn.push_back(e); }

TEST(EntListClass, InsertRemoveAndErrors) {
  int live = 0;
  EntListClass list;
  auto* a = new Counted(9, live);
  auto* b = new Counted(9, live);
  list.InsertBefore(nullptr, a);
  EXPECT_EQ(list.FirstEntity(), a) << "an unknown anchor appends";
  list.InsertBefore(a, b);
  EXPECT_EQ(list.FirstEntity(), b);
  EXPECT_EQ(list.Head()->Prev(), nullptr);
  // Both removals return null although a is still in the list after the first: null means the
  // element was found and taken out, not that the list is empty. An element of another list comes
  // back unchanged instead, as checked below.
  EXPECT_EQ(list.RemoveEnt(b), nullptr);
  EXPECT_EQ(list.RemoveEnt(a), nullptr);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  EXPECT_EQ(live, 2);

  EntListClass other;
  other.Append(a);
  EXPECT_EQ(list.Remove(other.Head()), other.Head()) << "an element of another list stays";
  EXPECT_EQ(other.Count(), 1);
  // a is left to other, which deletes it on the way out; b belongs to no list any more.
  delete b;
}

TEST(DrawAllEntities, SkipsHiddenEntitiesAndDrawsSelectedLast) {
  AppContext context;
  globals = &context;
  context.CurDrawWindow = 0;
  EntListClass list;
  gEntList = &list;
  SetEntityDrawHook(RecordDraw);

  auto add = [&](auto setup) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    setup(e->Header);
    list.Append(e);
    return e;
  };
  // The selected entity comes first in the list, so finding it last in gDrawn shows that
  // selection, not list order, decides.
  EntData* selected = add([](EntHeader& h) { h.Selected = 1; });
  EntData* plain = add([](EntHeader&) {});
  // Each of these differs from the plain line in one header field, so each field alone must be
  // enough to leave an entity out.
  std::vector<EntData*> skipped = {
      add([](EntHeader& h) { h.Owner = 4; }), add([](EntHeader& h) { h.Deleted = 2; }),
      add([](EntHeader& h) { h.Member = 1; }), add([](EntHeader& h) { h.Shown = 0; }),
      add([](EntHeader& h) { h.NoDraw = 1; }),
      add([](EntHeader& h) { h.Kind = EntKind::kAuxView; })};

  for (short mode : {1, 3}) {
    gDrawn.clear();
    DrawAllEntities(mode);
    EXPECT_EQ(gDrawn, (std::vector<EntData*>{plain, selected})) << "mode " << mode;
  }
  EXPECT_EQ(selected->Header.Drawn, 1);
  EXPECT_EQ(plain->Header.Drawn, 1);
  for (EntData* e : skipped) EXPECT_EQ(e->Header.Drawn, 0);

  SetEntityDrawHook(nullptr);
  gEntList = nullptr;
  globals = nullptr;
}

}  // namespace

#include <algorithm>
#include <iterator>
#include <list>
#include <random>
#include <string>

namespace {

// The list against a plain model: order both ways, the count, and every
// element still owned.
void ExpectOrder(const EntListClass& list, const std::list<EntData*>& model, const char* where) {
  std::vector<EntData*> forward;
  for (EntListElement* e = list.Head(); e; e = e->Next()) {
    EXPECT_TRUE(e->IsOwner(&list)) << where;
    forward.push_back(e->GetEnt());
  }
  // Walking back from the tail uses the Prev links, so an edit that repairs only one direction of
  // the chain shows up here.
  std::vector<EntData*> backward;
  for (EntListElement* e = list.Tail(); e; e = e->Prev()) backward.push_back(e->GetEnt());
  std::reverse(backward.begin(), backward.end());
  const std::vector<EntData*> expected(model.begin(), model.end());
  EXPECT_EQ(forward, expected) << where;
  EXPECT_EQ(backward, expected) << where;
  EXPECT_EQ(list.Count(), static_cast<int>(model.size())) << where;
}

// Scripts of appends, inserts and removals by entity number: 'a' appends n,
// 'i' inserts n before m, 'r' removes n, 'c' clears (entities kept).
struct ListStep {
  // m matters only to 'i', but the loop looks it up for every step, so it has to be a valid index
  // even where unused; hence the zeros.
  char op;
  int n;
  int m;
};

TEST(EntListClass, KeepsOrderThroughRemovalsInsertsAndClears) {
  const struct {
    const char* name;
    std::vector<ListStep> steps;
  } cases[] = {
      {"remove the head, middle and tail", {{'a', 0, 0}, {'a', 1, 0}, {'a', 2, 0}, {'a', 3, 0}, {'r', 0, 0},
                                            {'r', 2, 0}, {'r', 3, 0}, {'a', 4, 0}}},
      {"insert into freed room", {{'a', 0, 0}, {'a', 1, 0}, {'a', 2, 0}, {'r', 1, 0}, {'i', 3, 0}, {'i', 4, 2},
                                  {'a', 5, 0}}},
      {"empty the list and fill it again", {{'a', 0, 0}, {'a', 1, 0}, {'r', 0, 0}, {'r', 1, 0}, {'a', 2, 0},
                                            {'i', 3, 2}, {'a', 4, 0}}},
      {"clear then reuse", {{'a', 0, 0}, {'a', 1, 0}, {'a', 2, 0}, {'c', 0, 0}, {'a', 1, 0}, {'i', 0, 1},
                            {'a', 2, 0}, {'r', 1, 0}}},
  };
  for (const auto& c : cases) {
    int live = 0;
    std::vector<std::unique_ptr<Counted>> entities;
    for (int i = 0; i < 6; ++i) entities.push_back(std::make_unique<Counted>(9, live));
    EntListClass list;
    std::list<EntData*> model;
    // The "insert into freed room" steps go 0 1 2, then 0 2 after the removal, 3 0 2 and 3 0 4 2
    // after the inserts, and end as 3 0 4 2 5. Checking after every step catches a broken link
    // before a later edit hides it.
    for (const ListStep& step : c.steps) {
      EntData* n = entities[static_cast<std::size_t>(step.n)].get();
      EntData* m = entities[static_cast<std::size_t>(step.m)].get();
      switch (step.op) {
        case 'a':
          list.Append(n);
          model.push_back(n);
          break;
        case 'i':
          list.InsertBefore(m, n);
          model.insert(std::find(model.begin(), model.end(), m), n);
          break;
        case 'r':
          list.RemoveEnt(n);
          model.remove(n);
          break;
        default:
          list.Clear(false);
          model.clear();
          break;
      }
      ExpectOrder(list, model, c.name);
    }
    // The unique_ptrs own the entities, so the list must let go of them before it is destroyed;
    // otherwise they would be deleted twice.
    list.Clear(false);
    EXPECT_EQ(live, 6) << c.name;
  }
}

TEST(EntListClass, AFreedElementIsTakenAgain) {
  int live = 0;
  EntListClass list;
  auto* a = new Counted(9, live);
  auto* b = new Counted(9, live);
  auto* c = new Counted(9, live);
  list.Append(a);
  list.Append(b);
  EntListElement* freed = list.Find(a);
  EXPECT_EQ(list.Remove(freed), nullptr);
  delete a;
  list.Append(c);
  EXPECT_EQ(list.Find(c), freed) << "the freed element holds the next entity";
  EXPECT_EQ(list.FirstEntity(), b);
  EXPECT_EQ(list.LastEntity(), c);
  // The element was b's predecessor and is now its successor, so both of its links must be set
  // anew on reuse.
  EXPECT_EQ(list.Find(b)->Next(), freed);
  EXPECT_EQ(freed->Prev(), list.Find(b));
  list.DeleteAll();
  EXPECT_EQ(live, 0);
}

// Patterns of doomed entities ('x') and kept ones ('.'), with the element the
// deletion starts from: runs at the head, tail, middle, alone and whole.
TEST(EntListClass, DeleteWhereTakesOutEveryDoomedRunAndKeepsTheRestInOrder) {
  // For xx.xx.xx from element 1, the walk starts at element 7 and stops at 1: it deletes 7, 6, 4,
  // 3 and 1. The result is 5, three entities stay alive, and the order left is 0, 2, 5, with the
  // doomed mark at 0 never asked about.
  const struct {
    const char* pattern;
    int start;
  } cases[] = {{"x", 0},         {".", 0},           {"xxxxxx", 0},     {"xx..x.", 0},     {".x.x.x", 0},
               {"..xxx.", 0},    {"x....x", 0},      {"xxx...", 3},     {"x.xxxx", 2},     {"......", 0},
               {"xx.xx.xx", 1}};
  for (const auto& c : cases) {
    const std::string pattern = c.pattern;
    int live = 0;
    EntListClass list;
    std::vector<EntData*> entities;
    std::list<EntData*> model;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      entities.push_back(new Counted(9, live));
      list.Append(entities.back());
      model.push_back(entities.back());
    }
    std::vector<const EntData*> seen;
    int doomed = 0;
    const int deleted = list.DeleteWhere(list.Find(entities[static_cast<std::size_t>(c.start)]), [&](const EntData* x) {
      seen.push_back(x);
      // entities still holds the addresses of deleted ones; they are compared here but never
      // followed.
      const auto at = static_cast<std::size_t>(std::find(entities.begin(), entities.end(), x) - entities.begin());
      return pattern[at] == 'x';
    });
    for (std::size_t i = static_cast<std::size_t>(c.start); i < pattern.size(); ++i) {
      if (pattern[i] != 'x') continue;
      model.remove(entities[i]);
      ++doomed;
    }
    EXPECT_EQ(deleted, doomed) << pattern << " from " << c.start;
    EXPECT_EQ(live, static_cast<int>(pattern.size()) - doomed) << pattern << " from " << c.start;
    EXPECT_EQ(seen, std::vector<const EntData*>(entities.rbegin(), entities.rend() - c.start))
        << "each entity from the end back to the start is seen once: " << pattern;
    ExpectOrder(list, model, c.pattern);
    // The list goes on working where the runs were taken out.
    list.Append(new Counted(9, live));
    model.push_back(list.LastEntity());
    ExpectOrder(list, model, c.pattern);
    list.DeleteAll();
    EXPECT_EQ(live, 0) << pattern;
  }
}

TEST(EntListClass, AgreesWithAModelThroughManyRandomEdits) {
  int live = 0;
  std::vector<std::unique_ptr<Counted>> entities;
  for (int i = 0; i < 400; ++i) entities.push_back(std::make_unique<Counted>(9, live));
  EntListClass list;
  std::list<EntData*> model;
  std::vector<bool> listed(entities.size(), false);
  std::mt19937 random(11);
  for (int step = 0; step < 6000; ++step) {
    const std::size_t k = random() % entities.size();
    EntData* e = entities[k].get();
    // listed mirrors membership: an entity in the list is removed, one outside it is inserted or
    // appended, so none is ever in the list twice.
    if (listed[k]) {
      list.RemoveEnt(e);
      model.remove(e);
    } else if (!model.empty() && random() % 2) {
      auto at = model.begin();
      std::advance(at, static_cast<long>(random() % model.size()));
      list.InsertBefore(*at, e);
      model.insert(at, e);
    } else {
      list.Append(e);
      model.push_back(e);
    }
    listed[k] = !listed[k];
    if (step % 500 == 0) ExpectOrder(list, model, "after random edits");
    if (step == 3000) {
      // Clearing halfway makes the second half refill a used list; listed is reset with it, or the
      // next steps would remove entities that are not there.
      list.Clear(false);
      model.clear();
      std::fill(listed.begin(), listed.end(), false);
    }
  }
  ExpectOrder(list, model, "at the end");
  list.Clear(false);
}

}  // namespace
