// The Cut and intersection tools run by scripted picks: what one pass
// makes, how the results follow their inputs, and what the pass's one undo
// step holds.
#include "cad_entities/surfaces/tools/SurfaceCutTool.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerTableAccess.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/IntersectionRecords.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceIntersectTools.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"

namespace {

class SurfaceCutToolTest;
SurfaceCutToolTest* gSurfaceRecordToolsRun = nullptr;

class SurfaceCutToolTest : public SolidToolDocumentTest {
 protected:
  void SetUp() override {
    SolidToolDocumentTest::SetUp();
    InstallCurveKernelServices();
    gSurfaceRecordToolsRun = this;
    layers_ = std::make_unique<LayerClass>(true, false);
    savedLayers_ = gLayers;
    savedAccess_ = gEntLayers;
    gLayers = layers_.get();
    gEntLayers = &access_;
    SetSurfacePickRunner(ScriptedPick);
  }
  void TearDown() override {
    SetSurfacePickRunner(nullptr);
    ToolChanged = 0;
    gSurfaceRecordToolsRun = nullptr;
    SolidToolDocumentTest::TearDown();
    gEntLayers = savedAccess_;
    gLayers = savedLayers_;
  }
  // Each pick takes the next scripted step; none left ends the tool. A
  // step may press Ctrl before it picks.
  static bool ScriptedPick(const SelectRequest& request) {
    if (gSurfaceRecordToolsRun->steps.empty()) {
      ToolChanged = 1;
      return false;
    }
    const Step step = gSurfaceRecordToolsRun->steps.front();
    gSurfaceRecordToolsRun->steps.pop_front();
    if (step.ctrl) {
      globals->CtrlDownTime = ++gSurfaceRecordToolsRun->pressTime;
      SurfaceCutTool_CtrlHook(1);
    }
    for (EntData* e : step.picks) gSelect->AddRecord(zoltest::Pick(e, 3, 0), request.SelectValue, 1);
    return true;
  }
  SurfClass* Plane(double z) {
    auto* plane = new SurfClass;
    plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
    const Pt3D origin{0, 0, z};
    plane->AssignPoints(&origin, 1);
    plane->Normal = {0, 0, 1};
    gEntList->Append(plane);
    return plane;
  }
  EntData* Line(const Pt3D& a, const Pt3D& b) {
    const Pt3D points[2] = {a, b};
    return CreateLineEntity(points, 2);
  }
  template <class T>
  static std::vector<T*> Live() {
    std::vector<T*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* d = dynamic_cast<T*>(e->GetEnt()); d && !d->Header.Deleted) out.push_back(d);
    return out;
  }
  static std::vector<EntData*> Children(EntData* parent, std::uint8_t kind) {
    std::vector<EntData*> out;
    EntData* child = nullptr;
    for (int n = 1; LINK_GetCLink(parent->Links, kind, n, &child); ++n) out.push_back(child);
    return out;
  }
  static std::vector<ASurfClass*> Records(std::uint8_t type = ASURF_PLANE_CUT) {
    std::vector<ASurfClass*> out;
    for (ASurfClass* s : Live<ASurfClass>())
      if (s->Header.SubType == type) out.push_back(s);
    return out;
  }

  struct Step {
    std::vector<EntData*> picks;
    bool ctrl = false;
  };
  std::deque<Step> steps;
  int pressTime = 1000;

 private:
  std::unique_ptr<LayerClass> layers_;
  LayerClass* savedLayers_ = nullptr;
  EntLayerAccess* savedAccess_ = nullptr;
  LayerTableAccess access_;
};

// Two planes through a block and a line: each plane gives the block a
// hidden section record with its four section curves and the line an owner
// point with its crossing; all of it is one undo step, which takes it back.
TEST_F(SurfaceCutToolTest, TwoPlanesCutABlockAndALineInOneStep) {
  const StagedStrings strings;
  SolidClass* block = Block({0, 0, 0}, {10, 10, 10});
  EntData* line = Line({5, 5, -5}, {5, 5, 15});
  SurfClass* low = Plane(2);
  SurfClass* high = Plane(7);
  steps = {{{low, high}}, {{block, line}}};
  const std::int16_t groups = gUndo->CountUndoGroups();
  SurfaceCutTool();

  ASSERT_EQ(gUndo->CountUndoGroups(), groups + 1);
  EXPECT_EQ(std::string(gUndo->TopUndoCmd()->Name()), LanguageText(1452));
  const std::vector<ASurfClass*> records = Records();
  ASSERT_EQ(records.size(), 2u);
  for (ASurfClass* record : records) {
    EXPECT_EQ(record->Header.Member, 1) << "never drawn";
    EXPECT_EQ(record->Options[0], 2);
    EXPECT_EQ(Children(record, LINK_ISECT_PLNSURF).size(), 4u);
    EXPECT_TRUE(gUndo->TopUndoCmd()->HasAction(UNDO_REMOVE, record));
  }
  int owners = 0, crossings = 0;
  for (PointClass* p : Live<PointClass>())
    ++(p->Header.SubType == PointSubType::kCurvePlaneOwner ? owners : crossings);
  EXPECT_EQ(owners, 2);
  EXPECT_EQ(crossings, 2);
  EXPECT_EQ(gSelect->Count(), 0) << "the pass ends with nothing selected";

  gUndo->PerformUndo(0);
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(Live<PointClass>().size(), 0u);
  EXPECT_EQ(Live<CurveClass>().size(), 1u) << "only the line is left";
}

