// The shell's windows, pump and File menu on the off-screen platform.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/document/FileCommands.h"
#include "base/document/FileDialog.h"
#include "base/FileSpec.h"
#include "base/FileTables.h"
#include "cad_entities/core/AppContext.h"
#include "MenuCommands.h"
#include "plat/message_box.h"
#include "plat/pump.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"
#include "ui/zolToolTip.h"
#include "windows/EventPump.h"
#include "windows/system/Journal.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"
#include "windows/tests/ShellFixture.h"
#include "windows/WindowProcs.h"

using namespace plat;

namespace {

// Tick is handed to SetTimer as a bare function with no window, so it can share state with a test
// only through these two globals. The timer test sets both before it starts the timer.
int gTicks = 0;
Wnd gTickTarget = 0;
// The first tick posts a character: a wait that a timer ended would miss it.
void Tick() {
  if (++gTicks == 1) PostMessage(gTickTarget, WM_CHAR, 'q', 0);
}

TEST_F(ShellTest, EmptyPollReportsIdleWithoutKeyOrWindow) {
  // Each variable starts at a value the poll has to overwrite or must leave alone, so the checks
  // can tell the two apart: window must go from 9 to -1, while x must still be 77 afterwards.
  short x = 77, y = 88, buttons = 5, window = 9;
  std::uint8_t key = 0;
  GetNextEvent(&x, &y, &key, &buttons, &window, kPollMode);
  EXPECT_EQ(globals->EventQueueIdle, 1);
  EXPECT_EQ(key, kNoKey);
  EXPECT_EQ(window, -1);
  EXPECT_EQ(buttons, MouseButtonState);
  EXPECT_EQ(x, 77) << "the point is left alone";
}

// The main window and the drawing windows show the program's own pictures in
// their title bars, not the window system's.
TEST_F(ShellTest, MainAndDrawingWindowsShowTheProgramsIcons) {
  const std::int64_t frame = test::WindowIconKey(FrameWindow());
  const std::int64_t drawing = test::WindowIconKey(wnd);
  EXPECT_NE(frame, 0);
  EXPECT_NE(drawing, 0);
  EXPECT_NE(frame, drawing);
  // The second drawing has its own handle yet must give the same key, so the key follows the
  // picture and not the window.
  EXPECT_EQ(test::WindowIconKey(GetViewWindowHandle(Window::OpenNew(0))), drawing) << "a second drawing";
}

// A tooltip a palette or the status line showed goes as soon as the pointer
// moves over a drawing, whether or not its tool is still running.
TEST_F(ShellTest, ATooltipGoesWhenThePointerMovesOverADrawing) {
  ToolTipControl(kToolTipCreate, 0, 0, nullptr);
  ShowToolTip(0, 1, 60, 60, "Constant blends");
  ASSERT_STREQ(LastToolTip(), "Constant blends");
  plat::test::Mouse(wnd, plat::WM_MOUSEMOVE, {40, 40});
  Drain();
  EXPECT_STREQ(LastToolTip(), "");
  ToolTipControl(kToolTipDestroy, 0, 0, nullptr);
}

TEST_F(ShellTest, CharacterFollowsItsKeyDownAndReachesTheTool) {
  PostMessage(wnd, WM_KEYDOWN, 'A', 1);
  std::uint8_t key = 0;
  short window = -1;
  // One key press takes two calls. The first returns for the key-down, with the window but no key
  // code; the second returns the character made from it, 'a' for key 'A' because Shift is not
  // down.
  GetNextEvent(nullptr, nullptr, &key, nullptr, &window, kWaitMode);
  EXPECT_EQ(key, kNoKey) << "a letter's key-down has no code";
  EXPECT_EQ(window, id);
  GetNextEvent(nullptr, nullptr, &key, nullptr, &window, kWaitMode);
  EXPECT_EQ(key, 'a');
  PostMessage(wnd, WM_KEYDOWN, VK_ESCAPE, 1);
  GetNextEvent(nullptr, nullptr, &key, nullptr, nullptr, kWaitMode);
  // Escape takes two calls as well: the result of the first is not looked at, and the second must
  // bring code 27.
  GetNextEvent(nullptr, nullptr, &key, nullptr, nullptr, kWaitMode);
  EXPECT_EQ(key, 27);
  EXPECT_EQ(globals->EscapePressed, 1);
}

TEST_F(ShellTest, PaintComesBeforeTimerAndTimerNeverEndsTheCall) {
  gTicks = 0;
  gTickTarget = wnd;
  const std::uint32_t timer = SetTimer(0, 0, 1, Tick);
  // Thirty milliseconds let the 1 ms timer come due. The assertion on QS_TIMER then proves that it
  // is waiting before the paint is asked for; without that, zero ticks after the first call would
  // say nothing about order.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  test::ProcessToolkitEvents();
  ASSERT_TRUE(QueueStatus() & QS_TIMER);
  InvalidateRect(wnd, nullptr, false);
  short window = -1;
  GetNextEvent(nullptr, nullptr, nullptr, nullptr, &window, kWaitMode);
  EXPECT_EQ(window, id) << "the paint ended the call";
  EXPECT_EQ(gTicks, 0) << "the due timer waits behind the paint";
  Rect update;
  // GetUpdateRect returns false once no part of the window is left to paint.
  EXPECT_FALSE(GetUpdateRect(wnd, &update)) << "the window was painted";
  std::uint8_t key = 0;
  GetNextEvent(nullptr, nullptr, &key, nullptr, nullptr, kWaitMode);
  // Within this single call the tick runs, posts 'q', and the wait carries on until it picks that
  // character up.
  EXPECT_EQ(key, 'q') << "the timer was served and the wait went on";
  // The timer may fire again before the call returns, so only a lower bound on the count holds.
  EXPECT_GE(gTicks, 1);
  // The timer belongs to no window, so it is stopped by the id SetTimer returned; left running, it
  // would go on calling Tick during later tests.
  KillTimer(0, timer);
}

TEST_F(ShellTest, JournalRecordsRoundTripByWindowIndex) {
  Msg msg;
  msg.wnd = wnd;
  msg.message = WM_CHAR;
  msg.wParam = 'k';
  msg.time = 4321;
  msg.pt = {0, 0};
  // The message point is in screen coordinates. Starting from the client origin and adding 12 and
  // 7 must give a record of exactly (12, 7) wherever the window stands, which shows that records
  // hold client coordinates.
  ClientToScreen(wnd, &msg.pt);
  msg.pt.x += 12;
  msg.pt.y += 7;
  const JournalRecord record = MessageToRecord(msg);
  EXPECT_EQ(record.window, id);
  EXPECT_EQ(record.x, 12);
  EXPECT_EQ(record.y, 7);
  EXPECT_EQ(record.character, 'k');
  Msg back;
  ASSERT_TRUE(RecordToMessage(record, back));
  EXPECT_EQ(back.wnd, wnd);
  EXPECT_EQ(back.message, msg.message);
  EXPECT_EQ(back.wParam, msg.wParam);
  EXPECT_EQ(back.time, msg.time);

  msg.message = WM_PAINT;
  EXPECT_EQ(MessageToRecord(msg).lParam, JOURNAL_PAINT_MARK);
  msg.wnd = FrameWindow();
  EXPECT_EQ(MessageToRecord(msg), JournalRecord{}) << "windows without a record are not journalled";
}

TEST_F(ShellTest, ReplayNeverUsesAHandleFromTheJournal) {
  JournalRecord foreign;
  foreign.window = -static_cast<std::int32_t>(wnd);  // a handle, as an old journal could hold
  foreign.message = WM_CHAR;
  foreign.wParam = 'z';
  foreign.time = 10;
  Msg msg;
  EXPECT_FALSE(RecordToMessage(foreign, msg));
  EXPECT_EQ(msg.wnd, 0);
  // An index beyond the window table names no window, also one that would
  // come back to a window's index when cut to 16 bits.
  for (const std::int32_t beyond : {static_cast<std::int32_t>(kWindowTableSize), 65536 + id}) {
    JournalRecord far = foreign;
    far.window = beyond;
    EXPECT_FALSE(RecordToMessage(far, msg)) << beyond;
    EXPECT_EQ(msg.wnd, 0) << beyond;
  }

  // A record that names no window must still let a waiting call return, with no key and with
  // window changed from 5 to -1.
  JournalPlayRecords({foreign});
  std::uint8_t key = 0;
  short window = 5;
  GetNextEvent(nullptr, nullptr, &key, nullptr, &window, kWaitMode);
  EXPECT_EQ(key, kNoKey);
  EXPECT_EQ(window, -1);

  // Only the window index differs from the refused record, so the index alone decides whether the
  // character arrives.
  JournalRecord own = foreign;
  own.window = id;
  JournalPlayRecords({own});
  GetNextEvent(nullptr, nullptr, &key, nullptr, &window, kWaitMode);
  EXPECT_EQ(key, 'z');
  EXPECT_EQ(window, id);
}

TEST_F(ShellTest, CloseAndQuitOnlyRecordTheRequest) {
  const struct {
    short item;
    short action;
  } cases[] = {{4, kDocActionClose}, {22, kDocActionQuit}};
  for (const auto& c : cases) {
    // Both values are reset for each case, so quit cannot pass on what close left behind.
    globals->PendingAction = kDocActionNone;
    ToolChanged = 0;
    DoFileMenu(c.item);
    EXPECT_EQ(globals->PendingAction, c.action);
    EXPECT_EQ(ToolChanged, 1);
    EXPECT_NE(Window::Get(id), nullptr) << "nothing closed yet";
  }
  // SendMessage returns only after the window procedure has handled WM_CLOSE, so the next check
  // sees the final outcome.
  SendMessage(FrameWindow(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(FrameWindow())) << "closing the frame only asks to quit";
}

TEST_F(ShellTest, NewOpensAWindowAndOpenSaveSayThatNoFileDialogIsAvailable) {
  std::vector<std::string> reports;
  SetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
    reports.push_back(r.text);
    return IDOK;
  });
  const short before = Window::Count();
  DoFileMenu(1);
  EXPECT_EQ(Window::Count(), before + 1);
  EXPECT_EQ(globals->CommandGroup, 100);
  EXPECT_EQ(globals->CommandItem, 0);
  DoFileMenu(2);
  DoFileMenu(5);
  EXPECT_EQ(Window::Count(), before + 1) << "nothing was opened";
  // This has to be an assertion that stops the test, since the lines below index both reports.
  // Open comes first, then save.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], kNoFileDialog);
  EXPECT_EQ(reports[1], kNoFileDialog) << "an untitled document asks for a path";
}

