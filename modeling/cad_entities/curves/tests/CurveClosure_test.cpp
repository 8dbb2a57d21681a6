// Closure tests of curve sets: gaps either side of the meeting tolerances,
// open-end markers, the split into closed chains (with an open chain and
// nested loops among them) and the snapping of small gaps.
#include "cad_entities/curves/CurveClosure.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/curves/tests/curve_fixtures.h"

namespace {

using namespace curvetest;

zolList CurveClosureListOf(const std::vector<Owned>& owned) {
  zolList list;
  for (const Owned& e : owned) list.Add(e.get());
  return list;
}

// The four sides of the axis-aligned square from (x, y) with the side.
void AddSquare(std::vector<Owned>& out, double x, double y, double side) {
  const Pt3D c[4] = {{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}};
  for (int i = 0; i < 4; ++i) out.push_back(Line(c[i], c[(i + 1) % 4]));
}

Pt3D End(EntData* curve, bool atEnd) {
  Pt3D s, e;
  EXPECT_TRUE(CurveEnds(curve, &s, &e));
  return atEnd ? e : s;
}

class CurveClosureTest : public CurvePairTest {};

TEST_F(CurveClosureTest, ClosureAroundTheMeetingTolerances) {
  struct Case {
    const char* what;
    double gap;  // how far the second line's ends miss the first's
    short closed;
  };
  const Case cases[] = {
      {"exact", 0, 1},
      {"within 0.00004", 0.00004, 1},
      {"0.00006 apart", 0.00006, 0},
      {"0.005 apart", 0.005, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Owned> s;
    s.push_back(Line({0, 0, 0}, {5, 0, 0}));
    s.push_back(Line({5, c.gap, 0}, {0, c.gap, 0}));
    zolList list = CurveClosureListOf(s), out;
    EXPECT_EQ(CurveChain::CheckClosed(&list, &out, 1), c.closed);
    EXPECT_EQ(out.Count(), c.closed ? 2 : 0);
    EXPECT_EQ(CurveChain::Connect(&list, nullptr), c.closed);
    for (const Owned& e : s) EXPECT_EQ(e->ChainMark, c.closed ? 0 : 1);
  }
}

TEST_F(CurveClosureTest, SingleCurvesAndTheirOpenEndMarkers) {
  Owned circle = Circle({0, 0, 0}, 3);
  Owned arc = Arc({0, 0, 0}, 3, 0, 90);
  zolList one, markers;
  one.Add(circle.get());
  EXPECT_EQ(CurveChain::Connect(&one, &markers), 1);
  EXPECT_EQ(markers.Count(), 0);

  zolList open;
  open.Add(arc.get());
  EXPECT_EQ(CurveChain::CheckClosed(&open, nullptr, 0), 0);
  EXPECT_EQ(CurveChain::Connect(&open, &markers), 0);
  ASSERT_EQ(markers.Count(), 2);
  const Pt3D expected[2] = {{0, 3, 0}, {3, 0, 0}};  // the end first
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<EntData> marker(static_cast<EntData*>(markers.Get(i)));
    EXPECT_EQ(marker->Header.Kind, EntKind::kPoint);
    EXPECT_EQ(marker->Header.Pen.GetValue2(), kOpenEndMarkerStyle);
    ASSERT_EQ(marker->GetNumDefPoints(), 1);
    EXPECT_LT(Pt3DDistance(marker->Pts[0], expected[i]), 1e-9) << i;
  }
}

TEST_F(CurveClosureTest, AnLGivesMarkersAtItsTwoFreeEndsOnly) {
  std::vector<Owned> s;
  s.push_back(Line({0, 0, 0}, {4, 0, 0}));
  s.push_back(Line({4, 0, 0}, {4, 3, 0}));
  s.push_back(PointEntity({9, 9, 9}));  // neither curve nor group: ignored
  zolList list = CurveClosureListOf(s), markers;
  EXPECT_EQ(CurveChain::CollectOpenEnds(&list, &markers), 0);
  ASSERT_EQ(markers.Count(), 2);
  std::vector<Owned> owned;
  for (int i = 0; i < markers.Count(); ++i) owned.emplace_back(static_cast<EntData*>(markers.Get(i)));
  EXPECT_LT(Pt3DDistance(owned[0]->Pts[0], {0, 0, 0}), 1e-9);
  EXPECT_LT(Pt3DDistance(owned[1]->Pts[0], {4, 3, 0}), 1e-9);
}

TEST_F(CurveClosureTest, LooseSplittingSnapsATriangleShut) {
  for (short loose : {0, 1}) {
    SCOPED_TRACE(loose);
    std::vector<Owned> s;
    s.push_back(Line({0, 0, 0}, {4, 0, 0}));
    s.push_back(Line({4, 0, 0}, {0, 3, 0}));
    s.push_back(Line({0.005, 3, 0}, {0, 0, 0}));  // misses the corner by 0.005
    zolList list = CurveClosureListOf(s);
    EXPECT_EQ(CurveChain::CheckClosed(&list, nullptr, 0), 0);
    std::vector<zolList> chains;
    short count = -1;
    EXPECT_EQ(CurveChain::SplitClosedLoops(&list, &chains, &count, loose), loose ? 1 : 0);
    EXPECT_EQ(count, loose ? 1 : 0);
    if (loose) {
      EXPECT_EQ(chains[0].Count(), 3);
      EXPECT_EQ(CurveChain::CheckClosed(&list, nullptr, 0), 1);
      EXPECT_LT(Pt3DDistance(End(s[1].get(), true), End(s[2].get(), false)), 1e-12);
    }
    for (const Owned& e : s) EXPECT_EQ(e->ChainMark, loose ? 1 : 0);
  }
}

TEST_F(CurveClosureTest, AnOpenChainHoldsUpNoClosedLoop) {
  std::vector<Owned> s;
  // An open chain of three lines first, then three squares, two of them
  // nested, listed side by side.
  s.push_back(Line({50, 0, 0}, {51, 0, 0}));
  s.push_back(Line({51, 0, 0}, {52, 1, 0}));
  s.push_back(Line({52, 1, 0}, {53, 1, 0}));
  AddSquare(s, 0, 0, 10);
  AddSquare(s, 2, 2, 4);
  AddSquare(s, 20, 0, 5);
  s.push_back(PointEntity({1, 1, 0}));  // left out
  zolList list = CurveClosureListOf(s);
  std::vector<zolList> chains;
  short count = 0;
  EXPECT_EQ(CurveChain::SplitClosedLoops(&list, &chains, &count, 0), 3);
  ASSERT_GE(chains.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(chains[static_cast<std::size_t>(i)].Count(), 4) << i;
    EXPECT_EQ(CurveChain::CheckClosed(&chains[static_cast<std::size_t>(i)], nullptr, 0), 1) << i;
  }
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(s[i]->ChainMark, 0) << "open chain curve " << i;
  for (std::size_t i = 3; i < 15; ++i) EXPECT_EQ(s[i]->ChainMark, 1) << "square side " << i;
}

// Lines from A to B and from B to C, then a curve from C back to near A:
// the snap moves the curve's end exactly onto A; a through point with a
// slope point of its own takes the slope point along.
TEST_F(CurveClosureTest, SnappingMovesTheEndOfEachSplineForm) {
  const Pt3D a{0, 0, 0}, b{6, 0, 0}, c{6, 4, 0}, nearA{0.004, 0.003, 0};
  struct Case {
    const char* what;
    std::uint8_t subType;
    std::vector<Pt3D> points;
    int slope;  // index of the end's slope point, -1 none
  };
  const Case cases[] = {
      {"through points", BSplSubType::kThrough, {c, {3, 5, 0}, nearA}, -1},
      {"control points", BSplSubType::kControlPoints, {c, {4, 6, 0}, {1, 5, 0}, nearA}, -1},
      {"through points with slopes",
       BSplSubType::kThroughWithSlopes,
       {c, {3, 5, 0}, nearA, {6, 5, 0}, {2, 5, 0}, {-0.996, 0.003, 0}},
       5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<Owned> s;
    s.push_back(Line(b, c));
    s.push_back(Line(a, b));
    const bool slopes = k.subType == BSplSubType::kThroughWithSlopes;
    const int count = static_cast<int>(k.points.size());
    std::unique_ptr<BSplClass> curve(BSplClass::ConstructFromPoints(
        k.points.data(), slopes ? count / 2 : count, slopes ? BSplSubType::kThrough : k.subType));
    ASSERT_TRUE(curve);
    if (slopes) {
      curve->AssignPoints(k.points.data(), count);
      curve->Header.SetSubType(k.subType);
    }
    ASSERT_TRUE(curve->Regenerate());
    ASSERT_GT(Pt3DDistance(End(curve.get(), true), a), 0.004);
    const Pt3D slopeBefore = k.slope >= 0 ? curve->Pts[k.slope] : Pt3D{};
    s.push_back(std::move(curve));
    zolList ordered = CurveClosureListOf(s);
    EXPECT_EQ(CurveChain::SnapEnds(&ordered), 1);
    EXPECT_LT(Pt3DDistance(End(s[2].get(), true), a), 1e-6);
    EXPECT_LT(Pt3DDistance(End(s[2].get(), false), c), 1e-6);
    if (k.slope >= 0) {
      EXPECT_LT(Pt3DDistance(s[2]->Pts[k.slope], slopeBefore - nearA), 1e-12);
    }
  }
}

TEST_F(CurveClosureTest, SnappingLeavesGapsOfTheSnapSizeAndMixedListsAlone) {
  std::vector<Owned> s;
  s.push_back(Line({0, 0, 0}, {4, 0, 0}));
  s.push_back(Line({4, 0.02, 0}, {0, 0.02, 0}));
  zolList ordered = CurveClosureListOf(s);
  EXPECT_EQ(CurveChain::SnapEnds(&ordered), 0);
  s.push_back(PointEntity({0, 0, 0}));
  s[1]->Pts[0] = {4, 0.001, 0};
  zolList mixed = CurveClosureListOf(s);
  EXPECT_EQ(CurveChain::SnapEnds(&mixed), 0);
  EXPECT_EQ(s[1]->Pts[0].y, 0.001);
}

}  // namespace
