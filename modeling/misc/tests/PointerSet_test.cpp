// The selection's member table: members found after growth, erased ones
// gone while those past them stay findable, and emptying.
#include "misc/PointerSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PointerSet, MembersSurviveGrowthErasureAndReuse) {
  std::vector<long> storage(5000);
  PointerSet set;
  EXPECT_FALSE(set.Contains(&storage[0]));
  EXPECT_FALSE(set.Insert(nullptr)) << "null is never a member";
  for (long& x : storage) EXPECT_TRUE(set.Insert(&x));
  EXPECT_FALSE(set.Insert(&storage[17])) << "a second insert of a member";
  EXPECT_EQ(set.Size(), storage.size());
  // Every other one out: the rest must stay findable past the holes.
  for (std::size_t i = 0; i < storage.size(); i += 2) EXPECT_TRUE(set.Erase(&storage[i]));
  EXPECT_FALSE(set.Erase(&storage[0]));
  for (std::size_t i = 0; i < storage.size(); ++i) ASSERT_EQ(set.Contains(&storage[i]), i % 2 == 1) << i;
  EXPECT_EQ(set.Size(), storage.size() / 2);
  // Erasing and inserting over and over reuses the holes without losing any.
  for (int round = 0; round < 20; ++round)
    for (std::size_t i = 0; i < storage.size(); i += 2) {
      EXPECT_TRUE(set.Insert(&storage[i]));
      EXPECT_TRUE(set.Erase(&storage[i]));
    }
  for (std::size_t i = 1; i < storage.size(); i += 2) ASSERT_TRUE(set.Contains(&storage[i])) << i;
  set.Clear();
  EXPECT_EQ(set.Size(), 0u);
  EXPECT_FALSE(set.Contains(&storage[1]));
  EXPECT_TRUE(set.Insert(&storage[1])) << "usable again after emptying";
  EXPECT_TRUE(set.Contains(&storage[1]));
}

}  // namespace
