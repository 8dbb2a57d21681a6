// Loose edges covered by planar faces: nested loops alternate between
// material and holes.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/FacetBodies.h"
#include "kernel/MassProps.h"
#include "kernel/PlanarCover.h"
#include "kernel/Topology.h"

namespace {

// Builds axis-aligned squares in the plane z = 0 as closed wires, the last point repeating the
// first, and has CoverPlanarEdges turn sets of them into one sheet. The tests then count the faces
// and add up their areas. Lists that bound nothing must be refused and leave no sheet.
kern::BodyPtr PlanarCoverSquare(double low, double high) {
  kern::BodyPtr wire;
  EXPECT_TRUE(kern::PolylineWire({{low, low, 0}, {high, low, 0}, {high, high, 0}, {low, high, 0}, {low, low, 0}}, wire)
                  .ok());
  return wire;
}

TEST(KernelPlanarCover, NestedLoopsAlternateBetweenMaterialAndHoles) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> squares;
    std::size_t faces;
    double area;
  };
  const Case cases[] = {
      {"one loop", {{0, 4}}, 1, 16},
      {"a hole", {{0, 4}, {1, 3}}, 1, 12},
      {"an island in the hole", {{0, 4}, {1, 3}, {1.5, 2.5}}, 2, 13},
      {"two loops side by side", {{0, 1}, {2, 3}}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<kern::BodyPtr> wires;
    std::vector<const kern::Body*> parts;
    // Each pair gives a square's lower and upper corner on the diagonal. Sides 4, 2 and 1 nested
    // make a ring of 16 - 4 = 12 and an island of 1: two faces, area 13.
    for (const auto& [low, high] : c.squares) {
      wires.push_back(PlanarCoverSquare(low, high));
      parts.push_back(wires.back().get());
    }
    kern::BodyPtr sheet;
    ASSERT_TRUE(kern::CoverPlanarEdges(parts, sheet).ok());
    const std::vector<kern::Ref> faces = kern::Faces(*sheet);
    EXPECT_EQ(faces.size(), c.faces);
    double area = 0;
    for (const kern::Ref& face : faces) {
      kern::PlanarProps props;
      ASSERT_TRUE(kern::PlanarFaceProperties(face, 1e-9, props).ok());
      area += props.area;
    }
    EXPECT_NEAR(area, c.area, 1e-9);
  }
}

TEST(KernelPlanarCover, EdgesThatCloseNoLoopAreRefused) {
  kern::BodyPtr open;
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, open).ok());
  kern::BodyPtr sheet;
  EXPECT_FALSE(kern::CoverPlanarEdges({open.get()}, sheet).ok());
  // An empty list is refused as well, and the null check below covers both calls.
  EXPECT_FALSE(kern::CoverPlanarEdges({}, sheet).ok());
  EXPECT_EQ(sheet, nullptr);
}

}  // namespace
