// Drawing views with exact hidden lines: the curves made for solids seen
// from standard views, their pens by style and by object, the abort, and
// the roads on which nothing is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "acis/tests/acis_fixture.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "drafting/LinePattern.h"
#include "hlm/d3ehl.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/HiddenLineScene.h"
#include "kernel/Interrupt.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/Warp.h"
#include "kernel/tests/upright_rounds.h"
#include "preferences/DisplayPrefs.h"

namespace {

constexpr short kHiddenPattern = 2;
constexpr double kHiddenWidth = 0.5;
const RGBColor kSourceColour{10, 20, 30};

kern::Body* Block(const kern::Pt& low, const kern::Pt& high) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Block(low, high, body).ok());
  return body.release();
}

// A tube: radius 3, height 10, with a hole of radius 1 along its axis.
kern::Body* Tube() {
  kern::BodyPtr tube, hole;
  EXPECT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 3, 1, 3, nullptr, tube).ok());
  EXPECT_TRUE(kern::CylinderCone({0, 0, -1}, {0, 0, 11}, 1, 1, 1, nullptr, hole).ok());
  EXPECT_TRUE(kern::Subtract(*hole, *tube).ok());
  return tube.release();
}

// A 10 x 10 x 10 box with its four upright edges rounded by radius 2.
kern::Body* FilletedBlock() { return zoltest::RoundedUprightBlock({0, 0, 0}, {10, 10, 10}, 2).release(); }

class DrawingViewHiddenLines : public acistest::AcisTest {
 protected:
  void SetUp() override {
    AcisTest::SetUp();
    previousStyles_ = gPenStyles;
    styles_ = std::make_unique<PenStyles>("");
    gPenStyles = styles_.get();
    previousHidden_ = LinePattern::HiddenIndex;
    LinePattern::HiddenIndex = kHiddenPattern;
    view_.hiddenLineKit = 1;
  }
  void TearDown() override {
    Clear();
    gPenStyles = previousStyles_;
    LinePattern::HiddenIndex = previousHidden_;
    SetHlmInterruptByteHook(nullptr);
    kern::SetInterruptCheck(previousCheck_);
    AcisTest::TearDown();
  }

  SolidClass* AddSolid(kern::Body* body) {
    SolidClass* solid = Bound(body);
    solid->Header.Pen.SetColor(kSourceColour);
    sources_.Add(solid);
    bodies_.push_back({body, body->Generation(), kern::Edges(*body).size()});
    return solid;
  }
  void Look(const Pt3D& eye, const Pt3D& target) {
    view_.eye = eye;
    view_.target = target;
  }
  short Compute(const std::uint8_t* styles, short perspective = 0) {
    return HLM_ComputeDrawingView(&view_, 1, kHiddenWidth, perspective, &sources_, &results_, styles, 0);
  }
  std::vector<EntData*> Curves() const {
    std::vector<EntData*> out;
    for (int i = 0; i < results_.Count(); ++i) out.push_back(static_cast<EntData*>(results_.Get(i)));
    return out;
  }
  // The number of curves per pen-style index.
  std::map<int, int> ByStyle() const {
    std::map<int, int> out;
    for (EntData* e : Curves()) ++out[e->Header.Pen.GetStyleIndex()];
    return out;
  }
  void Clear() {
    for (EntData* e : Curves()) delete e;
    results_.Clear();
  }
  // The live bodies of the sources are never changed by a run.
  void ExpectBodiesUnchanged() const {
    for (const auto& b : bodies_) {
      EXPECT_EQ(b.body->Generation(), b.generation);
      EXPECT_EQ(kern::Edges(*b.body).size(), b.edges);
    }
  }

  struct Live {
    kern::Body* body;
    std::uint64_t generation;
    std::size_t edges;
  };
  ViewClass view_;
  zolList sources_, results_;
  std::vector<Live> bodies_;
  kern::InterruptCheck previousCheck_ = kern::GetInterruptCheck();

