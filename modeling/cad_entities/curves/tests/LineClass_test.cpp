// Lines answer the curve operations exactly from their defining points: a
// single segment, an L-shaped polyline and a set of separate segments.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"

namespace {

constexpr double kLineClassTol = 1e-9;

void LineClassExpectPoint(const Pt3D& got, const Pt3D& want) {
  EXPECT_NEAR(got.x, want.x, kLineClassTol);
  EXPECT_NEAR(got.y, want.y, kLineClassTol);
  EXPECT_NEAR(got.z, want.z, kLineClassTol);
}

Xform3D Shift(const Pt3D& d) {
  Xform3D x;
  x.m[3][0] = d.x;
  x.m[3][1] = d.y;
  x.m[3][2] = d.z;
  return x;
}

std::unique_ptr<LineClass> MakeLine(std::uint8_t subType, std::vector<Pt3D> points) {
  std::unique_ptr<LineClass> line(LineClass::ConstructEmpty());
  line->Header.SetSubType(subType);
  line->AssignPoints(points.data(), static_cast<int>(points.size()));
  line->Regenerate();
  return line;
}

enum class Shape { kSegment, kPolyline, kSegmentSet, kCollapsed };

std::unique_ptr<LineClass> MakeShape(Shape shape) {
  switch (shape) {
    case Shape::kSegment:
      return MakeLine(LineSubType::kPolyline, {{0, 0, 0}, {10, 0, 0}});
    case Shape::kPolyline:  // 4 along x, then 3 along y
      return MakeLine(LineSubType::kPolyline, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}});
    case Shape::kSegmentSet:  // two unit segments with a gap of 10
      return MakeLine(LineSubType::kSegments, {{0, 0, 0}, {1, 0, 0}, {11, 0, 0}, {12, 0, 0}});
    case Shape::kCollapsed:
      return MakeLine(LineSubType::kPolyline, {{1, 1, 1}, {1, 1, 1}});
  }
  return nullptr;
}

// A current entity list for the operations that append their pieces.
class LineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    list_.DeleteAll();
    gEntList = saved_;
  }
  EntListClass list_;
  EntListClass* saved_ = nullptr;
};

