// What the hole and boss tools build once the user has picked: one feature
// per pass with the placements that build, Ctrl placements added to the
// hole made last, values typed into the bars, the status line's choices, and
// every step undone as one group.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/TopologyIds.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/BossTool.h"
#include "cad_entities/solids/tools/HolePass.h"
#include "cad_entities/solids/tools/HoleTool.h"
#include "cad_entities/solids/tools/HoleToolState.h"
#include "cad_entities/solids/tools/PlacementPicks.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"
#include "ui/commands/DraftingAssistant.h"
#include "undo/UndoManager.h"

namespace {

constexpr double kHoleToolPi = std::numbers::pi;
// Volume of the 10 x 10 x 10 block made in SetUp; what a hole removes is measured as kBlock minus
// the volume left.
constexpr double kBlock = 1000;

// The -1 for a missing body or a failed measure is no possible volume, so the differences taken
// from it miss their expected values.
double HoleToolVolume(EntData* e) {
  double v = -1;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// Each test gets a block from z = 0 to z = 10 and an undo manager of its own, so undo groups are
// counted from zero. Hole settings, the last hole and the edited feature are globals and are reset
// before every test.
class HoleToolTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    gUndo = &undo_;
    // The answerer writes into this fixture's boxes, so TearDown must remove it before the fixture
    // goes.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    HoleValues() = HoleSettings{};
    ForgetLastHole();
    HoleFamily().bossMode = false;
    gEditedFeature = nullptr;
    block = BlockSolid({0, 0, 0}, {10, 10, 10});
  }
  void TearDown() override {
    gEditedFeature = nullptr;
    ForgetLastHole();
    SetMessageBoxDlgAnswerer({});
    SolidRebuildGroupsTable() = saved_;
    // The global lets go of the manager first, since undo_ is a member and dies with the fixture.
    gUndo = nullptr;
    undo_.ClearAll();
    KernelDocumentTest::TearDown();
  }
  // Finds a face whose bounding box has both its low and its high z at the given height, which
  // only a flat horizontal face has: a side face reaches z = 10 too, but its box starts at 0.
  // Gives -1 when no face matches.
  int FaceAtZ(double z) {
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(block))) {
      kern::Box box;
      if (kern::ItemBox(face, true, box).ok() && std::fabs(box.low.z - z) < 1e-9 && std::fabs(box.high.z - z) < 1e-9)
        return GetTopologyId(face);
    }
    return -1;
  }
  // Counts the points in the list that are not marked deleted. An undone marker may still be
  // listed, so the length of the list would not do.
  int LiveMarkers() {
    int n = 0;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      n += e->GetEnt()->Header.IsType(EntKind::kPoint) && !e->GetEnt()->Header.Deleted;
    return n;
  }
  // A plain hole pass through the block from its floor up to its top face:
  // a placement on the top face itself cannot end there and fails.
  FeaturePass UpToTop(std::vector<Pt3D> points) {
    FeaturePass pass;
    pass.subtype = 212;
    pass.solid = block;
    pass.points = std::move(points);
    pass.innerEnd = 3;
    pass.innerTarget = FaceAtZ(10);
    return pass;
  }
  // The pass carries no sizes: they come from HoleValues(), which a test must therefore set before
  // it builds.
  FeaturePass Blind(std::uint8_t subtype, std::vector<Pt3D> points) {
    FeaturePass pass;
    pass.subtype = subtype;
    pass.solid = block;
    pass.points = std::move(points);
    return pass;
  }

  UndoManager undo_;
  SolidRebuildGroups saved_;
  SolidClass* block = nullptr;
  std::vector<std::string> boxes;
};

