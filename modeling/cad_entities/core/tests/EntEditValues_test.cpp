// The list items the common edit page shows for display levels, arrow ends
// and line weights, and which entities bring a pen or follow the drawing
// scale.
#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntEditValues.h"
#include "cad_entities/core/HeldByDependants.h"
#include "cad_entities/core/LinkMgr.h"

namespace {

TEST(EntEditValues, DisplayLevelsAndTheirItems) {
  struct Case {
    int level, item;
  };
  // Levels 1 to 5 show as items 4, 3, 2, 0 and 1. Anything outside that range falls back to item
  // 0, the same item as level 4.
  for (const Case c : {Case{1, 4}, {2, 3}, {3, 2}, {4, 0}, {5, 1}, {0, 0}, {6, 0}, {255, 0}})
    EXPECT_EQ(EditLevelItem(c.level), c.item) << c.level;
  // Every item writes back the level it shows.
  for (int item = 0; item < 5; ++item) EXPECT_EQ(EditLevelItem(EditLevelOfItem(item)), item) << item;
  // An item off either end of the list writes level 4, which is what item 0 writes too.
  EXPECT_EQ(EditLevelOfItem(-1), 4);
  EXPECT_EQ(EditLevelOfItem(5), 4);
}

TEST(EntEditValues, ArrowEndsReadAndWriteTheirItems) {
  struct Case {
    bool flag;
    int value, item;
  };
  // Without the flag the item is 0 whatever the value, as with 2 here. The value 4 and those
  // outside 1 to 8 also give item 0.
  for (const Case c : {Case{true, 1, 1}, {true, 2, 2}, {true, 3, 3}, {true, 4, 0}, {true, 5, 4}, {true, 6, 5},
                       {true, 7, 6}, {true, 8, 7}, {true, 9, 0}, {true, 0, 0}, {false, 2, 0}})
    EXPECT_EQ(ArrowEndItem(c.flag, c.value), c.item) << c.flag << " " << c.value;
  // Item 0 writes the value 4, so the later items are shifted by one: items 1 to 3 write their own
  // number and items 4 to 7 write 5 to 8.
  const std::uint8_t written[] = {4, 1, 2, 3, 5, 6, 7, 8};
  for (int item = 0; item < 8; ++item) {
    EXPECT_EQ(ArrowEndValueOfItem(item), written[item]) << item;
    // What an item writes reads back as that item (the flag set unless 4).
    const std::uint8_t v = ArrowEndValueOfItem(item);
    EXPECT_EQ(ArrowEndItem(v != 4, v), item);
  }
  EXPECT_EQ(ArrowEndValueOfItem(9), 4);
}

TEST(EntEditValues, WeightListKeepsOneEntryPerWeight) {
  std::vector<PenWeightChoice> list;
  struct Case {
    float weight;
    bool added;
  };
  // Negative weights are widths and those from 1 up are whole pixels. -0.0100005 is only 0.0000005
  // away from -0.01, so it adds nothing, and 2.7 counts as the 2 pixels already listed. -0.0000005
  // is too close to zero to be a width.
  const Case cases[] = {
      {-0.01f, true},      {-0.0100005f, false},  // within 1e-6 of a listed width
      {-0.02f, true},      {2.0f, true},          {2.7f, false},  // the same whole pixels
      {0.5f, false},       {0.0f, false},         // between the two kinds: never listed
      {-0.0000005f, false}, {1.0f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(AddPenWeightChoice(list, 3, c.weight), c.added) << c.weight;
  SortPenWeightChoices(list);
  std::vector<float> order;
  for (const PenWeightChoice& c : list) order.push_back(c.weight);
  EXPECT_EQ(order, (std::vector<float>{-0.01f, -0.02f, 1.0f, 2.0f})) << "widths thinnest first, then pixels";
  EXPECT_EQ(FindPenWeightChoice(list, 0.5f), -1) << "a weight of 0.5 has no entry";
  // 2.9 is looked up as 2 whole pixels, which is the last of the four sorted entries, index 3.
  EXPECT_EQ(FindPenWeightChoice(list, 2.9f), 3);
}

TEST(EntEditValues, PensAndDrawingScale) {
  EntData owned, plain;
  owned.Header.Kind = EntKind::kDimension;
  // An owner makes the difference between the two dimensions. The kind matters as well: the same
  // owned entity stops scaling as a solid and scales again as a polygon.
  owned.Header.Owner = 7;
  plain.Header.Kind = EntKind::kDimension;
  EXPECT_TRUE(ScalesWithDrawing(&owned));
  EXPECT_FALSE(ScalesWithDrawing(&plain)) << "only owned entities follow a sheet";
  owned.Header.Kind = EntKind::kSolid;
  EXPECT_FALSE(ScalesWithDrawing(&owned));
  EXPECT_FALSE(HasLinePen(&owned));
  owned.Header.Kind = EntKind::kPolygon;
  EXPECT_TRUE(HasLinePen(&owned));
  EXPECT_TRUE(ScalesWithDrawing(&owned));
  // The header keeps the opposite bit.
  EXPECT_TRUE(FollowsDrawingScale(&owned));
  // Setting this bit turns following off, so an entity whose bit was never set follows the scale.
  owned.Header.SetBits(EntBits::kNotSheetScaled);
  EXPECT_FALSE(FollowsDrawingScale(&owned));
}

TEST(EntEditValues, AHeldPolygonHasALiveDependant) {
  EntData polygon, child;
  polygon.Header.Kind = EntKind::kPolygon;
  child.Header.Kind = EntKind::kSolid;
  EXPECT_FALSE(IsHeldByDependants(&polygon));
  // The polygon is the first end of the link and the child depends on it, which is why the child
  // is not held in turn.
  LINK_AddLink(&polygon, &child, LINK_PROFILE, 1, 1);
  EXPECT_TRUE(IsHeldByDependants(&polygon));
  child.Header.Deleted = 1;
  EXPECT_FALSE(IsHeldByDependants(&polygon)) << "a deleted dependant holds nothing";
  child.Header.Deleted = 0;
  polygon.Header.Owner = 3;
  EXPECT_FALSE(IsHeldByDependants(&polygon)) << "an owned entity is never held";
  polygon.Header.Owner = 0;
  EXPECT_FALSE(IsHeldByDependants(&child)) << "only curves and polygons are held";
  // Both entities live on the stack, so the link is taken off each of them before they go.
  LINK_RemoveLinks(&polygon, false, false);
  LINK_RemoveLinks(&child, false, false);
}

}  // namespace
