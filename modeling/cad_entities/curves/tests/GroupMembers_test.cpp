// Groups made from a list, their members listed and put end to end.
#include <gtest/gtest.h>

#include <memory>

#include "base/zolList.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/curves/tests/curve_fixtures.h"

namespace {

using curvetest::Line;
using curvetest::Owned;

class GroupMembers : public curvetest::CurvePairTest {};

TEST_F(GroupMembers, AGroupFromAListChainsItsCurvesEndToEnd) {
  // Out of order, the middle one running the other way, and a point.
  Owned a = Line({0, 0, 0}, {1, 0, 0}), c = Line({2, 1, 0}, {3, 1, 0}), b = Line({2, 1, 0}, {1, 0, 0});
  Owned point = curvetest::PointEntity({5, 5, 5});
  zolList list;
  for (EntData* e : {a.get(), c.get(), b.get(), point.get()}) list.Add(e);
  std::unique_ptr<GroupClass> group(GroupClass::CreateFromList(&list));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Header.SubType, 1);

  zolList members;
  ASSERT_TRUE(GroupClass::ForEachMember(group.get(), &members));
  EXPECT_EQ(members.Count(), 4);
  const std::vector<EntData*> chained = GroupClass::GetChainedMembers(group.get());
  const std::vector<EntData*> expected = {a.get(), b.get(), c.get(), point.get()};
  EXPECT_EQ(chained, expected);

  zolList empty;
  EXPECT_EQ(GroupClass::CreateFromList(&empty), nullptr);
  EXPECT_FALSE(GroupClass::ForEachMember(a.get(), &members));
  EXPECT_TRUE(GroupClass::GetChainedMembers(a.get()).empty());
}

}  // namespace
