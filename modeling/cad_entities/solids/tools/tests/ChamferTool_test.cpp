// The chamfer tools on a block: the feature each tool code builds from
// picks, the sides a picked face's edges take, the Chamfer loop's choice of
// tool, and values typed into the bar (made positive, tiny ones ignored, a
// failing edit undone).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisBodyOps.h"
#include "acis/AcisMeasures.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/solids/tools/TwoDistanceBlendTool.h"
#include "cad_entities/solids/tools/VariableBlendTools.h"
#include "dialogs/zolAdvBlendOptsDlgC.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"
#include "undo/UndoManager.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"

namespace {

using zoltest::EdgeIdAt;
using zoltest::Volume;
using zoltest::Pick;

// Hit kinds handed to Pick: 5 always comes with an edge id and 6 with a face id. The kind and the
// id have to be changed together, or the pick names the wrong sort of topology.
constexpr std::uint8_t kChamferToolEdgeHit = 5;
constexpr std::uint8_t kChamferToolFaceHit = 6;

// Gives each test a 10 by 10 by 10 block and known values in the tools' global state, so a
// feature's volume can be worked out by hand as 1000 less what the bevel cuts off. Tests hand
// picks straight to the build functions, with no mouse input, then check the feature, its records,
// the undo groups and the collected message texts.
class ChamferToolTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // The operations table is global, so it is copied before being changed and put back in
    // TearDown.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    gUndo = &undo_;
    // Message boxes are answered with 1 and their text is kept, so a test can demand that none
    // appeared. The lambda holds this fixture, so TearDown has to remove it before the fixture
    // goes away.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    // The two distances differ on purpose: with 1 and 2 a swapped or mixed side shows in an area
    // or a leg length. The angle keeps its default, which the distance and angle row relies on for
    // its volume of 995.
    ChamferToolValues() = ChamferValues{};
    ChamferToolValues().dist[0] = 1;
    ChamferToolValues().dist[1] = 2;
    // The tool settings and the loop's choice are global and would otherwise carry over from the
    // test before. Only the settings reset here start out known; a test that depends on remoteInts
    // or blendCurve sets it itself.
    SolidTools().setback = 0;
    SolidTools().smoothChain = 0;
    ChamferLoop().Reset();
    gEditedFeature = nullptr;
    block = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  }
  // Clears the pointers and the answerer that refer to this fixture or its features before the
  // base class takes the document down.
  void TearDown() override {
    gEditedFeature = nullptr;
    SetMessageBoxDlgAnswerer({});
    SolidRebuildGroupsTable() = saved_;
    gUndo = nullptr;
    undo_.ClearAll();
    KernelDocumentTest::TearDown();
  }
  // The id of the block's face z = 10.
  int TopFaceId() {
    // The side faces reach down to z = 0, so a lowest z of 10 singles out the top face. The bound
    // allows for rounding in the box.
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(block))) {
      kern::Box box;
      if (kern::ItemBox(face, true, box).ok() && std::fabs(box.low.z - 10) < 1e-9) return GetTopologyId(face);
    }
    ADD_FAILURE() << "no top face";
    return -1;
  }
  // The area of the feature's face that lies in the plane z = 10.
  double TopArea(EntData* e) {
    // Bevel faces along the top edges reach below z = 10, so they fail the test on the lowest z.
    // The result is -1 when no face matches or its area cannot be measured, which no expected area
    // equals.
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(e))) {
      kern::Box box;
      double area = 0;
      if (kern::ItemBox(face, true, box).ok() && std::fabs(box.low.z - 10) < 1e-9 &&
          std::fabs(box.high.z - 10) < 1e-9 && GetAcisEntityArea(face, &area))
        return area;
    }
    return -1;
  }

  UndoManager undo_;
  SolidRebuildGroups saved_;
  SolidClass* block = nullptr;
  std::vector<std::string> boxes;
};

// One tool code with what it should build: the subtype, the mode stored in S2, the volume left and
// the name of the undo step.
struct BuildRow {
  const char* name;
  std::int16_t code;
  std::uint8_t subtype;
  std::int16_t mode;
  double volume;
  std::uint32_t undoText;
};

