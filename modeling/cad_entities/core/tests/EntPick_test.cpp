/*
 * Tests how a pick rectangle is matched against an entity: by points, by segments, by display
 * list, by its extents and by the facets of a mesh, and which entities the filter lets through.
 * The functions that report a hit in detail take a request and a rectangle in view-plane
 * coordinates and fill a PickRecord with a kind, indices and points. Geometry tests run in the
 * display fixture's top view unless Oblique turns the camera. Filter tests compare answers given
 * inside a PickFilterPass with those given outside one, and swap the layer table and selection set
 * through globals that are put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "display/view/ColorPalette.h"
#include "math/FaceList.h"

namespace {

// The top view of DisplayTest: view-plane coordinates are the model's x and
// y, so rectangles below are written in model units.
class PickTest : public DisplayTest {
 protected:
  EntData* Points(std::initializer_list<Pt3D> points) { return Add(EntKind::kPoint, points); }
  void Display(EntData* e, std::vector<Pt3D> points, std::int16_t kind) {
    e->AssignDisplayPoints(points.data(), kind, static_cast<int>(points.size()));
  }
  void Oblique() {
    view_.eye = {10, 7, 5};
    view_.up = {0, 0, 1};
  }
};

struct PointCase {
  const char* what;
  // Left, bottom, right, top, as in the other rectangles here; kPickLeft and its companions name
  // the same places.
  double rect[4];
  std::uint8_t allHits;
  std::int16_t hit;
  std::vector<std::int32_t> hits;
};

class PickPointsTable : public PickTest, public ::testing::WithParamInterface<PointCase> {};

// Points (1,1), (2,1), (3,1).
TEST_P(PickPointsTable, StrictlyInsideAndStopsAtTheFirstUnlessAllHits) {
  const PointCase& c = GetParam();
  EntData* e = Points({{1, 1, 0}, {2, 1, 0}, {3, 1, 0}});
  SelectRequest request;
  request.AllHits = c.allHits;
  PickRecord record;
  EXPECT_EQ(PickEntPoints(e, &request, c.rect, &record), c.hit) << c.what;
  EXPECT_EQ(std::vector<std::int32_t>(record.Hits.begin(), record.Hits.begin() + record.HitCount), c.hits) << c.what;
  if (c.hit) {
    EXPECT_EQ(record.Kind, 1) << c.what;
    EXPECT_EQ(record.Entity, e) << c.what;
    EXPECT_EQ(record.HitPoints[0].x, c.hits[0] + 1) << c.what;
  }
}

// Points on an edge do not count: the rectangle from x = 2 to 2.5 leaves out the point at 2, and
// the one with its top at 1 leaves out all points at y = 1. With AllHits at 0 the search over all
// three ends with index 0 alone.
INSTANTIATE_TEST_SUITE_P(Cases, PickPointsTable,
                         ::testing::Values(PointCase{"around the middle point", {1.5, 0.5, 2.5, 1.5}, 0, 1, {1}},
                                           PointCase{"a point on the left edge", {2, 0.5, 2.5, 1.5}, 0, 0, {}},
                                           PointCase{"a point on the top edge", {1.5, 0, 2.5, 1}, 0, 0, {}},
                                           PointCase{"all three, first only", {0, 0, 4, 2}, 0, 1, {0}},
                                           PointCase{"all three, all hits", {0, 0, 4, 2}, 1, 1, {0, 1, 2}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PickTest, OnlyTheFirstTenHitsKeepTheirPoints) {
  std::vector<Pt3D> pts;
  for (int i = 0; i < 25; ++i) pts.push_back({0.1 * i, 0, 0});
  EntData* e = Points({});
  e->AssignPoints(pts.data(), static_cast<int>(pts.size()));
  SelectRequest request;
  request.AllHits = 1;
  const double rect[4] = {-1, -1, 5, 1};
  PickRecord record;
  record.HitPoints[0] = {7, 7, 7};
  ASSERT_EQ(PickEntPoints(e, &request, rect, &record), 1);
  ASSERT_EQ(record.HitCount, 25) << "the hit array grows as the hits come";
  EXPECT_GE(record.HitCapacity(), 25);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(record.Hits[static_cast<std::size_t>(i)], i);
  for (int i = 0; i < PickRecord::kHitPoints; ++i) EXPECT_DOUBLE_EQ(record.HitPoints[i].x, 0.1 * i);
}

struct SegmentCase {
  const char* what;
  Pt3D a, b;
  double rect[4];
  std::uint8_t hit;
  // The expected parameter along a to b, 0 at a and 1 at b. For a segment from x = 0 to 4 and a
  // rectangle from 1 to 2, the part inside runs from 0.25 to 0.5 and t is 0.375; with the
  // rectangle from 3 to 6 it runs from 0.75 to the end at 1 and t is 0.875. A segment without
  // length gives 0.
  double t;
};

class PickSegmentTable : public PickTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(PickSegmentTable, TheMiddleOfThePartInside) {
  const SegmentCase& c = GetParam();
  double t = -1;
  EXPECT_EQ(PickSegment(c.a, c.b, c.rect, &t), c.hit) << c.what;
  if (c.hit) {
    EXPECT_NEAR(t, c.t, 1e-12) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickSegmentTable,
    ::testing::Values(SegmentCase{"crossing the middle", {0, 0, 0}, {4, 0, 0}, {1, -1, 2, 1}, 1, 0.375},
                      SegmentCase{"wholly inside", {0, 0, 0}, {4, 0, 0}, {-1, -1, 5, 1}, 1, 0.5},
                      SegmentCase{"an end inside", {0, 0, 0}, {4, 0, 0}, {3, -1, 6, 1}, 1, 0.875},
                      SegmentCase{"along the edge", {0, 1, 0}, {4, 1, 0}, {1, -1, 2, 1}, 1, 0.375},
                      SegmentCase{"passing beside", {0, 2, 0}, {4, 2, 0}, {1, -1, 2, 1}, 0, 0},
                      SegmentCase{"a point segment inside", {1.5, 0, 0}, {1.5, 0, 0}, {1, -1, 2, 1}, 1, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PickTest, SegmentsOfSeparateLinePairsSkipTheGaps) {
  EntData* e = Add(EntKind::kLine, {{0, 0, 0}, {1, 0, 0}, {1, 5, 0}, {2, 5, 0}});
  const double gap[4] = {0.5, 2, 1.5, 3};  // on the join from point 1 to 2
  SelectRequest request;
  PickRecord record;
  EXPECT_EQ(PickEntSegments(e, &request, gap, &record), 1) << "a polyline joins every point";
  e->Header.SetSubType(2);
  PickRecord pairs;
  EXPECT_EQ(PickEntSegments(e, &request, gap, &pairs), 0) << "subtype 2 lines are separate pairs";
  // These belong to the first call. A segment hit stores -1 where a point hit stores the point's
  // index, and kind 2 instead of 1. The join runs up x = 1 and lies inside from y = 2 to 3, so its
  // middle is (1, 2.5).
  EXPECT_EQ(record.Hits[0], -1);
  EXPECT_EQ(record.Kind, 2);
  EXPECT_DOUBLE_EQ(record.HitPoints[0].x, 1);
  EXPECT_DOUBLE_EQ(record.HitPoints[0].y, 2.5);
}

struct DisplayListCase {
  const char* what;
  std::vector<Pt3D> points;
  // Kind 1 is one polyline through all points and kind 6 is separate pairs. Kind 5 packs several
  // polylines: the first point's x is how many there are, and each polyline opens with a point
  // whose x is its number of points.
  std::int16_t kind;
  std::int16_t hit;
  double hitX;
};

class PickDisplayTable : public PickTest, public ::testing::WithParamInterface<DisplayListCase> {};

// The rectangle lies over x = 5 around y = 0.
TEST_P(PickDisplayTable, ByTheKindOfTheDisplayList) {
  const DisplayListCase& c = GetParam();
  // The entity's own point lies far from the rectangle, so a hit can come from the display points
  // alone.
  EntData* e = Add(EntKind::kSpline, {{100, 100, 0}});
  Display(e, c.points, c.kind);
  const double rect[4] = {4.5, -0.5, 5.5, 0.5};
  SelectRequest request;
  PickRecord record;
  EXPECT_EQ(PickEntDisplayPoints(e, &request, rect, &record), c.hit) << c.what;
  if (c.hit) {
    EXPECT_NEAR(record.HitPoints[0].x, c.hitX, 1e-6) << c.what;
  }
  EXPECT_EQ(e->NumDispPts, static_cast<std::int32_t>(c.points.size())) << "the entity's points are left as they were";
}

constexpr double kHuge = 1e9;

// In the second pairs case, the pair from 4.8 to 9 is inside from 4.8 to 5.5, with its middle at
// 5.15. The two-polyline list reads 2, then a count of 2 with two points at y = 3, then a count of
// 2 with the line up x = 5 that is hit. A count larger than the list uses the points that are
// left; a negative one or not-a-number gives no hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickDisplayTable,
    ::testing::Values(
        DisplayListCase{"one polyline", {{0, 0, 0}, {10, 0, 0}}, 1, 1, 5},
        DisplayListCase{"pairs leave the join out", {{0, 0, 0}, {4, 0, 0}, {6, 0, 0}, {9, 0, 0}}, 6, 0, 0},
        DisplayListCase{"pairs", {{0, 0, 0}, {4, 0, 0}, {4.8, 0, 0}, {9, 0, 0}}, 6, 1, 5.15},
        DisplayListCase{"second of two polylines",
                        {{2, 0, 0}, {2, 0, 0}, {0, 3, 0}, {1, 3, 0}, {2, 0, 0}, {5, -1, 0}, {5, 1, 0}},
                        5, 1, 5},
        DisplayListCase{"a polyline count beyond the points",
                        {{1, 0, 0}, {kHuge, 0, 0}, {0, 0, 0}, {10, 0, 0}}, 5, 1, 5},
        DisplayListCase{"a polyline count beyond the points, missing everything",
                        {{1, 0, 0}, {kHuge, 0, 0}, {0, 3, 0}, {10, 3, 0}}, 5, 0, 0},
        DisplayListCase{"a huge number of polylines", {{kHuge, 0, 0}, {1, 0, 0}, {0, 3, 0}}, 5, 0, 0},
        DisplayListCase{"a negative count", {{-4, 0, 0}, {3, 0, 0}, {0, 0, 0}, {10, 0, 0}}, 5, 0, 0},
        DisplayListCase{"a count that is no number",
                        {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, {0, 0, 0}, {10, 0, 0}}, 5, 0, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PickTest, ExtentsCornersOnTheEdgeAreInside) {
  EntData* e = Add(EntKind::kLine, {{0, 0, 0}, {5, 2, 0}});
  // The extents are tested with the edges included, in contrast to the points in PickEntPoints;
  // moving the right edge from 5 to 4.9 is enough to lose the entity. An entity whose extents fit
  // is recorded by PickEntity as kind 3.
  const double exact[4] = {0, 0, 5, 2};
  EXPECT_EQ(PickExtents(e, exact), 1);
  const double narrower[4] = {0, 0, 4.9, 2};
  EXPECT_EQ(PickExtents(e, narrower), 0);
  PickRecord record;
  SelectRequest request;
  EXPECT_EQ(PickEntity(&request, e, exact, &record), 1);
  EXPECT_EQ(record.Kind, 3);
  EXPECT_EQ(record.Entity, e);
}

// A diagonal through a cube's corners: its box reaches further on screen
// than the line itself.
TEST_F(PickTest, OffTheAxesTheTightExtentsAreTried) {
  EntData* e = Add(EntKind::kLine, {{0, 0, 0}, {4, 4, 4}});
  double rect[4];
  // Builds the rectangle around the projected ends of the line: a positive grow widens it on each
  // side, a negative one cuts into the line. Project writes its results over the points it is
  // given, so the ends are made anew on each call.
  auto around = [&](double grow) {
    Pt3D ends[2] = {{0, 0, 0}, {4, 4, 4}};
    ViewClass::Project(gCurView, 2, ends, 0);
    rect[kPickLeft] = std::min(ends[0].x, ends[1].x) - grow;
    rect[kPickRight] = std::max(ends[0].x, ends[1].x) + grow;
    rect[kPickBottom] = std::min(ends[0].y, ends[1].y) - grow;
    rect[kPickTop] = std::max(ends[0].y, ends[1].y) + grow;
  };
  around(-0.5);
  EXPECT_EQ(PickExtents(e, rect), 0) << "in an axis view a box partly inside is not taken";
  Oblique();
  // The camera has turned, so the extents are measured again before picking; those from before the
  // turn describe the top view.
  e->ComputeExtents(17);
  around(0.01);
  EXPECT_EQ(PickExtents(e, rect), 1) << "the line's own projection fits";
  around(-0.5);
  EXPECT_EQ(PickExtents(e, rect), 0);
}

TEST_F(PickTest, NearestOnSegmentIsTheFootUnderTheCentre) {
  const double rect[4] = {2, 2, 4, 4};
  Pt3D out;
  // The centre is (3, 3) and its foot (3, 0) lies outside the rectangle, so a result of 1 does not
  // mean that the segment is hit.
  EXPECT_EQ(PickNearestOnSegment(rect, {0, 0, 0}, {10, 0, 0}, &out), 1);
  EXPECT_NEAR(out.x, 3, 1e-12);
  EXPECT_NEAR(out.y, 0, 1e-12);
}

// Faces stacked along the viewing direction, each one triangle under the
// centre, as a solid's face list gives them.
const FaceListClass* gStack = nullptr;
// PickMesh gets its faces through this source, whatever the entity; setting gStack chooses them.
// Both are reset before the local face list goes away.
const FaceListClass* StackSource(EntData*) { return gStack; }

// A four-cornered facet (a square seen corner up, as a block's top in an
// oblique view) is hit on either of its two triangles, also beyond the
// extent of its first three corners.
TEST_F(PickTest, AFourCorneredFacetIsHitOnItsSecondTriangle) {
  FaceListClass square;
  const std::size_t at = square.AddFace(7, 4, 1, 1);
  square.AddVertexAt(at, 1, 2, 0);
  square.AddVertexAt(at, 0, 1, 0);
  square.AddVertexAt(at, 1, 0, 0);
  square.AddVertexAt(at, 2, 1, 0);
  square.AddNormalAt(at, 0, 0, 1);
  // The first three corners cover x from 0 to 1 only, and the fourth, at (2, 1), adds the half
  // from 1 to 2. All four share the single normal. A facet with three corners has -1 in the fourth
  // place, as in the stack test below.
  const int vertex[4] = {0, 1, 2, 3}, normal[4] = {0, 0, 0, 0};
  ASSERT_TRUE(square.AddFacetAt(at, vertex, normal));
  gStack = &square;
  SetPickFaceListSource(StackSource);
  EntData* solid = Add(EntKind::kSolid, {});
  struct Case {
    double x, y;
    std::int16_t hit;
  } const cases[] = {{0.5, 1, 1}, {1.5, 1, 1}, {1.9, 1, 1}, {1.9, 1.8, 0}, {2.5, 1, 0}};
  // The square holds the points with |x - 1| + |y - 1| up to 1. At (1.9, 1) that sum is 0.9 and
  // the second triangle is hit; (1.9, 1.8) gives 1.7, which is outside the square though inside
  // its bounding box.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const double rect[4] = {c.x - 0.01, c.y - 0.01, c.x + 0.01, c.y + 0.01};
    SelectRequest request;
    PickRecord record;
    EXPECT_EQ(PickMesh(solid, &request, rect, &record), c.hit);
  }
  SetPickFaceListSource(nullptr);
  gStack = nullptr;
}

TEST_F(PickTest, MeshHitsStopAtNinetyNineAndTheNearestComeFirst) {
  FaceListClass stack;
  for (int f = 0; f < 120; ++f) {
    const std::size_t at = stack.AddFace(f, 3, 1, 1);
    // 37 and 120 share no factor, so the 120 faces take the heights 0 to 1.19 once each, in mixed
    // order; hits left in the order of the faces would fail the check of falling z.
    const float z = static_cast<float>((f * 37) % 120) * 0.01f;
    stack.AddVertexAt(at, -1, -1, z);
    stack.AddVertexAt(at, 1, -1, z);
    stack.AddVertexAt(at, 0, 1, z);
    stack.AddNormalAt(at, 0, 0, 1);
    const int vertex[4] = {0, 1, 2, -1}, normal[4] = {0, 0, 0, -1};
    ASSERT_TRUE(stack.AddFacetAt(at, vertex, normal));
  }
  gStack = &stack;
  SetPickFaceListSource(StackSource);
  EntData* solid = Add(EntKind::kSolid, {});
  const double rect[4] = {-0.1, -0.1, 0.1, 0.1};
  SelectRequest request;
  PickRecord record;
  EXPECT_EQ(PickMesh(solid, &request, rect, &record), 1);
  SetPickFaceListSource(nullptr);
  gStack = nullptr;
  EXPECT_EQ(record.HitCount, 99);
  for (int i = 1; i < PickRecord::kHitPoints; ++i)
    EXPECT_GE(record.HitPoints[i - 1].z, record.HitPoints[i].z) << "the eye looks down from z = 10";
  // Faces 0 to 9 have heights 0, 0.37, 0.74, 1.11, 0.28, 0.65, 1.02, 0.19, 0.56 and 0.93, so face
  // 3 comes first. Face 94 is higher, at 1.18, but lies past the first ten, whose points are the
  // ones kept and sorted.
  EXPECT_NEAR(record.HitPoints[0].z, 1.11, 1e-6) << "the nearest among the first ten";
  for (int i = 0; i < PickRecord::kHitPoints; ++i) {
    const int face = record.Hits[static_cast<std::size_t>(i)];
    EXPECT_NEAR(record.HitPoints[i].z, ((face * 37) % 120) * 0.01, 1e-6) << "index and point move together";
  }
  PickRecord none;
  EXPECT_EQ(PickMesh(solid, &request, rect, &none), 0) << "no face list";
}

struct FilterCase {
  const char* what;
  int kind;
  std::uint8_t shown, member, locked;
  std::int16_t ignoreLock;
  std::uint8_t passes;
};

class PickFilterTable : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PickFilterTable, RefusesWhatTheRequestLeavesOut) {
  const FilterCase& c = GetParam();
  EntData e;
  e.Header.Kind = c.kind;
  e.Header.Shown = c.shown;
  e.Header.Member = c.member;
  e.Header.Locked = c.locked;
  SelectRequest request;
  request.KindFilter[EntKind::kCircle] = 0;
  EXPECT_EQ(PassesPickFilter(&e, request, c.ignoreLock), c.passes) << c.what;
}

// Each refusing case changes one thing from the passing line. Kinds 41 and -7 lie outside the
// filter's range and are refused; ignoring the lock lets a locked entity pass.
INSTANTIATE_TEST_SUITE_P(Cases, PickFilterTable,
                         ::testing::Values(FilterCase{"a line", EntKind::kLine, 1, 0, 0, 0, 1},
                                           FilterCase{"a kind left out", EntKind::kCircle, 1, 0, 0, 0, 0},
                                           FilterCase{"a kind past the filter", 41, 1, 0, 0, 0, 0},
                                           FilterCase{"a negative kind", -7, 1, 0, 0, 0, 0},
                                           FilterCase{"hidden", EntKind::kLine, 0, 0, 0, 0, 0},
                                           FilterCase{"a symbol's part", EntKind::kLine, 1, 1, 0, 0, 0},
                                           FilterCase{"locked", EntKind::kLine, 1, 0, 1, 0, 0},
                                           FilterCase{"locked, lock ignored", EntKind::kLine, 1, 0, 1, 1, 1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Layers that are plain, locked, not selectable and locked through their
// parent, and a mask of the selection set refusing one palette colour: a
// pass keeps answers, so it must answer as the filter does without one.
class PickFilterPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ColorPalette::Create();
    savedLayers_ = gLayers;
    savedSelect_ = gSelect;
    gLayers = &table_;
    gSelect = &set_;
    plain_ = table_.CreateLayer("Plain", kRootLayer, false);
    locked_ = table_.CreateLayer("Locked", kRootLayer, false);
    unselectable_ = table_.CreateLayer("Unselectable", kRootLayer, false);
    const LayerId parent = table_.CreateLayer("Parent", kRootLayer, false);
    child_ = table_.CreateLayer("Child", parent, false);
    table_.SetLayerLocked(locked_, true);
    table_.SetLayerSelectable(unselectable_, false);
    table_.SetLayerLocked(parent, true);
    // Two colours the palette finds at their own entries.
    std::vector<int> found;
    // The mask is set by palette index, while an entity carries a colour. An entry counts only
    // when looking up its colour leads back to the same index; otherwise switching off that index
    // might not refuse the colour.
    for (int i = 0; i < SelectRequest::kColors && found.size() < 2; ++i) {
      const ColorPalette::Entry* entry = ColorPalette::Get(i);
      if (entry && ColorPalette::FindColor(entry->color, -1, 0) == i) found.push_back(i);
    }
    ASSERT_EQ(found.size(), 2u);
    refused_ = ColorPalette::Get(found[0])->color;
    taken_ = ColorPalette::Get(found[1])->color;
    set_.Mask.ColorFilter[found[0]] = 0;
  }
  void TearDown() override {
    gLayers = savedLayers_;
    gSelect = savedSelect_;
    ColorPalette::Destroy();
  }
  static std::unique_ptr<EntData> Entity(LayerId layer, const RGBColor& color) {
    auto e = std::make_unique<EntData>();
    e->Header.Kind = EntKind::kLine;
    e->Header.LayerId = static_cast<std::int16_t>(layer);
    e->Header.Pen.Color = color;
    return e;
  }

  LayerClass table_{true, false};
  SelectSet set_;
  LayerClass* savedLayers_ = nullptr;
  SelectSet* savedSelect_ = nullptr;
  LayerId plain_ = 0, locked_ = 0, unselectable_ = 0, child_ = 0;
  RGBColor refused_, taken_;
};

TEST_F(PickFilterPassTest, AnswersAsTheFilterWithoutOne) {
  const LayerId missing = 999;
  const LayerId layers[] = {plain_, locked_, unselectable_, child_, missing};
  const RGBColor colors[] = {taken_, refused_};
  const SelectRequest request;
  struct Expected {
    LayerId layer;
    bool refusedColor;
    std::int16_t ignoreLock;
    std::uint8_t passes;
  };
  // A few answers stated outright, so that agreeing is not agreeing on 0.
  const Expected stated[] = {{plain_, false, 0, 1}, {plain_, true, 0, 0},   {locked_, false, 0, 0},
                             {locked_, false, 1, 1}, {unselectable_, false, 1, 0}, {child_, false, 0, 0},
                             {missing, false, 0, 1}};
  for (const Expected& x : stated) {
    const auto e = Entity(x.layer, x.refusedColor ? refused_ : taken_);
    EXPECT_EQ(PassesPickFilter(e.get(), request, x.ignoreLock), x.passes)
        << "layer " << x.layer << " of " << plain_ << "," << locked_ << "," << unselectable_ << "," << child_
        << " refused colour " << x.refusedColor << " ignoreLock " << x.ignoreLock;
  }
  std::vector<std::uint8_t> without;
  // Two rounds give 40 answers, 5 layers by 2 colours by 2 lock settings each time, in the order
  // the loops below ask again, so one running index pairs them. They must be gathered before the
  // pass begins.
  for (int round = 0; round < 2; ++round)
    for (LayerId layer : layers)
      for (const RGBColor& color : colors)
        for (std::int16_t ignoreLock : {0, 1}) {
          const auto e = Entity(layer, color);
          without.push_back(PassesPickFilter(e.get(), request, ignoreLock));
        }
  std::size_t i = 0;
  const PickFilterPass pass;
  for (int round = 0; round < 2; ++round) {
    // The second round is answered from what the first kept; an inner pass
    // ending leaves them.
    const PickFilterPass inner;
    for (LayerId layer : layers)
      for (const RGBColor& color : colors)
        for (std::int16_t ignoreLock : {0, 1}) {
          const auto e = Entity(layer, color);
          EXPECT_EQ(PassesPickFilter(e.get(), request, ignoreLock), without[i++])
              << "round " << round << " layer " << layer << " ignoreLock " << ignoreLock;
        }
  }
}

TEST_F(PickFilterPassTest, ANewPassOrAnotherTableAsksAgain) {
  const SelectRequest request;
  const auto e = Entity(locked_, taken_);
  {
    const PickFilterPass pass;
    EXPECT_EQ(PassesPickFilter(e.get(), request, 0), 0);
    LayerClass other(true, false);
    // The pass is still open and has already answered for this layer with 0, so the 1 shows that
    // its answers are tied to the table they came from.
    gLayers = &other;
    EXPECT_EQ(PassesPickFilter(e.get(), request, 0), 1) << "the other table has no such locked layer";
    gLayers = &table_;
  }
  table_.SetLayerLocked(locked_, false);
  const PickFilterPass pass;
  EXPECT_EQ(PassesPickFilter(e.get(), request, 0), 1) << "the layer was unlocked before this pass";
}

}  // namespace
