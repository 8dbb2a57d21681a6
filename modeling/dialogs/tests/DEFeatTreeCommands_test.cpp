// The Feature Tree's commands on a solid's history: suppressing a feature
// takes the features placed on it along and comes back in one undo step;
// unsuppressing, reordering and deleting refuse what would break the chain
// and take back what does not rebuild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidChainEdit.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "dialogs/DEFeatTreeCommands.h"
#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"
#include "kernel/Primitives.h"
#include "ui/tests/toolkit_fixture.h"
#include "undo/UndoManager.h"

namespace {

// Runs the tree's commands on small chains of test states and checks what each one leaves behind:
// chain order, rebuild state, selection, messages and undo groups. The fixture points the
// program's globals at its own entity list, selection and undo manager, and a chain is linked and
// built state by state inside them. Every test then calls a command directly and reads the result
// from the same states. Because a state records which body it was rebuilt on and can be told to
// fail, a test can tell a real rebuild from a mere relink, and a refused change from one that was
// taken back.
constexpr std::uint8_t kChainKind = 53;

// A state of a chain that takes its predecessor's body (or, at the root,
// makes a block); one told to fail refuses every rebuild.
class ChainState : public SolidClass {
 public:
  bool fails = false;
  int builds = 0;
  EntData* builtOn = nullptr;  // the predecessor of the last rebuild
  bool RegenerateFeature() override {
    // Checked before the failure switch, so a state told to fail can still be suppressed; a
    // suppressed pass is left to the base class and does not count as a build.
    if (data.rebuildState == SolidData::kRebuildSuppressed) return SolidClass::RegenerateFeature();
    // Refused before the counter moves: builds counts only the attempts that went on to make or
    // take a body.
    if (fails) return false;
    ++builds;
    // Looked up afresh on each rebuild, so builtOn shows the link as it stood then. After a middle
    // state is deleted it names the new neighbour only if the state was really rebuilt.
    EntData* previous = ChainPredecessor(this);
    builtOn = previous;
    if (!previous) {
      kern::BodyPtr block;
      if (!kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block).ok()) return false;
      // The block's pointer is released here, so the body belongs to this state from now on and
      // the local holder no longer frees it.
      ReplaceAcisEntity(this, block.release(), 1);
      return true;
    }
    return TakeBody(previous);
  }
  bool Regenerate() override { return RegenerateFeature(); }
  // Replaces this state's body by a copy of the given state's body. The old one is set aside first
  // and put back if no copy arrives, so a failed rebuild leaves the state with the body it had.
  bool TakeBody(EntData* from) {
    kern::Body* old = data.body;
    // Cleared so that a null body after the copy can only mean that the copy failed; with the old
    // pointer left in place the check below could not tell.
    data.body = nullptr;
    CopyAcisEntity(from, this, 0);
    if (!data.body) {
      data.body = old;
      return false;
    }
    // Deleted only once the new body is in hand, because the failure path above still needs the
    // old one.
    DeleteAcisEntity(old);
    return true;
  }
};