TEST_F(ShellTest, FailedTemplateLoadKeepsTheRecentFiles) {
  PrefsMgr prefs;
  const std::string dir = zoltest::MakeTempFolder("recent");
  ASSERT_TRUE(zoltest::WriteFile(dir + "kept.pn", "x"));
  prefs.filePrefs.AddRecentFile(FileSpec(dir.c_str(), "kept.pn"));
  const std::string templ = FILE_GetFilePath(-1, 18);
  ASSERT_FALSE(templ.empty());
  // A template that is already there is neither overwritten nor deleted; only the one written here
  // is removed at the end.
  const bool hadTemplate = FileSpec(templ.c_str()).Exists();
  if (!hadTemplate) {
    ASSERT_TRUE(zoltest::WriteFile(templ, "template"));
  }
  LoadStartupTemplate();
  FileSpec first;
  // Entry 0 must still be kept.pn, so the test fails if the load empties the list or puts the
  // template's path in front.
  EXPECT_TRUE(prefs.filePrefs.GetRecentFile(0, first));
  EXPECT_EQ(first.Name(), "kept.pn");
  if (!hadTemplate) std::remove(templ.c_str());
}

}  // namespace

namespace {

TEST(ShellWheel, ATurnPicksTheCursorZoomAndNoTurnNothing) {
  const struct {
    std::int16_t delta;
    std::uint16_t command;
  } cases[] = {{120, 132 * 256 + 65}, {1, 132 * 256 + 65},    {-120, 132 * 256 + 66},
               {-1, 132 * 256 + 66},  {-32768, 132 * 256 + 66}, {0, 0}};
  // Only the sign of the turn counts: 1 and 120 both give 132 * 256 + 65 = 33857, and any negative
  // delta gives 33858. The value -32768 is included because its negation does not fit in 16 bits.
  for (const auto& c : cases) EXPECT_EQ(WheelCommandId(c.delta), c.command) << c.delta;
}

}  // namespace
