// Wires that run back onto themselves, told from wires that only meet at
// their shared ends.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/Booleans.h"
#include "kernel/EdgeMakers.h"
#include "kernel/WireChecks.h"
#include "kernel_fixture.h"

namespace {

using kerntest::Polyline;

// Gathers separate line edges in one body: the first line becomes the body and each later one is
// combined into it. An empty list gives a null pointer. EXPECT is used because ASSERT cannot
// return from a function that yields a value.
kern::BodyPtr Lines(const std::vector<std::pair<kern::Pt, kern::Pt>>& ends) {
  kern::BodyPtr all;
  for (const auto& [a, b] : ends) {
    kern::BodyPtr line;
    EXPECT_TRUE(kern::LineEdge(a, b, line).ok());
    if (!all) all = std::move(line);
    else EXPECT_TRUE(kern::Combine(*line, *all).ok());
  }
  return all;
}

TEST(WireChecks, CrossingsAreToldFromSharedEnds) {
  struct Case {
    const char* name;
    kern::BodyPtr wire;
    bool crosses;
  };
  // In the passes above itself the last segment crosses the first at x = 7.5, halfway along, so
  // the gap there is half the end height: 0.00005 lies within the tolerance of 0.001, 0.5 does
  // not.
  Case cases[] = {
      {"a straight line", Polyline({{0, 0, 0}, {10, 0, 0}}), false},
      {"a sharp corner", Polyline({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}), false},
      {"a closed square", Polyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}), false},
      {"a loop over its own start", Polyline({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {5, -5, 0}}), true},
      {"a pass 0.0001 above itself", Polyline({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {5, -5, 0.0001}}), true},
      {"a pass 1 above itself", Polyline({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {5, -5, 1}}), false},
      {"two lines meeting at an end", Lines({{{0, 0, 0}, {5, 0, 0}}, {{5, 0, 0}, {5, 5, 0}}}), false},
      {"two lines crossing", Lines({{{0, 0, 0}, {5, 0, 0}}, {{2, -2, 0}, {2, 2, 0}}}), true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.wire);
    // Starts as the wrong answer, so a call that succeeds without writing its result fails the
    // comparison.
    bool crosses = !c.crosses;
    ASSERT_TRUE(kern::WireCrossesItself(*c.wire, 0.001, crosses).ok());
    EXPECT_EQ(crosses, c.crosses);
  }
  // Starts true to show that the refusal of a zero tolerance also resets the result to false.
  bool crosses = true;
  EXPECT_FALSE(kern::WireCrossesItself(*cases[0].wire, 0, crosses).ok());
  EXPECT_FALSE(crosses);
}

}  // namespace
