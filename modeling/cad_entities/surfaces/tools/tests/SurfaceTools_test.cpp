// The four curve-network surface tools run whole on scripted picks: what
// each accepts and builds (type, inputs in order, the undo group with the
// edge curves of picked surface edges), what it refuses with which message,
// and that a refused pass or a failed build leaves document and undo as
// they were, the edge curves made for it destroyed.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/ProfileBodies.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/CurveNetworkSurfaces.h"
#include "cad_entities/curves/EdgeCurveFromEntity.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/curves/TwoRailSections.h"
#include "cad_entities/curves/RevolutionSweepSections.h"
#include "cad_entities/curves/SweptSurfaceBuilders.h"
#include "cad_entities/solids/tools/SkinTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "cad_entities/surfaces/tools/NSidedSurfaceTool.h"
#include "cad_entities/surfaces/tools/NetSurfaceTool.h"
#include "cad_entities/surfaces/tools/RevolutionSurfaceTool.h"
#include "cad_entities/surfaces/tools/RuledSurfaceTool.h"
#include "cad_entities/surfaces/tools/SkinSurfaceTool.h"
#include "cad_entities/surfaces/tools/SurfaceToolDefaults.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "cad_entities/surfaces/tools/Swept1SurfaceTool.h"
#include "cad_entities/surfaces/tools/Swept2SurfaceTool.h"
#include "cad_entities/surfaces/tools/Swept3SurfaceTool.h"
#include "cad_entities/surfaces/tools/TubeSurfaceTool.h"
#include "dialogs/zolAdvSkinOptsDlgC.h"
#include "kernel/FaceQueries.h"
#include "kernel/Measure.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"
#include "ui/commands/StatusLine.h"
#include "cad_entities/core/UndoRecorder.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"

namespace {

// An input of a row: an entity the scene made, or the edge curve of a
// picked sheet edge.
constexpr int kEdgeCurve = -1;
// A message the kernel writes itself, whatever its wording.
constexpr std::uint32_t kKernelReport = 0;

class SurfaceToolRuns;
// The pick and point runners are plain functions without a context argument, so they reach the
// running fixture through this pointer. It is set before they are installed and cleared after they
// are taken out.
SurfaceToolRuns* gSurfaceToolsRun = nullptr;

class SurfaceToolRuns : public SolidToolDocumentTest {
 protected:
  void SetUp() override {
    SolidToolDocumentTest::SetUp();
    gSurfaceToolsRun = this;
    SetSurfacePickRunner(ScriptedPick);
    SetSurfacePointsRunner(ScriptedPoints);
    // Message boxes are answered at once and their texts collected in order, so a refusal can be
    // checked by its message and no test waits for a user. Style 1 is answered with 1, other
    // styles with 0.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int style) {
      boxes.push_back(text ? text : "");
      return style == 1 ? 1 : 0;
    });
    // The skin options and the skin mode are global and outlast a tool run, so they are reset here
    // and again in TearDown; otherwise a row that sets them would change the rows after it.
    SurfaceSkinOptions() = SkinToolOptions{};
    LastSkinSelect = 0;
  }
  void TearDown() override {
    SetSurfacePickRunner(nullptr);
    SetSurfacePointsRunner(nullptr);
    SurfaceSkinOptions() = SkinToolOptions{};
    LastSkinSelect = 0;
    ToolChanged = 0;
    gSurfaceToolsRun = nullptr;
    SolidToolDocumentTest::TearDown();
  }

  // Each pick takes the next scripted step; none left ends the tool.
  static bool ScriptedPick(const SelectRequest& request) {
    // The request is noted before any early return, so a test can also look at requests that took
    // the standing selection or found no step left.
    gSurfaceToolsRun->requests.push_back(request);
    // A request that takes the standing selection picks nothing more.
    if (request.UseSelection && gSelect->Count() > 0) return true;
    if (gSurfaceToolsRun->steps.empty()) {
      // With the script used up, ToolChanged is what makes the tool leave its pick loop; returning
      // false alone would only report a pick that failed.
      ToolChanged = 1;
      return false;
    }
    // Only a request with select value 1 starts from an empty selection. Picks for another value
    // are added to what the earlier picks of the pass selected.
    if (request.SelectValue == 1) gSelect->DeselectAll(0);
    for (const PickRecord& record : gSurfaceToolsRun->steps.front()) gSelect->AddRecord(record, request.SelectValue, 1);
    gSurfaceToolsRun->steps.pop_front();
    return true;
  }
  // Each read of two points takes the next scripted pair; with none left,
  // what is typed while they are awaited, once, and the read ends.
  static bool ScriptedPoints(Pt3D points[2]) {
    if (gSurfaceToolsRun->pointPairs.empty()) {
      // The function is taken out of the member before it is called, so it runs once even if what
      // it types leads to another read of points.
      if (const std::function<void()> typed = std::exchange(gSurfaceToolsRun->typedWhilePointsAwaited, nullptr)) typed();
      return false;
    }
    points[0] = gSurfaceToolsRun->pointPairs.front()[0];
    points[1] = gSurfaceToolsRun->pointPairs.front()[1];
    gSurfaceToolsRun->pointPairs.pop_front();
    return true;
  }

 public:
  EntData* Line(const Pt3D& a, const Pt3D& b) {
    const Pt3D points[2] = {a, b};
    LineClass* line = CreateLineEntity(points, 2);
    // The entity is appended only if the factory has not listed it already; a second entry would
    // upset the counts taken with Listed.
    if (line && !gEntList->Find(line)) gEntList->Append(line);
    // The position in scene is the order of creation, and the rows name their inputs by it.
    scene.push_back(line);
    return line;
  }
  EntData* Circle(double z, double r) {
    // The three points are the centre, a point on the circle along x and one along y, in the plane
    // at height z.
    const Pt3D points[3] = {{0, 0, z}, {r, 0, z}, {0, r, z}};
    const Pt3D normal{0, 0, 1};
    CircleClass* circle = CreateCircleThroughPoints(points, 5, nullptr, &normal);
    if (circle && !gEntList->Find(circle)) gEntList->Append(circle);
    scene.push_back(circle);
    return circle;
  }
  // The sheet of the square (0, 0)-(2, 2) at z = 0, listed.
  ASurfClass* Sheet() {
    // The block reaches from z = -1 to z = 0. Its bottom and its four sides have a box that starts
    // at -1, so only the top face passes the test on box.low.z below and becomes the sheet's body.
    kern::BodyPtr block, face;
    EXPECT_TRUE(kern::Block({0, 0, -1}, {2, 2, 0}, block).ok());
    for (const kern::Ref& f : kern::Faces(*block)) {
      kern::Box box;
      EXPECT_TRUE(kern::ItemBox(f, true, box).ok());
      if (box.low.z > -1e-9) {
        EXPECT_TRUE(kern::PieceBody(f, face).ok());
      }
    }
    sheet = new ASurfClass;
    // The body pointer gives up its body here and the sheet's entity takes it over.
    ReplaceAcisEntity(sheet, face.release(), 1);
    // The sheet is listed but not put into scene, so in a row that calls Sheet first, scene index
    // 0 is still the first line made after it.
    gEntList->Append(sheet);
    return sheet;
  }
  // A pick of the sheet's edge whose middle lies at the point.
  PickRecord SheetEdge(const kern::Pt& middle) { return zoltest::Pick(sheet, 5, zoltest::EdgeIdAt(sheet, middle)); }
  static PickRecord Whole(EntData* e) { return zoltest::Pick(e, 3, 0); }
  void Step(std::vector<PickRecord> picks) { steps.push_back(std::move(picks)); }
  // Picks whole scene entities by index. The indices are looked up at the call, so the entities
  // must have been made before the step is scripted.
  void Step(std::initializer_list<int> sceneIndices) {
    std::vector<PickRecord> picks;
    for (const int i : sceneIndices) picks.push_back(Whole(scene[static_cast<std::size_t>(i)]));
    Step(std::move(picks));
  }

  // Gives the surfaces a tool made, in list order: the sheet is left out because the scene made
  // it, and surfaces flagged deleted are left out so that an undone surface no longer counts.
  std::vector<ASurfClass*> Surfaces() const {
    std::vector<ASurfClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<ASurfClass*>(e->GetEnt()); s && s != sheet && !s->Header.Deleted) out.push_back(s);
    return out;
  }
  // Counts each list element, flagged deleted or not, so a refused run passes only if it leaves no
  // entry behind at all.
  int Listed() const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) ++n;
    return n;
  }
  // Counts the edge curves linked to the sheet as children. Link numbers start at 1, so n + 1 asks
  // for the next one, and without a sheet the count is 0.
  int SheetEdgeCurves() const {
    EntData* child = nullptr;
    int n = 0;
    while (sheet && LINK_GetCLink(sheet->Links, LINK_EDGE_SURF, n + 1, &child)) ++n;
    return n;
  }

  std::vector<EntData*> scene;
  ASurfClass* sheet = nullptr;
  // One element for each pick the tool will ask for; an element may hold several records, or none
  // for a pick that selects nothing.
  std::deque<std::vector<PickRecord>> steps;
  // One pair for each read of two points, such as an axis, a sweep vector or two limits on a path.
  std::deque<std::array<Pt3D, 2>> pointPairs;
  std::function<void()> typedWhilePointsAwaited;
  std::vector<SelectRequest> requests;
};

// One row of the table: a scene with its scripted picks, the tool to run on it, and either the
// surface expected or the refusal.
struct ToolRow {
  const char* name;
  void (*tool)();
  // A plain function pointer, so the row's lambdas capture nothing and work on the fixture they
  // are given.
  void (*build)(SurfaceToolRuns& run);
  std::uint8_t type;  // 0: nothing built
  std::uint8_t linkKind;
  // The expected inputs in link order. A scene index must match that very entity; kEdgeCurve
  // stands for a curve the tool makes itself, whose pointer the row cannot know.
  std::vector<int> links;  // scene indices, or kEdgeCurve
  // The message ids of the boxes in the order they appear; an empty list means the tool must
  // refuse or build without any message.
  std::vector<std::uint32_t> boxes;
  std::uint32_t undoText;
  // Further checks of the built surface; it is not called in rows that build nothing.
  void (*check)(const ASurfClass& surface);
};

