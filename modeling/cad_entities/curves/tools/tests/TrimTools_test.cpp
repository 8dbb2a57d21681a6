// The trim tool on a small drawing: a line across a circle and a second line
// through its centre. Each click is cut by the selected cutting edges, keeps
// the pieces its mode asks for, and one undo brings back the exact start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/TrimTools.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// The circle has its centre at (10, 10) and radius 5, so the line at y = 12 passes 2 above the
// centre and meets it at x = 10 ± sqrt(25 - 4), about 5.417 and 14.583.
const double s = std::sqrt(21.0);

struct TrimToolsEnds {
  Pt3D start, end;
};

// What a live curve is, to compare the drawing before and after.
struct Snapshot {
  // Taken straight from the entity's header, so a curve that came back from undo as another kind
  // would show up.
  int kind;
  TrimToolsEnds ends;
  // Reduced to 0 or 1, so that two snapshots compare equal whatever nonzero value marks a selected
  // curve.
  int selected;
};

// Each test starts from the same three curves: across_ at y = 12, upright_ at x = 10 and circle_
// about (10, 10). The trim code works on globals (the entity list, the undo manager, TrimMode,
// gTrimSegmentColor), so a test sets the mode and the cutters first, then clicks, then reads the
// list back through Live, Pieces and Picture.
class TrimToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    // The list and the undo history are global. Both are emptied before the drawing is built,
    // because the tests later take IsUndoEmpty to speak of their own click alone.
    gEntList->DeleteAll();
    gUndo->ClearAll();
    across_ = AddLine({0, 12, 0}, {20, 12, 0});
    upright_ = AddLine({10, 0, 0}, {10, 20, 0});
    // The centre and a point on the rim, which gives radius 5.
    const Pt3D centre[2] = {{10, 10, 0}, {15, 10, 0}};
    circle_ = CreateCircleCenterPoint(centre);
    ASSERT_NE(circle_, nullptr);
    ASSERT_TRUE(gEntList->Append(circle_));
    circle_->Regenerate();
    // Questions are answered here instead of on screen: each one is counted in asked_ and gets
    // answer_. The lambda holds this, so TearDown has to take it out before the fixture goes.
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int) {
      ++asked_;
      return answer_;
    });
    gTrimSegmentColor = 0;
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    gEntList->DeleteAll();
    gUndo->ClearAll();
    ToolInputTest::TearDown();
  }
  // Adds a regenerated line to the list, unselected by this code. The append is checked with
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  EntData* AddLine(const Pt3D& a, const Pt3D& b) {
    LineClass* line = LineClass::ConstructEmpty();
    const Pt3D ends[2] = {a, b};
    line->AssignPoints(ends, 2);
    EXPECT_TRUE(gEntList->Append(line));
    line->Regenerate();
    return line;
  }
  // Evaluates the curve at parameters 0 and 1, so lines and arcs are compared the same way and the
  // direction of a piece counts: start and end swapped would fail. The tangents are required by
  // the call and dropped.
  static TrimToolsEnds EndsOf(EntData* curve) {
    TrimToolsEnds e;
    Pt3D tangent;
    CurveClass::Evaluate(curve, 0, 1, &e.start, &tangent);
    CurveClass::Evaluate(curve, 1, 1, &e.end, &tangent);
    return e;
  }
  // A deleted curve can still be in the list with its Deleted flag set, so the flag has to be
  // tested as well as the pointer.
  static std::vector<EntData*> Live() {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* entity = e->GetEnt(); entity && !entity->Header.Deleted) out.push_back(entity);
    return out;
  }
  // Snapshots hold values and not pointers, in list order. Two pictures therefore match only if
  // undo also restored the order and the selection of the curves.
  static std::vector<Snapshot> Picture() {
    std::vector<Snapshot> out;
    for (EntData* e : Live()) out.push_back({e->Header.Kind, EndsOf(e), e->Header.Selected ? 1 : 0});
    return out;
  }
  // The live curves that were not there at the start, in list order.
  std::vector<EntData*> Pieces() const {
    // Only the three curves of SetUp are left out. A line that a test adds itself counts as a
    // piece here as long as it is live, which matters wherever a test checks the number of pieces.
    std::vector<EntData*> out;
    for (EntData* e : Live())
      if (e != across_ && e != upright_ && e != circle_) out.push_back(e);
    return out;
  }
  // Replaces the whole selection: every live curve is cleared before the given ones are marked.
  // Call it before Picture, since the snapshot records the selection.
  void Cutters(std::initializer_list<EntData*> cutters) {
    for (EntData* e : Live()) e->Header.Selected = 0;
    for (EntData* e : cutters) e->Header.Selected = 1;
  }

  EntData* across_ = nullptr;
  EntData* upright_ = nullptr;
  EntData* circle_ = nullptr;
  // What the message box returns: 1 is yes, 0 is no.
  int answer_ = 1;
  int asked_ = 0;
};

