// The lathe, cutout and add-on tools: a scripted lathe pass on a
// preselected square and a picked axis line, cutouts and add-ons of a block
// made from a square's region, typed edits undone, refused values, and
// failed creations that leave the model as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidProfileCuts.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/CutoutTool.h"
#include "cad_entities/solids/tools/ExtrusionValues.h"
#include "cad_entities/solids/tools/LatheTool.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr double kLatheCutoutToolsPi = std::numbers::pi;

double LatheCutoutToolsVolume(EntData* e) {
  double v = -1;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

short Fail(SolidClass*) { return 0; }

class ProfileToolsTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    InstallCurveKernelServices();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    savedSelect_ = gSelect;
    gSelect = &set_;
    gLatheAngle = 360, gLatheDraft = 0;
    gCutoutDraft = 0, gAddOnDraft = 0;
    gExtrudeVector = {0, 0, 1};
    gExtrudeLength = 1;
    gExtrudeSolid = nullptr;
    DataEntryBar_Update(nullptr);
  }
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    gExtrudeSolid = nullptr;
    ToolChanged = 0;
    SolidRebuildGroupsTable() = saved_;
    SolidToolTest::TearDown();
  }

  // Four selected lines closing the square [x0, x0 + 2] x [y0, y0 + 2] at z.
  std::vector<EntData*> Square(double x0, double y0, double z) {
    const Pt3D c[4] = {{x0, y0, z}, {x0 + 2, y0, z}, {x0 + 2, y0 + 2, z}, {x0, y0 + 2, z}};
    std::vector<EntData*> lines;
    for (int i = 0; i < 4; ++i) {
      LineClass* line = LineClass::ConstructFromTwoPoints(c[i], c[(i + 1) % 4]);
      EXPECT_NE(line, nullptr);
      gEntList->Append(line);
      gSelect->Select(line, 0, 1, 0);
      lines.push_back(line);
    }
    return lines;
  }
  // The region of a selected square, as the profile pick makes it.
  EntData* Region(double x0, double y0, double z) {
    Square(x0, y0, z);
    EntData* profile = nullptr;
    std::int32_t faceId = 0;
    EXPECT_EQ(MakeProfileFromSelection(&profile, &faceId, 1, 0), 1);
    set_.DeselectAll(0);
    return profile;
  }
  SolidClass* Block() {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(kern::Pt{0, 0, -10}, kern::Pt{10, 10, 0}, body).ok());
    auto* block = new SolidClass;
    ReplaceAcisEntity(block, body.release(), 1);
    gEntList->Append(block);
    block->ComputeExtents(17);
    return block;
  }
  // The id of the block's face whose normal is the given axis direction.
  static int FaceFacing(EntData* solid, const kern::Pt& n) {
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(solid))) {
      kern::Pt normal;
      if (kern::PlanarFaceNormal(face, normal).ok() && normal.x * n.x + normal.y * n.y + normal.z * n.z > 0.99)
        return GetTopologyId(face);
    }
    return 0;
  }
  static void Type(DataEntryBarHandler handler, std::vector<const char*> fields, std::uint8_t changed = 3) {
    DataEntryTexts texts;
    for (int i = 0; i < kDataEntryFields; ++i)
      std::snprintf(texts[i], kDataEntryTextSize, "%s", i < static_cast<int>(fields.size()) ? fields[i] : "");
    handler(texts, nullptr, changed, 0);
  }
  int Listed() const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) n += e->GetEnt()->Header.Deleted == 0;
    return n;
  }
  // A lathe pass: the preselected square [0, 2] x [1, 3], the axis line
  // y = 5 picked in the top view, then Esc.
  void LathePass(int x = 40) {
    Square(0, 1, 0);
    LineClass* axis = LineClass::ConstructFromTwoPoints({-1, 5, 0}, {6, 5, 0});
    gEntList->Append(axis);
    Post(plat::WM_MOUSEMOVE, x, 250);
    ToolInputTest::Click(x, 250);
    Char(27);
    LatheTool();
    ToolChanged = 0;
  }

  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};

