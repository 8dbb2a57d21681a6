// Copies of a solid or kernel surface made where it lies: each is one undo
// step that removes every new entity, and leaves the selection the command
// promises.
#include "cad_entities/core/commands/CopyCommands.h"

#include <algorithm>
#include <vector>

#include "cad_entities/core/FeatureTreeCopy.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/DesignExplorer.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

// An entity whose copy fails.
class Uncopyable : public EntData {
 public:
  EntData* Copy(const Xform3D&) const override { return nullptr; }
};

class CopyCommandsTest : public SelectionCommandTest {
 protected:
  // The hook counts rebuilds of the feature tree. It captures nothing and can reach the counter
  // because that is static, which is also why the counter is set back to 0 for each test.
  void SetUp() override {
    SelectionCommandTest::SetUp();
    rebuilds = 0;
    SetFeatureTreeRebuildHook([](short) { ++rebuilds; });
  }
  void TearDown() override {
    SetFeatureTreeRebuildHook(nullptr);
    SelectionCommandTest::TearDown();
  }
  SolidClass* Solid(const char* name) {
    auto* s = Entity<SolidClass>(EntKind::kSolid);
    s->SetName(name);
    return s;
  }
  static inline int rebuilds = 0;
};

TEST_F(CopyCommandsTest, EachCopyIsOneUndoStepThatRemovesEveryNewEntity) {
  struct Case {
    const char* name;
    void (*command)(EntData*);
    bool surface;
  };
  // The flag picks the kind of source, as the linked commands accept one kind each: a solid for
  // MakeLinkedSolidCopy, a kernel surface for MakeLinkedSurfaceCopy.
  const Case cases[] = {
      {"duplicate solid", DuplicateInPlace, false},   {"duplicate surface", DuplicateInPlace, true},
      {"copy with history", CopyWithHistory, false},  {"linked solid", MakeLinkedSolidCopy, false},
      {"linked surface", MakeLinkedSurfaceCopy, true},
  };
  for (const Case& c : cases) {
    EntData* source = c.surface ? static_cast<EntData*>(Entity<ASurfClass>(EntKind::kKernelSurface))
                                : static_cast<EntData*>(Solid("Bracket"));
    // The live count, the rebuild count and the entity list are taken after the source exists, so
    // the source itself is not mistaken for something the command made.
    const int live = LiveCount();
    const int before = rebuilds;
    const std::vector<EntData*> old = Order();
    c.command(source);
    EXPECT_GT(LiveCount(), live) << c.name;
    EXPECT_EQ(rebuilds, before + 1) << c.name << ": the feature tree is rebuilt";
    // A newly selected entity goes to the end of the selection list, so the copy is the last
    // entry. An empty selection gives null and stops the test at the assertion.
    const EntData* result = gSelect->Count() ? gSelect->SelList().back().Entity : nullptr;
    ASSERT_NE(result, nullptr) << c.name;
    EXPECT_NE(result, source) << c.name << ": the copy is selected";
    EXPECT_EQ(source->Header.Selected, 0) << c.name;
    DoUndoCommand(0);
    // History solids the command made for the source may stay; every copy goes.
    for (EntData* e : Order())
      if (!e->Header.Deleted && !e->Header.Member && std::find(old.begin(), old.end(), e) == old.end())
        ADD_FAILURE() << c.name << ": a copy survived";
    DoRedoCommand(0);
    // Undo marks the copy as deleted and keeps the object, so the pointer taken before is still
    // good and Redo must revive that same object.
    EXPECT_FALSE(result->Header.Deleted) << c.name << ": Redo makes it again";
    // Sources of earlier cases stay in the document; clearing the selection keeps them out of the
    // next case.
    gSelect->DeselectAll(0);
  }
}

TEST_F(CopyCommandsTest, ADuplicateCarriesTheNameAndKeepsTheRestOfTheSelection) {
  SolidClass* source = Solid("Bracket");
  SolidClass* other = Solid("Other");
  Select({source, other});
  DuplicateInPlace(source);
  EXPECT_FALSE(gSelect->Contains(source));
  EXPECT_TRUE(gSelect->Contains(other));
  EntData* copy = gSelect->SelList().back().Entity;
  // The name is looked for on the history solid behind the copy and not on the copy itself.
  EntData* history = GetFeatureHistorySolid(copy, 0);
  ASSERT_NE(history, nullptr);
  EXPECT_STREQ(history->Name, "Bracket");
  EXPECT_EQ(history->Header.Member, 1) << "the history solid is owned";
}

