// Sheets united in one pass: crossing sheets split, sheets apart or meeting
// at an edge kept whole, the faces' ids carried, and the inputs untouched.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/Attributes.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "kernel/SheetUnion.h"
#include "kernel/Topology.h"

namespace {

// Unites square sheets given as corner lists and checks the face count, total area and face ids of
// the result. The helper puts the same id on the face of each input, so a face that was split or
// carried over must still show it. Afterwards each input must still have its one face, and an
// empty list must fail.
kern::BodyPtr SheetUnionSquare(std::vector<kern::Pt> corners, int id) {
  kern::BodyPtr sheet;
  EXPECT_TRUE(kern::PolygonSheet(corners, sheet).ok());
  for (const kern::Ref& face : kern::Faces(*sheet)) EXPECT_TRUE(kern::SetId(face, id).ok());
  return sheet;
}

TEST(SheetUnion, UnitesEverySheetAtOnce) {
  struct Case {
    const char* what;
    std::vector<std::vector<kern::Pt>> sheets;
    std::size_t faces;
    double area;
  };
  const std::vector<kern::Pt> floor = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  // In the crossing case the wall at x = 1 and the floor cut each other in half along y, giving
  // four 2 x 1 faces of total area 8.
  const Case cases[] = {
      {"one", {floor}, 1, 4},
      {"apart", {floor, {{5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}}}, 2, 5},
      {"meeting at an edge", {floor, {{2, 0, 0}, {2, 2, 0}, {2, 2, 2}, {2, 0, 2}}}, 2, 8},
      {"crossing", {floor, {{1, 0, -1}, {1, 2, -1}, {1, 2, 1}, {1, 0, 1}}}, 4, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Keeps the bodies alive while the list below holds plain pointers to them.
    std::vector<kern::BodyPtr> owned;
    std::vector<const kern::Body*> sheets;
    for (const std::vector<kern::Pt>& corners : c.sheets) {
      owned.push_back(SheetUnionSquare(corners, 7));
      sheets.push_back(owned.back().get());
    }
    kern::BodyPtr united;
    ASSERT_TRUE(kern::UniteSheets(sheets, united).ok());
    const std::vector<kern::Ref> faces = kern::Faces(*united);
    EXPECT_EQ(faces.size(), c.faces);
    for (const kern::Ref& face : faces) EXPECT_EQ(kern::GetId(face), 7);
    double area = 0;
    ASSERT_TRUE(kern::Area(*united, 1e-6, area).ok());
    EXPECT_NEAR(area, c.area, 1e-6);
    for (const kern::BodyPtr& sheet : owned) EXPECT_EQ(kern::Faces(*sheet).size(), 1u);
  }
  // With nothing to unite, the call must report failure and leave the result null.
  kern::BodyPtr none;
  EXPECT_FALSE(kern::UniteSheets({}, none).ok());
  EXPECT_EQ(none, nullptr);
}

}  // namespace
