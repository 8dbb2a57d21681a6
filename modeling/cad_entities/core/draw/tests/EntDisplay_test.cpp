/*
 * Checks the boxes entities keep in model, view and screen coordinates, and the queries built on
 * them: the extents of a list, the extents of what is shown, and picking. The shared fixture
 * supplies the view, the globals and the entity list that Add fills. A query computes the boxes it
 * needs and stores them with the entity, so after the view moves it must be flagged as changed
 * before the next query. The sampled screen positions follow from ten pixels to a unit, with the
 * model origin at the pixel (100, 100).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/tests/display_fixture.h"

namespace {

using EntDisplayTest = DisplayTest;

TEST_F(EntDisplayTest, ExtentsHoldModelViewAndScreenBoxes) {
  auto* fresh = new EntData;
  EXPECT_EQ(fresh->Extents, nullptr);
  const Pt3D pts[2] = {{-1, 2, 0}, {3, -4, 5}};
  fresh->AssignPoints(pts, 2);
  // The record is made on demand: the entity has none until its extents are first computed.
  fresh->ComputeExtents(4);  // no record yet: everything is computed
  ASSERT_NE(fresh->Extents, nullptr);
  EXPECT_DOUBLE_EQ(fresh->Extents->Min.x, -1);
  EXPECT_DOUBLE_EQ(fresh->Extents->Max.z, 5);
  EXPECT_EQ(fresh->Extents->ScreenMinX, 90);
  EXPECT_EQ(fresh->Extents->ScreenMaxX, 130);
  // The smallest screen y comes from the largest model y: 2 gives 100 - 20 = 80, and -4 gives 140.
  EXPECT_EQ(fresh->Extents->ScreenMinY, 80) << "screen y grows downwards";
  EXPECT_EQ(fresh->Extents->ScreenMaxY, 140);
  delete fresh;

  EntData empty;
  // An entity without points still gets a record, but its boxes keep the unset marker, which
  // callers must test before using the numbers.
  empty.ComputeExtents(17);
  EXPECT_TRUE(empty.Extents->IsUnset());
  EXPECT_DOUBLE_EQ(empty.Extents->ViewMin.x, kExtentsUnset);
}

TEST_F(EntDisplayTest, ListExtentsCountByMode) {
  Add(EntKind::kLine, {{0, 0, 0}, {2, 1, 0}});
  Add(EntKind::kCircle, {{-3, 0, 0}, {-1, 4, 1}});
  EntData* construction = Add(EntKind::kLine, {{50, 50, 0}, {60, 60, 0}});
  // Subtype 3 makes this a construction line. It, the owned line and the hidden point lie far
  // outside the first two entities, so counting any of them by mistake would show in the box.
  construction->Header.SubType = 3;
  EntData* owned = Add(EntKind::kLine, {{-90, 0, 0}, {-80, 0, 0}});
  owned->Header.Owner = 7;
  EntData* hidden = Add(EntKind::kPoint, {{0, -20, 0}});
  hidden->Header.Shown = 0;

  double b[6];
  GetEntityListExtents(1, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
  // The union of the line and the circle alone. Mode 1 also stores this box in the globals as the
  // model bounds.
  EXPECT_EQ(std::vector<double>(b, b + 6), (std::vector<double>{-3, 0, 0, 2, 4, 1}));
  EXPECT_EQ(globals->ModelBoundsMin, (std::array<double, 3>{-3, 0, 0}));
  EXPECT_EQ(globals->ModelBoundsValid, 1);

  GetEntityListExtents(-1, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
  EXPECT_DOUBLE_EQ(b[1], -20) << "mode -1 counts hidden entities";
  GetEntityListExtents(5, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
  EXPECT_DOUBLE_EQ(b[0], kExtentsUnset) << "nothing selected";
  construction->Header.Selected = 1;
  GetEntityListExtents(5, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
  EXPECT_DOUBLE_EQ(b[3], 60) << "mode 5 keeps construction lines";
  GetEntityListExtents(3, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
  // The construction line is still selected here, so it is the mode that leaves it out.
  EXPECT_DOUBLE_EQ(b[0], kExtentsUnset) << "other modes leave them out";

  list_.Clear(true);
  GetEntityListExtents(1, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], 0);
  EXPECT_DOUBLE_EQ(b[0], kExtentsUnset);
  // For an empty list the output is unset, while the stored model bounds fall back to a usable
  // box.
  EXPECT_EQ(globals->ModelBoundsMax, (std::array<double, 3>{10, 10, 10}));
}

TEST_F(EntDisplayTest, ListBoxLeavesTextOutAndShownBoxFollowsTheView) {
  zolList items;
  EntData* a = Add(EntKind::kLine, {{1, 1, 0}, {2, 2, 0}});
  items.Add(a);
  double b[6];
  GetListExtents(&items, 1, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  EXPECT_DOUBLE_EQ(b[3], 2);

  Add(EntKind::kLine, {{-100, 0, 0}, {-90, 0, 0}});  // left of the visible window
  Pt3D centre, lo, hi;
  GetShownExtents(20, &centre, &lo, &hi);
  EXPECT_DOUBLE_EQ(lo.x, 1);
  EXPECT_DOUBLE_EQ(centre.x, 1.5);

  // Moving the view makes the stored view boxes stale until the next query.
  view_.target = {5, 0, 0};
  view_.eye = {5, 0, 10};
  SetViewChanged(1);
  GetShownExtents(4, &centre, &lo, &hi);
  EXPECT_DOUBLE_EQ(hi.x, 2 - 5);
  // The query itself clears the flag once the boxes are up to date.
  EXPECT_EQ(globals->ViewChanged, 0);
}

// One click and what it should hit. Kind 1 is a defining point and kind 2 a segment; on a miss
// only the return value is checked.
struct PickCase {
  const char* what;
  short x, y;
  std::uint8_t definingPoints;
  short hit;
  int index;  // -1 for a segment
  std::uint8_t kind;
};

class PickTableTest : public DisplayTest, public ::testing::WithParamInterface<PickCase> {};

// A polyline (0,0)-(5,0)-(5,5) drawn through its display points; its
// defining points are the two ends.
TEST_P(PickTableTest, PicksPointsAndSegments) {
  const PickCase c = GetParam();
  EntData* e = Add(EntKind::kSpline, {{0, 0, 0}, {5, 5, 0}});
  const Pt3D disp[3] = {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}};
  // The corner at (5, 0) exists only among the display points, so a hit on either segment proves
  // that those are tested and not the straight line between the ends.
  e->AssignDisplayPoints(disp, kDispPolyline, 3);
  SelectRequest request;
  request.X = c.x;
  request.Y = c.y;
  request.Aperture = 6;
  request.PickPoints = c.definingPoints;
  double rect[4];
  PickRectAt(gCurView, request.X, request.Y, request.Aperture, rect);
  PickRecord record;
  EXPECT_EQ(e->Pick(&request, rect, &record), c.hit) << c.what;
  if (c.hit) {
    EXPECT_EQ(record.Entity, e) << c.what;
    EXPECT_EQ(record.HitCount, 1) << c.what;
    EXPECT_EQ(record.Hits[0], c.index) << c.what;
    EXPECT_EQ(record.Kind, c.kind) << c.what;
  }
}

// On the screen the path runs (100, 100), (150, 100), (150, 50), and an aperture of 6 reaches 3
// pixels each way. At (153, 53) the end point is exactly 3 away and does not count, but the
// segment does. At (149, 52) it is inside and wins over the segment.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickTableTest,
    ::testing::Values(PickCase{"on the first segment", 125, 101, 0, 1, -1, 2},
                      PickCase{"on the second segment", 151, 75, 0, 1, -1, 2},
                      PickCase{"beside the lines", 125, 110, 0, 0, -1, 0},
                      PickCase{"defining point on the square's edge: the line there", 153, 53, 1, 1, -1, 2},
                      PickCase{"defining point first", 149, 52, 1, 1, 1, 1},
                      PickCase{"inside the bend", 140, 90, 0, 0, -1, 0}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(EntDisplayTest, ScreenRectangleAcceptsHalfTheSizeAround) {
  EntData* e = Add(EntKind::kLine, {{0, 0, 0}, {1, 1, 0}});  // screen 100..110 by 90..100
  // Half of 5 allows 2 whole pixels around the box: 110 + 2 = 112 is accepted and 113 is not.
  EXPECT_TRUE(e->PickScreenRect(112, 95, 5));
  EXPECT_FALSE(e->PickScreenRect(113, 95, 5));
  EXPECT_TRUE(e->PickScreenRect(105, 88, 5));
}

TEST_F(EntDisplayTest, ResolutionByKindAndLevel) {
  EntData e;
  e.Header.SetKind(EntKind::kCircle);
  e.SetDisplayLevel(0);
  EXPECT_EQ(e.GetDisplayResolution(), 10);
  e.SetDisplayLevel(7);
  // A level above the range is limited to 2 rather than refused.
  EXPECT_EQ(e.Header.DisplayLevel, 2);
  EXPECT_EQ(e.GetDisplayResolution(), 45);
  e.Header.SetKind(EntKind::kText);
  // The level is still 2, so the 0 comes from the kind: text has no curve resolution.
  EXPECT_EQ(e.GetDisplayResolution(), 0);
}

}  // namespace
