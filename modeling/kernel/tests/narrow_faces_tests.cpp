// Faces a cut left narrow: a unit cube cut down to half its height but for
// a wall along one side, as thin as the case asks, stands for a boolean
// that kept a strip of a face between two nearly coincident meetings.
#include <gtest/gtest.h>

#include "kernel/Body.h"
#include "kernel/Booleans.h"
#include "kernel/Primitives.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/NarrowFaces.h"

namespace {

kern::BodyPtr CubeLeavingAWall(double wall) {
  kern::BodyPtr cube, tool;
  EXPECT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, cube).ok());
  EXPECT_TRUE(kern::Block({-1, wall, 0.5}, {2, 2, 2}, tool).ok());
  EXPECT_TRUE(kern::Subtract(*tool, *cube).ok());
  return cube;
}

// The wall's top, 1 by t, is t / (1 + t) wide on average: t = 0.1 is
// narrower than 0.2 and not than 0.05 (its area over its edges' length
// alone, 0.045, would be).
TEST(NarrowFaces, TheWallsTopIsNarrowByTwiceItsAreaOverItsEdgesLength) {
  struct Case {
    double wall, width;
    bool narrow;
  };
  for (const Case& c : {Case{1e-5, 1e-3, true}, Case{0.1, 1e-3, false}, Case{0.1, 0.2, true}, Case{0.1, 0.05, false}}) {
    kern::BodyPtr cube;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, cube).ok());
    const kern::BodyPtr cut = CubeLeavingAWall(c.wall);
    EXPECT_EQ(kern::detail::HasNewNarrowFace(kern::detail::Data(*cube).shape, kern::detail::Data(*cut).shape, c.width),
              c.narrow)
        << c.wall << " at " << c.width;
  }
}

// A narrow face the body had before is not the cut's, though the cut was
// made on a copy of the body (its faces new to the original, on the same
// points).
TEST(NarrowFaces, ANarrowFaceTheBodyHadAndItsCopyAreNotNew) {
  const kern::BodyPtr walled = CubeLeavingAWall(1e-5);
  kern::BodyPtr copy, notch;
  ASSERT_TRUE(kern::Copy(*walled, copy).ok());
  ASSERT_TRUE(kern::Block({0.8, 0.8, -1}, {2, 2, 0.2}, notch).ok());
  ASSERT_TRUE(kern::Subtract(*notch, *copy).ok());
  const TopoDS_Shape& before = kern::detail::Data(*walled).shape;
  EXPECT_FALSE(kern::detail::HasNewNarrowFace(before, kern::detail::Data(*copy).shape, 1e-3));
  // Half the wall thinned to 5e-6 above 0.6: its top and its step are new.
  kern::BodyPtr thinning;
  ASSERT_TRUE(kern::Block({-1, 5e-6, 0.6}, {0.5, 2, 2}, thinning).ok());
  ASSERT_TRUE(kern::Subtract(*thinning, *copy).ok());
  EXPECT_TRUE(kern::detail::HasNewNarrowFace(before, kern::detail::Data(*copy).shape, 1e-3));
}

}  // namespace