class ChamferBuilds : public ChamferToolTest, public testing::WithParamInterface<BuildRow> {};

// Builds from one pick on the upright edge x = 10, y = 10, then checks that the feature refers
// back to that edge by its id, that its tool code can be recovered from the feature alone, and
// that the whole build is one undo step.
TEST_P(ChamferBuilds, OnePickedEdgeBuildsTheToolsFeature) {
  const BuildRow& row = GetParam();
  const int edge = EdgeIdAt(block, {10, 10, 5});
  const std::vector<PickRecord> picks{Pick(block, kChamferToolEdgeHit, edge)};
  ASSERT_EQ(BuildChamferFromPicks(picks, row.code), 1);
  SolidClass* feature = LastChamferFeature();
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->Header.SubType, row.subtype);
  EXPECT_EQ(feature->data.S2, row.mode);
  EXPECT_EQ(ChamferToolCodeOf(feature), row.code);
  ASSERT_EQ(feature->data.features.size(), 1u);
  EXPECT_EQ(feature->data.features[0].featureId, edge);
  EXPECT_NEAR(Volume(feature), row.volume, 1e-6);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  ASSERT_NE(undo_.TopUndoCmd(), nullptr);
  EXPECT_EQ(undo_.TopUndoCmd()->Name(), LanguageText(row.undoText));
  EXPECT_TRUE(boxes.empty());
}

// The edge is 10 long and the bevel cuts off a triangular prism. Equal legs of 1 remove 1 * 1 / 2
// * 10 = 5 and leave 995; legs of 1 and 2 remove 10 and leave 990. The angle tool also leaves 995,
// so its second leg comes out as 1 too. It has its own subtype, 175, and its own undo text.
INSTANTIATE_TEST_SUITE_P(Codes, ChamferBuilds,
                         testing::Values(BuildRow{"equal", kEqualChamferTool, 211, 0, 995, kChamferUndoText},
                                         BuildRow{"two_distances", kTwoDistanceChamferTool, 211, 20, 990,
                                                  kChamferUndoText},
                                         BuildRow{"distance_angle", kDistanceAngleChamferTool, 175, 0, 995,
                                                  kAngleChamferUndoText}),
                         [](const testing::TestParamInfo<BuildRow>& info) { return info.param.name; });

TEST_F(ChamferToolTest, APickedFaceTakesTheFirstDistanceOnOneSideAllRound) {
  const std::vector<PickRecord> picks{Pick(block, kChamferToolFaceHit, TopFaceId())};
  ASSERT_EQ(BuildChamferFromPicks(picks, kTwoDistanceChamferTool), 1);
  SolidClass* feature = LastChamferFeature();
  // A face pick is spread over the four edges around the face, one record each. The body then has
  // the block's 6 faces plus 4 bevels, 10 in all.
  ASSERT_EQ(feature->data.features.size(), 4u);
  EXPECT_EQ(kern::Faces(*GetAcisEntity(feature)).size(), 10u);
  // Width 1 all round on the top face leaves 8 by 8, width 2 leaves 6 by 6;
  // sides mixed between edges would leave neither.
  const double area = TopArea(feature);
  EXPECT_TRUE(std::fabs(area - 64) < 1e-6 || std::fabs(area - 36) < 1e-6) << area;
}

TEST_F(ChamferToolTest, AFeatureThatCannotBeBuiltLeavesNothing) {
  // A distance of 40 is four times the block's size, so no bevel fits. A refused build must return
  // 0 and leave no undo group behind, or the user would get an undo step that does nothing.
  ChamferToolValues().dist[0] = 40;
  const std::vector<PickRecord> picks{Pick(block, kChamferToolEdgeHit, EdgeIdAt(block, {10, 10, 5}))};
  EXPECT_EQ(BuildChamferFromPicks(picks, kEqualChamferTool), 0);
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
  EXPECT_EQ(BuildChamferFromPicks(picks, kCornerChamferTool), 0) << "longer than the corner's edges";
  EXPECT_EQ(BuildChamferFromPicks(picks, kPointsChamferTool), 0) << "built from its points instead";
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
  // No picks at all is also a plain refusal.
  EXPECT_EQ(BuildChamferFromPicks({}, kEqualChamferTool), 0);
}