void PrintTo(const ToolRow& row, std::ostream* os) { *os << row.name; }
void NoCheck(const ASurfClass&) {}

// Sides of the square (0, 0)-(2, 2): bottom, right, top, left.
void Square(SurfaceToolRuns& r) {
  r.Line({0, 0, 0}, {2, 0, 0});
  r.Line({2, 0, 0}, {2, 2, 0});
  r.Line({2, 2, 0}, {0, 2, 0});
  r.Line({0, 2, 0}, {0, 0, 0});
}

const ToolRow kRows[] = {
    {"RuledThroughTwoLinesInPickOrder", RuledSurfaceTool,
     [](SurfaceToolRuns& r) {
       r.Line({0, 2, 1}, {2, 2, 1});
       r.Line({0, 0, 0}, {2, 0, 0});
       // The lower line was made second but is picked first, so links {1, 0} can only come from
       // the pick order.
       r.Step({1, 0});
     },
     ASURF_RULED, LINK_RULED_SURF, {1, 0}, {}, 4709,
     [](const ASurfClass& s) {
       EXPECT_EQ(s.RealParams[0], 1.0);
       EXPECT_EQ(s.IntParams[1], 1);
     }},
    {"RuledOnASheetEdgeRecordsItsEdgeCurve", RuledSurfaceTool,
     [](SurfaceToolRuns& r) {
       r.Sheet();
       r.Line({0, 0, 3}, {2, 0, 3});
       // The point (1, 0, 0) is the middle of the sheet's edge along y = 0, and the line three
       // above it is scene 0, since the sheet has no scene index.
       r.Step({r.SheetEdge({1, 0, 0}), SurfaceToolRuns::Whole(r.scene[0])});
     },
     ASURF_RULED, LINK_RULED_SURF, {kEdgeCurve, 0}, {}, 4709, NoCheck},
    {"RuledRefusesOneSectionSilently", RuledSurfaceTool,
     [](SurfaceToolRuns& r) {
       r.Line({0, 0, 0}, {2, 0, 0});
       r.Step({0});
     },
     0, 0, {}, {}, 0, NoCheck},
    {"RuledRefusesFiftyOneSections", RuledSurfaceTool,
     [](SurfaceToolRuns& r) {
       r.Sheet();
       // One sheet edge and fifty lines make 51 sections. The edge is among them so that the row
       // also shows that its edge curve does not outlive the refusal.
       std::vector<PickRecord> picks{r.SheetEdge({1, 0, 0})};
       for (int i = 0; i < 50; ++i)
         picks.push_back(SurfaceToolRuns::Whole(r.Line({0, 0, 1.0 + i}, {2, 0, 1.0 + i})));
       r.Step(std::move(picks));
     },
     0, 0, {}, {1512}, 0, NoCheck},
    {"RuledRefusesStackedCirclesInOnePlane", RuledSurfaceTool,
     [](SurfaceToolRuns& r) {
       // Both circles lie at z = 0 around the same centre, so no ruled surface can rise between
       // them.
       r.Circle(0, 1);
       r.Circle(0, 2);
       r.Step({0, 1});
     },
     0, 0, {}, {1513}, 0, NoCheck},
    {"SkinThroughParallelCirclesStaysOpenWithTwo", SkinSurfaceTool,
     [](SurfaceToolRuns& r) {
       // Closing is asked for, but only two sections are given, so Options[1] must come out as 0.
       // The next row asks for the same with three sections and expects 2.
       SurfaceSkinOptions().closed = 1;
       r.Circle(0, 1);
       r.Circle(2, 1);
       r.Step({0, 1});
     },
     ASURF_SKIN, LINK_SURFACE_SKIN, {0, 1}, {}, 1442,
     [](const ASurfClass& s) {
       EXPECT_EQ(s.Options[1], 0);
       EXPECT_EQ(s.Options[0], 0);
       EXPECT_EQ(s.RealParams[0], 1.0);
       EXPECT_EQ(s.IntParams[1], 1);
     }},
    {"SkinClosesThroughThree", SkinSurfaceTool,
     [](SurfaceToolRuns& r) {
       SurfaceSkinOptions().closed = 1;
       r.Circle(0, 1);
       r.Circle(2, 2);
       r.Circle(4, 1);
       r.Step({0, 1, 2});
     },
     ASURF_SKIN, LINK_SURFACE_SKIN, {0, 1, 2}, {}, 1442,
     [](const ASurfClass& s) { EXPECT_EQ(s.Options[1], 2); }},
    {"GuidedSkinWithoutGuidesIsNotBuilt", SkinSurfaceTool,
     [](SurfaceToolRuns& r) {
       // Mode 1 wants guides after the sections. Only the sections are scripted, so the pick for
       // the guides finds no step and ends the tool without a surface or a message.
       LastSkinSelect = 1;
       r.Circle(0, 1);
       r.Circle(2, 1);
       r.Step({0, 1});
     },
     0, 0, {}, {}, 0, NoCheck},
    {"DraftSkinBetweenLinesIsRefused", SkinSurfaceTool,
     [](SurfaceToolRuns& r) {
       // The angles are switched on while the sections are straight lines, and the tool must
       // answer with message 4031.
       SurfaceSkinOptions().anglesOn = 1;
       r.Line({0, 0, 0}, {2, 0, 0});
       r.Line({0, 0, 2}, {2, 0, 2});
       r.Step({0, 1});
     },
     0, 0, {}, {4031}, 0, NoCheck},
    {"NetOfTwoFamiliesInPickOrder", NetSurfaceTool,
     [](SurfaceToolRuns& r) {
       r.Line({0, 0, 0}, {2, 0, 0});
       r.Line({0, 2, 0}, {2, 2, 0});
       r.Line({0, 0, 0}, {0, 2, 0});
       r.Line({2, 0, 0}, {2, 2, 0});
       // The first family is picked against its order of creation. The links must be {1, 0, 2, 3}:
       // the first family in pick order, then the second, with two curves in each.
       r.Step({1, 0});
       r.Step({2, 3});
     },
     ASURF_NET, LINK_SURFACE_NET, {1, 0, 2, 3}, {}, 1441,
     [](const ASurfClass& s) {
       EXPECT_EQ(s.Options[0], 2);
       EXPECT_EQ(s.Options[1], 2);
     }},
    {"NetOnASheetEdgeRecordsItsEdgeCurve", NetSurfaceTool,
     [](SurfaceToolRuns& r) {
       r.Sheet();
       r.Line({0, 2, 0}, {2, 2, 0});
       r.Line({0, 0, 0}, {0, 2, 0});
       r.Line({2, 0, 0}, {2, 2, 0});
       // The sheet's edge along y = 0 takes the place of the line there, so the first link is an
       // edge curve and scene 0 is the line at y = 2.
       r.Step({r.SheetEdge({1, 0, 0}), SurfaceToolRuns::Whole(r.scene[0])});
       r.Step({1, 2});
     },
     ASURF_NET, LINK_SURFACE_NET, {kEdgeCurve, 0, 1, 2}, {}, 1441, NoCheck},
    {"NetRefusesACurveInBothFamilies", NetSurfaceTool,
     [](SurfaceToolRuns& r) {
       Square(r);
       // Scene 2, the top side, is picked in both steps, and that alone makes the net invalid.
       r.Step({0, 2});
       r.Step({1, 2});
     },
     0, 0, {}, {1510}, 0, NoCheck},
    {"NetThatCannotBeBuiltLeavesNothing", NetSurfaceTool,
     [](SurfaceToolRuns& r) {
       r.Sheet();
       r.Line({0, 2, 0}, {2, 2, 0});
       // The second family stands at x = 10 and x = 12 at height 5, far from the first one at
       // height 0, so the curves never cross and the build itself fails. The sheet edge picked
       // before it must then leave no edge curve.
       r.Line({10, 0, 5}, {10, 2, 5});
       r.Line({12, 0, 5}, {12, 2, 5});
       r.Step({r.SheetEdge({1, 0, 0}), SurfaceToolRuns::Whole(r.scene[0])});
       r.Step({1, 2});
     },
     0, 0, {}, {kKernelReport}, 0, NoCheck},
    {"NSidedOrdersAShuffledSquare", NSidedSurfaceTool,
     [](SurfaceToolRuns& r) {
       Square(r);
       // The sides are picked bottom, top, right, left, and the links must still run round the
       // square as {0, 1, 2, 3}.
       r.Step({0, 2, 1, 3});
     },
     ASURF_NSIDED, LINK_COONS_SURF, {0, 1, 2, 3}, {}, 1440, NoCheck},
    {"NSidedTakesAGroupAsItsCurves", NSidedSurfaceTool,
     [](SurfaceToolRuns& r) {
       Square(r);
       // The group is scene index 4 and the only pick. The expected links are its four members, so
       // the tool has to open the group and not link it.
       auto* group = new GroupClass;
       gEntList->Append(group);
       for (int i = 0; i < 4; ++i) group->AddMember(r.scene[static_cast<std::size_t>(i)]);
       r.scene.push_back(group);
       r.Step({4});
     },
     ASURF_NSIDED, LINK_COONS_SURF, {0, 1, 2, 3}, {}, 1440, NoCheck},
    {"NSidedRefusesOverlappingCurves", NSidedSurfaceTool,
     [](SurfaceToolRuns& r) {
       Square(r);
       // This line lies exactly on the bottom side, so the five picks hold one side twice.
       r.Line({0, 0, 0}, {2, 0, 0});
       r.Step({0, 1, 2, 3, 4});
     },
     0, 0, {}, {1504}, 0, NoCheck},
    {"NSidedReportsAnOpenChainAndDropsItsEdgeCurve", NSidedSurfaceTool,
     [](SurfaceToolRuns& r) {
       r.Sheet();
       r.Line({2, 0, 0}, {2, 2, 0});
       r.Line({2, 2, 0}, {0, 2, 0});
       // Bottom edge, right side and top side leave the left side of the square open. The edge
       // curve has been made by then, so it has to be removed with the refusal.
       r.Step({r.SheetEdge({1, 0, 0}), SurfaceToolRuns::Whole(r.scene[0]), SurfaceToolRuns::Whole(r.scene[1])});
     },
     0, 0, {}, {5282}, 0, NoCheck},
};