class FeatureTreeCommandTest : public uitest::ToolkitTest {
 protected:
  // The toolkit and the kernel start first, since the chains build real bodies. The globals
  // replaced here are remembered for TearDown, except the undo manager, which is simply set to
  // null there.
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    savedGlobals_ = globals;
    globals = &app_;
    app_.CurDrawWindow = 0;
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedSelect_ = gSelect;
    gSelect = &select_;
    // Message boxes are answered at once with 1 and their text is kept, so a refusal can be
    // checked without anyone pressing a button; a null text is kept as an empty string.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes_.push_back(text ? text : "");
      return 1;
    });
  }
  void TearDown() override {
    // Both dialog commands run while the fixture's list, selection and undo manager are still
    // installed, so whatever they reach through the globals still exists.
    EntEditDlgCommand(0);
    DesignExplorerCommand(0, 0);
    SetMessageBoxDlgAnswerer(nullptr);
    select_.DeselectAll(0);
    gSelect = savedSelect_;
    // The undo records go before the entities they were made for: the list is emptied only after
    // this.
    undo_.ClearAll();
    gUndo = nullptr;
    list_.Clear(true);
    gEntList = savedList_;
    globals = savedGlobals_;
    ToolkitTest::TearDown();
  }
  // A chain of states, each following the one before; the top is drawn by
  // itself, the earlier ones are its members.
  std::vector<ChainState*> Chain(std::initializer_list<std::uint8_t> subtypes) {
    std::vector<ChainState*> chain;
    for (const std::uint8_t subtype : subtypes) {
      auto* state = new ChainState;
      state->Header.SubType = subtype;
      // The name is taken from the chain's length before the state is added, so the state at index
      // 1 is called S1. The test that looks for a name in a message relies on this.
      state->SetName(("S" + std::to_string(chain.size())).c_str());
      list_.Append(state);
      if (!chain.empty()) {
        // Linked before the first rebuild, because the rebuild asks for the predecessor. For {0,
        // 210}, S0 finds none and makes the block, then S1 finds S0 and copies its body; without
        // the link S1 would make a block of its own.
        LINK_AddLink(chain.back(), state, kChainKind, 0, 4);
        chain.back()->Header.Member = 1;
      }
      EXPECT_TRUE(state->RegenerateFeature());
      chain.push_back(state);
    }
    return chain;
  }
  // Lists the chain from its root to its top, whichever state is passed in. The limit of 20 stops
  // the walk if a faulty relink closes the chain into a ring, so the test fails on the comparison
  // instead of hanging.
  static std::vector<EntData*> Order(EntData* any) {
    std::vector<EntData*> order;
    for (EntData* e = FindRootSolid(any); e && order.size() < 20; e = ChainSuccessor(e)) order.push_back(e);
    return order;
  }
  static int State(const SolidClass* s) { return s->data.rebuildState; }

  AppContext app_;
  AppContext* savedGlobals_ = nullptr;
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  UndoManager undo_;
  SelectSet select_;
  SelectSet* savedSelect_ = nullptr;
  // Texts of the boxes shown so far, oldest first; tests clear it just before the step whose
  // messages they count.
  std::vector<std::string> boxes_;
};

TEST_F(FeatureTreeCommandTest, SuppressingAFeatureTakesTheFeaturesPlacedOnItAlongInOneUndoStep) {
  // S1 is placed on S0; S2 (a union) works on the root and S3 on S2.
  const std::vector<ChainState*> c = Chain({0, 210, 200, 210, 210});
  // Only S1 may change here. S2 follows it in the chain but has subtype 200, so it must stay
  // active although its predecessor is now suppressed.
  ASSERT_EQ(FeatureTreeSuppress(c[1]), 1);
  EXPECT_EQ(State(c[1]), SolidData::kRebuildSuppressed);
  EXPECT_EQ(State(c[2]), 0) << "a union works on the root, not on the suppressed feature";
  ASSERT_EQ(FeatureTreeSuppress(c[3]), 1);
  EXPECT_EQ(State(c[3]), SolidData::kRebuildSuppressed);
  EXPECT_EQ(State(c[4]), SolidData::kRebuildSuppressed) << "placed on the suppressed feature";
  EXPECT_EQ(c[4]->Header.Selected, 1) << "the top is left selected";
  // A suppressed top still carries a body, so the solid does not vanish from the drawing.
  EXPECT_NE(c[4]->data.body, nullptr);
  // S3 and S4 were suppressed by one command and must return together, while S1, suppressed by the
  // command before, stays as it is.
  DoUndoCommand(1);
  EXPECT_EQ(State(c[3]), 0);
  EXPECT_EQ(State(c[4]), 0);
  EXPECT_EQ(State(c[1]), SolidData::kRebuildSuppressed) << "one step takes back one command";
}

TEST_F(FeatureTreeCommandTest, UnsuppressRefusesAFeatureOnASuppressedOneAndKeepsAFailingOneSuppressed) {
  const std::vector<ChainState*> c = Chain({0, 210, 210});
  ASSERT_EQ(FeatureTreeSuppress(c[1]), 1);
  ASSERT_EQ(State(c[2]), SolidData::kRebuildSuppressed);
  // Counted after the successful suppression, so an equal count later means that neither the
  // refusal nor the failed attempt left a group behind.
  const std::int16_t groups = undo_.CountUndoGroups();
  boxes_.clear();
  // The same command toggles: S2 went along with S1 and is already suppressed, so this asks to
  // bring it back. That is refused while S1 is suppressed, and the message has to name S1.
  EXPECT_EQ(FeatureTreeSuppress(c[2]), 0) << "suppressed: the command unsuppresses, refused";
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("S1"), std::string::npos) << boxes_[0];
  EXPECT_EQ(undo_.CountUndoGroups(), groups);

  // S1 now refuses its rebuild once it is active again, so the command has to suppress it anew and
  // drop its own undo group. With the switch off, the same call succeeds.
  c[1]->fails = true;
  EXPECT_EQ(FeatureTreeUnsuppress(c[1]), 0);
  EXPECT_EQ(State(c[1]), SolidData::kRebuildSuppressed);
  EXPECT_EQ(undo_.CountUndoGroups(), groups) << "the failed step was taken back, the one before kept";
  c[1]->fails = false;
  EXPECT_EQ(FeatureTreeUnsuppress(c[1]), 1);
  EXPECT_EQ(State(c[1]), 0);
}

