// The offset and move tools of the Face Opts palette on a block 10 deep
// whose top lies at z = 0: the features they make, refuse and re-edit, and
// what each leaves to undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "acis/AcisPicks.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidLocalFaces.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "cad_entities/solids/tools/MoveFacesTool.h"
#include "cad_entities/solids/tools/OffsetFacesTool.h"
#include "cad_entities/solids/tools/tests/LocalFaceToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "kernel/Transform.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

class OffsetMoveTest : public LocalFaceToolTest {
 protected:
  void SetUp() override {
    LocalFaceToolTest::SetUp();
    gOffsetDistance = 0.25;
    gMoveDelta = {0, 0, 0};
    gMoveDeltaPending = 0;
    savedChoice_ = LastMoveSelect;
    savedLine_ = gStatusLine;
    gStatusLine = &line_;
    base = Block({0, 0, -10}, {10, 10, 0});
  }
  void TearDown() override {
    gOffsetDistance = 0.25;
    gMoveDeltaPending = 0;
    LastMoveSelect = savedChoice_;
    gStatusLine = savedLine_;
    LocalFaceToolTest::TearDown();
  }
  static void EnterDistance(const char* text, std::int16_t interim) {
    OffsetDistanceEntered(Texts({text}).texts, nullptr, 0, interim);
  }
  static void EnterDelta(const char* x, const char* y, const char* z) {
    MoveDeltaEntered(Texts({x, y, z}).texts, nullptr, 0, 0);
  }
  // The status line's choice for the next move pass.
  static void Choose(double choice) {
    LastMoveSelect = 2;
    gStatusLine->Init();
    gStatusLine->SetField(kStatusChoiceBox, 0, 1, choice, kMoveChoiceList, "", "");
  }
  EntData* LinkedBase(SolidClass* feature, std::uint8_t kind) const {
    EntData* linked = nullptr;
    return LINK_GetPLink(feature->Links, kind, 1, &linked) ? linked : nullptr;
  }

  SolidClass* base = nullptr;
  std::uint8_t savedChoice_ = 2;
  StatusLine line_;
  StatusLine* savedLine_ = nullptr;
};

// One click on the top offsets it by the remembered distance; the block is
// hidden behind the feature, which the bar holds; one undo takes it back.
TEST_F(OffsetMoveTest, AnOffsetPassAndItsUndo) {
  const std::int16_t groups = gUndo->CountUndoGroups();
  ClickAt(5, 5);
  ASSERT_EQ(Play(OffsetFacesPass), 1);
  SolidClass* offset = Features(kOffsetSubtype).at(0);
  EXPECT_EQ(LinkedBase(offset, LINK_SOLID_OFFSET_FACE), base);
  EXPECT_EQ(offset->data.params[0], 0.25);
  ASSERT_EQ(offset->data.features.size(), 1u);
  EXPECT_EQ(offset->data.auxId1, offset->data.features[0].featureId);
  EXPECT_EQ(ValueOf(offset->data.features[0]), 0.25);
  EXPECT_NEAR(zoltest::Volume(offset), 1025, 1e-6);
  EXPECT_EQ(base->Header.Member, 1);
  EXPECT_EQ(DataEntryBar_GetEntity(0), offset);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Features(kOffsetSubtype).empty());
  EXPECT_EQ(base->Header.Member, 0);
}

// A distance of 0 builds nothing: the feature is left unlinked, marked
// deleted; the block stays shown and nothing is recorded.
TEST_F(OffsetMoveTest, AZeroOffsetLeavesNothingBehind) {
  gOffsetDistance = 0;
  const std::int16_t groups = gUndo->CountUndoGroups();
  ClickAt(5, 5);
  ASSERT_EQ(Play(OffsetFacesPass), 0);
  EntData* dropped = Dropped(kOffsetSubtype);
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->Header.Deleted, 2);
  EXPECT_EQ(LINK_CountLinks(dropped), 0);
  EXPECT_EQ(base->Header.Member, 0);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
}

// A distance typed while picking is only remembered; Enter re-offsets the
// last offset as one undo step, and one that cannot be built is taken back.
TEST_F(OffsetMoveTest, ACommittedDistanceReOffsetsTheLastOffset) {
  ClickAt(5, 5);
  ASSERT_EQ(Play(OffsetFacesPass), 1);
  SolidClass* offset = Features(kOffsetSubtype).at(0);
  const std::int16_t groups = gUndo->CountUndoGroups();
  EnterDistance("2", 1);
  EXPECT_EQ(gOffsetDistance, 2);
  EXPECT_EQ(offset->data.params[0], 0.25);
  EnterDistance("2", 0);
  EXPECT_EQ(ValueOf(offset->data.features[0]), 2);
  EXPECT_NEAR(zoltest::Volume(offset), 1200, 1e-6);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_EQ(offset->data.params[0], 0.25);
  EnterDistance("0", 0);
  EXPECT_EQ(offset->data.params[0], 0.25) << "the failed re-offset was taken back";
  EXPECT_EQ(ValueOf(offset->data.features[0]), 0.25);
  EXPECT_NEAR(zoltest::Volume(offset), 1025, 1e-6);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
}