class SurfaceToolTable : public SurfaceToolRuns, public testing::WithParamInterface<ToolRow> {};

// Collects the parents linked under one kind, in link order. Numbers start at 1 and the walk stops
// at the first number without a link or with an empty one.
std::vector<EntData*> Linked(const ASurfClass& s, std::uint8_t kind) {
  std::vector<EntData*> out;
  EntData* e = nullptr;
  for (int n = 1; LINK_GetPLink(s.Links, kind, n, &e) && e; ++n) out.push_back(e);
  return out;
}

TEST_P(SurfaceToolTable, BuildsOrRefuses) {
  const ToolRow& row = GetParam();
  row.build(*this);
  // Both counts are taken after the scene is built and before the tool runs, so a difference can
  // only come from the tool.
  const int listed = Listed();
  const std::int16_t groups = gUndo->CountUndoGroups();
  row.tool();
  EXPECT_EQ(ToolChanged, 1);
  // ToolChanged is global, so it is put back before anything else looks at it.
  ToolChanged = 0;
  std::vector<std::string> expectedBoxes;
  // For a kernel report the box that did appear is taken as the expected text, so only its
  // presence counts. If no box appeared, the lists differ in length and the comparison fails.
  for (std::size_t i = 0; i < row.boxes.size(); ++i)
    expectedBoxes.push_back(row.boxes[i] == kKernelReport && i < boxes.size() ? boxes[i] : LanguageText(row.boxes[i]));
  EXPECT_EQ(boxes, expectedBoxes);
  EXPECT_EQ(set_.Count(), 0);
  const std::vector<ASurfClass*> made = Surfaces();
  if (row.type == 0) {
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(Listed(), listed) << "nothing joins the document";
    EXPECT_EQ(gUndo->CountUndoGroups(), groups) << "nothing is recorded";
    // A refused pass may have made edge curves while reading its picks; none may stay linked to
    // the sheet.
    EXPECT_EQ(SheetEdgeCurves(), 0) << "the edge curves of the pass are gone";
    return;
  }
  ASSERT_EQ(made.size(), 1u);
  const ASurfClass& surface = *made[0];
  EXPECT_EQ(surface.Header.SubType, row.type);
  const std::vector<EntData*> links = Linked(surface, row.linkKind);
  ASSERT_EQ(links.size(), row.links.size());
  std::vector<EntData*> edgeCurves;
  for (std::size_t i = 0; i < links.size(); ++i) {
    // Scene inputs must be the picked entities themselves and not copies. An edge curve is known
    // only by its kind and by being in the document list.
    if (row.links[i] != kEdgeCurve) {
      EXPECT_EQ(links[i], scene[static_cast<std::size_t>(row.links[i])]) << "input " << i;
      continue;
    }
    EXPECT_EQ(links[i]->Header.Kind, EntKind::kKernelCurve);
    EXPECT_TRUE(gEntList->Find(links[i]));
    edgeCurves.push_back(links[i]);
  }
  EXPECT_EQ(SheetEdgeCurves(), static_cast<int>(edgeCurves.size()));
  row.check(surface);
  // The N-sided tool lets the bar go when it ends.
  EXPECT_EQ(DataEntryBar_GetEntity(0), row.tool == NSidedSurfaceTool ? nullptr : &surface);
  ASSERT_EQ(gUndo->CountUndoGroups(), groups + 1);
  const UndoCommand* group = gUndo->TopUndoCmd();
  EXPECT_EQ(std::string(group->Name()), LanguageText(row.undoText));
  // The step holds a remove action for the new surface, so undoing the step takes the surface out
  // again.
  EXPECT_TRUE(group->HasAction(UNDO_REMOVE, &surface));
  for (EntData* curve : edgeCurves) EXPECT_TRUE(group->HasAction(UNDO_REMOVE, curve));
  // The exact count shows that nothing but the surface and its edge curves was recorded.
  EXPECT_EQ(group->CountActions(), static_cast<int>(1 + edgeCurves.size()));
}

// The row's name becomes part of the test's name, so it has to be unique in its table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, SurfaceToolTable, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<ToolRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The skin tool's Ctrl hooks: a lone Ctrl opens the options when it is let
// go (not again when it went down), hands the angles over as they are and
// keeps what the user confirmed; the hook stays installed.
struct CtrlRow {
  const char* name;
  short (*hook)(short);
  // The mode the hook must hand to the options dialog: 0 for the sections, 1 for the guides.
  int mode;
};

void PrintTo(const CtrlRow& row, std::ostream* os) { *os << row.name; }

class SkinCtrlHooks : public zoltest::KernelDocumentTest, public testing::WithParamInterface<CtrlRow> {
 protected:
  void TearDown() override {
    SetAdvSkinOptionsAnswerer({});
    SurfaceSkinOptions() = SkinToolOptions{};
    KernelDocumentTest::TearDown();
  }
};

