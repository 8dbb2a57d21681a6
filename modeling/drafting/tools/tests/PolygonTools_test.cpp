// The polygon tools driven by posted input in a drawing window of 10 pixels
// per unit (client (0, 300) is the model origin): the rectangle's four
// modes, lines output and its undo, typed values of the bars, Ctrl copies,
// the point polygon closing, the from-curves polygon following its lines
// and the palette's sizes in metric documents.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "acis/ProfileBodies.h"
#include "base/FileSpec.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/FoundationPrefs.h"
#include "base/LastToolOptions.h"
#include "base/LengthUnits.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/PolyClass.h"
#include "files/NativeModel.h"
#include "testing/test_env.h"
#include "drafting/tools/PolygonTools.h"
#include "misc/DataEntryBar.h"
#include "plat/test.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint8_t kPolygonEsc = 27;
int gPolygonBeeps = 0;

// The bound is strict and the distance is taken in all three coordinates. Defining points use the
// default 1e-6; checks on display points pass a looser 1e-5 or 1e-4.
bool PolyNear(const Pt3D& a, const Pt3D& b, double tol = 1e-6) { return (a - b).Length() < tol; }

// Runs the polygon tools on a queue filled beforehand. A test posts its moves, clicks and keys,
// adds the Escs of StopTool, calls the tool, which works through that input until it ends, and
// then calls Settle before it looks at the results. Without the Escs a tool would go on waiting
// for its next point. The typed-value tests skip the queue and call the bar handlers directly.
class PolygonToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    gEntList->DeleteAll();
    savedSelect_ = gSelect;
    // The tools select what they make through this global, so pointing it at the fixture's own
    // empty set lets a test count its selections without anything left from elsewhere.
    gSelect = &set_;
    if (!DataEntryBarExists()) CreateDataEntryBar();
    // Binds the bar to no entity. A handler reshapes the polygon the bar is bound to, so a binding
    // left over would turn "make a new one" into an edit.
    DataEntryBar_Update(nullptr);
    PolygonToolDefaults = {};
    // 2 gives a polygon as the output, 1 gives separate lines. Tests of lines output set 1
    // themselves, and TearDown leaves 1 behind.
    gPolySmartType = 2;
    LastPolygonSelect = 1;
    gCurrentPolygon = nullptr;
    gPolygonLineList.clear();
    gPolygonBeeps = 0;
    // The listener has no capture, so the counter lives at namespace scope. It adds the count
    // passed in, so one report of several beeps is counted in full.
    SetBeepListener([](int count) { gPolygonBeeps += count; });
  }
  void TearDown() override {
    SetBeepListener(nullptr);
    DataEntryBar_Update(nullptr);
    DataEntryBar_SetHandler(nullptr, 1);
    // The set is emptied and the old one put back before the fixture goes, since gSelect would
    // otherwise point at a destroyed member.
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    gCurrentPolygon = nullptr;
    gPolygonLineList.clear();
    if (globals) {
      globals->SetControlKeyHook(nullptr);
      globals->CtrlDownTime = 0;
      globals->ShiftDownTime = 0;
    }
    gPolySmartType = 1;
    ToolInputTest::TearDown();
  }
  // Turns model units into client pixels, with y running upwards: (13, 12) becomes x = 130, y =
  // 300 - 120 = 180. Rounding to a whole pixel means that only multiples of 0.1 are hit exactly.
  // The move comes first so that the pointer is already at the place when the button goes down.
  void ClickAt(double x, double y) {
    const int sx = static_cast<int>(std::lround(x * 10)), sy = static_cast<int>(std::lround(300 - y * 10));
    Post(plat::WM_MOUSEMOVE, sx, sy);
    Click(sx, sy);
  }
  void RightClickAt(double x, double y) {
    const int sx = static_cast<int>(std::lround(x * 10)), sy = static_cast<int>(std::lround(300 - y * 10));
    Post(plat::WM_RBUTTONDOWN, sx, sy, plat::MK_RBUTTON);
    Post(plat::WM_RBUTTONUP, sx, sy);
  }
  // Only x and y are used; a z in the list has no effect on the click.
  void Clicks(const std::vector<Pt3D>& points) {
    for (const Pt3D& p : points) ClickAt(p.x, p.y);
  }
  // The second Esc stops the tool while it waits for its next point.
  void StopTool() {
    Char(kPolygonEsc);
    Char(kPolygonEsc);
  }
  // After a tool has run: no input is left for the next one, and its last
  // click does not make a double-click of the next one's first.
  void Settle() {
    // The queue is drained before the flags are cleared, so that whatever the leftover Escs set
    // while being handled is cleared as well.
    Drain();
    ToolChanged = 0;
    globals->EscapePressed = 0;
    ForgetClicks();
  }
  // Collects the entities of one class in list order, passing over those with a nonzero Deleted
  // mark, which can stay listed. Tests rely on that order to tell a source from its copies. The
  // pointers still belong to the list, so a caller must fetch them again after an undo or
  // DeleteAll.
  template <class T>
  std::vector<T*> Live() const {
    std::vector<T*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* x = dynamic_cast<T*>(e->GetEnt()); x && !x->Header.Deleted) out.push_back(x);
    return out;
  }
  // Fills all the fields, with empty text where none is given, so that no text from an earlier
  // call stays behind when the same array is used again. Longer text is cut to the field size.
  static void Texts(DataEntryTexts& texts, const std::vector<const char*>& fields) {
    for (int i = 0; i < kDataEntryFields; ++i)
      std::snprintf(texts[i], kDataEntryTextSize, "%s", i < static_cast<int>(fields.size()) ? fields[i] : "");
  }
  // The one rectangle made, of the typed width 2 and the offered height,
  // about the centre clicked at (10, 10).
  static void ExpectOneRectangleAboutTheClick(const std::vector<PolyClass*>& made) {
    ASSERT_EQ(made.size(), 1u) << "the typed width finishes the rectangle begun";
    // Taken from the defaults because only the width is typed; the height is the one the bar
    // offers.
    const double h = PolygonToolDefaults.RectHeight;
    EXPECT_NEAR(made[0]->Own.Width, 2, 1e-9);
    EXPECT_NEAR(made[0]->Own.Height, h, 1e-9);
    // A width of 2 about x = 10 runs from 9 to 11, and the height is split the same way about y =
    // 10. Opposite corners are checked, which fixes both the place and the size.
    EXPECT_TRUE(Outlines(made[0], {9, 10 - h / 2, 0})) << "about the centre clicked";
    EXPECT_TRUE(Outlines(made[0], {11, 10 + h / 2, 0}));
  }
  // Compares with the vertices of the display outline, so a point in the middle of a side does not
  // count as outlined.
  static bool Outlines(PolyClass* p, const Pt3D& point) {
    for (int i = 0; i < p->NumDispPts; ++i)
      if (PolyNear(Pt3D(&p->DispPts[i]), point, 1e-5)) return true;
    return false;
  }
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};