// The rows run in order on one shared loop state, so each starts from what the row before left.
// That is how the test sees that the constant and variable categories each remember their own
// tool.
TEST_F(ChamferToolTest, TheLoopClampsTheToolNumberOfEachCategory) {
  struct Case {
    std::uint8_t field;
    double number;
    std::uint8_t category;
    std::int16_t constant, variable;
    // Field 2 takes a tool number counted from 1, while the stored choice counts from 0: 3 becomes
    // 2, 9 is cut to the last tool and 0 or -5 to the first. Constant tools end at 3 and variable
    // ones at 4. The combined type adds 256 for the variable category, so variable tool 4 gives
    // 260. Fields 1 and 0 only switch category, and the last row gets back the constant 2 chosen
    // in the third.
    std::uint16_t type;
  } const cases[] = {
      {2, 9, 0, 3, 0, 3},   {2, 0, 0, 0, 0, 0},     {2, 3, 0, 2, 0, 2},  {1, 0, 1, 2, 0, 256},
      {2, 9, 1, 2, 4, 260}, {2, -5, 1, 2, 0, 256}, {0, 0, 0, 2, 0, 2},
  };
  for (const Case& c : cases) {
    ApplyChamferStatusChoice(c.field, c.number);
    EXPECT_EQ(ChamferLoop().lastChamferSelect, c.category);
    EXPECT_EQ(ChamferLoop().constChamferType, c.constant);
    EXPECT_EQ(ChamferLoop().varChamferType, c.variable);
    EXPECT_EQ(ChamferLoop().chamferType, c.type);
  }
  ChamferLoop().constChamferType = 77;  // a number remembered from elsewhere
  // Setting up the status line clamps as well, so a stored number out of range ends as the last
  // constant tool, 3, and not as an unknown type.
  SetupChamferStatusLine();
  EXPECT_EQ(ChamferLoop().chamferType, 3);
}

TEST_F(ChamferToolTest, BarEditsOfABoundFeature) {
  const std::vector<PickRecord> picks{Pick(block, kChamferToolEdgeHit, EdgeIdAt(block, {10, 10, 5}))};
  ASSERT_EQ(BuildChamferFromPicks(picks, kEqualChamferTool), 1);
  SolidClass* feature = LastChamferFeature();
  // Binds the feature to the bar, so the handler changes it instead of only storing the values for
  // the next build.
  gEditedFeature = feature;
  struct Case {
    const char* distance;
    double value, volume;
    // Undo groups counted from the start of the test: the build is the first, so the first edit
    // makes 2. Volumes are 1000 - 10 * d * d / 2, which gives 980 for 2 and 988.75 for 1.5. The
    // rows share one feature, so a refused entry must leave the 1.5 of the row before.
    int groups;
  } const cases[] = {
      {"2", 2, 980, 2},       // value 0 follows the records
      {"-1.5", 1.5, 988.75, 3},
      {"1.5", 1.5, 988.75, 3},  // what it holds already: no step to undo
      {"0", 1.5, 988.75, 3},    // tiny: ignored
      {"abc", 1.5, 988.75, 3},
      {"40", 1.5, 988.75, 3},  // cannot be built: undone, no group left
  };
  DataEntryTexts texts{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    std::snprintf(texts[0], sizeof texts[0], "%s", c.distance);
    std::snprintf(texts[1], sizeof texts[1], "%s", "0");
    EqualChamferValueHandler(texts, nullptr, 0, 0);
    EXPECT_EQ(feature->data.params[0], c.value);
    // The distance is held both in the feature's parameters and in its edge record; the two must
    // agree after every edit, including the one that is undone.
    EXPECT_EQ(feature->data.features[0].value1, c.value);
    EXPECT_NEAR(Volume(feature), c.volume, 1e-6);
    EXPECT_EQ(undo_.CountUndoGroups(), c.groups);
  }
  // The failed 40 is taken back from the feature but stays as the tools' own value, so the two may
  // differ after a failed edit.
  EXPECT_EQ(ChamferToolValues().dist[0], 40) << "the tools keep the new entry";
}