TEST_P(SkinCtrlHooks, OpenTheOptionsOncePerPress) {
  const CtrlRow& row = GetParam();
  // The two angles differ from each other and from whole defaults, so a swap or a unit conversion
  // on the way to the dialog would show up.
  SurfaceSkinOptions().angle1 = 12.5;
  SurfaceSkinOptions().angle2 = 20;
  std::vector<int> modes;
  std::vector<double> shown;
  // Stands in for the dialog: it notes what it was given, changes one option and confirms. Only
  // simplify may differ afterwards.
  SetAdvSkinOptionsAnswerer([&](AdvSkinOptions& options, int mode) {
    modes.push_back(mode);
    shown.push_back(options.startAngle);
    options.simplify = 1;
    return true;
  });
  globals->SetControlKeyHook(row.hook);
  // The first call sees Ctrl held and must do nothing; the second sees -1, the release, and must
  // open the options. One entry in modes therefore proves one dialog for the whole press.
  globals->CtrlDownTime = 4711;
  globals->CallControlKeyHook(0);
  EXPECT_TRUE(modes.empty()) << "nothing while Ctrl is down";
  globals->CtrlDownTime = -1;
  globals->CallControlKeyHook(0);
  EXPECT_EQ(modes, std::vector<int>{row.mode});
  EXPECT_EQ(shown, std::vector<double>{12.5});
  EXPECT_EQ(SurfaceSkinOptions().angle1, 12.5);
  EXPECT_EQ(SurfaceSkinOptions().angle2, 20);
  EXPECT_EQ(SurfaceSkinOptions().simplify, 1);
  EXPECT_EQ(globals->GetControlKeyHook(), row.hook);
  // The hook is still installed at this point, which is what was just checked, so the test has to
  // take it out itself.
  globals->SetControlKeyHook(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, SkinCtrlHooks,
                         testing::Values(CtrlRow{"Sections", SkinOptionsHook, 0},
                                         CtrlRow{"Guides", SkinGuidedOptionsHook, 1}),
                         [](const testing::TestParamInfo<CtrlRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The tools whose typed values go into every surface of their run: what a
// run builds in one undo step, what ends up selected, and what a typed
// entry then does to all the surfaces of the run.
struct TypedEntry {
  // The texts of the entry fields from the first one on; fields after the last text stay empty.
  // The revolution uses one field, the sweep four: three vector components and the length.
  std::vector<const char*> texts;
  // The index of the field that was typed into. For the sweep it decides what wins: 3 sets the
  // length along the old direction, a component sets the length from the vector.
  std::uint8_t edited;
  // In these rows 0 confirms the entry and 1 leaves it unconfirmed.
  std::int16_t code;
};

// One row: the run's surfaces and its undo step first, then the typed entry and the state of the
// same surfaces after it.
struct RunRow {
  const char* name;
  void (*tool)();
  void (*build)(SurfaceToolRuns& run);
  std::uint8_t type;
  std::uint32_t undoText;
  int made;        // surfaces of the run
  int edgeCurves;  // recorded with them
  bool selected;   // the run's surfaces are selected when the tool ends
  TypedEntry entry;
  std::uint32_t entryUndoText;  // 0: the entry records nothing
  // Read by index for each surface of the run, so it needs as many values as made.
  std::vector<double> params;   // RealParams[0] of each surface afterwards
  // A fresh sweep keeps the whole vector here, such as (0, 0, 2). An applied entry leaves a unit
  // direction: typing the component 3 into (0, 3, 4) gives the length 5 and the axis (0, 0.6,
  // 0.8).
  Pt3D axis;                    // XAxis of each surface afterwards (Swept1)
  double area;                  // of all the run's surfaces afterwards
};

void PrintTo(const RunRow& row, std::ostream* os) { *os << row.name; }

constexpr double kSurfaceToolsPi = 3.14159265358979323846;
constexpr std::uint32_t kNoUndo = 0;

// Upright unit lines at x = 1, 2, 3 about the z axis through two points.
void ThreeUprightProfiles(SurfaceToolRuns& r) {
  // Each line has length 1, so at full turn the three cylinders have the areas 2 pi, 4 pi and 6
  // pi, together 12 pi. A typed 90 degrees leaves a quarter, 3 pi.
  for (int x = 1; x <= 3; ++x) r.Line({double(x), 0, 0}, {double(x), 0, 1});
  r.Step({0, 1, 2});
  r.pointPairs.push_back({Pt3D{0, 0, 0}, Pt3D{0, 0, 1}});
}

void ProfileAboutAxisCurve(SurfaceToolRuns& r) {
  // Chooses the mode in which the axis is a picked curve. The fixture's SetUp has set the mode to
  // 0 before the row is built, so the choice made here holds for the run.
  LastREVSelect = 1;
  r.Line({2, 0, 0}, {2, 0, 1});
  r.Line({0, 0, 0}, {0, 0, 1});
  r.Step({0});
  r.Step({1});
}

// A unit line along x swept up by 2.
void SweptLine(SurfaceToolRuns& r) {
  r.Line({0, 0, 0}, {1, 0, 0});
  r.Step({0});
  // Only the difference of the two points matters: (0, 0, 2), although both lie away from the
  // line. The swept area is 1 * 2 = 2.
  r.pointPairs.push_back({Pt3D{5, 5, 0}, Pt3D{5, 5, 2}});
}

const Pt3D kUp{0, 0, 1}, kUp2{0, 0, 2}, kNoAxis{0, 0, 0};

// A refused entry leaves the numbers of the run as they were: an angle of 360 for revolutions, a
// length of 2 with the full vector for sweeps. Those rows expect no second undo step.
const RunRow kRunRows[] = {
    {"RevolutionOfThreeProfilesInOneStepThenAllTurned", RevolutionSurfaceTool, ThreeUprightProfiles,
     ASURF_REVOLUTION, 1437, 3, 0, true, {{"90"}, 0, 0}, 1429, {90, 90, 90}, kNoAxis, 6 * kSurfaceToolsPi / 2},
    {"RevolutionEntryNotConfirmedLeavesTheRun", RevolutionSurfaceTool, ThreeUprightProfiles,
     ASURF_REVOLUTION, 1437, 3, 0, true, {{"90"}, 0, 1}, kNoUndo, {360, 360, 360}, kNoAxis,
     6 * 2 * kSurfaceToolsPi},
    {"RevolutionEntryThatIsNoWholeNumberChangesNothing", RevolutionSurfaceTool, ThreeUprightProfiles,
     ASURF_REVOLUTION, 1437, 3, 0, true, {{"90,5"}, 0, 0}, kNoUndo, {360, 360, 360}, kNoAxis,
     6 * 2 * kSurfaceToolsPi},
    {"RevolutionAngleThatDoesNotBuildIsTakenBack", RevolutionSurfaceTool, ThreeUprightProfiles,
     ASURF_REVOLUTION, 1437, 3, 0, true, {{"0"}, 0, 0}, kNoUndo, {360, 360, 360}, kNoAxis,
     6 * 2 * kSurfaceToolsPi},
    {"RevolutionKeepsTheProfilesClearOfTheAxis", RevolutionSurfaceTool,
     [](SurfaceToolRuns& r) {
       r.Line({2, 0, 0}, {2, 0, 1});
       // This profile runs from x = -1 to x = 1 and so crosses the axis. The tool must drop it and
       // keep the first one, whose half turn at radius 2 has the area 2 pi.
       r.Line({-1, 0, 0.5}, {1, 0, 0.5});
       r.Step({0, 1});
       r.pointPairs.push_back({Pt3D{0, 0, 0}, Pt3D{0, 0, 1}});
     },
     ASURF_REVOLUTION, 1437, 1, 0, true, {{"180"}, 0, 0}, 1429, {180}, kNoAxis, 2 * kSurfaceToolsPi},
    {"RevolutionOfASheetEdgeRecordsItsEdgeCurve", RevolutionSurfaceTool,
     [](SurfaceToolRuns& r) {
       r.Sheet();
       r.Step({r.SheetEdge({1, 0, 0})});
       // The axis runs along x at y = 3, three away from the picked edge of length 2, so the full
       // turn has the area 2 pi * 3 * 2.
       r.pointPairs.push_back({Pt3D{0, 3, 0}, Pt3D{2, 3, 0}});
     },
     ASURF_REVOLUTION, 1437, 1, 1, true, {{"360"}, 0, 1}, kNoUndo, {360}, kNoAxis, 2 * kSurfaceToolsPi * 3 * 2},
    {"RevolutionAboutAnAxisCurve", RevolutionSurfaceTool, ProfileAboutAxisCurve, ASURF_RAIL_REVOLUTION, 1437, 1, 0,
     false, {{"90"}, 0, 0}, 1429, {90}, kNoAxis, 2 * kSurfaceToolsPi / 4 * 2},
    {"Swept1TakesTheStandingSelection", Swept1SurfaceTool,
     [](SurfaceToolRuns& r) {
       // The line is selected beforehand and no step is scripted, so the run only works if the
       // tool takes the standing selection.
       gSelect->Select(r.Line({0, 0, 0}, {1, 0, 0}), 0, 1, 0);
       r.pointPairs.push_back({Pt3D{5, 5, 0}, Pt3D{5, 5, 2}});
     },
     ASURF_SWEPT1, 1443, 1, 0, true, {{"0", "0", "2", "2"}, 3, 1}, kNoUndo, {2}, kUp2, 2},
    {"Swept1TypedLengthKeepsTheDirection", Swept1SurfaceTool, SweptLine, ASURF_SWEPT1, 1443, 1, 0,
     true, {{"0", "0", "2", "5"}, 3, 0}, 1432, {5}, kUp, 5},
    {"Swept1TypedComponentTakesTheVectorsLength", Swept1SurfaceTool, SweptLine, ASURF_SWEPT1, 1443,
     1, 0, true, {{"0", "3", "4", "2"}, 1, 0}, 1432, {5}, {0, 0.6, 0.8}, 5},
    {"Swept1ZeroVectorChangesNoSurface", Swept1SurfaceTool, SweptLine, ASURF_SWEPT1, 1443, 1, 0,
     true, {{"0", "0", "0", "2"}, 2, 0}, kNoUndo, {2}, kUp2, 2},
    {"Swept1ZeroTypedLengthChangesNoSurface", Swept1SurfaceTool, SweptLine, ASURF_SWEPT1, 1443, 1,
     0, true, {{"0", "0", "2", "0"}, 3, 0}, kNoUndo, {2}, kUp2, 2},
    {"Swept1EntryThatIsNoWholeNumberChangesNothing", Swept1SurfaceTool, SweptLine, ASURF_SWEPT1,
     1443, 1, 0, true, {{"0", "0", "2", "5mm"}, 3, 0}, kNoUndo, {2}, kUp2, 2},
    {"Swept1OfASheetEdgeRecordsItsEdgeCurve", Swept1SurfaceTool,
     [](SurfaceToolRuns& r) {
       r.Sheet();
       // The edge is 2 long, so the sweep by 3 has the area 6, and the typed length 1 brings it
       // down to 2.
       r.Step({r.SheetEdge({1, 0, 0})});
       r.pointPairs.push_back({Pt3D{0, 0, 0}, Pt3D{0, 0, 3}});
     },
     ASURF_SWEPT1, 1443, 1, 1, true, {{"0", "0", "3", "1"}, 3, 0}, 1432, {1}, kUp, 2},
};

class SurfaceRunTable : public SurfaceToolRuns, public testing::WithParamInterface<RunRow> {
 protected:
  void SetUp() override {
    // The base comes first, as it installs the runners. The angle, mode and sweep vector are
    // remembered from run to run, so each row gets the same start: a full turn and a unit vector
    // up.
    SurfaceToolRuns::SetUp();
    gRevolutionAngle = 360;
    LastREVSelect = 0;
    gSwept1Vector = {0, 0, 1};
    gSwept1Length = 1;
  }
  void TearDown() override {
    // This list holds bare pointers to surfaces of the document, so it is emptied before the base
    // class takes the document down.
    gLastCreatedSurfaces.clear();
    LastREVSelect = 0;
    SurfaceToolRuns::TearDown();
  }
};

// Adds up the areas and fails the test for a surface without a body, so a lost body cannot pass as
// a zero area.
double AreaOf(const std::vector<ASurfClass*>& surfaces) {
  double total = 0;
  for (ASurfClass* s : surfaces) {
    double area = 0;
    EXPECT_TRUE(s->Body && kern::Area(*s->Body, 1e-6, area).ok());
    total += area;
  }
  return total;
}

// Types the entry as the bar would, by calling the handler that belongs to the tool. No surface is
// passed, so the handler must find the ones to change by itself.
void Enter(const TypedEntry& entry, void (*tool)()) {
  DataEntryTexts texts{};
  for (std::size_t i = 0; i < entry.texts.size(); ++i) std::snprintf(texts[i], kDataEntryTextSize, "%s", entry.texts[i]);
  if (tool == Swept1SurfaceTool)
    Swept1ValueHandler(texts, nullptr, entry.edited, entry.code);
  else
    RevolutionAngleHandler(texts, nullptr, entry.edited, entry.code);
}

TEST_P(SurfaceRunTable, BuildsTheRunThenAppliesTheEntry) {
  const RunRow& row = GetParam();
  row.build(*this);
  const std::int16_t groups = gUndo->CountUndoGroups();
  row.tool();
  ToolChanged = 0;
  const std::vector<ASurfClass*> made = Surfaces();
  ASSERT_EQ(made.size(), static_cast<std::size_t>(row.made));
  // The tool must remember exactly its own surfaces in list order, because the typed entry below
  // is applied to them.
  EXPECT_EQ(gLastCreatedSurfaces, made);
  for (ASurfClass* s : made) EXPECT_EQ(s->Header.SubType, row.type);
  EXPECT_EQ(set_.Count(), row.selected ? row.made : 0);
  ASSERT_EQ(gUndo->CountUndoGroups(), groups + 1) << "one step for the run";
  const UndoCommand* built = gUndo->TopUndoCmd();
  EXPECT_EQ(std::string(built->Name()), LanguageText(row.undoText));
  // One action for each surface and each edge curve, and nothing more.
  EXPECT_EQ(built->CountActions(), row.made + row.edgeCurves);
  EXPECT_EQ(SheetEdgeCurves(), row.edgeCurves);
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().CountPrompt, row.type == ASURF_RAIL_REVOLUTION ? 0 : 1)
      << "only the axis curve mode picks one curve at a time";

  // The tool has already ended here, so this shows that a value typed afterwards still reaches the
  // whole run.
  Enter(row.entry, row.tool);
  // An applied entry adds one step however many surfaces it changes; a refused or unconfirmed one
  // adds none.
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + (row.entryUndoText ? 2 : 1));
  if (row.entryUndoText) {
    EXPECT_EQ(std::string(gUndo->TopUndoCmd()->Name()), LanguageText(row.entryUndoText));
  }
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_NEAR(made[i]->RealParams[0], row.params[i], 1e-12) << "surface " << i;
    if (row.tool == Swept1SurfaceTool) {
      EXPECT_NEAR(Pt3DDistance(made[i]->XAxis, row.axis), 0, 1e-12) << "surface " << i;
    }
  }
  // The tolerance is relative, one part in ten thousand, since the row areas range from 2 to 12
  // pi.
  EXPECT_NEAR(AreaOf(made), row.area, 1e-4 * row.area);
}

