#include "base/BlockPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

struct Item {
  void* a;
  void* b;
  int c;
};
using Pool = BlockPool<Item, 4, 16>;

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(BlockPool, HandsOutSlotsInOrderAndGrowsBlocksToTheLargest) {
  Pool pool;
  std::vector<void*> slots;
  for (int i = 0; i < 4; ++i) slots.push_back(pool.Take());
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Address(slots[i]) - Address(slots[i - 1]), sizeof(Item)) << i;
  EXPECT_EQ(pool.Capacity(), 4u);
  // Blocks of 4, 8, 16, 16, 16 slots.
  const struct {
    int taken;
    std::size_t capacity;
  } steps[] = {{5, 12}, {12, 12}, {13, 28}, {28, 28}, {29, 44}, {45, 60}};
  int taken = 4;
  for (const auto& step : steps) {
    for (; taken < step.taken; ++taken) slots.push_back(pool.Take());
    EXPECT_EQ(pool.Capacity(), step.capacity) << step.taken << " taken";
  }
  EXPECT_EQ(pool.InUse(), slots.size());
  EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), slots.size());
}

TEST(BlockPool, GivenSlotsAreTakenAgainFirstAndTheLastOneFreesTheBlocks) {
  Pool pool;
  void* a = pool.Take();
  void* b = pool.Take();
  void* c = pool.Take();
  pool.Give(b);
  pool.Give(a);
  EXPECT_EQ(pool.Take(), a);
  EXPECT_EQ(pool.Take(), b);
  EXPECT_EQ(pool.Capacity(), 4u) << "reused slots need no new room";
  pool.Give(nullptr);
  EXPECT_EQ(pool.InUse(), 3u);
  for (void* p : {a, b, c}) pool.Give(p);
  EXPECT_EQ(pool.InUse(), 0u);
  EXPECT_EQ(pool.Capacity(), 0u);
  EXPECT_NE(pool.Take(), nullptr) << "a pool emptied starts again";
  pool.Release();
  EXPECT_EQ(pool.Capacity(), 0u);
  EXPECT_NE(pool.Take(), nullptr);
}

// Slots given back in several blocks come back lowest first, block by block,
// before fresh room; room that is not the pool's, or a slot given twice, is
// not taken back (again).
TEST(BlockPool, TakesGivenSlotsBackInTheirBlocksOrderAndIgnoresForeignRoom) {
  Pool pool;
  std::vector<void*> slots;
  for (int i = 0; i < 20; ++i) slots.push_back(pool.Take());  // blocks of 4, 8 and 16 slots
  const std::size_t capacity = pool.Capacity();
  for (int i : {17, 2, 9, 5}) pool.Give(slots[static_cast<std::size_t>(i)]);
  Item outside{};
  pool.Give(&outside);
  EXPECT_EQ(pool.InUse(), 16u) << "foreign room is left alone";
  pool.Give(static_cast<std::byte*>(slots[3]) + 8);
  EXPECT_EQ(pool.InUse(), 16u) << "room inside a slot is not a slot";
  pool.Give(slots[9]);
  EXPECT_EQ(pool.InUse(), 16u) << "a slot given back twice counts once";
  for (int i : {2, 5, 9, 17}) EXPECT_EQ(pool.Take(), slots[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(pool.Capacity(), capacity);
  void* fresh = pool.Take();
  EXPECT_EQ(Address(fresh) - Address(slots[19]), sizeof(Item)) << "then the block's fresh room";
}

// Every slot of every block, used or given back, is the pool's; other room,
// or its slots after a release, are not.
TEST(BlockPool, HoldsExactlyTheRoomOfItsBlocks) {
  Pool pool;
  std::vector<void*> slots;
  for (int i = 0; i < 30; ++i) slots.push_back(pool.Take());
  pool.Give(slots[3]);
  for (void* p : slots) EXPECT_TRUE(pool.Holds(p));
  Item outside{};
  EXPECT_FALSE(pool.Holds(&outside));
  pool.Release();
  EXPECT_FALSE(pool.Holds(slots[0]));
}

// Whatever the slot size, even or odd, a slot given back is found by its
// address in every block and taken again, lowest first.
TEST(BlockPool, FindsTheSlotsOfEverySizeWhenTheyAreGivenBack) {
  for (std::size_t bytes : {1u, 3u, 16u, 24u, 40u, 272u, 1000u, 1024u}) {
    SlotPool pool(bytes, 2, 8);
    std::vector<void*> slots;
    for (int i = 0; i < 40; ++i) slots.push_back(pool.Take());
    for (std::size_t i = 0; i < slots.size(); i += 3) pool.Give(slots[i]);
    const std::size_t given = (slots.size() + 2) / 3;
    ASSERT_EQ(pool.InUse(), slots.size() - given) << bytes << " bytes";
    for (std::size_t i = 0; i < slots.size(); i += 3) EXPECT_EQ(pool.Take(), slots[i]) << bytes << " bytes, slot " << i;
    EXPECT_EQ(pool.InUse(), slots.size()) << bytes << " bytes";
  }
}

TEST(BlockPool, NeverHandsOutASlotInUseThroughTakesAndGives) {
  Pool pool;
  std::mt19937 random(7);
  std::vector<Item*> live;
  std::set<Item*> seen;
  for (int step = 0; step < 5000; ++step) {
    if (live.empty() || random() % 3 != 0) {
      auto* item = ::new (pool.Take()) Item{nullptr, nullptr, step};
      ASSERT_TRUE(seen.insert(item).second) << "step " << step;
      live.push_back(item);
    } else {
      const std::size_t k = random() % live.size();
      Item* item = live[k];
      live[k] = live.back();
      live.pop_back();
      seen.erase(item);
      pool.Give(item);
    }
  }
  std::set<int> values;
  for (const Item* item : live) values.insert(item->c);
  EXPECT_EQ(values.size(), live.size()) << "no live item was written over";
  EXPECT_EQ(pool.InUse(), live.size());
}

#if defined(__SANITIZE_ADDRESS__)
TEST(BlockPoolDeathTest, ReadingASlotGivenBackIsReported) {
  Pool pool;
  auto* item = ::new (pool.Take()) Item{nullptr, nullptr, 1};
  pool.Take();  // keeps the block
  pool.Give(item);
  EXPECT_DEATH(
      {
        volatile int c = item->c;
        (void)c;
      },
      "use-after-poison");
}
#endif

}  // namespace