TEST_F(ChamferToolTest, AnEditRewritesByTheFeaturesOwnKind) {
  // The corner keeps its records; the constant width takes the distance as
  // its width (legs of width / sqrt 2 across the right angle).
  struct Row {
    std::int16_t code;
    double distance, volume;
  } const rows[] = {{kEqualChamferTool, 2, 980}, {kCornerChamferTool, 2, 1000 - 8.0 / 6},
                    {kWidthChamferTool, 2 * std::sqrt(2.0), 980}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    ChamferToolValues().dist[0] = 1;
    // The constant width tool builds from chainDist, not from dist[0]. A width of sqrt 2 means
    // legs of 1 across the right angle, the same start as the equal chamfer.
    SolidTools().chainDist = std::sqrt(2.0);
    std::vector<PickRecord> picks{Pick(block, kChamferToolEdgeHit, EdgeIdAt(block, {10, 10, 5}))};
    // Puts the hit at the end of the edge, on the block's corner (10, 10, 10), for the row that
    // cuts a corner. Legs of 2 there remove a tetrahedron of 2 * 2 * 2 / 6 = 8/6.
    picks[0].HitPoints[0] = Pt3D{10, 10, 10};
    ASSERT_EQ(BuildChamferFromPicks(picks, row.code), 1);
    SolidClass* feature = LastChamferFeature();
    const std::size_t records = feature->data.features.size();
    // If the edit followed the tool last used instead of the feature, the 60 degrees would give
    // unequal legs, and both the volume and the subtype 211 would be wrong.
    ChamferLoop().chamferType = kDistanceAngleChamferTool;  // the tool used last is another
    ChamferToolValues().dist[0] = row.distance;
    ChamferToolValues().angle[0] = 60;
    ASSERT_EQ(ApplyChamferValues(feature, "edit"), 1);
    EXPECT_EQ(feature->Header.SubType, 211);
    EXPECT_EQ(feature->data.params[0], row.distance);
    EXPECT_EQ(feature->data.features.size(), records);
    EXPECT_NEAR(Volume(feature), row.volume, 1e-6);
  }
}

TEST_F(ChamferToolTest, TheCtrlFlipMovesTheLongerLegToTheOtherFace) {
  const std::vector<PickRecord> picks{Pick(block, kChamferToolEdgeHit, EdgeIdAt(block, {10, 10, 5}))};
  ASSERT_EQ(BuildChamferFromPicks(picks, kTwoDistanceChamferTool), 1);
  SolidClass* feature = LastChamferFeature();
  // The bevel's edge on the face y = 10 lies 1 or 2 in from the corner.
  auto legOnY = [&] {
    for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(feature))) {
      kern::Pt p;
      if (!kern::EdgePointAt(edge, 0.5, p).ok() || std::fabs(p.y - 10) > 1e-6 || std::fabs(p.z - 5) > 1e-6) continue;
      if (p.x < 10 - 1e-6) return 10 - p.x;
    }
    return -1.0;
  };
  const double before = legOnY();
  ASSERT_TRUE(before == 1 || before == 2) << before;
  const int groups = undo_.CountUndoGroups();
  ASSERT_EQ(FlipBlendSides(feature), 1);
  // The legs are 1 and 2, so 3 - before is the other one. Swapping them keeps their product, hence
  // the same volume of 990.
  EXPECT_EQ(legOnY(), 3 - before);
  EXPECT_NEAR(Volume(feature), 990, 1e-6);
  EXPECT_EQ(undo_.CountUndoGroups(), groups + 1);
  // The flip is a step of its own: undoing it resets the side switch in params[6] and leaves the
  // chamfer built.
  gUndo->PerformUndo(0);
  EXPECT_EQ(feature->data.params[6], 0);
}

