// Primitive bodies: closed, valid, and of the volume their sizes give.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "kernel/Check.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

// Makes each primitive through a small function held in a table and compares it with hand-worked
// volumes and face counts. The first test also demands a closed body in which Check finds no
// problems. The second feeds sizes that describe no solid and expects a failed outcome with the
// body pointer still null.
constexpr double kPrimitivePi = std::numbers::pi;

// Sums n triangles with two sides r and the angle 2 pi / n between them; squashing one axis by
// ratio scales the area alike. For n = 6, r = 1 that is 3 * sin(60 degrees), about 2.598.
double PolygonArea(int n, double r, double ratio) { return 0.5 * n * r * r * ratio * std::sin(2 * kPrimitivePi / n); }

struct BodyCase {
  std::string name;
  std::function<kern::Outcome(kern::BodyPtr&)> make;
  double volume;
  std::size_t faces;
};

TEST(KernelPrimitives, BodiesAreClosedValidAndOfTheirVolume) {
  // The half-size hexagon has a quarter of the area, about 0.650, so the frustum of height 3 holds
  // 3 / 3 * (2.598 + 0.650 + 1.299), about 4.547.
  const double hexagon = PolygonArea(6, 1, 1), squashed = PolygonArea(5, 2, 0.5), small = PolygonArea(6, 0.5, 1);
  const std::vector<BodyCase> cases = {
      {"prism", [](kern::BodyPtr& b) { return kern::Prism(6, 1, 1, 2, b); }, hexagon * 2, 8},
      {"elliptic prism", [](kern::BodyPtr& b) { return kern::Prism(5, 2, 0.5, 3, b); }, squashed * 3, 7},
      {"pyramid", [](kern::BodyPtr& b) { return kern::Pyramid(6, 1, 1, 3, 0, b); }, hexagon, 7},
      {"frustum",
       [](kern::BodyPtr& b) { return kern::Pyramid(6, 1, 1, 3, 0.5, b); },
       3.0 / 3 * (hexagon + small + std::sqrt(hexagon * small)), 8},
      {"ellipsoid", [](kern::BodyPtr& b) { return kern::Ellipsoid(1, 2, 3, b); }, 4.0 / 3 * kPrimitivePi * 6, 1},
      {"square slab", [](kern::BodyPtr& b) { return kern::Slab({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 0, 1}, 1, 0, b); },
       4, 6},
      // Given clockwise and closed: the draft still narrows the top to 1 x 1.
      {"drafted slab",
       [](kern::BodyPtr& b) {
         // The draft angle is in degrees, and atan(0.5) over a thickness of 1 moves each side in
         // by 0.5, so the volume is (4 + 1 + 2) / 3.
         return kern::Slab({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {0, 0, 0}}, {0, 0, 1}, 1,
                           std::atan(0.5) * 180 / kPrimitivePi, b);
       },
       7.0 / 3, 6},
      {"outward draft",
       [](kern::BodyPtr& b) {
         // A negative draft moves each side out by 0.5 instead: the top grows to 3 x 3, and the
         // volume is (4 + 9 + sqrt(4 * 9)) / 3.
         return kern::Slab({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 0, 1}, 1, -std::atan(0.5) * 180 / kPrimitivePi, b);
       },
       (4 + 9 + 6) / 3.0, 6},
  };
  for (const BodyCase& c : cases) {
    kern::BodyPtr body;
    ASSERT_TRUE(c.make(body).ok()) << c.name;
    EXPECT_TRUE(kern::IsClosed(*body)) << c.name;
    std::vector<kern::Problem> problems;
    // The outcome only tells that the check ran; the faults themselves arrive in the list, so both
    // are tested.
    ASSERT_TRUE(kern::Check(*body, problems).ok()) << c.name;
    EXPECT_TRUE(problems.empty()) << c.name;
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*body, 1e-6, volume).ok()) << c.name;
    EXPECT_NEAR(volume, c.volume, 1e-4 * c.volume) << c.name;
    EXPECT_EQ(kern::Faces(*body).size(), c.faces) << c.name;
  }
}

TEST(KernelPrimitives, BadSizesAreRefusedWithoutABody) {
  const double nan = std::nan("");
  const std::vector<std::pair<std::string, std::function<kern::Outcome(kern::BodyPtr&)>>> cases = {
      {"two sides", [](kern::BodyPtr& b) { return kern::Prism(2, 1, 1, 1, b); }},
      {"zero height", [](kern::BodyPtr& b) { return kern::Prism(4, 1, 1, 0, b); }},
      {"negative radius", [](kern::BodyPtr& b) { return kern::Pyramid(4, -1, 1, 1, 0, b); }},
      {"NaN ratio", [nan](kern::BodyPtr& b) { return kern::Prism(4, 1, nan, 1, b); }},
      {"negative top", [](kern::BodyPtr& b) { return kern::Pyramid(4, 1, 1, 1, -0.5, b); }},
      {"flat ellipsoid", [](kern::BodyPtr& b) { return kern::Ellipsoid(1, 0, 1, b); }},
      {"infinite ellipsoid", [](kern::BodyPtr& b) { return kern::Ellipsoid(1, INFINITY, 1, b); }},
      {"two-point outline", [](kern::BodyPtr& b) { return kern::Slab({{0, 0, 0}, {1, 0, 0}}, {0, 0, 1}, 1, 0, b); }},
      {"no direction",
       [](kern::BodyPtr& b) { return kern::Slab({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 0, 0}, 1, 0, b); }},
      {"draft closing the top",
       [](kern::BodyPtr& b) {
         // At 45 degrees each side moves in by the full thickness of 1, which shrinks the 2 x 2
         // top to a point.
         return kern::Slab({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 0, 1}, 1, 45, b);
       }},
      {"NaN thickness",
       [nan](kern::BodyPtr& b) { return kern::Slab({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 0, 1}, nan, 0, b); }},
  };
  for (const auto& [name, make] : cases) {
    kern::BodyPtr body;
    const kern::Outcome result = make(body);
    EXPECT_FALSE(result.ok()) << name;
    EXPECT_FALSE(body) << name;
  }
}

}  // namespace
