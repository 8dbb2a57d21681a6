// Circles and arcs, which are worked from their defining points, give the
// kernel wires that profile features and skins are made from.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "acis/EntityWires.h"
#include "acis/AcisKernel.h"
#include "acis/ProfileBodies.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "kernel/MassProps.h"
#include "kernel/Skins.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"

namespace {

struct WireRow {
  const char* name;
  double sweep;  // degrees
  bool closed;
};

// Starts the kernel before each row, as the wires and covers below are kernel bodies.
class CircleWires : public testing::TestWithParam<WireRow> {
 protected:
  void SetUp() override { ASSERT_EQ(KernelStart(), 1); }
};

TEST_P(CircleWires, FollowTheCircle) {
  // The first point is the centre and the second lies on the circle, 2 away along x, so the radius
  // is 2.
  const Pt3D points[2] = {{1, 2, 3}, {3, 2, 3}};
  const Pt3D normal{0, 0, 1}, x{1, 0, 0};
  std::unique_ptr<CircleClass> circle(CreateCircleEntity(points, &normal, &x, GetParam().sweep, 0));
  ASSERT_NE(circle, nullptr);
  kern::BodyPtr wire = MakeEntityWireBody(circle.get());
  ASSERT_NE(wire, nullptr);
  // Starts as the opposite of the expected answer, so the check fails if the call leaves it
  // unwritten.
  bool closed = !GetParam().closed;
  ASSERT_TRUE(kern::IsClosedSection(*wire, closed).ok());
  EXPECT_EQ(closed, GetParam().closed);
  // An open arc bounds no area, so the covering below applies to the full circle only.
  if (!closed) return;
  kern::BodyPtr disc;
  ASSERT_TRUE(kern::CoverWireFacing(*wire, {0, 0, 1}, disc).ok());
  kern::PlanarProps props;
  ASSERT_TRUE(kern::PlanarFaceProperties(kern::Faces(*disc).front(), 1e-9, props).ok());
  // A radius of 2 gives 4 pi. The match shows that the wire follows the true circle and not a
  // polygon close to it.
  EXPECT_NEAR(props.area, std::numbers::pi * 4, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rows, CircleWires,
                         testing::Values(WireRow{"Whole", 360, true}, WireRow{"Arc", 120, false}),
                         [](const testing::TestParamInfo<WireRow>& info) { return info.param.name; });

}  // namespace
