/*
 * Plays mouse and key input into an InputEvent and checks which points it collects, how the input
 * ends and what stays on the screen. Input arrives on two paths: JournalPlayRecords supplies timed
 * records, while Click, Char and Post queue messages before the collecting call. A collecting test
 * calls Init with a minimum and a maximum, runs the event in one of its modes, then reads count,
 * GetPt and the global ToolChanged, where 1 marks an interrupted input. Callbacks and dialog
 * answerers let a test act in the middle of a running input.
 */
#include "ui/commands/InputEvent.h"

#include <string>
#include <tuple>
#include <vector>

#include "dialogs/zolInputXYZDlgC.h"
#include "windows/DrawingWindowPaint.h"
#include "testing/log_capture.h"
#include "ToolInputFixture.h"

namespace {

using plat::MK_LBUTTON;
using plat::WM_LBUTTONDOWN;
using plat::WM_LBUTTONUP;
using plat::WM_MOUSEMOVE;

class InputEventTest : public ToolInputTest {
 protected:
  void TearDown() override {
    // The point limit lives outside the event and would outlast the test that lowers it, so it
    // goes back to 0 here. The event is released while the base fixture's surroundings still
    // stand.
    event.Destroy();
    SetInputPointLimit(0);
    ToolInputTest::TearDown();
  }
  InputEvent event;
};

struct Gesture {
  const char* name;
  // (message, x, y, milliseconds after the press)
  std::vector<std::tuple<std::uint32_t, int, int, int>> steps;
  // The points expected, in order. Their number is also the expected count, and only x and y are
  // compared.
  std::vector<Pt3D> points;
};

// One step (mode 3) of a record that takes up to five points; the press is
// always at client (100, 100), the model point (10, 20).
TEST_F(InputEventTest, GesturesGiveTheirPoints) {
  // A pixel is a tenth of a unit and model y runs up while client y runs down, so (200, 100) gives
  // (20, 20) and (100, 110) gives (10, 19). A drag adds its end point only when it is both long
  // and slow: 100 pixels in 450 ms give two points, 100 pixels in 150 ms or 5 pixels in 450 ms
  // only the press.
  const std::vector<Gesture> gestures = {
      {"click", {{WM_LBUTTONDOWN, 100, 100, 0}, {WM_LBUTTONUP, 100, 100, 80}}, {{10, 20, 0}}},
      {"slow long drag",
       {{WM_LBUTTONDOWN, 100, 100, 0}, {WM_MOUSEMOVE, 150, 100, 100}, {WM_MOUSEMOVE, 200, 100, 400},
        {WM_LBUTTONUP, 200, 100, 450}},
       {{10, 20, 0}, {20, 20, 0}}},
      {"quick long drag",
       {{WM_LBUTTONDOWN, 100, 100, 0}, {WM_MOUSEMOVE, 200, 100, 100}, {WM_LBUTTONUP, 200, 100, 150}},
       {{10, 20, 0}}},
      {"slow short drag",
       {{WM_LBUTTONDOWN, 100, 100, 0}, {WM_MOUSEMOVE, 105, 100, 400}, {WM_LBUTTONUP, 105, 100, 450}},
       {{10, 20, 0}}},
      {"slow drag snapped back to the press",
       {{WM_LBUTTONDOWN, 100, 100, 0}, {WM_MOUSEMOVE, 102, 98, 400}, {WM_LBUTTONUP, 102, 98, 450}},
       {{10, 20, 0}}},
      {"slow vertical drag",
       {{WM_LBUTTONDOWN, 100, 100, 0}, {WM_MOUSEMOVE, 100, 110, 300}, {WM_LBUTTONUP, 100, 110, 350}},
       {{10, 20, 0}, {10, 19, 0}}},
  };
  int base = 100000;
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.name);
    base += 10000;  // far apart: no double-click between gestures
    std::vector<JournalRecord> records;
    // The release record carries no button flag because the button is already up by then; the
    // press and the moves carry MK_LBUTTON.
    for (const auto& [message, x, y, ms] : g.steps)
      records.push_back(Record(message, x, y, base + ms, message == WM_LBUTTONUP ? 0 : MK_LBUTTON));
    JournalPlayRecords(records);
    // Init starts the same event afresh for each gesture, otherwise the points of the gesture
    // before would be counted again.
    event.Init(1, 5);
    EXPECT_EQ(event.GetInputEvent(kInputOnePoint), 0);
    EXPECT_EQ(ToolChanged, 0);
    // A wrong count ends the test here, before the loop reads points that were not taken.
    ASSERT_EQ(event.count, static_cast<int>(g.points.size()));
    for (std::size_t i = 0; i < g.points.size(); ++i) {
      EXPECT_NEAR(event.GetPt(static_cast<int>(i)).x, g.points[i].x, 1e-9) << i;
      EXPECT_NEAR(event.GetPt(static_cast<int>(i)).y, g.points[i].y, 1e-9) << i;
    }
    JournalStopPlayback();
  }
}