TEST_F(FeatureTreeCommandTest, DeletingTheTopLeavesItsPredecessorTheSelectedTopOnItsLayer) {
  const std::vector<ChainState*> c = Chain({0, 210, 210});
  // Only the top gets layer 7, so finding 7 on its predecessor afterwards proves that the layer
  // was handed down.
  c[2]->Header.LayerId = 7;
  ASSERT_EQ(FeatureTreeDelete(c[2]), 1);
  EXPECT_TRUE(c[2]->Header.Deleted);
  EXPECT_EQ(FindTopSolid(c[0], 0, 0), c[1]);
  EXPECT_EQ(c[1]->Header.Member, 0) << "drawn by itself again";
  EXPECT_EQ(c[1]->Header.Selected, 1);
  EXPECT_EQ(c[1]->Header.LayerId, 7);
  DoUndoCommand(1);
  EXPECT_FALSE(c[2]->Header.Deleted);
  EXPECT_EQ(FindTopSolid(c[0], 0, 0), c[2]);
}

TEST_F(FeatureTreeCommandTest, DeletingAFeatureInTheMiddleJoinsItsNeighboursOrTakesItselfBack) {
  const std::vector<ChainState*> c = Chain({0, 210, 210, 210});
  ASSERT_EQ(FeatureTreeDelete(c[1]), 1);
  // S2 is joined to S0 directly, and the untouched states keep their order.
  EXPECT_EQ(Order(c[3]), (std::vector<EntData*>{c[0], c[2], c[3]}));
  DoUndoCommand(1);
  EXPECT_EQ(Order(c[3]), (std::vector<EntData*>{c[0], c[1], c[2], c[3]}));

  // With S2 gone the top would have to rebuild on S1, which it now refuses. The deletion must then
  // restore both the links and the deleted flag.
  c[3]->fails = true;
  c[3]->Header.OutOfDate = 0;
  boxes_.clear();
  EXPECT_EQ(FeatureTreeDelete(c[2]), 0) << "the top does not rebuild without it";
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back(), LanguageText(4637));
  EXPECT_EQ(Order(c[3]), (std::vector<EntData*>{c[0], c[1], c[2], c[3]}));
  EXPECT_FALSE(c[2]->Header.Deleted);
}

// Undo and Redo of a deletion from the Edit menu rebuild the states after
// it at once: the top shows the chain the tree shows.
TEST_F(FeatureTreeCommandTest, UndoAndRedoOfADeletionRebuildTheStatesAfterIt) {
  const std::vector<ChainState*> c = Chain({0, 210, 210, 210});
  ASSERT_EQ(FeatureTreeDelete(c[1]), 1);
  // The starting point for both steps: with S1 deleted, S2 stands on S0.
  EXPECT_EQ(c[2]->builtOn, c[0]);
  // Each step names the state S2 must have been rebuilt on afterwards: S1 once undo brings it
  // back, S0 again once redo removes it.
  const struct Step {
    const char* name;
    void (*run)(std::int16_t);
    EntData* on;
  } steps[] = {{"undo", DoUndoCommand, c[1]}, {"redo", DoRedoCommand, c[0]}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Read before each step, because the top copies S2's body: S2 rebuilt alone would leave the
    // top showing the old shape.
    const int topBuilds = c[3]->builds;
    step.run(0);
    EXPECT_EQ(c[2]->builtOn, step.on);
    EXPECT_GT(c[3]->builds, topBuilds) << "the top follows";
    EXPECT_FALSE(c[2]->Header.OutOfDate);
    EXPECT_FALSE(c[3]->Header.OutOfDate);
  }
}

