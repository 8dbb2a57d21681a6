// The traversal's closing pass: dimensions built on two private lines are
// tied to the equal lines of the import, or lose those links; the private
// lines go either way.
#include <gtest/gtest.h>

#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "files/DbDumper.h"

namespace {

EntData* MakeLine(const Pt3D& a, const Pt3D& b) {
  auto* line = new EntData;
  line->Header.SetKind(EntKind::kLine);
  const Pt3D points[2] = {a, b};
  line->AssignPoints(points, 2);
  return line;
}

EntData* DimensionOn(EntData* first, EntData* second) {
  auto* dimension = new EntData;
  dimension->Header.SetKind(EntKind::kDimension);
  LINK_AddLink(first, dimension, LINK_DIMENSION, 0, 1);
  LINK_AddLink(second, dimension, LINK_DIMENSION, 0, 1);
  return dimension;
}

TEST(DimensionRelink, PrivateLinesGiveWayToEqualImportedLines) {
  ExProtocolExtension registry;
  DumperContext context;
  DbDumper dumper(registry, context);
  zolList* list = dumper.List();
  EntData* across = MakeLine({0, 0, 0}, {1, 0, 0});
  EntData* up = MakeLine({0, 0, 0}, {0, 1, 0});
  EntApi::AddToList(list, across);
  EntApi::AddToList(list, up);
  // Equal in reversed order and within 1e-6.
  EntData* matched = DimensionOn(MakeLine({1, 0, 0}, {0, 0, 0}), MakeLine({0, 0, 0}, {0, 1 + 1e-7, 0}));
  EntData* unmatched = DimensionOn(MakeLine({5, 5, 0}, {6, 5, 0}), MakeLine({0, 0, 0}, {0, 1, 0}));
  EntApi::AddToList(list, matched);
  EntApi::AddToList(list, unmatched);

  dumper.RelinkDimensions(list);

  EntData* first = nullptr;
  EntData* second = nullptr;
  ASSERT_TRUE(LINK_GetPLink(matched->Links, LINK_DIMENSION, 1, &first));
  ASSERT_TRUE(LINK_GetPLink(matched->Links, LINK_DIMENSION, 2, &second));
  EXPECT_EQ(first, across);
  EXPECT_EQ(second, up);
  EXPECT_EQ(LINK_CountLinks(matched), 2);
  // Without an equal for both lines, the dimension keeps no link to lines
  // that would be left outside every list.
  EXPECT_EQ(LINK_CountLinks(unmatched), 0);
  EXPECT_EQ(list->Count(), 4);
}

}  // namespace