void TrimToolsExpectNear(const Pt3D& got, const Pt3D& want) {
  EXPECT_NEAR(got.x, want.x, 1e-6);
  EXPECT_NEAR(got.y, want.y, 1e-6);
  EXPECT_NEAR(got.z, want.z, 1e-6);
}

// The sizes are asserted first so that the loop cannot index past the shorter vector. That ASSERT
// leaves only this helper; the calling test runs on.
void ExpectSamePicture(const std::vector<Snapshot>& got, const std::vector<Snapshot>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].selected, want[i].selected);
    TrimToolsExpectNear(got[i].ends.start, want[i].ends.start);
    TrimToolsExpectNear(got[i].ends.end, want[i].ends.end);
  }
}

// The cutters divide the line across at x = 5.417, 10 and 14.583. A click at x = 7 falls in the
// second stretch: Simple drops it and leaves two pieces, Relimit keeps it alone, and Segment keeps
// all four. A click at x = 2 in Simple leaves one piece from 5.417 to 20, which is not divided at
// the other cuts.
TEST_F(TrimToolTest, EachModeKeepsItsPiecesAndUndoesToTheStart) {
  enum Target { kAcross, kCircle };
  // The point at 45 degrees on the circle, about (13.536, 13.536). It lies between the cut by the
  // line across, near 23.6 degrees, and the cut by the upright line at 90. Pieces run
  // counterclockwise, so Simple leaves the long way round from (10, 15) to (14.583, 12).
  const double c45 = 10 + 5 * std::cos(M_PI / 4);
  const Pt3D onCircle45{c45, c45, 0};
  struct Case {
    const char* what;
    std::int16_t mode;
    Target target;
    Pt3D click;
    // In the order the pieces stand in the list, since they are compared index by index.
    std::vector<TrimToolsEnds> kept;
  } const cases[] = {
      {"simple before the first cut", kTrimSimple, kAcross, {2, 12, 0}, {{{10 - s, 12, 0}, {20, 12, 0}}}},
      {"simple between two cuts", kTrimSimple, kAcross, {7, 12, 0},
       {{{0, 12, 0}, {10 - s, 12, 0}}, {{10, 12, 0}, {20, 12, 0}}}},
      {"relimit between two cuts", kTrimRelimit, kAcross, {7, 12, 0}, {{{10 - s, 12, 0}, {10, 12, 0}}}},
      {"relimit after the last cut", kTrimRelimit, kAcross, {18, 12, 0}, {{{10 + s, 12, 0}, {20, 12, 0}}}},
      {"segment", kTrimSegment, kAcross, {7, 12, 0},
       {{{0, 12, 0}, {10 - s, 12, 0}},
        {{10 - s, 12, 0}, {10, 12, 0}},
        {{10, 12, 0}, {10 + s, 12, 0}},
        {{10 + s, 12, 0}, {20, 12, 0}}}},
      {"simple on the circle", kTrimSimple, kCircle, onCircle45, {{{10, 15, 0}, {10 + s, 12, 0}}}},
      {"relimit on the circle", kTrimRelimit, kCircle, onCircle45, {{{10 + s, 12, 0}, {10, 15, 0}}}},
      {"segment of the circle", kTrimSegment, kCircle, onCircle45,
       {{{10 + s, 12, 0}, {10, 15, 0}},
        {{10, 15, 0}, {10 - s, 12, 0}},
        {{10 - s, 12, 0}, {10, 5, 0}},
        {{10, 5, 0}, {10 + s, 12, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clicked curve is not among the cutters in these cases; the other two curves cut it.
    EntData* target = c.target == kAcross ? across_ : circle_;
    if (c.target == kAcross)
      Cutters({upright_, circle_});
    else
      Cutters({across_, upright_});
    const std::vector<Snapshot> start = Picture();
    TrimMode = c.mode;
    ASSERT_EQ(TrimClickAt(c.click), 1);
    EXPECT_TRUE(target->Header.Deleted) << "the clicked curve is replaced";
    const std::vector<EntData*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), c.kept.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(pieces[i]->Header.Kind, target->Header.Kind);
      const TrimToolsEnds ends = EndsOf(pieces[i]);
      TrimToolsExpectNear(ends.start, c.kept[i].start);
      TrimToolsExpectNear(ends.end, c.kept[i].end);
    }
    // A single undo must empty the history. If the deletion and the new pieces were recorded as
    // separate groups, something would be left and the next check would fail.
    gUndo->PerformUndo(0);
    EXPECT_TRUE(gUndo->IsUndoEmpty()) << "one click is one undo group";
    ExpectSamePicture(Picture(), start);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(asked_, 0);
    gUndo->ClearAll();
  }
}

// Relimit lengthens a line to a cutter beyond its end; undo shortens it again.
TEST_F(TrimToolTest, RelimitReachesACutterBeyondTheEnd) {
  // At y = 1 the line runs from x = 12 to 18 and stops short of the upright line at x = 10. The
  // click at x = 17 is nearer the far end, yet it is the start that moves, to x = 10, because that
  // is the side the cutter is on.
  EntData* shortLine = AddLine({12, 1, 0}, {18, 1, 0});
  Cutters({upright_});
  const std::vector<Snapshot> start = Picture();
  TrimMode = kTrimRelimit;
  ASSERT_EQ(TrimClickAt({17, 1, 0}), 1);
  EXPECT_TRUE(shortLine->Header.Deleted);
  const std::vector<EntData*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 1u);
  const TrimToolsEnds ends = EndsOf(pieces[0]);
  TrimToolsExpectNear(ends.start, {10, 1, 0});
  TrimToolsExpectNear(ends.end, {18, 1, 0});
  gUndo->PerformUndo(0);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
  ExpectSamePicture(Picture(), start);
}

// A curve no cutter meets: Simple asks before deleting it whole; Relimit and
// Segment leave it. Nothing is recorded unless it went.
TEST_F(TrimToolTest, ACurveMeetingNoCutter) {
  struct Case {
    const char* what;
    std::int16_t mode;
    int answer;
    bool deleted;
    int asked;
  } const cases[] = {
      {"simple, yes", kTrimSimple, 1, true, 1},
      {"simple, no", kTrimSimple, 0, false, 1},
      {"relimit", kTrimRelimit, 1, false, 0},
      {"segment", kTrimSegment, 1, false, 0},
  };
  // The upright line ends at y = 20, so even if this line at y = 25 were carried on to x = 10 it
  // would not meet it. That is why Relimit has nothing to reach here.
  EntData* apart = AddLine({12, 25, 0}, {18, 25, 0});
  Cutters({upright_});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Snapshot> start = Picture();
    // The count runs on over the cases unless it is reset, and each case expects its own number of
    // questions.
    asked_ = 0;
    answer_ = c.answer;
    TrimMode = c.mode;
    EXPECT_EQ(TrimClickAt({15, 25, 0}), c.deleted ? 1 : 0);
    EXPECT_EQ(asked_, c.asked);
    EXPECT_EQ(apart->Header.Deleted != 0, c.deleted);
    EXPECT_EQ(gUndo->IsUndoEmpty(), !c.deleted);
    // Undo is called only where something was deleted; the other cases have just shown that the
    // history is empty.
    if (c.deleted) gUndo->PerformUndo(0);
    EXPECT_TRUE(gUndo->IsUndoEmpty());
    ExpectSamePicture(Picture(), start);
    gUndo->ClearAll();
  }
}