INSTANTIATE_TEST_SUITE_P(Rows, SurfaceRunTable, testing::ValuesIn(kRunRows),
                         [](const testing::TestParamInfo<RunRow>& info) { return std::string(info.param.name); });

// A vector typed while a later profile's vector is awaited sweeps that
// profile, as one step of its own; the surface of the pass before keeps its
// shape.
TEST_F(SurfaceToolRuns, Swept1VectorTypedBeforeTheClicksSweepsTheProfilePicked) {
  // This test uses the plain fixture, which does not reset the remembered vector and length, so it
  // sets them itself.
  gSwept1Vector = {0, 0, 1};
  gSwept1Length = 1;
  Line({0, 0, 0}, {1, 0, 0});
  Line({0, 3, 0}, {2, 3, 0});
  Step({0});
  // The only scripted pair belongs to the first profile. When the second profile waits for its
  // points, none are left and the typed entry takes their place.
  pointPairs.push_back({Pt3D{5, 5, 0}, Pt3D{5, 5, 2}});
  Step({1});
  // The length field is the one edited, so 3 wins over the length 2 of the typed vector: the
  // second profile, 2 long, is swept up by 3.
  typedWhilePointsAwaited = [] { Enter({{"0", "0", "2", "3"}, 3, 0}, Swept1SurfaceTool); };
  const std::int16_t groups = gUndo->CountUndoGroups();
  Swept1SurfaceTool();
  ToolChanged = 0;
  const std::vector<ASurfClass*> made = Surfaces();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NEAR(AreaOf({made[0]}), 2, 1e-4);
  EXPECT_NEAR(made[1]->RealParams[0], 3, 1e-12);
  // The surface is built by the entry and not changed by it, so its axis is the full vector and
  // not a unit direction.
  EXPECT_NEAR(Pt3DDistance(made[1]->XAxis, {0, 0, 3}), 0, 1e-12);
  EXPECT_NEAR(AreaOf({made[1]}), 6, 1e-4);
  // Only the surface of the last pass is remembered, so a value typed later would no longer touch
  // the first one.
  EXPECT_EQ(gLastCreatedSurfaces, std::vector<ASurfClass*>{made[1]});
  ASSERT_EQ(gUndo->CountUndoGroups(), groups + 2) << "a step for each surface";
  EXPECT_EQ(std::string(gUndo->TopUndoCmd()->Name()), LanguageText(1443));
  // Empty queues show that the tool asked for each scripted pick and point.
  EXPECT_TRUE(pointPairs.empty());
  EXPECT_TRUE(steps.empty());
}

}  // namespace

