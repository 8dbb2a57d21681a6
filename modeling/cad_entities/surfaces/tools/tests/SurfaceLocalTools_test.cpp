// The tools of "SurfLocal:" run by scripted picks: each puts one new
// surface in place of the picked one (deleted) or hides it for a matched
// surface, in one undo step that takes it back; trimmed surfaces are
// refused where the tool cannot work on them.
#include "cad_entities/surfaces/tools/MatchSurfaceTool.h"
#include "cad_entities/surfaces/tools/SurfaceReplaceTools.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisPicks.h"
#include "ui/commands/StatusLine.h"
#include "acis/SurfaceOps.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SplineFaces.h"
#include "cad_entities/surfaces/nurbs/MatchSurfaces.h"
#include "cad_entities/surfaces/nurbs/tests/nurb_test_entities.h"
#include "cad_entities/surfaces/tools/SurfaceKnotCount.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "kernel/Discs.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "undo/UndoManager.h"

namespace {

std::deque<std::vector<PickRecord>> gLocalPicks;
std::deque<Pt3D> gPoints;

bool LocalScriptedPick(const SelectRequest& request) {
  if (gLocalPicks.empty()) {
    ToolChanged = 1;
    return false;
  }
  for (const PickRecord& record : gLocalPicks.front()) gSelect->AddRecord(record, request.SelectValue, 1);
  gLocalPicks.pop_front();
  return true;
}

bool ScriptedPoint(Pt3D points[2]) {
  if (gPoints.empty()) {
    ToolChanged = 1;
    return false;
  }
  points[0] = points[1] = gPoints.front();
  gPoints.pop_front();
  return true;
}

class LocalToolRuns : public SolidToolDocumentTest {
 protected:
  void SetUp() override {
    SolidToolDocumentTest::SetUp();
    InstallCurveKernelServices();
    InstallMatchSurfaceBuilder();
    gEntList->DeleteAll();
    gUndo->ClearAll();
    SetSurfacePickRunner(LocalScriptedPick);
    SetSurfacePointsRunner(ScriptedPoint);
  }
  void TearDown() override {
    SetSurfacePickRunner(nullptr);
    SetSurfacePointsRunner(nullptr);
    gLocalPicks.clear();
    gPoints.clear();
    ToolChanged = 0;
    SolidToolDocumentTest::TearDown();
  }
  static ASurfClass* Listed(const NurbSurfRec& net) {
    auto* surface = new ASurfClass;
    const NurbSurfData data = nurbtest::Data(net);
    EXPECT_EQ(NurbDataToSurfaceEntity(&data, surface), 1);
    gEntList->Append(surface);
    return surface;
  }
  // A bicubic by quadratic patch of 6 by 5 control points.
  static ASurfClass* Patch() {
    std::mt19937 rng(61);
    return Listed(nurbtest::RandomNet(rng, 3, 2, 6, 5, false));
  }
  static ASurfClass* Disc() {
    kern::BodyPtr disc;
    EXPECT_TRUE(kern::Disc({0, 0, 0}, {0, 0, 1}, 3, disc).ok());
    auto* surface = new ASurfClass;
    ReplaceAcisEntity(surface, disc.release(), 1);
    gEntList->Append(surface);
    return surface;
  }
  static std::vector<ASurfClass*> Live(std::uint8_t type) {
    std::vector<ASurfClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<ASurfClass*>(e->GetEnt()); s && !s->Header.Deleted && s->Header.SubType == type)
        out.push_back(s);
    return out;
  }
  // The one live surface of type 225 other than the source.
  static ASurfClass* Replacement(const EntData* source) {
    ASurfClass* found = nullptr;
    for (ASurfClass* s : Live(225))
      if (s != source) found = s;
    return found;
  }
  static double Area(const ASurfClass* s) {
    double area = 0;
    EXPECT_TRUE(s && s->Body && kern::Area(*s->Body, 1e-6, area).ok());
    return area;
  }
};