TEST_F(HoleToolTest, APassKeepsThePlacementsThatBuildAndUndoesAsOneGroup) {
  // One bore of radius 0.5 through the full height of 10 removes pi * 0.25 * 10 = 7.854.
  const double bore = kHoleToolPi * 0.25 * 10;
  // The points at z = 10 already lie on the target face and fail, the first and the third here.
  // The two at z = 0 remain, so two bores are cut.
  SolidClass* hole = BuildFeaturePass(UpToTop({{2, 2, 10}, {5, 5, 0}, {3, 3, 10}, {8, 8, 0}}));
  ASSERT_NE(hole, nullptr);
  EXPECT_NEAR(kBlock - HoleToolVolume(hole), 2 * bore, 1e-3);
  ASSERT_EQ(hole->GetNumDefPoints(), 2);
  // The failed points leave no gaps: the fourth point given, (8, 8, 0), is now the placement at
  // index 1.
  Pt3D second;
  hole->GetPts(&second, 1);
  EXPECT_NEAR(second.x, 8, 1e-9);
  EXPECT_EQ(LiveMarkers(), 2);
  // Member is 1 while the block is taken up by the hole and goes back to 0 when the hole is
  // undone.
  EXPECT_EQ(block->Header.Member, 1);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);

  undo_.PerformUndo(0);
  // Undo marks the hole deleted and leaves the object in place, so the pointer can still be read.
  EXPECT_NE(hole->Header.Deleted, 0);
  EXPECT_EQ(LiveMarkers(), 0);
  EXPECT_EQ(block->Header.Member, 0);
}

// With no placement left there must be no trace: no feature, no marker, no undo group that would
// undo nothing, and the block still standing by itself.
TEST_F(HoleToolTest, APassWhoseEveryPlacementFailsLeavesNothing) {
  EXPECT_EQ(BuildFeaturePass(UpToTop({{2, 2, 10}, {3, 3, 10}})), nullptr);
  EXPECT_EQ(LiveMarkers(), 0);
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
  EXPECT_EQ(block->Header.Member, 0);
}

TEST_F(HoleToolTest, CtrlPlacementsJoinTheLastHoleAndUndoAlone) {
  SolidClass* hole = BuildFeaturePass(Blind(213, {{5, 5, 10}}));
  ASSERT_NE(hole, nullptr);
  const double one = kBlock - HoleToolVolume(hole);
  // BuildFeaturePass is called directly here, so the test itself fills in what a later Ctrl
  // placement joins: the hole, its solid and the face the point is put onto.
  HoleFamily().lastHole = hole;
  HoleFamily().lastSolid = block;
  HoleFamily().lastFaceId = FaceAtZ(10);

  ASSERT_EQ(AddPlacementToLastHole({2, 2, 10.4}), 1);  // put onto the top face
  EXPECT_NEAR(kBlock - HoleToolVolume(hole), 2 * one, 1e-3);
  ASSERT_EQ(hole->GetNumDefPoints(), 2);
  Pt3D added;
  hole->GetPts(&added, 1);
  EXPECT_NEAR(added.z, 10, 1e-9);
  EXPECT_EQ(LiveMarkers(), 2);
  // The hole and the added placement are separate groups, so the first undo takes back the
  // placement with its marker and leaves the hole.
  EXPECT_EQ(undo_.CountUndoGroups(), 2);

  undo_.PerformUndo(0);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  EXPECT_EQ(hole->Header.Deleted, 0);
  EXPECT_NEAR(kBlock - HoleToolVolume(hole), one, 1e-3);
  EXPECT_EQ(hole->GetNumDefPoints(), 1);
  EXPECT_EQ(LiveMarkers(), 1);
}

// The new point lies on the target face, so the rebuild fails. The hole must come back as it was:
// same body, one point, one marker, a normal rebuild state and no further undo group.
TEST_F(HoleToolTest, AFailingCtrlPlacementChangesNothing) {
  SolidClass* hole = BuildFeaturePass(UpToTop({{5, 5, 0}}));
  ASSERT_NE(hole, nullptr);
  const double before = HoleToolVolume(hole);
  HoleFamily().lastHole = hole;
  HoleFamily().lastSolid = block;
  EXPECT_EQ(AddPlacementToLastHole({7, 7, 10}), 0);
  EXPECT_NEAR(HoleToolVolume(hole), before, 1e-9);
  EXPECT_EQ(hole->GetNumDefPoints(), 1);
  EXPECT_EQ(hole->data.rebuildState, SolidData::kRebuildNormal);
  EXPECT_EQ(LiveMarkers(), 1);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  // With the last hole forgotten there is nothing to join, and the call answers 0 as it does for a
  // failed build.
  ForgetLastHole();
  EXPECT_EQ(AddPlacementToLastHole({7, 7, 10}), 0);
}

