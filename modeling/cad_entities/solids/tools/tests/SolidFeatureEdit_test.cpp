// Editing a selected solid in the data-entry bar: the feature of the picked
// face is found, shown with its tool's fields and handler, and edited by the
// values typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/tools/CurveUtilTools.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/BlockTool.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/CutoutTool.h"
#include "cad_entities/solids/tools/ExtrudeTool.h"
#include "cad_entities/solids/tools/ExtrusionValues.h"
#include "cad_entities/solids/tools/HoleTool.h"
#include "cad_entities/solids/tools/HoleToolState.h"
#include "cad_entities/solids/tools/SolidFeatureEdit.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/solids/tools/TwoDistanceBlendTool.h"
#include "cad_entities/solids/tools/BlendPicks.h"
#include "cad_entities/solids/tools/VariableBlendTools.h"
#include "misc/DataEntryBar.h"
#include "cad_entities/solids/tools/tests/FeatureDocumentFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"

namespace {

using zoltest::EdgeIdAt;
using zoltest::Pick;
using zoltest::Volume;

// These two kinds go to Pick with the id of what was hit: 5 with ids from EdgeIdAt, 6 with ids
// taken from a solid's faceIds. One case further down pairs the edge kind with a face id on
// purpose.
constexpr std::uint8_t kSolidFeatureEditEdgeHit = 5;
constexpr std::uint8_t kSolidFeatureEditFaceHit = 6;

// Does nothing when called. Its address is the marker: a bar that still holds this handler was not
// taken over by the edit.
void Untouched(const DataEntryTexts&, const std::uint8_t*, std::uint8_t, std::int16_t) {}

// The edit code works through globals (the selection, the data-entry bar, the tools' remembered
// values and the pointers to the solid being edited), so the fixture gives each test its own
// selection and bar and puts the globals back afterwards. The extrusion values are saved and
// restored, while the chamfer, hole and general solid tool values go back to their defaults.
class SolidFeatureEditTest : public FeatureDocumentTest {
 protected:
  void SetUp() override {
    FeatureDocumentTest::SetUp();
    savedSelect_ = gSelect;
    gSelect = &select_;
    CreateDataEntryBar();
    savedVector_ = gExtrudeVector, savedLength_ = gExtrudeLength;
    savedDrafts_[0] = gExtrudeDraft, savedDrafts_[1] = gCutoutDraft, savedDrafts_[2] = gAddOnDraft;
    gEditedFeature = nullptr;
  }
  void TearDown() override {
    // The three places that can point at an edited solid are cleared before the base fixture tears
    // down, so none of them carries a solid over into the next test.
    gEditedFeature = nullptr;
    gExtrudeSolid = nullptr;
    BlockTool_EditSelected(nullptr);
    gExtrudeVector = savedVector_, gExtrudeLength = savedLength_;
    gExtrudeDraft = savedDrafts_[0], gCutoutDraft = savedDrafts_[1], gAddOnDraft = savedDrafts_[2];
    ChamferToolValues() = ChamferValues{};
    SolidTools() = SolidToolState{};
    HoleValues() = HoleSettings{};
    DestroyDataEntryBar();
    select_.DeselectAll(0);
    // select_ is a member of the fixture and dies with it, so leaving gSelect on it would leave a
    // dangling pointer.
    gSelect = savedSelect_;
    FeatureDocumentTest::TearDown();
  }
  // A bar whose handler and current field show whether the edit set them.
  void MarkBar() {
    DataEntryBar_SetHandler(Untouched, 0);
    // No row that expects an edit expects field 9, so a 9 found afterwards means that the current
    // field was not set.
    GetDataEntryBar()->Current = 9;
    GetDataEntryBar()->Count = 0;
    gEditedFeature = nullptr;
    gExtrudeSolid = nullptr;
    BlockTool_EditSelected(nullptr);
  }
  // Replaces the whole selection with one pick. Call it before EditSolidFeature, which looks at
  // the selection to choose the feature.
  void PickFirst(EntData* entity, std::uint8_t kind, int hit) {
    select_.DeselectAll(0);
    select_.AddRecord(Pick(entity, kind, hit), 1, 1);
  }
  // The face ids of b that a does not have.
  static std::vector<int> NewFaces(SolidClass* a, SolidClass* b) {
    // Works because a face that a later feature leaves in place keeps its id, so the difference is
    // what the later feature added. The ids come out in b's order, and the result is empty when b
    // added none.
    std::vector<int> out;
    for (int id : b->data.faceIds)
      if (std::find(a->data.faceIds.begin(), a->data.faceIds.end(), id) == a->data.faceIds.end()) out.push_back(id);
    return out;
  }
  static DataEntryBarHandler Handler() { return GetDataEntryBar()->Handler; }
  static int Current() { return GetDataEntryBar()->Current; }

  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  Pt3D savedVector_;
  // The drafts are kept in the order extrude, cutout, add-on; SetUp and TearDown must agree on it.
  double savedLength_ = 0, savedDrafts_[3] = {};
};

TEST_F(SolidFeatureEditTest, EachFeatureKindGetsItsToolsBarHandlerAndField) {
  // Says which of the three edit pointers should hold the solid after the call. With kNone,
  // EditSolidFeature must return false and leave the bar as MarkBar set it.
  enum Target { kNone, kEdited, kExtrusion, kBlock };
  struct Case {
    std::uint8_t subtype;
    DataEntryBarHandler handler;
    int current;
    int fields;
    Target target;
    double section = 0;  // a blend's section shape: set, one of two distances
  } const cases[] = {
      {4, ExtrudeTool_OnValues, 3, 5, kExtrusion},
      {218, CutoutTool_OnValues, 3, 5, kExtrusion},
      {219, AddOnTool_OnValues, 3, 5, kExtrusion},
      {120, BlockTool_OnSelectedValues, 0, 3, kBlock},
      {122, BlockTool_OnSelectedValues, 0, 3, kBlock},
      {235, ConstBlendBarHandler, 0, 2, kEdited},
      {235, TwoDistanceBarHandler, 0, 2, kEdited, 0.5},
      {211, ChamferValueEntered, 0, 2, kEdited},
      {212, PlainHoleValueHandler, 4, 7, kEdited},
      {213, OnCounterboreValuesChanged, 4, 6, kEdited},
      {214, OnCountersinkValuesChanged, 4, 6, kEdited},
      {215, Untouched, 9, 0, kNone},  // a boss
      {230, Untouched, 9, 0, kNone},  // a shell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.subtype));
    auto* solid = new SolidClass;
    // The solid has no body and no history here: the subtype alone picks the tool, except for 235,
    // where params[2] decides as well. At 0 the constant blend's handler is expected, at 0.5 the
    // two-distance one.
    solid->Header.SubType = c.subtype;
    solid->data.params[0] = 0.5;
    solid->data.params[2] = c.section;
    list_.Append(solid);
    MarkBar();
    EXPECT_EQ(EditSolidFeature(solid), c.target != kNone);
    EXPECT_EQ(Handler(), c.handler);
    EXPECT_EQ(Current(), c.current);
    EXPECT_EQ(GetDataEntryBar()->Count, c.fields);
    // All three pointers are checked on each row. MarkBar cleared them beforehand, so a pointer
    // left from the previous row cannot pass, and an edit that sets two of them fails.
    EXPECT_EQ(gEditedFeature, c.target == kEdited ? solid : nullptr);
    EXPECT_EQ(gExtrudeSolid, c.target == kExtrusion ? solid : nullptr);
    EXPECT_EQ(BlockTool_EditedBlock(), c.target == kBlock ? solid : nullptr);
  }
  MarkBar();
  EditSolidFeature(nullptr);
  EXPECT_EQ(Handler(), Untouched);
}

// A start-end blend (picked near either end of the upright, which runs one
// way) and a fixed-width blend are shown in the bar with the fields and values
// of the tools that made them, not as a radius and a setback, and what is
// typed there makes them again: the face across the picked end loses the
// corner of the first radius, the one across the other end of the second.
TEST_F(SolidFeatureEditTest, AStartEndOrFixedWidthBlendIsEditedInItsOwnToolsFields) {
  // The share of a square corner that rounding removes: a radius r takes (1 - pi/4) r² off the
  // area. For r = 1.5 that is about 0.483, so a 10 x 10 face keeps about 99.517.
  const double quarter = 1 - std::numbers::pi / 4;
  DataEntryTexts texts{};
  // The blend the tool made on the block, edited as the selection's, with
  // the values typed into the fields the bar then shows.
  const auto editInBar = [&](SolidClass* block, DataEntryBarHandler handler, std::vector<double> shown,
                             std::vector<double> typed) -> SolidClass* {
    // Follows the history from the block up to the solid now on top. Getting the block itself back
    // would mean that the tool added no feature.
    auto* blend = dynamic_cast<SolidClass*>(FindTopSolid(block, 0, 0));
    EXPECT_NE(blend, block);
    MarkBar();
    DataEntryBar_Update(nullptr);
    EXPECT_TRUE(EditSolidFeature(blend));
    EXPECT_EQ(Handler(), handler);
    EXPECT_EQ(GetDataEntryBar()->Count, static_cast<int>(shown.size()));
    // Each shown value is checked before its typed replacement is written, and typed needs at
    // least as many entries as shown. to_chars writes no terminator, so one byte of the field is
    // held back for the zero added at the returned end.
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_NEAR(GetDataEntryBar()->Values[i], shown[i], 1e-12);
      // As typed: the decimal point whatever the locale.
      *std::to_chars(texts[i], texts[i] + sizeof texts[i] - 1, typed[i]).ptr = '\0';
    }
    // Calls the handler directly with the field texts, standing in for the user's entry in the
    // bar.
    if (Handler()) Handler()(texts, nullptr, 0, 0);
    return blend;
  };
  // Both rows use the same upright edge from z = 0 to z = 10 and the same typed radii; only the
  // picked end differs. Near the top, 1.5 must show at z = 10 and 0.5 at z = 0; near the bottom
  // the two swap.
  struct Row {
    const char* name;
    Pt3D pick;
    double nearZ, farZ;
  } const rows[] = {{"picked near the top", {10, 10, 9}, 10, 0}, {"picked near the bottom", {10, 10, 1}, 0, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SolidClass* block = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
    // These are the radii the tool builds with, and so the 1 and 2 that the bar must show before
    // anything is typed.
    SolidTools().chainDist = 1, SolidTools().chainDist2 = 2;
    ASSERT_EQ(CreateStartEndBlend({{Pick(block, kSolidFeatureEditEdgeHit, EdgeIdAt(block, {10, 10, 5}), row.pick)}}), 1);
    SolidClass* blend = editInBar(block, StartEndBarHandler, {1, 2}, {1.5, 0.5});
    EXPECT_NEAR(zoltest::LevelFaceArea(blend, row.nearZ), 100 - quarter * 1.5 * 1.5, 1e-4);
    EXPECT_NEAR(zoltest::LevelFaceArea(blend, row.farZ), 100 - quarter * 0.5 * 0.5, 1e-4);
  }

  // A width of 2 sqrt 2 across the right angle is a radius of 2.
  SolidClass* block = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  // The width is the chord across the rounded corner, r times sqrt 2 at a right angle, so this
  // first blend has a radius of 1.
  SolidTools().chainDist = std::sqrt(2.0);
  SolidTools().smoothChain = 0;
  ASSERT_EQ(CreateEdgeBlend({{Pick(block, kSolidFeatureEditEdgeHit, EdgeIdAt(block, {10, 10, 5}))}}, 0,
                            kVariableWidthForm),
            1);
  SolidClass* blend = editInBar(block, VarEdgeBarHandler, {std::sqrt(2.0)}, {2 * std::sqrt(2.0)});
  // With radius 2 along the 10 long edge the blend removes about 0.2146 x 4 x 10 = 8.58, leaving
  // about 991.42.
  EXPECT_NEAR(Volume(blend), 1000 - quarter * 4 * 10, 1e-3);
}

// Builds a history of three solids, block, then chamfer, then blend, for the tests to pick faces
// from. The chamfer and the blend sit on opposite upright edges, at (10, 10) and (0, 0), so
// neither cuts into the other's faces. A failed ASSERT in SetUp keeps the test body from running
// on null solids.
class PickedFeatureEditTest : public SolidFeatureEditTest {
 protected:
  void SetUp() override {
    SolidFeatureEditTest::SetUp();
    block = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
    block->SyncAttachedLists(0);
    // Two different distances, so that a bar showing the first one twice would be noticed.
    ChamferToolValues().dist[0] = 1, ChamferToolValues().dist[1] = 2;
    ASSERT_EQ(BuildChamferFromPicks({{Pick(block, kSolidFeatureEditEdgeHit, EdgeIdAt(block, {10, 10, 5}))}}, kTwoDistanceChamferTool),
              1);
    chamfer = LastChamferFeature();
    SolidTools().chainDist = 1;
    // The edge is picked on the chamfer, not on the block, because the chamfer is the top of the
    // history by now and the blend has to build on it.
    ASSERT_EQ(BuildBlendFromPicks({{Pick(chamfer, kSolidFeatureEditEdgeHit, EdgeIdAt(chamfer, {0, 0, 5}))}}, nullptr), 1);
    blend = dynamic_cast<SolidClass*>(FindTopSolid(block, 0, 0));
    ASSERT_NE(blend, nullptr);
    ASSERT_EQ(blend->Header.SubType, 235);
    DataEntryBar_Update(nullptr);
  }

