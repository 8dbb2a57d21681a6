// The trim and join tools run by scripted picks: what they make, the links
// behind it, and the one undo step that takes it all back.
#include "cad_entities/surfaces/tools/SurfaceJoinTool.h"
#include "cad_entities/surfaces/tools/SurfaceTrimTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "acis/AcisBinding.h"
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
    gPicksTakeBodies = true;
  }
  void TearDown() override {
    SetSurfacePickRunner(nullptr);
    gSurfaceUtilityToolsPicks.clear();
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
  const std::vector<ASurfClass*> records = Live(SurfaceType::kTrim);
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
  EXPECT_TRUE(Live(SurfaceType::kTrim).empty());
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
  const std::vector<ASurfClass*> joined = Live(CombinationType::kJoin);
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
  EXPECT_TRUE(Live(CombinationType::kJoin).empty());
}

}  // namespace
