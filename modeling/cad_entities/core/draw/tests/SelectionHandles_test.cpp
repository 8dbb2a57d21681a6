/*
 * Checks where a selected entity gets its markers. GetSelectionHandlePoints returns 0, 1 or 2 and
 * fills in a start and an end, taken from defining points, display points or a centre depending on
 * kind, subtype and shape. Solids give 0 there and go through DrawKeyPointMarkers instead, which
 * reads a key point cache held on the entity. That cache comes from an installed builder, so the
 * last test has to install the builder before drawing and remove it afterwards.
 */
#include "cad_entities/core/draw/SelectionHandles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Memory.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SnapCache.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "drafting/PictClass.h"

namespace {

// One entity and the handles it should give. With a count of 1 the end is not looked at, and with
// 0 neither point is.
struct HandleCase {
  const char* name;
  int kind, subType;
  std::vector<Pt3D> defining, display;
  int count;
  Pt3D start, end;
};

TEST(SelectionHandlesTest, StartAndEndByKind) {
  const std::vector<Pt3D> four = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  // For surfaces, the x of display point 1 holds a count and the handles start at display point 2.
  // A count of 4 ends at point 3; a count of 6 would need point 5, but there are just five points,
  // 0 to 4, so the start alone remains. Counts too large for an integer or below one give the same
  // single handle.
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
    // Cases without display points leave the entity as it was built, which forces the handles to
    // come from the defining points.
    if (!c.display.empty()) e.AssignDisplayPoints(c.display.data(), 1, static_cast<int>(c.display.size()));
    Pt3D start, end;
    ASSERT_EQ(GetSelectionHandlePoints(&e, &start, &end), c.count) << c.name;
    // Comparing x is enough to tell the points apart, as the candidates within a case differ in x.
    if (c.count >= 1) {
      EXPECT_EQ(start.x, c.start.x) << c.name;
    }
    if (c.count == 2) {
      EXPECT_EQ(end.x, c.end.x) << c.name;
    }
  }
}

}  // namespace

namespace {

Pt3D Display(const EntData& e, int i) {
  Pt3D p;
  p.FromFloat(e.DispPts[i]);
  return p;
}

// A wrong count ends this helper but not the calling test, so the name is printed to tell which
// call failed.
void ExpectHandles(EntData* e, int count, const Pt3D& start, const Pt3D& end, const char* name) {
  Pt3D s, t;
  ASSERT_EQ(GetSelectionHandlePoints(e, &s, &t), count) << name;
  EXPECT_NEAR(Pt3DDistance(s, start), 0, 1e-6) << name;
  if (count == 2) {
    EXPECT_NEAR(Pt3DDistance(t, end), 0, 1e-6) << name;
  }
}

// Whole circles and ellipses show their centre and where the outline
// starts; arcs their two ends.
TEST(SelectionHandlesTest, WholeCirclesAndEllipsesShowTheirCentre) {
  std::unique_ptr<CircleClass> circle(CircleClass::ConstructCenterRadiusXY({1, 2, 0}, 3));
  ASSERT_TRUE(circle && circle->DispPts && circle->NumDispPts > 2);
  ExpectHandles(circle.get(), 2, {1, 2, 0}, Display(*circle, 0), "full circle");
  // An arc's display runs from its start to its end.
  circle->SetAngle(90);
  // A quarter of the circle around (1, 2) with radius 3, from (4, 2) to (1, 5). It is assigned by
  // hand so that the expected ends are known exactly.
  const Pt3D quarter[3] = {{4, 2, 0}, {3.1, 4.1, 0}, {1, 5, 0}};
  circle->AssignDisplayPoints(quarter, 1, 3);
  ExpectHandles(circle.get(), 2, quarter[0], quarter[2], "arc");

  EllipseClass ellipse({5, 0, 0}, {4, 0, 0}, {0, 0, 1}, 0.5, 0, 360, 2);
  ASSERT_TRUE(ellipse.DispPts && ellipse.NumDispPts > 2);
  ExpectHandles(&ellipse, 2, {5, 0, 0}, Display(ellipse, 0), "whole ellipse");
  // The angle alone does not say where the outline ends; Regenerate has to follow so that the
  // display points match the new sweep before they are compared.
  ellipse.SetEndAngle(180);
  ASSERT_TRUE(ellipse.Regenerate());
  ExpectHandles(&ellipse, 2, Display(ellipse, 0), Display(ellipse, ellipse.NumDispPts - 1), "half ellipse");
  ellipse.SetEndAngle(360);
  // From 0.5 to 360 is a sweep of 359.5 degrees. Although nearly closed, this is no whole ellipse,
  // so it shows its two ends and not its centre.
  ellipse.SetStartAngle(0.5);
  ASSERT_TRUE(ellipse.Regenerate());
  ExpectHandles(&ellipse, 2, Display(ellipse, 0), Display(ellipse, ellipse.NumDispPts - 1), "ellipse from 0.5");
}

TEST(SelectionHandlesTest, APicturePlacedByTwoCornersShowsTheSecond) {
  PictClass picture;
  const Pt3D corners[4] = {{0, 4, 0}, {6, 0, 0}, {0, 0, 0}, {6, 4, 0}};
  picture.AssignPoints(corners, 4);
  // When stretched, corner 1 determines the picture's size and gets a handle. At pixel size it
  // does not, and corner 0 is the single handle left.
  picture.Scaled = 1;
  ExpectHandles(&picture, 2, corners[0], corners[1], "stretched picture");
  picture.Scaled = 0;
  ExpectHandles(&picture, 1, corners[0], {}, "picture at its pixel size");
}

// Solids mark the key points the drafting assistant keeps for them; a
// cache is asked for only when the solid has none, and a damaged one
// gives nothing.
TEST(SelectionHandlesTest, SolidsMarkTheirCachedKeyPoints) {
  // Static so that the lambda can count without capturing; it tells a cache that was reused from
  // one that was built again.
  static int builds = 0;
  SetKeyPointCacheBuilder([](EntData* e) {
    ++builds;
    e->SnapCache = new SnapCacheRecord;
    e->SnapCache->count = 6;
    e->SnapCache->points = static_cast<Pt3D*>(MemAlloc(6 * static_cast<int>(sizeof(Pt3D)), kMemTagGeneral));
    const Pt3D groups[6] = {{1, 2, 0}, {0, 0, 0}, {3, 13, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    std::copy(groups, groups + 6, e->SnapCache->points);
  });
  EntData solid;
  solid.Header.SetKind(EntKind::kSolid);
  EXPECT_EQ(DrawKeyPointMarkers(&solid, 1), 3);
  // The second call finds the cache left on the solid by the first, so the result is the same and
  // builds stays at 1.
  EXPECT_EQ(DrawKeyPointMarkers(&solid, 1), 3);
  EXPECT_EQ(builds, 1);
  // The x of point 2 is the number of points in the group after it. With 3 the group fills entries
  // 3 to 5; with 9 it would need entries up to 11 of a cache of 6, so nothing is drawn.
  solid.SnapCache->points[2].x = 9;  // a group running past the cache
  EXPECT_EQ(DrawKeyPointMarkers(&solid, 1), 0);
  // The builder goes before the cache is dropped, so the last call has neither a cache nor a way
  // to get one and draws 0 markers.
  SetKeyPointCacheBuilder(nullptr);
  DropSnapCache(&solid);
  EXPECT_EQ(DrawKeyPointMarkers(&solid, 1), 0);
}

}  // namespace
