// The trim, join, planar boolean and project tools run by scripted picks:
// what they make, the links behind it, and the one undo step that takes it
// all back.
#include "cad_entities/surfaces/tools/Surface2DBooleanTool.h"
#include "cad_entities/surfaces/tools/SurfaceJoinTool.h"
#include "cad_entities/surfaces/tools/SurfaceProjectTool.h"
#include "cad_entities/surfaces/tools/SurfaceTrimTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/ProjectedCurves.h"
#include "cad_entities/solids/SolidImprint.h"
#include "dialogs/zolStitchOptsDlgC.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CombinationSurfaces.h"
#include "cad_entities/curves/ConstructionSurfaces.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "undo/UndoManager.h"

namespace {

std::deque<std::vector<PickRecord>> gSurfaceUtilityToolsPicks;
// Whether every pick so far could take a surface by a click on it.
bool gPicksTakeBodies = true;

std::deque<std::array<Pt3D, 2>> gSurfaceUtilityToolsPoints;

bool SurfaceUtilityToolsScriptedPoints(Pt3D points[2]) {
  if (gSurfaceUtilityToolsPoints.empty()) {
    ToolChanged = 1;
    return false;
  }
  points[0] = gSurfaceUtilityToolsPoints.front()[0];
  points[1] = gSurfaceUtilityToolsPoints.front()[1];
  gSurfaceUtilityToolsPoints.pop_front();
  return true;
}

bool SurfaceUtilityToolsScriptedPick(const SelectRequest& request) {
  gPicksTakeBodies = gPicksTakeBodies && (request.PickFlags & kPickWholeBodies) != 0;
  if (gSurfaceUtilityToolsPicks.empty()) {
    ToolChanged = 1;
    return false;
  }
  gSelect->DeselectAll(0);
  for (const PickRecord& record : gSurfaceUtilityToolsPicks.front()) gSelect->AddRecord(record, request.SelectValue, 1);
  gSurfaceUtilityToolsPicks.pop_front();
  return true;
}

class UtilityToolRuns : public SolidToolDocumentTest {
 protected:
  void SetUp() override {
    SolidToolDocumentTest::SetUp();
    InstallCurveKernelServices();
    gEntList->DeleteAll();
    gUndo->ClearAll();
    SetSurfacePickRunner(SurfaceUtilityToolsScriptedPick);
    SetSurfacePointsRunner(SurfaceUtilityToolsScriptedPoints);
    gPicksTakeBodies = true;
  }
  void TearDown() override {
    SetSurfacePickRunner(nullptr);
    SetSurfacePointsRunner(nullptr);
    gSurfaceUtilityToolsPicks.clear();
    gSurfaceUtilityToolsPoints.clear();
    ToolChanged = 0;
    SolidToolDocumentTest::TearDown();
  }
  static ASurfClass* Rectangle(double x0 = 0, double x1 = 10) {
    kern::BodyPtr wire, sheet;
    EXPECT_TRUE(kern::PolylineWire({{x0, 0, 0}, {x1, 0, 0}, {x1, 6, 0}, {x0, 6, 0}, {x0, 0, 0}}, wire).ok());
    EXPECT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
    auto* surface = new ASurfClass;
    ReplaceAcisEntity(surface, sheet.release(), 1);
    gEntList->Append(surface);
    return surface;
  }
  static EntData* Line(const Pt3D& a, const Pt3D& b) {
    const Pt3D points[2] = {a, b};
    LineClass* line = CreateLineEntity(points, 2);
    if (line && !gEntList->Find(line)) gEntList->Append(line);
    return line;
  }
  static std::vector<ASurfClass*> Live(std::uint8_t type) {
    std::vector<ASurfClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<ASurfClass*>(e->GetEnt()); s && !s->Header.Deleted && s->Header.SubType == type)
        out.push_back(s);
    return out;
  }
};

