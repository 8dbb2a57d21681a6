// The rib and lip tools on a 10-unit block: what they create and the undo
// group it lands in, the flip of a rib as its own undo step (taken back when
// the rib cannot be rebuilt), typed rib values, the lip's direction and the
// remembered options read back into range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/SolidLips.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidRibs.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/solids/tools/LipTool.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "cad_entities/solids/tools/RibTool.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"
#include "undo/UndoManager.h"

namespace {

// Gives -1 when there is no entity, no body or no measurable volume. No expected volume here is
// negative, so a missing body shows up as a failed comparison and not as a crash.
double RibLipToolsVolume(EntData* e) {
  double v = -1;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// Each test starts with a 10 x 10 x 10 block of volume 1000 in the entity list, so the expected
// volumes below are 1000 plus or minus what the tool adds or cuts.
class RibLipToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    // The rebuild table is shared by the whole program. It is copied before the solid operations
    // are installed into it, and TearDown puts the copy back.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    kern::BodyPtr body;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, body).ok());
    block = new SolidClass;
    // release() makes the BodyPtr give up the body, so the pointer does not delete it at the end
    // of SetUp while the solid is using it.
    ReplaceAcisEntity(block, body.release(), 1);
    block->Header.SubType = 120;
    block->SyncAttachedLists(0);
    gEntList->Append(block);
    // These are globals that the tests change: one leaves the thickness at 4, another the draft at
    // 90. Setting them here keeps the result of a test independent of the order in which tests
    // run.
    gRibThickness = 1;
    gRibThickness2 = 2;
    RibDraft() = 0;
  }
  void TearDown() override {
    SolidRebuildGroupsTable() = saved_;
    SolidToolTest::TearDown();
  }
  EntData* Line(const Pt3D& a, const Pt3D& b) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    gEntList->Append(line);
    return line;
  }
  // Finds an edge by its point at parameter 0.5, since topology ids are not known in advance. The
  // caller has to give the exact midpoint, for example {5, 0, 10} for the front top edge; a point
  // elsewhere on the edge gives -1.
  int EdgeIdThrough(const kern::Pt& middle) {
    for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(block))) {
      kern::Pt p, t;
      if (kern::EdgePointAndTangent(edge, 0.5, p, t).ok() &&
          std::abs(p.x - middle.x) + std::abs(p.y - middle.y) + std::abs(p.z - middle.z) < 1e-9)
        return GetTopologyId(edge);
    }
    return -1;
  }
  // A pick record as the tools would get it from one picked edge: kind 5 with a single topology id
  // as its hit.
  static PickRecord EdgePick(EntData* e, int id) {
    PickRecord r;
    r.Entity = e;
    r.Kind = 5;
    r.Hits[0] = id;
    r.HitCount = 1;
    return r;
  }
  // Clears all the texts first, so fields that are not typed read as empty. Copying one character
  // less than the size keeps the final zero that the memset wrote.
  static void Type(std::initializer_list<const char*> values, DataEntryTexts& texts) {
    std::memset(texts, 0, sizeof texts);
    int i = 0;
    for (const char* v : values) std::strncpy(texts[i++], v, kDataEntryTextSize - 1);
  }
  // The line runs 5 above the top face over the full length of 10, and the rib goes straight down
  // to the block. The wall is therefore 5 x 10, which adds 50 to the volume per unit of thickness.
  SolidClass* MiddleRib(std::int16_t kind) {
    EntData* line = Line({0, 5, 15}, {10, 5, 15});
    return RibTool_Create(block, {line}, {0, 0, -1}, kind, 0);
  }

  // The solids but the history containers the tools may leave behind.
  std::vector<SolidClass*> Features() const {
    std::vector<SolidClass*> out;
    // Leaving the containers out lets the tests compare the list before and after an undo even if
    // a history container remains.
    for (SolidClass* s : Solids())
      if (s->Header.SubType != kSolidSubtypeFeatureContainer) out.push_back(s);
    return out;
  }

  SolidRebuildGroups saved_;
  SolidClass* block = nullptr;
};

