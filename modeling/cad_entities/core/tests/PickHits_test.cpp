/*
 * Checks the growable array of pick hits, which stores up to kInline values in the object itself
 * and larger counts on the heap. Counting builds arrays with known contents and Values takes an
 * independent snapshot to compare with. The parameterised test copies and moves between every
 * listed pair of sizes, and the plain tests cover growth, reuse of room and refused sizes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cad_entities/core/PickHits.h"

namespace {

constexpr std::size_t kInline = PickHits::kInline;

// Hits 1, 2, ... count (distinct from the -1 of unused slots).
PickHits Counting(std::size_t count) {
  // Each slot starts as -1 and is then overwritten, so a -1 seen later comes from a fill and not
  // from a counted hit.
  PickHits hits(count, -1);
  std::iota(hits.begin(), hits.end(), 1);
  return hits;
}

std::vector<std::int32_t> Values(const PickHits& hits) { return {hits.begin(), hits.end()}; }

struct SizesCase {
  std::size_t source;       // hits of the one copied or moved
  std::size_t destination;  // hits the destination held before
};

std::string PickHitsName(const SizesCase& c) {
  // Test names may hold only letters, digits and underscores, hence a form such as 40Over60.
  return std::to_string(c.source) + "Over" + std::to_string(c.destination);
}

class PickHitsTransfer : public ::testing::TestWithParam<SizesCase> {};

// Copies are deep and moves leave the source empty but usable, whichever of
// the two sides keeps its hits inline or on the heap.
TEST_P(PickHitsTransfer, CopiesAndMovesKeepEveryHit) {
  const SizesCase& c = GetParam();
  const PickHits source = Counting(c.source);
  const std::vector<std::int32_t> expected = Values(source);

  PickHits constructed(source);
  EXPECT_EQ(Values(constructed), expected);
  PickHits assigned = Counting(c.destination);
  assigned = source;
  EXPECT_EQ(Values(assigned), expected);
  // An empty source has no element 0 to write. One copy is overwritten and the other grown before
  // the source is compared, so shared storage would show up.
  if (!assigned.empty()) assigned[0] = 99;
  constructed.resize(constructed.size() + 1, 0);
  EXPECT_EQ(Values(source), expected) << "a copy shares nothing with its source";

  PickHits from = Counting(c.source);
  PickHits movedInto = Counting(c.destination);
  movedInto = std::move(from);
  EXPECT_EQ(Values(movedInto), expected);
  EXPECT_TRUE(from.empty());
  // Two more than fit inline, so the emptied object has to take new heap room.
  from.resize(kInline + 2, 7);
  EXPECT_EQ(Values(from), std::vector<std::int32_t>(kInline + 2, 7)) << "a moved-from one grows again";

  PickHits movedConstructed(std::move(movedInto));
  EXPECT_EQ(Values(movedConstructed), expected);
  EXPECT_TRUE(movedInto.empty());

  // Through the reference both assignments receive the object itself; releasing the old hits
  // before reading the source would lose them.
  PickHits& self = movedConstructed;
  movedConstructed = self;
  movedConstructed = std::move(self);
  EXPECT_EQ(Values(movedConstructed), expected) << "assigning to itself";
}

// kInline is the last size that fits inline and kInline + 1 the first that does not, so the pairs
// lie on both sides of that border. 40 over 60 also fills a destination that held more than it
// receives.
INSTANTIATE_TEST_SUITE_P(Sizes, PickHitsTransfer,
                         ::testing::Values(SizesCase{0, kInline}, SizesCase{kInline, kInline},
                                           SizesCase{kInline, 40}, SizesCase{kInline + 1, kInline},
                                           SizesCase{40, kInline + 1}, SizesCase{40, 60}),
                         [](const auto& info) { return PickHitsName(info.param); });

// Growing past the inline room keeps the hits there were; filling and
// assigning fewer keep the room grown to.
TEST(PickHits, GrowsPastTheInlineRoomKeepingItsHits) {
  PickHits hits = Counting(kInline);
  hits.resize(kInline * 4 + 3, -1);
  ASSERT_EQ(hits.size(), kInline * 4 + 3);
  for (std::size_t i = 0; i < hits.size(); ++i)
    EXPECT_EQ(hits[i], i < kInline ? static_cast<std::int32_t>(i + 1) : -1) << i;
  const std::size_t room = hits.capacity();
  hits.fill(5);
  EXPECT_EQ(Values(hits), std::vector<std::int32_t>(kInline * 4 + 3, 5));
  hits.assign(3, 8);
  EXPECT_EQ(Values(hits), std::vector<std::int32_t>(3, 8));
  EXPECT_EQ(hits.capacity(), room);
  // Slots from index 3 on held 5 after the fill above. Growing within the kept room must write 9
  // there and not bring the old values back.
  hits.resize(kInline * 2, 9);
  EXPECT_EQ(hits[2], 8);
  EXPECT_EQ(hits[3], 9);
}

TEST(PickHits, ASizeBeyondTheCountRangeIsRefusedUnchanged) {
  PickHits hits = Counting(4);
  EXPECT_THROW(hits.resize(PickHits::max_size() + 1, 0), std::length_error);
  // The size has to be checked before anything is overwritten, since the four hits must survive
  // both refusals.
  EXPECT_THROW(hits.assign(PickHits::max_size() + 1, 0), std::length_error);
  EXPECT_EQ(Values(hits), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

}  // namespace