// A line across a rectangle, the rectangle picked again among the cutters:
// two pieces, the rectangle hidden; one undo shows it again and takes the
// pieces and the record away.
TEST_F(UtilityToolRuns, ALineTrimsARectangleIntoTwoPiecesInOneStep) {
  ASurfClass* rectangle = Rectangle();
  EntData* line = Line({4, -1, 0}, {4, 7, 0});
  gSurfaceUtilityToolsPicks.push_back({zoltest::Pick(rectangle, 3, 0)});
  gSurfaceUtilityToolsPicks.push_back({zoltest::Pick(line, 3, 0), zoltest::Pick(rectangle, 3, 0)});
  const std::int16_t groups = gUndo->CountUndoGroups();
  SurfaceTrimTool();
  EXPECT_TRUE(gPicksTakeBodies);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  ASSERT_NE(gUndo->TopUndoCmd(), nullptr);
  EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), 4) << "hide, record, two pieces";
  const std::vector<ASurfClass*> pieces = Live(225);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(rectangle->Header.Shown, 0);
  const std::vector<ASurfClass*> records = Live(ASURF_TRIM);
  ASSERT_EQ(records.size(), 1u);
  EntData* parent = nullptr;
  int parents = 0;
  while (LINK_GetPLink(records[0]->Links, LINK_TRIM_SURF, parents + 1, &parent)) ++parents;
  EXPECT_EQ(parents, 2) << "the rectangle is not its own cutter";
  double areas[2] = {0, 0};
  int n = 0;
  for (ASurfClass* piece : pieces) {
    if (piece == rectangle || n >= 2) continue;
    EXPECT_TRUE(kern::Area(*piece->Body, 1e-6, areas[n++]).ok());
  }
  EXPECT_NEAR(areas[0] + areas[1], 60, 1e-6);
  EXPECT_NEAR(std::min(areas[0], areas[1]), 24, 1e-6);

  gUndo->PerformUndo(0);
  EXPECT_EQ(rectangle->Header.Shown, 1);
  EXPECT_TRUE(Live(225).empty());
  EXPECT_TRUE(Live(ASURF_TRIM).empty());
}

// Real picks: a click on the rectangle's edge, then one on the line. The
// cutters are added to the selection and at least one must be picked, so
// the second pick waits for the line instead of ending at once with the
// rectangle alone.
TEST_F(UtilityToolRuns, ClickedRectangleAndLineTrimIntoTwoPieces) {
  SetSurfacePickRunner(nullptr);
  ASurfClass* rectangle = Rectangle();
  Line({4, -1, 0}, {4, 7, 0});
  std::vector<JournalRecord> r;
  Click(r, 100, 270);  // the right edge at (10, 3)
  Click(r, 40, 234);   // the line at (4, 6.6)
  time_ += 5000;
  r.push_back(Record(plat::WM_CHAR, 0, 0, time_, 27));
  JournalPlayRecords(r);
  SurfaceTrimTool();
  JournalStopPlayback();
  ToolChanged = 0;
  EXPECT_EQ(Live(225).size(), 2u);
  EXPECT_EQ(rectangle->Header.Shown, 0);
  EXPECT_EQ(Live(ASURF_TRIM).size(), 1u);
}

TEST_F(UtilityToolRuns, NothingChangesWithoutACutter) {
  ASurfClass* rectangle = Rectangle();
  EXPECT_EQ(TrimSurfaceByCutters(rectangle, {rectangle}), nullptr);
  EXPECT_EQ(rectangle->Header.Shown, 1);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

// Two rectangles side by side picked in one pass: one open surface across
// both, linked from each, the two hidden; one undo shows them again and
// takes the joined surface away.
TEST_F(UtilityToolRuns, TwoRectanglesJoinIntoOneSurfaceInOneStep) {
  ASurfClass* left = Rectangle(0, 4);
  ASurfClass* right = Rectangle(4, 10);
  gSurfaceUtilityToolsPicks.push_back({zoltest::Pick(left, 3, 0), zoltest::Pick(right, 3, 0)});
  SurfaceJoinTool();
  EXPECT_TRUE(gPicksTakeBodies);
  ASSERT_EQ(gUndo->CountUndoGroups(), 1);
  EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), 3) << "two hides and the joined surface";
  const std::vector<ASurfClass*> joined = Live(ASURF_JOIN);
  ASSERT_EQ(joined.size(), 1u);
  double area = 0;
  ASSERT_TRUE(kern::Area(*joined[0]->Body, 1e-6, area).ok());
  EXPECT_NEAR(area, 60, 1e-6);
  EXPECT_EQ(left->Header.Shown, 0);
  EXPECT_EQ(right->Header.Shown, 0);
  EntData* parent = nullptr;
  EXPECT_TRUE(LINK_GetPLink(joined[0]->Links, LINK_SURFACE_JOIN, 2, &parent));
  EXPECT_TRUE(joined[0]->Regenerate()) << "it rebuilds from its inputs";
  EXPECT_NEAR(kern::Area(*joined[0]->Body, 1e-6, area).ok() ? area : 0, 60, 1e-6);

  gUndo->PerformUndo(0);
  EXPECT_EQ(left->Header.Shown, 1);
  EXPECT_EQ(right->Header.Shown, 1);
  EXPECT_TRUE(Live(ASURF_JOIN).empty());
}