TEST_F(ChamferToolTest, PointsAlongOneEdgeBuildTheChamferByPoints) {
  // SetUp leaves remoteInts alone, so it is set here.
  SolidTools().remoteInts = 0;
  const int edge = EdgeIdAt(block, {10, 10, 5});
  const std::vector<PickRecord> picks{Pick(block, kChamferToolEdgeHit, edge)};
  const std::vector<Pt3D> points{{10, 10, 0}, {10, 10, 10}};
  // The two points are the ends of the edge, and the distances 1 and 2 belong to them in the same
  // order.
  ASSERT_EQ(CreateVariableRadiusBlend(picks, points, {1, 2}, 211), 1);
  SolidClass* feature = nullptr;
  // The feature is looked up in the document's list by subtype, skipping deleted entities; if
  // several matched, the last would win.
  for (EntListElement* e = list_.Head(); e; e = e->Next())
    if (auto* s = dynamic_cast<SolidClass*>(e->GetEnt()); s && !s->Header.Deleted && s->Header.SubType == 211)
      feature = s;
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(feature->data.S2, 22);
  // Equal legs growing evenly from 1 to 2 along the edge of length 10: the
  // cross-section d*d/2 integrates to 10 * 7/6.
  EXPECT_NEAR(Volume(feature), 1000 - 10 * 7.0 / 6, 1e-2);
  EXPECT_TRUE(boxes.empty());
}

// The dialog opens when a Ctrl pressed alone is let go (its press time -1),
// never on the press itself, which may begin Ctrl+A in a bar field.
TEST_F(ChamferToolTest, CtrlOpensTheBlendOptionsOnceAndOkKeepsThem) {
  // CtrlDownTime is -1 once the key is up. The other value stands for a press time, meaning the
  // key is still held.
  constexpr int kReleased = -1, kPressed = 12345;
  struct Row {
    short (*hook)(short);
    short state;
    int ctrl;
    bool ok;
    int mode;       // the dialog's mode, -1 when it must not open
    bool curveSet;  // the guiding-curve switch taken
    bool withOther = false;  // another key was pressed while Ctrl was held
  } const rows[] = {
      {AdvancedBlendOptionsHook, 0, kReleased, true, kBlendOptionsOfChamfers, false},
      {BlendOptionsHook, 0, kReleased, true, kBlendOptionsOfBlends, true},
      {AdvancedBlendOptionsHook, 0, kReleased, false, kBlendOptionsOfChamfers, false},
      {AdvancedBlendOptionsHook, 1, kReleased, true, -1, false},
      {BlendOptionsHook, 0, kPressed, true, -1, false},
      {BlendOptionsHook, 0, kReleased, true, -1, false, true},  // a shortcut's Ctrl (Ctrl+N)
  };
  ASSERT_NE(globals, nullptr);
  const int savedCtrl = globals->CtrlDownTime;
  for (const Row& row : rows) {
    globals->CtrlDownTime = row.ctrl;
    globals->CtrlWithOtherKey = row.withOther;
    // Each row starts from the opposite of what the dialog will answer, so a switch that was taken
    // and one that was left can be told apart.
    SolidTools().smoothChain = 1, SolidTools().remoteInts = 0, SolidTools().blendCurve = 0;
    std::vector<int> modes;
    SetAdvBlendOptionsAnswerer([&](AdvBlendOptions& options, int mode) {
      modes.push_back(mode);
      // Calls the hook again from inside the dialog. It must report the key as handled without
      // opening a second dialog, which would show as a second entry in modes.
      EXPECT_EQ(row.hook(0), 1) << "Ctrl while the dialog is open";
      // The answer always turns the guiding curve on, yet only the blend hook takes it over; the
      // chamfer hook must leave blendCurve at 0.
      options = {0, 1, 1};
      return row.ok;
    });
    EXPECT_EQ(row.hook(row.state), 1);
    // The answerer refers to this pass's modes and row, so it is removed before they go out of
    // scope.
    SetAdvBlendOptionsAnswerer({});
    EXPECT_EQ(modes, row.mode < 0 ? std::vector<int>{} : std::vector<int>{row.mode});
    const bool taken = row.ok && row.mode >= 0;
    EXPECT_EQ(SolidTools().smoothChain, taken ? 0 : 1);
    EXPECT_EQ(SolidTools().remoteInts, taken ? 1 : 0);
    EXPECT_EQ(SolidTools().blendCurve, row.curveSet ? 1 : 0);
  }
  // The key state and the tool settings are global and outlive the test.
  globals->CtrlDownTime = savedCtrl;
  globals->CtrlWithOtherKey = false;
  SolidTools().smoothChain = 0, SolidTools().remoteInts = 0, SolidTools().blendCurve = 0;
}

}  // namespace