TEST_F(HoleToolTest, TypedValuesAreStoredAndAFailedEditIsUndone) {
  SolidClass* hole = BuildFeaturePass(Blind(214, {{5, 5, 10}}));
  ASSERT_NE(hole, nullptr);
  gEditedFeature = hole;
  const double before = HoleToolVolume(hole);
  DataEntryTexts texts{};
  // Overwrites only as many fields as it is given and cuts a text that is too long; the other
  // fields keep their earlier content.
  auto fill = [&](std::vector<const char*> values) {
    for (std::size_t i = 0; i < values.size(); ++i) std::snprintf(texts[i], sizeof texts[i], "%s", values[i]);
  };
  fill({"-0.3", "x", "1", "0", "2", "45"});  // outer depth does not read: kept
  OnCountersinkValuesChanged(texts, nullptr, 0, 0);
  // The sign of a typed depth is dropped: -0.3 is stored as 0.3. A text that is no number leaves
  // its own value alone and does not stop the other fields from being applied.
  EXPECT_DOUBLE_EQ(HoleValues().depth, 0.3);
  EXPECT_DOUBLE_EQ(HoleValues().outerDepth, 0.5);
  EXPECT_DOUBLE_EQ(hole->data.params[0], 0.5);
  EXPECT_DOUBLE_EQ(hole->data.params[3], 1);
  const double edited = HoleToolVolume(hole);
  EXPECT_NE(edited, before);
  EXPECT_EQ(undo_.CountUndoGroups(), 2);

  fill({"0.3", "0.5", "1", "0", "2", "90"});  // a right-angle countersink cannot be cut
  OnCountersinkValuesChanged(texts, nullptr, 0, 0);
  // The refused 90 must not stay behind in the feature: the angle is 45 again, the body is the one
  // from the first edit, and the failed edit adds no undo group.
  EXPECT_DOUBLE_EQ(hole->data.params[4], 45);
  EXPECT_NEAR(HoleToolVolume(hole), edited, 1e-9);
  EXPECT_EQ(hole->data.rebuildState, SolidData::kRebuildNormal);
  EXPECT_EQ(undo_.CountUndoGroups(), 2);

  fill({"0.3", "0.5", "1", "0", "2", "30"});
  OnCountersinkValuesChanged(texts, nullptr, 0, 1);  // only stored
  // The last argument marks an interim entry: the settings take the 30, while the hole keeps its
  // 45 and is not rebuilt.
  EXPECT_DOUBLE_EQ(HoleValues().countersinkAngle, 30);
  EXPECT_DOUBLE_EQ(hole->data.params[4], 45);

  gEditedFeature = nullptr;
  // A solid that is not a hole is turned down and does not become the edited feature.
  EXPECT_FALSE(BindHoleFeatureToBar(block));
  EXPECT_EQ(gEditedFeature, nullptr);
  EXPECT_TRUE(BindHoleFeatureToBar(hole));
  EXPECT_EQ(gEditedFeature, hole);
}

