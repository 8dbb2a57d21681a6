// The check every blend's region passes before the blend is made: a region
// taken off a convex edge lowers the body's volume, one joined at a concave
// edge raises it, each by more than the volume measure's own error. The
// bodies here stand for what the booleans give back, right or wrong.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kernel/Booleans.h"
#include "kernel/Primitives.h"
#include "kernel/src/BlendVolume.h"
#include "kernel/src/BodyData.h"

namespace {

using kern::BodyPtr;

struct VolumeStep {
  const char* name;
  std::function<BodyPtr()> before;
  // The tool the step takes off (or joins to) a copy of before.
  std::function<BodyPtr()> tool;
  bool subtract = true;
  // How the step moves the volume in truth: -1 takes, 0 leaves, 1 adds.
  int moves = 0;
};

BodyPtr StepBlock(kern::Pt a, kern::Pt b) {
  BodyPtr out;
  EXPECT_TRUE(kern::Block(a, b, out).ok());
  return out;
}
BodyPtr StepOval() {
  BodyPtr out;
  EXPECT_TRUE(kern::Ellipsoid(5, 3, 2, out).ok());
  return out;
}

class BlendVolumeCheck : public testing::TestWithParam<VolumeStep> {};

TEST_P(BlendVolumeCheck, PassesOnlyAChangeOfTheRegionsKind) {
  const VolumeStep& step = GetParam();
  BodyPtr before = step.before(), after = step.before(), tool = step.tool();
  const kern::Outcome made = step.subtract ? kern::Subtract(*tool, *after) : kern::Unite(*tool, *after);
  ASSERT_TRUE(made.ok()) << made.text;
  const TopoDS_Shape& was = kern::detail::Data(*before).shape;
  const TopoDS_Shape& is = kern::detail::Data(*after).shape;
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "strict" : "loose");
    const kern::Outcome taken = kern::detail::MovesVolume(was, is, true, strict);
    const kern::Outcome joined = kern::detail::MovesVolume(was, is, false, strict);
    EXPECT_EQ(taken.ok(), strict ? step.moves < 0 : step.moves <= 0) << taken.text;
    EXPECT_EQ(joined.ok(), strict ? step.moves > 0 : step.moves >= 0) << joined.text;
    if (!taken.ok()) {
      EXPECT_EQ(taken.text, step.moves > 0 ? "The blend adds material at a convex edge."
                                           : "The blend takes no material off the convex edge.");
    }
    if (!joined.ok()) {
      EXPECT_EQ(joined.text, step.moves < 0 ? "The blend takes material at a concave edge."
                                            : "The blend adds no material at the concave edge.");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BlendVolumeCheck,
    testing::Values(
        // A sliver along an edge of a large block: far below the block's
        // volume measure's own error relative to the whole, still taken.
        VolumeStep{"SliverOffALargeBlock", [] { return StepBlock({0, 0, 0}, {100, 100, 100}); },
             [] { return StepBlock({99.99, 99.99, -1}, {101, 101, 101}); }, true, -1},
        VolumeStep{"BlockJoinedOnAFace", [] { return StepBlock({0, 0, 0}, {10, 10, 10}); },
             [] { return StepBlock({2, 2, 10}, {4, 4, 11}); }, false, 1},
        // A tool that only touches the body: the faces may be cut along
        // the contact, nothing is taken.
        VolumeStep{"BlockTouchingABlock", [] { return StepBlock({0, 0, 0}, {10, 10, 10}); },
             [] { return StepBlock({2, 2, 10}, {4, 4, 11}); }, true, 0},
        // Touching a curved spline face tangentially along a line, as a
        // blend's region meets the faces beside its edge.
        VolumeStep{"BlockTouchingAnOvalTangentially", StepOval, [] { return StepBlock({5, -4, -3}, {7, 4, 3}); }, true, 0},
        VolumeStep{"CapOffAnOval", StepOval, [] { return StepBlock({4.5, -4, -3}, {7, 4, 3}); }, true, -1}),
    [](const testing::TestParamInfo<VolumeStep>& info) { return std::string(info.param.name); });

}  // namespace
