#include "base/zolList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int Capacity(const zolList& list) { return list.Count() + list.FreeSlots(); }

void* Fake(std::uintptr_t value) { return reinterpret_cast<void*>(value); }

TEST(zolList, GrowthFollowsTheStep) {
  struct Case {
    const char* what;
    int elemSize;  // 0: pointer list
    int step;
    int setStep;  // 0: SetGrowStep not called
    int adds;
    int capacity;
  };
  const Case cases[] = {
      {"step 0 becomes 10", 24, 0, 0, 1, 10},
      {"ten slots fill before growing", 24, 0, 0, 10, 10},
      {"eleventh add grows by ten", 24, 0, 0, 11, 20},
      {"step 3 before the first add", 8, 10, 3, 3, 3},
      {"fourth add grows by three", 8, 10, 3, 4, 6},
      {"step -1 keeps ten first slots", 8, 10, -1, 10, 10},
      {"step -1 doubles", 8, 10, -1, 11, 20},
      {"step -2 triples", 8, -2, 0, 11, 30},
      {"step -1 doubles again", 8, -1, 0, 21, 40},
      {"step 1 counts one slot", 4, 1, 0, 1, 1},
      {"step 1 grows slot by slot", 4, 1, 0, 2, 2},
      {"pointer list default", 0, 0, 0, 25, 30},
  };
  for (const auto& c : cases) {
    zolList list = c.elemSize ? zolList(c.elemSize, c.step) : zolList();
    if (c.setStep) {
      EXPECT_TRUE(list.SetGrowStep(c.setStep)) << c.what;
    }
    for (int i = 0; i < c.adds; ++i) {
      const std::uint64_t item[3] = {1000u + static_cast<unsigned>(i), 0, 0};
      const void* p = c.elemSize ? static_cast<const void*>(item) : Fake(item[0]);
      int index = -1;
      ASSERT_TRUE(list.Add(p, &index)) << c.what;
      EXPECT_EQ(index, i) << c.what;
    }
    EXPECT_EQ(list.Count(), c.adds) << c.what;
    EXPECT_EQ(Capacity(list), c.capacity) << c.what;
    for (int i = 0; i < c.adds; ++i) {
      const std::uint64_t expected = 1000u + static_cast<unsigned>(i);
      if (c.elemSize == 0) {
        EXPECT_EQ(list.Get(i), Fake(expected)) << c.what;
      } else {
        std::uint64_t got = 0;
        std::memcpy(&got, list.Get(i), static_cast<std::size_t>(std::min(c.elemSize, 8)));
        EXPECT_EQ(got & (c.elemSize >= 8 ? ~0ull : 0xFFFFFFFFull), expected) << c.what;
      }
    }
  }
}

TEST(zolList, SetGrowStepRefusesZero) {
  zolList list(16, 5);
  EXPECT_FALSE(list.SetGrowStep(0));
  EXPECT_EQ(list.GrowStep(), 5);
  EXPECT_EQ(list.FreeSlots(), 5);
}

TEST(zolList, PointerListKeepsWholePointers) {
  zolList list;
  const std::uintptr_t high = static_cast<std::uintptr_t>(0xFEDCBA9876543210ull);
  for (std::uintptr_t i = 0; i < 50; ++i) ASSERT_TRUE(list.Add(Fake(high - i * 16)));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(list.Get(i), Fake(high - static_cast<std::uintptr_t>(i) * 16));
}

TEST(zolList, OutOfRangeIndexes) {
  zolList list;
  EXPECT_EQ(list.Get(0), nullptr);
  EXPECT_FALSE(list.Set(0, Fake(8)));
  EXPECT_FALSE(list.RemoveAt(0));
  list.Add(Fake(8));
  list.Add(Fake(16));
  for (int index : {-1, 2, 100}) {
    EXPECT_EQ(list.Get(index), nullptr) << index;
    EXPECT_FALSE(list.Set(index, Fake(24))) << index;
    EXPECT_FALSE(list.RemoveAt(index)) << index;
  }
  EXPECT_EQ(list.Count(), 2);
}

struct Padded {
  std::uint8_t tag;
  std::uint32_t value;
};

TEST(zolList, ValueListCopiesAndComparesBytes) {
  zolList list(static_cast<int>(sizeof(Padded)), 4);
  Padded a, b, c;
  std::memset(&a, 0, sizeof a);
  std::memset(&b, 0, sizeof b);
  std::memset(&c, 0, sizeof c);
  a.tag = 1, a.value = 10;
  b.tag = 2, b.value = 20;
  ASSERT_TRUE(list.Add(&a));
  ASSERT_TRUE(list.Add(nullptr));
  ASSERT_TRUE(list.Add(&b));
  EXPECT_EQ(std::memcmp(list.Get(1), &c, sizeof c), 0) << "a null item appends a zero-filled slot";

  a.value = 99;  // the list holds its own copy
  EXPECT_EQ(static_cast<Padded*>(list.Get(0))->value, 10u);

  Padded probe;
  std::memset(&probe, 0, sizeof probe);
  probe.tag = 2, probe.value = 20;
  int index = -1;
  EXPECT_TRUE(list.Find(&probe, &index));
  EXPECT_EQ(index, 2);
  reinterpret_cast<std::uint8_t*>(&probe)[1] = 0x55;  // same fields, other padding byte
  index = -1;
  EXPECT_FALSE(list.Find(&probe, &index));
  EXPECT_EQ(index, -1) << "the out index stays untouched without a match";

  EXPECT_TRUE(list.Set(0, nullptr));
  EXPECT_EQ(std::memcmp(list.Get(0), &c, sizeof c), 0);
}

