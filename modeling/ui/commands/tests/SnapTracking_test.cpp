/*
 * Moves a cursor over a small drawing and checks which snap point, kind and entity the drafting
 * assistant settles on, and that its screen feedback comes off again pixel for pixel. The fixture
 * puts its own entity list, work plane, grid and assistant into the globals that tracking reads,
 * and restores or clears those in TearDown. Positions usually go through Track, which first drops
 * the remembered cursor position, because a repeated position is otherwise passed over. Results
 * are read from the assistant's fields, while the drawing tests compare the window's pixels
 * before, during and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/LineClass.h"
#include "preferences/DrawingPrefs.h"
#include "ToolInputFixture.h"
#include "ui/commands/DraftingAssistant.h"

namespace {

// A small document in the fixture's view (10 pixels per unit, the model
// origin at client (0, 300)): two lines crossing at (15, 5), a circle of
// radius 3 about (30, 20), a point at (5, 20) and a point just beside the
// first line's start.
class SnapTrackingTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    globals->CurDrawWindow = id;
    Window::SetDrawPort(id, 0);
    gEntList = &list;
    gWorkPlane = &plane;
    grid.SnapDX = grid.SnapDY = 0.5;
    gGridPrefs = &grid;
    gSCData = &assistant;
    // The remembered position belongs to the class and not to one assistant, so it outlives a
    // test. Without this, a test starting where the last one ended could return at once with
    // nothing tracked.
    SCData::ForgetCursor();
    lineA = Line({5, 5, 0}, {35, 5, 0});
    lineB = Line({15, 0, 0}, {15, 20, 0});
    circle = Fixture(EntKind::kCircle, 2, {{30, 20, 0}, {33, 20, 0}});
    point = Fixture(EntKind::kPoint, 1, {{5, 20, 0}});
    // Stands half a unit, or 5 pixels, right of and above the start of lineA, at client (55, 245),
    // so the two compete for a cursor between them.
    nearStart = Fixture(EntKind::kPoint, 1, {{5.5, 5.5, 0}});
  }
  void TearDown() override {
    // The feedback is cleared first, while the plane, the list and the view it was drawn with are
    // still set.
    assistant.ClearFeedback(2);
    gSCData = saved;
    // The globals let go of the fixture's members before the list is emptied and the members are
    // destroyed.
    gEntList = nullptr;
    gWorkPlane = nullptr;
    gGridPrefs = nullptr;
    list.Clear(true);
    ToolInputTest::TearDown();
  }
  EntData* Line(Pt3D a, Pt3D b) {
    const Pt3D pts[2] = {a, b};
    auto* line = new LineClass(pts, 2);
    // The extents are computed before the line joins the list, so tracking finds it with a valid
    // box.
    line->ComputeExtents(0);
    list.Append(line);
    return line;
  }
  // Makes a plain entity from a kind and its defining points, for the shapes that need no class of
  // their own here. A circle is given by its centre and a point on it.
  EntData* Fixture(int kind, int subType, std::vector<Pt3D> pts) {
    auto* e = new EntData;
    e->Header.Kind = kind;
    e->Header.SubType = static_cast<std::uint8_t>(subType);
    e->AssignPoints(pts.data(), static_cast<int>(pts.size()));
    // The circle's screen box: its defining points do not span it.
    if (kind == EntKind::kCircle) {
      // The corners are the centre (30, 20) plus and minus the radius 3. From the two defining
      // points alone the box would have no height, as both lie at y = 20.
      const Pt3D outline[4] = {{27, 17, 0}, {33, 17, 0}, {33, 23, 0}, {27, 23, 0}};
      e->AssignDisplayPoints(outline, 1, 4);
    }
    // Comes after the display points, so that they can count towards the box.
    e->ComputeExtents(0);
    list.Append(e);
    return e;
  }
  void Track(short x, short y) {
    SCData::ForgetCursor();
    // TrackCursor takes pointers and may rewrite what they point to, so it is given copies.
    short tx = x, ty = y;
    assistant.TrackCursor(&tx, &ty, 0, '~');
  }


 public:
  // Public because the tests form pointers to these members through SnapTrackingTest. The test
  // classes derive from it, and C++ does not allow that for a protected member named through the
  // base.
  EntData *lineA = nullptr, *lineB = nullptr, *circle = nullptr, *point = nullptr, *nearStart = nullptr;

 protected:
  EntListClass list;
  CPClass plane{0};
  zolGridPrefsGroup grid;
  SCData assistant;
  // Read when the fixture is constructed, before SetUp replaces the global, so it holds the
  // assistant to put back.
  SCData* saved = gSCData;
};

TEST_F(SnapTrackingTest, AScriptOfCursorPositionsGivesPointKindAndHitEntity) {
  struct Step {
    const char* what;
    short x, y;
    bool grid;
    Pt3D point;
    short kind;
    // A pointer to member, since the entities are made anew for each fixture. Null means that no
    // entity may be reported.
    EntData* SnapTrackingTest::*hit;
  };
  // A client position becomes x / 10 and (300 - y) / 10 in the model. So (52, 251) is (5.2, 4.9)
  // and snaps to the line's end at (5, 5), while (252, 152) stays at (25.2, 14.8) until the grid
  // of 0.5 pulls it to (25, 15). At (52, 180) the guide through the point at x = 5 changes x and
  // leaves y at 12.
  const Step script[] = {
      {"end of the first line", 52, 251, false, {5, 5, 0}, SnapKind::kEnd, &SnapTrackingTest::lineA},
      {"midpoint of the second line", 151, 201, false, {15, 10, 0}, SnapKind::kMid, &SnapTrackingTest::lineB},
      {"the crossing of the lines", 153, 252, false, {15, 5, 0}, SnapKind::kIntersect, &SnapTrackingTest::lineA},
      {"circle centre", 302, 99, false, {30, 20, 0}, SnapKind::kCentre, &SnapTrackingTest::circle},
      {"circle quadrant", 301, 72, false, {30, 23, 0}, SnapKind::kQuadrant, &SnapTrackingTest::circle},
      {"the point", 55, 104, false, {5, 20, 0}, SnapKind::kPoint, &SnapTrackingTest::point},
      {"a nearer point beats the line's end", 54, 246, false, {5.5, 5.5, 0}, SnapKind::kPoint,
       &SnapTrackingTest::nearStart},
      {"on the second line", 152, 150, false, {15, 15, 0}, SnapKind::kOnCurve, &SnapTrackingTest::lineB},
      {"nothing near", 252, 152, false, {25.2, 14.8, 0}, SnapKind::kNone, nullptr},
      {"the grid", 252, 152, true, {25, 15, 0}, SnapKind::kGrid, nullptr},
      {"below the point, on its vertical guide", 52, 180, false, {5, 12, 0}, SnapKind::kAlign, nullptr},
  };
  const std::vector<std::uint32_t> before = Pixels();
  for (const Step& s : script) {
    SCOPED_TRACE(s.what);
    // Set in each step, because the same assistant runs through the whole script and would keep
    // the flag of the step before.
    assistant.SetFlag(SnapKind::kGrid, s.grid ? 1 : 0, 0);
    Track(s.x, s.y);
    EXPECT_EQ(assistant.GetSnapKind(), s.kind);
    EXPECT_NEAR(assistant.GetPoint().x, s.point.x, 1e-9);
    EXPECT_NEAR(assistant.GetPoint().y, s.point.y, 1e-9);
    EXPECT_EQ(assistant.GetHitEntity(), s.hit ? this->*s.hit : nullptr);
    if (assistant.HitEnt1) {
      EXPECT_NE(assistant.HitEnt1, assistant.HitEnt2) << "each entity is recorded once";
    }
  }
  EXPECT_EQ(assistant.HitCurve1, nullptr);
  EXPECT_GT(assistant.CentreCount, 0) << "the circle's centre was acquired";
  // Only the last step's feedback should still be on the screen here. A marker left behind by an
  // earlier step would show up in the comparison that follows.
  assistant.ClearFeedback(1);
  EXPECT_EQ(Pixels(), before);
}

TEST_F(SnapTrackingTest, TheWinningEntityComesFirstAndTheCurveStaysRecorded) {
  // The cursor is 1 pixel from nearStart in each direction and 4 from the end of lineA, so the
  // point wins while the line is still within reach.
  Track(54, 246);
  EXPECT_EQ(assistant.HitEnt1, nearStart);
  EXPECT_EQ(assistant.HitEnt2, lineA);
  // The line is second among the entities but first among the curves: the curve record is kept
  // apart from the winner, and a point does not enter it.
  EXPECT_EQ(assistant.HitCurve1, lineA);
  EXPECT_EQ(assistant.HitCurve2, nullptr);
}

TEST_F(SnapTrackingTest, ThePickModeLeavesOutOrKeepsOnlySelectedEntities) {
  struct Case {
    std::uint8_t mode;
    short kind;
    EntData* SnapTrackingTest::*hit;
  };
  assistant.SetFlag(SnapKind::kGrid, 0, 0);
  // The line is the one selected entity, which lets a single position tell the three modes apart.
  lineA->Header.Selected = 1;
  // Mode 0 takes all entities and the line's end wins. Mode 1 leaves out the selected line, so the
  // point beside it is found instead, and mode 2 keeps just the selected line.
  for (const Case c : {Case{0, SnapKind::kEnd, &SnapTrackingTest::lineA},
                       Case{1, SnapKind::kPoint, &SnapTrackingTest::nearStart},
                       Case{2, SnapKind::kEnd, &SnapTrackingTest::lineA}}) {
    SCOPED_TRACE(c.mode);
    assistant.PickMode = c.mode;
    Track(52, 251);
    EXPECT_EQ(assistant.GetSnapKind(), c.kind);
    EXPECT_EQ(assistant.GetHitEntity(), this->*c.hit);
  }
  assistant.ClearFeedback(1);
}

TEST_F(SnapTrackingTest, AnUnchangedPositionReturnsAtOnceAndForgetCursorTracksAgain) {
  assistant.SetFlag(SnapKind::kGrid, 0, 0);
  Track(52, 251);
  ASSERT_EQ(assistant.GetSnapKind(), SnapKind::kEnd);
  // A value that tracking would overwrite. If it is still there after the call, the call returned
  // without doing any work.
  assistant.Snap.Kind = 99;
  short sameX = 52, sameY = 251;
  // Called directly, since Track would forget the position first and hide the early return.
  assistant.TrackCursor(&sameX, &sameY, 0, '~');
  EXPECT_EQ(assistant.GetSnapKind(), 99);
  short x = -52, y = 251;
  assistant.TrackCursor(&x, &y, 0, '~');
  EXPECT_EQ(assistant.GetSnapKind(), 99) << "a negated x is the same position";
  SCData::ForgetCursor();
  assistant.TrackCursor(&x, &y, 0, '~');
  // With the position forgotten, the negated x is tracked as 52 and the caller gets it back
  // positive.
  EXPECT_EQ(x, 52) << "the caller's x is rewritten";
  EXPECT_EQ(assistant.GetSnapKind(), SnapKind::kEnd);
  assistant.ClearFeedback(1);
}

TEST_F(SnapTrackingTest, WithoutTheAssistantTheToolGetsTheCursorOnThePlane) {
  // After this call the line's end 2 pixels away no longer attracts the cursor, and the result is
  // the plain position: 52 / 10 = 5.2.
  assistant.SetOn(1, 0);
  Track(52, 251);
  EXPECT_EQ(assistant.GetSnapKind(), 0);
  EXPECT_NEAR(assistant.GetPoint().x, 5.2, 1e-9);
  EXPECT_EQ(assistant.GetHitEntity(), nullptr);
}

TEST_F(SnapTrackingTest, IntersectionsNeedTwoCurvesAndNeverUndoAPointOnACurve) {
  // A recent snap straight above the first line: its vertical guide passes
  // where the cursor lies on the line.
  const Pt3D above{30, 17, 0};
  assistant.AddRecentSnap(&above, nullptr);
  assistant.SetFlag(SnapKind::kGrid, 0, 0);
  // The cursor is at (30.1, 4.9), close to where the guide x = 30 would meet the line y = 5. A
  // guide is not a second curve, so the snap must stay a point on the line and no guide may be
  // kept.
  Track(301, 251);
  EXPECT_EQ(assistant.GetSnapKind(), SnapKind::kOnCurve) << "no crossing here: the point on the line stays";
  EXPECT_NEAR(assistant.GetPoint().y, 5, 1e-9);
  EXPECT_EQ(assistant.Align.Lines.Count, 0);

  // With points on curves off, the crossing is still found.
  assistant.SetFlag(SnapKind::kOnCurve, 0, 0);
  // Both lines pass near (15.3, 4.8). Finding their crossing must not depend on the flag just
  // switched off, though the search starts from points on the curves.
  Track(153, 252);
  EXPECT_EQ(assistant.GetSnapKind(), SnapKind::kIntersect);
  EXPECT_NEAR(assistant.GetPoint().x, 15, 1e-9);
  EXPECT_NEAR(assistant.GetPoint().y, 5, 1e-9);
  assistant.ClearFeedback(1);
}

TEST_F(SnapTrackingTest, AToolPointUnderTheCursorIsReportedAsAToolPoint) {
  // Takes the entities away, so that nothing but the tool's own point can be found near the
  // cursor.
  list.Clear(true);
  assistant.SetFlag(SnapKind::kGrid, 0, 0);
  const Pt3D taken{10, 10, 0};
  assistant.SetRecentPoints(&taken, 1);
  for (short toolPointSwitch : {1, 0}) {
    SCOPED_TRACE(toolPointSwitch);
    // The flag is named by the negated kind. Its two values are both tried because the reported
    // kind has to be the same with either.
    assistant.SetFlag(static_cast<short>(-SnapKind::kToolPoint), toolPointSwitch, 0);
    SCData::ForgetCursor();
    Track(102, 198);
    EXPECT_EQ(assistant.GetSnapKind(), SnapKind::kToolPoint);
    EXPECT_NEAR(assistant.GetPoint().x, 10, 1e-9);
  }
  assistant.ClearFeedback(1);
}

TEST_F(SnapTrackingTest, TheModelOriginIsASnapPointWhileTheAxesAreShown) {
  list.Clear(true);
  assistant.SetFlag(SnapKind::kGrid, 0, 0);
  plane.SetDisplayMode(0);  // its origin would be offered on its own
  zolGeneralPrefsGroup general;
  zolGeneralPrefsGroup* const savedGeneral = gGeneralPrefs;
  // The global points at a local until the end of the test. The checks in the loop are EXPECTs,
  // which run on after a failure; an ASSERT would leave the test before the global is put back.
  gGeneralPrefs = &general;
  for (const std::int16_t shown : {0, 1}) {
    SCOPED_TRACE(shown);
    general.AxisShown = shown;
    // The cursor is at (0.3, 0.3), 3 pixels from the origin in each direction, so the axis setting
    // alone decides whether the origin is offered.
    Track(3, 297);
    if (shown) {
      EXPECT_EQ(assistant.GetSnapKind(), SnapKind::kOrigin);
      EXPECT_NEAR(assistant.GetPoint().x, 0, 1e-9);
      EXPECT_NEAR(assistant.GetPoint().y, 0, 1e-9);
    } else {
      EXPECT_NE(assistant.GetSnapKind(), SnapKind::kOrigin);
    }
    assistant.ClearFeedback(1);
  }
  gGeneralPrefs = savedGeneral;
}

TEST_F(SnapTrackingTest, FrameGuidesCarryDegreesAndADegenerateAxisOffersNone) {
  list.Clear(true);
  assistant.SetFlag(SnapKind::kGrid, 0, 0);
  const Pt3D origin{10, 10, 0}, x{1, 0, 0}, y{0, 1, 0}, none{0, 0, 0};
  // Gives the assistant a frame at (10, 10) whose two axes can each carry a guide.
  assistant.SetAlignFrame(&origin, &x, &y);
  Track(102, 150);  // on the frame's Y line, 5 units above its origin
  ASSERT_EQ(assistant.GetSnapKind(), SnapKind::kAlign);
  // An ASSERT, because the entries at index 0 are read next and mean something only if a guide was
  // recorded.
  ASSERT_EQ(assistant.Align.Lines.Count, 1);
  EXPECT_EQ(assistant.Align.Lines.Hint[0], AlignHint::kFrameB);
  // The angle is held in degrees: the Y axis gives 90 and not half of pi.
  EXPECT_NEAR(assistant.Align.Lines.Angle[0], 90, 1e-9);
  EXPECT_NEAR(assistant.GetPoint().x, 10, 1e-9);
  EXPECT_NEAR(assistant.GetPoint().y, 15, 1e-9);

  assistant.SetAlignFrame(&origin, &none, &none);
  // The cursor is 4 pixels from the frame's origin in each direction. An axis of zero length has
  // no direction, so it must give no guide and no snap either.
  Track(104, 204);
  EXPECT_EQ(assistant.GetSnapKind(), SnapKind::kNone);
  EXPECT_EQ(assistant.Align.Lines.Count, 0);
  assistant.ClearFeedback(1);
}

TEST_F(SnapTrackingTest, TheOnCurveHintOfTwoGuidesStaysVisibleAndIsErasedExactly) {
  const std::vector<std::uint32_t> before = Pixels();
  // Two guides far from the snapped point, so that only the point's own
  // hint lies beside it (a row below it, where no guide's hint stands).
  assistant.Align.Lines.Count = 0;
  const Pt3D a0{2, 25, 0}, a1{8, 25, 0}, b0{35, 2, 0}, b1{35, 8, 0};
  assistant.AddAlignLine(&a0, &a1, AlignHint::kAngle, 0);
  assistant.AddAlignLine(&b0, &b1, AlignHint::kAngle, 90);
  // The snap is filled in by hand, as no tracking is done here. Model and screen position have to
  // agree: (20, 5) is client (200, 250).
  assistant.Snap.Point = {20, 5, 0};
  assistant.Snap.Kind = SnapKind::kAlign;
  assistant.Snap.ScreenX = 200;
  assistant.Snap.ScreenY = 250;
  assistant.UpdateFeedback(1);
  const std::vector<std::uint32_t> shown = Pixels();
  const int width = plat::GetSurface(wnd).width;
  int changedBesideThePoint = 0;
  for (int yy = 246; yy < 264; ++yy)
    for (int xx = 205; xx < 240; ++xx) {
      // The pixels lie row after row, so a row counts for the full width of the surface. The area
      // searched starts 5 pixels right of the snapped point and reaches 13 below it.
      const std::size_t i = static_cast<std::size_t>(yy * width + xx);
      if (shown[i] != before[i]) ++changedBesideThePoint;
    }
  EXPECT_GT(changedBesideThePoint, 0);
  // The argument 1 shows the feedback and 0 takes it off. The whole window is compared, so a
  // remnant of the guides counts as well as one of the hint.
  assistant.UpdateFeedback(0);
  EXPECT_EQ(Pixels(), before);
}

// A guide ending at the snapped point (the horizontal one from the last
// point of a spline) shows its hint whole: the point's own on-curve hint
// does not blot it out, and both go exactly.
TEST_F(SnapTrackingTest, AGuideHintAtTheSnappedPointStaysWholeBesideTheOnCurveHint) {
  const std::vector<std::uint32_t> before = Pixels();
  const int width = plat::GetSurface(wnd).width;
  // Cuts out rows 230 to 245 and columns 205 to 299, the strip above and to the right of the
  // snapped point, where the guide's hint stands.
  const auto besideThePoint = [width](const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint32_t> out;
    for (int yy = 230; yy < 246; ++yy)
      for (int xx = 205; xx < 300; ++xx) out.push_back(pixels[static_cast<std::size_t>(yy * width + xx)]);
    return out;
  };
  // Draws the hint by itself as the pattern to compare with. The same call made a second time
  // takes it off again, so the arguments of both must stay equal.
  DrawSnapHintAt(200, 250, AlignHint::kAngle, 0, 0);
  const std::vector<std::uint32_t> alone = besideThePoint(Pixels());
  DrawSnapHintAt(200, 250, AlignHint::kAngle, 0, 0);
  ASSERT_EQ(Pixels(), before);

  assistant.Align.Lines.Count = 0;
  // The guide ends exactly at the snapped point, which puts its hint and the point's own hint side
  // by side.
  const Pt3D from{2, 5, 0}, to{20, 5, 0};
  assistant.AddAlignLine(&from, &to, AlignHint::kAngle, 0);
  assistant.Snap.Point = to;
  assistant.Snap.Kind = SnapKind::kAlign;
  assistant.Snap.ScreenX = 200;
  assistant.Snap.ScreenY = 250;
  assistant.UpdateFeedback(1);
  EXPECT_EQ(besideThePoint(Pixels()), alone) << "the guide's hint is whole";
  assistant.UpdateFeedback(0);
  EXPECT_EQ(Pixels(), before);
}

// What the assistant shows goes when the pointer leaves the drawing window,
// for another window or for none of the program's (the desktop, where only
// the leaving is heard of), and the redraw after a repaint brings back only
// what is counted as shown.
TEST_F(SnapTrackingTest, TheFeedbackLeavesWithThePointerAndNoRepaintBringsItBack) {
  // With the grid on, the position away from everything would snap too, and the window would not
  // match the picture taken before.
  assistant.SetFlag(SnapKind::kGrid, 0, 0);
  const std::vector<std::uint32_t> before = Pixels();
  // Handles one event per call, so every message posted below is followed by one call.
  const auto nextEvent = [] { GetToolEvent(nullptr, nullptr, nullptr, nullptr, kToolEventOne, nullptr); };
  // The two ways differ in what the program hears: a move that belongs to no window, or the
  // leaving message sent to the drawing window itself.
  const std::vector<std::pair<const char*, std::function<void()>>> leavings = {
      {"over no window of the program", [] { plat::PostMessage(0, plat::WM_MOUSEMOVE, 0, plat::MakeLParam(5, 5)); }},
      {"left for the desktop", [this] { Post(plat::WM_MOUSELEAVE, 50, 250); }},
  };
  for (const auto& [how, leave] : leavings) {
    SCOPED_TRACE(how);
    // Starts each round from an empty screen and from another position, so that the move to the
    // line's start is a real change.
    Post(plat::WM_MOUSEMOVE, 200, 120);  // away from everything
    nextEvent();
    ASSERT_EQ(Pixels(), before);
    Post(plat::WM_MOUSEMOVE, 50, 250);  // the first line's start
    nextEvent();
    ASSERT_EQ(assistant.GetSnapKind(), SnapKind::kEnd);
    ASSERT_NE(Pixels(), before);

    leave();
    nextEvent();
    EXPECT_EQ(Pixels(), before) << "erased as the pointer left";
    // In this test 10 stands for the redraw after a repaint and 11, further down, for erasing.
    // Straight after the leaving, the redraw has nothing counted as shown and must change nothing.
    assistant.ClearFeedback(10);
    EXPECT_EQ(Pixels(), before) << "and not drawn again after a repaint";

    // An unchanged position is normally passed over. After the pointer has left, the same position
    // has to bring the feedback back.
    Post(plat::WM_MOUSEMOVE, 50, 250);  // back at the same place
    nextEvent();
    EXPECT_NE(Pixels(), before) << "shown again";
    assistant.ClearFeedback(11);
    EXPECT_EQ(Pixels(), before);
    assistant.ClearFeedback(10);
    EXPECT_EQ(Pixels(), before) << "what was erased stays away after a repaint";
  }
}

// The marker and hint are erased where they were drawn, even when the view
// that placed them is no longer the current one (a drawing view left on a
// sheet, a view turned): re-projecting the point would paint a second hint
// and leave the first.
TEST_F(SnapTrackingTest, TheHintIsErasedWhereItWasDrawnAfterTheViewChanged) {
  assistant.SetFlag(SnapKind::kGrid, 0, 0);
  const std::vector<std::uint32_t> before = Pixels();
  Track(151, 201);  // the second line's midpoint
  ASSERT_EQ(assistant.GetSnapKind(), SnapKind::kMid);
  ASSERT_NE(Pixels(), before);
  // The copy is moved by 5 and 3 units, so at 10 pixels per unit the midpoint projected anew would
  // land 50 pixels right of and 30 above the marker on the screen.
  ViewClass panned = view;
  panned.windowMin = {-5, -3, 0};
  panned.windowMax = {35, 27, 0};
  gCurView = &panned;
  assistant.ClearFeedback(11);
  // The other view is a local, so the global is put back before the check and before the local is
  // gone.
  gCurView = &view;
  EXPECT_EQ(Pixels(), before);
}

TEST_F(SnapTrackingTest, MarkersOnTheViewsEdgeAreNotDrawnAndTwiceLeaveNoTrace) {
  const std::vector<std::uint32_t> before = Pixels();
  // The first point lies on the left border of the view, at client x = 0, and the second well
  // inside it.
  const Pt3D edge{0, 10, 0}, inside{10, 10, 0};
  DrawSnapMarker(&edge, SnapKind::kEnd);
  EXPECT_EQ(Pixels(), before);
  DrawSnapMarker(&inside, SnapKind::kAlign);
  EXPECT_NE(Pixels(), before);
  // Drawing the same marker again removes it. That holds only if point, kind and view are the same
  // in both calls.
  DrawSnapMarker(&inside, SnapKind::kAlign);
  EXPECT_EQ(Pixels(), before);
  // Both ends fall on the same screen position, so the line has no direction to be drawn in.
  DrawAlignLine(inside, inside + Pt3D{0, 0, 5}, 1, 2);  // along the view: nothing
  EXPECT_EQ(Pixels(), before);
  // Both the guide as given and its extended form have to vanish on the second drawing.
  for (int extend : {0, 1}) {
    DrawAlignLine({2, 25, 0}, {8, 25, 0}, static_cast<short>(extend), 2);
    EXPECT_NE(Pixels(), before);
    DrawAlignLine({2, 25, 0}, {8, 25, 0}, static_cast<short>(extend), 2);
    EXPECT_EQ(Pixels(), before) << extend;
  }
}

}  // namespace