TEST_F(PolygonToolTest, EachRectangleModeDrawsItsRectangleAsOneUndoStep) {
  // From (10, 10) to (13, 12) is 3 across and 2 up. The centre modes take these as half sizes and
  // make 6 by 4; the corner modes take them as the full 3 by 2. The three-click cases reach the
  // same last corner by way of (13, 10).
  struct Case {
    const char* name;
    std::uint8_t mode;
    std::vector<Pt3D> clicks;
    std::uint8_t subtype;
    double width, height;
  } const cases[] = {
      {"centre and corner", 0, {{10, 10, 0}, {13, 12, 0}}, 9, 6, 4},
      {"two corners", 1, {{10, 10, 0}, {13, 12, 0}}, 10, 3, 2},
      {"centre, side and height", 2, {{10, 10, 0}, {13, 10, 0}, {13, 12, 0}}, 11, 6, 4},
      {"three corners", 3, {{10, 10, 0}, {13, 10, 0}, {13, 12, 0}}, 12, 3, 2},
      {"a stored mode that is none: two corners", 7, {{10, 10, 0}, {13, 12, 0}}, 10, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case counts the polygons in the list, so it has to start from an empty one.
    gEntList->DeleteAll();
    LastPolygonSelect = c.mode;
    Clicks(c.clicks);
    StopTool();
    RectangleTool();
    Settle();
    const std::vector<PolyClass*> made = Live<PolyClass>();
    ASSERT_EQ(made.size(), 1u);
    PolyClass* p = made[0];
    EXPECT_EQ(p->Header.SubType, c.subtype);
    EXPECT_NEAR(p->Own.Width, c.width, 1e-9);
    EXPECT_NEAR(p->Own.Height, c.height, 1e-9);
    EXPECT_TRUE(Outlines(p, {13, 12, 0})) << "through the corner clicked last";
    EXPECT_EQ(p->FillPattern(), 0);
    EXPECT_EQ(set_.Count(), 1);
    EXPECT_TRUE(p->Header.Selected);
    // The stored mode 7 has to be brought back into the range 0 to 3 by the tool itself; the other
    // cases are in range from the start.
    EXPECT_LE(LastPolygonSelect, 3);
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Live<PolyClass>().empty()) << "one undo takes it away";
  }
}