// A 10 by 6 rectangle and a 10 by 6 one moved 4 along: each mode makes
// its surface from the two, hides both, and one undo takes it back.
TEST_F(UtilityToolRuns, PlanarBooleansOfTwoPicksInOneStep) {
  const struct {
    std::uint8_t mode, type;
    double area;
  } cases[] = {
      {0, ASURF_UNION, 84},
      {1, ASURF_SUBTRACT, 24},
      {2, ASURF_INTERSECT, 36},
  };
  const std::uint8_t saved = LastBooleanSelect;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    gEntList->DeleteAll();
    gUndo->ClearAll();
    ASurfClass* first = Rectangle(0, 10);
    ASurfClass* second = Rectangle(4, 14);
    LastBooleanSelect = c.mode;
    gSurfaceUtilityToolsPicks.push_back({zoltest::Pick(first, 3, 0)});
    gSurfaceUtilityToolsPicks.push_back({zoltest::Pick(second, 3, 0)});
    ToolChanged = 0;
    Surface2DBooleanTool();
    EXPECT_EQ(LastBooleanSelect, c.mode) << "the mode is kept";
    ASSERT_EQ(gUndo->CountUndoGroups(), 1);
    EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), 3) << "two hides and the result";
    const std::vector<ASurfClass*> made = Live(c.type);
    ASSERT_EQ(made.size(), 1u);
    double area = 0;
    ASSERT_TRUE(kern::Area(*made[0]->Body, 1e-6, area).ok());
    EXPECT_NEAR(area, c.area, 1e-6);
    EXPECT_EQ(first->Header.Shown, 0);
    EXPECT_EQ(second->Header.Shown, 0);
    EntData* parent = nullptr;
    ASSERT_TRUE(LINK_GetPLink(made[0]->Links, LINK_SURFACE_BOOLEAN, 1, &parent));
    EXPECT_EQ(parent, first) << "the first pick is the first input";
    gUndo->PerformUndo(0);
    EXPECT_EQ(first->Header.Shown, 1);
    EXPECT_EQ(second->Header.Shown, 1);
    EXPECT_TRUE(Live(c.type).empty());
  }
  LastBooleanSelect = saved;
}

TEST_F(UtilityToolRuns, APlanarBooleanOfOneSurfaceWithItselfMakesNothing) {
  ASurfClass* rectangle = Rectangle();
  EXPECT_EQ(MakeSurfaceBoolean(rectangle, rectangle, SurfaceBooleanMode::kUnite), nullptr);
  gSurfaceUtilityToolsPicks.push_back({zoltest::Pick(rectangle, 3, 0)});
  gSurfaceUtilityToolsPicks.push_back({zoltest::Pick(rectangle, 3, 0)});
  Surface2DBooleanTool();
  EXPECT_TRUE(gUndo->IsUndoEmpty());
  EXPECT_EQ(rectangle->Header.Shown, 1);
}

// Two lines over the rectangle projected down: one record each, each with
// its projected curve on the rectangle, all in one undo step.
TEST_F(UtilityToolRuns, ProjectedCurvesHangUnderOneRecordPerCurve) {
  const std::int16_t saved = gImprintOpt;
  const std::uint8_t savedWay = LastProjectImprintSelect;
  gImprintOpt = 0;
  LastProjectImprintSelect = ProjectionMethod::kProject;
  ASurfClass* rectangle = Rectangle();
  EntData* a = Line({2, 1, 5}, {2, 5, 5});
  EntData* b = Line({7, 1, 5}, {7, 5, 5});
  gSurfaceUtilityToolsPicks.push_back({zoltest::Pick(a, 3, 0), zoltest::Pick(b, 3, 0)});
  gSurfaceUtilityToolsPicks.push_back({zoltest::Pick(rectangle, 3, 0)});
  gSurfaceUtilityToolsPoints.push_back({Pt3D{0, 0, 1}, Pt3D{0, 0, 0}});
  SurfaceProjectTool();
  ASSERT_EQ(gUndo->CountUndoGroups(), 1);
  EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), 4) << "two records, two curves";
  const std::vector<ASurfClass*> records = Live(ASURF_PROJECTION);
  ASSERT_EQ(records.size(), 2u);
  for (ASurfClass* record : records) {
    EntData* input = nullptr;
    EXPECT_TRUE(LINK_GetPLink(record->Links, LINK_ISECT_CRVSURFPROJ, 2, &input));
    EXPECT_EQ(input, rectangle);
    EntData* child = nullptr;
    ASSERT_TRUE(LINK_GetCLink(record->Links, LINK_ISECT_CRVSURFPROJ, 1, &child));
    Pt3D p;
    child->GetPts(&p, 0);
    EXPECT_NEAR(p.z, 0, 1e-6) << "on the rectangle";
    EXPECT_EQ(record->Header.Member, 1) << "hidden";
  }
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Live(ASURF_PROJECTION).empty());
  gImprintOpt = saved;
  LastProjectImprintSelect = savedWay;
}

