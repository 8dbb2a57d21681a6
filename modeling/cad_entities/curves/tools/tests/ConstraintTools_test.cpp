// The sketch palette's constraint tools run on scripted picks in a sketch in
// sketch mode: what each makes from what was picked, what it refuses, the
// Offset field, and the palette's way back to its Sketch Mode item outside
// sketch mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/ConstraintTools.h"
#include "cad_entities/curves/tools/SketchPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

class ConstraintToolTest;
// The pick runner is a static function with no context argument, so it finds the running test's
// queue through this pointer. SetUp sets it and TearDown clears it, so a scripted pick must not
// run outside that span.
ConstraintToolTest* gRun = nullptr;

class ConstraintToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    gRun = this;
    // Created only when no selection set exists yet. ownSelect stays null otherwise, so TearDown
    // deletes what this fixture made and leaves a set it found alone.
    if (!gSelect) gSelect = ownSelect = new SelectSet;
    if (!DataEntryBarExists()) CreateDataEntryBar(), ownBar = true;
    gEntList->DeleteAll();
    gUndo->ClearAll();
    SetConstraintPickRunners(ScriptedPick, nullptr);
    // Answers each box with 1 and keeps its text in order, so a test can check both the wording
    // and how often a refusal came.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    // A sketch in sketch mode, built by hand.
    sketch = new EntData;
    sketch->Header.SetKind(EntKind::kSolid);
    sketch->Header.SubType = kSolidSubtypeSketchSolid;
    gEntList->Append(sketch);
    CurrentSketchState().SketchMode = 1;
    CurrentSketchState().CurrentSketch = sketch;
  }
  // The sketch state is a global that points at an entity in the list, so it is cleared before
  // DeleteAll; likewise the selection lets go of its records before their entities go.
  void TearDown() override {
    CurrentSketchState().SketchMode = 0;
    CurrentSketchState().CurrentSketch = nullptr;
    delete CurrentSketchState().SketchPalette;
    // Nulled after the delete so the next test does not find a pointer to a destroyed palette.
    CurrentSketchState().SketchPalette = nullptr;
    SetConstraintPickRunners(nullptr, nullptr);
    SetMessageBoxDlgAnswerer(nullptr);
    if (gSelect) gSelect->DeselectAll(0);
    gEntList->DeleteAll();
    gUndo->ClearAll();
    ToolChanged = 0;
    gRun = nullptr;
    if (ownSelect) delete ownSelect, gSelect = nullptr;
    if (ownBar) DestroyDataEntryBar();
    ToolInputTest::TearDown();
  }

  // Each pick selects the next scripted step; none left ends the tool.
  static bool ScriptedPick(const SelectRequest&) {
    // An empty queue raises ToolChanged as well as returning false, which is how a tool that keeps
    // asking for picks comes to an end.
    if (gRun->steps.empty()) {
      ToolChanged = 1;
      return false;
    }
    // A step may hold several records. They all enter the selection before the runner returns, so
    // the tool sees them as one pick.
    for (const PickRecord& r : gRun->steps.front()) gSelect->AddRecord(r, 1, 1);
    gRun->steps.pop_front();
    return true;
  }
  static PickRecord At(EntData* entity, const Pt3D& point = {}) {
    PickRecord r;
    r.Entity = entity;
    r.Kind = 3;
    r.Hits[0] = 0;
    r.HitCount = 1;
    r.HitPoints[0] = point;
    return r;
  }
  void Step(std::vector<PickRecord> picks) { steps.push_back(std::move(picks)); }
  void Run(void (*tool)()) {
    // The previous run ended with ToolChanged at 1 from the empty queue; left set, it would carry
    // over into this tool.
    ToolChanged = 0;
    tool();
    ToolChanged = 0;
  }

  // Being in the entity list does not tie a curve to the sketch; the LINK_SKETCH reference does.
  // The same pointer is returned so the builders below can chain.
  EntData* Member(EntData* e) {
    gEntList->Append(e);
    LINK_AddLink(e, sketch, LINK_SKETCH, 0, LinkFlag::kReference);
    return e;
  }
  EntData* Line(const Pt3D& a, const Pt3D& b) { return Member(LineClass::ConstructFromTwoPoints(a, b)); }
  EntData* Circle(const Pt3D& centre, double r) { return Member(CircleClass::ConstructCenterRadiusXY(centre, r)); }

  // Results come in list order. Entities flagged Deleted are passed over, because they can still
  // be in the list.
  std::vector<DCMClass*> Constraints() const {
    std::vector<DCMClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* c = dynamic_cast<DCMClass*>(e->GetEnt()); c && !c->Header.Deleted) out.push_back(c);
    return out;
  }
  static std::vector<EntData*> Sources(EntData* c) {
    std::vector<EntData*> out;
    // Link sources count from 1 and a null marks the end. Their order is kept, since the tests
    // compare it.
    for (int n = 1; EntData* s = LinkSource(c, LINK_CONSTRAINTS, n); ++n) out.push_back(s);
    return out;
  }

  EntData* sketch = nullptr;
  SelectSet* ownSelect = nullptr;
  bool ownBar = false;
  std::deque<std::vector<PickRecord>> steps;
  std::vector<std::string> boxes;
};

