// A tool's feature solid: created and recorded as one undo group only when
// it rebuilt; edits of its values undone by their own group only; typed
// values read the same under every locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisVertexQueries.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "kernel/FacetBodies.h"
#include "kernel/Primitives.h"
#include "undo/UndoManager.h"

namespace {

// The result is -1 when there is no body or no measure, so a missing body cannot pass for an
// expected volume.
double SolidFeatureCreateVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// A feature whose body is a block as long as its first value.
short BuildSlabOfFirstValue(SolidClass* solid) {
  // Three results: -1 for a subtype it does not handle, 0 for a failed build and 1 for a new body.
  // The block is 1 by 1 across, so its volume equals params[0], and a value of zero or less is the
  // way tests force a failure.
  if (solid->Header.SubType != 235) return -1;
  const double length = solid->data.params[0];
  if (length <= 0) return 0;
  kern::BodyPtr block;
  if (!kern::Block(kern::Pt{0, 0, 0}, kern::Pt{length, 1, 1}, block).ok()) return 0;
  // Reached only once the block exists, so a failed build leaves the solid's earlier body in
  // place. release() passes the new one on.
  ReplaceAcisEntity(solid, block.release(), 0);
  return 1;
}

// Provides two overlapping cubes and a private undo manager. The rebuild table and gUndo are
// global, so both are set here and put back in TearDown.
class FeatureCreateTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    ASSERT_TRUE(strings_.Loaded());
    savedGroups_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    gUndo = &undo_;
    target = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
    tool = BlockSolid({5, 5, 5}, {15, 15, 15}, 120);
  }
  void TearDown() override {
    SolidRebuildGroupsTable() = savedGroups_;
    // gUndo must not go on pointing at a member of a finished fixture. The records are cleared
    // before the base teardown, while the entities they refer to are still there.
    gUndo = nullptr;
    undo_.ClearAll();
    KernelDocumentTest::TearDown();
  }

  StagedStrings strings_;
  UndoManager undo_;
  SolidRebuildGroups savedGroups_;
  SolidClass* target = nullptr;
  SolidClass* tool = nullptr;
};

TEST_F(FeatureCreateTest, ARebuiltFeatureIsOneUndoGroupThatTakesItAway) {
  auto* feature = new SolidClass;
  ASSERT_EQ(CreateFeatureSolid(feature, target, tool, 200, LINK_SOLID_UNION), 1);
  // Two cubes of 1000 share a 5 by 5 by 5 corner, so the union holds 2000 - 125 = 1875.
  EXPECT_NEAR(SolidFeatureCreateVolume(feature), 1875, 1e-6);
  // Member marks the target as taken into the feature; it is this change that the undo below must
  // reverse.
  EXPECT_EQ(target->Header.Member, 1);
  ASSERT_EQ(undo_.CountUndoGroups(), 1);
  // The target's change first, then the creation.
  const UndoActionRecord* first = undo_.TopUndoCmd()->FirstAction();
  // The fatal form is needed because the next line dereferences the record.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->type, UNDO_FLAG);
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->type, UNDO_REMOVE);
  // The Undo item names the feature.
  const std::string number = std::to_string(undo_.TopUndoCmd()->Number());
  EXPECT_EQ(undo_.UndoMenuText(), "Undo Union " + number + "\tCtrl+Z");

  DoUndoCommand(0);
  EXPECT_EQ(target->Header.Member, 0);
  // Undo only flags the feature as deleted. The object stays alive, which is why it can still be
  // read here and brought back by the redo.
  EXPECT_NE(feature->Header.Deleted, 0);

  // Redo brings the feature back over its target.
  ASSERT_FALSE(undo_.IsRedoEmpty());
  EXPECT_EQ(undo_.RedoMenuText(), "Redo Union " + number + "\tCtrl+Y");
  DoRedoCommand(0);
  EXPECT_EQ(target->Header.Member, 1);
  EXPECT_EQ(feature->Header.Deleted, 0);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
}

TEST_F(FeatureCreateTest, AFeatureThatFailsToRebuildLeavesNoEntityAndNoUndo) {
  // An open two-point wire encloses no volume, so uniting it with the target cannot succeed.
  kern::BodyPtr wire;
  ASSERT_TRUE(kern::PolylineWire({{2, 2, 2}, {20, 20, 20}}, wire).ok());
  ReplaceAcisEntity(tool, wire.release(), 1);
  auto* feature = new SolidClass;
  EXPECT_EQ(CreateFeatureSolid(feature, target, tool, 200, LINK_SOLID_UNION), 0);
  // The failed feature is flagged deleted and stripped of its links but can still be read. The
  // target's Member flag is back to 0 as well, and no group remains that would offer an undo of
  // nothing.
  EXPECT_EQ(feature->Header.Deleted, 2);
  EXPECT_EQ(feature->Links, nullptr);
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
  EXPECT_EQ(target->Header.Member, 0);
  EXPECT_NEAR(SolidFeatureCreateVolume(target), 1000, 1e-6);
}

