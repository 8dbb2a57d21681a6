// The connected, parallel and construction axis line tools on scripted input
// in a drawing window of 10 pixels per unit (client (0, 300) is the model
// origin): what each adds, one undo group per addition, and nothing left
// behind by input that makes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/AxisLines.h"
#include "cad_entities/curves/tools/ConnectedLines.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "cad_entities/curves/tools/ParallelLines.h"
#include "misc/DataEntryBar.h"
#include "plat/test.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// The checks are non-fatal, so one bad point reports each wrong coordinate and the test goes on to
// its later checks.
void ExpectPoint(const Pt3D& got, const Pt3D& want, double tolerance = 1e-6) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// Model to client pixels: ten per unit, with y turned over because client y grows downwards. (13,
// 14) becomes (130, 160). Rounding instead of cutting off keeps a product that falls just short of
// a whole number on its pixel.
int ClientX(const Pt3D& p) { return static_cast<int>(std::lround(p.x * 10)); }
int ClientY(const Pt3D& p) { return static_cast<int>(std::lround(300 - p.y * 10)); }

class LinePaletteToolTest : public ToolInputTest {
 protected:
  // The tools keep their state in globals that outlive a test, so each test starts by setting
  // them. The arc radius of 1.0 is what the typed diameter test later reads in the bar as 2.0.
  void SetUp() override {
    ToolInputTest::SetUp();
    CreateDataEntryBar();
    gLastLine.Clear();
    gArcMode = -2;
    gArcRadius = 1.0;
    gParallelDistance = 1.0;
    gParallelSource.Clear();
  }
  // The handler, the bar's contents and the remembered lines are let go while the bar still
  // exists; the base fixture is torn down last.
  void TearDown() override {
    globals->SetControlKeyHook(nullptr);
    globals->CtrlDownTime = 0;
    DataEntryBar_SetHandler(nullptr, 1);
    DataEntryBar_Clear();
    gLastLine.Clear();
    gParallelSource.Clear();
    DestroyDataEntryBar();
    // The assistant forgets what these inputs taught it.
    gSCData->ClearFeedback(2);
    gSCData->SetReferencePoint(nullptr, 0);
    gSCData->SetRecentPoints(nullptr, 0);
    gSCData->ResetSnap();
    ToolInputTest::TearDown();
  }
  // The pointer comes to the point, then clicks. A chain's input starts by
  // waiting for the buttons to be up, which takes one event, as does the
  // first segment's end: the moves give them events that are not clicks.
  // Ctrl, when asked, goes down just before the click.
  void ClickAt(const Pt3D& p, bool ctrl = false) {
    // The first move stops one pixel to the right, so the second still changes the position and
    // ends exactly on the click point.
    Post(plat::WM_MOUSEMOVE, ClientX(p) + 1, ClientY(p));
    Post(plat::WM_MOUSEMOVE, ClientX(p), ClientY(p));
    // Ctrl stays down after the click. The test that asked for it lets it go with KeyUp once the
    // tool has returned.
    if (ctrl) plat::test::Key(wnd, plat::VK_CONTROL, "");
    Click(ClientX(p), ClientY(p));
  }
  // Entities flagged as deleted may still sit in the list, so they are skipped here. List order is
  // kept, and tests rely on it: back() is the entity nearest the end, and an axis line is expected
  // at index 0.
  std::vector<EntData*> Live() const {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* d = e->GetEnt(); d && !d->Header.Deleted) out.push_back(d);
    return out;
  }
  // Pins the number of groups from both sides: too few fail the check inside the loop, too many
  // fail the one after it. The final check also demands an empty drawing, so it does not suit
  // tests that put entities in the list through AddLine.
  void UndoAll(std::size_t groups) {
    for (std::size_t i = 0; i < groups; ++i) {
      ASSERT_FALSE(gUndo->IsUndoEmpty()) << "group " << i;
      gUndo->PerformUndo(0);
    }
    EXPECT_TRUE(gUndo->IsUndoEmpty()) << "one group per addition";
    EXPECT_TRUE(Live().empty());
  }
  // Appends straight to the list without opening an undo group, so a test can still expect an
  // empty undo stack when the tool makes nothing. The list holds the line from then on; callers
  // must not delete it.
  static LineClass* AddLine(const Pt3D& a, const Pt3D& b) {
    const Pt3D points[2] = {a, b};
    LineClass* line = LineClass::ConstructEmpty();
    line->AssignPoints(points, 2);
    line->Regenerate();
    gEntList->Append(line);
    return line;
  }
  // Setting the text alone changes nothing in the drawing; the commit hands it to the handler the
  // bar has at that moment. Field 0 is the distance or the diameter, depending on which setup ran.
  void Type(const char* text) {
    DataEntryBar_SetFieldText(0, text);
    DataEntryBar_Commit(0);
  }
};

