/*
 * Checks how the states of a solid hang together: finding a chain's root and top, rebuilding a
 * state, recording the faces and edges it created, and keeping the history container in step with
 * the top. The fixture joins block, union, cut, split and two pieces by state links and gives each
 * boolean its tool by an input link. It puts BuildBoolean into the global rebuild table, so
 * Rebuild reaches a builder that reads those links back and can be made to fail. The two tests
 * without the fixture use lone solids that have no body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidFeatureTopology.h"
#include "cad_entities/solids/SolidFinalState.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "kernel/Body.h"
#include "kernel/Booleans.h"
#include "kernel/Primitives.h"

namespace {

// The flag on a link says what the parent is to the child. A state link leads from a solid's
// previous state to the next, while an input link brings in something extra, such as the tool of a
// boolean.
constexpr std::uint8_t kSolidHistoryStateLink = 4;
constexpr std::uint8_t kSolidHistoryInputLink = 1;
constexpr std::uint8_t LINK_SOLID_UNION = 49;
constexpr std::uint8_t LINK_SOLID_SUBTRACT = 50;

EntData* StateSource(EntData* e) {
  EntData* s = nullptr;
  return LINK_GetFlaggedPLink(e, 1, &s) ? s : nullptr;
}

// Parent and child links share one list, so the direction has to be checked as well as the flag.
// The first match is taken, which is enough because each boolean here has one tool.
EntData* ToolSource(EntData* e) {
  for (LinkRecord* r = e->Links; r; r = r->next)
    if (r->direction == LinkDirection::kToParent && r->flag == kSolidHistoryInputLink) return r->other;
  return nullptr;
}

// Booleans of the chain, built from copies of their inputs; a test can make
// them fail.
bool gFailBooleans = false;
int gBooleanRuns = 0;

// Stands in for the feature builder and follows its answers: -1 for a subtype it does not handle,
// 0 for a failure and 1 when the solid has its new body. Subtype 200 unites and 201 subtracts.
short BuildBoolean(SolidClass* solid) {
  const int subtype = solid->Header.SubType;
  if (subtype != 200 && subtype != 201) return -1;
  // Counted before the failure switch, so a run that is made to fail counts too.
  ++gBooleanRuns;
  if (gFailBooleans) return 0;
  EntData* base = StateSource(solid);
  EntData* tool = ToolSource(solid);
  if (!base || !tool || !GetAcisEntity(base) || !GetAcisEntity(tool)) return 0;
  kern::BodyPtr blank, cutter;
  // The boolean changes the bodies it is given and leaves its result in `blank`. Working on copies
  // keeps the block and the tool intact, so the chain can be rebuilt again and again.
  if (!kern::Copy(*GetAcisEntity(base), blank).ok() || !kern::Copy(*GetAcisEntity(tool), cutter).ok()) return 0;
  const kern::Outcome done = subtype == 200 ? kern::Unite(*cutter, *blank) : kern::Subtract(*cutter, *blank);
  if (!done.ok()) return 0;
  AssignEntityIds(blank.get(), 0);
  // release() gives the body up to the solid. On the earlier returns the copies are freed by their
  // own pointers and the solid keeps what it had.
  ReplaceAcisEntity(solid, blank.release(), 0);
  return 1;
}

// A primitive of the chain: a fresh block with fresh ids every time.
short BuildPrimitive(SolidClass* solid) {
  if (!SolidClass::IsPrimitive(solid)) return -1;
  kern::BodyPtr block;
  if (!kern::Block(kern::Pt{0, 0, 0}, kern::Pt{3, 3, 3}, block).ok()) return 0;
  AssignEntityIds(block.get(), 1);
  ReplaceAcisEntity(solid, block.release(), 1);
  return 1;
}

// block -> union -> cut -> split into two pieces, each step a state link.
class SolidChainTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // The table is global. TearDown puts the saved copy back, or the replaced builder would also
    // serve the tests that run later.
    savedGroups_ = SolidRebuildGroupsTable();
    SolidRebuildGroupsTable().feature = BuildBoolean;
    gFailBooleans = false;
    gBooleanRuns = 0;
    block = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
    // Overlaps the block in a cube of side 5, so the union's volume is 1000 + 1000 - 125.
    tool = BlockSolid({5, 5, 5}, {15, 15, 15}, 120);
    unite = Feature(200, block, tool, LINK_SOLID_UNION);
    // Wider than the united solid in x and y and reaching above it, so the cut removes everything
    // above z = 8.
    cutter = BlockSolid({-1, -1, 8}, {20, 20, 20}, 120);
    cut = Feature(201, unite, cutter, LINK_SOLID_SUBTRACT);
    split = Feature(205, cut, nullptr, LINK_SOLID_SPLIT);
    piece1 = Piece();
    piece2 = Piece();
  }
  void TearDown() override {
    SolidRebuildGroupsTable() = savedGroups_;
    KernelDocumentTest::TearDown();
  }
  SolidRebuildGroups savedGroups_;
  // Makes a state without a body; it gets one only when it is rebuilt. The base must exist
  // already, because the links start from it. A null input, as for the split, means that the state
  // has no tool.
  SolidClass* Feature(std::uint8_t subtype, EntData* base, EntData* input, std::uint8_t kind) {
    auto* s = new SolidClass;
    s->Header.SubType = subtype;
    list_.Append(s);
    LINK_AddLink(base, s, kind, 0, kSolidHistoryStateLink);
    if (input) LINK_AddLink(input, s, kind, 0, kSolidHistoryInputLink);
    return s;
  }
  SolidClass* Piece() {
    auto* p = new SolidClass;
    p->Header.SubType = 204;
    list_.Append(p);
    // Both pieces hang on the same split, and piece1 is linked first. Walks that go forward from
    // an earlier state arrive at piece1.
    LINK_AddLink(split, p, LINK_SOLID_SPLIT, 0, kSolidHistoryStateLink);
    return p;
  }

  SolidClass *block = nullptr, *tool = nullptr, *unite = nullptr, *cutter = nullptr, *cut = nullptr;
  SolidClass *split = nullptr, *piece1 = nullptr, *piece2 = nullptr;
};

TEST_F(SolidChainTest, RootAndTopFromEveryState) {
  struct Case {
    const char* name;
    EntData* from;
    EntData* root;
    EntData* top;
  };
  // All states of the chain lead back to the block. Going forward, the walk takes piece1 at the
  // split, except from piece2, which is already at an end. The tool is joined to the union by an
  // input link only, so it counts as a chain of its own.
  const Case cases[] = {
      {"block", block, block, piece1},   {"union", unite, block, piece1}, {"cut", cut, block, piece1},
      {"first piece", piece1, block, piece1}, {"second piece", piece2, block, piece2},
      {"tool", tool, tool, tool},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindRootSolid(c.from), c.root) << c.name;
    EXPECT_EQ(FindTopSolid(c.from, 0, 0), c.top) << c.name;
  }
  EXPECT_EQ(FindTopSolid(nullptr, 0, 0), nullptr);
}

TEST_F(SolidChainTest, RootSkipsPreviousStatesThatAreNotSolidsAndTopWalksOverOwnedStates) {
  EntData* curve = new EntData;
  curve->Header.SetKind(EntKind::kLine);
  list_.Append(curve);
  auto* lone = BlockSolid({0, 0, 0}, {1, 1, 1}, 120);
  LINK_AddLink(curve, lone, 30, 0, kSolidHistoryStateLink);
  EXPECT_EQ(FindRootSolid(lone), lone) << "a curve before it is no state of the solid";
  EXPECT_EQ(FindRootSolid(curve), curve) << "a non-solid is its own answer";
  // A nonzero Member marks a solid as owned by another. Such a state is passed through but not
  // returned, so the walk from the union goes on across the cut and the split to piece1.
  cut->Header.Member = 1;
  EXPECT_EQ(FindTopSolid(unite, 0, 0), piece1) << "an owned state is walked over";
  piece1->Header.Member = 1;
  EXPECT_EQ(FindTopSolid(block, 0, 0), unite) << "the owned end is not taken";
  EXPECT_EQ(FindTopSolid(cut, 0, 0), cut);
  EXPECT_EQ(FindTopSolid(cut, 0, 1), piece1) << "owned states are taken on the first step when asked";
}

TEST_F(SolidChainTest, ACycleOfStateLinksEndsEveryWalk) {
  // Links the end of the chain back to its start. A closed ring has no true first or last state,
  // so most checks only ask that the walk ends with some answer. A lookup that finds nothing must
  // still say so.
  LINK_AddLink(piece1, block, LINK_SOLID_UNION, 0, kSolidHistoryStateLink);
  EXPECT_NE(FindRootSolid(cut), nullptr);
  EXPECT_NE(FindTopSolid(cut, 0, 0), nullptr);
  EXPECT_NE(FindLastState(cut), nullptr);
  EntData* found = nullptr;
  EXPECT_EQ(FindFeatureSolid(cut, 999, &found, 1), 0);
  EXPECT_EQ(found, nullptr);
  EntData* parent = nullptr;
  FindFeatureParent(cut, &parent);
  EXPECT_EQ(SolidFeatureRebuild(cut, 0), nullptr);
  ShowFinalState(block);
  EXPECT_EQ(block->data.linkFlag2, 1);
  RestoreOwnBody(block);
  EXPECT_EQ(block->data.linkFlag2, 0);
}

TEST_F(SolidChainTest, LastStateFollowsLiveDependantsOfAnyKind) {
  EXPECT_EQ(FindLastState(piece1), piece1);
  EntData* curve = new EntData;
  curve->Header.SetKind(EntKind::kLine);
  list_.Append(curve);
  // An input link, unlike the state links inside the chain. FindLastState follows it all the same
  // and also accepts a curve, where FindTopSolid looks for solids.
  LINK_AddLink(piece1, curve, 30, 0, kSolidHistoryInputLink);
  EXPECT_EQ(FindLastState(block), curve);
  curve->Header.Deleted = 1;
  EXPECT_EQ(FindLastState(block), piece1) << "deleted dependants are passed over";
}

TEST_F(SolidChainTest, FeatureSolidIsTheStateNearestTheRootHoldingTheId) {
  block->data.faceIds = {7, 8};
  unite->data.faceIds = {7, 9};
  cut->data.edgeIds = {9};
  struct Case {
    int id;
    short idType;
    EntData* expected;
  };
  // Id type 1 searches the face ids and type 2 the edge ids; type 3 matches nothing. Face 7 is in
  // both the block and the union, and the block wins as the state nearer the root. Id 9 is a face
  // of the union but an edge of the cut, so the type decides.
  const Case cases[] = {{7, 1, block}, {9, 1, unite}, {9, 2, cut}, {8, 2, nullptr}, {7, 3, nullptr}};
  for (const Case& c : cases) {
    // Starts out pointing at a solid, so that a null result is known to have been written by the
    // search.
    EntData* out = block;
    EXPECT_EQ(FindFeatureSolid(piece1, c.id, &out, c.idType), c.expected ? 1 : 0) << c.id << "/" << c.idType;
    EXPECT_EQ(out, c.expected) << c.id << "/" << c.idType;
  }
}

TEST_F(SolidChainTest, FeatureParentByTheFeaturesKind) {
  EntData* out = nullptr;
  EXPECT_EQ(FindFeatureParent(cut, &out), 1);
  EXPECT_EQ(out, block) << "a boolean's parent is its root";
  unite->data.faceIds = {41};
  auto* hole = Feature(212, cut, nullptr, 55);
  // For a hole, auxIndex holds the id of the face it sits on. Only the union lists face 41, so the
  // search has to go past the cut, the hole's direct previous state.
  hole->data.auxIndex = 41;
  EXPECT_EQ(FindFeatureParent(hole, &out), 1);
  EXPECT_EQ(out, unite) << "a hole's parent holds the face it sits on";
  auto* chamfer = Feature(175, cut, nullptr, 56);
  EXPECT_EQ(FindFeatureParent(chamfer, &out), 0) << "a chamfer without records has no parent";
  EXPECT_EQ(out, nullptr);
  auto* bend = Feature(50, cut, nullptr, 102);
  EXPECT_EQ(FindFeatureParent(bend, &out), 1);
  EXPECT_EQ(out, cut) << "others: the previous state";
}

TEST_F(SolidChainTest, TheContainerIsMadeOnceOwnedListedAndLinkedFromTheRoot) {
  // The second argument chooses between looking up and making. With 0 a chain without a container
  // answers null, with 1 the container is made if it is not there yet.
  EXPECT_EQ(SolidFeatureRebuild(cut, 0), nullptr);
  const int before = list_.Count();
  EntData* container = SolidFeatureRebuild(cut, 1);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->Header.SubType, 53);
  EXPECT_EQ(container->Header.Member, 1);
  EXPECT_EQ(list_.Count(), before + 1);
  EntData* linked = nullptr;
  ASSERT_TRUE(LINK_GetCLink(block->Links, LINK_SOLID_HISTORY, 1, &linked));
  EXPECT_EQ(linked, container);
  EXPECT_EQ(SolidFeatureRebuild(piece2, 1), container) << "one container per chain";
  EXPECT_EQ(SolidFeatureRebuild(container, 0), container);
  EXPECT_EQ(container->Name == nullptr || *container->Name == 0, true) << "an unnamed root names no container";
  EXPECT_NE(block->Name, nullptr) << "the root is given its default name";
  container->Header.Deleted = 1;
  EXPECT_EQ(SolidFeatureRebuild(cut, 0), container);
  EXPECT_EQ(container->Header.Deleted, 0) << "a container looked up is revived";
}

TEST_F(SolidChainTest, TheContainerOfANamedRootCarriesTheNameAndTheSolidNameLivesOnIt) {
  block->SetName("Bracket");
  EntData* container = SolidFeatureRebuild(unite, 1);
  ASSERT_NE(container, nullptr);
  EXPECT_STREQ(container->Name, "Bracket");
  // The name goes to the container that the whole chain shares, which is why piece1 reads it back
  // below.
  cut->SetSolidName("Housing");
  EXPECT_STREQ(container->Name, "Housing");
  char buffer[64] = {};
  EXPECT_STREQ(piece1->GetSolidName(buffer, sizeof buffer), "Housing");
}

TEST_F(SolidChainTest, PairHandsOverMaterialAndDensityButNotANegativeDensity) {
  auto* from = static_cast<SolidClass*>(SolidFeatureRebuild(cut, 1));
  from->SetName("Source");
  from->data.materialIndex = 4;
  from->data.density = 7.8;
  // The last argument is a set of flags. 6 is 4 + 2, for material and density, and leaves out 1,
  // which copies the name. The tool had no container before this call.
  EXPECT_EQ(SolidFeatureRebuildPair(cut, tool, 6), 0);
  auto* to = static_cast<SolidClass*>(SolidFeatureRebuild(tool, 0));
  ASSERT_NE(to, nullptr) << "the result's container is made";
  EXPECT_EQ(to->data.materialIndex, 4);
  EXPECT_EQ(to->data.density, 7.8);
  EXPECT_NE(to->Name ? std::string(to->Name) : std::string(), "Source") << "flag 1 was not given";
  from->data.density = -1.0;
  SolidFeatureRebuildPair(cut, tool, 4);
  EXPECT_EQ(to->data.density, 7.8);
  SolidFeatureRebuildPair(cut, tool, 1);
  EXPECT_STREQ(to->Name, "Source");
}

TEST_F(SolidChainTest, ARebuildBuildsTheBooleanAndRecordsTheFacesItCreated) {
  // After a successful rebuild the lists hold what this state added: idsB the created faces and
  // idsA the created edges. Faces the union inherited from the block must not appear there. The
  // display is marked stale so that the new body gets drawn.
  ASSERT_EQ(unite->Rebuild(), 1);
  ASSERT_NE(unite->data.body, nullptr);
  EXPECT_EQ(unite->data.rebuildState, SolidData::kRebuildNormal);
  EXPECT_EQ(unite->data.displayState, SolidData::kDisplayStale);
  EXPECT_EQ(unite->Header.Member, 0) << "the owned mark is restored";
  std::vector<int> blockFaces;
  GetEntityTopologyIds(block, kIdFaces, blockFaces);
  EXPECT_FALSE(unite->data.faceIds.empty());
  EXPECT_FALSE(unite->data.idsB.empty()) << "the tool's faces are new";
  for (int id : unite->data.idsB)
    EXPECT_EQ(std::count(blockFaces.begin(), blockFaces.end(), id), 0) << "the block already had face " << id;
  const std::vector<std::int32_t> faces = unite->data.idsB, edges = unite->data.idsA;
  RecordFeatureFaces(unite);
  RecordFeatureEdges(unite);
  EXPECT_EQ(unite->data.idsB, faces) << "recording twice gives the same ids, never merged";
  EXPECT_EQ(unite->data.idsA, edges);
  std::vector<std::int32_t> fresh;
  EXPECT_EQ(CollectNewFaceIds(unite, fresh), 1);
  EXPECT_EQ(fresh, faces);
}

TEST_F(SolidChainTest, WithRegenerationOffARebuildAnswersOneAndChangesNothing) {
  // The switch is part of the context and not of the solid. Callers get the answer for success, so
  // a 1 from Rebuild does not by itself mean that there is a body.
  context_.RegenerateEnabled = 0;
  EXPECT_EQ(unite->Rebuild(), 1);
  EXPECT_EQ(unite->data.body, nullptr);
  EXPECT_EQ(gBooleanRuns, 0);
  EXPECT_EQ(unite->EnsureBuilt(), 1);
}

TEST_F(SolidChainTest, AFailedRebuildKeepsTheOldBodyAndMarksTheFailure) {
  ASSERT_EQ(unite->Rebuild(), 1);
  // Kept as a pointer, so the check after the failure shows that it is the very same body and not
  // an equal one built again.
  kern::Body* old = unite->data.body;
  gFailBooleans = true;
  EXPECT_EQ(unite->Rebuild(), 0);
  EXPECT_EQ(unite->data.body, old) << "the old body stays drawn";
  EXPECT_EQ(unite->data.rebuildState, SolidData::kRebuildFailed);
  EXPECT_EQ(unite->data.displayState, SolidData::kDisplayStale);
  gFailBooleans = false;
  EXPECT_EQ(unite->Rebuild(), 1);
  EXPECT_EQ(unite->data.rebuildState, SolidData::kRebuildNormal) << "a later success clears the failure";
}

TEST_F(SolidChainTest, AFailureWithoutABodyLeavesTheSolidUnusable) {
  gFailBooleans = true;
  EXPECT_EQ(unite->Rebuild(), 0);
  EXPECT_EQ(unite->data.body, nullptr);
  EXPECT_EQ(unite->data.displayState, SolidData::kDisplayStale);
  EXPECT_EQ(unite->data.rebuildState, SolidData::kRebuildFailed);
  EXPECT_EQ(unite->EnsureBuilt(), 0) << "never usable without a body";
}

TEST_F(SolidChainTest, InputsThatCannotBeRebuiltLeaveTheSolidUntouchedAndNotRebuilding) {
  ASSERT_EQ(unite->Rebuild(), 1);
  // The cut's base is out of date and cannot be built again.
  DeleteAcisEntity(ReleaseAcisEntity(unite));
  gFailBooleans = true;
  EXPECT_EQ(cut->Rebuild(), 0);
  EXPECT_EQ(cut->data.body, nullptr);
  EXPECT_EQ(cut->data.displayState, SolidData::kDisplayStale) << "an early return never leaves the rebuild mark";
  EXPECT_EQ(cut->Header.Member, 0);
  EXPECT_EQ(cut->EnsureBuilt(), 0);
}

TEST_F(SolidChainTest, ABodySolidRebuildsOnlyWithABody) {
  // A body solid has no recipe to build from. Its rebuild succeeds by leaving the body alone, and
  // without a body there is nothing to fall back on, so it fails.
  auto* plain = BlockSolid({0, 0, 0}, {1, 1, 1}, 16);
  kern::Body* body = plain->data.body;
  EXPECT_EQ(plain->Rebuild(), 1);
  EXPECT_EQ(plain->data.body, body);
  auto* empty = new SolidClass;
  empty->Header.SubType = 16;
  list_.Append(empty);
  EXPECT_EQ(empty->Rebuild(), 0);
  EXPECT_EQ(empty->data.rebuildState, SolidData::kRebuildFailed);
}

TEST_F(SolidChainTest, ASuppressedFeatureTakesItsInputsBody) {
  // Set before the rebuild, which then passes the block's body on without calling the builder. The
  // union ends up with as many faces as the block.
  unite->data.rebuildState = SolidData::kRebuildSuppressed;
  ASSERT_EQ(unite->Rebuild(), 1);
  EXPECT_EQ(gBooleanRuns, 0);
  std::vector<int> a, b;
  GetEntityTopologyIds(unite, kIdFaces, a);
  GetEntityTopologyIds(block, kIdFaces, b);
  EXPECT_EQ(a.size(), b.size());
  EXPECT_TRUE(unite->data.idsB.empty()) << "a suppressed feature creates nothing";
}

TEST_F(SolidChainTest, ABodyLoadedWithoutItsBodyGetsItsStoredIdsBack) {
  SolidRebuildGroupsTable().primitive = BuildPrimitive;
  auto* loaded = new SolidClass;
  loaded->Header.SubType = 120;
  list_.Append(loaded);
  // Six ids, one for each face of the block that BuildPrimitive makes. The solid has stored ids
  // but no body, as after loading a compact file, so the first rebuild puts these ids on the new
  // faces. The second starts with a body, and the lists take over the fresh ids instead.
  loaded->data.faceIds = {901, 902, 903, 904, 905, 906};
  ASSERT_EQ(loaded->Rebuild(), 1);
  std::vector<int> now;
  GetEntityTopologyIds(loaded, kIdFaces, now);
  EXPECT_EQ(now, std::vector<int>({901, 902, 903, 904, 905, 906}));
  ASSERT_EQ(loaded->Rebuild(), 1);
  GetEntityTopologyIds(loaded, kIdFaces, now);
  EXPECT_EQ(loaded->data.faceIds, std::vector<std::int32_t>(now.begin(), now.end()))
      << "with a body the lists follow the new ids";
}

TEST_F(SolidChainTest, TheContainerFollowsTheTopAndIsDeletedWithItsBase) {
  ASSERT_EQ(unite->Rebuild(), 1);
  EXPECT_EQ(SolidFeatureRebuild(block, 0), nullptr);
  // A chain of block and union alone.
  LINK_Unlink(unite, cut);
  auto* container = static_cast<SolidClass*>(SolidFeatureRebuild(unite, 1));
  ASSERT_NE(container, nullptr);
  ASSERT_NE(container->data.body, nullptr) << "it holds a copy of the top's body";
  EXPECT_NE(container->data.body, unite->data.body);
  // The container hangs on the root. Once that link is gone it has no chain to describe, so its
  // rebuild marks it deleted and still answers 1.
  LINK_Unlink(block, container);
  EXPECT_EQ(container->Rebuild(), 1);
  EXPECT_EQ(container->Header.Deleted, 2);
}

// The top's rebuild runs with its owned mark set; the container still takes
// the top's new body, not the state before it, and keeps the body the top
// shows when a later rebuild fails.
TEST_F(SolidChainTest, TheContainerTakesTheBodyOfTheTopsRebuild) {
  LINK_Unlink(unite, cut);
  ASSERT_EQ(unite->Rebuild(), 1);
  auto* container = static_cast<SolidClass*>(SolidFeatureRebuild(unite, 1));
  ASSERT_NE(container, nullptr);
  // Answers -1 for a solid without a body, a value no real volume can equal, so a missing body
  // fails the comparison.
  const auto volume = [](const SolidClass* s) {
    double v = -1;
    return s->data.body && GetAcisBodyVolume(s->data.body, &v) ? v : -1;
  };
  const double united = 1000 + 1000 - 125;
  // The order matters: the successful pass comes first, and the failing one must leave both
  // volumes at 1875.
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failed rebuild" : "rebuild");
    gFailBooleans = fail;
    EXPECT_EQ(unite->Rebuild(), fail ? 0 : 1);
    EXPECT_NEAR(volume(unite), united, 1e-6);
    EXPECT_NEAR(volume(container), united, 1e-6);
  }
}

TEST_F(SolidChainTest, AStateAttachedToItsOwnContainerRebuildsAFiniteNumberOfTimes) {
  LINK_Unlink(unite, cut);
  ASSERT_EQ(unite->Rebuild(), 1);
  EntData* container = SolidFeatureRebuild(unite, 1);
  ASSERT_NE(container, nullptr);
  // Closes a loop: the container depends on the chain, and now the union depends on the container.
  // Rebuilding one asks for the other, so something has to stop the recursion.
  LINK_AddLink(container, unite, LINK_LIGHT_ATTACHED, 0, kSolidHistoryInputLink);
  // Clears the run made by the first rebuild, so that the limit of two below covers the second
  // rebuild alone.
  gBooleanRuns = 0;
  EXPECT_EQ(unite->Rebuild(), 1);
  EXPECT_LE(gBooleanRuns, 2);
  EXPECT_EQ(unite->data.rebuildState, SolidData::kRebuildNormal);
}

TEST_F(SolidChainTest, CopyingAttributesRefreshesTheResultsContainer) {
  ASSERT_EQ(unite->Rebuild(), 1);
  LINK_Unlink(unite, cut);
  CopyEntityAttributes(block, unite);
  // Passing 0 only looks the container up, so finding one proves that CopyEntityAttributes made
  // it.
  auto* container = static_cast<SolidClass*>(SolidFeatureRebuild(unite, 0));
  ASSERT_NE(container, nullptr);
  EXPECT_NE(container->data.body, nullptr);
}

// Mode 2 is the automatic setting and 1 the one asked for; 0 leaves silhouettes out. A recorded
// time of 150 ticks turns the automatic ones off until SetDisplayLevel or FreeData clears that
// time. With silhouette set to 1, the recorded time has no say.
TEST(SolidSilhouettes, SlowAutomaticSilhouettesAreLeftOutUntilBodyOrLevelChange) {
  SolidClass solid;
  short mode = -1;
  solid.KernelDisplaySettings(&mode, nullptr, nullptr);
  EXPECT_EQ(mode, 2);
  solid.data.silhouetteTicks = 150;
  solid.KernelDisplaySettings(&mode, nullptr, nullptr);
  EXPECT_EQ(mode, 0) << "never another view's outline";
  solid.SetDisplayLevel(3);
  solid.KernelDisplaySettings(&mode, nullptr, nullptr);
  EXPECT_EQ(mode, 2) << "a new level tries again";
  solid.data.silhouetteTicks = 150;
  solid.FreeData();
  solid.KernelDisplaySettings(&mode, nullptr, nullptr);
  EXPECT_EQ(mode, 2) << "a new body tries again";
  solid.data.silhouette = 1;
  solid.data.silhouetteTicks = 150;
  solid.KernelDisplaySettings(&mode, nullptr, nullptr);
  EXPECT_EQ(mode, 1) << "silhouettes asked for are always drawn";
}


// Solids without bodies: the faces a state created are its stored face ids
// its input state lacks, in the state's own order, repeats kept.
TEST(SolidFeatureFaces, StoredIdsTheInputLacksInTheStatesOrder) {
  // Each case gives the input's face ids, the state's face ids and those expected in idsB. For
  // "some new", the state {3, 7, 1, 8} less the input {1, 2, 3} leaves {7, 8}, still in the
  // state's order. In the unlinked case the input plays no part, so every id counts as created.
  struct Case {
    const char* what;
    std::vector<std::int32_t> input, state, created;
    bool linked;
  };
  // The smallest and largest ids, together with the widely spaced ones, cover any lookup that
  // would use an id as an index or subtract one id from another.
  const std::int32_t lowest = INT32_MIN, highest = INT32_MAX;
  const Case cases[] = {
      {"no input state: every id", {1, 2}, {3, 1}, {3, 1}, false},
      {"an empty input", {}, {4, 2, 9}, {4, 2, 9}, true},
      {"some new", {1, 2, 3}, {3, 7, 1, 8}, {7, 8}, true},
      {"none new", {5, 6, 7}, {7, 5}, {}, true},
      {"repeats kept", {7}, {5, 7, 5}, {5, 5}, true},
      {"extreme and negative ids", {-1, lowest}, {lowest, highest, -1, 0}, {highest, 0}, true},
      {"ids far apart", {1 << 20, 1 << 30}, {1 << 30, 1 << 21, 1 << 20, 1 << 22}, {1 << 21, 1 << 22}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SolidClass input, state;
    input.data.faceIds = c.input;
    state.data.faceIds = c.state;
    if (c.linked) LINK_AddLink(&input, &state, LINK_SOLID_UNION, 0, kSolidHistoryStateLink);
    RecordFeatureFaces(&state);
    EXPECT_EQ(state.data.idsB, c.created);
    // Taken off before the two local solids go out of scope, so that no link is left pointing at a
    // destroyed one.
    LINK_RemoveLinks(&state, false, false);
  }
}

}  // namespace
