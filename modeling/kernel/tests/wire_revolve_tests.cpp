// Sheets turned from wires: full and partial turns, either sense, and the
// refusals of an axis or angle that turns nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kernel/EdgeMakers.h"
#include "kernel/Measure.h"
#include "kernel/Topology.h"
#include "kernel/WireRevolve.h"

namespace {

constexpr double kWireRevolvePi = std::numbers::pi;

// The line stands parallel to the z axis at radius 5 with height 10, so a turn by an angle sweeps
// angle * 5 * 10: about 314.16 for a full turn and 78.54 for a quarter.
TEST(WireRevolve, TurnsTheWireIntoAnOpenSheet) {
  struct Case {
    const char* what;
    kern::Pt direction;
    double angle;
    bool made;
    double area;
  };
  // An angle of 3 pi must count as one full turn, giving 314.16 and not 471.24. Flipping the axis
  // changes the sense of the turn but not the area.
  const Case cases[] = {
      {"full turn", {0, 0, 1}, 2 * kWireRevolvePi, true, 2 * kWireRevolvePi * 5 * 10},
      {"more than a full turn", {0, 0, 1}, 3 * kWireRevolvePi, true, 2 * kWireRevolvePi * 5 * 10},
      {"quarter turn", {0, 0, 1}, kWireRevolvePi / 2, true, kWireRevolvePi * 5 * 10 / 2},
      {"quarter turn the other way", {0, 0, -1}, kWireRevolvePi / 2, true, kWireRevolvePi * 5 * 10 / 2},
      {"no axis direction", {0, 0, 0}, kWireRevolvePi, false, 0},
      {"no angle", {0, 0, 1}, 0, false, 0},
      {"angle not a number", {0, 0, 1}, std::nan(""), false, 0},
  };
  kern::BodyPtr line;
  ASSERT_TRUE(kern::LineEdge({5, 0, 0}, {5, 0, 10}, line).ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr sheet;
    const kern::Outcome outcome = kern::RevolveWireSheet(*line, {0, 0, 0}, c.direction, c.angle, sheet);
    ASSERT_EQ(outcome.ok(), c.made) << outcome.text;
    // A refused turn leaves no sheet to measure.
    if (!c.made) continue;
    EXPECT_EQ(kern::Faces(*sheet).size(), 1u);
    // Even the full turn is a tube without end caps, as the line keeps clear of the axis.
    EXPECT_FALSE(kern::IsClosed(*sheet));
    double area = 0;
    ASSERT_TRUE(kern::Area(*sheet, 1e-6, area).ok());
    EXPECT_NEAR(area, c.area, 1e-6 * c.area);
  }
  // All cases share this one line, so it must come through them with its single edge.
  EXPECT_EQ(kern::Edges(*line).size(), 1u);
}

}  // namespace
