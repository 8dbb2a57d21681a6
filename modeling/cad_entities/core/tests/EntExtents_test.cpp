/*
 * Runs one entity through a chain of camera, window and point changes and demands, after each of
 * them, the same extents that a newly built entity measures from the same points. The steps build
 * on each other: a turned camera stays turned for those that follow, so their order is part of the
 * test. A step changes the current view, the kept entity or the shared point list; the loop then
 * refreshes the kept entity and compares it with the result of Fresh. Both sides measure under
 * whatever gCurView points at by then.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/tests/display_fixture.h"

namespace {

// Bit for bit, so that signed zeros and not-a-number count too.
bool Same(const Pt3D& a, const Pt3D& b) { return std::memcmp(&a, &b, sizeof(Pt3D)) == 0; }

// The boxes are compared as raw bytes and the screen edges by value, with no tolerance on either,
// so a kept result that differs by one rounding step fails. EXPECT rather than ASSERT lets one
// call report every edge that moved.
void ExpectSameExtents(const EntExtents& kept, const EntExtents& fresh) {
  EXPECT_TRUE(Same(kept.Min, fresh.Min)) << "model box min";
  EXPECT_TRUE(Same(kept.Max, fresh.Max)) << "model box max";
  EXPECT_TRUE(Same(kept.ViewMin, fresh.ViewMin)) << "view box min";
  EXPECT_TRUE(Same(kept.ViewMax, fresh.ViewMax)) << "view box max";
  EXPECT_EQ(kept.ScreenMinX, fresh.ScreenMinX);
  EXPECT_EQ(kept.ScreenMinY, fresh.ScreenMinY);
  EXPECT_EQ(kept.ScreenMaxX, fresh.ScreenMaxX);
  EXPECT_EQ(kept.ScreenMaxY, fresh.ScreenMaxY);
}

class KeptExtentsTest : public DisplayTest {
 protected:
  // The extents an entity of these points gets measured from nothing.
  EntExtents Fresh(const std::vector<Pt3D>& points) {
    // The entity is local, so nothing kept from an earlier step can reach the result. When no
    // extents come out, a default EntExtents is returned instead of following a null pointer.
    EntData e;
    e.AssignPoints(points.data(), static_cast<int>(points.size()));
    e.ComputeExtents(17);
    return e.Extents ? *e.Extents : EntExtents{};
  }
};

struct Step {
  const char* what;
  // A step that moves the entity's points must write them to points as well, because Fresh
  // measures from that vector and not from the entity.
  std::function<void(ViewClass& view, EntData& kept, std::vector<Pt3D>& points)> change;
};

// An entity whose view box is refreshed after every change (as the screen
// refresh after a view change does) has the extents one measured afresh has:
// what is kept across a pan or zoom is what would be worked out again.
TEST_F(KeptExtentsTest, RefreshedViewBoxesMatchFreshOnesThroughEveryChange) {
  std::vector<Pt3D> points = {{1.25, -3.5, 0.75}, {7.125, 2.0625, -4.5}};
  EntData* kept = Add(EntKind::kUnclassed, {points[0], points[1]});
  ViewClass other;
  ViewClass* const own = &view_;
  const double inf = std::numeric_limits<double>::infinity();
  const Step steps[] = {
      {"panned", [](ViewClass& v, EntData&, std::vector<Pt3D>&) {
         v.windowMin = v.windowMin + Pt3D{0.37, -1.1, 0};
         v.windowMax = v.windowMax + Pt3D{0.37, -1.1, 0};
       }},
      {"zoomed", [](ViewClass& v, EntData&, std::vector<Pt3D>&) {
         v.windowMin = {-3.3, -2.9, 0};
         v.windowMax = {4.1, 3.7, 0};
       }},
      {"screen rectangle moved", [](ViewClass& v, EntData&, std::vector<Pt3D>&) {
         v.screenLeft = 15;
         v.screenRight = 415;
         v.screenBottom = 333;
       }},
      {"turned", [](ViewClass& v, EntData&, std::vector<Pt3D>&) { v.eye = {10, 7, 5}; }},
      {"up changed alone", [](ViewClass& v, EntData&, std::vector<Pt3D>&) { v.up = {0, 0, 1}; }},
      {"target moved", [](ViewClass& v, EntData&, std::vector<Pt3D>&) { v.target = {0.5, 0.25, -1}; }},
      {"panned after the turn", [](ViewClass& v, EntData&, std::vector<Pt3D>&) {
         v.windowMin = v.windowMin + Pt3D{-2, 0.5, 0};
         v.windowMax = v.windowMax + Pt3D{-2, 0.5, 0};
       }},
      {"in perspective", [](ViewClass& v, EntData&, std::vector<Pt3D>&) { v.perspective = 1; }},
      {"flat again", [](ViewClass& v, EntData&, std::vector<Pt3D>&) { v.perspective = 0; }},
      {"points moved and measured", [](ViewClass&, EntData& e, std::vector<Pt3D>& p) {
         p = {{-4, 4, 4}, {2, -1, 9}, {0.1, 0.2, 0.3}};
         e.AssignPoints(p.data(), static_cast<int>(p.size()));
         e.ComputeExtents(17);
       }},
      {"tight bounds of a pick written over the box", [](ViewClass&, EntData& e, std::vector<Pt3D>&) {
         // A rectangle around the box's middle: the box is partly inside,
         // so the pick measures the points themselves into the view box.
         const EntExtents& x = *e.Extents;
         const double cx = (x.ViewMin.x + x.ViewMax.x) / 2, cy = (x.ViewMin.y + x.ViewMax.y) / 2;
         const double rect[4] = {cx - 0.1, cy - 0.1, cx + 0.1, cy + 0.1};
         PickExtents(&e, rect);
       }},
      {"the same camera in a copy of the view", [&](ViewClass& v, EntData&, std::vector<Pt3D>&) {
         // The camera is copied and only the window is shifted by (1, 1), so the current view is a
         // different object with the same eye, target and up. other lives outside the table
         // because later steps still use it through gCurView.
         other = v;
         other.windowMin = other.windowMin + Pt3D{1, 1, 0};
         other.windowMax = other.windowMax + Pt3D{1, 1, 0};
         gCurView = &other;
       }},
      {"the copy turned", [&](ViewClass&, EntData&, std::vector<Pt3D>&) { other.eye = {-3, 8, 2}; }},
      {"back in the window's own view", [&](ViewClass&, EntData&, std::vector<Pt3D>&) { gCurView = own; }},
      {"points without bounds", [&](ViewClass&, EntData& e, std::vector<Pt3D>& p) {
         p = {{-inf, 0, 0}, {1, 1, 1}};
         e.AssignPoints(p.data(), static_cast<int>(p.size()));
         e.ComputeExtents(17);
       }},
      {"panned over points without bounds", [](ViewClass& v, EntData&, std::vector<Pt3D>&) {
         v.windowMin = v.windowMin + Pt3D{3, 3, 0};
         v.windowMax = v.windowMax + Pt3D{3, 3, 0};
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The view is taken from gCurView before the step runs; a step that switches the pointer takes
    // effect on the measuring below.
    step.change(*gCurView, *kept, points);
    kept->ComputeExtents(28);
    ASSERT_NE(kept->Extents, nullptr);
    ExpectSameExtents(*kept->Extents, Fresh(points));
  }
}

}  // namespace