TEST_F(HoleToolTest, AHolePositionOffItsFaceIsRefused) {
  SolidClass* hole = BuildFeaturePass(Blind(212, {{5, 5, 10}}));
  ASSERT_NE(hole, nullptr);
  gEditedFeature = hole;
  DataEntryTexts texts{};
  // The first three fields are the position. The block spans z = 0 to 10, so z = -3 is off the
  // solid: one message box appears and the hole stays at z = 10.
  const char* values[] = {"5", "5", "-3", "0.5", "0.5", "1", "0"};
  for (int i = 0; i < 7; ++i) std::snprintf(texts[i], sizeof texts[i], "%s", values[i]);
  PlainHoleValueHandler(texts, nullptr, 2, 0);
  EXPECT_EQ(boxes.size(), 1u);
  Pt3D at;
  hole->GetPts(&at, 0);
  EXPECT_NEAR(at.z, 10, 1e-9);

  const char* moved[] = {"3", "4", "10", "0.5", "0.5", "1", "0"};
  for (int i = 0; i < 7; ++i) std::snprintf(texts[i], sizeof texts[i], "%s", moved[i]);
  PlainHoleValueHandler(texts, nullptr, 0, 0);
  hole->GetPts(&at, 0);
  EXPECT_NEAR(at.x, 3, 1e-9);
  EXPECT_NEAR(at.y, 4, 1e-9);
  // (3, 4, 10) is on the top face, so the move goes through and the count stays at the one box
  // from before.
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(HoleToolTest, TheStatusLineChoices) {
  // These are globals shared with other tests. The checks below are EXPECT, which does not leave
  // the test, so the line that restores them is reached.
  const std::uint8_t savedSelect = LastHoleSelect;
  const std::int16_t savedThru = gHoleThruType, savedDir = gHoleDirType, savedLoc = gHoleLocType;
  LastHoleSelect = 7;  // from a damaged settings file
  SetupHoleStatusLine();
  EXPECT_EQ(LastHoleSelect, 0);
  ApplyHoleStatusChoice(2, 0);
  EXPECT_EQ(LastHoleSelect, 2);
  // The typed choice counts from one and is stored counting from zero: 4 becomes 3.
  ApplyHoleStatusChoice(3, 4);
  EXPECT_EQ(gHoleThruType, 3);
  ApplyHoleStatusChoice(6, 2);  // point placements: no up-to-next, direction by points
  SetupHoleStatusLine();
  EXPECT_EQ(gHoleThruType, 2);
  EXPECT_EQ(gHoleDirType, 4);
  // Leaving point placements brings the earlier choice of 3 back, so the 2 was only a stand-by
  // while it could not be offered.
  ApplyHoleStatusChoice(6, 1);
  SetupHoleStatusLine();
  EXPECT_EQ(gHoleThruType, 3);
  ApplyHoleStatusChoice(5, std::nan(""));  // no number: kept
  EXPECT_EQ(gHoleDirType, 4);
  LastHoleSelect = savedSelect, gHoleThruType = savedThru, gHoleDirType = savedDir, gHoleLocType = savedLoc;
}

// The code picks the way onto the solid: 0 takes the nearest point, 1 goes along x and 3 along the
// given direction, either way. Code 5 finds nothing, and neither does a line that misses the
// block, as at (20, 20).
TEST_F(HoleToolTest, PlacementsOnTheSolidAndTheirMarkers) {
  struct Case {
    std::int16_t code;
    Pt3D q, direction;
    bool found;
    Pt3D expected;
  };
  const Case cases[] = {
      {0, {5, 5, 12}, {0, 0, 0}, true, {5, 5, 10}},
      {3, {4, 4, 15}, {0, 0, 1}, true, {4, 4, 10}},   // the ray back along -z
      {1, {-3, 6, 6}, {1, 0, 0}, true, {0, 6, 6}},
      {3, {20, 20, 5}, {0, 0, 1}, false, {}},
      {5, {5, 5, 12}, {0, 0, 1}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Pt3D p;
    double u = 0, v = 0;
    // The -1 names no face, so the point may land on whichever face it meets: the top in the first
    // two cases, the side x = 0 in the third.
    ASSERT_EQ(PlaceOnSolid(block, -1, c.code, c.q, c.direction, &p, &u, &v), c.found ? 1 : 0);
    if (c.found) {
      EXPECT_NEAR(std::hypot(p.x - c.expected.x, p.y - c.expected.y, p.z - c.expected.z), 0, 1e-6);
    }
  }
  for (std::int16_t code : {0, 5, -1}) EXPECT_EQ(AskDirection(nullptr, 0, code).z, 0);
  EXPECT_EQ(AskDirection(nullptr, 0, 3).z, 1);

  auto* feature = new SolidClass;
  list_.Append(feature);
  const Pt3D at(1, 2, 3);
  feature->AssignPoints(&at, 1);
  // near1 comes first in the list but is 0.00005 off, while near2 lies exactly on the placement;
  // near2 has to be chosen. The 0 returned says that an existing point was reused.
  PointClass* near1 = PointClass::ConstructAt({1, 2, 3.00005});
  PointClass* near2 = PointClass::ConstructAt({1, 2, 3});
  list_.Append(near1);
  list_.Append(near2);
  EntData* marker = nullptr;
  EXPECT_EQ(AttachPlacementPoint(feature, &marker, 0), 0);
  EXPECT_EQ(marker, near2);
  // Deleted points may not be reused, so now a new marker is made, reported by 1 and linked to the
  // feature.
  near2->Header.SetDeleted(2);
  near1->Header.SetDeleted(2);
  EXPECT_EQ(AttachPlacementPoint(feature, &marker, 0), 1);
  ASSERT_NE(marker, nullptr);
  EXPECT_NE(marker, near1);
  EXPECT_NE(LINK_FindLink(feature, marker, LINK_SOLID_FEATURE_INSTANCE), nullptr);
}

TEST_F(HoleToolTest, AMovedPlacementAsksBeforeItLeavesTheLineOfSight) {
  struct Case {
    const char* name;
    std::int16_t code;
    Pt3D q;
    int answer;
    bool found;
    Pt3D expected;
    std::size_t asked;
  };
  // The line of sight runs along z. After a yes the code's own way is taken, so (12, 5, 5) moves
  // along x to x = 10. After a no the line of sight is followed: at x = 12 it misses the block, at
  // (4, 6) it meets the top.
  const Case cases[] = {
      {"on the face: no question", 0, {5, 5, 10}, 1, true, {5, 5, 10}, 0},
      {"above, yes: the nearest point", 0, {5, 5, 13}, 1, true, {5, 5, 10}, 1},
      {"beside, yes: along x", 1, {12, 5, 5}, 1, true, {10, 5, 5}, 1},
      {"beside, no: the line of sight misses", 1, {12, 5, 5}, 0, false, {}, 1},
      {"above, no: the line of sight", 3, {4, 6, 13}, 0, true, {4, 6, 10}, 1},
  };
  // Without a drafting assistant there is no snap to say the point is off.
  SCData* const assistant = gSCData;
  gSCData = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    SetMessageBoxDlgAnswerer([&](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return c.answer;
    });
    // The face is passed by address, so it is reset for each case and no result carries over to
    // the next.
    std::int32_t face = -1;
    Pt3D p;
    double u = 0, v = 0;
    ASSERT_EQ(RelocateOntoSolid(block, &face, c.code, c.q, {0, 0, -1}, &p, &u, &v), c.found ? 1 : 0);
    if (c.found) {
      EXPECT_NEAR(std::hypot(p.x - c.expected.x, p.y - c.expected.y, p.z - c.expected.z), 0, 1e-6);
    }
    EXPECT_EQ(boxes.size(), c.asked);
  }
  gSCData = assistant;
}

TEST_F(HoleToolTest, BossPassAndItsValues) {
  HoleValues().radius = 1;
  HoleValues().bossHeight = 2;
  SolidClass* boss = BuildFeaturePass(Blind(215, {{5, 5, 10.5}}));
  ASSERT_NE(boss, nullptr);
  // A boss adds material, so the difference is turned round: radius 1 and height 2 add pi * 1 * 2
  // = 6.283.
  EXPECT_NEAR(HoleToolVolume(boss) - kBlock, 2 * kHoleToolPi, 1e-3);
  EXPECT_EQ(boss->Header.SubType, 215);
  DataEntryTexts texts{};
  const char* values[] = {"-3", "2", "0", "-5"};
  for (int i = 0; i < 4; ++i) std::snprintf(texts[i], sizeof texts[i], "%s", values[i]);
  OnBossValuesChanged(texts, nullptr, 0, 1);
  // The height loses its sign, as a hole's depth does. The second field is a diameter, so 2 is
  // stored as radius 1.
  EXPECT_DOUBLE_EQ(HoleValues().bossHeight, 3);
  EXPECT_DOUBLE_EQ(HoleValues().taper, -5);  // a draft keeps its sign
  EXPECT_DOUBLE_EQ(HoleValues().radius, 1);  // the next hole's diameter too
}

}  // namespace