// Each way of adding knots deletes the patch and lists a refined one of the
// same shape in one undo step (deletion and the new surface); undo brings
// the patch back.
TEST_F(LocalToolRuns, AddedKnotsReplaceThePatchInOneStep) {
  struct Case {
    const char* name;
    std::int16_t way, intervals;
    Pt3D point;
    int uCount, vCount;
  };
  const Case cases[] = {
      {"4 intervals", 1, 4, {}, 9, 8},
      {"no intervals", 1, 0, {}, 7, 6},
      {"inside point", 2, 0, {0.5, 0.5, 0}, 7, 6},
  };
  const std::int16_t savedWay = gKnotOption, savedCount = gUniformKnotCount;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    gUndo->ClearAll();
    ASurfClass* patch = Patch();
    if (c.way == 2) {
      // The patch's point at the middle of its domain.
      Pt3D normal;
      ASSERT_TRUE(EvaluateSurfaceEntity(patch, 0.37, 0.61, &gPoints.emplace_back(), &normal, 0));
    }
    gKnotOption = c.way;
    gUniformKnotCount = c.intervals;
    gLocalPicks.push_back({zoltest::Pick(patch, 3, 0)});
    ToolChanged = 0;
    AddKnotSurfaceTool();
    ASSERT_EQ(gUndo->CountUndoGroups(), 1);
    EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), 2) << "the new surface and the deletion";
    EXPECT_TRUE(patch->Header.Deleted);
    ASurfClass* refined = Replacement(patch);
    ASSERT_NE(refined, nullptr);
    const NurbSurfRec after = nurbtest::Read(refined);
    EXPECT_EQ(after.UCount(), c.uCount);
    EXPECT_EQ(after.VCount(), c.vCount);
    nurbtest::ExpectSameShape(after, nurbtest::Read(patch), 1e-9);
    gUndo->PerformUndo(0);
    EXPECT_FALSE(patch->Header.Deleted);
    EXPECT_EQ(Replacement(patch), nullptr);
  }
  gKnotOption = savedWay;
  gUniformKnotCount = savedCount;
}

// A point on the patch's last v line adds one u knot only.
TEST_F(LocalToolRuns, AKnotAtAPointOnTheBoundaryGoesInOneDirection) {
  ASurfClass* patch = Patch();
  Pt3D point, normal;
  ASSERT_TRUE(EvaluateSurfaceEntity(patch, 0.37, 1.0, &point, &normal, 0));
  ASSERT_TRUE(InsertKnotAtPoint(patch, point));
  const NurbSurfRec after = nurbtest::Read(Replacement(patch));
  EXPECT_EQ(after.UCount(), 7);
  EXPECT_EQ(after.VCount(), 5);
}

// Elevate raises both degrees; a trimmed disc is refused with a message by
// Elevate and without one by Add Knot, and neither changes anything.
TEST_F(LocalToolRuns, ElevateRaisesTheDegreesAndTrimmedSurfacesAreRefused) {
  ASurfClass* patch = Patch();
  gLocalPicks.push_back({zoltest::Pick(patch, 3, 0)});
  ElevateSurfaceTool();
  ASSERT_EQ(gUndo->CountUndoGroups(), 1);
  EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), 2);
  const NurbSurfRec elevated = nurbtest::Read(Replacement(patch));
  EXPECT_EQ(elevated.u.degree, 4);
  EXPECT_EQ(elevated.v.degree, 3);

  gUndo->ClearAll();
  ASurfClass* disc = Disc();
  ASSERT_TRUE(IsSurfaceTrimmed(disc, nullptr));
  ToolChanged = 0;
  gLocalPicks.push_back({zoltest::Pick(disc, 3, 0)});
  ElevateSurfaceTool();
  EXPECT_EQ(boxes.size(), 1u) << "the refusal is told";
  EXPECT_FALSE(AddUniformKnots(disc, 4));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
  EXPECT_FALSE(disc->Header.Deleted);
}

