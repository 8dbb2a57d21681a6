#include "cad_entities/misc/FontTable.h"

#include <gtest/gtest.h>

namespace {

TEST(FontTable, OutlineFamiliesFirstThenByName) {
  const auto skipped = FontTable::Build({{"Zeta", true}, {"Alpha", false}, {"Beta", true}, {"Zeta", true}});
  ASSERT_EQ(FontTable::Count(), 5);
  EXPECT_EQ(skipped, std::vector<std::string>{"Zeta"});
  const char* order[] = {"MS Sans Serif", "Plotter", "Beta", "Zeta", "Alpha"};
  const short ids[] = {0, 32000, 2, 3, 4};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(FontTable::At(i)->face, order[i]);
    EXPECT_EQ(FontTable::At(i)->id, ids[i]);
  }
  EXPECT_EQ(FontTable::FindIndex("Nowhere"), 0);
  EXPECT_EQ(FontTable::FindIndex("Alpha"), 4);
  EXPECT_EQ(FontTable::DefaultIndex(), 0);  // no Arial here
  FontTable::Clear();
}

TEST(FontTable, TheSystemsSansSerifGivesTheFirstEntryItsId) {
  FontTable::Build({{"Arial", true}, {"MS Sans Serif", false}});
  EXPECT_EQ(FontTable::At(0)->id, 3);
  EXPECT_EQ(FontTable::FindIndex(nullptr), 2);
  EXPECT_EQ(FontTable::NameOfId(3), "MS Sans Serif");
  EXPECT_EQ(FontTable::IdOfName("Arial"), 2);
  FontTable::Clear();
}

}  // namespace
