// The remove, replace and match tools of the Face Opts palette on a block
// 10 deep whose top lies at z = 0: their picks, links, fields and undo, and
// the features they cannot build.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/FaceReplaceTools.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/PickObjectChoice.h"
#include "dialogs/zolPickObjDlgC.h"
#include "cad_entities/solids/tools/tests/LocalFaceToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "kernel/Booleans.h"
#include "kernel/FacetBodies.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "undo/UndoManager.h"

namespace {

class FaceReplaceTest : public LocalFaceToolTest {
 protected:
  void SetUp() override {
    LocalFaceToolTest::SetUp();
    base = Block({0, 0, -10}, {10, 10, 0});
  }
  // A square sheet just above the top, within the sewing tolerance of it, so
  // that a click sees the sheet.
  ASurfClass* Sheet(double size) {
    kern::BodyPtr sheet;
    const double z = 0.05;
    EXPECT_TRUE(kern::PolygonSheet({{0, 0, z}, {size, 0, z}, {size, size, z}, {0, size, z}}, sheet).ok());
    return Listed<ASurfClass>(std::move(sheet), 0);
  }
  void TearDown() override {
    SetPickObjectAnswerer({});
    LocalFaceToolTest::TearDown();
  }
  // A click on the sheet over the top offers both: the sheet is chosen.
  void ChooseAlways(EntData* entity) {
    SetPickObjectAnswerer([this, entity](PickObjectChoice& choice) {
      const std::vector<PickObjectRow>& rows = choice.Rows();
      for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].candidate >= 0 && set_.Candidates[rows[r].candidate].Entity == entity) return static_cast<int>(r);
      return -1;
    });
  }
  static EntData* Linked(SolidClass* feature, std::uint8_t kind, int end) {
    EntData* linked = nullptr;
    return LINK_GetPLink(feature->Links, kind, end, &linked) ? linked : nullptr;
  }
  static std::vector<std::int32_t> FaceIds(EntData* solid) {
    std::vector<std::int32_t> ids;
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(solid))) ids.push_back(GetTopologyId(face));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // The pass made nothing: no feature, the base shown, nothing recorded.
  void ExpectNothingMade(std::uint8_t subtype, std::int16_t groups) {
    EXPECT_TRUE(Features(subtype).empty());
    EXPECT_EQ(base->Header.Member, 0);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  }
  // The feature of the subtype could not be built: it is left unlinked and
  // marked deleted.
  void ExpectDropped(std::uint8_t subtype, std::int16_t groups) {
    ExpectNothingMade(subtype, groups);
    EntData* dropped = Dropped(subtype);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->Header.Deleted, 2);
    EXPECT_EQ(LINK_CountLinks(dropped), 0);
  }

  SolidClass* base = nullptr;
};

// A window round a boss on the block takes its five faces; removing them
// leaves the plain block, one undo step that shows the base again.
TEST_F(FaceReplaceTest, RemovingTheFacesOfABoss) {
  kern::BodyPtr boss, block;
  ASSERT_TRUE(kern::Block({3, 3, 0}, {6, 6, 2}, boss).ok());
  ASSERT_TRUE(kern::Block({0, 0, -10}, {10, 10, 0}, block).ok());
  ASSERT_TRUE(kern::Unite(*boss, *block).ok());
  SolidClass* bossed = Listed(std::move(block), kBlockSubtype);
  const std::int16_t groups = gUndo->CountUndoGroups();
  DragAt(2, 2, 7, 7);
  ASSERT_EQ(Play(RemoveFacesPass), 1);
  SolidClass* removed = Features(kRemoveSubtype).at(0);
  EXPECT_EQ(Linked(removed, LINK_SOLID_REMOVE_FACE, 1), bossed);
  EXPECT_EQ(RecordedFaces(removed).size(), 5u);
  EXPECT_EQ(removed->data.auxId1, RecordedFaces(removed).at(0));
  EXPECT_NEAR(zoltest::Volume(removed), 1000, 1e-6);
  EXPECT_EQ(bossed->Header.Member, 1);
  EXPECT_EQ(DataEntryBar_GetEntity(0), nullptr) << "no value to re-edit";
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Features(kRemoveSubtype).empty());
  EXPECT_EQ(bossed->Header.Member, 0);
}

// The top alone cannot go: the block would be left open.
TEST_F(FaceReplaceTest, ARemovalThatLeavesTheSolidOpenIsDropped) {
  const std::int16_t groups = gUndo->CountUndoGroups();
  ClickAt(5, 5);
  ASSERT_EQ(Play(RemoveFacesPass), 0);
  ExpectDropped(kRemoveSubtype, groups);
}

