// The symbol placement tools driven by posted clicks in a drawing window of
// 10 pixels per unit (client (0, 300) is the model origin), and the symbol
// palette's commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/commands/SymbolEditMode.h"
#include "drafting/SymbolClass.h"
#include "drafting/tools/SymbolTools.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

class SymbolToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    gEntList->DeleteAll();
    asked.clear();
    SetMessageBoxDlgAnswerer([](const char* text, const char*, int) {
      asked.push_back(text ? text : "");
      return 1;
    });
    attached.clear();
    SetAttachToActiveViewHook([](EntData* e) { attached.push_back(e); });
  }
  void TearDown() override {
    EndSymbolEdit();
    ToolChanged = 0;
    SetAttachToActiveViewHook(nullptr);
    SetMessageBoxDlgAnswerer(nullptr);
    SymbolClass::SetDefinitionIndex(0);
    ToolInputTest::TearDown();
  }
  void ClickAt(double x, double y) {
    const int sx = static_cast<int>(x * 10), sy = static_cast<int>(300 - y * 10);
    Post(plat::WM_MOUSEMOVE, sx, sy);
    Click(sx, sy);
  }
  SymbolClass* Definition(const char* name) {
    SymbolClass* d = nullptr;
    EXPECT_TRUE(SymbolClass::NewDefinition(&d, {0, 0, 0}, name));
    d->Header.LayerId = kSymbolStoreLayer;
    d->Header.Member = 1;
    return d;
  }
  std::vector<SymbolClass*> Instances() const {
    std::vector<SymbolClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<SymbolClass*>(e->GetEnt()); s && s->IsInstance() && !s->Header.Deleted)
        out.push_back(s);
    return out;
  }
  static inline std::vector<std::string> asked;
  static inline std::vector<EntData*> attached;
};

TEST_F(SymbolToolTest, OneOrTwoPointsPlaceAnInstanceInTheActiveView) {
  struct Case {
    const char* what;
    short count;
    std::vector<Pt3D> clicks;
  } cases[] = {
      {"one point", 1, {{10, 10, 0}}},
      {"two points", 2, {{5, 5, 0}, {5, 12, 0}}},
  };
  SymbolClass* definition = Definition("Valve");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    attached.clear();
    const std::size_t before = Instances().size();
    const short groups = gUndo->CountUndoGroups();
    ForgetClicks();
    for (const Pt3D& p : c.clicks) ClickAt(p.x, p.y);
    PlaceSymbolTool(c.count);
    Drain();
    const std::vector<SymbolClass*> placed = Instances();
    ASSERT_EQ(placed.size(), before + 1);
    SymbolClass* instance = placed.back();
    SymbolClass* linked = nullptr;
    ASSERT_TRUE(instance->GetDefinition(&linked));
    EXPECT_EQ(linked, definition);
    ASSERT_EQ(instance->NumDefPts, c.count);
    EXPECT_NEAR(instance->Pts[c.count - 1].y, c.clicks.back().y, 0.05);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1) << "one undo step";
    // The tool hands it to the active drawing view, and so does the record
    // of its creation; attaching it twice leaves it attached once.
    ASSERT_FALSE(attached.empty());
    for (EntData* e : attached) EXPECT_EQ(e, instance) << "it goes into the active drawing view";
    EXPECT_TRUE(asked.empty());
  }
}

TEST_F(SymbolToolTest, WithoutADefinitionNothingIsPlaced) {
  ClickAt(10, 10);
  PlaceSymbolTool(1);
  Drain();
  EXPECT_TRUE(Instances().empty());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], LanguageText(695));
}

// While a definition is edited the last definition is placed; one that
// holds the edited one, however deeply, would hold itself.
TEST_F(SymbolToolTest, EditModeRefusesEveryDefinitionHoldingTheEditedOne) {
  struct Case {
    const char* what;
    bool nested;
    bool placed;
  } cases[] = {
      {"holds it through another", true, false},
      {"unrelated", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    asked.clear();
    SymbolClass* edited = Definition("Edited");
    SymbolClass* middle = Definition("Middle");
    const Pt3D at{0, 0, 0};
    SymbolClass* inner = SymbolClass::NewInstance(edited, 1, &at, 0, {1, 1, 1}, {});
    gEntList->Append(inner);
    LINK_AddLink(inner, middle, LINK_SYMBOL, 0, 3);
    SymbolClass* last = Definition("Last");
    if (c.nested) {
      SymbolClass* viaMiddle = SymbolClass::NewInstance(middle, 1, &at, 0, {1, 1, 1}, {});
      gEntList->Append(viaMiddle);
      LINK_AddLink(viaMiddle, last, LINK_SYMBOL, 0, 3);
    }
    ASSERT_TRUE(EditSymbolCommand(edited));
    const std::size_t before = Instances().size();
    ForgetClicks();
    ClickAt(10, 10);
    PlaceSymbolTool(1);
    Drain();
    EXPECT_EQ(Instances().size(), before + (c.placed ? 1 : 0));
    EXPECT_EQ(asked.size(), c.placed ? 0u : 1u);
    if (!c.placed && !asked.empty()) {
      EXPECT_EQ(asked[0], LanguageText(692));
    }
    EndSymbolEdit();
    ToolChanged = 0;
  }
}

TEST_F(SymbolToolTest, ThePalettesCommandsStartEditAndDelete) {
  SymbolPaletteDispatch(20);
  EXPECT_EQ(globals->SymbolEditMode, 1);
  EXPECT_EQ(ToolChanged, 1) << "the tool starts again in the mode";
  SymbolClass* made = EditedSymbolDefinition();
  ASSERT_NE(made, nullptr);
  EndSymbolEdit();
  ToolChanged = 0;
  SymbolClass::SetDefinitionIndex(0);
  SymbolPaletteDispatch(21);
  EXPECT_EQ(EditedSymbolDefinition(), made);
  EndSymbolEdit();
  ToolChanged = 0;
  SymbolPaletteDispatch(22);
  EXPECT_NE(made->Header.Deleted, 0) << "no instances: deleted without a question";
  EXPECT_TRUE(asked.empty());
}

}  // namespace