TEST_F(InputEventTest, RecordsOfWindowsThatNoLongerExistAreDropped) {
  JournalRecord gone = Record(WM_LBUTTONDOWN, 300, 50, 3000, MK_LBUTTON);
  // No window of the test has this handle. Were the click let through, it would give the point
  // (30, 25), which the check for (10, 20) below would catch.
  gone.window = 57;
  JournalRecord goneUp = Record(WM_LBUTTONUP, 300, 50, 3050);
  goneUp.window = 57;
  JournalPlayRecords({gone, goneUp, Record(WM_LBUTTONDOWN, 100, 100, 3400, MK_LBUTTON),
                      Record(WM_LBUTTONUP, 100, 100, 3450)});
  event.Init(1, 1);
  event.GetInputEvent(kInputUntilMinimum);
  ASSERT_EQ(event.count, 1);
  EXPECT_NEAR(event.GetPt(0).x, 10, 1e-9);
  EXPECT_NEAR(event.GetPt(0).y, 20, 1e-9);
}

TEST_F(InputEventTest, ADragOnARecordWithPointsMovesThePressPoint) {
  event.Init(1, 5);
  // One point is put in by hand, so the record is not empty when the drag begins. The same long,
  // slow drag on an empty record gives two points; here it adds just one, at the release (20, 20)
  // and not at the press (10, 20).
  event.count = 1;
  event.SetPt(0, {1, 1, 0});
  JournalPlayRecords({Record(WM_LBUTTONDOWN, 100, 100, 5000, MK_LBUTTON),
                      Record(WM_MOUSEMOVE, 200, 100, 5400, MK_LBUTTON), Record(WM_LBUTTONUP, 200, 100, 5450)});
  event.GetInputEvent(kInputOnePoint);
  ASSERT_EQ(event.count, 2);
  EXPECT_NEAR(event.GetPt(1).x, 20, 1e-9);
  EXPECT_NEAR(event.GetPt(1).y, 20, 1e-9);
}

// Three clicks, 50 pixels apart, then Esc; mode 2 waits for a finish.
TEST_F(InputEventTest, EscFinishesOnlyOnceMoreThanTheMinimumIsIn) {
  struct Case {
    int clicks;
    short finished;
    std::uint8_t interrupt;
  };
  // With a minimum of 2, three points let Esc finish the input and return 1. Exactly two are not
  // enough: the call returns 0 and sets ToolChanged, just as with one.
  for (const Case c : {Case{3, 1, 0}, Case{1, 0, 1}, Case{2, 0, 1}}) {
    SCOPED_TRACE(c.clicks);
    ForgetClicks();
    // An interrupted round leaves ToolChanged at 1, which would spoil the check of the next round.
    ToolChanged = 0;
    globals->EscapePressed = 0;
    Post(WM_MOUSEMOVE, 10, 10);  // taken by the wait for released buttons
    for (int i = 0; i < c.clicks; ++i) Click(100 + 50 * i, 100);
    Char(27);
    // The clicks and the Esc are already queued at this point, so the call finds its whole input
    // waiting and can end without anyone at the mouse.
    event.Init(2, 10);
    EXPECT_EQ(event.GetInputEvent(kInputUntilFinish), c.finished);
    EXPECT_EQ(ToolChanged, c.interrupt);
    EXPECT_EQ(event.count, c.clicks) << "the points taken stay";
    Drain();
  }
}

