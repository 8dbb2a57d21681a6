// Progress runs against a real status line and progress dialog: the dialog
// kind shows the dialog and ends it, the bar kind draws into the status
// line's surface, and hidden mode or printing show nothing.
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "dialogs/zolProgressDlgC.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "preferences/PrefsMgr.h"
#include "ui/commands/Progress.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/tests/StatusLineFixture.h"
#include "ui/tests/toolkit_fixture.h"
#include "windows/system/CommandLine.h"
#include "windows/system/Window.h"

using namespace uitest;
namespace {

using statustest::StatusLineTest;

TEST_F(StatusLineTest, StatusLineFitsItsWindow) {
  const StatusLine& line = *GetStatusLine();
  plat::Rect client;
  ASSERT_TRUE(plat::GetClientRect(Surface(), &client));
  EXPECT_EQ(line.right - line.left, client.Width());
  EXPECT_EQ(line.bottom - line.top, 41);
  EXPECT_EQ(line.textLine, 41 / 2 + 2);
}

// The frame widens the status line after it was laid out (a maximised main
// window): the coordinate fields must stand at the new right edge, not left
// of the window's start over the message.
TEST_F(StatusLineTest, DrawingFollowsAWindowResizedAfterTheLayout) {
  StatusLine& line = *GetStatusLine();
  plat::Rect client;
  ASSERT_TRUE(plat::GetClientRect(Surface(), &client));
  const int wider = client.Width() + 300;
  plat::MoveWindow(Surface(), {0, 0, wider, 41}, true);
  Drain();
  line.Draw();
  EXPECT_EQ(line.right - line.left, wider);
  EXPECT_EQ(line.bottom - line.top, 41);
}

TEST_F(StatusLineTest, DialogKindShowsTheDialogAndUpdateEndsIt) {
  ASSERT_EQ(GetProgressDialog(), nullptr);
  ShowProgress(kProgressDialog, "Linking", 4, 1, 2);
  EXPECT_EQ(GetProgressDialog(), nullptr) << "short operations show nothing";
  ShowProgress(kProgressDialog, "Linking", 10, 5, 3);
  zolProgressDlgC* dlg = GetProgressDialog();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_STREQ(dlg->GetMessage(), "Linking");
  EXPECT_DOUBLE_EQ(dlg->GetProgress(), 0.3) << "every dialog report counts, whatever the step";
  EXPECT_EQ(dlg->GetStyle(), 0u) << "the plain form: one line, one bar";
  char text[32] = {};
  dlg->GetControlText(zolProgressDlgC::kMessageId, text, sizeof text);
  EXPECT_STREQ(text, "Linking");

  ShowProgress(kProgressDialog, nullptr, 10, 1, 10);
  EXPECT_STREQ(dlg->GetMessage(), "Linking") << "no message keeps the last";
  EXPECT_DOUBLE_EQ(dlg->GetProgress(), 1.0);

  StatusLine::Update(kProgressDialog);
  EXPECT_EQ(GetProgressDialog(), dlg) << "hidden, not deleted";
  EXPECT_FALSE(dlg->IsShown());
  ShowProgress(kProgressDialog, "Again", 10, 1, 1);
  EXPECT_EQ(GetProgressDialog(), dlg);
  EXPECT_TRUE(dlg->IsShown()) << "the next operation reuses it";
  StatusLine::Update(kProgressDialog);
}

// A job that may be cancelled has a dialog with Cancel of its own: a press
// waiting in the queue is taken when the job asks, and counts for that job
// only.
TEST_F(StatusLineTest, CancellableJobsSeeTheirOwnCancelPress) {
  EXPECT_FALSE(ProgressCancelPressed()) << "no job";
  ShowProgress(kProgressCancelDialog, "Regenerating", 10, 1, 1);
  zolProgressDlgC* dlg = GetCancelProgressDialog();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetStyle(), static_cast<std::uint32_t>(PROGDLG_CANCEL));
  EXPECT_EQ(GetProgressDialog(), nullptr) << "the plain dialog is not made";
  EXPECT_FALSE(ProgressCancelPressed());
  zolControl* cancel = dlg->FindControlById(99);
  ASSERT_NE(cancel, nullptr);
  plat::PostMessage(dlg->GetSysObj(), plat::WM_COMMAND, (std::uintptr_t{plat::BN_CLICKED} << 16) | 99,
                    static_cast<std::intptr_t>(cancel->GetSysObj()));
  EXPECT_TRUE(ProgressCancelPressed()) << "the press is taken from the queue";
  ShowProgress(kProgressCancelDialog, "Regenerating", 10, 1, 2);
  EXPECT_TRUE(ProgressCancelPressed()) << "it stays for the job";
  EXPECT_TRUE(dlg->IsShown()) << "the job hides it";
  StatusLine::Update(kProgressDialog);
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_FALSE(ProgressCancelPressed()) << "an ended job asks no more";
  ShowProgress(kProgressCancelDialog, "Again", 10, 1, 1);
  ASSERT_NE(GetCancelProgressDialog(), nullptr);
  EXPECT_FALSE(ProgressCancelPressed()) << "the next job starts uncancelled";
  StatusLine::Update(kProgressDialog);
}

