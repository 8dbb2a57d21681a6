// Backup copies written by the automatic backup while a document changes.
#include <gtest/gtest.h>

#include <string>

#include "base/DataFolders.h"
#include "base/document/FileBackup.h"
#include "base/document/FileCommands.h"
#include "base/document/FileDialog.h"
#include "base/document/FileDocumentHooks.h"
#include "base/zolTimer.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"
#include "windows/tests/RecordedChange.h"
#include "windows/tests/ShellFixture.h"
#include "windows/WindowFileHooks.h"

namespace {

// Automatic backups are driven by a counter of changes and by a timer that runs on this hand-set
// clock, so no test has to wait. The fixture saves a document as part.pn first, since backup names
// are built from it, and the tests then look for part.bk0.pn and part.bk1.pn. Clock, file chooser
// and hooks are global and are taken out again in TearDown.
std::uint32_t gNow = 0;

class AutoSaveTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    InstallWindowFileHooks();
    // The digit in backup names outlasts a test; without the reset the first copy might not be
    // bk0.
    FILE_ResetBackupDigit();
    gNow = 50;
    gTimerMgr.SetClock([] { return gNow; });
    const std::string dir = zoltest::MakeTempFolder("autosave");
    // The folder is captured by value because the chooser is still called after SetUp has
    // returned. Requests to open are refused.
    FileDialog::SetChooser([dir](bool open, short, FileSpec& spec) {
      if (open) return false;
      spec = FileSpec(dir.c_str(), "part.pn");
      return true;
    });
    ASSERT_EQ(FILE_SaveDocument(1, 2), 1);
    ASSERT_EQ(CurrentFileSpec().Name(), "part.pn");
  }
  void TearDown() override {
    gTimerMgr.SetClock(nullptr);
    FileDialog::SetChooser(nullptr);
    FILE_SetDocumentHooks(FileDocumentHooks{});
    SetDocumentModifiedHook(nullptr);
    ShellTest::TearDown();
  }
  static bool BackupExists(const char* name) { return FileSpec(FILE_GetBackupFilePath("").c_str(), name).Exists(); }

  PrefsMgr prefs;
  // Refers into prefs, which must stay declared before it.
  zolFilePrefsGroup& files = prefs.filePrefs;
};

TEST_F(AutoSaveTest, ChangesAndTheTimerWriteBackupsThatLeaveTheDocumentAsItIs) {
  files.AutoSave = 1;
  files.AutoSaveCommands = 2;
  RecordedChange();
  EXPECT_FALSE(BackupExists("part.bk0.pn"));
  RecordedChange();
  ASSERT_TRUE(BackupExists("part.bk0.pn")) << "the second change";
  EXPECT_EQ(CurrentFileSpec().Name(), "part.pn");
  EXPECT_EQ(Window::Get(globals->CurDrawWindow)->file.Name(), "part.pn");
  // A backup is not a save: the document stays modified and keeps its name, and only the change
  // counter starts again at 0.
  EXPECT_EQ(globals->Modified, 1);
  EXPECT_EQ(files._CommandCount, 0u);

  {
    // Counting is suspended until this object goes out of scope, so the two changes, enough for a
    // backup otherwise, add nothing.
    const AutoSaveSuspension longOperation;
    RecordedChange();
    RecordedChange();
  }
  EXPECT_FALSE(BackupExists("part.bk1.pn")) << "changes during a file operation are not counted";

  // An undo takes its change back; the undo marks the document changed again.
  RecordedChange();
  gUndo->PerformUndo(0);
  // One for the change, one taken back and one for the undo's own mark leave 1, below the limit of
  // 2.
  EXPECT_EQ(files._CommandCount, 1u);
  EXPECT_FALSE(BackupExists("part.bk1.pn"));

  files.AutoSaveCommands = 0;
  files.AutoSaveMinutes = 1;
  files.SaveToFile(zoltest::MakeTempFolder("settings") + "glPrefs.ini");
  files.CountCommand(1);
  RecordedChange();
  // The clock counts 60 to the second, so one minute is 3600: nothing may happen at 3599, and the
  // next step is due.
  gNow += 3599;
  gTimerMgr.Tick();
  EXPECT_FALSE(BackupExists("part.bk1.pn"));
  gNow += 1;
  gTimerMgr.Tick();
  EXPECT_TRUE(BackupExists("part.bk1.pn")) << "a minute after the first change";
  EXPECT_EQ(globals->Modified, 1);

  // Saving the document stops the timer.
  RecordedChange();
  ASSERT_EQ(FILE_SaveDocument(1, 1), 1);
  EXPECT_FALSE(files.IsBackupTimerRunning());
  EXPECT_EQ(files._CommandCount, 0u);
}

TEST_F(AutoSaveTest, TheTimerWritesNothingWithoutADrawingWindow) {
  files.AutoSave = 1;
  files.AutoSaveMinutes = 2;
  files.SaveToFile(zoltest::MakeTempFolder("settings") + "glPrefs.ini");
  RecordedChange();
  ASSERT_TRUE(files.IsBackupTimerRunning());
  // With no current drawing window the due timer writes no file, yet the counter is still cleared.
  globals->CurDrawWindow = -1;
  gNow += 2 * 3600;
  gTimerMgr.Tick();
  EXPECT_FALSE(BackupExists("part.bk0.pn"));
  EXPECT_EQ(files._CommandCount, 0u);
}

}  // namespace
