// The Edit menu's selection items: select all under the request in force
// (only while a selection tool runs), the connected curves, and a chain of
// drawn lines completed by the menu and then undone and redone.
#include <string>
#include <vector>

#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/commands/SelectionHooks.h"
#include "cad_entities/core/commands/tests/selection_command_fixture.h"
#include "cad_entities/curves/LineClass.h"

namespace {

using zoltest::SelectionCommandTest;

constexpr short kSelectAllItem = 4;
constexpr short kConnectedCurvesItem = 5;

class SelectionEditItemsTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    gCurrentRequest = SelectRequest{};
    savedDraw_ = GetSelectionDrawHooks();
    SelectionDrawHooks draw;
    draw.statusMessage = [](short type, int id) { shown.push_back(std::to_string(type) + " " + std::to_string(id)); };
    SetSelectionDrawHooks(draw);
    shown.clear();
  }
  void TearDown() override {
    SetSelectionDrawHooks(savedDraw_);
    SelectionCommandTest::TearDown();
  }
  // A line drawn as a user action of its own: created in one undo group.
  LineClass* DrawLine(const Pt3D& a, const Pt3D& b) {
    const Pt3D pts[2] = {a, b};
    doc.undo.BeginGroup("Line", 1);
    LineClass* line = CreateLineEntity(pts, 2);
    line->UndoAction(3, 0);
    doc.undo.CloseGroup();
    return line;
  }
  // The live entities' points, in list order.
  static std::string Model() {
    std::string out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      const EntData* x = e->GetEnt();
      if (x->Header.Deleted) continue;
      out += "[";
      for (int i = 0; i < x->NumDefPts; ++i)
        out += std::to_string(x->Pts[i].x) + "," + std::to_string(x->Pts[i].y) + ";";
      out += "]";
    }
    return out;
  }
  static inline std::vector<std::string> shown;
  SelectionDrawHooks savedDraw_;
};

TEST_F(SelectionEditItemsTest, SelectAllTakesWhatTheRequestAllowsWhileASelectionToolRuns) {
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  EntData* circle = Line({0, 1, 0}, {1, 1, 0}, EntKind::kCircle);
  EntData* hidden = Line({0, 2, 0}, {1, 2, 0});
  hidden->Header.Shown = 0;
  SetPickFilter(gCurrentRequest.KindFilter, EntKind::kLine, kFilterOnly);

  gSelect->SelectActive = 0;
  ASSERT_TRUE(RunSelectionEditItem(kSelectAllItem));
  EXPECT_EQ(gSelect->Count(), 0) << "no selection tool runs";
  EXPECT_EQ(shown, (std::vector<std::string>{"4 911", "5 0"}));

  gSelect->SelectActive = 1;
  ASSERT_TRUE(RunSelectionEditItem(kSelectAllItem));
  ASSERT_EQ(gSelect->Count(), 1);
  EXPECT_EQ(gSelect->SelList()[0].Entity, a);
  EXPECT_EQ(circle->Header.Selected, 0) << "the request in force refuses circles";
  EXPECT_EQ(hidden->Header.Selected, 0);
}

TEST_F(SelectionEditItemsTest, ConnectedCurvesAddTheChainOfTheSelectedCurve) {
  const Pt3D p0{0, 0, 0}, p1{2, 0, 0}, p2{2, 2, 0}, p3{4, 2, 0};
  LineClass* a = DrawLine(p0, p1);
  LineClass* b = DrawLine(p1, p2);
  LineClass* c = DrawLine(p2, p3);
  LineClass* apart = DrawLine({4, 2.00001, 0}, {6, 2, 0});
  Select({c});
  ASSERT_TRUE(RunSelectionEditItem(kConnectedCurvesItem));
  std::vector<EntData*> got;
  for (const PickRecord& r : gSelect->SelList()) got.push_back(r.Entity);
  EXPECT_EQ(got, (std::vector<EntData*>{c, b, a}));
  EXPECT_EQ(apart->Header.Selected, 0);
}

// Drawn as a new user would: three lines end to end, one selected, the
// others added by the menu; each undo and redo gives back the model of the
// step before or after it.
TEST_F(SelectionEditItemsTest, AChainSelectedByTheMenuSurvivesUndoAndRedo) {
  std::vector<std::string> states{Model()};
  LineClass* first = DrawLine({0, 0, 0}, {3, 0, 0});
  states.push_back(Model());
  DrawLine({3, 0, 0}, {3, 4, 0});
  states.push_back(Model());
  DrawLine({3, 4, 0}, {0, 0, 0});
  states.push_back(Model());
  Select({first});
  ASSERT_TRUE(RunSelectionEditItem(kConnectedCurvesItem));
  EXPECT_EQ(gSelect->Count(), 3);
  EXPECT_EQ(CountSelected(1), 3);
  EXPECT_EQ(Model(), states[3]) << "selecting changes no entity";

  for (int step = 2; step >= 0; --step) {
    DoUndoCommand(0);
    EXPECT_EQ(Model(), states[static_cast<std::size_t>(step)]) << "undo to " << step;
  }
  for (int step = 1; step <= 3; ++step) {
    DoRedoCommand(0);
    EXPECT_EQ(Model(), states[static_cast<std::size_t>(step)]) << "redo to " << step;
  }
  gSelect->DeselectAll(0);
  Select({first});
  RunSelectionEditItem(kConnectedCurvesItem);
  EXPECT_EQ(gSelect->Count(), 3) << "the lines given back by redo join the chain again";
}

}  // namespace
