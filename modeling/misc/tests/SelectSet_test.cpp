// Dropping the picks of entities that are no longer selected: the rest keep
// their order and membership, and a selection emptied at once can be
// filled again.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "misc/SelectSet.h"

namespace {

TEST(SelectSet, DroppingUnselectedPicksKeepsTheRestInOrder) {
  struct Case {
    std::vector<int> cleared;  // entities whose Selected byte goes
    std::vector<int> kept;     // the picks left, in order
  };
  const Case cases[] = {
      {{}, {0, 1, 2, 3}},
      {{1, 3}, {0, 2}},
      {{0}, {1, 2, 3}},
      {{0, 1, 2, 3}, {}},
  };
  for (const Case& c : cases) {
    std::array<EntData, 4> entities;
    for (EntData& e : entities) e.Header.SetKind(EntKind::kLine);
    SelectSet select;
    for (EntData& e : entities) ASSERT_TRUE(select.Select(&e, 0));
    for (int i : c.cleared) entities[static_cast<std::size_t>(i)].Header.Selected = 0;
    select.DropUnselected();
    ASSERT_EQ(select.Count(), static_cast<int>(c.kept.size()));
    for (std::size_t k = 0; k < c.kept.size(); ++k)
      EXPECT_EQ(select.Items()[k].entity, &entities[static_cast<std::size_t>(c.kept[k])]) << k;
    for (std::size_t i = 0; i < entities.size(); ++i) {
      const bool kept = entities[i].Header.Selected != 0;
      EXPECT_EQ(select.Contains(&entities[i]), kept) << i;
    }
    // What was dropped can be picked again.
    for (int i : c.cleared) EXPECT_TRUE(select.Select(&entities[static_cast<std::size_t>(i)], 0)) << i;
    EXPECT_EQ(select.Count(), 4);
    for (EntData& e : entities) EXPECT_TRUE(select.Contains(&e));
  }
}

}  // namespace