// The section curves follow the plane: moved along the block they move
// with it, moved off it they go and the record stays.
TEST_F(SurfaceCutToolTest, SectionsFollowThePlane) {
  SolidClass* block = Block({0, 0, 0}, {10, 10, 10});
  SurfClass* plane = Plane(5);
  steps = {{{plane}}, {{block}}};
  SurfaceCutTool();
  ASSERT_EQ(Records().size(), 1u);
  ASurfClass* record = Records().front();
  struct Case {
    double z;
    std::size_t curves;
  };
  for (const Case& c : {Case{8, 4}, Case{50, 0}}) {
    SCOPED_TRACE(c.z);
    const Pt3D origin{0, 0, c.z};
    plane->AssignPoints(&origin, 1);
    ASSERT_TRUE(record->Regenerate());
    const std::vector<EntData*> curves = Children(record, LINK_ISECT_PLNSURF);
    ASSERT_EQ(curves.size(), c.curves);
    for (EntData* curve : curves) {
      Pt3D at, tangent;
      ASSERT_TRUE(CurveClass::Evaluate(curve, 0.5, 1, &at, &tangent));
      EXPECT_NEAR(at.z, c.z, 1e-6);
      EXPECT_FALSE(curve->Header.Deleted);
    }
  }
  EXPECT_FALSE(record->Header.Deleted);
}

// With Ctrl pressed the results go on a layer named after the plane, under
// a new sections layer; the plane moves onto it; the current layer stays;
// one undo takes the layers and the move back.
TEST_F(SurfaceCutToolTest, CtrlPutsEachPlanesResultsOnItsOwnLayer) {
  const StagedStrings strings;
  SolidClass* block = Block({0, 0, 0}, {10, 10, 10});
  SurfClass* plane = Plane(5);
  const std::int16_t planeLayer = plane->Header.LayerId;
  const LayerId current = gLayers->CurrentLayerId();
  const int before = gLayers->CountUserLayers(true, kNoLayer);
  steps = {{{plane}}, {{block}, true}};
  SurfaceCutTool();

  EXPECT_EQ(gLayers->CountUserLayers(true, kNoLayer), before + 2);
  EXPECT_EQ(gLayers->CurrentLayerId(), current);
  const auto own = static_cast<LayerId>(plane->Header.LayerId);
  ASSERT_NE(plane->Header.LayerId, planeLayer);
  const std::string name = gLayers->GetLayerName(own, nullptr, 0);
  ASSERT_FALSE(LanguageText(1528).empty());
  EXPECT_EQ(name.rfind(LanguageText(1528) + " 5", 0), 0u) << name;
  EXPECT_EQ(std::string(gLayers->GetLayerName(gLayers->GetParentLayer(own), nullptr, 0)), LanguageText(4804));
  ASSERT_EQ(Records().size(), 1u);
  for (EntData* curve : Children(Records().front(), LINK_ISECT_PLNSURF))
    EXPECT_EQ(curve->Header.LayerId, plane->Header.LayerId);

  gUndo->PerformUndo(0);
  EXPECT_EQ(plane->Header.LayerId, planeLayer);
  EXPECT_EQ(gLayers->CountUserLayers(true, kNoLayer), before);
  EXPECT_EQ(gCutToSectionLayers, 1) << "on until the next run";
}

// One pass of each intersection tool: the records it makes, with their
// results, all in one undo step that takes them back; a pass that finds
// nothing records nothing.
TEST_F(SurfaceCutToolTest, IntersectionToolsKeepTheirResultsUnderRecords) {
  struct Case {
    const char* name;
    void (*tool)();
    std::uint8_t type, kind;
    double secondLow;  // where the second block starts along x, y and z
    int lines;         // upright lines through x = 2, 4, ...: the curve tool
    std::size_t records;
    std::size_t leastResults;  // per record
    std::uint32_t undoText;    // 0: nothing recorded
  };
  const Case cases[] = {
      {"overlapping blocks", SurfSurfIntersectTool, ASURF_SURF_SURF, LINK_ISECT_SURFSURF, 5, 0, 1, 6, 1450},
      {"blocks apart", SurfSurfIntersectTool, ASURF_SURF_SURF, LINK_ISECT_SURFSURF, 50, 0, 0, 0, 0},
      {"three lines through two blocks", CurveSurfIntersectTool, ASURF_CURVE_SURF, LINK_ISECT_CRVSURF, 1, 3, 6,
       2, 1453},
  };
  const StagedStrings strings;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    gUndo->ClearAll();
    ToolChanged = 0;
    SolidClass* first = Block({0, 0, 0}, {10, 10, 10});
    SolidClass* second = Block({c.secondLow, c.secondLow, c.secondLow}, {c.secondLow + 10, c.secondLow + 10, 30});
    if (c.lines == 0) {
      steps = {{{first, second}}};
    } else {
      std::vector<EntData*> lines;
      for (int i = 0; i < c.lines; ++i) lines.push_back(Line({2.0 + 2 * i, 5, -5}, {2.0 + 2 * i, 5, 40}));
      steps = {{lines}, {{first, second}}};
    }
    c.tool();
    const std::vector<ASurfClass*> records = Records(c.type);
    ASSERT_EQ(records.size(), c.records);
    for (ASurfClass* record : records) {
      EXPECT_EQ(record->Header.Member, 1) << "never drawn";
      EXPECT_GE(Children(record, c.kind).size(), c.leastResults);
    }
    EXPECT_EQ(gUndo->CountUndoGroups(), c.undoText ? 1 : 0);
    if (!c.undoText) continue;
    EXPECT_EQ(std::string(gUndo->TopUndoCmd()->Name()), LanguageText(c.undoText));
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Records(c.type).empty());
    EXPECT_EQ(Live<PointClass>().size(), 0u);
    EXPECT_EQ(Live<CurveClass>().size(), static_cast<std::size_t>(c.lines)) << "only the lines are left";
  }
}

}  // namespace