 private:
  std::unique_ptr<PenStyles> styles_;
  PenStyles* previousStyles_ = nullptr;
  short previousHidden_ = -1;
};

TEST_F(DrawingViewHiddenLines, StatesFollowTheStyles) {
  struct Case {
    const char* name;
    std::function<kern::Body*()> make;
    Pt3D eye, target;
    std::uint8_t styles[5];
    std::map<int, int> byStyle;  // curves per style index (= state here)
  };
  const auto box = [] { return Block({1, 1, 1}, {11, 21, 31}); };
  const Case cases[] = {
      {"box: visible and hidden", box, {100, -80, 120}, {6, 11, 16}, {1, 2, 3, 4, 5}, {{1, 9}, {2, 3}}},
      {"box: visible only", box, {100, -80, 120}, {6, 11, 16}, {1, 0, 0, 0, 0}, {{1, 9}}},
      {"box: hidden only", box, {100, -80, 120}, {6, 11, 16}, {0, 2, 0, 0, 0}, {{2, 3}}},
      // Hidden full circles take their own style even without hidden edges.
      // Every hidden piece of the tube lies on a full circle or on a face
      // bounded by one; the two outer outlines are visible.
      {"tube: full circles", Tube, {0, -50, 20}, {0, 0, 5}, {1, 2, 3, 4, 5}, {{1, 3}, {3, 4}, {5, 2}}},
      {"tube: full circles, no hidden edges", Tube, {0, -50, 20}, {0, 0, 5}, {1, 0, 3, 4, 5},
       {{1, 3}, {3, 4}, {5, 2}}},
      {"tube: circles hidden as edges", Tube, {0, -50, 20}, {0, 0, 5}, {1, 2, 0, 4, 5}, {{1, 3}, {2, 4}, {5, 2}}},
      // Visible pieces of the four rounds' tangent edges take the tangent
      // style; hidden ones stay hidden edges.
      {"filleted block: tangent edges", FilletedBlock, {40, -30, 50}, {5, 5, 5}, {1, 2, 3, 4, 5},
       {{1, 13}, {2, 9}, {4, 4}, {5, 2}}},
      // Without the tangent style the smooth edges are left out.
      {"filleted block: tangent edges off", FilletedBlock, {40, -30, 50}, {5, 5, 5}, {1, 2, 3, 0, 5},
       {{1, 13}, {2, 5}, {5, 2}}},
      // Tangent edges styled like visible ones are not told apart, outlines
      // without a style have none: every visible piece, nothing hidden.
      {"filleted block: visible only", FilletedBlock, {40, -30, 50}, {5, 5, 5}, {255, 0, 0, 255, 0}, {{0, 19}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sources_.Clear();
    bodies_.clear();
    AddSolid(c.make());
    Look(c.eye, c.target);
    ASSERT_EQ(Compute(c.styles), 1);
    EXPECT_EQ(ByStyle(), c.byStyle);
    ExpectBodiesUnchanged();
    Clear();
  }
}

// The tube turned into splines (as a body read from NURBS faces is) draws
// the lines and circles the analytic tube draws, piece for piece.
TEST_F(DrawingViewHiddenLines, SplineEdgesThatRunStraightOrRoundAreDrawnAsLinesAndCircles) {
  const std::uint8_t styles[5] = {1, 2, 3, 4, 5};
  const auto kinds = [this] {
    std::map<int, int> out;
    for (EntData* e : Curves()) ++out[e->Header.Kind];
    return out;
  };
  for (const auto& [eye, target] : {std::pair<Pt3D, Pt3D>{{0, 0, 50}, {0, 0, 5}}, {{0, -50, 5}, {0, 0, 5}}}) {
    SCOPED_TRACE(eye.z);
    sources_.Clear();
    bodies_.clear();
    AddSolid(Tube());
    Look(eye, target);
    ASSERT_EQ(Compute(styles), 1);
    const std::map<int, int> analytic = kinds();
    Clear();
    std::unique_ptr<kern::Body> tube(Tube());
    kern::BodyPtr splines;
    ASSERT_TRUE(kern::Warp(*tube, {0, 0, 0}, {1, 1, 1}, splines).ok());
    sources_.Clear();
    bodies_.clear();
    AddSolid(splines.release());
    ASSERT_EQ(Compute(styles), 1);
    EXPECT_EQ(kinds(), analytic);
    EXPECT_EQ(kinds().count(EntKind::kKernelCurve), 0u);
    Clear();
  }
}

// A 10 x 10 block whose roof is two planes meeting along a ridge at x = 5,
// their normals' dot product the cosine given.
kern::Body* RidgeBlock(double cosine) {
  const double slope = std::tan(std::acos(cosine) / 2);
  const std::vector<kern::Pt> outline{{0, 0, 0}, {10, 0, 0}, {10, 0, 5}, {5, 0, 5 + 5 * slope}, {0, 0, 5}};
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Slab(outline, {0, 1, 0}, 10, 0, body).ok());
  return body.release();
}

TEST_F(DrawingViewHiddenLines, RidgeIsATangentEdgeOnlyAboveTheLimit) {
  const std::uint8_t styles[5] = {1, 2, 3, 4, 5};
  for (const auto& [cosine, tangent] : {std::pair{0.9995, 1}, {0.9985, 0}}) {
    SCOPED_TRACE(cosine);
    sources_.Clear();
    bodies_.clear();
    AddSolid(RidgeBlock(cosine));
    Look({-20, -30, 40}, {5, 5, 5});
    ASSERT_EQ(Compute(styles), 1);
    // The ridge only changes its class.
    std::map<int, int> byStyle = ByStyle();
    EXPECT_EQ(byStyle[4], tangent);
    EXPECT_EQ(byStyle[1] + byStyle[4], 12);
    Clear();
  }
}

TEST_F(DrawingViewHiddenLines, PensByObjectAndWithoutStyles) {
  AddSolid(Tube());
  Look({0, -50, 20}, {0, 0, 5});
  const std::uint8_t byObject[5] = {255, 255, 255, 255, 255};
  struct Case {
    const char* name;
    const std::uint8_t* styles;
    int sourcePen, hidden, circles, unstyled;
  };
  const Case cases[] = {
      // Three circle pieces and the two outer outlines in the source's pen;
      // two circle pieces and the hole's two outlines as full circles.
      {"by object", byObject, 5, 0, 4, 0},
      // No styles: visible and hidden edges by object, no full circles,
      // outlines without a style, hidden outlines left out.
      {"no styles", nullptr, 3, 2, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Compute(c.styles), 1);
    int sourcePen = 0, hidden = 0, circles = 0, unstyled = 0;
    for (EntData* e : Curves()) {
      const ::Pen& pen = e->Header.Pen;
      EXPECT_EQ(pen.GetStyleIndex(), 0);
      if (pen.GetPattern() == kHiddenPattern) {
        // Hidden pieces keep the body's colour; full circles also take the
        // hidden width.
        EXPECT_EQ(pen.GetColor(), kSourceColour);
        (std::abs(pen.GetWidth() - kHiddenWidth) < 1e-6 ? circles : hidden)++;
      } else if (pen.GetColor() == kSourceColour) {
        ++sourcePen;
      } else {
        ++unstyled;
      }
    }
    EXPECT_EQ(sourcePen, c.sourcePen);
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_EQ(circles, c.circles);
    EXPECT_EQ(unstyled, c.unstyled);
    Clear();
  }
}

TEST_F(DrawingViewHiddenLines, CurvesCarryTheirEdgesIdsAndHiddenOnesLieFlatInAxisViews) {
  SolidClass* solid = AddSolid(Block({1, 1, 1}, {11, 21, 31}));
  SolidClass* rear = AddSolid(Block({3, 40, 5}, {9, 50, 20}));
  std::vector<int> ids = EdgeIds(GetAcisEntity(solid));
  for (const int id : EdgeIds(GetAcisEntity(rear))) ids.push_back(id);
  // From the front: the front face's edges are seen, the edges along the
  // view are points, and the back face's edges lie under the front face's
  // and are not drawn. The block behind shows the edges of its front and
  // back faces hidden: nothing visible lies over them.
  Look({6, -100, 16}, {6, 11, 16});
  const std::uint8_t styles[5] = {1, 2, 0, 0, 0};
  ASSERT_EQ(Compute(styles), 1);
  EXPECT_EQ(ByStyle(), (std::map<int, int>{{1, 4}, {2, 8}}));
  EXPECT_EQ(Curves().size(), 12u);
  int reversed = 0;
  for (EntData* e : Curves()) {
    auto* curve = dynamic_cast<CurveClass*>(e);
    ASSERT_TRUE(curve);
    EXPECT_NE(std::find(ids.begin(), ids.end(), curve->edgeId), ids.end()) << curve->edgeId;
    ASSERT_TRUE(e->Pts && e->NumDefPts >= 2);
    // Visible lines stay on the front face; hidden ones are moved onto the
    // plane through the origin across the view.
    const double y = e->Header.Pen.GetStyleIndex() == 1 ? 1 : 0;
    EXPECT_NEAR(e->Pts[0].y, y, 1e-9);
    EXPECT_NEAR(e->Pts[1].y, y, 1e-9);
    // Each line runs the way its edge's curve runs, also for an edge the
    // body uses against its curve.
    const bool front = e->Header.Pen.GetStyleIndex() == 1;
    const kern::Ref edge = FindEdgeById(GetAcisEntity(front ? solid : rear), curve->edgeId, false);
    ASSERT_FALSE(edge.IsNull());
    reversed += kern::EdgeReversed(edge);
    double first = 0, last = 0;
    kern::Pt a, b;
    kern::EdgeParamRange(edge, first, last);
    kern::EdgePointAtParam(edge, first, a);
    kern::EdgePointAtParam(edge, last, b);
    EXPECT_NEAR(e->Pts[0].x, a.x, 1e-9);
    EXPECT_NEAR(e->Pts[0].z, a.z, 1e-9);
    EXPECT_NEAR(e->Pts[1].x, b.x, 1e-9);
    EXPECT_NEAR(e->Pts[1].z, b.z, 1e-9);
  }
  EXPECT_GT(reversed, 0);
  ExpectBodiesUnchanged();
}

TEST_F(DrawingViewHiddenLines, PerspectiveMovesEyeAndTargetToTheFramesCentre) {
  AddSolid(Block({-1, -1, -1}, {1, 1, 1}));
  const std::uint8_t styles[5] = {1, 2, 0, 0, 0};
  struct Case {
    const char* name;
    double centreX;
    short perspective;
    std::map<int, int> byStyle;
  };
  // Close up, the sides lie inside the front square; with the frame's
  // centre beside the box, the eye moves along and sees one side.
  const Case cases[] = {
      {"centred frame", 0, 1, {{1, 4}, {2, 8}}},
      {"frame beside the box", 5, 1, {{1, 7}, {2, 5}}},
      // Seen straight on, the back face's edges lie under the front face's.
      {"frame beside the box, parallel", 5, 0, {{1, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Look({0, 0, 3}, {0, 0, 0});
    view_.perspective = static_cast<std::uint8_t>(c.perspective);
    view_.windowMin = Pt3D(c.centreX - 4, -4, 0);
    view_.windowMax = Pt3D(c.centreX + 4, 4, 0);
    ASSERT_EQ(Compute(styles, c.perspective), 1);
    EXPECT_EQ(ByStyle(), c.byStyle);
    Clear();
  }
}

zolList* gWatched = nullptr;
int gNestedResult = 99;
ViewClass* gOtherView = nullptr;
zolList* gOtherSources = nullptr;

TEST_F(DrawingViewHiddenLines, StoppedOrRefusedRunsLeaveNothing) {
  AddSolid(Block({0, 0, 0}, {4, 5, 6}));
  Look({30, -20, 40}, {2, 2, 3});
  // An entity the caller had in the list stays; nothing is added to it.
  auto* mine = new SolidClass;
  results_.Add(mine);
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"interrupt byte raised", [] { SetHlmInterruptByteHook([]() -> std::uint8_t { return 1; }); }},
      {"user stopped the kernel work", [] {
         kern::SetInterruptCheck([] {
           globals->KernelInterrupt = kErrorInterrupted;
           return true;
         });
       }},
      {"stop left before the run is cleared, stop raised while curves are made",
       [] {
         // The byte rises once the first curve is in the list.
         SetHlmInterruptByteHook([]() -> std::uint8_t { return gWatched->Count() > 1 ? 1 : 0; });
       }},
      {"kit switch clear", [this] { view_.hiddenLineKit = 0; }},
      {"eye on the target", [this] { view_.eye = view_.target; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gWatched = &results_;
    c.arrange();
    EXPECT_EQ(Compute(nullptr), 0);
    ASSERT_EQ(results_.Count(), 1);
    EXPECT_EQ(results_.Get(0), mine);
    ExpectBodiesUnchanged();
    SetHlmInterruptByteHook(nullptr);
    kern::SetInterruptCheck(previousCheck_);
    globals->KernelInterrupt = 0;
    view_.hiddenLineKit = 1;
    Look({30, -20, 40}, {2, 2, 3});
  }
  results_.Clear();
  delete mine;
  // A stop left from earlier work does not stop a new run.
  globals->KernelInterrupt = kErrorInterrupted;
  EXPECT_EQ(Compute(nullptr), 1);
  EXPECT_GT(results_.Count(), 0);
}

TEST_F(DrawingViewHiddenLines, ARunAskedForDuringAnotherIsRefused) {
  AddSolid(Block({0, 0, 0}, {4, 5, 6}));
  Look({30, -20, 40}, {2, 2, 3});
  ViewClass other = view_;
  zolList otherResults;
  gOtherView = &other;
  gOtherSources = &sources_;
  gWatched = &otherResults;
  gNestedResult = 99;
  // The abort check redraws another view.
  SetHlmInterruptByteHook([]() -> std::uint8_t {
    if (gNestedResult == 99) {
      gNestedResult = 98;  // asked once only
      gNestedResult = HLM_ComputeDrawingView(gOtherView, 1, 0, 0, gOtherSources, gWatched, nullptr, 0);
    }
    return 0;
  });
  EXPECT_EQ(Compute(nullptr), 1);
  EXPECT_EQ(gNestedResult, 0);
  EXPECT_EQ(otherResults.Count(), 0);
  EXPECT_GT(results_.Count(), 0);
}

TEST_F(DrawingViewHiddenLines, NoBodiesGiveMinusOne) {
  const Pt3D points[2] = {{0, 0, 0}, {1, 0, 0}};
  auto* line = new LineClass(points, 2);
  list_.Append(line);
  for (const bool withLine : {false, true}) {
    sources_.Clear();
    if (withLine) sources_.Add(line);
    EXPECT_EQ(Compute(nullptr), -1);
    EXPECT_EQ(results_.Count(), 0);
  }
}

TEST(HlmCurveResolution, PreferenceRaisedToThree) {
  zolDisplayPrefsGroup* previous = gDisplayPrefs;
  gDisplayPrefs = nullptr;
  EXPECT_EQ(HLM_GetCurveResolution(), 3);
  zolDisplayPrefsGroup prefs;
  gDisplayPrefs = &prefs;
  for (const auto& [level, expected] : {std::pair{0, 3}, {2, 3}, {3, 3}, {5, 5}}) {
    zolDisplayPrefsGroup::KindRecord record;
    record.resolution = static_cast<std::int16_t>(level);
    prefs.SetRecord(1, record);
    EXPECT_EQ(HLM_GetCurveResolution(), expected) << level;
  }
  gDisplayPrefs = previous;
}

}  // namespace