// Typed distances read the same under every locale; a text that is not a
// number keeps the distance.
TEST_F(OffsetMoveTest, TypedDistancesAreReadLocaleFree) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    if (!std::setlocale(LC_NUMERIC, locale)) continue;
    for (const auto& [text, distance] : std::vector<std::pair<const char*, double>>{
             {"-1.5", -1.5}, {"2,5", 9}, {"x", 9}, {"", 9}, {"1e999", 9}}) {
      SCOPED_TRACE(std::string(locale) + " '" + text + "'");
      gOffsetDistance = 9;
      EnterDistance(text, 1);
      EXPECT_EQ(gOffsetDistance, distance);
    }
  }
  std::setlocale(LC_NUMERIC, before.c_str());
}

// A window over two blocks picks faces of both; the feature lists only the
// faces of the block it is made of.
TEST_F(OffsetMoveTest, FacesOfAnotherSolidTakeNoPart) {
  SolidClass* other = Block({15, 0, -10}, {25, 10, 0});
  DragAt(-2, -2, 28, 12);
  JournalPlayRecords(records_);
  ASSERT_TRUE(set_.SelectEntities(FaceListRequest(), 0, 0));
  JournalStopPlayback();
  std::vector<EntData*> picked;
  for (const PickRecord& record : set_.SelList()) picked.push_back(record.Entity);
  ASSERT_NE(std::find(picked.begin(), picked.end(), other), picked.end()) << "the window takes faces of both";
  ASSERT_NE(std::find(picked.begin(), picked.end(), base), picked.end());
  set_.DeselectAll(0);

  DragAt(-2, -2, 28, 12);
  ASSERT_EQ(Play(OffsetFacesPass), 1);
  SolidClass* offset = Features(kOffsetSubtype).at(0);
  EntData* owner = LinkedBase(offset, LINK_SOLID_OFFSET_FACE);
  ASSERT_TRUE(owner == base || owner == other);
  std::vector<std::int32_t> ownFaces;
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(owner))) ownFaces.push_back(GetTopologyId(face));
  std::vector<std::int32_t> recorded = RecordedFaces(offset);
  std::sort(ownFaces.begin(), ownFaces.end());
  std::sort(recorded.begin(), recorded.end());
  EXPECT_EQ(recorded, ownFaces) << "the faces of its own solid, all of them";
}

// Each choice of the status line picks its items and prompts; one outside
// the list moves faces, which the move can be rebuilt with.
TEST(MoveChoices, EachChoiceItsRow) {
  struct Case {
    double choice;
    std::int16_t kind;
    std::uint8_t finishHint;
    std::uint32_t pickPrompt, pointPrompt;
  } const cases[] = {{1, kMoveVertex, 0, 5470, 5472}, {2, kMoveEdge, 1, 5471, 5473}, {3, kMoveFaces, 1, 1251, 1252},
                     {0, kMoveFaces, 1, 1251, 1252},  {7, kMoveFaces, 1, 1251, 1252}, {-1, kMoveFaces, 1, 1251, 1252}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    const MoveChoice row = MoveChoiceFor(c.choice);
    EXPECT_EQ(row.kind, c.kind);
    EXPECT_EQ(row.finishHint, c.finishHint) << "the hint of how to finish a pick of several";
    EXPECT_EQ(row.pickPrompt, c.pickPrompt);
    EXPECT_EQ(row.pointPrompt, c.pointPrompt);
  }
}

// An edge dragged out by two clicked points: the top's front edge moved 2
// out adds a wedge of 100; the bar shows the displacement applied.
TEST_F(OffsetMoveTest, AnEdgeMovedByTwoPoints) {
  Choose(2);
  const std::int16_t groups = gUndo->CountUndoGroups();
  ClickAt(5, 0);
  ClickAt(5, 0);
  ClickAt(5, -2);
  ASSERT_EQ(Play(MoveFacesPass), 1);
  EXPECT_EQ(LastMoveSelect, 2);
  SolidClass* move = Features(kMoveSubtype).at(0);
  EXPECT_EQ(LinkedBase(move, LINK_SOLID_MOVE_FACE), base);
  EXPECT_EQ(move->data.S4, kMoveEdge);
  EXPECT_EQ(move->data.auxId1, zoltest::EdgeIdAt(base, {5, 0, 0}));
  ASSERT_EQ(move->NumDefPts, 2);
  EXPECT_NEAR((move->Pts[1] - move->Pts[0]).y, -2, 1e-9);
  EXPECT_NEAR(zoltest::Volume(move), 1100, 1e-6);
  EXPECT_EQ(DataEntryBar_GetEntity(0), move);
  EXPECT_NEAR(GetDataEntryBar()->Values[1], -2, 1e-9);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Features(kMoveSubtype).empty());
}

