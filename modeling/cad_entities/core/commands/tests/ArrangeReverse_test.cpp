/*
 * Checks the arrange and reverse commands on small documents built through the shared selection
 * fixture. The arrange tests compare the entity list's order before and after a command, and the
 * reverse test looks at curve points and at undo and redo.
 */
#include "cad_entities/core/commands/ArrangeSelection.h"
#include "cad_entities/core/commands/ReverseSelection.h"
#include "selection_command_fixture.h"
#include "ui/commands/Palettes.h"

namespace {

using zoltest::SelectionCommandTest;
using zoltest::TwoPointCurve;

class ArrangeTest : public SelectionCommandTest {};

TEST_F(ArrangeTest, TheFourMovesOnAListOfFour) {
  struct Case {
    short mode;
    std::vector<int> selected;  // indices into A B C D
    std::vector<int> expected;
  };
  // The order is head to tail. In the row selecting B and D for the back, B moves first, giving B
  // A C D, and then D, giving D B A C, which is 3, 1, 0, 2.
  const Case cases[] = {
      {kArrangeToBack, {0}, {0, 1, 2, 3}},         // already at the head
      {kArrangeForward, {3}, {0, 1, 2, 3}},        // the tail stays
      {kArrangeBackward, {0}, {0, 1, 2, 3}},       // the head stays
      {kArrangeForward, {1, 2, 3}, {0, 2, 1, 3}},  // only the first selected moves
      {kArrangeBackward, {1, 2}, {1, 0, 2, 3}},
      {kArrangeToBack, {1, 3}, {3, 1, 0, 2}},      // B then D: D ends at the head
      {kArrangeToFront, {0, 2}, {1, 3, 0, 2}},     // at the tail in their order
      {kArrangeForward, {2}, {0, 1, 3, 2}},        // into the tail
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " case " << (&c - cases));
    // Each case starts from a new list of four, so no order or selection carries over.
    doc.list.Clear(true);
    std::vector<EntData*> e;
    for (int i = 0; i < 4; ++i) e.push_back(Line({double(i), 0, 0}, {double(i), 1, 0}));
    for (const int i : c.selected) e[static_cast<std::size_t>(i)]->Header.Selected = 1;
    ArrangeCommand(c.mode);
    std::vector<EntData*> want;
    for (const int i : c.expected) want.push_back(e[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Order(), want);
    EXPECT_EQ(doc.list.FirstEntity(), want.front());
    EXPECT_EQ(doc.list.LastEntity(), want.back()) << "the tail follows";
    // Walks from the tail and inserts at the front, so correct Prev links give the same order as
    // want.
    std::vector<EntData*> backwards;
    for (EntListElement* x = doc.list.Tail(); x; x = x->Prev()) backwards.insert(backwards.begin(), x->GetEnt());
    EXPECT_EQ(backwards, want) << "both link directions agree";
  }
}

TEST_F(ArrangeTest, NothingSelectedOnlyTellsTheUser) {
  EntData* a = Line({0, 0, 0}, {1, 0, 0});
  Line({0, 0, 0}, {1, 0, 0});
  ArrangeCommand(kArrangeToFront);
  // With two entities, a move of the first to the front end of the drawing order would show here.
  EXPECT_EQ(doc.list.FirstEntity(), a);
}

class ReverseTest : public SelectionCommandTest {};

TEST_F(ReverseTest, ALineSwapsItsPointsAndUndoRestoresThem) {
  auto* line = Line<TwoPointCurve>({0, 0, 0}, {5, 0, 0});
  auto* hidden = Line<TwoPointCurve>({0, 0, 0}, {5, 0, 0});
  hidden->Header.Shown = 0;
  // Has the same two points as the line, so its kind alone keeps it out.
  auto* point = Line<TwoPointCurve>({0, 0, 0}, {5, 0, 0}, EntKind::kPoint);
  EXPECT_EQ(ReverseSelection(), 0) << "nothing selected";
  EXPECT_TRUE(doc.undo.IsUndoEmpty());
  Select({line, hidden, point});
  EXPECT_EQ(ReverseSelection(), 1);
  EXPECT_EQ(line->Pts[0].x, 5.0);
  EXPECT_EQ(hidden->Pts[0].x, 0.0) << "hidden entities take no part";
  EXPECT_EQ(point->Pts[0].x, 0.0) << "a point is no curve";
  // One undo step takes back the whole command.
  DoUndoCommand(0);
  EXPECT_EQ(line->Pts[0].x, 0.0);
  DoRedoCommand(0);
  EXPECT_EQ(line->Pts[0].x, 5.0);
}

}  // namespace
