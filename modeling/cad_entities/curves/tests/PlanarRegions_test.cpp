// Planar regions from closed chains: holes, islands, unions and apart
// loops, the rebuild when the curves move or are all gone, and the
// regions on faces.
#include "cad_entities/curves/PlanarRegions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "acis/AcisBinding.h"
#include "acis/FaceEvaluation.h"
#include "acis/TopologyIds.h"
#include "kernel/Measure.h"
#include "kernel/Transform.h"
#include "kernel/Topology.h"

namespace {

using namespace curvetest;

// Adds the four sides counterclockwise from the lower left corner. The modulo makes the last side
// end on c[0], so the loop closes exactly. Sides are appended, so several squares can share one
// vector and side k of the first square is entry k.
void PlanarRegionsAddSquare(std::vector<Owned>& out, double x, double y, double side) {
  const Pt3D c[4] = {{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}};
  for (int i = 0; i < 4; ++i) out.push_back(Line(c[i], c[(i + 1) % 4]));
}

// The list gets plain pointers while the vector stays the owner, so the vector has to outlive the
// list.
zolList PlanarRegionsListOf(const std::vector<Owned>& owned) {
  zolList list;
  for (const Owned& e : owned) list.Add(e.get());
  return list;
}

// A region without a body fails the expectation and gives 0. EXPECT is used since ASSERT cannot
// stand in a function that returns a value.
double PlanarRegionsAreaOf(ASurfClass& region) {
  double area = 0;
  EXPECT_TRUE(region.Body && kern::Area(*region.Body, 1e-6, area).ok());
  return area;
}

// Puts a list of its own in place of the document's entity list, so that a test can count what an
// operation leaves behind, and supplies an application context when there is none.
class PlanarRegionTest : public CurvePairTest {
 protected:
  void SetUp() override {
    CurvePairTest::SetUp();
    // A context that already exists is left alone. A non-null context_ then records that this
    // fixture set globals and must clear it again.
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
    previousList_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    // The global goes back to the earlier list before this one is emptied, and globals is cleared
    // after that, so the entities are deleted while a context is still set.
    gEntList = previousList_;
    list_.DeleteAll();
    if (context_) globals = nullptr;
  }

