// The shell and thicken tools on scripted picks of a block's faces: what
// they create, the undo group it lands in, typed values and side changes
// that rebuild or are undone at once, and refusals that leave the model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidShells.h"
#include "cad_entities/solids/tools/ShellTool.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/ThickenTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "undo/UndoManager.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "kernel/Booleans.h"

namespace {

// Returns -1 for a missing entity, a missing body or a failed measurement, so a comparison with a
// real volume fails without a null access.
double ShellThickenToolsVolume(EntData* e) {
  double v = -1;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// Shared by the shell and thicken tests. The block measures 10 x 10 x 10, and both thicknesses are
// set anew because the tests change these program-wide values.
class WalledToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    block = Block({0, 0, 0}, {10, 10, 10});
    ShellThickness() = 0.25;
    ThickenThickness() = 0.1;
  }
  void TearDown() override {
    // Restored before the base class cleans up, so the installed operations do not leak into other
    // tests.
    SolidRebuildGroupsTable() = saved_;
    SolidToolTest::TearDown();
  }
  SolidClass* Block(const kern::Pt& low, const kern::Pt& high) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(low, high, body).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    solid->Header.SubType = 120;
    solid->SyncAttachedLists(0);
    gEntList->Append(solid);
    return solid;
  }
  // Looks for a flat face whose normal matches the given unit vector. Curved faces have no planar
  // normal and are skipped, which matters for the rounded block further down. Returns the first
  // match, or -1.
  int FaceFacing(EntData* e, const kern::Pt& direction) {
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(e))) {
      kern::Pt n;
      if (kern::PlanarFaceNormal(face, n).ok() &&
          std::abs(n.x - direction.x) + std::abs(n.y - direction.y) + std::abs(n.z - direction.z) < 1e-9)
        return GetTopologyId(face);
    }
    return -1;
  }
  // Puts all ids into one record, as a single pick with several hits. Room for the hits has to be
  // reserved before they are written. Kind 6 marks faces; a caller with edge ids must change it to
  // 5.
  static PickRecord FacesOf(EntData* e, const std::vector<int>& ids) {
    PickRecord r;
    r.Entity = e;
    r.Kind = 6;
    r.ReserveHits(ids.size() + 1);
    for (std::size_t i = 0; i < ids.size(); ++i) r.Hits[i] = ids[i];
    r.HitCount = static_cast<std::int32_t>(ids.size());
    return r;
  }
  std::vector<SolidClass*> OfSubtype(std::uint8_t subtype) const {
    std::vector<SolidClass*> out;
    for (SolidClass* s : Solids())
      if (s->Header.SubType == subtype) out.push_back(s);
    return out;
  }
  // Fills the first field and leaves the others empty. Both tools tested here take their thickness
  // from that field.
  static void Type(const char* text, DataEntryTexts& texts) {
    std::memset(texts, 0, sizeof texts);
    std::strncpy(texts[0], text, kDataEntryTextSize - 1);
  }

  SolidRebuildGroups saved_;
  SolidClass* block = nullptr;
};

struct ShellPickRow {
  const char* name;
  std::vector<kern::Pt> faces;  // one record holding the faces facing these ways
  bool keepCore;
  double shellVolume;
  // The core is the solid left over when the inside is kept, so shell and core together give the
  // block's 1000.
  double coreVolume;  // < 0: no core
};

class ShellPickRows : public WalledToolTest, public testing::WithParamInterface<ShellPickRow> {};

