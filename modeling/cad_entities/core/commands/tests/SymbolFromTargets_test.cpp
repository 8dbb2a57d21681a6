// A symbol definition made from the targets of a context menu.
#include "cad_entities/core/commands/SymbolFromTargets.h"

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/LinkMgr.h"
#include "dialogs/SymbolManagerDlg.h"
#include "drafting/SymbolClass.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

// The dialog is replaced by a counting stub, so a test can tell from the count alone whether the
// command got as far as opening it.
class SymbolFromTargetsTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    runs = 0;
    // A lambda without captures cannot hold the fixture, so the count is a static member; it
    // outlives each test and has to be zeroed first.
    SetSymbolManagerDlgRunner([] {
      ++runs;
      return short{1};
    });
  }
  void TearDown() override {
    SetSymbolManagerDlgRunner(nullptr);
    SelectionCommandTest::TearDown();
  }
  // The walk takes a plain callback, so the vector travels through the void pointer. Returning 1
  // keeps the walk going, as the two members found below show.
  static std::vector<EntData*> Members(EntData* definition) {
    std::vector<EntData*> out;
    LINK_ForEachPLink(definition, LINK_SYMBOL, [](EntData* m, void* data) -> short {
      static_cast<std::vector<EntData*>*>(data)->push_back(m);
      return 1;
    }, &out);
    return out;
  }
  static inline int runs = 0;
};

TEST_F(SymbolFromTargetsTest, CopiesOfTheTargetsBecomeOwnedMembersAndTheLayersComeBack) {
  const LayerId construction = static_cast<LayerId>(GetSymbolConLayer());
  const LayerId user = gLayers->CreateLayer("Parts", kRootLayer, false);
  // The two layers get opposite states, this one hidden and the construction layer shown, so a
  // command that left either one switched would be caught at the end.
  gLayers->SetLayerShown(user, false);
  const LayerId current = gLayers->CurrentLayerId();
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  EntData* b = Line({0, 0, 0}, {0, 1, 0});
  // The user's own entity on the construction layer is no part of the symbol.
  EntData* own = Line({5, 5, 0}, {6, 6, 0});
  own->Header.LayerId = static_cast<short>(construction);
  gLayers->SetLayerShown(construction, true);
  // Whatever the clipboard held before stays there.
  EntListClass& clipboard = *globals->Clipboard;
  auto* held = new EntData;
  held->Header.SetKind(EntKind::kLine);
  clipboard.Append(held);
  Select({a, b});

  ASSERT_TRUE(MakeSymbolFromTargets());
  EXPECT_EQ(runs, 1) << "the Symbol Manager opens";
  EntData* definition = nullptr;
  for (EntData* e : Order())
    if (e->Header.Kind == EntKind::kSymbol) definition = e;
  ASSERT_NE(definition, nullptr);
  const auto members = Members(definition);
  ASSERT_EQ(members.size(), 2u);
  // Members must be copies, stored on the symbol layer and invisible; finding a or b here would
  // mean the originals had been swallowed.
  for (EntData* m : members) {
    EXPECT_NE(m, a);
    EXPECT_NE(m, b);
    EXPECT_EQ(m->Header.LayerId, kSymbolStoreLayer);
    EXPECT_EQ(m->Header.Member, 1);
    EXPECT_FALSE(m->IsVisible());
  }
  EXPECT_EQ(definition->Header.LayerId, kSymbolStoreLayer);
  EXPECT_EQ(own->Header.LayerId, construction);
  EXPECT_EQ(own->Header.Member, 0);
  EXPECT_TRUE(a->IsVisible() && b->IsVisible()) << "the targets stay as they are";
  EXPECT_EQ(gLayers->CurrentLayerId(), current);
  EXPECT_FALSE(gLayers->IsLayerShown(user));
  EXPECT_TRUE(gLayers->IsLayerShown(construction));
  // The held entity must be first and have no successor, so the copies may not stay behind on the
  // clipboard either.
  EXPECT_EQ(clipboard.FirstEntity(), held);
  EXPECT_EQ(clipboard.Head()->Next(), nullptr);
  SetSymbolManagerDlgRunner(nullptr);
}

TEST_F(SymbolFromTargetsTest, WithoutAListNothingIsMade) {
  gEntList = nullptr;
  EXPECT_FALSE(MakeSymbolFromTargets());
  EXPECT_EQ(runs, 0);
  // The list pointer was nulled by hand, so the document is made current again before the fixture
  // tears down.
  doc.MakeCurrent();
}

}  // namespace