TEST_F(InputEventTest, AFinishBeforeTheMinimumEndsTheInputAsInterrupted) {
  Click(100, 100);
  // Three points are required but one click is queued. The callback asks for the finish once that
  // click has ended, and without it the call would go on waiting.
  event.Init(3, 3);
  event.callback = [](InputEvent*, Pt3D, short reason) {
    if (reason == kPreviewClickEnded) FinishInput();
  };
  // The return value alone does not tell a complete input: 1 comes back here with one point out of
  // three, and only ToolChanged shows the interruption.
  EXPECT_EQ(event.GetInputEvent(kInputUntilMinimum), 1);
  EXPECT_EQ(ToolChanged, 1) << "the input does not wait for ever";
  EXPECT_EQ(event.count, 1);
}

TEST_F(InputEventTest, ASecondaryClickFinishesWithARedrawForTheToolObject) {
  // The callback captures nothing, so it reaches the list through static storage. The list is
  // emptied first because it outlives a single run of the test.
  static std::vector<short> reasons;
  reasons.clear();
  Post(WM_MOUSEMOVE, 10, 10);
  Click(100, 100);
  Post(plat::WM_RBUTTONDOWN, 150, 100, plat::MK_RBUTTON);
  Post(plat::WM_RBUTTONUP, 150, 100);
  event.Init(1, 10);
  // With this flag the secondary click ends the input instead of adding a point, so count stays at
  // 1.
  event.finishOnSecondary = 1;
  event.toolObject = 5;
  event.callback = [](InputEvent*, Pt3D, short reason) { reasons.push_back(reason); };
  EXPECT_EQ(event.GetInputEvent(kInputUntilFinish), 1);
  EXPECT_EQ(ToolChanged, 0);
  EXPECT_EQ(event.count, 1);
  // Calling back() on an empty vector is undefined, so the test stops here if the callback was not
  // called.
  ASSERT_FALSE(reasons.empty());
  EXPECT_EQ(reasons.back(), kPreviewRedraw);
}

TEST_F(InputEventTest, TheArrayGrowsByDoublingUpToTheMaximum) {
  event.Init(1, 500);
  EXPECT_EQ(event.capacity, 20);
  // Notes each new capacity once. Slots 0 to 19 fit the first 20; index 20 brings 40, index 40
  // brings 80 and index 80 brings 160, still below the maximum of 500.
  std::vector<short> seen;
  for (int i = 0; i < 100; ++i) {
    event.SetPt(i, {static_cast<double>(i), 0, 0});
    if (seen.empty() || seen.back() != event.capacity) seen.push_back(event.capacity);
  }
  EXPECT_EQ(seen, (std::vector<short>{20, 40, 80, 160}));
  EXPECT_EQ(event.GetPt(99).x, 99);
  // Index 25 needs more than 20 slots, and doubling would give 40, but the maximum of 30 caps it.
  event.Init(1, 30);
  event.SetPt(25, {1, 2, 3});
  EXPECT_EQ(event.capacity, 30);
}

TEST_F(InputEventTest, IndexesOutOfRangeAreReportedAndAnsweredWithNothing) {
  zoltest::LogCapture log;
  // With a maximum of four, the valid indexes are 0 to 3. Reads outside them give a zero point or
  // a null pointer, so a caller of AccessPt has to check for null.
  event.Init(1, 4);
  event.SetPt(0, {1, 2, 3});
  EXPECT_EQ(event.GetPt(4).x, 0);
  EXPECT_EQ(event.AccessPt(-1), nullptr);
  // kWholePointArray is accepted as an index and answers with the address of the first point.
  EXPECT_EQ(event.AccessPt(kWholePointArray), event.AccessPt(0));
  EXPECT_EQ(event.AccessPt(kWholePointArray)->z, 3);
  event.SetPt(7, {9, 9, 9});
  EXPECT_EQ(event.RefPt(-5).x, 0);
  for (const char* text : {"GetPts: Index Out of Range", "AccessPts: Index Out of Range",
                           "SetPts: Index Out of Range", "RefPts: Index Out of Range"})
    EXPECT_TRUE(log.Contains(text)) << text;
}