TEST_P(ShellPickRows, CreatesInOneUndoGroup) {
  // Ids are looked up in the block's current body, then the shell is created, measured and undone.
  // A single undo must remove both shell and core and leave the stack empty.
  const ShellPickRow& row = GetParam();
  std::vector<int> ids;
  for (const kern::Pt& d : row.faces) ids.push_back(FaceFacing(block, d));
  const PickRecord record = FacesOf(block, ids);
  SolidClass* shell = CreateShellFromPicks(block, {&record, 1}, row.keepCore);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->Header.SubType, kShellSubtype);
  EXPECT_EQ(shell->data.features.size(), ids.size()) << "one record per hit";
  EXPECT_NEAR(ShellThickenToolsVolume(shell), row.shellVolume, 1e-6 * 1000);
  const std::vector<SolidClass*> cores = OfSubtype(kShellCoreSubtype);
  if (row.coreVolume < 0) {
    EXPECT_TRUE(cores.empty());
  } else {
    ASSERT_EQ(cores.size(), 1u);
    EXPECT_NEAR(ShellThickenToolsVolume(cores[0]), row.coreVolume, 1e-6 * 1000);
  }
  EXPECT_TRUE(boxes.empty());
  ASSERT_FALSE(gUndo->IsUndoEmpty());
  gUndo->PerformUndo(0);
  EXPECT_TRUE(OfSubtype(kShellSubtype).empty());
  EXPECT_TRUE(OfSubtype(kShellCoreSubtype).empty()) << "one undo takes the core too";
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

// The hollow of a block with walls of 0.25 and an open top: 10 - 2 * 0.25 = 9.5 in both widths and
// 10 - 0.25 = 9.75 in height, or 879.9375. With the bottom open as well, the height is the full
// 10.
const double kInner = 9.5 * 9.5 * 9.75;

// The row names become test names, so they have to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Picks, ShellPickRows,
    testing::Values(ShellPickRow{"top", {{0, 0, 1}}, false, 1000 - kInner, -1},
                    ShellPickRow{"top_and_bottom_in_one_record", {{0, 0, 1}, {0, 0, -1}}, false, 1000 - 9.5 * 9.5 * 10,
                                 -1},
                    ShellPickRow{"top_keeping_the_core", {{0, 0, 1}}, true, 1000 - kInner, kInner}),
    [](const testing::TestParamInfo<ShellPickRow>& info) { return info.param.name; });

TEST_F(WalledToolTest, AFaceOfAnotherSolidIsRefusedWithAMessage) {
  SolidClass* other = Block({20, 0, 0}, {30, 10, 10});
  // The first record alone would make a shell. The second one names a face of another solid, and
  // that must refuse the whole request with one message.
  const PickRecord records[] = {FacesOf(block, {FaceFacing(block, {0, 0, 1})}),
                                FacesOf(other, {FaceFacing(other, {0, 0, 1})})};
  EXPECT_EQ(CreateShellFromPicks(block, records, false), nullptr);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(OfSubtype(kShellSubtype).empty());
  EXPECT_TRUE(gUndo->IsUndoEmpty());
}

TEST_F(WalledToolTest, AShellThatCannotBeBuiltLeavesNothing) {
  // Two walls of 6 do not fit into a width of 10. The core is asked for too, so the test also
  // shows that no half-finished core is left behind.
  ShellThickness() = 6;  // more than half the block
  const PickRecord record = FacesOf(block, {FaceFacing(block, {0, 0, 1})});
  EXPECT_EQ(CreateShellFromPicks(block, {&record, 1}, true), nullptr);
  EXPECT_TRUE(OfSubtype(kShellSubtype).empty());
  EXPECT_TRUE(OfSubtype(kShellCoreSubtype).empty());
  EXPECT_TRUE(gUndo->IsUndoEmpty());
  // The source block has to keep its full body after the failed attempt.
  EXPECT_NEAR(ShellThickenToolsVolume(block), 1000, 1e-9);
}

