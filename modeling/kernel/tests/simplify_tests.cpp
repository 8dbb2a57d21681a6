/*
 * Exercises SimplifyBody on small blocks built in each test, comparing the face counts it reports
 * before and after with the body itself. One test joins two boxes so that flat faces can merge;
 * the other feeds it spline faces, then tolerances it must refuse.
 */
#include "kernel/Simplify.h"

#include <algorithm>

#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "kernel/Spline.h"
#include "kernel_fixture.h"

namespace {

using namespace kern;

TEST(Simplify, FacesOfOneSurfaceAreMergedAndTheirIdsKept) {
  // Two blocks side by side: their top, bottom, front and back faces lie in
  // pairs on one plane.
  BodyPtr left, right;
  ASSERT_TRUE(Block(Pt{0, 0, 0}, Pt{1, 1, 1}, left).ok());
  ASSERT_TRUE(Block(Pt{1, 0, 0}, Pt{2, 1, 1}, right).ok());
  kerntest::NumberItems(*left, 1, 100);
  kerntest::NumberItems(*right, 11, 200);
  // The union is left in the second argument, so the checks below look at left.
  ASSERT_TRUE(Unite(*right, *left).ok());
  FaceTypeCounts before, after;
  ASSERT_TRUE(SimplifyBody(*left, 0.0005, before, after).ok());
  EXPECT_EQ(before.freeForm, 0);
  // Each box brings five outer faces once the shared wall is gone, 5 + 5 = 10; merging the four
  // coplanar pairs leaves 10 - 4 = 6.
  EXPECT_GT(before.analytic, 6);
  EXPECT_EQ(after.analytic, 6) << "one box";
  EXPECT_EQ(after.freeForm, 0);
  EXPECT_EQ(CountFaceTypes(*left).analytic, 6);
  for (const int id : kerntest::FaceIds(*left)) EXPECT_GT(id, 0) << "merged faces keep an id of their own";
  EXPECT_DOUBLE_EQ(ResAbs(), DefaultResAbs) << "the tolerance is set for the call only";
}

TEST(Simplify, FreeFormFacesAreCountedAndBadInputLeavesTheBodyAlone) {
  BodyPtr block, spline;
  ASSERT_TRUE(Block(Pt{0, 0, 0}, Pt{1, 2, 3}, block).ok());
  ASSERT_TRUE(ConvertToSpline(*block, spline).ok());
  FaceTypeCounts before, after;
  ASSERT_TRUE(SimplifyBody(*spline, 0.0005, before, after).ok());
  EXPECT_EQ(before.freeForm, 6);
  EXPECT_EQ(before.analytic, 0);
  EXPECT_EQ(after.freeForm, 6) << "no conversion of free-form faces is offered";

  // Taken before the refused calls, so an equal value afterwards shows that neither zero nor a
  // negative tolerance changed the body.
  const std::uint64_t generation = block->Generation();
  EXPECT_FALSE(SimplifyBody(*block, 0, before, after).ok());
  EXPECT_FALSE(SimplifyBody(*block, -1, before, after).ok());
  EXPECT_EQ(block->Generation(), generation);
  EXPECT_EQ(after.analytic, before.analytic) << "failure: after equals before";
}

}  // namespace
