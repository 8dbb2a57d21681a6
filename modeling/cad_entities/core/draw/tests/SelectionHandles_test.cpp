#include "cad_entities/core/draw/SelectionHandles.h"

#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/core/EntData.h"

namespace {

struct HandleCase {
  const char* name;
  int kind, subType;
  std::vector<Pt3D> defining, display;
  int count;
  Pt3D start, end;
};

TEST(SelectionHandlesTest, StartAndEndByKind) {
  const std::vector<Pt3D> four = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  const HandleCase cases[] = {
      {"line pairs end at n-2", EntKind::kLine, 2, four, {}, 2, {0, 0, 0}, {2, 0, 0}},
      {"two-point line takes display points", EntKind::kLine, 0, {{9, 9, 9}, {8, 8, 8}}, {{5, 0, 0}, {6, 0, 0}},
       2, {5, 0, 0}, {6, 0, 0}},
      {"open polygon", EntKind::kPolygon, 5, four, {}, 2, {0, 0, 0}, {2, 0, 0}},
      {"polygon", EntKind::kPolygon, 0, four, {}, 2, {0, 0, 0}, {3, 0, 0}},
      {"point has one handle", EntKind::kPoint, 0, {{4, 5, 6}}, {}, 1, {4, 5, 6}, {}},
      {"clipping surface", EntKind::kSurface, 10, four, {{7, 0, 0}}, 1, {0, 0, 0}, {}},
      {"closed outline has one handle", 40, 0, {{1, 1, 0}, {2, 1, 0}, {1, 1, 0}}, {}, 1, {1, 1, 0}, {}},
      {"solids use their key points", EntKind::kSolid, 0, four, {}, 0, {}, {}},
      {"surface ends at the count display point 1 holds", EntKind::kSurface, 0, four,
       {{9, 0, 0}, {4, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}}, 2, {2, 0, 0}, {3, 0, 0}},
      {"surface count past its display points", EntKind::kSurface, 0, four,
       {{9, 0, 0}, {6, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}}, 1, {2, 0, 0}, {}},
      {"surface count too large for a number", EntKind::kSurface, 0, four,
       {{9, 0, 0}, {3e38f, 0, 0}, {2, 0, 0}}, 1, {2, 0, 0}, {}},
      {"surface count below one", EntKind::kSurface, 0, four, {{9, 0, 0}, {-5, 0, 0}, {2, 0, 0}}, 1, {2, 0, 0}, {}},
  };
  for (const HandleCase& c : cases) {
    EntData e;
    e.Header.SetKind(c.kind);
    e.Header.SubType = static_cast<std::uint8_t>(c.subType);
    e.AssignPoints(c.defining.data(), static_cast<int>(c.defining.size()));
    if (!c.display.empty()) e.AssignDisplayPoints(c.display.data(), 1, static_cast<int>(c.display.size()));
    Pt3D start, end;
    ASSERT_EQ(GetSelectionHandlePoints(&e, &start, &end), c.count) << c.name;
    if (c.count >= 1) {
      EXPECT_EQ(start.x, c.start.x) << c.name;
    }
    if (c.count == 2) {
      EXPECT_EQ(end.x, c.end.x) << c.name;
    }
  }
}

}  // namespace