// A chain of clicks, Ctrl going down before one of them; Esc ends it.
TEST_F(LinePaletteToolTest, ConnectedClicksMakeLinesAndTangentArcs) {
  struct Segment {
    bool arc;
    Pt3D start, end;
  };
  struct Case {
    const char* what;
    std::vector<Pt3D> clicks;
    int ctrlBefore;  // index of the click Ctrl goes down before; -1 none
    // One entry per entity expected, in list order. In the last case (30, 10) lies on the line
    // through (10, 10) and (20, 10), where no circle of finite radius can be tangent and reach it,
    // so two segments are clicked but one is made.
    std::vector<Segment> made;
  } const cases[] = {
      {"three clicks, two lines",
       {{10, 10, 0}, {13, 14, 0}, {20, 10, 0}},
       -1,
       {{false, {10, 10, 0}, {13, 14, 0}}, {false, {13, 14, 0}, {20, 10, 0}}}},
      {"Ctrl held: an arc tangent to the last line",
       {{10, 10, 0}, {20, 10, 0}, {25, 15, 0}},
       2,
       {{false, {10, 10, 0}, {20, 10, 0}}, {true, {20, 10, 0}, {25, 15, 0}}}},
      {"Ctrl held on the last line's own line: no arc",
       {{10, 10, 0}, {20, 10, 0}, {30, 10, 0}},
       2,
       {{false, {10, 10, 0}, {20, 10, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken before the first click, as the picture the window is compared with after the chain.
    const std::vector<std::uint32_t> before = Pixels();
    gArcMode = -2;
    LineBar_Setup();
    for (std::size_t i = 0; i < c.clicks.size(); ++i) ClickAt(c.clicks[i], static_cast<int>(i) == c.ctrlBefore);
    // Moves well away from the last click, so that a band has somewhere to stretch to when Esc
    // arrives. Without it the check for a left-over band would prove little.
    Post(plat::WM_MOUSEMOVE, 390, 20);
    // The script is posted in full before the tool is called, so Esc has to be in it already: it
    // is what ends the chain and lets the call return.
    Char(27);
    EXPECT_EQ(ConnectedLineToolOnce(), static_cast<int>(c.made.size()));
    EXPECT_EQ(ToolChanged, 0) << "Esc ends the chain, not the tool";
    plat::test::KeyUp(wnd, plat::VK_CONTROL);
    Drain();
    EXPECT_EQ(ChainBand(), nullptr) << "no band is left";
    const std::vector<EntData*> live = Live();
    // Fatal, because the loop below uses the same index for both vectors.
    ASSERT_EQ(live.size(), c.made.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
      const Segment& s = c.made[i];
      EntData* e = live[i];
      if (s.arc) {
        // Has to be fatal: the static_cast below is valid only for a circle.
        ASSERT_EQ(e->Header.Kind, EntKind::kCircle);
        EXPECT_EQ(e->Header.SubType, CircleSubType::kStartTangentEnd);
        ExpectPoint(e->Pts[0], s.start);
        ExpectPoint(e->Pts[2], s.end);
        auto* arc = static_cast<CircleClass*>(e);
        // The line arrives at (20, 10) along x, so the centre is straight above at (20, 10 + r).
        // Equal distance to (25, 15) gives 25 + (5 - r)^2 = r^2, hence r = 5 and centre (20, 15).
        EXPECT_NEAR(arc->GetRadius(), 5, 1e-6) << "leaves along the last line";
        Pt3D centre;
        arc->GetCenter(&centre);
        ExpectPoint(centre, {20, 15, 0});
      } else {
        ASSERT_EQ(e->Header.Kind, EntKind::kLine);
        ExpectPoint(e->Pts[0], s.start);
        ExpectPoint(e->Pts[1], s.end);
      }
    }
    // Without the assistant's Ctrl feedback, the segments alone are on the
    // screen: no band's inverted picture stays.
    for (EntData* e : live) e->Draw(0);
    if (c.ctrlBefore < 0) {
      EXPECT_EQ(Pixels(), before) << "no band's picture stays";
    }
    UndoAll(c.made.size());
    // The Ctrl state lives in globals, so it is put back before the next case runs its own chain.
    globals->CtrlDownTime = 0;
    globals->SetControlKeyHook(nullptr);
  }
}

// A typed diameter resizes the last tangent arc from its start and is one
// undo step; sizes too small are ignored.
TEST_F(LinePaletteToolTest, TypedDiameterResizesTheArcAsOneUndoStep) {
  // Esc ends the tool and so releases the entity the chain bound to the
  // bar: the release is watched, and the arc bound again below.
  static EntData* released = nullptr;
  // The hook below is a lambda without captures, so it can reach only a static. A static keeps its
  // value if the test is run again in one process, hence the reset.
  released = nullptr;
  ToolInputHooks hooks = GetToolInputHooks();
  hooks.barRelease = [] {
    // The entity must be read before the update on the next line unbinds it. A release with
    // nothing bound leaves the earlier record alone.
    if (EntData* bound = DataEntryBar_GetEntity(0)) released = bound;
    DataEntryBar_Update(nullptr);
  };
  SetToolInputHooks(hooks);
  ArcBar_Setup(nullptr);
  EXPECT_EQ(DataEntryBar_FieldText(0), "2.0") << "twice the starting radius";
  LineBar_Setup();
  ClickAt({10, 10, 0});
  ClickAt({20, 10, 0});
  ClickAt({25, 15, 0}, true);
  Post(plat::WM_MOUSEMOVE, 390, 20);
  Char(27);
  ASSERT_EQ(ConnectedLineToolOnce(), 2);
  plat::test::KeyUp(wnd, plat::VK_CONTROL);
  Drain();
  // The line is at index 0 and the arc at 1; at() throws if the arc was not made.
  auto* arc = dynamic_cast<CircleClass*>(Live().at(1));
  ASSERT_NE(arc, nullptr);
  ASSERT_EQ(released, arc);
  EXPECT_EQ(DataEntryBar_GetEntity(0), nullptr);
  // Three steps make typing work again: bind the arc, let the setup fill the field from it, and
  // install the handler that the commit calls. The field then shows 10.0, twice the radius of 5.
  DataEntryBar_Update(arc);
  ArcBar_Setup(arc);
  DataEntryBar_SetHandler(ArcBar_OnValue, 1);
  EXPECT_EQ(DataEntryBar_FieldText(0), "10.0");
  // Diameter 4 means radius 2. The start and the direction there are kept, so the centre slides
  // from (20, 15) down to (20, 12), and gArcRadius takes the new size too.
  Type("4");
  EXPECT_NEAR(gArcRadius, 2, 1e-12);
  EXPECT_NEAR(arc->GetRadius(), 2, 1e-9);
  ExpectPoint(arc->Pts[0], {20, 10, 0});
  Pt3D centre;
  ExpectPoint(*arc->GetCenter(&centre), {20, 12, 0});
  // Undo brings back the arc's own size but not gArcRadius, which is still 2 in the check further
  // down.
  gUndo->PerformUndo(0);
  EXPECT_NEAR(arc->GetRadius(), 5, 1e-9) << "the size change is undone alone";
  ExpectPoint(arc->Pts[2], {25, 15, 0});
  DataEntryBar_Update(arc);
  Type("0.0000001");
  EXPECT_NEAR(arc->GetRadius(), 5, 1e-9) << "too small: ignored";
  EXPECT_NEAR(gArcRadius, 2, 1e-12);
  // Two groups, the line and the arc. A third would mean that the ignored size had opened a group
  // of its own.
  UndoAll(2);
}

// Press on a line, drag, release: the parallel through the release point.
TEST_F(LinePaletteToolTest, ParallelDraggedTypedAndRefused) {
  struct Case {
    const char* what;
    bool circle;             // press on a circle instead of the line
    Pt3D press, release;
    int added;
    // Read only for cases that add a line; the refused ones leave it at 0.
    double y;                // the parallel's height
  } const cases[] = {
      {"dragged off the line", false, {15, 5, 0}, {15, 8, 0}, 1, 8},
      {"dragged below it", false, {15, 5, 0}, {12, 1, 0}, 1, 1},
      {"released where pressed", false, {15, 5, 0}, {15, 5, 0}, 0, 0},
      {"pressed on empty space", false, {15, 20, 0}, {15, 25, 0}, 0, 0},
      {"pressed on a circle", true, {30, 20, 0}, {30, 25, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetClicks();
    gEntList->DeleteAll();
    gUndo->ClearAll();
    DataEntryBar_Clear();
    LineClass* source = AddLine({5, 5, 0}, {25, 5, 0});
    // An unusual colour, so that finding it on the parallel shows it came from the source and not
    // from a default.
    source->SetColor(RGBColor{10, 200, 10});
    // Centre (30, 17) and radius 3 put the top of the circle at (30, 20), so the press lands on
    // its outline, well away from the line at y = 5.
    CircleClass* circle = CircleClass::ConstructCenterRadiusXY({30, 17, 0}, 3);
    circle->Regenerate();
    gEntList->Append(circle);
    ParallelBar_Setup();
    gParallelSource.Clear();
    const Pt3D press = c.circle ? Pt3D{30, 20, 0} : c.press;
    Post(plat::WM_MOUSEMOVE, ClientX(press), ClientY(press));
    Post(plat::WM_LBUTTONDOWN, ClientX(press), ClientY(press), plat::MK_LBUTTON);
    // A stop halfway makes the drag more than one jump. When press and release are equal, the
    // middle is the same point and the drag covers no distance.
    const Pt3D middle = 0.5 * (press + c.release);
    Post(plat::WM_MOUSEMOVE, ClientX(middle), ClientY(middle), plat::MK_LBUTTON);
    Post(plat::WM_MOUSEMOVE, ClientX(c.release), ClientY(c.release), plat::MK_LBUTTON);
    Post(plat::WM_LBUTTONUP, ClientX(c.release), ClientY(c.release));
    EXPECT_EQ(ParallelLineToolOnce(), c.added);
    Drain();
    const std::vector<EntData*> live = Live();
    ASSERT_EQ(live.size(), 2u + c.added);
    if (!c.added) {
      EXPECT_TRUE(gUndo->IsUndoEmpty());
      continue;
    }
    auto* parallel = dynamic_cast<LineClass*>(live.back());
    ASSERT_NE(parallel, nullptr);
    // Only the distance across the source counts. The second case releases at x = 12, yet the ends
    // stay at x = 5 and 25.
    ExpectPoint(parallel->Pts[0], {5, c.y, 0});
    ExpectPoint(parallel->Pts[1], {25, c.y, 0});
    EXPECT_EQ(parallel->GetColor(), (RGBColor{10, 200, 10})) << "coloured like its source";
    // The field shows the distance without a sign: 8 - 5 gives 3.0 and 1 - 5 gives 4.0.
    EXPECT_EQ(DataEntryBar_FieldText(0), std::to_string(static_cast<int>(std::fabs(c.y - 5))) + ".0");
    EXPECT_EQ(gParallelSource.Get(), source);
    EXPECT_EQ(DataEntryBar_GetEntity(0), parallel) << "typed distances move it";
    // A typed distance moves it, keeping its side, as one undo group.
    Type("2");
    const double moved = c.y > 5 ? 7 : 3;
    ExpectPoint(parallel->Pts[0], {5, moved, 0});
    ExpectPoint(parallel->Pts[1], {25, moved, 0});
    gUndo->PerformUndo(0);
    ExpectPoint(parallel->Pts[0], {5, c.y, 0});
    // With nothing bound a typed distance adds a parallel on the cursor's side.
    DataEntryBar_ShowEntity(0);
    Type("4");
    ASSERT_EQ(Live().size(), 4u);
    auto* typed = dynamic_cast<LineClass*>(Live().back());
    ASSERT_NE(typed, nullptr);
    // Measured from the source at y = 5, not from the dragged parallel at y = 8: 5 + 4 = 9 above,
    // 5 - 4 = 1 below.
    ExpectPoint(typed->Pts[0], {5, c.y > 5 ? 9.0 : 1.0, 0});
    // The typed move was undone earlier, so two groups are left: first the typed parallel goes,
    // then the dragged one. Source and circle stay, as they were added without undo.
    gUndo->PerformUndo(0);
    gUndo->PerformUndo(0);
    EXPECT_TRUE(gUndo->IsUndoEmpty());
    EXPECT_EQ(Live().size(), 2u);
  }
}

TEST_F(LinePaletteToolTest, ParallelsOfConstructionLinesAreConstructionLines) {
  LineClass* source = AddLine({5, 5, 0}, {25, 5, 0});
  source->Header.SetSubType(LineSubType::kConstruction);
  ParallelBar_Setup();
  Post(plat::WM_MOUSEMOVE, 150, 250);
  // Client (150, 250) is (15, 5) on the source; the release at (150, 230) is (15, 7), two units
  // above it.
  Post(plat::WM_LBUTTONDOWN, 150, 250, plat::MK_LBUTTON);
  Post(plat::WM_MOUSEMOVE, 150, 230, plat::MK_LBUTTON);
  Post(plat::WM_LBUTTONUP, 150, 230);
  ASSERT_EQ(ParallelLineToolOnce(), 1);
  Drain();
  EXPECT_EQ(Live().back()->Header.SubType, LineSubType::kConstruction);
  // Unbinds the dragged parallel, so the typed distance adds a third line instead of moving the
  // second. Both ways of adding must take over the source's subtype.
  DataEntryBar_ShowEntity(0);
  Type("1");
  EXPECT_EQ(Live().back()->Header.SubType, LineSubType::kConstruction);
  EXPECT_EQ(Live().size(), 3u);
}

TEST_F(LinePaletteToolTest, GestureAxisLinesRunAcrossTheViewFirstInTheList) {
  struct Case {
    short axis;
    Pt3D from, to;
  } const cases[] = {
      {1, {2 - 40, 3, 0}, {2 + 40, 3, 0}},
      {2, {2, 3 - 40, 0}, {2, 3 + 40, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis);
    EntData* other = AddLine({30, 20, 0}, {35, 25, 0});
    // Remembered because the assistant's switch must read the same after the gesture as before it.
    const short wasOn = gSCData->IsOn(0);
    ASSERT_EQ(GestureAxisLine(c.axis, 20, 270), 1);
    EXPECT_EQ(gSCData->IsOn(0), wasOn);
    const std::vector<EntData*> live = Live();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[1], other) << "the axis line goes first";
    EntData* line = live[0];
    EXPECT_EQ(line->Header.SubType, LineSubType::kConstruction);
    ExpectPoint(line->Pts[0], c.from);
    ExpectPoint(line->Pts[1], c.to);
    // Takes away the axis line alone; the other line was appended without undo and remains.
    gUndo->PerformUndo(0);
    EXPECT_EQ(Live().size(), 1u);
    gEntList->DeleteAll();
    gUndo->ClearAll();
  }
}

TEST_F(LinePaletteToolTest, DraggedAxisLineIsAddedOnTheClickOrDroppedOnEsc) {
  struct Case {
    short form;
    bool esc;
  } const cases[] = {{kAxisAlongX, false}, {kAxisAlongY, false}, {kAxisAlongY, true}};
  for (const Case& c : cases) {
    // Packs form and outcome into one number, so that the two cases with the same form can be told
    // apart in a failure.
    SCOPED_TRACE(c.form * 10 + c.esc);
    ForgetClicks();
    const std::vector<std::uint32_t> before = Pixels();
    Post(plat::WM_MOUSEMOVE, 100, 200);
    Post(plat::WM_MOUSEMOVE, 120, 230);
    if (c.esc)
      Char(27);
    else
      Click(120, 230);
    EXPECT_EQ(DragAxisLine(c.form), c.esc ? 0 : 1);
    Drain();
    // Cleared so that the Esc of one case cannot end the tool of the next.
    ToolChanged = 0;
    globals->EscapePressed = 0;
    const std::vector<EntData*> live = Live();
    if (c.esc) {
      EXPECT_TRUE(live.empty());
      EXPECT_EQ(Pixels(), before) << "the dropped line leaves no picture";
      continue;
    }
    ASSERT_EQ(live.size(), 1u);
    const Pt3D through{12, 7, 0};
    // The click at client (120, 230) is (12, 7), the middle of the line. Along x it therefore runs
    // from (-28, 7) to (52, 7).
    const Pt3D d = c.form == kAxisAlongX ? Pt3D{40, 0, 0} : Pt3D{0, 40, 0};
    ExpectPoint(live[0]->Pts[0], through - d);
    ExpectPoint(live[0]->Pts[1], through + d);
    EXPECT_EQ(live[0]->Header.SubType, LineSubType::kConstruction);
    UndoAll(1);
  }
}

}  // namespace
