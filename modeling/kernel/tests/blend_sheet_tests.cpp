// The rounded strip between two faces of separate sheets.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/BlendSheet.h"
#include "kernel/Measure.h"
#include "kernel/MassProps.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

// The face of a block whose box is flat on the given axis at the value.
kern::Ref FlatFace(kern::Body& body, int axis, double at) {
  for (const kern::Ref& face : kern::Faces(body)) {
    kern::BodyPtr piece;
    kern::Box box;
    if (!kern::PieceBody(face, piece).ok() || !kern::BodyBox(*piece, true, box).ok()) continue;
    const double low[3] = {box.low.x, box.low.y, box.low.z}, high[3] = {box.high.x, box.high.y, box.high.z};
    if (std::fabs(low[axis] - at) < 1e-9 && std::fabs(high[axis] - at) < 1e-9) return face;
  }
  return {};
}

TEST(KernelBlendSheet, RoundsTheCornerBetweenTwoPlanes) {
  // A floor (z = 0, x 0..10) and a wall (x = 0, z 0..10), both 10 deep in y.
  kern::BodyPtr floorBlock, wallBlock;
  ASSERT_TRUE(kern::Block({0, 0, -1}, {10, 10, 0}, floorBlock).ok());
  ASSERT_TRUE(kern::Block({-1, 0, 0}, {0, 10, 10}, wallBlock).ok());
  const kern::Ref floor = FlatFace(*floorBlock, 2, 0), wall = FlatFace(*wallBlock, 0, 0);
  ASSERT_FALSE(floor.IsNull());
  ASSERT_FALSE(wall.IsNull());
  struct Case {
    const char* name;
    double radius;
    kern::Pt help;
    bool ok;
  };
  const double r = 2;
  for (const Case& c : {Case{"in the corner", r, {1, 5, 1}, true}, Case{"too big for the faces", 20, {1, 5, 1}, false},
                        Case{"behind both faces", r, {-1, 5, -1}, false}}) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr sheet;
    const kern::Outcome outcome = kern::BlendSheet(floor, wall, c.radius, &c.help, sheet);
    EXPECT_EQ(outcome.ok(), c.ok);
    if (!c.ok) continue;
    ASSERT_TRUE(sheet);
    ASSERT_EQ(kern::Faces(*sheet).size(), 1u);
    double area = 0;
    ASSERT_TRUE(kern::Area(kern::Faces(*sheet)[0], 1e-6, area).ok());
    EXPECT_NEAR(area, M_PI / 2 * r * 10, 1e-3);  // a quarter cylinder 10 long
    kern::Box box;
    ASSERT_TRUE(kern::BodyBox(*sheet, true, box).ok());
    EXPECT_NEAR(box.low.x, 0, 1e-4);
    EXPECT_NEAR(box.high.x, r, 1e-4);
    EXPECT_NEAR(box.low.y, 0, 1e-4);
    EXPECT_NEAR(box.high.y, 10, 1e-4);
  }
  kern::BodyPtr none;
  EXPECT_EQ(kern::BlendSheet(floor, wall, 0, nullptr, none).error, kern::err::BadArgument);
}

TEST(KernelBlendSheet, CutsBothFacesBackToTheRound) {
  kern::BodyPtr floorBlock, wallBlock, body;
  ASSERT_TRUE(kern::Block({0, 0, -1}, {10, 10, 0}, floorBlock).ok());
  ASSERT_TRUE(kern::Block({-1, 0, 0}, {0, 10, 10}, wallBlock).ok());
  const kern::Pt help{1, 5, 1};
  const double r = 2;
  ASSERT_TRUE(kern::BlendWithFaces(FlatFace(*floorBlock, 2, 0), FlatFace(*wallBlock, 0, 0), r, &help, body).ok());
  EXPECT_EQ(kern::Faces(*body).size(), 3u);
  EXPECT_EQ(kern::Shells(*body).size(), 1u) << "sewn into one sheet";
  double area = 0;
  ASSERT_TRUE(kern::Area(*body, 1e-6, area).ok());
  EXPECT_NEAR(area, 2 * (10 - r) * 10 + M_PI / 2 * r * 10, 1e-3);
  EXPECT_EQ(kern::Faces(*floorBlock).size(), 6u);
}

}  // namespace
