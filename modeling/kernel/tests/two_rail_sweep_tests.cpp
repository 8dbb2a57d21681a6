// A section swept along two rails: it stretches to keep touching the second
// rail in both pairings, and a sweep that cannot follow both rails is
// refused rather than given as made.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/FacetBodies.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Topology.h"
#include "kernel/TwoRailSweeps.h"

namespace {

kern::BodyPtr Wire(const std::vector<kern::Pt>& points) {
  kern::BodyPtr wire;
  EXPECT_TRUE(kern::PolylineWire(points, wire).ok());
  return wire;
}

class TwoRailSweepTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kern::Start().ok()); }
};

// A 2 x 1 rectangle across the rails at z = 0, between a straight first
// rail up z and a second one leaning out to x = 4: the section widens and
// keeps its proportions, enclosing the integral of w^2 / 2 for the width
// w = 2 + z / 5, in both pairings (for these rails they pair the same
// points) and with the rails drawn from either end.
TEST_F(TwoRailSweepTest, TheSectionStretchesToTheSecondRail) {
  const kern::BodyPtr section = Wire({{0, -0.5, 0}, {2, -0.5, 0}, {2, 0.5, 0}, {0, 0.5, 0}, {0, -0.5, 0}});
  // The rails drawn either way.
  const kern::BodyPtr rails[2][2] = {{Wire({{0, 0, 0}, {0, 0, 10}}), Wire({{2, 0, 0}, {4, 0, 10}})},
                                     {Wire({{0, 0, 10}, {0, 0, 0}}), Wire({{4, 0, 10}, {2, 0, 0}})}};
  for (int way = 0; way < 2; ++way) {
    for (const kern::RailPairing pairing : {kern::RailPairing::ByLength, kern::RailPairing::ByPlane}) {
      SCOPED_TRACE(static_cast<int>(pairing) + 10 * way);
      kern::BodyPtr out;
      const kern::Outcome made = kern::SweepAlongTwoRails(*section, *rails[way][0], *rails[way][1], pairing, out);
      ASSERT_TRUE(made.ok()) << made.text;
      double volume = 0;
      ASSERT_TRUE(kern::Volume(*out, 1e-6, volume).ok());
      EXPECT_NEAR(volume, (64.0 - 8.0) / 0.6 / 2, 0.05);
    }
  }
}

// Sweeps that cannot stay on the second rail (a section that does not reach
// it, a rail that starts beside the section, a rail that ends before the
// plane across the first rail reaches it) are refused with a reason,
// nothing made.
TEST_F(TwoRailSweepTest, SweepsThatLeaveARailAreRefused) {
  const kern::BodyPtr wide = Wire({{0, -0.5, 0}, {2, -0.5, 0}, {2, 0.5, 0}, {0, 0.5, 0}, {0, -0.5, 0}});
  const kern::BodyPtr narrow = Wire({{0, -0.5, 0}, {1, -0.5, 0}, {1, 0.5, 0}, {0, 0.5, 0}, {0, -0.5, 0}});
  const kern::BodyPtr rail1 = Wire({{0, 0, 0}, {0, 0, 10}});
  const kern::BodyPtr rail2 = Wire({{2, 0, 0}, {4, 0, 10}});
  const kern::BodyPtr beside = Wire({{2, 0, -1}, {4.2, 0, 11}});
  const kern::BodyPtr early = Wire({{2, 0, 0}, {3, 0, 5}});
  struct Case {
    const char* what;
    const kern::Body* section;
    const kern::Body* second;
    kern::RailPairing pairing;
  } const cases[] = {
      {"section short of the rail", narrow.get(), rail2.get(), kern::RailPairing::ByLength},
      {"rail beside the section", wide.get(), beside.get(), kern::RailPairing::ByLength},
      {"short of the rail, by plane", narrow.get(), rail2.get(), kern::RailPairing::ByPlane},
      {"rail ending early, by plane", wide.get(), early.get(), kern::RailPairing::ByPlane},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kern::BodyPtr out;
    const kern::Outcome made = kern::SweepAlongTwoRails(*c.section, *rail1, *c.second, c.pairing, out);
    EXPECT_FALSE(made.ok());
    EXPECT_FALSE(made.text.empty());
    EXPECT_EQ(out, nullptr);
  }
}

}  // namespace