// With the imprint switch on: a new imprint surface stands in for the
// rectangle, its curves tied by a hidden profile record; one undo shows
// the rectangle again. A target without a body fails, and nothing of the
// failed imprint stays in the list.
TEST_F(UtilityToolRuns, AnImprintStandsInForItsTarget) {
  const std::int16_t saved = gImprintOpt;
  gImprintOpt = 1;
  ASurfClass* rectangle = Rectangle();
  EntData* line = Line({4, -1, 3}, {4, 7, 3});
  gSurfaceUtilityToolsPicks.push_back({zoltest::Pick(line, 3, 0)});
  gSurfaceUtilityToolsPicks.push_back({zoltest::Pick(rectangle, 3, 0)});
  gSurfaceUtilityToolsPoints.push_back({Pt3D{0, 0, 1}, Pt3D{0, 0, 0}});
  SurfaceProjectTool();
  ASSERT_EQ(gUndo->CountUndoGroups(), 1);
  EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), 3) << "hide, imprint, profile record";
  const std::vector<ASurfClass*> imprints = Live(60);
  ASSERT_EQ(imprints.size(), 1u);
  EXPECT_EQ(kern::Faces(*imprints[0]->Body).size(), 2u) << "the line divides the face";
  EXPECT_EQ(rectangle->Header.Shown, 0);
  ASSERT_EQ(Live(ASURF_PROFILE).size(), 1u);
  EXPECT_TRUE(imprints[0]->Regenerate()) << "it rebuilds from its target and the line";
  gUndo->PerformUndo(0);
  EXPECT_EQ(rectangle->Header.Shown, 1);
  EXPECT_TRUE(Live(60).empty());
  EXPECT_TRUE(Live(ASURF_PROFILE).empty());

  auto* bodiless = new ASurfClass;
  gEntList->Append(bodiless);
  EntData* loose = Line({1, -1, 3}, {1, 7, 3});
  int before = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) ++before;
  std::vector<EntData*> curves{loose};
  EXPECT_EQ(ImprintCurvesOnTarget({bodiless, 1, 0, {0, 0, 1}, {0, 0, 0}}, curves), 0);
  int after = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) ++after;
  EXPECT_EQ(after, before) << "neither the result nor the profile record is left behind";
  EXPECT_EQ(loose->Links, nullptr) << "the line keeps no link to them";
  EXPECT_EQ(bodiless->Header.Shown, 1);
  gImprintOpt = saved;
}

// Ctrl opens the stitch options on the run's settings; OK brings the
// values back, and the next run starts again from its own defaults.
TEST_F(UtilityToolRuns, CtrlOpensTheStitchOptionsOfTheJoin) {
  int shown = 0;
  SetStitchOptionsAnswerer([&](StitchOptions& options) {
    ++shown;
    EXPECT_DOUBLE_EQ(options.GetTolerance(), gJoinSettings.tolerance);
    EXPECT_FALSE(options.ThirdSwitchShown());
    options.SetTolerance(0.4);
    options.SetFlagA(1);
    return true;
  });
  globals->CtrlDownTime = -1;
  gJoinSettings = JoinSettings{};
  EXPECT_EQ(SurfaceJoinTool_CtrlHook(0), 1);
  EXPECT_EQ(shown, 1);
  EXPECT_DOUBLE_EQ(gJoinSettings.tolerance, 0.4);
  EXPECT_EQ(gJoinSettings.simplify, 1);
  globals->CtrlDownTime = 5;
  EXPECT_EQ(SurfaceJoinTool_CtrlHook(0), 1);
  EXPECT_EQ(shown, 1) << "only a press of Ctrl alone";
  SurfaceJoinTool();
  EXPECT_DOUBLE_EQ(gJoinSettings.tolerance, 0.1) << "a new run starts again";
  SetStitchOptionsAnswerer({});
}

}  // namespace