// Every copy of a kernel surface takes its material assignment, recorded in
// the copy's undo step; solids carry theirs with the feature attributes.
TEST_F(CopyCommandsTest, SurfaceCopiesKeepTheirMaterial) {
  struct Carried {
    EntData *source, *result;
    short undo;
  };
  // Static because the hook below captures nothing and could not reach an ordinary local. It keeps
  // its contents between runs, hence the clear that follows.
  static std::vector<Carried> carried;
  carried.clear();
  SetCopyRenderProps([](EntData* source, EntData* result, short undo) { carried.push_back({source, result, undo}); });
  const struct {
    const char* name;
    void (*command)(EntData*);
  } cases[] = {{"duplicate", DuplicateInPlace}, {"copy with history", CopyWithHistory}, {"linked", MakeLinkedSurfaceCopy}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    carried.clear();
    EntData* source = Entity<ASurfClass>(EntKind::kKernelSurface);
    c.command(source);
    // The source was not selected beforehand, so the copy must be the only entry.
    ASSERT_EQ(gSelect->Count(), 1);
    EntData* copy = gSelect->SelList().back().Entity;
    ASSERT_EQ(carried.size(), 1u) << "the material goes with the copy";
    EXPECT_EQ(carried[0].source, source);
    EXPECT_EQ(carried[0].result, copy);
    EXPECT_EQ(carried[0].undo, 1) << "recorded in the copy's undo step";
    gSelect->DeselectAll(0);
  }
  // The hook is removed at the end so that copies in later tests are not recorded here.
  SetCopyRenderProps(nullptr);
}

TEST_F(CopyCommandsTest, LinkedCopiesFindTheirSourceAndBecomeIndependentInOneStep) {
  SolidClass* source = Solid("Shaft");
  MakeLinkedSolidCopy(source);
  ASSERT_EQ(gSelect->Count(), 1);
  EntData* linked = gSelect->SelList().front().Entity;
  EXPECT_EQ(linked->Header.SubType, kLinkedSolidSubtype);
  // The link leads from the copy to its source; asked of an ordinary solid, the same function
  // answers null.
  EXPECT_EQ(GetLinkedCopySource(linked), source);
  EXPECT_EQ(GetLinkedCopySource(source), nullptr);

  SelectLinkedSource(linked);
  EXPECT_TRUE(gSelect->Contains(source));
  EXPECT_TRUE(gSelect->Contains(linked)) << "the linked copy stays selected";

  // Making the copy independent replaces it: one entity is deleted and one is made, so the live
  // count must come out the same.
  const int live = LiveCount();
  MakeLinkedCopyIndependent(linked);
  EXPECT_TRUE(linked->Header.Deleted);
  EntData* independent = gSelect->SelList().back().Entity;
  EXPECT_NE(independent->Header.SubType, kLinkedSolidSubtype);
  EXPECT_EQ(independent->Header.Selected, 1);
  EXPECT_EQ(LiveCount(), live);
  // One Undo has to reverse both halves. If they were two steps, the linked copy and its
  // replacement would be live or deleted together.
  DoUndoCommand(0);
  EXPECT_FALSE(linked->Header.Deleted) << "Undo brings the linked copy back";
  EXPECT_TRUE(independent->Header.Deleted);

  MakeLinkedCopyIndependent(source);
  MakeLinkedSurfaceCopy(source);
  EXPECT_FALSE(source->Header.Deleted) << "commands of other kinds do nothing";
}

TEST_F(CopyCommandsTest, AFailedCopyLeavesTheDocumentAsItWas) {
  SolidClass* source = Solid("Hub");
  // A history solid that cannot be copied is linked to a good source. The copy of the tree
  // therefore gets part of the way before it fails, which is the case where something has to be
  // cleaned up.
  auto* history = new Uncopyable;
  history->Header.SetKind(EntKind::kSolid);
  gEntList->Append(history);
  LINK_AddLink(source, history, LINK_SOLID_HISTORY, 0, 0);
  std::vector<EntData*> made;
  EntData* top = nullptr;
  EXPECT_FALSE(CopyFeatureTree(source, &made, &top));
  EXPECT_TRUE(made.empty()) << "the copy made before the failure is deleted";
  EXPECT_EQ(top, nullptr);

  // The same failure through the command: neither an entity nor an undo group may remain, or the
  // user would get an Undo that does nothing.
  const auto groups = doc.undo.CountUndoGroups();
  const int live = LiveCount();
  CopyWithHistory(source);
  EXPECT_EQ(LiveCount(), live);
  EXPECT_EQ(doc.undo.CountUndoGroups(), groups);
}

}  // namespace