TEST_F(RibLipToolTest, RibIsOneUndoGroupOverTheBlock) {
  struct Row {
    std::int16_t kind;
    double volume;
    double params[3];
  };
  // With 50 per unit of thickness, one side of 1 adds 50, two sides of 1 and 2 add 150, and the
  // symmetric rib puts 1 on both sides of the line and adds 100. The second thickness is stored
  // for the two-sided kind and stays 0 for the others.
  for (const Row& row : {Row{kRibOneSided, 1050, {1, 0, 0}}, Row{kRibTwoSided, 1150, {1, 2, 0}},
                         Row{kRibSymmetric, 1100, {1, 0, 0}}}) {
    SCOPED_TRACE(row.kind);
    const std::vector<SolidClass*> before = Features();
    SolidClass* rib = MiddleRib(row.kind);
    ASSERT_NE(rib, nullptr);
    EXPECT_EQ(rib->data.S1, row.kind);
    EXPECT_EQ(rib->data.S2, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rib->data.params[i], row.params[i]) << i;
    EXPECT_NEAR(RibLipToolsVolume(rib), row.volume, 1e-6 * row.volume);
    // The new rib is bound to the data entry bar by its creation. The Ctrl and typed value tests
    // below depend on this, as they never bind the rib themselves.
    EXPECT_EQ(DataEntryBar_GetEntity(1), rib);
    gUndo->PerformUndo(0);
    // One undo has to empty the stack. If the tool had split its work over two groups, a step
    // would be left here.
    EXPECT_TRUE(gUndo->IsUndoEmpty());
    EXPECT_EQ(Features(), before);
  }
}

