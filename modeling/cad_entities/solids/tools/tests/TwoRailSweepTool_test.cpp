// The two-rail sweep tool: a preselected section and two clicked rails in a
// top view of 10 pixels per unit make one sweep linked rail, rail, section;
// Ctrl switches the rail mode and the prompts; an edge curve made for a
// rail enters the model with the sweep, or is thrown away with the report
// of a sweep that cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "base/LanguageText.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/EdgeCurveFromEntity.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidTwoRailSweep.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "cad_entities/solids/tools/TwoRailSweepTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

double TwoRailSweepToolVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

class TwoRailSweepToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    InstallCurveKernelServices();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    savedSelect_ = gSelect;
    gSelect = &set_;
    gTwoRailMode = 0;
    gTwoRailStage = 0;
  }
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    ToolChanged = 0;
    globals->CtrlDownTime = 0;
    globals->SetControlKeyHook(nullptr);
    SolidRebuildGroupsTable() = saved_;
    SolidToolTest::TearDown();
  }
  EntData* Line(const Pt3D& a, const Pt3D& b, bool select = false) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    EXPECT_NE(line, nullptr);
    gEntList->Append(line);
    if (select) gSelect->Select(line, 0, 1, 0);
    return line;
  }
  // A 2 x 1 rectangle standing across the y axis at y = 0, from x = 5 to 7.
  std::vector<EntData*> Section(bool select) {
    const Pt3D c[4] = {{5, 0, -0.5}, {7, 0, -0.5}, {7, 0, 0.5}, {5, 0, 0.5}};
    std::vector<EntData*> lines;
    for (int i = 0; i < 4; ++i) lines.push_back(Line(c[i], c[(i + 1) % 4], select));
    return lines;
  }
  void ClickModel(double x, double y) {
    const int px = static_cast<int>(x * 10), py = static_cast<int>(300 - y * 10);
    Post(plat::WM_MOUSEMOVE, px, py);
    ToolInputTest::Click(px, py);
  }
  std::vector<EntData*> Sources(SolidClass* solid) {
    std::vector<EntData*> out;
    EntData* e = nullptr;
    for (int n = 1; LINK_GetPLink(solid->Links, LINK_SOLID_2RAIL_SWEEP, n, &e); ++n) out.push_back(e);
    return out;
  }

  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};

// Section, first rail, second rail: one sweep in mode 0, linked in the
// order rail, rail, section, selected, widening towards the leaning rail.
TEST_F(TwoRailSweepToolTest, ASectionAndTwoClickedRailsMakeOneSweep) {
  const std::vector<EntData*> section = Section(true);
  EntData* rail1 = Line({5, 0, 0}, {5, 10, 0});
  EntData* rail2 = Line({7, 0, 0}, {9, 10, 0});
  ClickModel(5, 5);
  ClickModel(8, 5);
  Char(27);
  TwoRailSweepTool();
  EXPECT_EQ(globals->GetControlKeyHook(), nullptr) << "the hook goes with the tool";
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 1u);
  SolidClass* sweep = made.front();
  EXPECT_EQ(sweep->Header.SubType, kTwoRailSweepSubtype);
  EXPECT_EQ(sweep->data.S2, 0);
  const std::vector<EntData*> sources = Sources(sweep);
  ASSERT_EQ(sources.size(), 6u);
  EXPECT_EQ(sources[0], rail1);
  EXPECT_EQ(sources[1], rail2);
  for (std::size_t i = 0; i < section.size(); ++i)
    EXPECT_NE(std::find(sources.begin() + 2, sources.end(), section[i]), sources.end()) << i;
  EXPECT_GT(TwoRailSweepToolVolume(sweep), 20 * 1.2);
  EXPECT_TRUE(boxes.empty());
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Solids().empty());
}

// Ctrl held during a step shows that step's second-mode prompt and selects
// mode 1; its release goes back to mode 0; a stamp already seen changes
// nothing.
TEST_F(TwoRailSweepToolTest, CtrlSwitchesTheRailMode) {
  struct Step {
    int stamp;
    short state;
    std::int16_t mode;
  } const steps[] = {{0, 0, 0}, {1234, 1, 1}, {1234, 1, 1}, {-1, 0, 0}, {5678, 1, 1}, {0, 1, 0}};
  gTwoRailStage = 1;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.stamp);
    globals->CtrlDownTime = s.stamp;
    EXPECT_EQ(TwoRailSweepTool_OnCtrl(s.state), 0);
    EXPECT_EQ(gTwoRailMode, s.mode);
  }
}