// A value typed and Enter after the first click finish the polygon being
// drawn there, with the other values shown, and no other is made.
TEST_F(PolygonToolTest, ATypedValueAndEnterFinishThePolygonBegun) {
  struct Case {
    const char* what;
    // Both members are plain function pointers, so the lambdas in the table may not capture
    // anything; what they need comes from globals and static helpers.
    void (*tool)();
    bool movesOn;  // the pointer moves on along x after the click
    void (*check)(const std::vector<PolyClass*>& made);
  } const cases[] = {
      {"rectangle: its width", RectangleTool, false,
       [](const std::vector<PolyClass*>& made) {
         ASSERT_EQ(made.size(), 1u) << "the typed values finish the rectangle begun";
         EXPECT_NEAR(made[0]->Own.Width, 2, 1e-9);
         EXPECT_NEAR(made[0]->Own.Height, PolygonToolDefaults.RectHeight, 1e-9);
         EXPECT_TRUE(Outlines(made[0], {10, 10, 0})) << "from the corner clicked";
         EXPECT_TRUE(Outlines(made[0], {12, 10 + PolygonToolDefaults.RectHeight, 0}));
       }},
      {"centre rectangle, the pointer still on the centre", [] {
         // Set here, right before the tool runs, because the loop puts mode 1 back for each case.
         LastPolygonSelect = 0;
         RectangleTool();
       }, false,
       [](const std::vector<PolyClass*>& made) { ExpectOneRectangleAboutTheClick(made); }},
      {"three-point centre rectangle, the pointer still on the centre", [] {
         LastPolygonSelect = 2;
         RectangleTool();
       }, false,
       [](const std::vector<PolyClass*>& made) { ExpectOneRectangleAboutTheClick(made); }},
      {"inscribed polygon: its diameter", [] { RegularPolygonTool(PolyClass::kSubtypeInscribed); }, true,
       [](const std::vector<PolyClass*>& made) {
         ASSERT_EQ(made.size(), 1u) << "the typed diameter finishes the polygon begun";
         EXPECT_EQ(made[0]->Header.SubType, PolyClass::kSubtypeInscribed);
         EXPECT_TRUE(PolyNear(made[0]->Pts[0], {10, 10, 0})) << "about the centre clicked";
         // Pts[0] is the centre and Pts[1] a vertex, so their distance is the radius: the typed
         // diameter 2 gives 1. The pointer was last at (15, 10), which would have given 5.
         EXPECT_NEAR((made[0]->Pts[1] - made[0]->Pts[0]).Length(), 1, 1e-9) << "the typed diameter, not the pointer's";
       }},
      {"star: its tip diameter", [] { StarTool(PolyClass::kSubtypeStar); }, true,
       [](const std::vector<PolyClass*>& made) {
         ASSERT_EQ(made.size(), 1u) << "the typed diameter finishes the star begun";
         EXPECT_EQ(made[0]->Header.SubType, PolyClass::kSubtypeStar);
         EXPECT_TRUE(PolyNear(made[0]->Pts[0], {10, 10, 0}));
         EXPECT_NEAR((made[0]->Pts[1] - made[0]->Pts[0]).Length(), 1, 1e-9);
       }},
      // With the pointer still on the centre the bar starts there.
      {"inscribed polygon, the pointer still on the centre", [] { RegularPolygonTool(PolyClass::kSubtypeInscribed); },
       false,
       [](const std::vector<PolyClass*>& made) {
         ASSERT_EQ(made.size(), 1u);
         EXPECT_TRUE(PolyNear(made[0]->Pts[0], {10, 10, 0})) << "about the centre clicked";
         EXPECT_NEAR((made[0]->Pts[1] - made[0]->Pts[0]).Length(), 1, 1e-9) << "the typed diameter";
       }},
      {"star, the pointer still on the centre", [] { StarTool(PolyClass::kSubtypeStar); }, false,
       [](const std::vector<PolyClass*>& made) {
         ASSERT_EQ(made.size(), 1u);
         EXPECT_TRUE(PolyNear(made[0]->Pts[0], {10, 10, 0})) << "about the centre clicked";
         EXPECT_NEAR((made[0]->Pts[1] - made[0]->Pts[0]).Length(), 1, 1e-9) << "the typed diameter";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    DataEntryBar_Update(nullptr);
    // Together with the unbound bar this makes sure that the typed value meets no polygon of the
    // case before.
    gCurrentPolygon = nullptr;
    LastPolygonSelect = 1;
    ClickAt(10, 10);
    // The moves go to x = 110 up to 150 at y = 200, which is model (11, 10) to (15, 10), so the
    // bar follows the pointer before anything is typed.
    if (c.movesOn)
      for (int step = 1; step <= 5; ++step) Post(plat::WM_MOUSEMOVE, 100 + 10 * step, 200);
    // The digit and Enter are queued behind the first click and ahead of the Escs. The tool
    // therefore meets them with a polygon begun, and has finished it by the time the Escs arrive;
    // an Esc alone would give it up.
    Char('2');
    Char(13);
    StopTool();
    c.tool();
    Settle();
    c.check(Live<PolyClass>());
  }
}

// Once a three-point rectangle's first side is placed, a typed size finishes
// it along that side, not along the plane's axes.
TEST_F(PolygonToolTest, ATypedSizeAfterTheFirstSideKeepsItsDirection) {
  struct Case {
    const char* what;
    std::uint8_t mode;
    // The last click or move fixes the height: 2 from the side is the whole height when the side
    // is an edge, but half of it, so 4, when the side starts at the centre.
    double height;  // the pointer's, within a pixel
  } const cases[] = {
      {"three corners: the width along the side from the first corner", 3, 2},
      {"centre, side and height: the width along the side about the centre", 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    DataEntryBar_Update(nullptr);
    LastPolygonSelect = c.mode;
    // The side runs along (0.6, 0.8); the pointer rests 2 to its left.
    ClickAt(10, 10);
    ClickAt(13, 14);
    // Pixel (114, 148) is model (11.4, 15.2). From (13, 14) that is (-1.6, 1.2), which is 2 times
    // (-0.8, 0.6), the direction square to the side.
    Post(plat::WM_MOUSEMOVE, 114, 148);
    Char('2');
    Char(13);
    StopTool();
    RectangleTool();
    Settle();
    const std::vector<PolyClass*> made = Live<PolyClass>();
    ASSERT_EQ(made.size(), 1u);
    const PolyClass& p = *made[0];
    EXPECT_TRUE(PolyNear(p.Own.XAxis, {0.6, 0.8, 0})) << "along the side placed";
    EXPECT_TRUE(PolyNear(p.Own.YAxis, {-0.8, 0.6, 0}));
    EXPECT_NEAR(p.Own.Width, 2, 1e-9);
    // One pixel is 0.1 units, and the centre mode doubles the distance from the side, so the
    // height may be off by 0.2.
    EXPECT_NEAR(p.Own.Height, c.height, 0.2);
    const Pt3D diagonal = 2 * p.Own.XAxis + p.Own.Height * p.Own.YAxis;
    // In both modes Pts[0] is a corner here. With three corners it is the first click; in the
    // centre mode the first click lies half a diagonal further on. This differs from the two-click
    // centre rectangle, whose Pts[0] is the centre itself.
    EXPECT_TRUE(PolyNear(c.mode == 3 ? p.Pts[0] : p.Pts[0] + 0.5 * diagonal, {10, 10, 0}))
        << "from the first point placed";
    EXPECT_TRUE(Outlines(made[0], p.Pts[0] + diagonal)) << "its far corner";
  }
}

// A band given up leaves the window as it was, whatever its background.
TEST_F(PolygonToolTest, AnAbandonedRectangleLeavesNoTrace) {
  LastPolygonSelect = 1;
  // Waiting paint messages are handled before the picture is taken, as they would otherwise change
  // pixels between the two pictures.
  Drain();
  const std::vector<std::uint32_t> before = Pixels();
  ClickAt(10, 10);
  // Two moves make the band be drawn, taken away and drawn again elsewhere before the Escs give it
  // up.
  Post(plat::WM_MOUSEMOVE, 150, 150);
  Post(plat::WM_MOUSEMOVE, 160, 140);
  StopTool();
  RectangleTool();
  Settle();
  EXPECT_TRUE(Live<PolyClass>().empty());
  const std::vector<std::uint32_t> after = Pixels();
  // Has to hold before the loop, which reads both pictures by the same index.
  ASSERT_EQ(after.size(), before.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
  EXPECT_EQ(changed, 0u);
}

TEST_F(PolygonToolTest, LinesOutputLeavesSelectedLinesThatOneUndoRemoves) {
  gPolySmartType = 1;
  Clicks({{10, 10, 0}, {14, 13, 0}});
  StopTool();
  RectangleTool();
  Settle();
  const std::vector<LineClass*> lines = Live<LineClass>();
  ASSERT_EQ(lines.size(), 4u);
  for (LineClass* line : lines) EXPECT_TRUE(line->Header.Selected);
  EXPECT_TRUE(Live<PolyClass>().empty());
  ASSERT_NE(gCurrentPolygon, nullptr);
  EXPECT_EQ(gCurrentPolygon->Header.Deleted, 2) << "the polygon stays listed, deleted, to drive its lines";
  EXPECT_EQ(gPolygonLineList.size(), 4u);

  // A typed edit rebuilds the lines.
  DataEntryTexts texts;
  // The fields are x, y, z, width and height, so the corner opposite (0, 0) is (2, 1).
  Texts(texts, {"0", "0", "0", "2", "1"});
  RectangleBarHandler(texts, nullptr, 0, 0);
  std::vector<LineClass*> rebuilt = Live<LineClass>();
  ASSERT_EQ(rebuilt.size(), 4u);
  bool corner = false;
  // Either end is accepted, because which way round a line runs is not part of what is checked.
  for (LineClass* line : rebuilt) corner = corner || PolyNear(line->Pts[0], {2, 1, 0}) || PolyNear(line->Pts[1], {2, 1, 0});
  EXPECT_TRUE(corner);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Live<LineClass>().size(), 4u) << "the edit is one step";
  // The lines are fetched again since the undo brings back the earlier set; the pointers in
  // rebuilt belong to the edit just undone. The first line touching (10, 10) shows that the
  // clicked place is back.
  EXPECT_TRUE(PolyNear(Live<LineClass>()[0]->Pts[0], {10, 10, 0}) || PolyNear(Live<LineClass>()[0]->Pts[1], {10, 10, 0}));
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Live<LineClass>().empty()) << "the drawing is one step";
}

TEST_F(PolygonToolTest, TypedRectangleValuesMakeOrReshapeARectangle) {
  DataEntryTexts texts;
  Texts(texts, {"1", "2", "0", "0", "4"});
  RectangleBarHandler(texts, nullptr, 0, 0);
  EXPECT_TRUE(Live<PolyClass>().empty()) << "a zero size is refused";
  EXPECT_EQ(gPolygonBeeps, 1);
  Texts(texts, {"1", "2", "0", "3,5", "4"});
  RectangleBarHandler(texts, nullptr, 0, 0);
  EXPECT_TRUE(Live<PolyClass>().empty()) << "a text that is no number is refused, not read as 0 or 3";
  EXPECT_EQ(gPolygonBeeps, 2);
  Texts(texts, {"1", "2", "0", "3", "4"});
  // The last argument 1 marks the entry as still pending. The texts are valid, so the same call
  // with 0 below makes the rectangle.
  RectangleBarHandler(texts, nullptr, 0, 1);
  EXPECT_TRUE(Live<PolyClass>().empty()) << "a pending entry is ignored";

  RectangleBarHandler(texts, nullptr, 0, 0);
  std::vector<PolyClass*> made = Live<PolyClass>();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Header.SubType, PolyClass::kSubtypeCornerRect);
  EXPECT_TRUE(PolyNear(made[0]->Pts[0], {1, 2, 0}));
  // The corner (1, 2) plus width 3 and height 4 gives (4, 6).
  EXPECT_TRUE(Outlines(made[0], {4, 6, 0}));
  EXPECT_EQ(DataEntryBar_GetEntity(0), made[0]) << "under polygon output the bar is bound to it";
  EXPECT_EQ(set_.Count(), 1);

  // A centre rectangle bound to the bar: a negative width puts its corner on
  // the negative side, and the width stays negative.
  auto* centre = new PolyClass;
  centre->Header.SubType = PolyClass::kSubtypeCentreRect;
  // For this subtype the points are the centre and a corner, so (2, 1) means a width of 4 and a
  // height of 2.
  const Pt3D pts[2] = {{0, 0, 0}, {2, 1, 0}};
  centre->AssignPoints(pts, 2);
  ASSERT_EQ(CommitPolygon(centre), 1);
  Texts(texts, {"0", "0", "0", "-4", "2"});
  RectangleBarHandler(texts, nullptr, 0, 0);
  // Half of -4 and half of 2, measured from the centre.
  EXPECT_TRUE(PolyNear(centre->Pts[1], {-2, 1, 0}));
  EXPECT_NEAR(centre->Own.Width, -4, 1e-12);
  Texts(texts, {"0", "0", "0", "0", "2"});
  RectangleBarHandler(texts, nullptr, 0, 0);
  EXPECT_NEAR(centre->Own.Width, -4, 1e-12) << "a zero size changes nothing";
  gUndo->PerformUndo(0);
  // The refused zero size must not have opened an undo step of its own: one undo then goes from -4
  // straight back to 4.
  EXPECT_NEAR(centre->Own.Width, 4, 1e-12) << "the edit is one undo step";
}

TEST_F(PolygonToolTest, TypedRegularPolygonAndStarValues) {
  DataEntryTexts texts;
  // The fields are x, y, z, diameter and number of sides.
  Texts(texts, {"0", "0", "0", "10", "2"});
  RegularPolygonBarHandler(texts, nullptr, 0, 0);
  EXPECT_EQ(gPolygonBeeps, 1) << "two sides are refused";
  EXPECT_TRUE(Live<PolyClass>().empty());
  DataEntryBar* bar = GetDataEntryBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_DOUBLE_EQ(bar->Values[3], 10) << "the defaults are shown again";
  // The typed diameter was 10 too, so it is the side count going back from 2 to 6 that shows the
  // refresh.
  EXPECT_DOUBLE_EQ(bar->Values[4], 6);
  Texts(texts, {"0", "0", "0", "10", "6.5"});
  RegularPolygonBarHandler(texts, nullptr, 0, 0);
  EXPECT_EQ(gPolygonBeeps, 2) << "a side count that is no whole number is refused";
  EXPECT_EQ(PolygonToolDefaults.SideCount, 6);

  // With no polygon bound, the handler takes the kind to make from here.
  PolygonToolDefaults.LastRegularKind = PolyClass::kSubtypeInscribed;
  Texts(texts, {"0", "0", "0", "10", "100"});
  RegularPolygonBarHandler(texts, nullptr, 0, 0);
  ASSERT_EQ(Live<PolyClass>().size(), 1u);
  // The outline repeats its first vertex at the end, so 100 sides give 101 points.
  EXPECT_EQ(Live<PolyClass>()[0]->NumDispPts, 101);
  gEntList->DeleteAll();
  // Deleting the polygon is not enough; the bar must also let go of it before the next one is
  // bound.
  DataEntryBar_Update(nullptr);

  // A drawn hexagon bound to the bar becomes a heptagon around the typed
  // centre, its first vertex in the old direction.
  auto* hexagon = new PolyClass;
  hexagon->Header.SubType = PolyClass::kSubtypeInscribed;
  hexagon->Own.ShapeValue = 6;
  // The centre and the first vertex: radius 3, pointing along +y, shown in the bar as diameter 6.
  const Pt3D hex[2] = {{0, 0, 0}, {0, 3, 0}};
  hexagon->AssignPoints(hex, 2);
  ASSERT_EQ(CommitPolygon(hexagon), 1);
  // The diameter ends in the letter O, not a zero. A reader that stopped at the first bad
  // character would take it as 1.
  Texts(texts, {"1", "2", "0", "1O", "7"});
  RegularPolygonBarHandler(texts, nullptr, 0, 0);
  EXPECT_EQ(hexagon->Own.ShapeValue, 6) << "a diameter that is no number changes nothing";
  EXPECT_TRUE(PolyNear(hexagon->Pts[1], {0, 3, 0}));
  EXPECT_DOUBLE_EQ(bar->Values[3], 6) << "the bound polygon's values are shown again";
  Texts(texts, {"1", "2", "0", "10", "7"});
  RegularPolygonBarHandler(texts, nullptr, 0, 0);
  EXPECT_EQ(hexagon->Own.ShapeValue, 7);
  // The new centre (1, 2) plus the typed radius 5 in the old +y direction gives (1, 7).
  EXPECT_TRUE(PolyNear(hexagon->Pts[1], {1, 7, 0}));
  EXPECT_EQ(hexagon->NumDispPts, 8);
  EXPECT_EQ(gCurrentPolygon, nullptr) << "the next entry without a bound polygon makes a new one";

  gEntList->DeleteAll();
  DataEntryBar_Update(nullptr);
  Texts(texts, {"0", "0", "0", "10", "4", "51"});
  StarBarHandler(texts, nullptr, 0, 0);
  EXPECT_TRUE(Live<PolyClass>().empty()) << "51 points are refused";
  // After the centre come the tip diameter, the inner diameter and the number of points.
  Texts(texts, {"0", "0", "0", "10", "4", "5"});
  StarBarHandler(texts, nullptr, 0, 0);
  ASSERT_EQ(Live<PolyClass>().size(), 1u);
  PolyClass* star = Live<PolyClass>()[0];
  EXPECT_EQ(star->Header.SubType, PolyClass::kSubtypeStar);
  // Five tips, five inner vertices and the first tip repeated.
  ASSERT_EQ(star->NumDispPts, 11);
  EXPECT_TRUE(PolyNear(Pt3D(&star->DispPts[0]), {5, 0, 0}));
  // The inner diameter 4 gives radius 2, and with tips 72 degrees apart the halfway direction is
  // 36 degrees, or pi / 5.
  EXPECT_TRUE(PolyNear(Pt3D(&star->DispPts[1]), {2 * std::cos(M_PI / 5), 2 * std::sin(M_PI / 5), 0}))
      << "inner vertices halfway between the tips";
  EXPECT_NEAR(PolygonToolDefaults.StarInnerRadius, 2, 1e-12);
}

// A star drawn without Shift is regular; with Shift held at the third click
// its inner vertex stays where it was clicked.
TEST_F(PolygonToolTest, ShiftKeepsTheStarsInnerVertexWhereItIsClicked) {
  PolygonToolDefaults.SideCount = 5;
  for (const bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "Shift" : "no Shift");
    gEntList->DeleteAll();
    DataEntryBar_Update(nullptr);
    // Shift goes down before the tool starts and comes up after it returns, so it counts as held
    // while the queued clicks are handled.
    if (shift) plat::test::Key(wnd, plat::VK_SHIFT, "");
    // Centre, tip and inner vertex. The tip points up and the inner click lies 90 degrees away
    // from it at distance 2, whereas a regular five-pointed star has its inner vertices 36 degrees
    // from a tip. A regular star therefore cannot pass through the click.
    Clicks({{20, 15, 0}, {20, 20, 0}, {22, 15, 0}});
    StopTool();
    StarTool(PolyClass::kSubtypeStar);
    if (shift) plat::test::KeyUp(wnd, plat::VK_SHIFT);
    Settle();
    const std::vector<PolyClass*> made = Live<PolyClass>();
    ASSERT_EQ(made.size(), 1u);
    PolyClass* star = made[0];
    ASSERT_EQ(star->NumDispPts, 11);
    EXPECT_EQ(star->Own.FreeInnerPoint != 0, shift);
    const Pt3D clicked{22, 15, 0};
    if (shift) {
      EXPECT_TRUE(PolyNear(star->Pts[2], clicked));
      EXPECT_TRUE(Outlines(star, clicked));
    } else {
      EXPECT_FALSE(Outlines(star, clicked));
      // Symmetric about the first tip's ray.
      const Pt3D a(&star->DispPts[1]), b(&star->DispPts[9]);
      EXPECT_NEAR(a.x - 20, -(b.x - 20), 1e-4);
      EXPECT_NEAR(a.y, b.y, 1e-4);
      EXPECT_NEAR((a - Pt3D{20, 15, 0}).Length(), 2, 1e-4);
    }
  }
}