TEST_F(WalledToolTest, TypedThicknessesChangeTheBoundShell) {
  const PickRecord record = FacesOf(block, {FaceFacing(block, {0, 0, 1})});
  SolidClass* shell = CreateShellFromPicks(block, {&record, 1}, false);
  ASSERT_NE(shell, nullptr);
  // Typed values act on the solid bound to the bar, so the shell is bound before the rows run.
  DataEntryBar_Update(shell);
  struct Row {
    const char* typed;
    std::int16_t noApply;
    double stored;  // the tool's thickness afterwards
    double wall;    // the shell's
  };
  // The rows run on one shell and build on each other. The tool's own thickness and the shell's
  // wall part ways when a value is stored but not applied: after "1" they are 1 and 0.5, after "6"
  // they are 6 and 0.5.
  const Row rows[] = {
      {"-0.5", 0, 0.5, 0.5},     // the absolute value
      {"0", 0, 0.5, 0.5},        // too small: nothing
      {"abc", 0, 0.5, 0.5},      // no number: nothing
      {"1", 1, 1, 0.5},          // stored only
      {"6", 0, 6, 0.5},          // cannot be built: undone at once
  };
  for (const Row& row : rows) {
    DataEntryTexts texts;
    Type(row.typed, texts);
    OnShellThicknessChanged(texts, nullptr, 0, row.noApply);
    EXPECT_EQ(ShellThickness(), row.stored) << row.typed;
    EXPECT_EQ(shell->data.params[0], row.wall) << row.typed;
    // The volume is worked out from the wall that should be in force, so a changed number with an
    // old body would fail. A wall of 0.5 gives 1000 - 9 * 9 * 9.5 = 230.5.
    EXPECT_NEAR(ShellThickenToolsVolume(shell), 1000 - (10 - 2 * row.wall) * (10 - 2 * row.wall) * (10 - row.wall), 1e-6) << row.typed;
  }
  // Of the five rows just the first one changed the shell, so one undo goes from 0.5 straight to
  // 0.25. A step left behind by the refused 6 would show up here.
  gUndo->PerformUndo(0);
  EXPECT_EQ(shell->data.params[0], 0.25) << "the typed change is one undo step";
}

TEST_F(WalledToolTest, TheShellIsItemFourOfTheFeaturesPalette) {
  EXPECT_EQ(SolidToolFor(SolidFamily::Features, 4), &ShellTool);
}

TEST_F(WalledToolTest, LeavingAToolTakesItsHandlerAndHookAway) {
  for (void (*tool)() : {&ShellTool, &ThickenTool}) {
    // Set before the call so that the tool leaves at once, and cleared afterwards for the code
    // that follows.
    ToolChanged = 1;
    tool();
    ToolChanged = 0;
    EXPECT_EQ(GetDataEntryBar()->Handler, nullptr);
    EXPECT_EQ(globals->GetControlKeyHook(), nullptr);
  }
  // The one solid is the fixture's block.
  EXPECT_EQ(Solids().size(), 1u) << "nothing made";
}

struct ThickenPickRow {
  const char* name;
  bool everyFace;
  std::int32_t auxIndex;  // 0: the top face's id
  double volume;
};

class ThickenPickRows : public WalledToolTest, public testing::WithParamInterface<ThickenPickRow> {};

TEST_P(ThickenPickRows, LinksAndBuilds) {
  const ThickenPickRow& row = GetParam();
  ThickenThickness() = 1;
  std::vector<int> ids;
  // Picking all faces thickens the whole body, which is recorded as -1 in auxIndex. A single face
  // is recorded by its topology id.
  if (row.everyFace)
    CollectTopologyIds(GetAcisEntity(block), kIdFaces, ids);
  else
    ids.push_back(FaceFacing(block, {0, 0, 1}));
  SolidClass* thick = CreateThickenFromPick(FacesOf(block, ids));
  ASSERT_NE(thick, nullptr);
  EXPECT_EQ(thick->data.auxIndex, row.auxIndex == 0 ? FaceFacing(block, {0, 0, 1}) : row.auxIndex);
  // The tolerance is relative, one part in a thousand, and so wider than in the tests with flat
  // results.
  EXPECT_NEAR(ShellThickenToolsVolume(thick), row.volume, 1e-3 * row.volume);
  EXPECT_TRUE(boxes.empty());
  gUndo->PerformUndo(0);
  EXPECT_TRUE(OfSubtype(kThickenSubtype).empty());
}

// One face of 100 moved out by 1 adds 100. For all faces the offset is rounded: 600 over the six
// faces, 12 quarter cylinders of length 10 or 30 pi along the edges, and 8 eighths of a unit
// sphere at the corners, about 1698.44 in all.
INSTANTIATE_TEST_SUITE_P(Picks, ThickenPickRows,
                         testing::Values(ThickenPickRow{"one_face", false, 0, 1100},
                                         ThickenPickRow{"every_face", true, -1,
                                                        1000 + 600 + 30 * 3.14159265358979 + 4.18879020478639}),
                         [](const testing::TestParamInfo<ThickenPickRow>& info) { return info.param.name; });

