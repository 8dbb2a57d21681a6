#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "files/BlockCycles.h"

namespace {

// Definitions stand in as addresses of the table's slots.
struct BlockGraphCase {
  const char* name;
  std::vector<std::vector<int>> references;
  // Which definitions reach one another: equal letters, equal groups.
  const char* groups;
};

class BlockComponentsTest : public ::testing::TestWithParam<BlockGraphCase> {};

TEST_P(BlockComponentsTest, DefinitionsShareANumberExactlyWhenTheyReachEachOther) {
  const BlockGraphCase& c = GetParam();
  static std::array<char, 16> slots{};
  const auto at = [](int i) { return reinterpret_cast<const EntData*>(&slots[static_cast<std::size_t>(i)]); };
  BlockReferenceGraph graph;
  for (std::size_t i = 0; i < c.references.size(); ++i) {
    std::vector<const EntData*> to;
    for (const int j : c.references[i]) to.push_back(at(j));
    graph.emplace_back(at(static_cast<int>(i)), to);
  }
  const auto components = BlockComponents(graph);
  const std::string groups = c.groups;
  ASSERT_EQ(components.size(), groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i)
    for (std::size_t j = 0; j < groups.size(); ++j)
      EXPECT_EQ(components.at(at(static_cast<int>(i))) == components.at(at(static_cast<int>(j))),
                groups[i] == groups[j])
          << i << " and " << j;
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, BlockComponentsTest,
    ::testing::Values(BlockGraphCase{"chain", {{1}, {2}, {3}, {}}, "abcd"},
                      BlockGraphCase{"self", {{0}, {0}}, "ab"},
                      BlockGraphCase{"cycleWithTail", {{1}, {2}, {3}, {1}, {0, 3}}, "abbbc"},
                      BlockGraphCase{"twoCycles", {{1}, {0, 2}, {3}, {2}, {}}, "aabbc"},
                      BlockGraphCase{"fan", {{1, 1, 1}, {2, 2}, {}}, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
