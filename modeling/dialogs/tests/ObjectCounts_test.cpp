// Counting the document's entities per mode: which entities each mode
// takes, the rows they fall in, and the display data of solids' own curves.
#include <gtest/gtest.h>

#include <memory>

#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/ObjectCounts.h"

namespace {

class ObjectCountsTest : public ::testing::Test {
 protected:
  void SetUp() override { gEntList = &list; }
  void TearDown() override {
    list.DeleteAll();
    gEntList = nullptr;
  }
  template <class T>
  T* Add(T* e, bool shown, bool selected) {
    e->Header.Shown = shown ? 1 : 0;
    e->Header.Selected = selected ? 1 : 0;
    list.Append(e);
    return e;
  }
  EntListClass list;
};

TEST_F(ObjectCountsTest, EachModeCountsItsEntitiesAndSolidsTheirOwnCurvesPoints) {
  const Pt3D two[2] = {{0, 0, 0}, {1, 0, 0}}, five[5] = {};
  Add(LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 0, 0}), true, true)->AssignDisplayPoints(two, 1, 2);
  Add(LineClass::ConstructFromTwoPoints({0, 1, 0}, {1, 1, 0}), false, false);
  Add(PointClass::ConstructAt({2, 2, 2}), true, false);
  PointClass* gone = Add(PointClass::ConstructAt({3, 3, 3}), true, false);
  gone->Header.Deleted = 1;
  auto* solid = Add(new SolidClass, true, true);
  LineClass* edge = LineClass::ConstructFromTwoPoints({0, 0, 0}, {0, 0, 1});
  edge->AssignDisplayPoints(five, 1, 5);
  solid->data.edgeCurves.emplace_back(edge);

  const int lines = ObjectCountRow(EntKind::kLine), points = ObjectCountRow(EntKind::kPoint),
            solids = ObjectCountRow(EntKind::kSolid);
  const struct {
    int mode;
    std::int64_t lines, points, solids;
  } cases[] = {
      {0, 2, 1, 1},  // every entity but the deleted one
      {2, 1, 1, 1},  // shown on shown layers
      {3, 1, 0, 1},  // shown and selected
      {4, 1, 0, 0},  // hidden
  };
  for (const auto& c : cases) {
    const ObjectCountBlock block = CountObjects(c.mode);
    EXPECT_EQ(block.counters[static_cast<std::size_t>(lines)], c.lines) << c.mode;
    EXPECT_EQ(block.counters[static_cast<std::size_t>(points)], c.points) << c.mode;
    EXPECT_EQ(block.counters[static_cast<std::size_t>(solids)], c.solids) << c.mode;
  }
  // The solid's edge curve adds its display points to the shown lines'.
  const ObjectCountBlock selected = CountObjects(3);
  EXPECT_EQ(selected.counters[ObjectCountBlock::kPoints], 2 + 5);
  EXPECT_EQ(selected.counters[ObjectCountBlock::kPointBytes], 12 * (2 + 5));
}

}  // namespace