TEST_F(WalledToolTest, CtrlCyclesTheSideWithUndo) {
  ThickenThickness() = 1;
  SolidClass* thick = CreateThickenFromPick(FacesOf(block, {FaceFacing(block, {0, 0, 1})}));
  ASSERT_NE(thick, nullptr);
  DataEntryBar_Update(thick);
  struct Step {
    std::int16_t side;
    double volume;
  };
  // Other side cuts into the block, both sides adds what lies outside.
  for (const Step& step : {Step{2, 900}, Step{3, 1100}, Step{1, 1100}, Step{2, 900}}) {
    ASSERT_EQ(CycleThickenSide(thick), 1);
    EXPECT_EQ(thick->data.S1, step.side);
    EXPECT_NEAR(ShellThickenToolsVolume(thick), step.volume, 1e-6);
  }
  // Each change of side is its own step: the first undo goes from 2 to 1, the second from 1 to 3.
  gUndo->PerformUndo(0);
  EXPECT_EQ(thick->data.S1, 1);
  gUndo->PerformUndo(0);
  EXPECT_EQ(thick->data.S1, 3);
}

TEST_F(WalledToolTest, ThickenFailuresTellTheUserAndLeaveTheSource) {
  ThickenThickness() = 1;
  // No face of the block has this id, so the rebuild fails after the tool has started its work,
  // and the new solid and its undo group have to go again.
  EXPECT_EQ(CreateThickenFromPick(FacesOf(block, {987654})), nullptr);
  ASSERT_EQ(boxes.size(), 2u) << "the rebuild's report, then the tool's message";
  EXPECT_EQ(boxes.back(), LanguageText(kThickenFailedText));
  EXPECT_TRUE(OfSubtype(kThickenSubtype).empty());
  EXPECT_TRUE(gUndo->IsUndoEmpty());
  EXPECT_NEAR(ShellThickenToolsVolume(block), 1000, 1e-9);

  // The same block must still thicken normally after the failure.
  SolidClass* thick = CreateThickenFromPick(FacesOf(block, {FaceFacing(block, {0, 0, 1})}));
  ASSERT_NE(thick, nullptr);
  DataEntryBar_Update(thick);
  DataEntryTexts texts;
  Type("0", texts);
  ThickenTool_OnValues(texts, nullptr, 0, 0);
  // The refused 0 must not be remembered either, or the next solid would start from it.
  EXPECT_EQ(ThickenThickness(), 1) << "0 is refused";
  Type("2", texts);
  ThickenTool_OnValues(texts, nullptr, 0, 0);
  EXPECT_EQ(thick->data.params[0], 2);
  // A thickness of 2 over the top face of 100 adds 200.
  EXPECT_NEAR(ShellThickenToolsVolume(thick), 1200, 1e-6);
  gUndo->PerformUndo(0);
  EXPECT_EQ(thick->data.params[0], 1);
}

