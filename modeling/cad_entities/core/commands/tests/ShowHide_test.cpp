// The show/hide palette's commands on a small document: each command is one
// undo step, the faded display of hidden entities always ends, and parents
// are walked once.
#include <functional>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/commands/ShowHideCommands.h"
#include "cad_entities/core/commands/ShowHidePalette.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

class ShowHideTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    current_ = this;
    for (int i = 0; i < 4; ++i) {
      EntData* e = Entity(EntKind::kLine);
      e->SetColor(RGBColor{10, static_cast<std::uint8_t>(20 * i), 200});
      e_.push_back(e);
    }
    e_[1]->Header.Shown = 0;
    e_[2]->Header.Shown = 0;
    SetShowHidePicker([](const SelectRequest& request, bool) {
      ++current_->picks;
      if (!current_->pick) return false;
      return current_->pick(request);
    });
  }
  void TearDown() override {
    SetShowHidePicker(nullptr);
    SelectionCommandTest::TearDown();
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (const EntData* e : e_) out.push_back(e->Header.Shown);
    return out;
  }
  std::vector<RGBColor> Colors() const {
    std::vector<RGBColor> out;
    for (const EntData* e : e_) out.push_back(e->GetColor());
    return out;
  }
  // A picker that selects the given entities (as the user's picks would).
  static std::function<bool(const SelectRequest&)> Picks(std::vector<EntData*> picked) {
    return [picked](const SelectRequest&) {
      for (EntData* e : picked) gSelect->Select(e, 0, 1, 0);
      return !picked.empty();
    };
  }

  std::vector<EntData*> e_;
  std::function<bool(const SelectRequest&)> pick;
  int picks = 0;
  static inline ShowHideTest* current_ = nullptr;
};

TEST_F(ShowHideTest, EachCommandIsOneUndoStep) {
  struct Case {
    const char* name;
    void (*command)();
    std::vector<int> preselect;  // indices selected before the command
    std::vector<int> picked;     // indices the user picks
    std::vector<int> after;
  };
  const Case cases[] = {
      {"hide pre-selected", HideCommand, {0}, {}, {0, 0, 0, 1}},
      {"hide picked", HideCommand, {}, {3}, {1, 0, 0, 0}},
      {"show picked", ShowCommand, {}, {1}, {1, 1, 0, 1}},
      {"show all", ShowAllCommand, {}, {}, {1, 1, 1, 1}},
      {"invert", InvertShownCommand, {}, {}, {0, 1, 1, 0}},
      {"show only", ShowOnlyCommand, {}, {0}, {1, 0, 0, 0}},
  };
  const std::vector<int> before = Shown();
  const std::vector<RGBColor> colors = Colors();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gSelect->DeselectAll(0);
    for (int i : c.preselect) gSelect->Select(e_[i], 0, 1, 0);
    std::vector<EntData*> picked;
    for (int i : c.picked) picked.push_back(e_[i]);
    pick = Picks(picked);
    const int groups = doc.undo.CountUndoGroups();
    c.command();
    EXPECT_EQ(Shown(), c.after);
    EXPECT_EQ(Colors(), colors);
    EXPECT_EQ(doc.undo.CountUndoGroups(), groups + 1);
    doc.undo.PerformUndo(0);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(doc.undo.CountUndoGroups(), groups);
  }
}

TEST_F(ShowHideTest, ShowWithoutHiddenEntitiesOnlySaysSo) {
  e_[1]->Header.Shown = 1;
  e_[2]->Header.Shown = 1;
  gSelect->Select(e_[0], 0, 1, 0);
  ShowCommand();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, LanguageText(4551));
  EXPECT_EQ(asked[0].title, LanguageText(4552));
  EXPECT_EQ(gSelect->Count(), 0);
  EXPECT_EQ(picks, 0);
  EXPECT_TRUE(doc.undo.IsUndoEmpty());
}