// Starts each test with a slab of length 4 and two undo groups, the creation and "Earlier". A
// successful edit therefore brings the count to 3, and a failed one must leave it at 2.
class BlendEditTest : public FeatureCreateTest {
 protected:
  void SetUp() override {
    FeatureCreateTest::SetUp();
    // Has to follow the base SetUp, which fills the table, and come before CreateFeatureSolid,
    // which already rebuilds through it.
    SolidRebuildGroupsTable().primitive = BuildSlabOfFirstValue;
    feature = new SolidClass;
    feature->data.params[0] = 4;
    ASSERT_EQ(CreateFeatureSolid(feature, target, nullptr, 235, 53), 1);
    // An earlier group of the user's that no failed edit may touch.
    ASSERT_TRUE(undo_.BeginGroup("Earlier", 1));
    // Hides the tool, so that a failed edit undoing one group too many would show up as the tool
    // being visible again.
    undo_.RecordFlag(tool, UndoFlag::kHide);
    undo_.CloseGroup();
  }
  SolidClass* feature = nullptr;
};

TEST_F(BlendEditTest, AnEditRebuildsAndIsItsOwnGroup) {
  // The edit takes its distance from the shared tool state: 6 replaces the 4 in params[0], and the
  // slab's volume follows.
  SolidTools().chainDist = 6;
  EXPECT_EQ(ApplyBlendEdit(feature, "Edit"), 1);
  EXPECT_NEAR(SolidFeatureCreateVolume(feature), 6, 1e-6);
  EXPECT_EQ(undo_.CountUndoGroups(), 3);
  DoUndoCommand(0);
  EXPECT_EQ(feature->data.params[0], 4);
}

// Enter on the values the bar shows for a blend just made changes nothing:
// no group to undo. A change made with the edit is undone with it.
TEST_F(BlendEditTest, AnEditLeavingEveryValueIsNoGroupAndWhatItAlsoChangesUndoesWithIt) {
  SolidTools().chainDist = 4;
  EXPECT_EQ(ApplyBlendEdit(feature, "Edit"), 1);
  EXPECT_EQ(undo_.CountUndoGroups(), 2);
  // The distance still equals the stored 4, so it is the change made by the callback alone that
  // opens a group here.
  EXPECT_EQ(ApplyBlendEdit(feature, "Edit", [](SolidClass& s) { s.data.params[1] = 0.25; }), 1);
  EXPECT_EQ(undo_.CountUndoGroups(), 3);
  DoUndoCommand(0);
  EXPECT_EQ(feature->data.params[1], 0) << "the setback comes back";
  EXPECT_EQ(feature->data.params[0], 4);
}