// A 4 x 3 x 1 block whose upright edges the Blend tool rounds by 0.25,
// with or without a hole through it, shelled open at the top by the tool's
// first wall and then by a typed one: each shell is made or refused with a
// message, and a refused one leaves the model as it was.
TEST_F(WalledToolTest, ARoundedBlockShellsAtEachWallOrSaysWhy) {
  struct Row {
    const char* name;
    // A diameter, as half of it is passed on as the radius; 0 means no hole.
    double hole;
    double first, typed;
  };
  // The wall of 0.1 is thinner than the rounding of 0.25 and the other wall is equal to it. Both
  // orders are run, so each wall is tried once at creation and once as a typed change.
  const Row rows[] = {{"plain 0.1", 0, 0.1, 0.25}, {"plain 0.25 then 0.1", 0, 0.25, 0.1},
                      {"hole 0.1", 1, 0.1, 0.25}, {"hole 0.25 then 0.1", 1, 0.25, 0.1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SolidClass* part = Block({-2, -1.5, 0}, {2, 1.5, 1});
    if (row.hole > 0) {
      kern::BodyPtr drill;
      // The drill runs from z -1 to 2 and sticks out of the block, which spans 0 to 1, at both
      // ends, so no end face of it coincides with the top or bottom.
      ASSERT_TRUE(kern::CylinderCone({0, 0, -1}, {0, 0, 2}, row.hole / 2, 1, row.hole / 2, nullptr, drill).ok());
      ASSERT_TRUE(kern::Subtract(*drill, *GetAcisEntity(part)).ok());
    }
    // The blend reads its settings from the shared tool state, so all three are set here and
    // nothing left by an earlier tool counts.
    SolidTools().chainDist = 0.25;
    SolidTools().setback = 0;
    SolidTools().smoothChain = 0;
    std::vector<PickRecord> edges;
    // The midpoints of the four upright edges, at half the height of 1.
    for (const kern::Pt& m : {kern::Pt{2, 1.5, 0.5}, kern::Pt{2, -1.5, 0.5}, kern::Pt{-2, 1.5, 0.5}, kern::Pt{-2, -1.5, 0.5}}) {
      PickRecord r = FacesOf(part, {zoltest::EdgeIdAt(part, m)});
      // FacesOf marks its ids as faces; these are edge ids, so the kind has to be changed before
      // the blend sees the record.
      r.Kind = 5;
      edges.push_back(r);
    }
    ASSERT_EQ(BuildBlendFromPicks(edges, nullptr), 1);
    // The blend's result is taken to be the last solid in the list, so this must come directly
    // after the blend.
    SolidClass* rounded = Solids().back();
    const double before = ShellThickenToolsVolume(rounded);
    boxes.clear();
    ShellThickness() = row.first;
    // The top face is looked up in the rounded solid, not in the part it was made from, because
    // the pick names the rounded solid as its entity.
    const PickRecord top = FacesOf(rounded, {FaceFacing(rounded, {0, 0, 1})});
    SolidClass* shell = CreateShellFromPicks(rounded, {&top, 1}, false);
    // Both outcomes are allowed. What is not allowed is a refusal without a reason, or one that
    // leaves a shell behind.
    if (!shell) {
      ASSERT_EQ(boxes.size(), 1u) << "a refused shell says why";
      EXPECT_NE(boxes[0].find("radius of a rounded face"), std::string::npos) << boxes[0];
      EXPECT_EQ(OfSubtype(kShellSubtype).size(), 0u);
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_GT(ShellThickenToolsVolume(shell), 0);
      // The shell is hollowed out of the rounded solid, so it must have less volume.
      EXPECT_LT(ShellThickenToolsVolume(shell), before);
      DataEntryBar_Update(shell);
      DataEntryTexts texts;
      // The text has to spell the same number as row.typed, because the check below compares the
      // stored wall with it exactly.
      Type(row.typed == 0.1 ? "0.1" : "0.25", texts);
      const double held = ShellThickenToolsVolume(shell);
      // Cleared so that the count below covers messages from the typed change alone.
      boxes.clear();
      OnShellThicknessChanged(texts, nullptr, 0, 0);
      // An equal wall means that the typed value was applied. Otherwise the change was undone,
      // which calls for one message and the volume held from before.
      if (shell->data.params[0] == row.typed) {
        EXPECT_GT(ShellThickenToolsVolume(shell), 0);
      } else {
        ASSERT_EQ(boxes.size(), 1u) << "a typed wall that cannot be built says why";
        EXPECT_NE(boxes[0].find("radius of a rounded face"), std::string::npos) << boxes[0];
        EXPECT_NEAR(ShellThickenToolsVolume(shell), held, 1e-9) << "and keeps the shell as it was";
      }
    }
    // Checked after both attempts, whichever way they went: shelling works on its own body and
    // must not alter the rounded source.
    EXPECT_NEAR(ShellThickenToolsVolume(rounded), before, 1e-9);
    while (!gUndo->IsUndoEmpty()) gUndo->PerformUndo(0);
  }
}

}  // namespace