// A cutting edge that is itself trimmed gives selected pieces, which cut on.
TEST_F(TrimToolTest, PiecesOfACuttingEdgeStaySelected) {
  // The line clicked first is itself selected here, unlike in the tests above.
  Cutters({across_, upright_, circle_});
  TrimMode = kTrimSimple;
  ASSERT_EQ(TrimClickAt({2, 12, 0}), 1);
  const std::vector<EntData*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE(pieces[0]->Header.Selected);
  // Click a clear stretch of the upright line: the new piece still cuts it.
  ASSERT_EQ(TrimClickAt({10, 18, 0}), 1);
  EXPECT_TRUE(upright_->Header.Deleted);
}

// Segment with Ctrl held gives the pieces the pen's colour.
TEST_F(TrimToolTest, CtrlInSegmentColoursThePieces) {
  Cutters({upright_});
  globals->DefaultPen.SetColor(RGBColor{200, 10, 20});
  // Sets directly the flag that SegmentCtrlKeyHook raises while Ctrl is down, so no key input is
  // needed.
  gTrimSegmentColor = 1;
  TrimMode = kTrimSegment;
  ASSERT_EQ(TrimClickAt({3, 12, 0}), 1);
  const std::vector<EntData*> pieces = Pieces();
  // The upright line is the only cutter, so there is one cut at x = 10 and two pieces.
  ASSERT_EQ(pieces.size(), 2u);
  for (EntData* piece : pieces) EXPECT_EQ(piece->GetColor().r, 200);
  gTrimSegmentColor = 0;
}

