// Booleans of solids through the operation frame: results, option 0, the
// relaxed tolerance put back, ids carried, and on every failure the target
// and the operands left as they were, with at most one report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisOperation.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidBooleans.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "kernel/FacetBodies.h"
#include "kernel/Kernel.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

// Feature puts 4 on the link from the first source, the base, and 1 on the links from the sources
// after it.
constexpr std::uint8_t kSolidBooleanStateLink = 4;
constexpr std::uint8_t kInputLink = 1;

// Gives -1 when there is no body or it cannot be measured. A true volume is not negative, so a
// missing body cannot pass for an empty one.
double SolidBooleanVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// Sorted, so that two lists compare equal whatever order the ids were collected in. A solid
// without a body gives an empty list.
std::vector<int> FaceIds(EntData* e) {
  std::vector<int> ids;
  if (kern::Body* body = GetAcisEntity(e)) CollectTopologyIds(body, kIdFaces, ids);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Each log line that mentions a message box adds one, since the comparison counts as 0 or 1.
int Reports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

// The peek function takes no argument that could carry the fixture, so the flag lives outside it.
// A test raises it to make the kernel's next question about an interrupt answer yes.
bool gStop = false;
bool StopPeek() { return gStop; }

// The second operand of a boolean case.
enum class Tool { Overlapping, Disjoint, Touching, Inside, Coincident, SelfIntersecting, None, Wire };

// Holds a blank of 10 x 10 x 10, volume 1000, and a target that starts without a body. A test
// picks a tool with AddTool, runs one operation into the target, then looks at the target, the
// blank, the log and the kernel's tolerance. The operation table and the interrupt peek are set
// outside the fixture, so SetUp prepares both before each test.
class SolidBooleanTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallSolidOperations(SolidRebuildGroupsTable());
    // Cleared before the peek is installed and the blank is built, so a value left by an
    // interrupted case cannot stop the building.
    gStop = false;
    SetAcisInterruptPeek(StopPeek);
    blank = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
    target = new SolidClass;
    list_.Append(target);
  }
  void TearDown() override {
    // The peek is taken out again, or later tests in the same program would still be asking this
    // file's flag.
    SetAcisInterruptPeek(nullptr);
    KernelDocumentTest::TearDown();
  }
  // A solid bound to a wire: the kernel refuses to unite or cut with it.
  SolidClass* WireSolid() {
    kern::BodyPtr wire;
    EXPECT_TRUE(kern::PolylineWire({{2, 2, 2}, {20, 20, 20}}, wire).ok());
    auto* solid = new SolidClass;
    // release() gives up the wire, so the BodyPtr does not destroy at the end of this method a
    // body that the solid now holds.
    ReplaceAcisEntity(solid, wire.release(), 1);
    list_.Append(solid);
    return solid;
  }
  // The tool the case names, or none.
  void AddTool(Tool tool, std::vector<EntData*>& tools) {
    // Measured against the blank [0, 10]^3, the overlapping tool shares 5 x 5 x 5 = 125 with it,
    // the inside cube is 2 x 2 x 2 = 8, and the coincident slab is 10 x 10 x 5 = 500. The expected
    // volumes in the tables follow from these numbers.
    switch (tool) {
      case Tool::Overlapping: tools.push_back(BlockSolid({5, 5, 5}, {15, 15, 15}, 120)); break;
      case Tool::Disjoint: tools.push_back(BlockSolid({20, 0, 0}, {30, 10, 10}, 120)); break;
      case Tool::Touching: tools.push_back(BlockSolid({10, 0, 0}, {20, 10, 10}, 120)); break;
      case Tool::Inside: tools.push_back(BlockSolid({4, 4, 4}, {6, 6, 6}, 120)); break;
      case Tool::Coincident: tools.push_back(BlockSolid({0, 0, 0}, {10, 10, 5}, 120)); break;
      case Tool::SelfIntersecting: {
        // Two overlapping lumps in one body.
        SolidClass* first = BlockSolid({5, 5, 5}, {15, 15, 15}, 120);
        // The two lumps share the cube [8, 15]^3. Combining puts them into one body without
        // uniting them, which is what makes the tool intersect itself.
        SolidClass* second = BlockSolid({8, 8, 8}, {18, 18, 18}, 120);
        SolidClass* both = new SolidClass;
        list_.Append(both);
        EXPECT_EQ(AcisCombineBodies(first, second, both), 1);
        tools.push_back(both);
        break;
      }
      case Tool::Wire: tools.push_back(WireSolid()); break;
      case Tool::None: break;
    }
  }
  // A target that had a body before: failures must leave it.
  void GiveTargetABody() {
    // A unit cube far from all the operands. Its volume of 1 is what the failing rows expect to
    // find in the target, and no successful row gives that volume.
    SolidClass* old = BlockSolid({50, 0, 0}, {51, 1, 1}, 120);
    CopyAcisEntity(old, target, 1);
    // Read from the target after the copy, so the comparison uses the ids the target itself
    // carries.
    targetIdsBefore = FaceIds(target);
  }

  SolidClass* blank = nullptr;
  SolidClass* target = nullptr;
  // Filled by GiveTargetABody and empty in tests that do not call it.
  std::vector<int> targetIdsBefore;
};