// A displacement typed with no move bound ends the tool's input and stands
// for the next points: the faces move by it from the origin (the block has
// no defining points). A choice outside the list moved faces and says so.
TEST_F(OffsetMoveTest, ATypedDeltaMovesTheNextFaces) {
  Choose(7);
  EnterDelta("0", "0", "2");
  EXPECT_EQ(ToolChanged, 1) << "the tool's input ends";
  EXPECT_EQ(gMoveDeltaPending, 1);
  ToolChanged = 0;
  ClickAt(5, 5);
  ASSERT_EQ(Play(MoveFacesPass), 1);
  EXPECT_EQ(gMoveDeltaPending, 0);
  EXPECT_EQ(LastMoveSelect, 3);
  SolidClass* move = Features(kMoveSubtype).at(0);
  EXPECT_EQ(move->data.S4, kMoveFaces);
  EXPECT_EQ(RecordedFaces(move), std::vector<std::int32_t>{move->data.auxId1});
  EXPECT_NEAR(move->Pts[0].Length(), 0, 1e-12);
  EXPECT_NEAR(move->Pts[1].z, 2, 1e-12);
  EXPECT_NEAR(zoltest::Volume(move), 1200, 1e-6);
}

// Enter with a move bound moves it again from its from point, one undo
// step; a move that cannot be built is taken back at once.
TEST_F(OffsetMoveTest, ACommittedDeltaMovesTheLastMoveAgain) {
  Choose(3);
  gMoveDelta = {0, 0, 2};
  gMoveDeltaPending = 1;
  ClickAt(5, 5);
  ASSERT_EQ(Play(MoveFacesPass), 1);
  SolidClass* move = Features(kMoveSubtype).at(0);
  const std::int16_t groups = gUndo->CountUndoGroups();
  EnterDelta("0", "0", "3");
  EXPECT_EQ(ToolChanged, 0);
  EXPECT_NEAR(move->Pts[1].z - move->Pts[0].z, 3, 1e-12);
  EXPECT_NEAR(zoltest::Volume(move), 1300, 1e-6);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_NEAR(move->Pts[1].z, 2, 1e-12);
  EnterDelta("0", "0", "-30");
  EXPECT_NEAR(move->Pts[1].z, 2, 1e-12) << "the failed move was taken back";
  EXPECT_NEAR(zoltest::Volume(move), 1200, 1e-6);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
}

// The apex of a three-sided pyramid dragged aside: the one vertex picked
// moves, its faces stay flat. A click near no vertex picks nothing to move.
TEST_F(OffsetMoveTest, AVertexMovedByTwoPoints) {
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Pyramid(3, 5, 1, 10, 0, body).ok());
  kern::Xform shift;
  shift.t = {20, 15, -5};
  ASSERT_TRUE(kern::Transform(*body, shift).ok());
  ASSERT_TRUE(kern::FoldTransform(*body).ok());
  SolidClass* pyramid = Listed(std::move(body), kBlockSubtype);
  Choose(1);
  ClickAt(21, 13);
  EXPECT_EQ(Play(MoveFacesPass), -1);
  EXPECT_TRUE(Features(kMoveSubtype).empty());

  ClickAt(20, 15);
  ClickAt(20, 15);
  ClickAt(22, 15);
  ASSERT_EQ(Play(MoveFacesPass), 1);
  SolidClass* move = Features(kMoveSubtype).at(0);
  EXPECT_EQ(LinkedBase(move, LINK_SOLID_MOVE_FACE), pyramid);
  EXPECT_EQ(move->data.S4, kMoveVertex);
  std::vector<Pt3D> corners(8);
  int count = 0;
  ASSERT_TRUE(GetBodyVertexPoints(move, corners.data(), 8, &count));
  ASSERT_EQ(count, 4);
  int apexes = 0, unmoved = 0;
  for (int i = 0; i < count; ++i) {
    apexes += (corners[i] - Pt3D(22, 15, 0)).Length() < 1e-6 ? 1 : 0;
    unmoved += (corners[i] - Pt3D(20, 15, 0)).Length() < 1e-6 ? 1 : 0;
  }
  EXPECT_EQ(apexes, 1);
  EXPECT_EQ(unmoved, 0);
}

}  // namespace