// A file reader's two lines show in a two-bar dialog of their own; the plain
// dialog keeps its form, and ending the dialog kind hides both.
TEST_F(StatusLineTest, TwoLineReportsKeepTheirOwnDialog) {
  ShowProgress(kProgressDialog, "Linking", 10, 1, 3);
  zolProgressDlgC* plain = GetProgressDialog();
  ASSERT_NE(plain, nullptr);
  ShowProgressLines("Reading", 0.5, "Layer 2", 0.25);
  zolProgressDlgC* lines = GetProgressLinesDialog();
  ASSERT_NE(lines, nullptr);
  EXPECT_NE(lines, plain);
  EXPECT_EQ(lines->GetStyle(), static_cast<std::uint32_t>(PROGDLG_SUBBAR));
  EXPECT_STREQ(lines->GetSubMessage(), "Layer 2");
  EXPECT_DOUBLE_EQ(lines->GetSubProgress(), 0.25);
  EXPECT_EQ(plain->GetStyle(), 0u);
  EXPECT_TRUE(lines->IsShown());
  StatusLine::Update(kProgressDialog);
  EXPECT_FALSE(lines->IsShown());
  EXPECT_FALSE(plain->IsShown());
}

TEST_F(StatusLineTest, BarKindDrawsIntoTheStatusLine) {
  const plat::Rect box = ProgressBarRect(*GetStatusLine());
  ASSERT_FALSE(box.IsEmpty());
  const int midY = (box.top + box.bottom) / 2;
  const int quarter = box.left + (box.right - box.left) / 4;
  ShowProgress(kProgressStatusBar, nullptr, 100, 10, 0);
  EXPECT_EQ(Pixel(box.left, midY), 0xFF000000u) << "frame";
  EXPECT_EQ(Pixel(box.right - 1, midY), 0xFF000000u) << "frame";
  EXPECT_EQ(Pixel(quarter + 5, midY), 0xFFFFFFFFu) << "empty bar";
  ShowProgress(kProgressStatusBar, nullptr, 100, 10, 25);
  EXPECT_EQ(Pixel(quarter + 5, midY), 0xFFFFFFFFu) << "a report between steps draws nothing";
  ShowProgress(kProgressStatusBar, nullptr, 100, 10, 30);
  EXPECT_EQ(Pixel(quarter + 5, midY), 0xFF000000u);
  EXPECT_EQ(Pixel(box.right - 3, midY), 0xFFFFFFFFu);
  ShowProgress(kProgressStatusBar, nullptr, 100, 10, 100);
  EXPECT_EQ(Pixel(box.right - 3, midY), 0xFF000000u) << "the last item fills the bar";

  StatusLine::Update(kProgressStatusBar);
  EXPECT_EQ(Pixel(quarter + 5, midY), StatusLine::kBackground) << "ending redraws the status line";
}

