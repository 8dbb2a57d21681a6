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