TEST_F(PolygonToolTest, CtrlHeldPlacesCopiesOnTheClicks) {
  EXPECT_EQ(PlacePolygonCopyAt({1, 1, 0}), nullptr) << "nothing committed yet";
  PolyClass* source = RectangleFromValues({5, 5, 0}, 3, 2);
  ASSERT_NE(source, nullptr);
  // Ctrl alone held down: the tool's hook starts placing copies.
  plat::test::Key(wnd, plat::VK_CONTROL, "");
  // Clicks and the closing Esc are queued first, because the hook called below places the copies
  // itself and returns when it reads the Esc.
  Clicks({{10, 10, 0}, {20, 10, 0}, {30, 5, 0}});
  Char(kPolygonEsc);
  globals->SetControlKeyHook(PolygonCtrlKeyHook);
  // A nonzero time stands for Ctrl being down; the value itself does not matter here.
  globals->CtrlDownTime = 1234;
  PolygonCtrlKeyHook(0);
  plat::test::KeyUp(wnd, plat::VK_CONTROL);
  Settle();
  const std::vector<PolyClass*> made = Live<PolyClass>();
  ASSERT_EQ(made.size(), 4u);
  const Pt3D clicks[3] = {{10, 10, 0}, {20, 10, 0}, {30, 5, 0}};
  for (int i = 0; i < 3; ++i) {
    // made[0] is the source, so copy i is at i + 1. Its first corner lands on the click and its
    // size stays 3 by 2.
    EXPECT_TRUE(PolyNear(made[i + 1]->Pts[0], clicks[i]));
    EXPECT_TRUE(Outlines(made[i + 1], clicks[i] + Pt3D{3, 2, 0}));
  }
  EXPECT_EQ(globals->GetControlKeyHook(), PolygonCtrlKeyHook) << "the tool's hook is back";
  gUndo->PerformUndo(0);
  EXPECT_EQ(Live<PolyClass>().size(), 3u) << "each copy is one step";
}

