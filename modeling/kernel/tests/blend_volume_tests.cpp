// The check every blend's region passes before the blend is made: a region
// taken off a convex edge lowers the body's volume, one joined at a concave
// edge raises it, each by more than the volume measure's own error and by
// no more than the region holds. The bodies here stand for what the
// booleans give back, right or wrong.
#include <gtest/gtest.h>

#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>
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
  // The region the blend meant to take (or join), where the boolean went
  // wrong with another tool; none: the tool itself.
  std::function<BodyPtr()> region = {};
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

TEST_P(BlendVolumeCheck, PassesNoChangeBeyondWhatItsRegionHolds) {
  const VolumeStep& step = GetParam();
  BodyPtr before = step.before(), after = step.before(), tool = step.tool();
  const BodyPtr region = step.region ? step.region() : nullptr;
  // (Measured first: the boolean takes its tool.)
  const kern::detail::VolumeChange held = kern::detail::VolumeHeld(kern::detail::Data(region ? *region : *tool).shape);
  const kern::Outcome made = step.subtract ? kern::Subtract(*tool, *after) : kern::Unite(*tool, *after);
  ASSERT_TRUE(made.ok()) << made.text;
  const kern::detail::VolumeChange change =
      kern::detail::ChangeOfVolume(kern::detail::Data(*before).shape, kern::detail::Data(*after).shape);
  const kern::Outcome bounded = kern::detail::WithinRegion(change, held, step.subtract);
  EXPECT_EQ(bounded.ok(), region == nullptr) << bounded.text;
  if (!bounded.ok()) {
    EXPECT_EQ(bounded.text, step.subtract ? "The blend takes more material off the convex edge than its region holds."
                                          : "The blend adds more material at the concave edge than its region holds.");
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
        VolumeStep{"CapOffAnOval", StepOval, [] { return StepBlock({4.5, -4, -3}, {7, 4, 3}); }, true, -1},
        // A region that lies in the body whole, its sides on the body's
        // faces: the step takes (or adds) all it holds, no more.
        VolumeStep{"RegionTakenWhole", [] { return StepBlock({0, 0, 0}, {10, 10, 10}); },
             [] { return StepBlock({8, 8, 0}, {10, 10, 10}); }, true, -1},
        VolumeStep{"CutTakingAHundredthMoreThanItsRegion", [] { return StepBlock({0, 0, 0}, {10, 10, 10}); },
             [] { return StepBlock({7.98, 8, 0}, {10, 10, 10}); }, true, -1,
             [] { return StepBlock({8, 8, 0}, {10, 10, 10}); }},
        // A blend's small region, where the boolean took most of the body
        // (or joined far more than a fill).
        VolumeStep{"HalfAnOvalTakenForItsTip", StepOval, [] { return StepBlock({-6, -4, -3}, {6, 4, 0}); }, true, -1,
             [] { return StepBlock({4.9, -1, -1}, {5.1, 1, 1}); }},
        VolumeStep{"CutTakingMostOfTheBody", [] { return StepBlock({0, 0, 0}, {10, 10, 10}); },
             [] { return StepBlock({-1, -1, 1}, {11, 11, 11}); }, true, -1,
             [] { return StepBlock({9.9, 9.9, -1}, {11, 11, 11}); }},
        VolumeStep{"JoinAddingMoreThanItsFill", [] { return StepBlock({0, 0, 0}, {10, 10, 10}); },
             [] { return StepBlock({0, 0, 10}, {10, 10, 12}); }, false, 1,
             [] { return StepBlock({2, 2, 10}, {4, 4, 11}); }}),
    [](const testing::TestParamInfo<VolumeStep>& info) { return std::string(info.param.name); });

// A unit cube's faces but for those whose middles lie on any of the planes
// x = 1 (gone1x) and y = 0 (gone0y), as if come from nothing.
TopoDS_Compound CubeFacesBut(bool gone1x, bool gone0y) {
  const BodyPtr cube = StepBlock({0, 0, 0}, {1, 1, 1});
  BRep_Builder builder;
  TopoDS_Compound faces;
  builder.MakeCompound(faces);
  for (TopExp_Explorer it(kern::detail::Data(*cube).shape, TopAbs_FACE); it.More(); it.Next()) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(it.Current(), props);
    const gp_Pnt centre = props.CentreOfMass();
    if ((!gone1x || std::fabs(centre.X() - 1) > 1e-9) && (!gone0y || std::fabs(centre.Y()) > 1e-9))
      builder.Add(faces, it.Current());
  }
  return faces;
}

// Faces that fail to close on one another: the cube without its faces at
// x = 1 and y = 0. Their measure moves with the point it is taken from
// along x and y but not along the box's diagonal (x and y by a sixth each,
// the other way round), so that a measure from the middle and one corner
// misses what the middle and all corners see.
TEST(BlendVolumeMeasure, FacesOpenAcrossTheBoxsDiagonalAreSeenFromItsCorners) {
  const TopoDS_Compound open = CubeFacesBut(true, true), nothing;
  EXPECT_LT(kern::detail::ChangeOfVolume(nothing, open).error, 1e-9);
  // (The box is wider than the cube by the faces' tolerance.)
  EXPECT_NEAR(kern::detail::ChangeOfVolumeFromCorners(nothing, open).error, 1.0 / 3, 1e-6);
  // Closed, both measures agree on the cube's volume to the integration's error.
  const kern::detail::VolumeChange closed =
      kern::detail::ChangeOfVolumeFromCorners(nothing, CubeFacesBut(false, false));
  EXPECT_NEAR(closed.change, 1, 1e-9);
  EXPECT_LT(closed.error, 1e-9);
}

// The rough measure sees faces that fail to close along the line from the
// middle of their box to its lowest corner: without the face at x = 1 the
// cones from the middle hold a sixth of the cube each (5/6), those from
// that corner nothing but the ones on the faces at y = 1 and z = 1, a
// third each (2/3).
TEST(BlendVolumeMeasure, TheRoughMeasureSeesFacesThatDoNotClose) {
  const TopoDS_Compound nothing;
  const kern::detail::VolumeChange open = kern::detail::RoughChangeOfVolume(nothing, CubeFacesBut(true, false));
  EXPECT_NEAR(open.change, 5.0 / 6, 1e-6);
  EXPECT_NEAR(open.error, 1.0 / 6, 1e-6);
  const kern::detail::VolumeChange closed = kern::detail::RoughChangeOfVolume(nothing, CubeFacesBut(false, false));
  EXPECT_NEAR(closed.change, 1, 1e-6);
  EXPECT_LT(closed.error, 1e-6);
}

}  // namespace