// The point (30, 28) is clear of all three curves, so the click ends without a question and
// without an undo record.
TEST_F(TrimToolTest, AClickOnNothingChangesNothing) {
  Cutters({upright_});
  TrimMode = kTrimSimple;
  EXPECT_EQ(TrimClickAt({30, 28, 0}), 0);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
  EXPECT_EQ(asked_, 0);
}

TEST_F(TrimToolTest, ThePaletteAndTheJoinToleranceOfTheDocumentUnit) {
  // The published preferences point at this object, so it has to outlive the loop, and the saved
  // preferences go back before it leaves scope.
  zolUnitPrefsGroup unit;
  struct Case {
    LengthUnit unit;
    // For the metric units this is 0.01 mm written in inches, about 0.000394; inch and foot share
    // 0.001.
    double tolerance;
  } const cases[] = {
      {kUnitMillimetre, 0.01 / 25.4}, {kUnitCentimetre, 0.01 / 25.4}, {kUnitInch, 0.001}, {kUnitFoot, 0.001}};
  FoundationPrefs saved;
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    unit.UnitType = c.unit;
    FoundationPrefs prefs;
    prefs.unit = &unit;
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    // Publishing returns the preferences that were in force before. Only the first call returns
    // those from outside the test; later ones return the previous case's.
    if (first) saved = before;
    first = false;
    // Must follow the publishing, because the tolerance it sets depends on the unit in force at
    // that moment.
    RegisterTrimToolPopup();
    EXPECT_NEAR(JoinTolerance, c.tolerance, 1e-12);
  }
  PublishFoundationPrefs(saved);
  ASSERT_NE(gTrimPalette, nullptr);
  // The popup has been registered four times by now, so this also shows that repeated registration
  // does not pile up items.
  EXPECT_EQ(gTrimPalette->GetNumItems(), 7);
  EXPECT_EQ(gTrimPalette->GetIcon(0), 207);
}