// The square turns about the line by the remembered angle; a near-zero angle
// becomes 1 degree, and a full turn with a draft is refused with its profile
// taken away again.
TEST_F(ProfileToolsTest, LathePassesTurnThePreselectedSquareAboutThePickedLine) {
  const double full = kLatheCutoutToolsPi * (16 - 4) * 2;
  struct Case {
    const char* what;
    double angle, draft;
    double volume;  // 0: refused
    double shownAngle;
  } const cases[] = {
      {"full turn", 360, 0, full, 360},
      {"quarter", 90, 0, full / 4, 90},
      {"no angle", 0, 0, full / 360, 1},
      {"full turn with a draft", 360, 2, 0, 360},
  };
  int x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_.DeselectAll(0);
    gEntList->DeleteAll();
    boxes.clear();
    gLatheAngle = c.angle, gLatheDraft = c.draft;
    // Clicks apart, or two would make a double click.
    LathePass(x += 10);
    const std::vector<SolidClass*> made = Solids();
    if (c.volume == 0) {
      EXPECT_TRUE(made.empty());
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], LanguageText(1037));
      EXPECT_EQ(Listed(), 5) << "the region made for the refused lathe is taken away";
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    SolidClass* lathe = made[0];
    EXPECT_EQ(lathe->Header.SubType, 1);
    EXPECT_NEAR(LatheCutoutToolsVolume(lathe), c.volume, 1e-3 * c.volume) << "the kernel measures turned faces to 1e-3";
    EXPECT_DOUBLE_EQ(lathe->data.params[0], c.shownAngle);
    EXPECT_DOUBLE_EQ(gLatheAngle, c.shownAngle);
    EntData* profile = nullptr;
    EntData* axis = nullptr;
    ASSERT_TRUE(LINK_GetPLink(lathe->Links, LINK_SOLID_LATHE_AXIS, 1, &profile));
    ASSERT_TRUE(LINK_GetPLink(lathe->Links, LINK_SOLID_LATHE_AXIS, 2, &axis));
    EXPECT_TRUE(profile->Header.IsType(EntKind::kKernelSurface)) << "the profile is linked first";
    EXPECT_TRUE(axis->Header.IsType(EntKind::kLine));
    EXPECT_TRUE(boxes.empty());
    // One undo takes the lathe and its region away.
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Solids().empty());
    EXPECT_EQ(Listed(), 5);
  }
}

// Typed angles rebuild the bound lathe, each its own undo group; a text
// that is no number keeps the old angle, a full turn with a draft is
// refused, and a failed rebuild takes the change back.
TEST_F(ProfileToolsTest, TypedAnglesChangeTheBoundLathe) {
  LathePass();
  ASSERT_EQ(Solids().size(), 1u);
  SolidClass* lathe = Solids()[0];
  const double full = kLatheCutoutToolsPi * (16 - 4) * 2;
  DataEntryBar_Update(lathe);
  Type(LatheTool_OnValues, {"90", "0"});
  EXPECT_NEAR(LatheCutoutToolsVolume(lathe), full / 4, 1e-3 * full);
  Type(LatheTool_OnValues, {"abc", "0"});
  EXPECT_DOUBLE_EQ(gLatheAngle, 90) << "a text that is no number keeps the angle";
  EXPECT_DOUBLE_EQ(lathe->data.params[0], 90);
  boxes.clear();
  Type(LatheTool_OnValues, {"360", "2"});
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_DOUBLE_EQ(lathe->data.params[0], 90);
  SolidRebuildGroupsTable().profile = Fail;
  Type(LatheTool_OnValues, {"180", "0"});
  EXPECT_DOUBLE_EQ(lathe->data.params[0], 90) << "the failed rebuild is taken back";
  EXPECT_NEAR(LatheCutoutToolsVolume(lathe), full / 4, 1e-3 * full);
  SolidRebuildGroupsTable() = saved_;
  InstallSolidOperations(SolidRebuildGroupsTable());
  gUndo->PerformUndo(0);
  ASSERT_TRUE(lathe->Regenerate());
  EXPECT_DOUBLE_EQ(lathe->data.params[0], 360);
  EXPECT_NEAR(LatheCutoutToolsVolume(lathe), full, 1e-3 * full);
}