// Untrim gives the disc's whole plane square; Rebuild makes a surface of a
// rectangle's edges with its area.
TEST_F(LocalToolRuns, UntrimAndRebuildReplaceTheSurface) {
  ASurfClass* disc = Disc();
  gLocalPicks.push_back({zoltest::Pick(disc, 3, 0)});
  UntrimSurfaceTool();
  ASSERT_EQ(gUndo->CountUndoGroups(), 1);
  EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), 2);
  ASurfClass* whole = Replacement(disc);
  ASSERT_NE(whole, nullptr);
  EXPECT_FALSE(IsSurfaceTrimmed(whole, nullptr));
  EXPECT_GT(Area(whole), 36 - 1e-6) << "at least the disc's square";
  EXPECT_TRUE(disc->Header.Deleted);
  gUndo->PerformUndo(0);
  EXPECT_FALSE(disc->Header.Deleted);

  gEntList->DeleteAll();
  gUndo->ClearAll();
  kern::BodyPtr wire, sheet;
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}, {0, 0, 0}}, wire).ok());
  ASSERT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  auto* rectangle = new ASurfClass;
  ReplaceAcisEntity(rectangle, sheet.release(), 1);
  gEntList->Append(rectangle);
  ToolChanged = 0;
  gLocalPicks.push_back({zoltest::Pick(rectangle, 3, 0)});
  RebuildSurfaceTool();
  ASurfClass* rebuilt = Replacement(rectangle);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NEAR(Area(rebuilt), 60, 1e-3);
  EXPECT_TRUE(rectangle->Header.Deleted);
}

// Two bicubic patches meeting at x = 0, the second leaning away: its edge
// there matched to the first gives a matched surface linked from both, the
// second hidden, in one undo step.
TEST_F(LocalToolRuns, AMatchedSurfaceTakesThePlaceOfThePickedOne) {
  const auto patch = [](double x0, double lean) {
    NurbSurfRec s;
    s.u = {3, {0, 0, 0, 1, 1, 1}, {}};
    s.v = {3, {0, 0, 0, 1, 1, 1}, {}};
    NURB_MarkKnotRuns(s.u.knots, kNurbRunTolerance, s.u.flags);
    NURB_MarkKnotRuns(s.v.knots, kNurbRunTolerance, s.v.flags);
    s.rows.assign(4, std::vector<Pt3D>(4));
    s.weightRows.assign(4, std::vector<double>(4, 1.0));
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const double x = x0 + i / 3.0, y = j / 3.0;
        s.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = {x, y, 0.4 * x * x + lean * x};
      }
    return s;
  };
  ASurfClass* target = Listed(patch(-1, 0));
  ASurfClass* modified = Listed(patch(0, 0.6));
  int edgeId = 0;
  for (int id : {1, 2, 3, 4, 5, 6, 7, 8}) {
    NurbSurfRec record;
    NurbCurveRec edge;
    if (NURB_SurfaceFromEntity(modified, id, record, &edge, nullptr) == 1 && std::fabs(edge.points.front().x) < 1e-9 &&
        std::fabs(edge.points.back().x) < 1e-9)
      edgeId = id;
  }
  ASSERT_NE(edgeId, 0);
  const double savedMethod = SurfaceMethod;
  SurfaceMethod = 1;
  gLocalPicks.push_back({zoltest::Pick(modified, 5, edgeId)});
  gLocalPicks.push_back({zoltest::Pick(target, 5, 0)});
  MatchSurfaceTool();
  ASSERT_EQ(gUndo->CountUndoGroups(), 1);
  EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), 2) << "the hide and the matched surface";
  const std::vector<ASurfClass*> matched = Live(ASURF_MATCH);
  ASSERT_EQ(matched.size(), 1u);
  EXPECT_EQ(matched[0]->RealParams[0], edgeId);
  EXPECT_EQ(matched[0]->Options[0], 0) << "way 1 is tangent-plane continuity";
  EntData* first = nullptr;
  ASSERT_TRUE(LINK_GetPLink(matched[0]->Links, LINK_SURFACE_MATCH, 1, &first));
  EXPECT_EQ(first, target);
  EXPECT_EQ(modified->Header.Shown, 0);
  EXPECT_TRUE(matched[0]->Regenerate()) << "it follows its inputs";
  gUndo->PerformUndo(0);
  EXPECT_EQ(modified->Header.Shown, 1);
  EXPECT_TRUE(Live(ASURF_MATCH).empty());

  ASurfClass* disc = Disc();
  ToolChanged = 0;
  gLocalPicks.push_back({zoltest::Pick(disc, 5, 1)});
  MatchSurfaceTool();
  EXPECT_EQ(boxes.size(), 1u) << "a trimmed surface is refused";
  SurfaceMethod = savedMethod;
}

}  // namespace