  SolidClass* block = nullptr;
  SolidClass* chamfer = nullptr;
  SolidClass* blend = nullptr;
};

TEST_F(PickedFeatureEditTest, APickedFaceEditsTheFeatureThatMadeIt) {
  const std::vector<int> chamferFaces = NewFaces(block, chamfer), blendFaces = NewFaces(chamfer, blend);
  ASSERT_EQ(chamferFaces.size(), 1u);
  ASSERT_FALSE(blendFaces.empty());
  const int blockFace = block->data.faceIds.front();
  // The block's face must still be on the final solid under the same id, or the case that picks it
  // would test an unknown face instead.
  ASSERT_TRUE(std::count(blend->data.faceIds.begin(), blend->data.faceIds.end(), blockFace));
  // The first three rows pick faces that the chamfer, the blend and the block made. The last three
  // give no usable face (an edge, an id that no feature has, a pick on a solid other than the one
  // passed in), and the edit falls back to the solid passed in, the blend.
  struct Case {
    const char* what;
    EntData* picked;
    std::uint8_t kind;
    int hit;
    SolidClass* edited;  // null: the block is edited
    DataEntryBarHandler handler;
  } const cases[] = {
      {"a chamfer face", blend, kSolidFeatureEditFaceHit, chamferFaces[0], chamfer, ChamferValueEntered},
      {"a blend face", blend, kSolidFeatureEditFaceHit, blendFaces[0], blend, ConstBlendBarHandler},
      {"a face of the block", blend, kSolidFeatureEditFaceHit, blockFace, nullptr, BlockTool_OnSelectedValues},
      {"an edge", blend, kSolidFeatureEditEdgeHit, chamferFaces[0], blend, ConstBlendBarHandler},
      {"a face no feature holds", blend, kSolidFeatureEditFaceHit, 987654, blend, ConstBlendBarHandler},
      {"a face picked on another solid", block, kSolidFeatureEditFaceHit, chamferFaces[0], blend, ConstBlendBarHandler},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PickFirst(c.picked, c.kind, c.hit);
    MarkBar();
    EditSolidFeature(blend);
    EXPECT_EQ(gEditedFeature, c.edited);
    // An edited block is reported through the block tool's own pointer, and gEditedFeature stays
    // null for it.
    EXPECT_EQ(BlockTool_EditedBlock(), c.edited ? nullptr : block);
    EXPECT_EQ(Handler(), c.handler);
  }
}

TEST_F(PickedFeatureEditTest, TypedValuesChangeThePickedFeatureAndKeepWhatTheBarDoesNotShow) {
  PickFirst(blend, kSolidFeatureEditFaceHit, NewFaces(block, chamfer)[0]);
  EditSolidFeature(blend);
  ASSERT_EQ(gEditedFeature, chamfer);
  ASSERT_EQ(GetDataEntryBar()->Count, 2) << "both distances of the two-distance chamfer";
  EXPECT_EQ(GetDataEntryBar()->Values[1], 2);
  // The handler has to work from the feature and the typed texts. If it took the second distance
  // from the tool's settings, params[1] would become 0.25 instead of staying 2.
  ChamferToolValues().dist[1] = 0.25;  // the tools remember another second distance
  DataEntryTexts texts{};
  std::snprintf(texts[0], sizeof texts[0], "1.5");
  std::snprintf(texts[1], sizeof texts[1], "2");
  Handler()(texts, nullptr, 0, 0);
  EXPECT_EQ(chamfer->data.params[0], 1.5);
  EXPECT_EQ(chamfer->data.params[1], 2);
  EXPECT_EQ(blend->data.params[0], 1) << "the blend is not the edited feature";

  // The faces are compared again here because the chamfer has just been edited.
  PickFirst(blend, kSolidFeatureEditFaceHit, NewFaces(chamfer, blend)[0]);
  EditSolidFeature(blend);
  ASSERT_EQ(gEditedFeature, blend);
  std::snprintf(texts[0], sizeof texts[0], "0.75");
  // texts[1] still holds the chamfer's "2", so it must be overwritten before the blend's handler
  // reads it.
  std::snprintf(texts[1], sizeof texts[1], "0");
  Handler()(texts, nullptr, 0, 0);
  EXPECT_EQ(blend->data.params[0], 0.75) << "the edited blend, with no entity bound to the bar";
}

}  // namespace