TEST(zolList, RemovalShiftsDownAndLeavesTheOldLastSlot) {
  zolList list(4, 10);
  for (std::int32_t v : {7, 8, 9}) list.Add(&v);
  ASSERT_TRUE(list.RemoveAt(0));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.FreeSlots(), 8);
  const auto* data = static_cast<const std::int32_t*>(list.GetData());
  EXPECT_EQ(data[0], 8);
  EXPECT_EQ(data[1], 9);
  EXPECT_EQ(data[2], 9) << "the vacated slot keeps its bytes";
  ASSERT_TRUE(list.RemoveAt(1));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(data[0], 8);

  zolList pointers;
  pointers.Add(Fake(8));
  pointers.Add(Fake(16));
  pointers.Add(Fake(16));
  EXPECT_FALSE(pointers.Remove(nullptr));
  EXPECT_FALSE(pointers.Remove(Fake(24)));
  EXPECT_TRUE(pointers.Remove(Fake(16)));
  EXPECT_EQ(pointers.Count(), 2);
  EXPECT_EQ(pointers.Get(1), Fake(16));
}

TEST(zolList, PointerFindComparesPointersOnly) {
  zolList list;
  // Pointers that could never be dereferenced.
  list.Add(Fake(0x10));
  list.Add(nullptr);
  list.Add(Fake(0x30));
  int index = -1;
  EXPECT_TRUE(list.Find(Fake(0x30), &index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(list.Find(nullptr, &index));
  EXPECT_EQ(index, 1);
}

int CompareInts(const void* a, const void* b) {
  const auto x = *static_cast<const std::int32_t*>(a), y = *static_cast<const std::int32_t*>(b);
  return (x > y) - (x < y);
}

int CompareByPointee(const void* a, const void* b) {
  const auto* x = *static_cast<const std::int32_t* const*>(a);
  const auto* y = *static_cast<const std::int32_t* const*>(b);
  return (*x > *y) - (*x < *y);
}

TEST(zolList, SortsValuesAndPointers) {
  zolList values(4, -1);
  for (std::int32_t v : {5, -3, 12, 0, 5, 7}) values.Add(&v);
  values.Sort(CompareInts);
  std::vector<std::int32_t> got;
  for (int i = 0; i < values.Count(); ++i) got.push_back(*static_cast<std::int32_t*>(values.Get(i)));
  EXPECT_EQ(got, (std::vector<std::int32_t>{-3, 0, 5, 5, 7, 12}));

  std::int32_t a = 3, b = 1, c = 2;
  zolList pointers;
  for (auto* p : {&a, &b, &c}) pointers.Add(p);
  pointers.Sort(CompareByPointee);
  EXPECT_EQ(pointers.Get(0), &b);
  EXPECT_EQ(pointers.Get(1), &c);
  EXPECT_EQ(pointers.Get(2), &a);
}

TEST(zolList, ClearKeepsTheBlock) {
  zolList list(4, 4);
  for (std::int32_t v : {1, 2, 3}) list.Add(&v);
  void* block = list.GetData();

  list.Clear(0, 0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.FreeSlots(), 4);
  EXPECT_EQ(static_cast<std::int32_t*>(block)[2], 3) << "no fill leaves the bytes";

  for (std::int32_t v : {4, 5, 6, 7}) list.Add(&v);
  EXPECT_EQ(list.GetData(), block) << "appending after a clear reuses the block";

  list.Clear(1, 0x1AB);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<std::uint8_t*>(block)[i], 0xAB) << i;
  int elemSize = 0;
  EXPECT_EQ(list.GetData(&elemSize), block);
  EXPECT_EQ(elemSize, 4);
}

TEST(zolList, CopiesShareThePointeesButNotTheBlock) {
  std::int32_t x = 1, y = 2;
  zolList source;
  source.Add(&x);
  source.Add(&y);

  zolList copy(source);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_TRUE(copy.IsPointerList());
  EXPECT_NE(copy.GetData(), source.GetData());
  EXPECT_EQ(copy.Get(0), &x);
  EXPECT_EQ(copy.Get(1), &y);
  copy.Set(0, &y);
  EXPECT_EQ(source.Get(0), &x) << "the copy has its own block";

  zolList assigned(8, 3);
  assigned = source;
  EXPECT_EQ(assigned.Count(), 2);
  EXPECT_EQ(assigned.Get(1), &y);
  EXPECT_EQ(Capacity(assigned), Capacity(source));

  assigned = assigned;
  EXPECT_EQ(assigned.Get(1), &y) << "self-assignment keeps the items";

  zolList empty(12, 7);
  zolList emptyCopy(empty);
  EXPECT_EQ(emptyCopy.GetData(), nullptr);
  EXPECT_EQ(emptyCopy.FreeSlots(), 7);
  EXPECT_EQ(emptyCopy.ElemSize(), 12);
}

}  // namespace