TEST_F(InputEventTest, AFailedGrowthEndsTheInputAsInterruptedWithThePointsKept) {
  SetInputPointLimit(23);  // the first 20 slots and the spare ones
  Post(WM_MOUSEMOVE, 10, 10);
  // Clicks run 20 to a row, 15 pixels apart, and the last two start a second row. The 21st is the
  // first to need a larger array, which the limit refuses.
  for (int i = 0; i < 22; ++i) Click(20 + 15 * (i % 20), 50 + 20 * (i / 20));
  event.Init(1, 1000);
  event.GetInputEvent(kInputUntilFinish);
  EXPECT_EQ(ToolChanged, 1);
  EXPECT_EQ(event.count, 20);
  EXPECT_EQ(event.capacity, 20);
  // The twentieth click is at x = 20 + 15 * 19 = 305, which is 30.5 in the model.
  EXPECT_NEAR(event.GetPt(19).x, (20 + 15 * 19) / 10.0, 1e-9);
  Drain();
}

TEST_F(InputEventTest, PlanarInputFlattensTheLaterPointsOntoThePlaneOfTheFirstThree) {
  event.Init(4, 4);
  Click(100, 100);
  Click(200, 100);
  Click(200, 200);
  Click(100, 200);
  event.GetPlanarInputEvent(kInputUntilMinimum);
  ASSERT_EQ(event.count, 4);
  // Tilt the first three out of the work plane and run the flattening again
  // on the same record: it adds no point but projects the fourth.
  event.SetPt(0, {0, 0, 0});
  event.SetPt(1, {1, 0, 0});
  event.SetPt(2, {1, 1, 1});
  // The first three points span the plane y = z, with normal (0, -1, 1). The fourth, (0, 1, 5),
  // drops along that normal to (0, 3, 3).
  event.SetPt(3, {0, 1, 5});
  // The record already holds its minimum of four points, so the call needs no further click and
  // only flattens.
  event.GetPlanarInputEvent(kInputUntilMinimum);
  const Pt3D p = event.GetPt(3);
  EXPECT_NEAR(p.y, p.z, 1e-9) << "the fourth point lies in the plane y = z";
  EXPECT_NEAR(p.x, 0, 1e-9);
}

TEST_F(InputEventTest, MarkersAreErasedWhenTheInputEnds) {
  // Taken before any input, so a marker left anywhere in the window would show as a difference.
  const std::vector<std::uint32_t> before = Pixels();
  Click(100, 100);
  Click(150, 120);
  event.Init(2, 2);
  event.GetInputEvent(kInputUntilMinimum);
  EXPECT_EQ(event.count, 2);
  EXPECT_EQ(Pixels(), before);
}