// Value tells what is held: 1 the end, 0 the start, -1 the whole curve. At 10 pixels a unit the
// aperture reaches 1.2 units: (9.8, 0.1) lies about 0.22 from the end and counts as near, while
// (5, 0) is 5 units from both ends. On the 0.5 long line both ends are 0.25 away.
TEST_F(ConstraintToolTest, FixedHoldsTheEndPickedNearOrTheWholeCurve) {
  // The view shows 10 pixels a unit; the pick aperture is 12 pixels.
  const struct {
    const char* name;
    Pt3D from, to, pick;
    double value;
  } cases[] = {
      {"near the end", {0, 0, 0}, {10, 0, 0}, {9.8, 0.1, 0}, 1.0},
      {"near the start", {0, 0, 0}, {10, 0, 0}, {0.3, 0, 0}, 0.0},
      {"in the middle", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, -1.0},
      {"a short line near both: the end wins", {0, 0, 0}, {0.5, 0, 0}, {0.25, 0, 0}, 1.0},
  };
  for (const auto& c : cases) {
    EntData* line = Line(c.from, c.to);
    Step({At(line, c.pick)});
    Step({At(line, c.pick)});
    Run(FixedTool);
    std::vector<DCMClass*> made = Constraints();
    ASSERT_EQ(made.size(), 1u) << c.name << ": a second fix of the same curve is refused";
    EXPECT_EQ(made[0]->ConstraintCode, ConstraintCode::kFixed) << c.name;
    EXPECT_EQ(made[0]->Value, c.value) << c.name;
    EXPECT_EQ(Sources(made[0]), std::vector<EntData*>{line}) << c.name;
    // Flagged so that the next case counts only its own constraint.
    made[0]->Header.Deleted = 1;
  }
}

TEST_F(ConstraintToolTest, HorizontalTwiceMakesOneConstraintAlongTheWorkPlane) {
  // The line climbs 0.5 over its length of 10, so the expected direction (1, 0) cannot have come
  // from the line itself.
  EntData* line = Line({0, 0, 0}, {10, 0.5, 0});
  Step({At(line)});
  Step({At(line)});
  Run(HorizontalTool);
  const std::vector<DCMClass*> made = Constraints();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->ConstraintCode, ConstraintCode::kHorizontal);
  EXPECT_EQ(made[0]->DcmPoint.x, 1.0);
  EXPECT_EQ(made[0]->DcmPoint.y, 0.0);
  gUndo->PerformUndo(0);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Constraints().empty()) << "the constraint goes with its tool's undo group";
}

TEST_F(ConstraintToolTest, EqualTiesEachPickToTheReferenceByLengthOrRadius) {
  EntData* line = Line({0, 0, 0}, {4, 0, 0});
  EntData* arc = Circle({10, 0, 0}, 2);
  EntData* reference = Circle({20, 0, 0}, 3);
  // The reference is also among the three curves of the first step. Two constraints, not three,
  // show that it is not tied to itself.
  Step({At(line), At(arc), At(reference)});
  Step({At(reference)});
  Run(EqualTool);
  std::vector<std::int16_t> codes;
  for (DCMClass* c : Constraints()) {
    codes.push_back(c->ConstraintCode);
    EXPECT_EQ(Sources(c).back(), reference);
  }
  // The picked curve decides the code, not the reference: the line gets equal length although the
  // reference is a circle.
  EXPECT_EQ(codes, (std::vector<std::int16_t>{ConstraintCode::kEqualLength, ConstraintCode::kEqualRadius}));
}

