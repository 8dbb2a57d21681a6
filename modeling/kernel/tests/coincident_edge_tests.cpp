// An edge's counterpart on another body: the edges of a face found again on
// the face's own sheet, in either sense.
#include <gtest/gtest.h>

#include <algorithm>

#include "kernel/CoincidentEdge.h"
#include "kernel/EdgeMakers.h"
#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

class CoincidentEdgeTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

kern::Pt Middle(const kern::Ref& edge) {
  kern::Pt p;
  EXPECT_TRUE(kern::EdgePointAt(edge, 0.5, p).ok());
  return p;
}

TEST_F(CoincidentEdgeTest, EdgesOfAFaceAreFoundOnItsSheet) {
  kern::BodyPtr box, sheet;
  ASSERT_TRUE(kern::Block(10, 6, 4, box).ok());
  const kern::Ref face = kern::Faces(*box)[0];
  ASSERT_TRUE(kern::PieceBody(face, sheet).ok());
  int found = 0;
  for (const kern::Ref& edge : kern::Edges(*box)) {
    const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
    const bool bounds = std::find(faces.begin(), faces.end(), face) != faces.end();
    const kern::Ref counterpart = kern::FindCoincidentEdge(edge, *sheet);
    EXPECT_EQ(!counterpart.IsNull(), bounds);
    if (counterpart.IsNull()) continue;
    ++found;
    EXPECT_EQ(counterpart.owner, sheet.get());
    const kern::Pt a = Middle(edge), b = Middle(counterpart);
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
  }
  EXPECT_EQ(found, 4);
}

TEST_F(CoincidentEdgeTest, AnEdgeRunningTheOtherWayIsFound) {
  kern::BodyPtr forward, backward, beside;
  ASSERT_TRUE(kern::LineEdge({0, 0, 0}, {10, 0, 0}, forward).ok());
  ASSERT_TRUE(kern::LineEdge({10, 0, 0}, {0, 0, 0}, backward).ok());
  ASSERT_TRUE(kern::LineEdge({0, 0, 0}, {10, 0, 0.01}, beside).ok());
  const kern::Ref edge = kern::FirstEdge(*forward);
  EXPECT_FALSE(kern::FindCoincidentEdge(edge, *backward).IsNull());
  EXPECT_TRUE(kern::FindCoincidentEdge(edge, *beside).IsNull());
  EXPECT_TRUE(kern::FindCoincidentEdge(kern::Ref{}, *backward).IsNull());
}

}  // namespace
