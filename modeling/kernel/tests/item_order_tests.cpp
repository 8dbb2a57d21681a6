// The faces, edges and vertices of a body come in the library's own
// explorer order, whichever list is asked for first.
#include <gtest/gtest.h>

#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "kernel/Booleans.h"
#include "kernel/Primitives.h"
#include "kernel/src/BodyData.h"

namespace {

TEST(KernelOrder, ItemListsFollowTheExplorer) {
  kern::BodyPtr plate, hole, pin;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 6, 2}, plate).ok());
  ASSERT_TRUE(kern::CylinderCone({3, 3, -1}, {3, 3, 3}, 1, 1, 1, nullptr, hole).ok());
  ASSERT_TRUE(kern::Subtract(*hole, *plate).ok());
  ASSERT_TRUE(kern::CylinderCone({8, 3, 1}, {8, 3, 4}, 0.5, 1, 0.5, nullptr, pin).ok());
  ASSERT_TRUE(kern::Unite(*pin, *plate).ok());
  for (TopAbs_ShapeEnum first : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX, TopAbs_SHELL}) {
    kern::BodyPtr copy;
    ASSERT_TRUE(kern::Copy(*plate, copy).ok());
    kern::detail::BodyData& data = kern::detail::Data(*copy);
    data.Map(first);
    for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX, TopAbs_SHELL}) {
      TopTools_IndexedMapOfShape expected;
      TopExp::MapShapes(data.shape, type, expected);
      const TopTools_IndexedMapOfShape& got = data.Map(type);
      ASSERT_EQ(got.Extent(), expected.Extent()) << type;
      for (int i = 1; i <= expected.Extent(); ++i) EXPECT_TRUE(got(i).IsEqual(expected(i))) << type << " " << i;
    }
  }
}

}  // namespace