TEST_F(PolygonToolTest, PointPolygonsCloseOnTheFirstPointOrAtTheFinish) {
  struct Case {
    const char* name;
    std::vector<Pt3D> clicks;
    bool finish;
    // Four corners count as 5, because the closed polygon stores its first point again at the end.
    int points;  // defining points of the polygon made; 0: none
    int beeps;
  } const cases[] = {
      {"the first point again", {{10, 10, 0}, {14, 10, 0}, {14, 14, 0}, {10, 14, 0}, {10, 10, 0}}, false, 5, 1},
      {"finished without the first point", {{10, 10, 0}, {14, 10, 0}, {14, 14, 0}, {10, 14, 0}}, true, 5, 0},
      {"two points and a finish", {{10, 10, 0}, {14, 10, 0}}, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    gPolygonBeeps = 0;
    Clicks(c.clicks);
    // The right click ends the input without adding its own place, so the count stays at the four
    // corners and the closing point.
    if (c.finish) RightClickAt(10, 20);
    StopTool();
    PointPolygonTool();
    Settle();
    const std::vector<PolyClass*> made = Live<PolyClass>();
    EXPECT_EQ(gPolygonBeeps, c.beeps);
    if (c.points == 0) {
      EXPECT_TRUE(made.empty());
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made[0]->NumDefPts, c.points);
    EXPECT_TRUE(PolyNear(made[0]->Pts[c.points - 1], made[0]->Pts[0]));
    EXPECT_TRUE(PolyNear(made[0]->Pts[2], {14, 14, 0}));
    EXPECT_EQ(gCurrentPolygon, nullptr) << "forgotten when the tool ends";
  }
}

// Typed coordinates move the last clicked point; before any click they
// change only the bar.
TEST_F(PolygonToolTest, TypedCoordinatesCorrectTheLastClickedPoint) {
  DataEntryTexts texts;
  Texts(texts, {"7", "8", "0"});
  PointPolygonBarHandler(texts, nullptr, 0, 0);
  EXPECT_TRUE(Live<PolyClass>().empty());
  InputEvent input;
  input.Init(1, 100);
  // Three points are put in as if clicked, without running the tool, so the handler finds (4, 4)
  // as the last one.
  input.count = 3;
  input.SetPt(0, {0, 0, 0});
  input.SetPt(1, {4, 0, 0});
  input.SetPt(2, {4, 4, 0});
  gPointPolygonInput = &input;
  PointPolygonBarHandler(texts, nullptr, 0, 0);
  Texts(texts, {"7", "x", "0"});
  PointPolygonBarHandler(texts, nullptr, 0, 0);
  // Cleared before the local input is destroyed, as the handler would otherwise follow a dangling
  // pointer.
  gPointPolygonInput = nullptr;
  EXPECT_EQ(input.count, 3) << "no point is added";
  EXPECT_TRUE(PolyNear(input.GetPt(2), {7, 8, 0})) << "a text that is no number keeps the point";
  EXPECT_TRUE(PolyNear(input.GetPt(1), {4, 0, 0}));
  input.Destroy();
}

TEST_F(PolygonToolTest, AFromCurvesPolygonFollowsAMovedLine) {
  const Pt3D corners[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
  // The sides are listed out of order, and the last runs from corner 3 to 2, against the direction
  // of the others. The outline closes only if the lines are sorted by their ends and that one is
  // turned round.
  const int order[4][2] = {{1, 2}, {3, 0}, {0, 1}, {3, 2}};
  std::vector<EntData*> lines;
  for (const auto& o : order) {
    LineClass* line = LineClass::ConstructEmpty();
    const Pt3D ends[2] = {corners[o[0]], corners[o[1]]};
    line->AssignPoints(ends, 2);
    line->Regenerate();
    gEntList->Append(line);
    lines.push_back(line);
  }
  PolyClass* polygon = MakePolygonFromCurves(lines);
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->Header.SubType, PolyClass::kSubtypeAlongCurves);
  ASSERT_EQ(polygon->NumDefPts, 5) << "one closed outline chained end to end";
  for (const Pt3D& corner : corners) EXPECT_TRUE(Outlines(polygon, corner));
  EXPECT_TRUE(polygon->Header.Selected);
  EntData* source = nullptr;
  // Links are numbered from 1, and the loop stops at the first number that has none.
  int links = 0;
  while (LINK_GetPLink(polygon->Links, LINK_POLYGON, links + 1, &source)) ++links;
  EXPECT_EQ(links, 4);

  // The right-hand line moves out; the polygon follows it.
  for (EntData* line : lines)
    for (int i = 0; i < line->NumDefPts; ++i)
      if (line->Pts[i].x > 3) line->Pts[i].x = 6;
  for (EntData* line : lines) {
    line->Regenerate();
    // The points were changed directly, so the lines have to be marked for the linked polygon to
    // be rebuilt by RegenerateOutOfDate. The horizontal lines had their right ends moved too,
    // which keeps the outline joined.
    LINK_MarkOutOfDate(0, line);
  }
  RegenerateOutOfDate(false);
  EXPECT_TRUE(Outlines(polygon, {6, 3, 0}));
  EXPECT_FALSE(Outlines(polygon, {4, 3, 0}));

  gUndo->PerformUndo(0);
  EXPECT_TRUE(Live<PolyClass>().empty()) << "one undo step";
  EXPECT_EQ(MakePolygonFromCurves({}), nullptr);
  EXPECT_EQ(MakePolygonFromCurves({lines[0]}), nullptr) << "one line encloses nothing";
}

TEST_F(PolygonToolTest, MetricDocumentsTakeTenMillimetreSizes) {
  struct Case {
    // Model sizes are in inches, so 10 mm is 10 / 25.4, about 0.394, and centimetre documents get
    // the same length. Inch documents keep 3 and 5.
    LengthUnit unit;
    double rect, radius;
  } const cases[] = {
      {kUnitMillimetre, 10 / 25.4, 10 / 25.4},
      {kUnitCentimetre, 10 / 25.4, 10 / 25.4},
      {kUnitInch, 3.0, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    zolUnitPrefsGroup unit;
    unit.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &unit;
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    // Reset for each case, so that the inch row does not inherit the metric sizes set by the row
    // before.
    PolygonToolDefaults = {};
    BuildPolygonPalette();
    // The published preferences point to the local unit group, so the former ones go back before
    // it leaves scope.
    PublishFoundationPrefs(before);
    EXPECT_NEAR(PolygonToolDefaults.RectWidth, c.rect, 1e-12);
    EXPECT_NEAR(PolygonToolDefaults.RectHeight, c.rect, 1e-12);
    EXPECT_NEAR(PolygonToolDefaults.RegularRadius, c.radius, 1e-12);
    EXPECT_NEAR(PolygonToolDefaults.StarOuterRadius, c.radius, 1e-12);
    EXPECT_NEAR(PolygonToolDefaults.StarInnerRadius, c.radius, 1e-12);
    EXPECT_EQ(PolygonToolDefaults.SideCount, 6);
  }
  ASSERT_NE(gPolygonPalette, nullptr);
  EXPECT_EQ(gPolygonPalette->NumItems, 6);
}

// Polygons the tools made come back from the file with their shapes.
TEST_F(PolygonToolTest, DrawnPolygonsAreSavedAndReadBack) {
  DataEntryTexts texts;
  Texts(texts, {"1", "2", "0", "3", "4"});
  RectangleBarHandler(texts, nullptr, 0, 0);
  // Unbinding after each entry makes the next handler create its own polygon, which gives three in
  // a known order.
  DataEntryBar_Update(nullptr);
  PolygonToolDefaults.LastRegularKind = PolyClass::kSubtypeCircumscribed;
  Texts(texts, {"10", "10", "0", "4", "6"});
  RegularPolygonBarHandler(texts, nullptr, 0, 0);
  DataEntryBar_Update(nullptr);
  Texts(texts, {"20", "5", "0", "10", "4", "7"});
  StarBarHandler(texts, nullptr, 0, 0);
  DataEntryBar_Update(nullptr);
  std::vector<PolyClass*> made = Live<PolyClass>();
  ASSERT_EQ(made.size(), 3u);
  // Held as copies of the coordinates, since the polygons themselves are deleted before the file
  // is read.
  std::vector<std::vector<Pt3D>> outlines;
  for (PolyClass* p : made) {
    outlines.emplace_back();
    for (int i = 0; i < p->NumDispPts; ++i) outlines.back().emplace_back(&p->DispPts[i]);
  }

  const std::string folder = zoltest::MakeTempFolder("polygons");
  ASSERT_EQ(FILE_SaveFile(FileSpec(folder.c_str(), "shapes"), 1, -1), 1);
  gEntList->DeleteAll();
  FileSpec spec(folder.c_str(), "shapes");
  ASSERT_EQ(FILE_ReadModel(&spec, 1, kOpenImport), 1);
  const std::vector<PolyClass*> read = Live<PolyClass>();
  ASSERT_EQ(read.size(), 3u);
  for (std::size_t k = 0; k < read.size(); ++k) {
    SCOPED_TRACE(k);
    // 10 is the two-corner rectangle, 8 the circumscribed polygon and 13 the star, in the order in
    // which they were made.
    EXPECT_EQ(read[k]->Header.SubType, k == 0 ? 10 : k == 1 ? 8 : 13);
    ASSERT_EQ(read[k]->NumDispPts, static_cast<int>(outlines[k].size()));
    for (int i = 0; i < read[k]->NumDispPts; ++i) EXPECT_TRUE(PolyNear(Pt3D(&read[k]->DispPts[i]), outlines[k][i], 1e-5));
    EXPECT_TRUE(read[k]->IsVisible());
  }
}

}  // namespace