// A lathe whose rebuild fails leaves no solid and no region behind, and
// nothing to undo.
TEST_F(ProfileToolsTest, AFailedLatheLeavesTheModelAsItWas) {
  const bool undoEmpty = gUndo->IsUndoEmpty();
  SolidRebuildGroupsTable().profile = Fail;
  LathePass();
  EXPECT_TRUE(Solids().empty());
  EXPECT_EQ(Listed(), 5) << "four lines and the axis; the region is discarded";
  EXPECT_EQ(gUndo->IsUndoEmpty(), undoEmpty);
}

// Cutouts and add-ons of the block [0, 10]^2 x [-10, 0] from a square of
// side 2: by the distance along the direction, or up to the top face.
TEST_F(ProfileToolsTest, CutoutsAndAddOnsChangeTheirTarget) {
  struct Case {
    const char* what;
    bool cutout;
    double z;
    Pt3D direction;
    bool upToTop;
    double volume;
  } const cases[] = {
      {"cutout 3 deep", true, 0, {0, 0, -3}, false, 1000 - 12},
      {"cutout through", true, 0, {0, 0, -20}, false, 1000 - 40},
      {"add-on 3 high", false, 0, {0, 0, 3}, false, 1000 + 12},
      {"add-on up to the top", false, 5, {0, 0, -1}, true, 1000 + 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    SolidClass* block = Block();
    EntData* region = Region(2, 2, c.z);
    ASSERT_NE(region, nullptr);
    const int top = c.upToTop ? FaceFacing(block, {0, 0, 1}) : 0;
    SolidClass* made = c.cutout ? CutoutTool_Create(block, c.direction, region)
                                : AddOnTool_Create(block, c.direction, region, top);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Header.SubType, c.cutout ? kCutoutSubtype : kAddOnSubtype);
    EXPECT_NEAR(LatheCutoutToolsVolume(made), c.volume, 1e-6);
    EXPECT_DOUBLE_EQ(made->data.params[0], c.direction.Length());
    EXPECT_EQ(made->data.auxIndex, c.cutout ? -1 : top);
    EntData *first = nullptr, *second = nullptr;
    const std::uint8_t kind = c.cutout ? LINK_SOLID_CUTOUT : LINK_SOLID_ADDON;
    ASSERT_TRUE(LINK_GetPLink(made->Links, kind, 1, &first));
    ASSERT_TRUE(LINK_GetPLink(made->Links, kind, 2, &second));
    EXPECT_EQ(first, block);
    EXPECT_EQ(second, region);
    EXPECT_NE(block->Header.Member, 0) << "the feature takes over from its target";
    gUndo->PerformUndo(0);
    EXPECT_NE(made->Header.Deleted, 0);
    EXPECT_NE(region->Header.Deleted, 0) << "the region goes with the feature's undo";
    EXPECT_EQ(block->Header.Member, 0);
  }
}

// A feature whose rebuild fails is not made: no solid, the region taken
// away, the target still drawn by itself, nothing to undo.
TEST_F(ProfileToolsTest, AFailedCutoutLeavesTheModelAsItWas) {
  SolidClass* block = Block();
  EntData* region = Region(2, 2, 0);
  const bool undoEmpty = gUndo->IsUndoEmpty();
  const int listed = Listed();
  SolidRebuildGroupsTable().feature = Fail;
  EXPECT_EQ(CutoutTool_Create(block, {0, 0, -3}, region), nullptr);
  EXPECT_EQ(AddOnTool_Create(block, {0, 0, 3}, Region(2, 2, 0), 0), nullptr);
  EXPECT_EQ(Solids().size(), 1u);
  EXPECT_NE(region->Header.Deleted, 0);
  EXPECT_EQ(Listed(), listed - 1 + 4) << "the lines stay, the regions go";
  EXPECT_EQ(block->Header.Member, 0);
  EXPECT_EQ(gUndo->IsUndoEmpty(), undoEmpty);
}

