// How edges lie against a face, an edge and a whole body, asked by mode.
#include "acis/EdgeInEntity.h"

#include <gtest/gtest.h>

#include <vector>

#include "acis/ProfileBodies.h"
#include "acis_fixture.h"
#include "kernel/FaceQueries.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

class EdgeInEntityTest : public acistest::AcisTest {};

// An open polyline of two points has exactly one straight edge, which the tests fetch with
// FirstEdge.
kern::BodyPtr Segment(const Pt3D& a, const Pt3D& b) { return MakePolylineWire({a, b}, false); }

TEST_F(EdgeInEntityTest, ModesAskHowTheEdgeLiesOnTheItem) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, block).ok());
  kern::BodyPtr top;
  for (const kern::Ref& face : kern::Faces(*block)) {
    kern::Box box;
    ASSERT_TRUE(kern::ItemBox(face, true, box).ok());
    // Only the top face lies wholly at z = 10; the sides and the floor start at 0. The margin
    // allows for a box slightly larger than the face.
    if (box.low.z > 9.999) {
      ASSERT_TRUE(kern::PieceBody(face, top).ok());
    }
  }
  ASSERT_TRUE(top);
  kern::BodyPtr topEdge = Segment({0, 0, 10}, {10, 0, 10});
  struct Case {
    const char* name;
    Pt3D a, b;
    kern::Body* item;
    short mode;
    short result;
  };
  // The cases come in contrasting pairs. The edge from x = 5 to 15 leaves the face at 10, so it is
  // a stretch but not within, while an edge wholly in the face is within but not a stretch. The
  // diagonal runs along the block's floor, so a body's boundary counts as part of it. Mode 7
  // stands for values without a name.
  const Case cases[] = {
      {"an edge of the face lies in it", {0, 0, 10}, {10, 0, 10}, top.get(), EdgeInMode::kWithin, 1},
      {"an edge of the face is not only a stretch", {0, 0, 10}, {10, 0, 10}, top.get(), EdgeInMode::kStretch, 0},
      {"half over the face is a stretch", {5, 5, 10}, {15, 5, 10}, top.get(), EdgeInMode::kStretch, 1},
      {"half over the face does not lie in it", {5, 5, 10}, {15, 5, 10}, top.get(), EdgeInMode::kWithin, 0},
      {"a post meets the face at a point", {5, 5, 0}, {5, 5, 10}, top.get(), EdgeInMode::kPoints, 1},
      {"a floor edge stays clear of the top", {0, 0, 0}, {10, 0, 0}, top.get(), EdgeInMode::kApart, 1},
      {"any other mode asks for clearance", {0, 0, 0}, {10, 0, 0}, top.get(), 7, 1},
      {"a touching edge is not clear", {5, 5, 0}, {5, 5, 10}, top.get(), 7, 0},
      {"a piece of an edge lies in it", {2, 0, 10}, {4, 0, 10}, topEdge.get(), EdgeInMode::kWithin, 1},
      {"a crossing edge meets an edge at a point", {5, -5, 10}, {5, 5, 10}, topEdge.get(), EdgeInMode::kPoints, 1},
      {"a diagonal lies in the block", {0, 0, 0}, {10, 10, 0}, block.get(), EdgeInMode::kWithin, 1},
      {"a line above the block is clear of it", {-5, 5, 20}, {15, 5, 20}, block.get(), EdgeInMode::kApart, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr wire = Segment(c.a, c.b);
    ASSERT_TRUE(wire);
    // The edge is a reference into the wire, so the wire has to live until the call returns.
    EXPECT_EQ(EdgeInEntity(kern::FirstEdge(*wire), c.item, c.mode), c.result);
  }
  // This edge lies in the top face and would answer 1 there, so each 0 below is due to the missing
  // item or the missing edge.
  kern::BodyPtr wire = Segment({0, 0, 10}, {10, 0, 10});
  EXPECT_EQ(EdgeInEntity(kern::FirstEdge(*wire), nullptr, EdgeInMode::kWithin), 0);
  EXPECT_EQ(EdgeInEntity(kern::Ref{}, top.get(), EdgeInMode::kWithin), 0);
}

}  // namespace