TEST_F(RibLipToolTest, ARibThatCannotBeBuiltLeavesNothing) {
  // With a draft of 90 the rib cannot be built, so creation has to return null and leave neither a
  // solid nor an undo step.
  RibDraft() = 90;
  const std::vector<SolidClass*> before = Features();
  EXPECT_EQ(MiddleRib(kRibOneSided), nullptr);
  EXPECT_EQ(Features(), before);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

TEST_F(RibLipToolTest, FlipIsOneUndoStepAndTakenBackOnFailure) {
  SolidClass* rib = MiddleRib(kRibTwoSided);
  ASSERT_NE(rib, nullptr);
  ASSERT_EQ(FlipRibSide(rib), 1);
  EXPECT_EQ(rib->data.S2, 1);
  // The flip swaps which side gets 1 and which gets 2. The total thickness stays 3, so the volume
  // stays 1150 and the side has to be checked through S2.
  EXPECT_NEAR(RibLipToolsVolume(rib), 1150, 1e-6);
  gUndo->PerformUndo(0);
  EXPECT_EQ(rib->data.S2, 0) << "the flip is its own undo step";
  EXPECT_FALSE(rib->Header.Deleted) << "the rib stays";
  // A rib that no longer builds keeps its side and its body.
  rib->data.params[0] = 0;
  kern::Body* old = GetAcisEntity(rib);
  zoltest::LogCapture log;
  EXPECT_EQ(FlipRibSide(rib), 0);
  EXPECT_EQ(rib->data.S2, 0);
  // Compares pointers: after the failed flip the rib must hold the very same body, not an equal
  // one built again.
  EXPECT_EQ(GetAcisEntity(rib), old);
  // Symmetric ribs and other solids do not flip.
  SolidClass* symmetric = MiddleRib(kRibSymmetric);
  ASSERT_NE(symmetric, nullptr);
  EXPECT_EQ(FlipRibSide(symmetric), 0);
  EXPECT_EQ(FlipRibSide(block), 0);
  EXPECT_EQ(symmetric->data.S2, 0);
}

// Only the release of a lone Ctrl flips, and only the bound rib while it is
// selected.
TEST_F(RibLipToolTest, CtrlFlipsTheSelectedBoundRibOnRelease) {
  SolidClass* rib = MiddleRib(kRibOneSided);
  ASSERT_NE(rib, nullptr);
  struct Row {
    short state;
    int ctrlTime;
    std::uint8_t selected;
    std::int16_t side;  // afterwards
  };
  // The rows share one rib, so the side carries over. A state of 1, a Ctrl time of 120 and an
  // unselected rib each leave it at 0; the last two rows have the same input and flip it to 1 and
  // back to 0.
  for (const Row& row : {Row{1, -1, 1, 0}, Row{0, 120, 1, 0}, Row{0, -1, 0, 0}, Row{0, -1, 1, 1},
                         Row{0, -1, 1, 0}}) {
    globals->CtrlDownTime = row.ctrlTime;
    rib->Header.Selected = row.selected;
    RibTool_FlipSide(row.state);
    EXPECT_EQ(rib->data.S2, row.side) << row.state << " " << row.ctrlTime << " " << int(row.selected);
  }
  globals->CtrlDownTime = 0;
  // Takes back just the last flip, from 0 to 1. Had the two flips shared a group, the side would
  // go back to 0.
  gUndo->PerformUndo(0);
  EXPECT_EQ(rib->data.S2, 1) << "each flip its own undo step";
}

TEST_F(RibLipToolTest, TypedValuesChangeTheBoundRibOfTheirForm) {
  SolidClass* rib = MiddleRib(kRibOneSided);
  ASSERT_NE(rib, nullptr);
  struct Row {
    std::initializer_list<const char*> typed;
    bool twoSided;
    double thickness;  // remembered afterwards
    double p0, p1;     // the rib's
  };
  // The rows build on each other. 2.5 is applied to the rib; 3 is remembered, but the draft of 90
  // fails and the rib returns to 2.5; 4 comes through the two-sided form, which does not touch a
  // one-sided rib.
  for (const Row& row : {Row{{"0", "5"}, false, 1, 1, 0},      // beep, nothing
                         Row{{"x", "5"}, false, 1, 1, 0},      // no number, nothing
                         Row{{"2.5", "0"}, false, 2.5, 2.5, 0},  // rebuilt
                         Row{{"3", "90"}, false, 3, 2.5, 0},     // refused draft: undone
                         Row{{"4", "1", "0"}, true, 4, 2.5, 0}}) {  // other form: remembered only
    DataEntryTexts texts;
    Type(row.typed, texts);
    zoltest::LogCapture log;
    if (row.twoSided)
      RibTool_OnTwoSidedValues(texts, nullptr, 0, 0);
    else
      RibTool_OnValues(texts, nullptr, 0, 0);
    EXPECT_EQ(gRibThickness, row.thickness) << *row.typed.begin();
    EXPECT_EQ(rib->data.params[0], row.p0) << *row.typed.begin();
    EXPECT_EQ(rib->data.params[1], row.p1) << *row.typed.begin();
  }
  // The body has to match the last value that was applied: 1000 + 50 * 2.5 = 1125, whatever was
  // typed and refused afterwards.
  EXPECT_NEAR(RibLipToolsVolume(rib), 1125, 1e-6);
}

TEST_F(RibLipToolTest, LipAndGrooveAlongAnEdgeWithTheirMarker) {
  const int edge = EdgeIdThrough({5, 0, 10});
  // EdgeIdThrough gives -1 when no edge matches, so stop here before a wrong id goes into the
  // pick.
  ASSERT_GT(edge, 0);
  struct Row {
    std::int16_t mode;
    double y0, y1;
    double volume;
  };
  // Mode 1 has its 1 x 1 square outside the front face, from y -1 to 0, and adds 10 along the edge
  // of length 10. Mode 0 has it inside, from y 0 to 1, and cuts 10 away.
  for (const Row& row : {Row{1, -1, 0, 1010}, Row{0, 0, 1, 990}}) {
    SCOPED_TRACE(row.mode);
    const Pt3D c[] = {{0, row.y0, 9}, {0, row.y1, 9}, {0, row.y1, 10}, {0, row.y0, 10}};
    std::vector<EntData*> square;
    // The modulo joins the last corner to the first, which closes the square.
    for (int i = 0; i < 4; ++i) square.push_back(Line(c[i], c[(i + 1) % 4]));
    const PickRecord pick = EdgePick(block, edge);
    const std::vector<SolidClass*> before = Features();
    SolidClass* lip = LipTool_Create(row.mode, block, square, {0, 0, 10}, {&pick, 1});
    ASSERT_NE(lip, nullptr);
    EXPECT_EQ(lip->data.S1, row.mode);
    EXPECT_EQ(lip->data.S3, 0);
    // The edge runs along x, but its sense is left open, hence the absolute value.
    EXPECT_NEAR(std::abs(lip->data.xDir.x), 1, 1e-9);
    EXPECT_EQ(lip->data.features.size(), 1u);
    EXPECT_NEAR(RibLipToolsVolume(lip), row.volume, 1e-6);
    EXPECT_EQ(Features().size(), before.size() + 1);
    EntData* marker = nullptr;
    ASSERT_TRUE(LINK_GetPLink(lip->Links, LINK_ORIGIN_MARKER, 1, &marker));
    auto* point = dynamic_cast<PointClass*>(marker);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Position().z, 10);
    EXPECT_FALSE(point->Header.Deleted);
    gUndo->PerformUndo(0);
    EXPECT_TRUE(gUndo->IsUndoEmpty());
    EXPECT_EQ(Features(), before);
    // The point is read after the undo, so this relies on undo marking the marker as deleted
    // without freeing it.
    EXPECT_TRUE(point->Header.Deleted) << "the marker goes with the lip";
  }
}