namespace {

// What the Swept1 tool makes of its profiles: plain curves put end to end
// whatever the pick order, and the reversed flag of the circles made in the
// ways that run against their plane's normal.
struct ProfileRow {
  const char* name;
  void (*build)(SurfaceToolRuns& run);
  std::vector<int> links;  // scene indices in link order
  // The flag the surface must carry: 1 for circles of the subtypes 1, 2 and 7, 0 for subtype 5 and
  // for the lines.
  std::uint8_t reversed;
};

void PrintTo(const ProfileRow& row, std::ostream* os) { *os << row.name; }

// A circle of the construction subtype, picked alone.
template <std::uint8_t kSubtype>
void CircleOfSubtype(SurfaceToolRuns& r) {
  r.Circle(0, 1)->Header.SetSubType(kSubtype);
  r.Step({0});
}

const ProfileRow kProfileRows[] = {
    {"ChainInShuffledPickOrder",
     [](SurfaceToolRuns& r) {
       r.Line({0, 0, 0}, {1, 0, 0});
       r.Line({1, 0, 0}, {1, 1, 0});
       r.Line({1, 1, 0}, {0, 1, 0});
       // The middle line is picked first, then the last and the first. The links {2, 1, 0} still
       // run end to end, from the far end of the chain back to its start.
       r.Step({1, 2, 0});
     },
     {2, 1, 0}, 0},
    {"CurvesApartKeepPickOrder",
     [](SurfaceToolRuns& r) {
       // These lines share no end point, so there is nothing to chain and the second line, picked
       // first, stays first.
       r.Line({0, 0, 0}, {1, 0, 0});
       r.Line({0, 3, 0}, {1, 3, 0});
       r.Step({1, 0});
     },
     {1, 0}, 0},
    {"CircleOfSubtype1", CircleOfSubtype<1>, {0}, 1},
    {"CircleOfSubtype2", CircleOfSubtype<2>, {0}, 1},
    {"CircleOfSubtype7", CircleOfSubtype<7>, {0}, 1},
    {"CircleOfSubtype5", CircleOfSubtype<5>, {0}, 0},
};

class Swept1Profiles : public SurfaceToolRuns, public testing::WithParamInterface<ProfileRow> {
 protected:
  void TearDown() override {
    gLastCreatedSurfaces.clear();
    SurfaceToolRuns::TearDown();
  }
};

TEST_P(Swept1Profiles, LinksAndFlag) {
  const ProfileRow& row = GetParam();
  row.build(*this);
  pointPairs.push_back({Pt3D{0, 0, 0}, Pt3D{0, 0, 2}});
  Swept1SurfaceTool();
  ToolChanged = 0;
  const std::vector<ASurfClass*> made = Surfaces();
  ASSERT_EQ(made.size(), 1u);
  std::vector<EntData*> expected;
  for (const int i : row.links) expected.push_back(scene[static_cast<std::size_t>(i)]);
  // Whole lists are compared, so a missing link, an extra one or another order fails the test.
  EXPECT_EQ(Linked(*made[0], LINK_SWEEP_SURF), expected);
  EXPECT_EQ(made[0]->Reversed, row.reversed);
}

INSTANTIATE_TEST_SUITE_P(Rows, Swept1Profiles, testing::ValuesIn(kProfileRows),
                         [](const testing::TestParamInfo<ProfileRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The revolution tool's mode buttons: a press ends the run of the mode and
// the next run takes the button's mode; a press that leaves no button
// chosen keeps the mode that ran, also for the next use of the tool.
struct ModeRow {
  const char* name;
  // The mode left over from an earlier use of the tool; a value that is no mode, such as 7, must
  // start the tool in mode 0.
  std::uint8_t remembered;
  std::vector<std::uint8_t> presses;  // the field pressed, one run each
  // One entry longer than presses, since the last run has no button to press and leaves the tool.
  std::vector<int> runs;              // the mode of each run
  std::uint8_t kept;
};

void PrintTo(const ModeRow& row, std::ostream* os) { *os << row.name; }

// In the first row the tool starts in mode 0, field 1 is pressed and the second run is in mode 1.
// In the third row field 2 leaves no button chosen, so mode 1 runs twice and is kept.
const ModeRow kModeRows[] = {
    {"PointsThenCurve", 0, {1}, {0, 1}, 1},
    {"CurveThenPoints", 1, {0}, {1, 0}, 0},
    {"ClearedChoiceKeepsTheMode", 1, {2}, {1, 1}, 1},
    {"OutOfRangeStartsWithPoints", 7, {}, {0}, 0},
};

std::vector<std::uint8_t> gPresses;
std::vector<int> gSurfaceToolsRuns;

// Each run's first pick tells its mode by its request and presses the next
// button; none left leaves the tool.
bool PressModeButton(const SelectRequest& request) {
  // Mode 0 asks for many profiles at once and so sets CountPrompt; the axis curve mode asks for a
  // single curve and does not.
  gSurfaceToolsRuns.push_back(request.CountPrompt ? 0 : 1);
  if (gPresses.empty()) {
    ToolChanged = 1;
    return false;
  }
  // The pressed field has to be set before ToolChanged reports the change, because the tool looks
  // at it once this pick has failed.
  gStatusLine->PressedField = gPresses.front();
  gPresses.erase(gPresses.begin());
  ToolChanged = kStatusFieldChanged;
  return false;
}

class RevolutionModes : public SurfaceToolRuns, public testing::WithParamInterface<ModeRow> {
 protected:
  void SetUp() override {
    SurfaceToolRuns::SetUp();
    CreateStatusWindow();
    StatusLine_Create();
    // This replaces the scripted picks the base SetUp installed, so it has to come after that
    // call.
    SetSurfacePickRunner(PressModeButton);
  }
  void TearDown() override {
    StatusLine_Destroy();
    LastREVSelect = 0;
    SurfaceToolRuns::TearDown();
  }
};

TEST_P(RevolutionModes, ButtonsChooseTheNextRun) {
  const ModeRow& row = GetParam();
  ASSERT_NE(gStatusLine, nullptr);
  LastREVSelect = row.remembered;
  gPresses = row.presses;
  gSurfaceToolsRuns.clear();
  RevolutionSurfaceTool();
  // The value 1 shows that the tool was left for good; a button press would have left
  // kStatusFieldChanged here.
  EXPECT_EQ(ToolChanged, 1);
  EXPECT_EQ(gSurfaceToolsRuns, row.runs);
  EXPECT_EQ(LastREVSelect, row.kept);
}

INSTANTIATE_TEST_SUITE_P(Rows, RevolutionModes, testing::ValuesIn(kModeRows),
                         [](const testing::TestParamInfo<ModeRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The Swept2 tool by its two choices: what each pass asks for and builds,
// the origin marker recorded in the surface's own step (and gone with a
// surface that was not made), the limit parameters on the path, and the
// rigid style that never runs between two points.
struct Swept2Row {
  const char* name;
  std::uint8_t style, termination;
  void (*build)(SurfaceToolRuns& run);
  bool built;
  // The styles 1, 2 and 3 are stored as 1, 0 and 2. The termination is stored as chosen, but falls
  // back to 1 when no body is picked or when the rigid style rules out the two points.
  std::int16_t options[2];  // stored in the surface
  // One for the surface, and one more for an origin marker or an edge curve.
  int actions;              // of its undo step
  bool marker;
  // Positions on the path as fractions of it; left empty in rows that do not run between two
  // points.
  std::vector<double> limits;  // RealParams[4] and [5], when checked
  double area;
  // The tool's remembered termination after the run. It differs from the chosen one only in the
  // rigid row, which goes from 3 to 1.
  std::uint8_t termination_after;
};

void PrintTo(const Swept2Row& row, std::ostream* os) { *os << row.name; }

// A unit line along x as the profile, the path up the z axis by 4.
void ProfileAndPath(SurfaceToolRuns& r) {
  r.Line({0, 0, 0}, {1, 0, 0});
  r.Line({0, 0, 0}, {0, 0, 4});
  r.Step({0});
  r.Step({1});
}

// The points are given in tenths so that they can be whole-number template arguments: 10 and 30
// are z = 1 and z = 3. On the path of length 4 these are the fractions 0.25 and 0.75, and the area
// is 2.
template <int kFrom10, int kTo10>
void WithLimits(SurfaceToolRuns& r) {
  ProfileAndPath(r);
  r.pointPairs.push_back({Pt3D{0, 0, kFrom10 / 10.0}, Pt3D{0, 0, kTo10 / 10.0}});
}

void WithOrigin(SurfaceToolRuns& r) {
  ProfileAndPath(r);
  // Only the first point is the origin; the runner hands out points in pairs, so the second one is
  // a filler.
  r.pointPairs.push_back({Pt3D{0.5, 0, 0}, Pt3D{}});
}

const Swept2Row kSwept2Rows[] = {
    {"AlongTheWholePath", 1, 1, ProfileAndPath, true, {1, 1}, 1, false, {}, 4, 1},
    {"OriginPointIsMarkedInTheSurfacesStep", 2, 1, WithOrigin, true, {0, 1}, 2, true, {}, 4, 1},
    {"RigidBetweenPointsRunsTheWholePath", 3, 3, ProfileAndPath, true, {2, 1}, 1, false, {}, 4, 1},
    {"BetweenTwoPointsOfThePath", 1, 3, WithLimits<10, 30>, true, {1, 3}, 1, false, {0.25, 0.75}, 2, 3},
    {"LimitPointsOffThePathBuildNothing", 1, 3, WithLimits<-10, -30>, false, {}, 0, false, {}, 0, 3},
    {"FailedBuildTakesItsMarkerAlong", 2, 3,
     [](SurfaceToolRuns& r) {
       WithOrigin(r);
       // Both limits lie away from the path, so the build fails after the origin was given. The
       // marker made for that origin must go with it.
       r.pointPairs.push_back({Pt3D{5, 5, 1}, Pt3D{5, 5, 3}});
     },
     false, {}, 0, false, {}, 0, 3},
    {"UpToNoBodyRunsTheWholePath", 1, 2,
     [](SurfaceToolRuns& r) {
       ProfileAndPath(r);
       // An empty step is a pick that ends with nothing chosen, and the sweep then runs the whole
       // path. The next row scripts no step at all, which ends the tool during the body pick, and
       // nothing is built.
       r.Step(std::vector<PickRecord>{});
     },
     true, {1, 1}, 1, false, {}, 4, 2},
    {"InterruptedBodyPickBuildsNothing", 1, 2, ProfileAndPath, false, {}, 0, false, {}, 0, 2},
    {"UpToASolidAcrossThePath", 1, 2,
     [](SurfaceToolRuns& r) {
       ProfileAndPath(r);
       kern::BodyPtr block;
       // The block starts at z = 3 and lies across the path, so the sweep of the unit line stops
       // there and has the area 3 instead of 4.
       ASSERT_TRUE(kern::Block({-2, -2, 3}, {3, 2, 5}, block).ok());
       auto* solid = new SolidClass;
       ReplaceAcisEntity(solid, block.release(), 1);
       gEntList->Append(solid);
       r.scene.push_back(solid);
       r.Step({2});
     },
     true, {1, 2}, 1, false, {}, 3, 2},
    {"ProfileThatIsThePathBuildsNothing", 1, 1,
     [](SurfaceToolRuns& r) {
       r.Line({0, 0, 0}, {0, 0, 4});
       // The same line is picked as profile and as path, and the tool has to turn that down
       // without a message.
       r.Step({0});
       r.Step({0});
     },
     false, {}, 0, false, {}, 0, 1},
    {"ASheetEdgeAsTheProfileIsRecorded", 1, 1,
     [](SurfaceToolRuns& r) {
       r.Sheet();
       r.Line({0, 0, 0}, {0, 0, 3});
       // The edge is 2 long and the path 3, so the area is 6. The edge curve is the second action
       // in the step.
       r.Step({r.SheetEdge({1, 0, 0})});
       r.Step({0});
     },
     true, {1, 1}, 2, false, {}, 6, 1},
};

class Swept2Runs : public SurfaceToolRuns, public testing::WithParamInterface<Swept2Row> {
 protected:
  void TearDown() override {
    // Both choices are global and remembered by the tool, so they go back to 1 for the tests that
    // follow.
    gLastStyleSelect = 1;
    gLastTermSelect = 1;
    SurfaceToolRuns::TearDown();
  }
};

TEST_P(Swept2Runs, BuildsByTheChoices) {
  const Swept2Row& row = GetParam();
  row.build(*this);
  gLastStyleSelect = row.style;
  gLastTermSelect = row.termination;
  const int listed = Listed();
  const std::int16_t groups = gUndo->CountUndoGroups();
  Swept2SurfaceTool();
  EXPECT_EQ(ToolChanged, 1);
  ToolChanged = 0;
  EXPECT_EQ(gLastStyleSelect, row.style);
  EXPECT_EQ(gLastTermSelect, row.termination_after);
  EXPECT_EQ(set_.Count(), 0);
  const std::vector<ASurfClass*> made = Surfaces();
  if (!row.built) {
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(Listed(), listed) << "no surface, marker or edge curve stays";
    EXPECT_EQ(gUndo->CountUndoGroups(), groups);
    return;
  }
  ASSERT_EQ(made.size(), 1u);
  ASurfClass& surface = *made[0];
  EXPECT_EQ(surface.Header.SubType, ASURF_CHAIN_SWEEP);
  EXPECT_EQ(surface.Options[0], row.options[0]);
  EXPECT_EQ(surface.Options[1], row.options[1]);
  // The links are the profile and the path, and the limiting body comes third when the termination
  // is stored as 2.
  EXPECT_EQ(Linked(surface, LINK_SWEEP_SURF).size(), surface.Options[1] == 2 ? 3u : 2u) << "the body ends the links";
  if (!row.limits.empty()) {
    EXPECT_NEAR(surface.RealParams[4], row.limits[0], 1e-9);
    EXPECT_NEAR(surface.RealParams[5], row.limits[1], 1e-9);
  }
  const std::vector<EntData*> markers = Linked(surface, LINK_ORIGIN_MARKER);
  ASSERT_EQ(markers.size(), row.marker ? 1u : 0u);
  EXPECT_NEAR(AreaOf(made), row.area, 1e-3 * row.area);
  ASSERT_EQ(gUndo->CountUndoGroups(), groups + 1) << "one step for the surface";
  const UndoCommand* step = gUndo->TopUndoCmd();
  EXPECT_EQ(std::string(step->Name()), LanguageText(1444));
  EXPECT_EQ(step->CountActions(), row.actions);
  if (!row.marker) return;
  EXPECT_TRUE(gEntList->Find(markers[0]));
  EXPECT_TRUE(step->HasAction(UNDO_REMOVE, markers[0]));
  // After this the surface and the marker are still there to be read, only flagged as deleted.
  DoUndoCommand(1);
  EXPECT_TRUE(surface.Header.Deleted);
  EXPECT_TRUE(markers[0]->Header.Deleted) << "one undo takes the marker with the surface";
}

INSTANTIATE_TEST_SUITE_P(Rows, Swept2Runs, testing::ValuesIn(kSwept2Rows),
                         [](const testing::TestParamInfo<Swept2Row>& info) { return std::string(info.param.name); });

// The tube tool: the path's kind chooses the tube's type, each tube is one
// undo step and is bound to the bar, which shows the diameter; a confirmed
// diameter goes into the bound tube in an undo step of its own, and one
// that does not build is taken back by that step alone.
struct TubeRow {
  const char* name;
  void (*build)(SurfaceToolRuns& run);
  std::uint8_t type;
  int edgeCurves;
  TypedEntry entry;
  // When false, the undo recorder is switched off while the entry is handled. The failed change
  // then has no step of its own, and taking it back must not undo the tube's step instead.
  bool recorded;                // the undo keeps the change of the entry
  std::uint32_t entryUndoText;  // 0: no step stays for the entry
  // Half the typed diameter if the entry was applied, otherwise the 1 the tube was built with.
  double radius;                // the tube's afterwards
  // Can differ from the tube's radius: a number that parses is remembered even when it was not
  // confirmed or did not build, so a typed 0 leaves 0 here while the tube keeps 1.
  double remembered;            // the tool's radius afterwards
};

void PrintTo(const TubeRow& row, std::ostream* os) { *os << row.name; }

// An upright line 4 long.
void UprightPath(SurfaceToolRuns& r) {
  r.Line({0, 0, 0}, {0, 0, 4});
  r.Step({0});
}

const TubeRow kTubeRows[] = {
    {"TypedDiameterHalvedIntoTheTube", UprightPath, ASURF_TUBE, 0, {{"3"}, 0, 0}, true, 1434, 1.5, 1.5},
    {"NotConfirmedOnlyRemembered", UprightPath, ASURF_TUBE, 0, {{"3"}, 0, 1}, true, kNoUndo, 1, 1.5},
    {"DecimalCommaChangesNothing", UprightPath, ASURF_TUBE, 0, {{"3,5"}, 0, 0}, true, kNoUndo, 1, 1},
    {"UnitWordChangesNothing", UprightPath, ASURF_TUBE, 0, {{"5mm"}, 0, 0}, true, kNoUndo, 1, 1},
    {"DiameterThatDoesNotBuildIsTakenBack", UprightPath, ASURF_TUBE, 0, {{"0"}, 0, 0}, true, kNoUndo,
     1, 0},
    {"DiameterThatDoesNotBuildUndoesNoEarlierStep", UprightPath, ASURF_TUBE, 0, {{"-2"}, 0, 0}, false,
     kNoUndo, 1, -1},
    {"SpatialSplineIsAPathSweep",
     [](SurfaceToolRuns& r) {
       // The four points lie in no common plane, so the path cannot be treated as a flat curve and
       // the tube has to be a path sweep.
       const Pt3D points[] = {{0, 0, 0}, {4, 0, 1}, {4, 4, 3}, {0, 4, 6}};
       SplineClass* spline = SplineClass::ConstructFromPoints(points, 4);
       gEntList->Append(spline);
       r.scene.push_back(spline);
       r.Step({0});
     },
     ASURF_TUBE_SWEEP, 0, {{"1"}, 0, 0}, true, 1434, 0.5, 0.5},
    {"SheetEdgeRecordsItsEdgeCurve",
     [](SurfaceToolRuns& r) {
       r.Sheet();
       r.Step({r.SheetEdge({1, 0, 0})});
     },
     ASURF_TUBE, 1, {{"1"}, 0, 0}, true, 1434, 0.5, 0.5},
};

// The row whose entry is still to be typed; the pick runner clears it when it types, so the entry
// is made only once.
const TubeRow* gTubeRow = nullptr;
// The next three values are noted while the tool runs and checked after it has ended, when the bar
// may hold something else.
double gBarDiameter = 0;
EntData* gBarTube = nullptr;
double gAreaBefore = 0;

// The scripted picks; once they are done, what the bar holds is noted and
// the row's entry typed while the tool still runs, which then ends.
bool PickThenEnter(const SelectRequest& request);

class TubeRuns : public SurfaceToolRuns, public testing::WithParamInterface<TubeRow> {
 protected:
  void SetUp() override {
    SurfaceToolRuns::SetUp();
    savedRadius_ = gTubeRadius;
    gTubeRadius = 1;
    SetSurfacePickRunner(PickThenEnter);
  }
  void TearDown() override {
    // Gives the recorder back even if a test stopped while it was switched off.
    gUndoRecorder = gUndo;
    gTubeRadius = savedRadius_;
    gTubeRow = nullptr;
    SurfaceToolRuns::TearDown();
  }
  double savedRadius_ = 1;

 public:
  // The scripted pick is protected in the base, so the free function PickThenEnter needs this way
  // in.
  static bool Pick(const SelectRequest& request) { return ScriptedPick(request); }
};

double TubeArea(const EntData* e) {
  auto* tube = dynamic_cast<const ASurfClass*>(e);
  double area = 0;
  EXPECT_TRUE(tube && tube->Body && kern::Area(*tube->Body, 1e-6, area).ok());
  return area;
}

bool PickThenEnter(const SelectRequest& request) {
  // The first request uses up the scripted pick and the tool builds the tube. The next one finds
  // the script empty, and that is the moment to type the entry.
  if (!gSurfaceToolsRun->steps.empty() || !gTubeRow) return TubeRuns::Pick(request);
  const TubeRow& row = *gTubeRow;
  gTubeRow = nullptr;
  // The bar's values and the area are read before the handler runs, as the handler may change
  // them.
  gBarDiameter = GetDataEntryBar()->Values[0];
  gBarTube = DataEntryBar_GetEntity(0);
  gAreaBefore = gBarTube ? TubeArea(gBarTube) : 0;
  DataEntryTexts texts{};
  std::snprintf(texts[0], kDataEntryTextSize, "%s", row.entry.texts[0]);
  // The recorder is off only for the one call and is restored right after it, so the tool itself
  // goes on recording.
  if (!row.recorded) gUndoRecorder = nullptr;
  TubeDiameterHandler(texts, nullptr, row.entry.edited, row.entry.code);
  gUndoRecorder = gUndo;
  ToolChanged = 1;
  return false;
}

TEST_P(TubeRuns, OneStepPerTubeThenTheDiameter) {
  const TubeRow& row = GetParam();
  row.build(*this);
  const std::int16_t groups = gUndo->CountUndoGroups();
  gTubeRow = &row;
  TubeSurfaceTool();
  ToolChanged = 0;
  EXPECT_EQ(gBarDiameter, 2.0) << "the bar shows the diameter";
  EXPECT_EQ(gTubeRadius, row.remembered);
  const std::vector<ASurfClass*> made = Surfaces();
  ASSERT_EQ(made.size(), 1u) << "the tube stays";
  ASurfClass* tube = made[0];
  EXPECT_EQ(gBarTube, tube) << "the bar holds the tube";
  EXPECT_EQ(tube->Header.SubType, row.type);
  ASSERT_EQ(Linked(*tube, LINK_TUBE_SURF).size(), 1u);
  if (row.edgeCurves == 0) {
    EXPECT_EQ(Linked(*tube, LINK_TUBE_SURF)[0], scene[0]);
  }
  EXPECT_EQ(SheetEdgeCurves(), row.edgeCurves);
  EXPECT_EQ(tube->RealParams[0], row.radius);
  // At the same path a tube's area is proportional to its radius, and it was built with radius 1.
  // A radius of 1.5 therefore gives 1.5 times the noted area, and an unchanged one the same area.
  EXPECT_NEAR(TubeArea(tube), gAreaBefore * row.radius, 1e-4 * gAreaBefore) << "the area grows with the radius";
  ASSERT_EQ(gUndo->CountUndoGroups(), groups + (row.entryUndoText ? 2 : 1));
  if (row.entryUndoText) {
    EXPECT_EQ(std::string(gUndo->TopUndoCmd()->Name()), LanguageText(row.entryUndoText));
    // Undoing the entry's step also puts the tube's own step back on top, which the checks below
    // rely on in each row.
    DoUndoCommand(1);
    EXPECT_EQ(tube->RealParams[0], 1) << "the entry's step gives the radius the tube was built with";
  }
  const UndoCommand* built = gUndo->TopUndoCmd();
  EXPECT_EQ(std::string(built->Name()), LanguageText(1446));
  EXPECT_EQ(built->CountActions(), 1 + row.edgeCurves);
}

INSTANTIATE_TEST_SUITE_P(Rows, TubeRuns, testing::ValuesIn(kTubeRows),
                         [](const testing::TestParamInfo<TubeRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The Swept3 tool: profiles, then the two rails, one surface per pass
// linked rail, rail, profiles in pick order, recorded with the edge curves
// of picked sheet edges in one undo step; Ctrl held from a pick on asks for
// the alternative sweep. The sweep of the sections along the rails stands
// in for the station build, whose own tests lie beside it.
struct Swept3Row {
  const char* name;
  void (*build)(SurfaceToolRuns& run);
  std::vector<int> links;  // scene indices, or kEdgeCurve; empty: nothing built
  // Compared with gSwept3Step: 0 is the pick of the profiles, 1 the first rail and 2 the second.
  int ctrlFrom;            // the pick from which Ctrl is held; -1 never
  std::int16_t alternative;
};

void PrintTo(const Swept3Row& row, std::ostream* os) { *os << row.name; }

// Rails along x at y = 0 and y = 2, and upright profiles across them at x
// = 0, 2 and 4 (scene 2, 3, 4), picked together.
void RailsAndThreeProfiles(SurfaceToolRuns& r) {
  r.Line({0, 0, 0}, {4, 0, 0});
  r.Line({0, 2, 0}, {4, 2, 0});
  for (int x = 0; x <= 4; x += 2) r.Line({double(x), 0, 0}, {double(x), 2, 0});
  // The profiles are picked as x = 0, 4, 2. The links must be the two rails and then {2, 4, 3}, so
  // the tool may not sort the profiles along the rails.
  r.Step({2, 4, 3});
  r.Step({0});
  r.Step({1});
}

const Swept3Row kSwept3Rows[] = {
    {"ThreeProfilesInPickOrderThenTheRails", RailsAndThreeProfiles, {0, 1, 2, 4, 3}, -1, 0},
    {"CtrlHeldDuringTheRailsAsksForTheAlternative", RailsAndThreeProfiles, {0, 1, 2, 4, 3}, 1, 1},
    {"ProfilesPickedAsSheetEdgesJoinWithTheSurface",
     [](SurfaceToolRuns& r) {
       r.Sheet();
       r.Line({0, 0, 0}, {0, 0, 3});
       r.Line({2, 0, 0}, {2, 0, 3});
       // The picked edge runs from (0, 0, 0) to (2, 0, 0), and the rails stand on its two ends.
       r.Step({r.SheetEdge({1, 0, 0})});
       r.Step({0});
       r.Step({1});
     },
     {0, 1, kEdgeCurve}, -1, 0},
    {"NoSecondRailBuildsNothing",
     [](SurfaceToolRuns& r) {
       r.Line({0, 0, 0}, {4, 0, 0});
       r.Line({0, 0, 0}, {0, 2, 0});
       r.Step({1});
       // No step is left for the second rail, so that pick ends the tool after the profile and one
       // rail were taken.
       r.Step({0});
     },
     {}, -1, 0},
    {"ProfileOffTheRailsBuildsNothing",
     [](SurfaceToolRuns& r) {
       r.Line({0, 0, 0}, {4, 0, 0});
       r.Line({0, 2, 0}, {4, 2, 0});
       // This profile lies at height 5 and beyond both rails, so it touches neither of them and
       // the sweep cannot be built.
       r.Line({0, 5, 5}, {0, 7, 5});
       r.Step({2});
       r.Step({0});
       r.Step({1});
     },
     {}, -1, 0},
};

SurfaceBuilder gStationBuilder = nullptr;

// The sweep of the first profile along the rails by their parameters.
bool SweepFirstProfile(ASurfClass* surface) {
  const std::int16_t way = surface->Options[0];
  // Option 0 is set to 0 only for the call and then restored, so the test still sees the value the
  // tool stored.
  surface->Options[0] = 0;
  const bool built = gStationBuilder(surface);
  surface->Options[0] = way;
  return built;
}

int gCtrlFrom = -1;
std::vector<std::int16_t> gAlternatives;

// Holds Ctrl down from the row's pick on, then picks as scripted.
bool PickHoldingCtrl(const SelectRequest& request);

class Swept3Runs : public SurfaceToolRuns, public testing::WithParamInterface<Swept3Row> {
 protected:
  void SetUp() override {
    SurfaceToolRuns::SetUp();
    gStationBuilder = SurfaceBuilderFor(ASURF_SWEPT3);
    SetSurfaceBuilder(ASURF_SWEPT3, SweepFirstProfile);
    SetSurfacePickRunner(PickHoldingCtrl);
    gAlternatives.clear();
  }
  void TearDown() override {
    SetSurfaceBuilder(ASURF_SWEPT3, gStationBuilder);
    globals->CtrlDownTime = 0;
    SurfaceToolRuns::TearDown();
  }

 public:
  static bool Pick(const SelectRequest& request) { return ScriptedPick(request); }
};

bool PickHoldingCtrl(const SelectRequest& request) {
  // The key is pressed once, at the first pick at or after the row's step. From then on
  // CtrlDownTime is not 0, so later picks see the same press still held.
  if (gCtrlFrom >= 0 && gSwept3Step >= gCtrlFrom && globals->CtrlDownTime == 0) {
    globals->CtrlDownTime = 4711;
    // Setting the state alone tells the tool nothing; the hook has to be called, as it is for a
    // real key.
    globals->CallControlKeyHook(0);
  }
  gAlternatives.push_back(gSwept3Alternative);
  return Swept3Runs::Pick(request);
}

TEST_P(Swept3Runs, ProfilesThenRails) {
  const Swept3Row& row = GetParam();
  row.build(*this);
  gCtrlFrom = row.ctrlFrom;
  const int listed = Listed();
  const std::int16_t groups = gUndo->CountUndoGroups();
  Swept3SurfaceTool();
  ToolChanged = 0;
  EXPECT_EQ(globals->GetControlKeyHook(), nullptr) << "the hook goes with the tool";
  // The requests are read by index below, so there must be two: one for the profiles and one for a
  // rail.
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0].CountPrompt, 1) << "many profiles";
  EXPECT_EQ(requests[1].CountPrompt, 0) << "one rail";
  EXPECT_NE(requests[0].KindFilter[EntKind::kGroup], 0);
  EXPECT_EQ(requests[1].KindFilter[EntKind::kGroup], 0) << "a rail is no group";
  const std::vector<ASurfClass*> made = Surfaces();
  if (row.links.empty()) {
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(Listed(), listed) << "nothing joins the document";
    EXPECT_EQ(gUndo->CountUndoGroups(), groups) << "nothing is recorded";
    return;
  }
  ASSERT_EQ(made.size(), 1u);
  const ASurfClass& surface = *made[0];
  EXPECT_EQ(surface.Header.SubType, ASURF_SWEPT3);
  EXPECT_EQ(surface.Options[0], 3);
  // Holding Ctrl from the first rail on must end up in the surface itself and not only in the
  // tool's state.
  EXPECT_EQ(surface.Options[1], row.alternative);
  const std::vector<EntData*> links = Linked(surface, LINK_SWEEP_SURF);
  ASSERT_EQ(links.size(), row.links.size());
  std::vector<EntData*> edgeCurves;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (row.links[i] == kEdgeCurve)
      edgeCurves.push_back(links[i]);
    else
      EXPECT_EQ(links[i], scene[static_cast<std::size_t>(row.links[i])]) << "input " << i;
  }
  EXPECT_EQ(SheetEdgeCurves(), static_cast<int>(edgeCurves.size()));
  ASSERT_EQ(gUndo->CountUndoGroups(), groups + 1);
  const UndoCommand* group = gUndo->TopUndoCmd();
  EXPECT_EQ(std::string(group->Name()), LanguageText(1444));
  EXPECT_EQ(group->CountActions(), static_cast<int>(1 + edgeCurves.size()));
  DoUndoCommand(1);
  EXPECT_TRUE(Surfaces().empty());
  // The edge curves were recorded in the surface's step, so this one undo has to flag them as
  // deleted too.
  for (EntData* curve : edgeCurves) EXPECT_NE(curve->Header.Deleted, 0) << "the edge curve goes with one undo";
}

INSTANTIATE_TEST_SUITE_P(Rows, Swept3Runs, testing::ValuesIn(kSwept3Rows),
                         [](const testing::TestParamInfo<Swept3Row>& info) { return std::string(info.param.name); });

// The hook shows the prompt of the pick waited for: the alternative once
// per press, the normal one and no alternative once Ctrl is let go.
struct CtrlPromptRow {
  const char* name;
  std::int16_t step;
  // 4711 stands for a press; the same number twice is the same press still held, -1 is its release
  // and 0 a key that is up.
  std::vector<int> stamps;  // the Ctrl state word at each call
  std::vector<std::uint32_t> prompts;
  std::int16_t alternative;  // afterwards
};

void PrintTo(const CtrlPromptRow& row, std::ostream* os) { *os << row.name; }

// A press at step 2 shows prompt 4690 and asks for the alternative; its release shows 3384 and
// takes the alternative back. Repeating a press adds no second prompt.
const CtrlPromptRow kCtrlPromptRows[] = {
    {"PressOnTheProfiles", 0, {4711}, {4688}, 1},
    {"PressOnTheFirstRail", 1, {4711}, {4689}, 1},
    {"PressOnTheSecondRail", 2, {4711}, {4690}, 1},
    {"SamePressPromptsOnce", 1, {4711, 4711}, {4689}, 1},
    {"ReleaseGivesTheNormalPrompt", 2, {4711, -1}, {4690, 3384}, 0},
    {"UpGivesTheNormalPrompt", 0, {0}, {3382}, 0},
};

class Swept3CtrlPrompts : public SurfaceToolRuns, public testing::WithParamInterface<CtrlPromptRow> {
 protected:
  void TearDown() override {
    globals->CtrlDownTime = 0;
    globals->SetControlKeyHook(nullptr);
    SurfaceToolRuns::TearDown();
  }
};

TEST_P(Swept3CtrlPrompts, PromptOfTheStep) {
  const CtrlPromptRow& row = GetParam();
  const StagedStrings strings;
  // A run that ends at once leaves the state of a new run.
  Swept3SurfaceTool();
  ToolChanged = 0;
  // The tool takes its hook out when it ends, so after the run above the hook has to be installed
  // again by hand.
  globals->SetControlKeyHook(Swept3CtrlHook);
  // Stands in for a tool that waits at this pick; the hook reads the step to choose its prompt.
  gSwept3Step = row.step;
  std::vector<std::string> shown, expected;
  for (const int stamp : row.stamps) {
    // The message is emptied before each call, so text found afterwards was written by that call
    // and is not left over from the one before.
    ShowStatusMessage(1, 0, "");
    globals->CtrlDownTime = stamp;
    globals->CallControlKeyHook(0);
    if (*LastStatusMessage()) shown.push_back(LastStatusMessage());
  }
  for (const std::uint32_t id : row.prompts) expected.push_back(LanguageText(id));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(gSwept3Alternative, row.alternative);
}

INSTANTIATE_TEST_SUITE_P(Rows, Swept3CtrlPrompts, testing::ValuesIn(kCtrlPromptRows),
                         [](const testing::TestParamInfo<CtrlPromptRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

class ReappliedValues : public SurfaceToolRuns {
 protected:
  void TearDown() override {
    gLastCreatedSurfaces.clear();
    SurfaceToolRuns::TearDown();
  }
};

// A typed value the surface cannot be built with goes back even when the
// change could not be recorded for undo: values and shape stay together.
TEST_F(ReappliedValues, AFailedChangeThatRecordedNothingPutsTheValuesBack) {
  Line({0, 0, 0}, {1, 0, 0});
  Step({0});
  pointPairs.push_back({Pt3D{0, 0, 0}, Pt3D{0, 0, 2}});
  Swept1SurfaceTool();
  ToolChanged = 0;
  const std::vector<ASurfClass*> made = Surfaces();
  ASSERT_EQ(made.size(), 1u);
  const double length = made[0]->RealParams[0];
  const double area = AreaOf(made);
  for (bool recorded : {true, false}) {
    SCOPED_TRACE(recorded);
    // The recorder is put back before the checks, so a failed check cannot leave the recording
    // switched off.
    UndoRecorder* const recorder = gUndoRecorder;
    if (!recorded) gUndoRecorder = nullptr;
    // NaN is a length no surface can be built with. If it stayed in the surface, the comparison
    // with the old length would fail, since NaN equals nothing.
    const bool built = ReapplyToSurfaces(made, 1432, [](ASurfClass& s) { s.RealParams[0] = std::nan(""); });
    gUndoRecorder = recorder;
    EXPECT_FALSE(built);
    EXPECT_EQ(made[0]->RealParams[0], length);
    // The values alone are not enough: the body must be the one that belongs to them, so the area
    // is compared as well.
    EXPECT_NEAR(AreaOf(made), area, 1e-9 * area);
  }
}

}  // namespace