// A bound cutout takes typed values: a distance keeps the direction, a
// vector sets both; a draft of 90 is refused, a zero vector beeps, and the
// cutout's own remembered draft follows the typed one. Undo goes back.
TEST_F(ProfileToolsTest, TypedValuesChangeABoundCutout) {
  SolidClass* block = Block();
  SolidClass* cutout = CutoutTool_Create(block, {0, 0, -3}, Region(2, 2, 0));
  ASSERT_NE(cutout, nullptr);
  gExtrudeSolid = nullptr;
  ASSERT_TRUE(BindProfileSolidToBar(cutout));
  EXPECT_EQ(gExtrudeSolid, cutout);
  EXPECT_FALSE(BindProfileSolidToBar(block)) << "a block is no profile feature";
  struct Case {
    const char* what;
    std::vector<const char*> fields;
    std::uint8_t changed;
    double depth;
    bool message;
  } const cases[] = {
      {"distance", {"0", "0", "-3", "5", "0"}, 3, 5, false},
      {"vector", {"0", "0", "-4", "5", "0"}, 2, 4, false},
      {"draft 90", {"0", "0", "-4", "4", "90"}, 4, 4, true},
      {"distance not a number", {"0", "0", "-4", "x", "0"}, 3, 4, false},
      {"zero vector", {"0", "0", "0", "4", "0"}, 0, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    Type(CutoutTool_OnValues, c.fields, c.changed);
    EXPECT_DOUBLE_EQ(cutout->data.params[0], c.depth);
    EXPECT_NEAR(LatheCutoutToolsVolume(cutout), 1000 - 4 * c.depth, 1e-6);
    EXPECT_EQ(boxes.size(), c.message ? 1u : 0u);
  }
  gAddOnDraft = 7;
  Type(CutoutTool_OnValues, {"0", "0", "-4", "4", "5"}, 4);
  EXPECT_DOUBLE_EQ(gCutoutDraft, 5);
  EXPECT_DOUBLE_EQ(gAddOnDraft, 7);
  EXPECT_DOUBLE_EQ(cutout->data.params[1], 5);
  EXPECT_GT(std::abs(LatheCutoutToolsVolume(cutout) - (1000 - 16)), 1e-3) << "the draft changes the cut";
  gUndo->PerformUndo(0);
  ASSERT_TRUE(cutout->Regenerate());
  EXPECT_DOUBLE_EQ(cutout->data.params[1], 0);
  EXPECT_NEAR(LatheCutoutToolsVolume(cutout), 1000 - 16, 1e-6);
  SolidRebuildGroupsTable().feature = Fail;
  Type(CutoutTool_OnValues, {"0", "0", "-4", "6", "0"}, 3);
  EXPECT_DOUBLE_EQ(cutout->data.params[0], 4) << "the failed rebuild is taken back";
}

// The picked target is no profile: clicks in empty space after it pick no
// profile, and nothing is made from the target itself.
TEST_F(ProfileToolsTest, ATargetClickedAloneMakesNoFeature) {
  for (void (*tool)() : {CutoutTool, AddOnTool}) {
    gEntList->DeleteAll();
    SolidClass* block = Block();
    std::vector<JournalRecord> records;
    // The block's edge x = 10, then two points far from everything.
    for (const int x : {100, 200, 260}) Click(records, x, 280);
    records.push_back(Record(plat::WM_CHAR, 0, 0, time_ += 40, 27));
    JournalPlayRecords(records);
    tool();
    JournalStopPlayback();
    ToolChanged = 0;
    int entities = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) ++entities;
    EXPECT_EQ(entities, 1) << "no profile and no feature, not even deleted ones";
    EXPECT_EQ(block->Header.Member, 0);
  }
}

// The palette reaches the three tools.
TEST_F(ProfileToolsTest, ThePaletteItemsRunTheTools) {
  EXPECT_EQ(SolidToolFor(SolidFamily::Profiles, 0), &LatheTool);
  EXPECT_EQ(SolidToolFor(SolidFamily::Profiles, 4), &CutoutTool);
  EXPECT_EQ(SolidToolFor(SolidFamily::Profiles, 5), &AddOnTool);
}

}  // namespace