TEST_F(RibLipToolTest, LipDirectionFollowsTheNearestPickedEdge) {
  EntData* near = Line({0, -1, 9}, {0, -1, 10});
  // The front top edge is 1 away from the line and the right one 10 away, though the right one
  // comes first in the list. The last id belongs to no edge and has to be passed over.
  const std::vector<std::int32_t> ids = {EdgeIdThrough({10, 5, 10}), EdgeIdThrough({5, 0, 10}), 987654};
  const Pt3D d = LipTool_Direction(block, {near}, ids);
  EXPECT_NEAR(std::abs(d.x), 1, 1e-9) << "the front top edge, not the right one";
  // With no usable edge the direction falls back to the x axis.
  const Pt3D none = LipTool_Direction(block, {near}, {987654});
  EXPECT_EQ(none.x, 1);
  EXPECT_EQ(none.y, 0);
}

TEST_F(RibLipToolTest, RememberedOptionsOutOfRangeReadAsDefaults) {
  const std::uint8_t saved = LastLipSelect;
  // 0 and 1 are the valid modes and come back unchanged; 2 and 200 have to read as 0.
  for (std::uint8_t stored : {0, 1, 2, 200}) {
    LastLipSelect = stored;
    EXPECT_EQ(LipToolMode(), stored <= 1 ? stored : 0);
  }
  LastLipSelect = saved;
}

TEST_F(RibLipToolTest, RibAndLipAreItemsEightAndNineOfTheUtilities) {
  EXPECT_EQ(SolidToolFor(SolidFamily::Utilities, 8), &RibTool);
  EXPECT_EQ(SolidToolFor(SolidFamily::Utilities, 9), &LipTool);
}

TEST_F(RibLipToolTest, LeavingTheToolsTakesHandlerAndHookAway) {
  for (void (*tool)() : {&RibTool, &LipTool}) {
    // The flag is already set when the tool is called, so it has to leave at once and clean up
    // behind itself. It is cleared again because later code reads the same global.
    ToolChanged = 1;
    tool();
    ToolChanged = 0;
    EXPECT_EQ(GetDataEntryBar()->Handler, nullptr);
    EXPECT_EQ(globals->GetControlKeyHook(), nullptr);
  }
}

}  // namespace