// A closed section passes; an open one is reported.
TEST_F(TwoRailSweepToolTest, AnOpenSectionIsReported) {
  zolList open;
  open.Add(Line({0, 0, 0}, {1, 0, 0}));
  open.Add(Line({1, 0, 0}, {1, 1, 0}));
  EXPECT_EQ(CheckSectionChain(&open), 0);
  zolList closed;
  for (EntData* e : Section(false)) closed.Add(e);
  EXPECT_EQ(CheckSectionChain(&closed), 1);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front(), LanguageText(5282));
}

// A rail made from an edge of a kernel surface enters the model with the
// sweep in its undo group; when the sweep cannot be made (a second rail
// that ends where the plane across the first rail no longer meets it) the
// report is shown, and neither the solid nor the edge curve stays: the
// surface keeps no link to it.
TEST_F(TwoRailSweepToolTest, EdgeCurvesEnterWithTheSweepOrAreThrownAway) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({5, 0, -3}, {4, 10, -2}, block).ok());
  auto* surface = new ASurfClass();
  ReplaceAcisEntity(surface, block.release(), 1);
  gEntList->Append(surface);
  // The block's edge along y at x = 5, z = -2 is the first rail; the second
  // runs the same way.
  std::int32_t edgeId = 0;
  bool fromNear = true;
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(surface))) {
    kern::Pt a, b;
    ASSERT_TRUE(kern::EdgePointAt(edge, 0, a).ok());
    ASSERT_TRUE(kern::EdgePointAt(edge, 1, b).ok());
    if (std::abs(a.x - 5) < 1e-9 && std::abs(b.x - 5) < 1e-9 && std::abs(a.z + 2) < 1e-9 &&
        std::abs(b.z + 2) < 1e-9) {
      edgeId = kern::GetId(edge);
      fromNear = a.y < b.y;
    }
  }
  ASSERT_NE(edgeId, 0);
  const std::vector<EntData*> lines = Section(false);
  // The section lowered onto the block's edge.
  const Pt3D c[4] = {{5, 0, -2.5}, {7, 0, -2.5}, {7, 0, -1.5}, {5, 0, -1.5}};
  for (int i = 0; i < 4; ++i) {
    const Pt3D ends[2] = {c[i], c[(i + 1) % 4]};
    lines[static_cast<std::size_t>(i)]->AssignPoints(ends, 2);
    lines[static_cast<std::size_t>(i)]->Regenerate();
  }
  EntData* full = fromNear ? Line({7, 0, -2}, {9, 10, -2}) : Line({9, 10, -2}, {7, 0, -2});
  EntData* early = fromNear ? Line({7, 0, -2}, {8, 5, -2}) : Line({8, 5, -2}, {7, 0, -2});
  for (const bool fails : {true, false}) {
    SCOPED_TRACE(fails);
    boxes.clear();
    gTwoRailMode = 1;
    EntData* rail2 = fails ? early : full;
    EntData* rail1 = EdgeCurveFromEntity(surface, edgeId);
    ASSERT_NE(rail1, nullptr);
    zolList section;
    for (EntData* line : lines) section.Add(line);
    std::vector<EntData*> made{rail1};
    const short result = TwoRailSweepTool_Make(&section, rail1, rail2, made);
    EntData* dependant = nullptr;
    if (fails) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(boxes.size(), 1u);
      EXPECT_TRUE(Solids().empty());
      EXPECT_FALSE(LINK_GetCLink(surface->Links, LINK_EDGE_SURF, 1, &dependant));
      continue;
    }
    ASSERT_EQ(result, 1);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(Solids().size(), 1u);
    EXPECT_EQ(Solids().front()->data.S2, 1);
    ASSERT_TRUE(LINK_GetCLink(surface->Links, LINK_EDGE_SURF, 1, &dependant));
    EXPECT_EQ(dependant, rail1);
    EXPECT_TRUE(gEntList->Find(rail1));
    gUndo->PerformUndo(0);
    EXPECT_NE(rail1->Header.Deleted, 0) << "one undo takes the edge curve too";
  }
}

}  // namespace