// However the pick ends, the hidden entities go back to hidden in their own
// colours, and nothing is recorded when nothing was shown.
TEST_F(ShowHideTest, ShowEndsTheFadedDisplayOnEveryExit) {
  const std::vector<RGBColor> colors = Colors();
  const std::vector<int> before = Shown();
  for (const bool interrupt : {false, true}) {
    SCOPED_TRACE(interrupt ? "interrupted" : "nothing picked");
    pick = [&](const SelectRequest& request) {
      EXPECT_TRUE(request.AllowHidden);
      // While picking, the hidden ones are on show, faded.
      EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1, 1}));
      EXPECT_EQ(e_[1]->GetColor(), FadedColor(colors[1], RGBColor{255, 255, 255}));
      if (interrupt) ToolChanged = 1;
      return false;
    };
    ShowCommand();
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Colors(), colors);
    EXPECT_TRUE(doc.undo.IsUndoEmpty());
    ToolChanged = 0;
  }
  // A Shift-pick of the entity just shown keeps the display for another
  // pick; releasing Shift there still ends it.
  int pass = 0;
  pick = [&](const SelectRequest&) {
    ++pass;
    context_.ShiftDownTime = 1;
    gSelect->Select(e_[1], 0, 1, 0);
    if (pass == 2) ToolChanged = 1;
    return true;
  };
  ShowCommand();
  context_.ShiftDownTime = 0;
  EXPECT_EQ(pass, 2);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 0, 1}));
  EXPECT_EQ(Colors(), colors);
}

TEST_F(ShowHideTest, FadedColorIsAFifthFromTheBackground) {
  struct Case {
    RGBColor color, background, faded;
  };
  const Case cases[] = {
      {{0, 0, 0}, {255, 255, 255}, {204, 204, 204}},
      {{255, 100, 0}, {0, 0, 0}, {51, 20, 0}},
      {{100, 255, 7}, {255, 255, 10}, {224, 255, 10}},
  };
  for (const Case& c : cases) EXPECT_EQ(FadedColor(c.color, c.background), c.faded);
}

// Show Only with nothing else to hide opens no group, so it cannot close
// (or drop) the group of an earlier command.
TEST_F(ShowHideTest, ShowOnlyLeavesEarlierGroupsAlone) {
  gSelect->Select(e_[0], 0, 1, 0);
  HideCommand();
  ASSERT_EQ(doc.undo.CountUndoGroups(), 1);
  gSelect->Select(e_[3], 0, 1, 0);
  pick = Picks({e_[3]});
  ShowOnlyCommand();
  EXPECT_EQ(doc.undo.CountUndoGroups(), 1);
  EXPECT_TRUE(e_[3]->Header.Selected);
  doc.undo.PerformUndo(0);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0, 1}));
}

TEST_F(ShowHideTest, InvertTwiceRestoresAndSkipsHiddenLayersAndMembers) {
  EntData* member = Entity(EntKind::kLine);
  member->Header.Member = 1;
  member->Header.Shown = 0;
  const LayerId off = gLayers->CreateLayer("Off", 0, false);
  gLayers->SetLayerShown(off, false);
  EntData* onHiddenLayer = Entity(EntKind::kLine);
  onHiddenLayer->Header.LayerId = static_cast<std::int16_t>(off);
  const std::vector<int> before = Shown();
  InvertShownCommand();
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(member->Header.Shown, 0);
  EXPECT_EQ(onHiddenLayer->Header.Shown, 1);
  InvertShownCommand();
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(member->Header.Shown, 0);
  EXPECT_EQ(doc.undo.CountUndoGroups(), 2);
}

// child -> p1, p2 -> root, and root -> child closes a cycle: every parent
// changes once and the picked entity itself stays.
TEST_F(ShowHideTest, ParentWalksVisitEachEntityOnce) {
  EntData* child = e_[0];
  EntData* p1 = e_[3];
  EntData* p2 = Entity(EntKind::kLine);
  EntData* root = Entity(EntKind::kLine);
  LINK_AddLink(p1, child, LINK_COPY, 0, 0);
  LINK_AddLink(p2, child, LINK_COPY, 0, 0);
  LINK_AddLink(root, p1, LINK_COPY, 0, 0);
  LINK_AddLink(root, p2, LINK_COPY, 0, 0);
  LINK_AddLink(child, root, LINK_COPY, 0, 0);
  pick = Picks({child});
  HideParentsCommand();
  EXPECT_TRUE(child->Header.Shown);
  for (EntData* p : {p1, p2, root}) EXPECT_FALSE(p->Header.Shown);
  ASSERT_NE(doc.undo.TopUndoCmd(), nullptr);
  EXPECT_EQ(doc.undo.TopUndoCmd()->CountActions(), 3);
  EXPECT_EQ(gSelect->Count(), 0);
  ShowParentsCommand();
  for (EntData* p : {p1, p2, root}) EXPECT_TRUE(p->Header.Shown);
  EXPECT_EQ(doc.undo.TopUndoCmd()->CountActions(), 3);
  doc.undo.PerformUndo(0);
  for (EntData* p : {p1, p2, root}) EXPECT_FALSE(p->Header.Shown);
}

}  // namespace