// An operation of one kind may run inside one of another (the links of a
// model read while its records fill the bar): ending the inner kind leaves
// the outer one's display to its own end, which still clears it.
TEST_F(StatusLineTest, EachKindEndsOnlyItsOwnDisplay) {
  const plat::Rect box = ProgressBarRect(*GetStatusLine());
  const int midY = (box.top + box.bottom) / 2;
  for (const std::int16_t inner : {kProgressDialog, kProgressBusyCursor}) {
    SCOPED_TRACE(inner);
    ShowProgress(kProgressStatusBar, nullptr, 100, 10, 50);
    ASSERT_EQ(Pixel(box.left, midY), 0xFF000000u);
    ShowProgress(inner, "Reading links", 10, 1, 5);
    StatusLine::Update(inner);
    EXPECT_EQ(Pixel(box.left, midY), 0xFF000000u) << "the bar's operation goes on";
    StatusLine::Update(kProgressStatusBar);
    EXPECT_EQ(Pixel(box.left, midY), StatusLine::kBackground) << "the bar ends with its operation";
  }
  ShowProgress(kProgressDialog, "Writing links", 10, 1, 5);
  ShowProgress(kProgressStatusBar, nullptr, 100, 10, 50);
  StatusLine::Update(kProgressStatusBar);
  ASSERT_NE(GetProgressDialog(), nullptr);
  EXPECT_TRUE(GetProgressDialog()->IsShown()) << "the dialog's operation goes on";
  StatusLine::Update(kProgressDialog);
  EXPECT_FALSE(GetProgressDialog()->IsShown());
}

TEST_F(StatusLineTest, HiddenModeAndPrintingShowNothing) {
  const plat::Rect box = ProgressBarRect(*GetStatusLine());
  const int midY = (box.top + box.bottom) / 2;
  SetProcessArguments({"HIDE"});
  ShowProgress(kProgressDialog, "Hidden", 10, 1, 5);
  ShowProgress(kProgressStatusBar, nullptr, 10, 1, 10);
  EXPECT_EQ(GetProgressDialog(), nullptr);
  EXPECT_EQ(Pixel(box.left, midY), StatusLine::kBackground);
  SetProcessArguments({});

  ASSERT_NE(globals, nullptr);
  globals->Printing = 1;
  ShowProgress(kProgressDialog, "Printing", 10, 1, 5);
  ShowProgress(kProgressStatusBar, nullptr, 10, 1, 10);
  EXPECT_EQ(GetProgressDialog(), nullptr);
  EXPECT_EQ(Pixel(box.left, midY), StatusLine::kBackground);
  globals->Printing = 0;

  ShowProgress(kProgressStatusBar, nullptr, 10, 1, 10);
  EXPECT_EQ(Pixel(box.left, midY), 0xFF000000u);
  globals->Printing = 1;
  StatusLine::Update(kProgressStatusBar);
  EXPECT_EQ(Pixel(box.left, midY), 0xFF000000u) << "no redraw while printing";
  globals->Printing = 0;
  StatusLine::Update(kProgressStatusBar);
  EXPECT_EQ(Pixel(box.left, midY), StatusLine::kBackground);
}

}  // namespace

TEST_F(StatusLineTest, CoordinatesFollowTheUnitAfterItChanges) {
  PrefsMgr prefs;
  prefs.unitPrefs.DisplayDecimalDigits = 2;
  StatusLine& line = *GetStatusLine();
  line.cursor[0] = 1;
  line.cursor[1] = -2;
  line.cursor[2] = 0;
  line.ShowCoordinates(2, 0, 0);
  EXPECT_STREQ(line.coordinates[0], "X    1.00\"");
  EXPECT_STREQ(line.coordinates[1], "Y   -2.00\"");
  EXPECT_STREQ(line.coordinates[2], "Z     0.0");

  prefs.unitPrefs.UnitType = 3;
  prefs.localPrefs.CommaAsDecimal = 1;
  line.cursor[0] = 30;
  line.ShowCoordinates(2, 0, 0);
  EXPECT_STREQ(line.coordinates[0], "X 2'-6,00\"");
}