// The open tree follows Undo and Redo of a deletion at once: the feature
// brought back shows without being selected again, and goes with the redo.
TEST_F(FeatureTreeCommandTest, TheOpenTreeFollowsUndoAndRedo) {
  // The hooks are shared by the whole program, so the old set is kept and put back at the end of
  // the test.
  const SelectionRefreshHooks saved = GetSelectionRefreshHooks();
  SelectionRefreshHooks hooks = saved;
  // This hook is what lets undo and redo refresh the tree; the test itself makes no refresh call
  // after either of them.
  hooks.rebuildFeatureTree = RebuildFeatureTree;
  SetSelectionRefreshHooks(hooks);
  app_.FeatureTreeRefresh = 1;
  const std::vector<ChainState*> c = Chain({0, 210, 210});
  select_.Select(c[2], 1, 1, 0);
  DesignExplorerCommand(1, 1);
  // Asks for the page on each call and compares entity ids, so it reads the tree as it is now and
  // not a copy from before the last rebuild.
  const auto shown = [](const EntData* e) {
    for (const auto& node : FeatureTreePage()->Nodes())
      if (node.entityId == e->Header.EntityId) return true;
    return false;
  };
  ASSERT_NE(FeatureTreePage(), nullptr);
  ASSERT_TRUE(shown(c[1]));
  ASSERT_EQ(FeatureTreeDelete(c[1]), 1);
  // The command is called directly here, so the tree is refreshed by hand before it is read.
  RebuildFeatureTree(0);
  EXPECT_FALSE(shown(c[1]));
  DoUndoCommand(0);
  EXPECT_TRUE(shown(c[1])) << "the feature brought back is in the tree";
  DoRedoCommand(0);
  EXPECT_FALSE(shown(c[1])) << "and leaves it with the redo";
  SetSelectionRefreshHooks(saved);
}

TEST_F(FeatureTreeCommandTest, DeletingAUnionGivesItsToolBodiesBack) {
  const std::vector<ChainState*> c = Chain({0, 200});
  auto* tool = new ChainState;
  list_.Append(tool);
  ASSERT_TRUE(tool->RegenerateFeature());
  // The tool starts as a member, as a body used up by a union would be; the deletion has to clear
  // this so that it is drawn by itself again.
  tool->Header.Member = 1;
  // Root and tool hang on the union by the same kind of link. The root is also its chain
  // predecessor, and the command must tell the two apart: the tool is set free, the root simply
  // remains.
  LINK_AddLink(c[0], c[1], LINK_SOLID_UNION, 0, 1);
  LINK_AddLink(tool, c[1], LINK_SOLID_UNION, 0, 1);
  ASSERT_EQ(FeatureTreeDelete(c[1]), 1);
  EXPECT_EQ(tool->Header.Member, 0);
  EXPECT_EQ(LINK_FindLinkTo(tool, c[1]), nullptr) << "linked to the chain no more";
  EXPECT_FALSE(c[0]->Header.Deleted) << "the body the union worked on stays";
}

TEST_F(FeatureTreeCommandTest, ReorderRefusesWhatWouldBreakTheChain) {
  const std::vector<ChainState*> c = Chain({0, 200, 210, 210});
  auto* history = new SolidClass;
  history->Header.SubType = 53;
  list_.Append(history);
  auto* line = new EntData;
  line->Header.Kind = EntKind::kLine;
  list_.Append(line);
  // Each case is a target that must be turned down. In the last one S3 would land directly behind
  // S0 and so ahead of S2, on which it was placed.
  const struct Case {
    EntData* feature;
    EntData* target;
    const char* why;
  } cases[] = {
      {c[2], line, "not a solid"},
      {c[2], history, "a history"},
      {c[2], c[1], "already follows it"},
      {c[3], c[0], "before the state it was placed on"},
  };
  for (const Case& k : cases) {
    boxes_.clear();
    const std::int16_t groups = undo_.CountUndoGroups();
    EXPECT_EQ(FeatureTreeReorderTo(k.feature, k.target), 0) << k.why;
    EXPECT_EQ(boxes_.size(), 1u) << k.why;
    // A refusal shows one message, leaves no undo group and keeps the order, so the next case
    // starts from the same chain.
    EXPECT_EQ(undo_.CountUndoGroups(), groups) << k.why;
    EXPECT_EQ(Order(c[0]), (std::vector<EntData*>{c[0], c[1], c[2], c[3]})) << k.why;
  }
}