TEST_F(ConstraintToolTest, SymmetricNeedsTwoGeometriesOfOneShape) {
  EntData* axis = Line({0, -5, 0}, {0, 5, 0});
  EntData* left = Line({-3, 0, 0}, {-1, 2, 0});
  EntData* round = Circle({2, 1, 0}, 1);
  EntData* right = Line({3, 0, 0}, {1, 2, 0});
  // Two rounds in one run: axis, line and circle are refused with a box, then axis, line and line
  // succeed. The refusal therefore must not end the tool.
  Step({At(axis)});
  Step({At(left)});
  Step({At(round)});
  Step({At(axis)});
  Step({At(left)});
  Step({At(right)});
  Run(SymmetricTool);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], LanguageText(4846));
  const std::vector<DCMClass*> made = Constraints();
  ASSERT_EQ(made.size(), 1u) << "only the pair of lines";
  EXPECT_EQ(made[0]->ConstraintCode, ConstraintCode::kSymmetric);
  EXPECT_EQ(Sources(made[0]), (std::vector<EntData*>{axis, left, right}));
  EXPECT_EQ(axis->Header.Pen.GetWidth(), 1.0f);
}

TEST_F(ConstraintToolTest, TheOffsetFieldTakesOnlyAWholeNumberAndMarksTheSketch) {
  EntData* a = Line({0, 0, 0}, {10, 0, 0});
  EntData* b = Line({0, 1, 0}, {10, 1, 0});
  // Set before the run because the new constraint takes its Value from here.
  OffsetDefault() = 0.25;
  Step({At(a)});
  Step({At(b)});
  Run(OffsetTool);
  std::vector<DCMClass*> made = Constraints();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Value, 0.25);
  // Binds the constraint to the entry bar; the handler is given no entity, only texts.
  DataEntryBar_Update(made[0]);
  // The cases share one constraint and run in order, so a refused text must leave the value before
  // it. "5,5" and "5mm" both begin with a readable 5 and must still leave 0.25; surrounding blanks
  // and an exponent are accepted.
  const struct {
    const char* text;
    double value;
    bool sketchOutOfDate;
  } cases[] = {{"5,5", 0.25, false}, {"5mm", 0.25, false}, {"", 0.25, false}, {"1.5", 1.5, true},
               {" 2e0 ", 2.0, true}};
  for (const auto& c : cases) {
    // Cleared each round, or the mark from an accepted value would show up in the next case.
    sketch->Header.SetOutOfDate(0);
    DataEntryTexts texts{};
    std::snprintf(texts[0], kDataEntryTextSize, "%s", c.text);
    OffsetValueHandler(texts, nullptr, 0, 0);
    EXPECT_EQ(made[0]->Value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(OffsetDefault(), c.value) << '"' << c.text << '"';
    EXPECT_EQ(sketch->Header.OutOfDate != 0, c.sketchOutOfDate) << '"' << c.text << '"';
  }
}

TEST_F(ConstraintToolTest, OutsideSketchModeTheToolsFallBackToSketchMode) {
  ShowSketchPalette(true);
  PopUpClass* palette = SketchPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->GetNumItems(), kSketchPaletteItems);
  EXPECT_EQ(palette->GetCommandName(14), "Offset");
  CurrentSketchState().SketchMode = 0;
  FillSketchPalette(false);
  EXPECT_EQ(palette->GetNumItems(), kSketchPaletteItemsOutside);
  EntData* line = Line({0, 0, 0}, {10, 0, 0});
  // A pick is ready, so a constraint tool that did run would have something to work on; the empty
  // constraint list at the end is then a real check.
  Step({At(line)});
  int sketchModeRuns = 0;
  // The hook is a lambda without captures and reaches the local counter through this static. The
  // pointer is good only during this test, which is why the hooks are reset after the loop.
  static int* runs = nullptr;
  runs = &sketchModeRuns;
  SetSketchPaletteHooks({[] {
                           ++*runs;
                           // Ends the palette loop once the Sketch Mode item has run.
                           ToolChanged = 1;
                         },
                         nullptr});
  globals->CommandGroup = 100;
  FillSketchPalette(true);
  // Starts on a constraint item while SketchMode is 0. The loop should show text 5008, move the
  // selection to item 0 and run its hook once.
  palette->Selection = 3;
  ToolChanged = 0;
  SketchPaletteLoop();
  ToolChanged = 0;
  SetSketchPaletteHooks({});
  EXPECT_EQ(palette->Selection, 0);
  EXPECT_EQ(sketchModeRuns, 1);
  EXPECT_TRUE(Constraints().empty());
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0], LanguageText(5008));
}

}  // namespace
