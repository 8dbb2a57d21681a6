// The faces, edges and vertices of a body come in the library's own
// explorer order, whichever list is asked for first.
#include <gtest/gtest.h>

#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "kernel/Booleans.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

// A plate with a hole and a pin, and a revolve of its top face (whose far
// end is held moved).
TEST(KernelOrder, ItemListsFollowTheExplorer) {
  kern::BodyPtr plate, hole, pin, top, turned;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 6, 2}, plate).ok());
  ASSERT_TRUE(kern::CylinderCone({3, 3, -1}, {3, 3, 3}, 1, 1, 1, nullptr, hole).ok());
  ASSERT_TRUE(kern::Subtract(*hole, *plate).ok());
  ASSERT_TRUE(kern::CylinderCone({8, 3, 1}, {8, 3, 4}, 0.5, 1, 0.5, nullptr, pin).ok());
  ASSERT_TRUE(kern::Unite(*pin, *plate).ok());
  for (const kern::Ref& face : kern::Faces(*plate)) {
    kern::Pt n;
    if (!top && kern::PlanarFaceNormal(face, n).ok() && n.z > 0.5) {
      ASSERT_TRUE(kern::PieceBody(face, top).ok());
    }
  }
  ASSERT_TRUE(top);
  ASSERT_TRUE(kern::RevolveFace(kern::Faces(*top).front(), {-5, 0, 0}, {0, 1, 0}, 1, 0, turned).ok());
  for (kern::Body* body : {plate.get(), turned.get()}) {
    for (TopAbs_ShapeEnum first : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX, TopAbs_SHELL}) {
      // Fresh item lists, the first asked for first.
      kern::BodyPtr fresh = kern::detail::MakeBody(kern::detail::Data(*body).shape);
      kern::detail::BodyData& data = kern::detail::Data(*fresh);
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
}

}  // namespace