// Ctrl while clicking: Simple and Relimit trade places for the click, and
// Segment colours its pieces; the release puts the tool's own mode back.
TEST_F(TrimToolTest, CtrlSwitchesTheModeOfTheClick) {
  struct Case {
    std::int16_t mode;
    short (*hook)(short);
    std::int16_t held;
    std::int16_t colour;
    // A value of -1 means that the cursor is not checked for this case.
    short cursor;
  } const cases[] = {
      {kTrimSimple, SimpleTrimCtrlKeyHook, kTrimRelimit, 0, 62},
      {kTrimRelimit, RelimitCtrlKeyHook, kTrimSimple, 0, 61},
      {kTrimSegment, SegmentCtrlKeyHook, kTrimSegment, 1, -1},
  };
  // Gives each press a CtrlDownTime of its own: 501, 502 and 503.
  int stamp = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TrimMode = c.mode;
    gTrimSegmentColor = 0;
    globals->CtrlDownTime = ++stamp;
    c.hook(0);
    EXPECT_EQ(TrimMode, c.held);
    EXPECT_EQ(gTrimSegmentColor, c.colour);
    if (c.cursor > 0) {
      EXPECT_EQ(GetCursorIndex(), c.cursor);
    }
    // The same hook handles press and release and tells them apart by CtrlDownTime, where -1 means
    // released. It has to be called again for the mode to go back.
    globals->CtrlDownTime = -1;
    c.hook(0);
    EXPECT_EQ(TrimMode, c.mode);
    EXPECT_EQ(gTrimSegmentColor, 0);
  }
  globals->CtrlDownTime = 0;
}

// The tool's loop on posted input: a click trims, Esc ends the tool and
// puts the cursor and the Ctrl hook back.
TEST_F(TrimToolTest, TheToolCutsEachClickUntilEsc) {
  Cutters({upright_, circle_});
  // Ten client units make one model unit and y runs downwards from 300, so (20, 180) is x = 2, y =
  // (300 - 180) / 10 = 12. All input is posted before the tool starts, because the tool runs its
  // own loop and returns only after the Esc.
  Click(20, 180);  // (2, 12) on the line across
  Post(plat::WM_MOUSEMOVE, 60, 100);
  Char(27);
  TrimCurveTool(kTrimSimple);
  EXPECT_EQ(ToolChanged, 1);
  // Put back to 0 so that the end of this tool is not still signalled to whatever runs next.
  ToolChanged = 0;
  EXPECT_TRUE(across_->Header.Deleted);
  const std::vector<EntData*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 1u);
  const TrimToolsEnds ends = EndsOf(pieces[0]);
  TrimToolsExpectNear(ends.start, {10 - s, 12, 0});
  TrimToolsExpectNear(ends.end, {20, 12, 0});
  EXPECT_EQ(GetCursorIndex(), kDefaultToolCursor);
  EXPECT_EQ(globals->GetControlKeyHook(), nullptr);
}