// The window shows the history through its top state: an edit draws it again
// where it stood and where it stands, made or failed; no change, no drawing.
TEST_F(BlendEditTest, AnEditDrawsTheShownSolidAgainBeforeAndAfter) {
  // Static storage lets the lambda below record into the list without capturing it.
  static std::vector<std::pair<EntData*, short>> drawn;
  const EntityDrawing saved = GetEntityDrawing();
  EntityDrawing drawing = saved;
  drawing.draw = [](EntData* e, short mode) { drawn.emplace_back(e, mode); };
  SetEntityDrawing(drawing);
  ASSERT_TRUE(feature->IsVisible());
  // The cases run in order on one feature: 4 becomes 6, then 6 again changes nothing, then -1
  // fails. The middle one has no change only because the first came before it.
  struct Case {
    double distance;
    short made;
    std::size_t leastDrawings;  // a failed edit's undo draws as well
  } const cases[] = {{6, 1, 2}, {6, 1, 0}, {-1, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    drawn.clear();
    SolidTools().chainDist = c.distance;
    EXPECT_EQ(ApplyBlendEdit(feature, "Edit"), c.made);
    EXPECT_GE(drawn.size(), c.leastDrawings);
    // A minimum of 0 stands for no drawing at all, while the other cases may draw more often than
    // their minimum.
    EXPECT_EQ(drawn.empty(), c.leastDrawings == 0);
    for (const auto& [entity, mode] : drawn) {
      EXPECT_EQ(entity, feature);
      EXPECT_EQ(mode, 5) << "the area is drawn again in the window's own pass";
    }
  }
  // The drawing functions are shared, so the recorder must not stay installed after this test.
  SetEntityDrawing(saved);
}

TEST_F(BlendEditTest, AFailedEditUndoesOnlyItsOwnGroup) {
  // A length of -1 makes the slab builder return 0, after which the edit has to roll back its own
  // group and nothing older.
  SolidTools().chainDist = -1;
  EXPECT_EQ(ApplyBlendEdit(feature, "Edit"), 0);
  EXPECT_EQ(feature->data.params[0], 4);
  EXPECT_NEAR(SolidFeatureCreateVolume(feature), 4, 1e-6);
  EXPECT_EQ(undo_.CountUndoGroups(), 2);
  EXPECT_STREQ(undo_.TopUndoCmd()->Name(), "Earlier");
  EXPECT_EQ(tool->Header.Shown, 0) << "the earlier group stays done";
}

TEST_F(BlendEditTest, WithoutUndoAFailedEditPutsTheValuesBackDirectly) {
  // There is no group to roll back now, so the edit itself must restore params[0] and the body.
  // undo_ is still read directly below to show that its two groups were not touched.
  gUndo = nullptr;
  SolidTools().chainDist = -1;
  EXPECT_EQ(ApplyBlendEdit(feature, "Edit"), 0);
  EXPECT_EQ(feature->data.params[0], 4);
  EXPECT_NEAR(SolidFeatureCreateVolume(feature), 4, 1e-6);
  EXPECT_EQ(undo_.CountUndoGroups(), 2);
  SolidTools().chainDist = 0.5;
}

TEST_F(FeatureCreateTest, ACornerGetsOneBlendRecordPerEdgeMeetingThere) {
  SolidClass feature;
  // The picked point only has to be near a corner: the closest one is (10, 10, 10), where three
  // edges of the block meet, hence three records.
  ASSERT_EQ(BlendCornerEdges(target, &feature, Pt3D{9.5, 10.2, 9}, 1.5), 1);
  ASSERT_EQ(feature.data.features.size(), 3u);
  std::vector<int> expected;
  ASSERT_EQ(GetEdgesAtNearestVertex(GetAcisEntity(target), Pt3D{10, 10, 10}, expected), 1);
  for (const SolidFeature& record : feature.data.features) {
    // Looks for the id anywhere in the list, so the order of the records does not matter.
    EXPECT_NE(std::find(expected.begin(), expected.end(), record.featureId), expected.end());
    double value = 0;
    record.GetParam(1, nullptr, &value);
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(record.int3, -1);
    EXPECT_EQ(record.int4, -1);
    EXPECT_EQ(record.short1, 1) << "the smooth-chain option";
  }
  // Without a body there are no edges to find; the call returns 0 and adds no records.
  SolidClass bodiless, untouched;
  EXPECT_EQ(BlendCornerEdges(&bodiless, &untouched, Pt3D{}, 1), 0);
  EXPECT_TRUE(untouched.data.features.empty());
}

// The whole text must be a finite number, apart from spaces around it. "1.5mm" has a rest and
// "1e999" overflows a double, so both are refused. A refused text leaves value at the 7 it was
// given.
TEST(ToolValues, OnlyWholeNumbersAreTakenUnderEveryLocale) {
  struct Case {
    const char* text;
    bool taken;
    double value;
  };
  const Case cases[] = {
      {"2.5", true, 2.5},   {"  -3 ", true, -3},   {"+1e2", true, 100}, {"2,5", false, 7},
      {"", false, 7},       {"abc", false, 7},     {"1.5mm", false, 7}, {"nan", false, 7},
      {"1e999", false, 7},  {"   ", false, 7},
  };
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because later setlocale calls may overwrite the text the returned pointer
  // refers to.
  const std::string restore = saved ? saved : "C";
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    // When the German locale is not installed, setlocale changes nothing and the pass repeats the
    // checks under the previous one. When it is, "2.5" must still be taken and "2,5" refused.
    std::setlocale(LC_NUMERIC, locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " '" + c.text + "'");
      double value = 7;
      EXPECT_EQ(ReadToolValue(c.text, value), c.taken);
      EXPECT_EQ(value, c.value);
    }
  }
  std::setlocale(LC_NUMERIC, restore.c_str());
  // A field is never read past its end.
  const char field[4] = {'1', '2', '3', '4'};
  double value = 0;
  // The array has no terminating zero and more digits follow, so 12 instead of 1234 shows that the
  // view's length is respected.
  EXPECT_TRUE(ReadToolValue(std::string_view(field, 2), value));
  EXPECT_EQ(value, 12);
}

TEST(ToolValues, ResetKeepsTheValuesAndTheCurveOption) {
  // A reference to the shared state, so the reset below acts on the same object. The test starts
  // from defaults and puts them back at the end.
  SolidToolState& s = SolidTools();
  s = SolidToolState{};
  s.chainDist = 3;
  s.blendCurve = 1;
  s.setback = 2;
  s.smoothChain = 0;
  s.remoteInts = 1;
  SolidToolState_Reset();
  EXPECT_EQ(s.chainDist, 3);
  EXPECT_EQ(s.blendCurve, 1);
  // setback, smoothChain and remoteInts were each set to something other than these values, so a
  // field the reset missed would show.
  EXPECT_EQ(s.setback, 0);
  EXPECT_EQ(s.smoothChain, 1);
  EXPECT_EQ(s.remoteInts, 0);
  s = SolidToolState{};
}

}  // namespace