TEST_F(FeatureTreeCommandTest, ReorderMovesAFeatureBehindTheStateTheUserPicks) {
  // S1 (a union) may move behind S2: it works on the root.
  const std::vector<ChainState*> c = Chain({0, 200, 210, 210});
  ASSERT_EQ(FeatureTreeReorderTo(c[1], c[2]), 1);
  EXPECT_EQ(Order(c[0]), (std::vector<EntData*>{c[0], c[2], c[1], c[3]}));
  EXPECT_EQ(c[3]->Header.Selected, 1);
  DoUndoCommand(1);
  EXPECT_EQ(Order(c[0]), (std::vector<EntData*>{c[0], c[1], c[2], c[3]}));
  // Moving behind the last state changes which one is drawn: S1 stops being a member and S3
  // becomes one.
  ASSERT_EQ(FeatureTreeReorderTo(c[1], c[3]), 1) << "behind the top: it becomes the top";
  EXPECT_EQ(FindTopSolid(c[0], 0, 0), c[1]);
  EXPECT_EQ(c[1]->Header.Member, 0);
  EXPECT_EQ(c[3]->Header.Member, 1);
  DoUndoCommand(1);
  // Later in the chain a feature keeps the state it was placed on before it.
  ASSERT_EQ(FeatureTreeReorderTo(c[2], c[3]), 1);
  EXPECT_EQ(Order(c[0]), (std::vector<EntData*>{c[0], c[1], c[3], c[2]}));
}

TEST_F(FeatureTreeCommandTest, AMemberWithoutItsPatternChangesNothing) {
  const std::vector<ChainState*> c = Chain({0});
  auto* member = new ChainState;
  // Nothing is linked to this member, so the command finds no pattern to act on and must return
  // before it leaves an undo group.
  member->Header.SubType = 248;
  list_.Append(member);
  const std::int16_t groups = undo_.CountUndoGroups();
  EXPECT_EQ(FeatureTreeSuppress(member), 0);
  EXPECT_EQ(State(member), 0);
  EXPECT_EQ(undo_.CountUndoGroups(), groups);
}

TEST_F(FeatureTreeCommandTest, RegenerationAfterADeletionEndsWhenAStateCannotBeTakenOut) {
  // A state with no predecessor and no successor that refuses to rebuild: it can be neither
  // repaired nor bypassed. The call has to give up and return 0 instead of trying the same state
  // again and again.
  auto* lone = new ChainState;
  lone->fails = true;
  lone->Header.OutOfDate = 1;
  list_.Append(lone);
  EXPECT_EQ(FeatureTreeRegenerateBypassed(), 0);
  EXPECT_FALSE(lone->Header.Deleted);
}

TEST_F(FeatureTreeCommandTest, AHoleMovesToTheNearestPointOfItsFacesOrStaysWhenTheSolidFails) {
  const std::vector<ChainState*> c = Chain({0, 212});
  // The block reaches from 0 to 10 on each axis, so the hole starts on its top face. The typed
  // point (5, 6, 25) lies 15 above that face, and the nearest point on the solid is (5, 6, 10).
  const Pt3D start{2, 2, 10};
  c[1]->AssignPoints(&start, 1);
  ASSERT_EQ(FeatureTreeMoveHoleToTyped(c[1], c[1], Pt3D{5, 6, 25}), 1);
  EXPECT_NEAR(c[1]->Pts[0].x, 5, 1e-9);
  EXPECT_NEAR(c[1]->Pts[0].y, 6, 1e-9);
  EXPECT_NEAR(c[1]->Pts[0].z, 10, 1e-9) << "on the block's top face";
  EXPECT_GE(c[1]->data.auxIndex, 0);
  DoUndoCommand(1);
  EXPECT_NEAR(c[1]->Pts[0].x, 2, 1e-9);

  // The position is changed before the rebuild can fail, so a failure has to bring back the old
  // point and leave no undo group.
  c[1]->fails = true;
  boxes_.clear();
  const std::int16_t groups = undo_.CountUndoGroups();
  EXPECT_EQ(FeatureTreeMoveHoleToTyped(c[1], c[1], Pt3D{5, 6, 25}), 0);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_NEAR(c[1]->Pts[0].x, 2, 1e-9) << "taken back";
  EXPECT_EQ(undo_.CountUndoGroups(), groups);
  EXPECT_EQ(FeatureTreeMoveHole(c[0], c[1]), 0) << "only holes move";
}

}  // namespace