// A curve that depends on another asks first: no leaves it; yes passes its
// links to the kept piece (Simple, Relimit) or drops them (Segment).
TEST_F(TrimToolTest, ALinkedCurveAsksFirst) {
  struct Case {
    const char* what;
    std::int16_t mode;
    int answer;
    // Both the value the click returns and whether the linked line is gone.
    short changed;
    bool pieceLinked;
    // The cases do not clean up after themselves, so each has its line at another height, where
    // the click cannot land on what an earlier case left. All three heights are within the reach
    // of the upright line, which ends at y = 20.
    double y;
  } const cases[] = {
      {"simple, no", kTrimSimple, 0, 0, false, 19},
      {"simple, yes: the piece takes the links", kTrimSimple, 1, 1, true, 17},
      {"segment, yes: the links go", kTrimSegment, 1, 1, false, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntData* parent = AddLine({30, 0, 0}, {30, 5, 0});
    EntData* linked = AddLine({0, c.y, 0}, {20, c.y, 0});
    LINK_AddLink(parent, linked, LINK_SPATIAL, 1, 0);
    Cutters({upright_});
    asked_ = 0;
    answer_ = c.answer;
    TrimMode = c.mode;
    EXPECT_EQ(TrimClickAt({3, c.y, 0}), c.changed);
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(linked->Header.Deleted != 0, c.changed != 0);
    if (c.changed) {
      bool anyLinked = false;
      // Pieces also returns this case's parent and the leftovers of earlier cases. The parent is
      // skipped, and a leftover does not count because its link leads to its own case's parent.
      for (EntData* piece : Pieces()) {
        EntData* found = nullptr;
        if (piece != parent && LINK_GetPLink(piece->Links, LINK_ALL, 1, &found) && found == parent) anyLinked = true;
      }
      EXPECT_EQ(anyLinked, c.pieceLinked);
    }
  }
}

// Relimit of an arc whose cutter only meets its whole circle: the arc's
// nearer end moves onto the meeting nearest the click and nothing is cut.
TEST_F(TrimToolTest, RelimitGrowsAnArcToACutterOfItsCircle) {
  // The arc is a quarter circle about (0, -20) with radius 5, from (5, -20) to (0, -15), well
  // below the other curves. The cutter at x = -3 misses it but meets the full circle at (-3, -16)
  // and (-3, -24). The first is nearer the click, so the end at (0, -15) moves there and the arc
  // grows from 90 to about 126.9 degrees.
  const double c45 = 5 * std::cos(M_PI / 4);
  const Pt3D through[3] = {{5, -20, 0}, {c45, -20 + c45, 0}, {0, -15, 0}};
  CircleClass* arc = CreateCircleThroughPoints(through, CircleThroughMode::kArc, nullptr, nullptr);
  ASSERT_NE(arc, nullptr);
  ASSERT_TRUE(gEntList->Append(arc));
  arc->Regenerate();
  EntData* cutter = AddLine({-3, -30, 0}, {-3, -10, 0});
  Cutters({cutter});
  const std::vector<Snapshot> start = Picture();
  TrimMode = kTrimRelimit;
  ASSERT_EQ(TrimClickAt({c45, -20 + c45, 0}), 1);
  // The arc is changed in place, so the same pointer is read afterwards and Pieces is not needed
  // to find the result.
  EXPECT_FALSE(arc->Header.Deleted) << "nothing is cut";
  const TrimToolsEnds ends = EndsOf(arc);
  TrimToolsExpectNear(ends.start, {5, -20, 0});
  TrimToolsExpectNear(ends.end, {-3, -16, 0});
  gUndo->PerformUndo(0);
  EXPECT_TRUE(gUndo->IsUndoEmpty());
  ExpectSamePicture(Picture(), start);
}

// A cutter above the drawing that crosses the line only in the view cuts
// it where the crossing is seen.
TEST_F(TrimToolTest, ACrossingSeenInTheViewCuts) {
  // Runs at z = 5 over the line at z = 0, so the two never touch in space; seen along z they cross
  // at (4, 12). The kept piece must start at z = 0, on the line itself and not at the cutter's
  // height.
  EntData* above = AddLine({4, 0, 5}, {4, 30, 5});
  Cutters({above});
  TrimMode = kTrimSimple;
  ASSERT_EQ(TrimClickAt({2, 12, 0}), 1);
  const std::vector<EntData*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 2u) << "the cutter and the kept piece";
  // The cutter was appended before the click, so the piece made by the click is last in the list.
  const TrimToolsEnds ends = EndsOf(pieces.back());
  TrimToolsExpectNear(ends.start, {4, 12, 0});
  TrimToolsExpectNear(ends.end, {20, 12, 0});
}