// Faces picked on another solid take no part in the removal.
TEST_F(FaceReplaceTest, RemoveListsOnlyTheFacesOfItsSolid) {
  Block({15, 0, -10}, {25, 10, 0});
  DragAt(-2, -2, 28, 12);
  Play(RemoveFacesPass);
  EntData* dropped = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (e->GetEnt()->Header.SubType == kRemoveSubtype) dropped = e->GetEnt();
  ASSERT_NE(dropped, nullptr);
  auto* removal = static_cast<SolidClass*>(dropped);
  std::vector<std::int32_t> recorded = RecordedFaces(removal);
  std::sort(recorded.begin(), recorded.end());
  const std::vector<std::int32_t> own = FaceIds(set_.SelList()[0].Entity);
  EXPECT_FALSE(recorded.empty());
  for (const std::int32_t face : recorded)
    EXPECT_TRUE(std::binary_search(own.begin(), own.end(), face)) << face;
}

// The top replaced by a sheet lying in it: both are linked, the face ids
// kept; a sheet that cannot close the block builds nothing.
TEST_F(FaceReplaceTest, ReplacingTheTopByASheet) {
  ASurfClass* sheet = Sheet(10);
  ChooseAlways(sheet);
  const std::int16_t groups = gUndo->CountUndoGroups();
  ClickAt(5, 5);
  ClickAt(5, 5);
  ASSERT_EQ(Play(ReplaceFacePass), 1);
  SolidClass* replaced = Features(kReplaceSubtype).at(0);
  EXPECT_EQ(Linked(replaced, LINK_SOLID_REPLACE_FACE, 1), base);
  EXPECT_EQ(Linked(replaced, LINK_SOLID_REPLACE_FACE, 2), sheet);
  const kern::Ref top = FindFaceById(GetAcisEntity(base), replaced->data.auxId1, false);
  EXPECT_FALSE(top.IsNull());
  EXPECT_EQ(replaced->data.auxId2, FaceIds(sheet).at(0));
  EXPECT_NEAR(zoltest::Volume(replaced), 1000, 10);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Features(kReplaceSubtype).empty());

  sheet->Header.SetDeleted(1);
  ChooseAlways(Sheet(5));
  ClickAt(2, 2);
  ClickAt(2, 2);
  ASSERT_EQ(Play(ReplaceFacePass), 0);
  ExpectDropped(kReplaceSubtype, groups);
}

// Ending the target pick without a pick discards the first pick.
TEST_F(FaceReplaceTest, NoTargetMakesNothing) {
  const std::int16_t groups = gUndo->CountUndoGroups();
  for (short (*pass)() : {ReplaceFacePass, MatchFacePass}) {
    ClickAt(5, 5);
    EscapeKey();
    EXPECT_EQ(Play(pass), -1);
    ToolChanged = 0;
  }
  ExpectNothingMade(kReplaceSubtype, groups);
  ExpectNothingMade(kMatchSubtype, groups);
}

// The top matched to the top of a taller block rises to it; the taller
// block is linked through its history's container. A slanted target face
// gives a slanted top, the sides cut anew by its plane.
TEST_F(FaceReplaceTest, MatchingTheTopToAnotherTop) {
  SolidClass* taller = Block({15, 0, -10}, {25, 10, 3});
  const std::int16_t groups = gUndo->CountUndoGroups();
  ClickAt(5, 5);
  ClickAt(20, 5);
  ASSERT_EQ(Play(MatchFacePass), 1);
  SolidClass* matched = Features(kMatchSubtype).at(0);
  EXPECT_EQ(Linked(matched, LINK_SOLID_REPLACE_FACE, 1), base);
  EntData* source = Linked(matched, LINK_SOLID_REPLACE_FACE, 2);
  ASSERT_NE(source, nullptr);
  EXPECT_NE(source, base);
  EXPECT_TRUE(source == taller || source->Header.SubType == 53) << int(source->Header.SubType);
  EXPECT_EQ(matched->data.S1, 1);
  EXPECT_NE(matched->data.auxId1, -1);
  EXPECT_NE(matched->data.auxId2, -1);
  EXPECT_NEAR(zoltest::Volume(matched), 1300, 1e-6);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Features(kMatchSubtype).empty());
  EXPECT_EQ(base->Header.Member, 0);

  kern::BodyPtr body;
  ASSERT_TRUE(kern::Pyramid(4, 5, 1, 10, 0, body).ok());
  kern::Xform shift;
  shift.t = {30, 20, -5};
  ASSERT_TRUE(kern::Transform(*body, shift).ok());
  Listed(std::move(body), kBlockSubtype);
  ClickAt(5, 5);
  ClickAt(31, 20);
  ASSERT_EQ(Play(MatchFacePass), 1);
  // The picked side rises 2 per unit of y - x through the apex: the top lies
  // 30 - 2 (x - y) above the bottom, 30 on average over the block.
  EXPECT_NEAR(zoltest::Volume(Features(kMatchSubtype).at(0)), 3000, 1e-6);
}

}  // namespace