  std::unique_ptr<AppContext> context_;
  EntListClass list_;
  EntListClass* previousList_ = nullptr;
};

// Order takes the loose sides of one or more squares and builds one region. Nested loops alternate
// between material and hole whatever their order in the list, and overlapping or separate loops
// are added together.
TEST_F(PlanarRegionTest, NestedAndSideBySideLoopsMakeOneRegion) {
  struct Square {
    double x, y, side;
  };
  struct Case {
    const char* what;
    std::vector<Square> squares;
    double area;
  };
  // The areas follow from the sides: a hole leaves 100 - 16 = 84, an island in a hole 100 - 36 + 4
  // = 68, the overlap of 5 x 5 counts once in 100 + 100 - 25 = 175, and the separate squares give
  // 16 + 9 = 25.
  const Case cases[] = {
      {"one square", {{0, 0, 10}}, 100},
      {"a hole", {{0, 0, 10}, {3, 3, 4}}, 84},
      {"the hole listed first", {{3, 3, 4}, {0, 0, 10}}, 84},
      {"an island in the hole", {{0, 0, 10}, {2, 2, 6}, {4, 4, 2}}, 68},
      {"overlapping squares", {{0, 0, 10}, {5, 5, 10}}, 175},
      {"apart", {{0, 0, 4}, {10, 0, 3}}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Owned> curves;
    for (const Square& s : c.squares) PlanarRegionsAddSquare(curves, s.x, s.y, s.side);
    zolList list = PlanarRegionsListOf(curves);
    ASurfClass region;
    // Starts at -1, so the 0 checked below must have been written by the call.
    int outValue = -1;
    ASSERT_EQ(CurveChain::Order(&list, &region, &outValue, 0), 1);
    EXPECT_EQ(outValue, 0);
    EXPECT_EQ(region.Header.SubType, ASURF_PROFILE);
    EXPECT_NEAR(PlanarRegionsAreaOf(region), c.area, 1e-6 * c.area);
    // The normal may point up or down, so only its alignment with z is checked.
    EXPECT_NEAR(std::abs(region.XAxis.z), 1.0, 1e-9);
    EXPECT_EQ(list_.Count(), 0) << "the covers are not left in the document";
  }
}

// A region whose curves are swept and covered takes the cover of its whole
// outline at once; an outline the cover refuses (open, or loops crossing)
// goes the loop-by-loop way.
TEST_F(PlanarRegionTest, ASweptAndCoveredRegionIsCoveredByItsWholeOutline) {
  struct Case {
    const char* what;
    std::vector<std::array<double, 3>> squares;
    bool open;
    short answer;
    double area;
    bool wholeOutline;
  };
  const Case cases[] = {
      {"a hole", {{0, 0, 10}, {3, 3, 4}}, false, 1, 84, true},
      {"apart", {{0, 0, 4}, {10, 0, 3}}, false, 1, 25, true},
      {"open", {}, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Owned> curves;
    for (const auto& s : c.squares) PlanarRegionsAddSquare(curves, s[0], s[1], s[2]);
    if (c.open) {
      curves.push_back(Line({0, 0, 0}, {4, 0, 0}));
      curves.push_back(Line({4, 0, 0}, {4, 4, 0}));
    }
    zolList list = PlanarRegionsListOf(curves);
    ASurfClass region;
    // Set before Order is called, since the choice between the whole outline and the loop-by-loop
    // way is made there.
    region.Options[0] = SurfConstruction::kSweptAndCovered;
    ASSERT_EQ(CurveChain::Order(&list, &region, nullptr, 0), c.answer);
    if (!c.answer) {
      EXPECT_EQ(region.Body, nullptr);
      continue;
    }
    EXPECT_NEAR(PlanarRegionsAreaOf(region), c.area, 1e-6 * c.area);
    EXPECT_NEAR(std::abs(region.XAxis.z), 1.0, 1e-9);
    // The loop-by-loop way marks the region ASURF_PROFILE, as the test above shows, so any other
    // subtype tells that the whole outline was covered at once.
    EXPECT_EQ(region.Header.SubType != ASURF_PROFILE, c.wholeOutline) << "not built from covers merged";
    EXPECT_EQ(list_.Count(), 0);
  }
}

// Two lines forming an L enclose nothing. The refusal returns 0 and leaves the region without a
// body and without the profile subtype.
TEST_F(PlanarRegionTest, OpenCurvesMakeNoRegion) {
  std::vector<Owned> curves;
  curves.push_back(Line({0, 0, 0}, {4, 0, 0}));
  curves.push_back(Line({4, 0, 0}, {4, 4, 0}));
  zolList list = PlanarRegionsListOf(curves);
  ASurfClass region;
  EXPECT_EQ(CurveChain::Order(&list, &region, nullptr, 0), 0);
  EXPECT_EQ(region.Body, nullptr);
  EXPECT_NE(region.Header.SubType, ASURF_PROFILE);
}

// Regenerate rebuilds the region from its linked curves: first after they move, then after they
// are deleted, when the region marks itself deleted instead of failing.
TEST_F(PlanarRegionTest, RegionFollowsItsCurvesAndGoesWithThem) {
  std::vector<Owned> curves;
  PlanarRegionsAddSquare(curves, 0, 0, 10);
  ASurfClass region;
  zolList list = PlanarRegionsListOf(curves);
  ASSERT_EQ(CurveChain::Order(&list, &region, nullptr, 0), 1);
  // Makes each curve a parent of the region; the later Regenerate gets no list and has to reach
  // the curves through such links.
  for (const Owned& c : curves) LINK_AddLink(c.get(), &region, LINK_PROFILE, 0, LinkFlag::kDependency);

  // Widen the square to 20 x 10: the right side and its neighbours' ends move.
  curves[0]->Pts[1].x = 20;
  // Corners are stored twice, as the end of one side and the start of the next. (10, 0) and (10,
  // 10) therefore take two changes each; with one missing the outline would be open.
  curves[1]->Pts[0].x = 20;
  curves[1]->Pts[1].x = 20;
  curves[2]->Pts[0].x = 20;
  // The curves are regenerated before the region, so that it is rebuilt from sides that are up to
  // date.
  for (const Owned& c : curves) c->Regenerate();
  EXPECT_TRUE(region.Regenerate());
  EXPECT_NEAR(PlanarRegionsAreaOf(region), 200, 1e-4);
  EXPECT_EQ(region.Header.Deleted, 0);

  // The curves are only flagged and the objects live on, so the links can still be followed. With
  // all four flagged, Regenerate still returns true.
  for (const Owned& c : curves) c->Header.SetDeleted(1);
  EXPECT_TRUE(region.Regenerate());
  EXPECT_EQ(region.Header.Deleted, 1);
  // The links are taken off while both ends exist; the region and the curves are locals destroyed
  // at the end of the test.
  for (const Owned& c : curves) LINK_Unlink(c.get(), &region);
}

TEST_F(PlanarRegionTest, ARegionNotRebuiltFromCurvesKeepsItsBody) {
  std::vector<Owned> curves;
  PlanarRegionsAddSquare(curves, 0, 0, 10);
  ASurfClass region;
  zolList list = PlanarRegionsListOf(curves);
  ASSERT_EQ(CurveChain::Order(&list, &region, nullptr, 0), 1);
  for (const Owned& c : curves) LINK_AddLink(c.get(), &region, LINK_PROFILE, 0, LinkFlag::kDependency);
  // Set after the first build, so the region has a body to keep. Only one side is then moved,
  // which opens the outline; an area still at 100 shows that the curves were not used.
  region.Options[0] = SurfConstruction::kNotRebuilt;
  curves[0]->Pts[1].x = 20;
  EXPECT_TRUE(region.Regenerate());
  EXPECT_NEAR(PlanarRegionsAreaOf(region), 100, 1e-4);
  for (const Owned& c : curves) LINK_Unlink(c.get(), &region);
}

// A square drawn on the face of a 20 x 20 sheet in the xy plane; the sheet
// is then lifted, or stood up about the x axis, and the region follows.
TEST_F(PlanarRegionTest, ARegionDrawnOnAFaceFollowsTheFace) {
  struct Case {
    const char* what;
    kern::Xform move;
    Pt3D normal;  // the face's normal afterwards
  };
  kern::Xform lift;
  lift.t = {0, 0, 5};
  kern::Xform standUp;
  // A quarter turn about the x axis that takes (x, y, z) to (x, -z, y). The face normal (0, 0, 1)
  // becomes (0, -1, 0), the value expected in the second row.
  standUp.m = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
  const Case cases[] = {{"lifted", lift, {0, 0, 1}}, {"stood up", standUp, {0, -1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Owned> sides;
    PlanarRegionsAddSquare(sides, -10, -10, 20);
    zolList sideList = PlanarRegionsListOf(sides);
    ASurfClass sheet;
    ASSERT_EQ(CurveChain::Order(&sideList, &sheet, nullptr, 0), 1);
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Copy(*sheet.Body, body).ok());
    ASSERT_TRUE(ReplaceAcisEntity(&sheet, body.release(), 1));
    // Read after the body has been replaced, so that the id is taken from the body the sheet now
    // holds.
    const int faceId = GetTopologyId(kern::Faces(*sheet.Body).front());
    Pt3D point, normal;
    ASSERT_TRUE(EvaluateEntityFace(&sheet, faceId, 0, 0, &point, &normal));

    std::vector<Owned> curves;
    PlanarRegionsAddSquare(curves, 1, 1, 4);
    ASurfClass region;
    // The region is set up by hand and gets its first body from Regenerate. It carries the face id
    // in IntParams[0], the face normal in XAxis and one point as its origin, with the normal as it
    // was before the move.
    region.Header.SetSubType(ASURF_PROFILE);
    region.Options[0] = SurfConstruction::kDrawnOnFace;
    region.IntParams[0] = faceId;
    region.XAxis = normal;
    const Pt3D origin{0, 0, 0};
    region.AssignPoints(&origin, 1);
    // The sheet is a parent of the region in the same way as the curves, so Regenerate can reach
    // the face as well as the outline drawn on it.
    LINK_AddLink(&sheet, &region, LINK_PROFILE, 0, LinkFlag::kDependency);
    for (const Owned& k : curves) LINK_AddLink(k.get(), &region, LINK_PROFILE, 0, LinkFlag::kDependency);

    // Moves the sheet's body in place. The curves are still in the xy plane at this point;
    // bringing them along is left to Regenerate.
    ASSERT_TRUE(kern::Transform(*sheet.Body, c.move).ok());
    ASSERT_TRUE(region.Regenerate());
    // Lifting and turning keep lengths, so the 4 x 4 square still covers 16.
    EXPECT_NEAR(PlanarRegionsAreaOf(region), 16, 1e-4);
    EXPECT_LT(Pt3DDistance(region.XAxis, c.normal), 1e-9);
    // Point and normal are evaluated again on the moved face. The dot product below is then the
    // distance of a curve end from the new plane, and 0 shows that the curves themselves were
    // moved.
    Pt3D f, n;
    ASSERT_TRUE(EvaluateEntityFace(&sheet, faceId, 0, 0, &f, &n));
    for (const Owned& k : curves)
      for (int i = 0; i < 2; ++i) EXPECT_NEAR(Pt3DDot(k->Pts[i] - f, n), 0, 1e-9);
    for (const Owned& k : curves) LINK_Unlink(k.get(), &region);
    LINK_Unlink(&sheet, &region);
  }
}

TEST_F(PlanarRegionTest, CurvesInTheParametersOfAPlanarFaceMakeARegionOnIt) {
  // A 10 x 10 sheet in the xy plane; a square of parameter fractions on it.
  std::vector<Owned> sheetSides;
  PlanarRegionsAddSquare(sheetSides, 0, 0, 10);
  zolList sheetList = PlanarRegionsListOf(sheetSides);
  ASurfClass sheet;
  ASSERT_EQ(CurveChain::Order(&sheetList, &sheet, nullptr, 0), 1);
  ASSERT_EQ(IsPlanarSurfaceEntity(&sheet), 1);

  std::vector<Owned> uv;
  // The curves are given in fractions of the face's parameters: 0.2 to 0.7 on a 10 x 10 sheet runs
  // from 2 to 7, so the region is 5 x 5 and covers 25.
  PlanarRegionsAddSquare(uv, 0.2, 0.2, 0.5);
  zolList curves = PlanarRegionsListOf(uv), fitted;
  ASurfClass region;
  ASSERT_EQ(RegionFromCurvesOnFace(&sheet, &curves, &fitted, &region, 0), 1);
  EXPECT_EQ(fitted.Count(), 4);
  std::vector<Owned> made;
  // The four fitted curves are new entities in space, one for each parameter curve. The caller
  // owns them, so they are wrapped to be freed with the test.
  for (int i = 0; i < fitted.Count(); ++i) made.emplace_back(static_cast<EntData*>(fitted.Get(i)));
  EXPECT_NEAR(PlanarRegionsAreaOf(region), 25, 1e-4);
}

}  // namespace