// A kernel surface below the drawing, cut by the curves seen crossing it:
// each mode keeps its pieces as new surfaces and hides the clicked one;
// pieces not kept never enter the model, and one undo brings back the exact
// start with nothing hidden left over.
TEST_F(TrimToolTest, KernelSurfacesAreCutAlongTheCurvesSeenCrossingThem) {
  // The sheet is 20 by 20. The two lines divide it at x = 10 and y = 12 into two parts of 10 x 12
  // = 120 and two of 10 x 8 = 80. The click at (5, 5) is in one of the 120s, so Simple leaves 80,
  // 80 and 120.
  kern::BodyPtr sheet;
  ASSERT_TRUE(kern::PolygonSheet({{0, 0, -1}, {20, 0, -1}, {20, 20, -1}, {0, 20, -1}}, sheet).ok());
  auto* surface = new ASurfClass;
  // release() gives the body away, so sheet no longer owns it from here on.
  ASSERT_EQ(ReplaceAcisEntity(surface, sheet.release(), 0), 1);
  ASSERT_TRUE(gEntList->Append(surface));
  EntData* apart = AddLine({30, 25, 0}, {35, 25, 0});
  // The area inside the circle of radius 5, about 78.54; the click at (12, 8) lies inside it.
  const double disc = 25 * M_PI;
  struct Case {
    const char* what;
    std::int16_t mode;
    std::vector<EntData*> cutters;
    Pt3D click;
    short changed;
    std::vector<double> kept;  // areas, ascending
    int asked;
  } const cases[] = {
      {"simple drops the quarter at the click", kTrimSimple, {across_, upright_}, {5, 5, 0}, 1, {80, 80, 120}, 0},
      {"relimit keeps it", kTrimRelimit, {across_, upright_}, {5, 5, 0}, 1, {120}, 0},
      {"segment keeps all four", kTrimSegment, {across_, upright_}, {5, 5, 0}, 1, {80, 80, 120, 120}, 0},
      {"a circle's inside dropped", kTrimSimple, {circle_}, {12, 8, 0}, 1, {400 - disc}, 0},
      {"a circle's inside kept", kTrimRelimit, {circle_}, {12, 8, 0}, 1, {disc}, 0},
      {"cutters that miss: simple asks, then removes it", kTrimSimple, {apart}, {5, 5, 0}, 1, {}, 1},
      {"cutters that miss: relimit leaves it", kTrimRelimit, {apart}, {5, 5, 0}, 0, {}, 0},
  };
  // Unlike Live, this also leaves out hidden entities, because a cut surface is hidden and not
  // deleted.
  auto live = [&] {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* entity = e->GetEnt(); entity && !entity->Header.Deleted && entity->Header.Shown) out.push_back(entity);
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (EntData* e : Live()) e->Header.Selected = 0;
    for (EntData* e : c.cutters) e->Header.Selected = 1;
    // Clears the entity hit by the previous case's click, so that it does not carry over into this
    // one.
    gSCData->HitEnt1 = nullptr;
    const std::vector<EntData*> start = live();
    asked_ = 0;
    TrimMode = c.mode;
    ASSERT_EQ(TrimClickAt(c.click), c.changed);
    EXPECT_EQ(asked_, c.asked);
    EXPECT_EQ(surface->Header.Shown == 0, c.changed == 1) << "the clicked surface is hidden";
    std::vector<double> areas;
    for (EntData* e : live()) {
      // The clicked surface has to be left out by name: where Relimit changes nothing it is still
      // shown, and its 400 would be counted as a piece.
      if (e->HasCurveBlock() != EntKind::kKernelSurface || e == surface) continue;
      EXPECT_EQ(e->Header.SubType, 225);
      double area = 0;
      ASSERT_NE(GetAcisEntity(e), nullptr);
      EXPECT_TRUE(kern::Area(*GetAcisEntity(e), 1e-7, area).ok());
      areas.push_back(area);
    }
    // The table lists areas in ascending order, so the test does not depend on the order in which
    // the pieces are made.
    std::sort(areas.begin(), areas.end());
    ASSERT_EQ(areas.size(), c.kept.size());
    for (std::size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], c.kept[i], 1e-3);
    EXPECT_EQ(gUndo->IsUndoEmpty(), c.changed == 0);
    if (c.changed) gUndo->PerformUndo(0);
    EXPECT_TRUE(gUndo->IsUndoEmpty()) << "one click is one undo group";
    // Compares pointers, so undo has to bring back the same entities in the same order and not
    // equal copies.
    EXPECT_EQ(live(), start);
    // live() skips hidden entities, so the comparison above would not notice a hidden piece left
    // in the list. This walk looks for one.
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      if (EntData* entity = e->GetEnt(); entity && !entity->Header.Deleted) {
        EXPECT_TRUE(entity->Header.Shown);
      }
    }
    gUndo->ClearAll();
  }
}

}  // namespace