enum class Op { Unite, Subtract };

struct BooleanCase {
  Op op;
  const char* name;
  Tool tool;
  // When set, the blank goes in as the first entry of the tool list and the blank argument is
  // null, so the operation has to take its blank from the list.
  bool blankFromList;
  bool interrupt;
  // What the operation returns: 1 for success and 0 for failure.
  short result;
  std::int16_t option0;   // -1: left alone
  double volume;          // of the target afterwards
  // Message boxes expected. A missing operand and an interrupt give none, a refusal by the kernel
  // gives one.
  int reports;
};

class BooleanTable : public SolidBooleanTest, public ::testing::WithParamInterface<BooleanCase> {};

// Runs one row of the table. Success must give the target the new volume, and failure must leave
// its old body with the same face ids. In both cases the blank, its ids and the tolerance must
// come out unchanged.
TEST_P(BooleanTable, GivesTheTargetItsBodyOrLeavesEverything) {
  const BooleanCase& c = GetParam();
  GiveTargetABody();
  // Neither 0 nor 1, so a row that still expects -1 shows that the operation gave up before it set
  // option 0.
  target->data.S1 = -1;
  std::vector<EntData*> tools;
  if (c.blankFromList) tools.push_back(blank);
  AddTool(c.tool, tools);
  const std::vector<int> blankIds = FaceIds(blank);
  // Raised after all the solids are built, so that the interrupt meets the boolean and not the
  // preparation.
  gStop = c.interrupt;
  // Capturing starts here, so messages from building the operands are not counted.
  zoltest::LogCapture log(Log::Level::Warning);

  EntData* given = c.blankFromList ? nullptr : blank;
  const short result =
      c.op == Op::Unite ? AcisUniteBodies(given, tools, target) : AcisSubtractBodies(given, tools, target);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(target->data.S1, c.option0);
  EXPECT_NEAR(SolidBooleanVolume(target), c.volume, 1e-6);
  EXPECT_EQ(Reports(log), c.reports);
  // The tolerance belongs to the kernel and not to a body. A relaxed value left behind would
  // change how later operations judge coincidence, so it must be back after failures as well.
  EXPECT_EQ(kern::ResAbs(), kern::DefaultResAbs);
  EXPECT_EQ(FaceIds(blank), blankIds);
  EXPECT_NEAR(SolidBooleanVolume(blank), 1000, 1e-6);
  // Compared after a failure alone, because a successful boolean gives the target another body
  // with faces of its own.
  if (c.result == 0) {
    EXPECT_EQ(FaceIds(target), targetIdsBefore);
  }
  // An interrupt shows no box, so this code is how a caller can tell it from other failures.
  EXPECT_EQ(globals->KernelInterrupt, c.interrupt ? kErrorInterrupted : 0);
}