// The view zooms in twice as close after the first point, which moves it
// from client (100, 100) to (100, 150), and the window is painted afresh,
// losing the markers: the first point's marker is drawn again where its
// point now shows, and the end of the input leaves the new picture as it
// was painted.
TEST_F(InputEventTest, MarkersFollowTheViewAndAreErasedWhereTheyShowAtTheEnd) {
  static plat::Wnd window = 0;
  static std::vector<std::uint32_t> painted;
  static std::uint32_t markedAfterZoom = 0, paperAfterZoom = 0;
  static int width = 0;
  window = wnd;
  painted.clear();
  Click(100, 100);
  Click(150, 120);
  event.Init(2, 2);
  event.callback = [](InputEvent* e, Pt3D, short reason) {
    // The zoom happens once, after the first click has ended. Later calls of the callback return
    // here and leave the view and the copied picture alone.
    if (reason != kPreviewClickEnded || e->count != 1) return;
    // Model (10, 20) was at (100, 100); 20 pixels a unit from (5, 12.5) put
    // it at (100, 150).
    gCurView->windowMin = {5, 12.5, 0};
    // The visible area is now 20 by 15 units. The point lies (10 - 5) * 20 = 100 pixels from the
    // left and (27.5 - 20) * 20 = 150 from the top.
    gCurView->windowMax = {25, 27.5, 0};
    PaintWindowBlank(window);
    const plat::ImageView s = plat::GetSurface(window);
    width = s.width;
    // The picture is copied after the blank paint and before the markers are redrawn, so it serves
    // as the marker-free reference for the checks below.
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) painted.push_back(s.Pixel(x, y));
    // What the shell does after a repaint.
    RedrawSnapFeedback();
    markedAfterZoom = s.Pixel(100, 150);
    paperAfterZoom = s.Pixel(100, 100);
  };
  event.GetInputEvent(kInputUntilMinimum);
  EXPECT_EQ(event.count, 2);
  ASSERT_FALSE(painted.empty());
  // The pixels were stored row by row, so (100, 150) sits at 150 * width + 100. The width is known
  // only once the callback has run.
  const auto at = [](int x, int y) { return static_cast<std::size_t>(y * width + x); };
  EXPECT_NE(markedAfterZoom, painted[at(100, 150)]) << "the marker is drawn where its point shows now";
  EXPECT_EQ(paperAfterZoom, painted[at(100, 100)]);
  EXPECT_EQ(Pixels(), painted) << "every marker is taken away where it shows";
}

// While points are collected (Set 3 Pts), a number key that no data-entry
// field takes opens Input XYZ on the last point with the key beginning X;
// OK gives the typed point as a click would, Cancel none. A tool whose
// data-entry bar takes the key never sees the dialog.
TEST_F(InputEventTest, ANumberKeyNoFieldTakesTypesAPoint) {
  struct Case {
    const char* name;
    bool barTakes, ok;
    int asked;
    std::vector<Pt3D> points;
  };
  // Three points end the input. In the first case the typed (1, 2, 3) takes the second place, so
  // the click at (200, 100) is not used; in the other two the clicks alone give all three.
  for (const Case& c : {Case{"typed", false, true, 1, {{10, 20, 0}, {1, 2, 3}, {15, 20, 0}}},
                        Case{"cancelled", false, false, 1, {{10, 20, 0}, {15, 20, 0}, {20, 20, 0}}},
                        Case{"taken by the bar", true, true, 0, {{10, 20, 0}, {15, 20, 0}, {20, 20, 0}}}}) {
    SCOPED_TRACE(c.name);
    ToolInputHooks hooks;
    if (c.barTakes) hooks.typeKey = [](std::uint8_t) { return true; };
    // Hooks are set in each round, even the empty ones, so that no key handler is carried over
    // from another case.
    SetToolInputHooks(hooks);
    int asked = 0;
    double shownX = 0;
    SetInputXYZDlgAnswerer([&](const char*, double* x, double* y, double* z) -> std::int16_t {
      ++asked;
      // x goes both ways: it arrives holding the last point and leaves holding the typed value, so
      // it has to be read before it is overwritten.
      shownX = *x;
      *x = 1;
      *y = 2;
      *z = 3;
      return c.ok ? 1 : 0;
    });
    Click(100, 100);
    Char('5');
    Click(150, 100);
    Click(200, 100);
    event.Init(3, 3);
    event.GetInputEvent(kInputUntilMinimum);
    // The answerer refers to local variables of this round and must be gone before they are.
    SetInputXYZDlgAnswerer({});
    EXPECT_EQ(asked, c.asked);
    if (c.asked) {
      EXPECT_NEAR(shownX, 10, 1e-9) << "the last point";
    }
    ASSERT_EQ(event.count, 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(event.GetPt(i).x, c.points[static_cast<std::size_t>(i)].x, 1e-9) << i;
      EXPECT_NEAR(event.GetPt(i).y, c.points[static_cast<std::size_t>(i)].y, 1e-9) << i;
      EXPECT_NEAR(event.GetPt(i).z, c.points[static_cast<std::size_t>(i)].z, 1e-9) << i;
    }
    event.Destroy();
    // The typed case leaves a click unused, which would otherwise become input of the next round.
    Drain();
  }
}

}  // namespace

