#include "base/FlatCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace {

struct Spread {
  std::uint64_t operator()(int k) const noexcept { return static_cast<std::uint64_t>(k); }
};
// Every key in one run of slots: erasing must move the rest back.
struct AllCollide {
  std::uint64_t operator()(int) const noexcept { return 7; }
};
// Keys fall on a few homes, so runs meet and wrap past the end.
struct FewHomes {
  std::uint64_t operator()(int k) const noexcept { return static_cast<std::uint64_t>(k % 5); }
};

struct Case {
  const char* what;
  int keyRange;
  int steps;
};

template <class Hash>
void RunAgainstMap(const Case& c) {
  SCOPED_TRACE(c.what);
  FlatCounter<int, Hash> table;
  std::map<int, int> expected;
  std::mt19937 random(12345);
  for (int step = 0; step < c.steps; ++step) {
    const int key = static_cast<int>(random() % static_cast<unsigned>(c.keyRange));
    const unsigned action = random() % 100;
    if (action < 40) {
      ASSERT_TRUE(table.Add(key));
      ++expected[key];
    } else if (action < 55) {
      const bool held = expected.count(key) != 0;
      ASSERT_EQ(table.AddNew(key), !held) << "step " << step;
      if (!held) expected[key] = 1;
    } else if (action < 99) {
      table.Remove(key);
      if (auto at = expected.find(key); at != expected.end() && --at->second == 0) expected.erase(at);
    } else {
      table.Clear();
      expected.clear();
    }
    ASSERT_EQ(table.Size(), expected.size()) << "step " << step;
    if (step % 50 != 0) continue;
    for (int k = 0; k < c.keyRange; ++k) {
      const auto at = expected.find(k);
      ASSERT_EQ(table.CountOf(k), at == expected.end() ? 0 : at->second) << "key " << k << " step " << step;
    }
  }
}

TEST(FlatCounter, AgreesWithAMapThroughAddsNewAddsRemovesAndClears) {
  const Case cases[] = {
      {"many keys, spread", 3000, 40000},
      {"few keys, spread", 20, 5000},
      {"keys growing the table repeatedly", 100000, 60000},
  };
  for (const Case& c : cases) RunAgainstMap<Spread>(c);
  RunAgainstMap<AllCollide>({"one home for every key", 200, 8000});
  RunAgainstMap<FewHomes>({"five homes", 300, 8000});
}

TEST(FlatCounter, ClearForgetsEverythingAndTheTableIsUsableAgain) {
  FlatCounter<int, FewHomes> table;
  EXPECT_FALSE(table.Contains(1)) << "an empty table holds nothing";
  table.Remove(1);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (int k = 0; k < 500; ++k) ASSERT_TRUE(table.Add(k));
    ASSERT_TRUE(table.Add(3));
    EXPECT_EQ(table.CountOf(3), 2);
    EXPECT_EQ(table.Size(), 500u);
    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    for (int k = 0; k < 500; ++k) ASSERT_FALSE(table.Contains(k));
  }
}

// A reservation many sizes past the table's grows it in one step: what it
// held keeps its counts, and keys up to the reservation all go in.
template <class Hash>
void ReserveFarAhead(const char* what) {
  SCOPED_TRACE(what);
  FlatCounter<int, Hash> table;
  for (int k = 0; k < 100; ++k)
    for (int n = 0; n <= k % 3; ++n) ASSERT_TRUE(table.Add(k));
  ASSERT_TRUE(table.Reserve(table.Size() + 5000));
  for (int k = 0; k < 100; ++k) ASSERT_EQ(table.CountOf(k), k % 3 + 1) << "key " << k;
  for (int k = 100; k < 5100; ++k) ASSERT_TRUE(table.AddNew(k));
  EXPECT_EQ(table.Size(), 5100u);
  for (int k = 0; k < 5100; ++k) ASSERT_TRUE(table.Contains(k)) << "key " << k;
  EXPECT_FALSE(table.Contains(5100));
  EXPECT_TRUE(table.Reserve(10)) << "a smaller reservation is already met";
}

TEST(FlatCounter, AReservationFarAheadKeepsWhatIsHeld) {
  ReserveFarAhead<Spread>("spread");
  ReserveFarAhead<FewHomes>("five homes");
}

}  // namespace
