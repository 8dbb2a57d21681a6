#include "cad_entities/core/EntList.h"

#include <gtest/gtest.h>

namespace {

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
  EXPECT_EQ(list.RemoveEnt(b), nullptr);
  EXPECT_EQ(list.RemoveEnt(a), nullptr);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  EXPECT_EQ(live, 2);

  EntListClass other;
  other.Append(a);
  EXPECT_EQ(list.Remove(other.Head()), other.Head()) << "an element of another list stays";
  EXPECT_EQ(other.Count(), 1);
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
  EntData* selected = add([](EntHeader& h) { h.Selected = 1; });
  EntData* plain = add([](EntHeader&) {});
  std::vector<EntData*> skipped = {
      add([](EntHeader& h) { h.Owner = 4; }), add([](EntHeader& h) { h.Deleted = 2; }),
      add([](EntHeader& h) { h.Member = 1; }), add([](EntHeader& h) { h.Shown = 0; }),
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