// Uniting the overlap gives 1000 + 1000 - 125 = 1875, subtracting it 1000 - 125 = 875, and the
// cavity 1000 - 8 = 992. The failing rows keep the old unit cube, volume 1. Once there is a tool,
// a failed unite still leaves option 0 at 1 and a failed subtract leaves it at 0; without a tool
// it keeps the -1 it had.
INSTANTIATE_TEST_SUITE_P(
    Booleans, BooleanTable,
    ::testing::Values(BooleanCase{Op::Unite, "overlap", Tool::Overlapping, false, false, 1, 1, 1875, 0},
                      BooleanCase{Op::Unite, "disjoint", Tool::Disjoint, false, false, 1, 1, 2000, 0},
                      BooleanCase{Op::Unite, "touching", Tool::Touching, false, false, 1, 1, 2000, 0},
                      BooleanCase{Op::Unite, "coincident faces", Tool::Coincident, false, false, 1, 1, 1000, 0},
                      BooleanCase{Op::Unite, "self intersecting tool", Tool::SelfIntersecting, false, false, 0, 1, 1, 1},
                      BooleanCase{Op::Unite, "blank from the list", Tool::Overlapping, true, false, 1, 1, 1875, 0},
                      BooleanCase{Op::Unite, "no tool", Tool::None, false, false, 0, -1, 1, 0},
                      BooleanCase{Op::Unite, "list of only the blank", Tool::None, true, false, 0, -1, 1, 0},
                      BooleanCase{Op::Unite, "kernel refuses", Tool::Wire, false, false, 0, 1, 1, 1},
                      BooleanCase{Op::Unite, "interrupted", Tool::Overlapping, false, true, 0, 1, 1, 0},
                      BooleanCase{Op::Subtract, "overlap", Tool::Overlapping, false, false, 1, 1, 875, 0},
                      // Option 0 tells whether the tools took anything away.
                      BooleanCase{Op::Subtract, "disjoint", Tool::Disjoint, false, false, 1, 0, 1000, 0},
                      BooleanCase{Op::Subtract, "touching", Tool::Touching, false, false, 1, 0, 1000, 0},
                      BooleanCase{Op::Subtract, "cavity", Tool::Inside, false, false, 1, 1, 992, 0},
                      BooleanCase{Op::Subtract, "coincident faces", Tool::Coincident, false, false, 1, 1, 500, 0},
                      BooleanCase{Op::Subtract, "self intersecting tool", Tool::SelfIntersecting, false, false, 0, 0, 1,
                                  1},
                      BooleanCase{Op::Subtract, "blank from the list", Tool::Overlapping, true, false, 1, 1, 875, 0},
                      BooleanCase{Op::Subtract, "no tool", Tool::None, false, false, 0, -1, 1, 0},
                      BooleanCase{Op::Subtract, "list of only the blank", Tool::None, true, false, 0, -1, 1, 0},
                      BooleanCase{Op::Subtract, "kernel refuses", Tool::Wire, false, false, 0, 0, 1, 1},
                      BooleanCase{Op::Subtract, "interrupted", Tool::Overlapping, false, true, 0, 0, 1, 0}),
    [](const auto& info) {
      std::string name = std::string(info.param.op == Op::Unite ? "unite " : "subtract ") + info.param.name;
      // Test names may hold letters, digits and underscores but no spaces. The prefix keeps names
      // apart that both operations use, such as overlap.
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(SolidBooleanTest, IntersectSetsOptionZeroByWhetherTheBodiesMeet) {
  struct Case {
    const char* name;
    kern::Pt low, high;
    std::int16_t option0;
    double volume;
  };
  // A touching face and bodies that lie apart both give a volume of 0, so option 0 is what tells
  // them apart: 1 when the bodies meet, 0 when they do not.
  const Case cases[] = {
      {"overlap", {5, 5, 5}, {15, 15, 15}, 1, 125},
      {"touching face", {10, 0, 0}, {20, 10, 10}, 1, 0},
      {"coincident faces", {0, 0, 0}, {10, 10, 5}, 1, 500},
      {"apart", {20, 0, 0}, {30, 10, 10}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SolidClass* tool = BlockSolid(c.low, c.high, 120);
    // The target is used again in each round, so the option of the round before must be wiped.
    target->data.S1 = -1;
    EXPECT_EQ(AcisIntersectBodies(blank, tool, target, 0), 1);
    EXPECT_EQ(target->data.S1, c.option0);
    double v = 0;
    kern::Body* body = GetAcisEntity(target);
    // Even bodies that lie apart must leave a body in the target, one without volume.
    ASSERT_NE(body, nullptr);
    GetAcisBodyVolume(body, &v);
    EXPECT_NEAR(v, c.volume, 1e-6);
    EXPECT_EQ(kern::ResAbs(), kern::DefaultResAbs);
  }
  // A missing tool answers 0 when reports are asked for.
  EXPECT_EQ(AcisIntersectBodies(blank, nullptr, target, 1), 0);
}

// The last argument decides how failure is told: with 0 the answer is -1 and the log stays quiet,
// with 1 the answer is 0 and one box appears. The capture spans both calls, so the count of 1
// after the second also shows that the first added nothing.
TEST_F(SolidBooleanTest, AFailedIntersectSaysSoOnlyWhenAskedTo) {
  GiveTargetABody();
  std::vector<EntData*> tools;
  AddTool(Tool::SelfIntersecting, tools);
  zoltest::LogCapture log(Log::Level::Warning);
  EXPECT_EQ(AcisIntersectBodies(blank, tools.front(), target, 0), -1);
  EXPECT_EQ(Reports(log), 0);
  EXPECT_EQ(AcisIntersectBodies(blank, tools.front(), target, 1), 0);
  EXPECT_EQ(Reports(log), 1);
  EXPECT_EQ(FaceIds(target), targetIdsBefore);
  EXPECT_EQ(kern::ResAbs(), kern::DefaultResAbs);
  // A solid without a body, as against the null tool of the test before; both answer 0.
  SolidClass empty;
  EXPECT_EQ(AcisIntersectBodies(blank, &empty, target, 1), 0);
}

TEST_F(SolidBooleanTest, CombineJoinsLumpsSilently) {
  SolidClass* other = BlockSolid({20, 0, 0}, {30, 10, 10}, 120);
  EXPECT_EQ(AcisCombineBodies(blank, other, target), 1);
  // The blocks lie apart and are put side by side, not united, so the body has two lumps and the
  // volumes add up to 2000. The operand must still have its own 1000 afterwards.
  EXPECT_EQ(kern::Lumps(*GetAcisEntity(target)).size(), 2u);
  EXPECT_NEAR(SolidBooleanVolume(target), 2000, 1e-6);
  EXPECT_NEAR(SolidBooleanVolume(other), 1000, 1e-6);
  SolidClass empty;
  EXPECT_EQ(AcisCombineBodies(blank, &empty, target), 0);
}

// The blocks cover x from 0 to 10 and from 5 to 15, so the regions are 0 to 5, 5 to 10 and 10 to
// 15. Each is 5 x 10 x 10 = 500, and the shared one is listed once, which makes 1500 in all.
TEST_F(SolidBooleanTest, SplitOfTwoSolidsListsEveryRegion) {
  SolidClass* other = BlockSolid({5, 0, 0}, {15, 10, 10}, 120);
  std::vector<kern::BodyPtr> pieces;
  EXPECT_EQ(AcisSplitBodies(blank, other, 0, pieces), 1) << "a cell split answers 1, not its count";
  ASSERT_EQ(pieces.size(), 3u);
  double total = 0;
  for (const kern::BodyPtr& piece : pieces) {
    double v = 0;
    GetAcisBodyVolume(piece.get(), &v);
    EXPECT_NEAR(v, 500, 1e-6);
    total += v;
  }
  EXPECT_NEAR(total, 1500, 1e-6);
  // Nothing to split: no pieces, and the count says so.
  std::vector<kern::BodyPtr> none;
  SolidClass empty;
  EXPECT_EQ(AcisSplitBodies(blank, &empty, 0, none), 0);
  EXPECT_TRUE(none.empty());
}

// Features rebuilt through the rebuild groups.
class BooleanFeatureTest : public SolidBooleanTest {
 protected:
  // The subtype selects the operation and the links supply its operands in the order of sources.
  // The new feature has no body until it is rebuilt or given one, and the first source becomes the
  // base.
  SolidClass* Feature(std::uint8_t subtype, std::uint8_t kind, const std::vector<EntData*>& sources) {
    auto* s = new SolidClass;
    s->Header.SubType = subtype;
    list_.Append(s);
    bool first = true;
    for (EntData* source : sources) {
      LINK_AddLink(source, s, kind, 0, first ? kSolidBooleanStateLink : kInputLink);
      first = false;
    }
    return s;
  }
};

TEST_F(BooleanFeatureTest, FeaturesRebuildThroughTheirOperations) {
  SolidClass* tool = BlockSolid({5, 5, 5}, {15, 15, 15}, 120);
  struct Case {
    std::uint8_t subtype;
    std::uint8_t kind;
    double volume;
  };
  // The same two cubes go through all three operations: 1000 + 1000 - 125, 1000 - 125 and 125. The
  // link kind has to go with the subtype.
  for (const Case& c : {Case{200, LINK_SOLID_UNION, 1875}, Case{201, LINK_SOLID_SUBTRACT, 875},
                        Case{202, LINK_SOLID_INTERSECT, 125}}) {
    SCOPED_TRACE(c.subtype);
    SolidClass* feature = Feature(c.subtype, c.kind, {blank, tool});
    EXPECT_TRUE(feature->Rebuild());
    EXPECT_NEAR(SolidBooleanVolume(feature), c.volume, 1e-6);
    EXPECT_EQ(feature->data.rebuildState, SolidData::kRebuildNormal);
  }
  // Only the base: nothing to unite, no body.
  SolidClass* lone = Feature(200, LINK_SOLID_UNION, {blank});
  // The feature had no body before, so a rebuild that cannot unite anything leaves it without one.
  EXPECT_FALSE(lone->Rebuild());
  EXPECT_EQ(GetAcisEntity(lone), nullptr);
}

TEST_F(BooleanFeatureTest, AFailedRebuildKeepsTheBodyAndIdsItHad) {
  SolidClass* tool = BlockSolid({5, 5, 5}, {15, 15, 15}, 120);
  SolidClass* feature = Feature(200, LINK_SOLID_UNION, {blank, tool});
  // The first union must succeed, or there would be no body and no ids for the failure to keep.
  ASSERT_TRUE(feature->Rebuild());
  const std::vector<int> ids = FaceIds(feature);
  // The tool turns into a wire: the kernel refuses, the old union stays.
  kern::BodyPtr wire;
  ASSERT_TRUE(kern::PolylineWire({{2, 2, 2}, {20, 20, 20}}, wire).ok());
  // The body is exchanged inside the same solid, so the feature's link stays and its next rebuild
  // finds the wire.
  ReplaceAcisEntity(tool, wire.release(), 1);
  zoltest::LogCapture log(Log::Level::Warning);
  EXPECT_FALSE(feature->Rebuild());
  EXPECT_EQ(Reports(log), 1);
  EXPECT_EQ(FaceIds(feature), ids);
  EXPECT_NEAR(SolidBooleanVolume(feature), 1875, 1e-6);
}

// Rebuilds twice with unchanged operands and expects the same face ids. Features such as chamfers
// name edges and faces by id, so ids that changed with each rebuild would leave their records
// pointing at nothing.
TEST_F(BooleanFeatureTest, ARebuildKeepsTheIdsOfFacesTheKernelCarried) {
  SolidClass* tool = BlockSolid({5, 5, 5}, {15, 15, 15}, 120);
  SolidClass* feature = Feature(201, LINK_SOLID_SUBTRACT, {blank, tool});
  ASSERT_TRUE(feature->Rebuild());
  const std::vector<int> ids = FaceIds(feature);
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(ids.empty());
  EXPECT_TRUE(feature->Rebuild());
  EXPECT_EQ(FaceIds(feature), ids);
}

TEST_F(BooleanFeatureTest, TheShellCoreTakesThePieceBetweenOuterAndInner) {
  SolidClass* inner = BlockSolid({2, 2, 2}, {8, 8, 8}, 120);
  SolidClass* core = Feature(246, LINK_SOLID_SHELL_CORE, {blank, inner});
  EXPECT_TRUE(core->Rebuild());
  // The inner cube is 6 x 6 x 6 = 216 and lies wholly inside the blank, so the piece between them
  // has 784.
  EXPECT_NEAR(SolidBooleanVolume(core), 1000 - 216, 1e-6);
}

// Three answers of the lookup are kept apart: an entry with a build function, an entry whose build
// is null, and no entry at all.
TEST_F(BooleanFeatureTest, SubtypesWithoutAnOperationAreListedButNotBuilt) {
  ASSERT_NE(FindSolidOperation(200), nullptr);
  EXPECT_NE(FindSolidOperation(200)->build, nullptr);
  ASSERT_NE(FindSolidOperation(177), nullptr);
  EXPECT_EQ(FindSolidOperation(177)->build, nullptr);
  EXPECT_EQ(FindSolidOperation(17), nullptr);
  // Such a feature keeps the body it has.
  SolidClass* fillet = Feature(177, 53, {blank});
  CopyAcisEntity(blank, fillet, 1);
  // With nothing to build, the rebuild still counts as a success and the copied body stays.
  EXPECT_TRUE(fillet->Rebuild());
  EXPECT_NEAR(SolidBooleanVolume(fillet), 1000, 1e-6);
}

}  // namespace