TEST_F(LineTest, EvaluateWalksEverySegmentAndFillsBothOutputs) {
  struct Case {
    const char* name;
    Shape shape;
    double t;
    Pt3D point, tangent;
  } const cases[] = {
      {"segment middle", Shape::kSegment, 0.5, {5, 0, 0}, {1, 0, 0}},
      {"just inside the start", Shape::kSegment, 0.0005, {0.005, 0, 0}, {1, 0, 0}},
      {"just inside the end, not snapped", Shape::kSegment, 0.9995, {9.995, 0, 0}, {1, 0, 0}},
      {"end", Shape::kSegment, 1.0, {10, 0, 0}, {1, 0, 0}},
      {"polyline first leg", Shape::kPolyline, 0.5, {3.5, 0, 0}, {1, 0, 0}},
      {"polyline second leg", Shape::kPolyline, 6.0 / 7.0, {4, 2, 0}, {0, 1, 0}},
      {"segment set walks its gap", Shape::kSegmentSet, 0.75, {9, 0, 0}, {1, 0, 0}},
      {"zero length gives the first point", Shape::kCollapsed, 0.5, {1, 1, 1}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = MakeShape(c.shape);
    for (short mode : {0, 1, 2}) {
      Pt3D point{-99, -99, -99}, tangent{-99, -99, -99};
      ASSERT_EQ(line->Evaluate(mode, c.t, &point, &tangent), 1);
      LineClassExpectPoint(point, c.point);
      LineClassExpectPoint(tangent, c.tangent);
    }
  }
}

TEST_F(LineTest, LengthMeasuresTheRangeAndCountsOnlyTheSubtypesSegments) {
  struct Case {
    const char* name;
    Shape shape;
    double t0, t1, length;
  } const cases[] = {
      {"segment range", Shape::kSegment, 0.25, 0.75, 5},
      {"polyline whole", Shape::kPolyline, 0, 1, 7},
      {"polyline second half", Shape::kPolyline, 0.5, 1, 3.5},
      {"polyline range given backwards", Shape::kPolyline, 1, 0.5, 3.5},
      {"segment set: the pairs only", Shape::kSegmentSet, 0, 1, 2},
      {"segment set: range inside the gap", Shape::kSegmentSet, 0.25, 0.75, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(MakeShape(c.shape)->GetLength(c.t0, c.t1), c.length, kLineClassTol);
  }
  auto construction = MakeLine(LineSubType::kConstruction, {{0, 0, 0}, {3, 4, 0}, {9, 9, 9}});
  EXPECT_NEAR(construction->GetTotalLength(), 5, kLineClassTol);
}

TEST_F(LineTest, ClosestPointClampsOrExtendsTheFoot) {
  struct Case {
    const char* name;
    Shape shape;
    short mode;
    double paramIn;
    Pt3D point, foot;
    double param;
    short result;
  } const cases[] = {
      {"beyond the end, clamped", Shape::kSegment, 0, 0, {15, 1, 0}, {10, 0, 0}, 1, 0},
      {"beyond the end, unclamped", Shape::kSegment, 1, 0, {15, 1, 0}, {15, 0, 0}, 1.5, 0},
      {"before the start, unclamped", Shape::kSegment, 1, 0, {-5, 1, 0}, {-5, 0, 0}, -0.5, 1},
      {"-10 unclamps mode 0", Shape::kSegment, 0, -10.0, {-5, 1, 0}, {-5, 0, 0}, -0.5, 1},
      {"on the first leg", Shape::kPolyline, 0, 0, {2, 1, 0}, {2, 0, 0}, 2.0 / 7.0, 1},
      {"on the second leg", Shape::kPolyline, 0, 0, {5, 1.5, 0}, {4, 1.5, 0}, 5.5 / 7.0, 1},
      {"before a polyline, unclamped", Shape::kPolyline, 1, 0, {-2, -1, 0}, {-2, 0, 0}, -0.5, 1},
      {"segment set: segment parameter", Shape::kSegmentSet, 0, 0, {11.5, 1, 0}, {11.5, 0, 0}, 0.5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = MakeShape(c.shape);
    Pt3D foot;
    double param = c.paramIn;
    EXPECT_EQ(line->ClosestPoint(c.mode, c.point, &foot, nullptr, &param), c.result);
    LineClassExpectPoint(foot, c.foot);
    EXPECT_NEAR(param, c.param, kLineClassTol);
  }
}

TEST_F(LineTest, PointAtDistanceWalksAndStopsAtTheEnd) {
  auto line = MakeShape(Shape::kPolyline);
  Pt3D point, tangent;
  double param = -1;
  EXPECT_EQ(line->PointAtDistance(5, &point, &tangent, &param), 1);
  LineClassExpectPoint(point, {4, 1, 0});
  LineClassExpectPoint(tangent, {0, 1, 0});
  EXPECT_NEAR(param, 5.0 / 7.0, kLineClassTol);
  EXPECT_EQ(line->PointAtDistance(50, &point, &tangent, &param), 1);
  LineClassExpectPoint(point, {4, 3, 0});
  EXPECT_EQ(param, 1);
}

TEST_F(LineTest, BreakAtAVertexGivesTwoListedPiecesWithoutADoubledVertex) {
  auto line = MakeShape(Shape::kPolyline);
  const Pt3D corner{4, 0, 0};
  line->BreakAtPoint(0, 4.0 / 7.0, &corner);
  ASSERT_NE(gBreakPiece1, nullptr);
  ASSERT_NE(gBreakPiece2, nullptr);
  EXPECT_EQ(list_.Count(), 2);
  ASSERT_EQ(gBreakPiece1->NumDefPts, 2);
  ASSERT_EQ(gBreakPiece2->NumDefPts, 2);
  LineClassExpectPoint(gBreakPiece1->Pts[1], corner);
  LineClassExpectPoint(gBreakPiece2->Pts[0], corner);
  EXPECT_EQ(line->NumDefPts, 3);  // the broken line is left as it was

  // Within 0.0001 of an end nothing is made.
  line->BreakAtPoint(0, 0.99995, &corner);
  EXPECT_EQ(gBreakPiece1, nullptr);
  EXPECT_EQ(gBreakPiece2, nullptr);
  EXPECT_EQ(list_.Count(), 2);
}

TEST_F(LineTest, BreakWithoutAListMakesNeitherPiece) {
  auto line = MakeShape(Shape::kSegment);
  gEntList = nullptr;
  const Pt3D at{5, 0, 0};
  line->BreakAtPoint(0, 0.5, &at);
  gEntList = &list_;
  EXPECT_EQ(gBreakPiece1, nullptr);
  EXPECT_EQ(gBreakPiece2, nullptr);
  EXPECT_EQ(list_.Count(), 0);
}

TEST_F(LineTest, SplitAtPointsAddsThePiecesInOrder) {
  struct Case {
    const char* name;
    Shape shape;
    std::vector<Pt3D> at;
    std::vector<int> counts;
  } const cases[] = {
      {"segment at its own end: one piece", Shape::kSegment, {{10, 0, 0}}, {2}},
      {"segment at two points", Shape::kSegment, {{2, 0, 0}, {7, 0, 0}}, {2, 2, 2}},
      {"polyline at one point", Shape::kPolyline, {{2, 0, 0}}, {2, 3}},
      {"polyline at two points", Shape::kPolyline, {{2, 0, 0}, {4, 1, 0}}, {2, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = MakeShape(c.shape);
    zolList pieces;
    line->SplitAtPoints(c.at.data(), static_cast<short>(c.at.size()), &pieces);
    ASSERT_EQ(pieces.Count(), static_cast<int>(c.counts.size()));
    for (int i = 0; i < pieces.Count(); ++i) {
      auto* piece = static_cast<EntData*>(pieces.Get(i));
      EXPECT_EQ(piece->NumDefPts, c.counts[static_cast<std::size_t>(i)]);
      delete piece;
    }
  }
}

TEST_F(LineTest, OffsetKeepsCornersOnTheOffsetLines) {
  const Pt3D up{0, 0, 1};
  auto corner = MakeShape(Shape::kPolyline);
  std::unique_ptr<EntData> offset(corner->MakeOffset(0, 0, 0, 1, &up, nullptr));
  ASSERT_NE(offset, nullptr);
  ASSERT_EQ(offset->NumDefPts, 3);
  LineClassExpectPoint(offset->Pts[0], {0, 1, 0});
  LineClassExpectPoint(offset->Pts[1], {3, 1, 0});
  LineClassExpectPoint(offset->Pts[2], {3, 3, 0});

  auto straight = MakeLine(LineSubType::kPolyline, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  std::unique_ptr<EntData> shifted(straight->MakeOffset(0, 0, 0, 1, &up, nullptr));
  ASSERT_NE(shifted, nullptr);
  LineClassExpectPoint(shifted->Pts[1], {0, 1, 0});

  // Mode 1 takes the distance and the side from the pick point.
  const Pt3D pick{5, -2, 0};
  std::unique_ptr<EntData> picked(MakeShape(Shape::kSegment)->MakeOffset(1, 0, 0, 0, &up, &pick));
  ASSERT_NE(picked, nullptr);
  LineClassExpectPoint(picked->Pts[0], {0, -2, 0});
}

TEST_F(LineTest, ExtendMovesTheChosenEndToTheFoot) {
  auto line = MakeShape(Shape::kSegment);
  const Pt3D beside{14, 3, 0};
  EXPECT_EQ(line->ExtendToPoint(&beside, 2), 1);
  LineClassExpectPoint(line->Pts[1], {14, 0, 0});
  const Pt3D before{-2, 5, 0};
  EXPECT_EQ(line->ExtendToPoint(&before, 1), 1);
  LineClassExpectPoint(line->Pts[0], {-2, 0, 0});

  // Past the end of a polyline the last segment grows; beside an inner
  // segment the line is cut at the foot.
  auto polyline = MakeShape(Shape::kPolyline);
  const Pt3D above{4, 5, 0};
  EXPECT_EQ(polyline->ExtendToPoint(&above, 2), 1);
  ASSERT_EQ(polyline->NumDefPts, 3);
  LineClassExpectPoint(polyline->Pts[2], {4, 5, 0});
  auto cut = MakeShape(Shape::kPolyline);
  const Pt3D below{2, -1, 0};
  EXPECT_EQ(cut->ExtendToPoint(&below, 2), 1);
  ASSERT_EQ(cut->NumDefPts, 2);
  LineClassExpectPoint(cut->Pts[1], {2, 0, 0});
}

TEST_F(LineTest, MidpointLineKeepsItsCentre) {
  auto line = MakeLine(LineSubType::kMidpoint, {{-2, 0, 0}, {2, 2, 0}});
  ASSERT_EQ(line->NumDefPts, 3);
  EXPECT_EQ(line->GetNumDefPoints(), 2);
  LineClassExpectPoint(line->Pts[2], {0, 1, 0});

  // Dragging the first end mirrors the second about the centre.
  const std::int32_t first = 0;
  line->SetPointRefs(1, &first, 0);
  XformRequest move;
  move.xform = Shift(Pt3D{-1, 0, 0});
  line->Transform(move);
  LineClassExpectPoint(line->Pts[0], {-3, 0, 0});
  LineClassExpectPoint(line->Pts[1], {3, 2, 0});
  LineClassExpectPoint(line->Pts[2], {0, 1, 0});

  std::unique_ptr<EntData> copy(line->Copy(Shift(Pt3D{0, 0, 5})));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->NumDefPts, 3);
  LineClassExpectPoint(copy->Pts[2], {0, 1, 5});
}

TEST_F(LineTest, CreateRefusesCountsBeyondSixteenBits) {
  std::vector<Pt3D> many(40000);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = Pt3D{static_cast<double>(i), 0, 0};
  EXPECT_EQ(CreateLineEntity(many.data(), 40000), nullptr);
  EXPECT_EQ(list_.Count(), 0);
  LineClass* line = CreateLineEntity(many.data(), 3);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(list_.Count(), 1);
  EXPECT_EQ(line->Header.SubType, LineSubType::kPolyline);
}

TEST_F(LineTest, TheBuildingInterfaceMakesUnlistedPolylines) {
  const Pt3D points[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  EntData* out = nullptr;
  ASSERT_EQ(EntApi::NewLineFromPoints(points, 3, &out), EntApi::kDone);
  std::unique_ptr<EntData> line(out);
  ASSERT_NE(dynamic_cast<LineClass*>(line.get()), nullptr);
  EXPECT_EQ(line->Header.SubType, LineSubType::kPolyline);
  EXPECT_EQ(line->NumDefPts, 3);
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(EntApi::NewLineTwoPoints(&points[1], &points[1], &out), EntApi::kRefused) << "no length";
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(EntApi::NewLine(points, 1, &out), EntApi::kRefused);
}

// Angles are measured about the work plane's normal from its X axis (the
// world's while no work plane is set).
TEST_F(LineTest, AngleAndLengthEdits) {
  struct Case {
    const char* name;
    Pt3D end;
    double degrees;
  } const cases[] = {
      {"along x", {3, 0, 0}, 0}, {"along y", {0, 2, 0}, 90}, {"along -y", {0, -2, 0}, 270}, {"diagonal", {-1, -1, 0}, 225}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(MakeLine(LineSubType::kPolyline, {{0, 0, 0}, c.end})->GetAngle(), c.degrees, 1e-9);
  }
  auto line = MakeLine(LineSubType::kPolyline, {{1, 1, 0}, {4, 1, 0}});
  line->SetAngle(90);
  LineClassExpectPoint(line->Pts[1], {1, 4, 0});
  line->SetLength(5);
  LineClassExpectPoint(line->Pts[1], {1, 6, 0});
  // A midpoint line keeps its centre.
  auto midpoint = MakeLine(LineSubType::kMidpoint, {{-1, 0, 0}, {1, 0, 0}});
  midpoint->SetLength(6);
  LineClassExpectPoint(midpoint->Pts[0], {-3, 0, 0});
  LineClassExpectPoint(midpoint->Pts[1], {3, 0, 0});
  midpoint->SetAngle(90);
  LineClassExpectPoint(midpoint->Pts[0], {0, -3, 0});
  LineClassExpectPoint(midpoint->Pts[1], {0, 3, 0});
}

TEST_F(LineTest, ReversalTurnsEveryPointRound) {
  std::vector<Pt3D> many(5000);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = Pt3D{static_cast<double>(i), 0, 0};
  auto line = MakeLine(LineSubType::kPolyline, many);
  line->ReverseDirection();
  EXPECT_EQ(line->Pts[0].x, 4999);
  EXPECT_EQ(line->Pts[4999].x, 0);
  EXPECT_EQ(line->Pts[2500].x, 2499);
}

TEST_F(LineTest, ExtentsOfAConstructionLineCoverItsTwoPoints) {
  auto line = MakeLine(LineSubType::kConstruction, {{0, 0, 0}, {1, 2, 0}, {50, 50, 50}});
  Pt3D min{1e9, 1e9, 1e9}, max{-1e9, -1e9, -1e9};
  line->GetExtents(2, &min, &max);
  EXPECT_EQ(max.x, 1);
  EXPECT_EQ(max.z, 0);
}

TEST_F(LineTest, ProjectionFlattensAndKeepsTheSubtype) {
  auto line = MakeLine(LineSubType::kConstruction, {{0, 0, 3}, {4, 0, 7}});
  const Pt3D origin{0, 0, 0}, up{0, 0, 1};
  std::unique_ptr<EntData> flat(line->ProjectToPlane(&origin, &up, 0));
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->Header.SubType, LineSubType::kConstruction);
  LineClassExpectPoint(flat->Pts[1], {4, 0, 0});

  auto standing = MakeLine(LineSubType::kPolyline, {{2, 3, 1}, {2, 3, 6}});
  std::unique_ptr<EntData> foot(standing->ProjectToPlane(&origin, &up, 0));
  ASSERT_NE(foot, nullptr) << "a line standing on the plane projects to a point";
  EXPECT_EQ(foot->Header.Kind, EntKind::kPoint);
  LineClassExpectPoint(foot->Pts[0], {2, 3, 0});
}

}  // namespace
