// The Plane tool: each way's plane from its input, planes spaced along a
// curve, the bounds on their number, clicked planes as one undo step each
// and typed values moving the bound plane.
#include "cad_entities/surfaces/tools/PlaneSurfaceTool.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/LastToolOptions.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/surfaces/tools/tests/SurfaceToolFixture.h"

namespace {

using PlaneSurfaceToolTest = SurfaceToolTest;

// Keeps the list's order, so a plane made later comes later in the result, and skips entities
// flagged as deleted, so an undone plane does not count even if it is still listed.
std::vector<SurfClass*> Planes() {
  std::vector<SurfClass*> out;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* p = dynamic_cast<SurfClass*>(e->GetEnt()); p && !p->Header.Deleted) out.push_back(p);
  return out;
}

Pt3D Origin(const SurfClass* plane) {
  Pt3D p;
  plane->GetPts(&p, 0);
  return p;
}

// Compares each coordinate within 1e-9, as normals and stations come out of floating-point
// arithmetic.
void ExpectNear(const Pt3D& a, const Pt3D& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

// For way 5 the expected normal is (p2 - p0) x (p1 - p0), so the order of the points sets its
// sign: (1,1,0) x (1,0,0) gives (0,0,-1), and the plane stands at the first point. For way 4 the
// normal runs from the second point to the first, and the third point places the plane.
TEST(PlaneWaysTest, PointsGiveTheWaysPlaneOrNone) {
  struct Case {
    const char* what;
    std::int16_t way;
    std::vector<Pt3D> points;
    std::optional<PlanePlace> plane;
  } const cases[] = {
      {"three points", 5, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, PlanePlace{{0, 0, -1}, {0, 0, 0}}},
      {"normal by two points", 4, {{0, 0, 1}, {0, 0, 0}, {5, 5, 5}}, PlanePlace{{0, 0, 1}, {5, 5, 5}}},
      {"another way is way 5", 9, {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}}, PlanePlace{{-1, 0, 0}, {0, 0, 0}}},
      {"points on one line", 5, {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}}, std::nullopt},
      {"a point twice", 5, {{0, 0, 0}, {0, 0, 0}, {3, 1, 0}}, std::nullopt},
      {"two points only", 4, {{0, 0, 1}, {0, 0, 0}}, std::nullopt},
      {"normal points coincide", 4, {{2, 2, 2}, {2, 2, 2}, {5, 5, 5}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Pt3D> points = c.points;
    // Padded so that three points can be read, while the count passed below stays the original
    // one; the case with two points therefore tests the count and not the memory behind it.
    points.resize(3);
    const std::optional<PlanePlace> plane =
        PlaneFromPoints(c.way, points.data(), static_cast<int>(c.points.size()));
    ASSERT_EQ(plane.has_value(), c.plane.has_value());
    // The assertion above has shown that both sides agree, so a missing plane is the expected
    // result here and has nothing more to compare.
    if (!plane) continue;
    ExpectNear(plane->normal, c.plane->normal);
    ExpectNear(plane->point, c.plane->point);
  }
  ExpectNear(*PrincipalPlaneNormal(2), {0, 1, 0});
  EXPECT_FALSE(PrincipalPlaneNormal(4));
}

// The whole part counts, so 2.9 gives 2 while 0.99 is refused. The bounds 1 and 1000 are
// themselves accepted. NaN needs its own case because converting it to int is undefined.
TEST(PlaneWaysTest, PlaneCountsOutsideOneToAThousandAreRefused) {
  const struct {
    double value;
    std::optional<int> count;
  } cases[] = {{5, 5}, {2.9, 2}, {1, 1}, {1000, 1000}, {0.99, std::nullopt}, {-3, std::nullopt},
               {1001, std::nullopt}, {1e9, std::nullopt}, {std::nan(""), std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(PlaneCountFromValue(c.value), c.count) << c.value;
}

// The first and last planes stand on the curve's ends: five planes on a length of 10 are 10 / 4 =
// 2.5 apart. A single plane has no gap to divide by and stands at the start; a count of 0 gives
// none.
TEST_F(PlaneSurfaceToolTest, PlanesAlongACurveAreSpacedByLengthInOneUndoStep) {
  auto* line = LineClass::ConstructFromTwoPoints({0, 0, 0}, {10, 0, 0});
  gEntList->Append(line);
  const struct {
    int count;
    std::vector<double> stations;
  } cases[] = {{5, {0, 2.5, 5, 7.5, 10}}, {1, {0}}, {0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const std::vector<PlanePlace> places = PlanesAlongCurve(*line, c.count);
    ASSERT_EQ(places.size(), c.stations.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
      ExpectNear(places[i].point, {c.stations[i], 0, 0});
      ExpectNear(places[i].normal, {1, 0, 0});
    }
  }
  // The five planes must vanish with a single PerformUndo, which shows that they were recorded as
  // one step.
  EXPECT_EQ(MakePlanesAlongCurve(*line, 5), 5);
  EXPECT_EQ(Planes().size(), 5u);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Planes().empty());
}

// Ways 1 to 5 from clicks: a plane per click or per three points, each one
// undo step; input that gives no plane is refused with a message.
TEST_F(PlaneSurfaceToolTest, ClickedWaysMakeOnePlaneAnUndoStepEach) {
  struct Case {
    std::int16_t way;
    std::vector<Pt3D> clicks;
    bool enterAfter;
    std::vector<Pt3D> normals;
    std::size_t boxes;
  } const cases[] = {
      {1, {{10, 10, 0}, {20, 20, 0}}, false, {{1, 0, 0}, {1, 0, 0}}, 0},
      {3, {{10, 10, 0}}, false, {{0, 0, 1}}, 0},
      {5, {{5, 5, 0}, {15, 5, 0}, {15, 15, 0}}, false, {{0, 0, -1}}, 0},
      {5, {{5, 10, 0}, {10, 10, 0}, {20, 10, 0}}, false, {}, 1},
      {4, {{5, 5, 0}, {10, 10, 0}}, true, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // The list, undo groups, message boxes and bar binding are cleared for each case, as the
    // counts below would otherwise include those of the case before.
    gEntList->DeleteAll();
    gUndo->ClearAll();
    boxes.clear();
    DataEntryBar_Update(nullptr);
    gPlaneOption = c.way;
    std::vector<JournalRecord> r;
    for (const Pt3D& p : c.clicks) ClickModel(r, p.x, p.y);
    // Enter after two clicks ends way 4 one point short, which must bring one message and no
    // plane.
    if (c.enterAfter) Enter(r);
    // Ends the tool, so that playing the script returns.
    Esc(r);
    Play(r, PlaneSurfaceTool);
    const std::vector<SurfClass*> planes = Planes();
    ASSERT_EQ(planes.size(), c.normals.size());
    for (std::size_t i = 0; i < planes.size(); ++i) {
      ExpectNear(planes[i]->Normal, c.normals[i]);
      EXPECT_EQ(planes[i]->Header.SubType, SurfClass::kClipPlaneSubType);
    }
    // One group per plane: the two clicks of way 1 give two, and refused input must leave none.
    EXPECT_EQ(gUndo->CountUndoGroups(), static_cast<std::int16_t>(planes.size()));
    EXPECT_EQ(boxes.size(), c.boxes);
  }
}

TEST_F(PlaneSurfaceToolTest, TypedPointsMoveTheBoundPlaneOrMakeOne) {
  // Used only at the end of the test, where values typed with no plane bound make a new one with
  // this normal.
  gPrincipalPlaneNormal = {0, 0, 1};
  SurfClass* plane = MakePlane({{0, 0, 1}, {1, 1, 1}});
  DataEntryBar_Update(plane);
  Type(PlaneSurfaceTool_OnEntry, {"2", "3", "4"}, 0);
  ASSERT_EQ(Planes().size(), 1u);
  ExpectNear(Origin(plane), {2, 3, 4});
  // A decimal comma is refused, so the plane stays at (2,3,4).
  Type(PlaneSurfaceTool_OnEntry, {"2,5", "3", "4"}, 0);
  ExpectNear(Origin(plane), {2, 3, 4});
  // One undo leads straight back to (1,1,1), so the refused entry must not have left a step of its
  // own.
  gUndo->PerformUndo(0);
  ExpectNear(Origin(plane), {1, 1, 1});

  // With nothing bound, the same handler makes a second plane and leaves the first in the list.
  DataEntryBar_Update(nullptr);
  Type(PlaneSurfaceTool_OnEntry, {"5", "6", "7"}, 0);
  const std::vector<SurfClass*> planes = Planes();
  ASSERT_EQ(planes.size(), 2u);
  ExpectNear(Origin(planes[1]), {5, 6, 7});
  ExpectNear(planes[1]->Normal, {0, 0, 1});
}

}  // namespace
