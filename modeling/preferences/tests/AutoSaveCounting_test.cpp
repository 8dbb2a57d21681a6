// The change counter, the backup timer and the suspension of the automatic
// backup, on a tick clock of the test's own.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/document/FileDocumentHooks.h"
#include "base/zolTimer.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"

namespace {

// At namespace scope, so that the clock lambda can read it without a capture.
std::uint32_t gNow = 0;
constexpr std::uint32_t kTicksPerMinute = 3600;

class AutoSaveCounting : public ::testing::Test {
 protected:
  // The timer manager is shared by the whole process, so the clock set here is taken out again in
  // TearDown; otherwise later tests would run on a clock that stands still.
  void SetUp() override {
    gNow = 1000;
    gTimerMgr.SetClock([] { return gNow; });
    files.AutoSave = 1;
  }
  void TearDown() override { gTimerMgr.SetClock(nullptr); }
  // The timer takes its minutes when the settings are saved.
  void SaveSettings() { files.SaveToFile(zoltest::MakeTempFolder("autosave") + "glPrefs.ini"); }
  // Moves the clock in one jump and ticks once, so an expiry is noticed here and not while gNow
  // changes.
  void Advance(std::uint32_t ticks) {
    gNow += ticks;
    gTimerMgr.Tick();
  }
  PrefsMgr prefs;
  // Refers into prefs and must stay declared after it.
  zolFilePrefsGroup& files = prefs.filePrefs;
};

TEST_F(AutoSaveCounting, EveryNthChangeWritesABackupAndTheCountStartsAgain) {
  struct Case {
    std::uint32_t commands;
    int changes;
    int backups;
  };
  // With a limit of 3, changes 3 and 6 of the 7 write a backup and one change stays counted, 7 %
  // 3. A limit of 0 never writes by count, so all 5 changes remain.
  for (const Case c : {Case{3, 7, 2}, Case{1, 4, 4}, Case{0, 5, 0}}) {
    files._CommandCount = 0;
    files.AutoSaveCommands = c.commands;
    int backups = 0;
    for (int i = 0; i < c.changes; ++i) backups += files.CheckAutoSave();
    EXPECT_EQ(backups, c.backups) << "every " << c.commands;
    EXPECT_EQ(files._CommandCount, c.commands ? c.changes % c.commands : static_cast<std::uint32_t>(c.changes));
    EXPECT_FALSE(files.IsBackupTimerRunning()) << "no minutes set";
  }
}

TEST_F(AutoSaveCounting, TheTimerStartsWithTheFirstChangeAndFiresOnceAfterItsMinutes) {
  files.AutoSaveMinutes = 10;
  SaveSettings();
  files.CheckAutoSave();
  ASSERT_TRUE(files.IsBackupTimerRunning());
  files.CheckAutoSave();
  // One tick short of the 36000 that ten minutes take: both changes must still be counted, and the
  // single tick after it brings the expiry.
  Advance(10 * kTicksPerMinute - 1);
  EXPECT_EQ(files._CommandCount, 2u);
  Advance(1);
  EXPECT_EQ(files._CommandCount, 0u) << "the expiry clears the count";
  EXPECT_FALSE(files.IsBackupTimerRunning()) << "one-shot";
  // Twice the period passes without a change, which must not start the timer again.
  Advance(20 * kTicksPerMinute);
  EXPECT_FALSE(files.IsBackupTimerRunning());

  // An undo takes its change back; the undo's own change starts a new period.
  files.CheckAutoSave();
  // The argument 0 stands for an undo: the count falls from 1 to 0, and with no change left the
  // timer stops.
  files.CountCommand(0);
  EXPECT_FALSE(files.IsBackupTimerRunning());
  Advance(5 * kTicksPerMinute);
  files.CheckAutoSave();
  // This is fifteen minutes less a tick after the withdrawn change. A timer left over from it
  // would have expired at ten minutes and cleared the count.
  Advance(10 * kTicksPerMinute - 1);
  EXPECT_EQ(files._CommandCount, 1u) << "the period counts from the new first change";

  // A save stops the timer and clears the count.
  files.CountCommand(1);
  EXPECT_FALSE(files.IsBackupTimerRunning());
  EXPECT_EQ(files._CommandCount, 0u);
}

// The longest period the timer can wait still waits: it does not fire on
// the next tick.
TEST_F(AutoSaveCounting, TheLongestPeriodDoesNotFireAtOnce) {
  files.AutoSaveMinutes = zolFilePrefsGroup::kMaxAutoSaveMinutes;
  SaveSettings();
  files.CheckAutoSave();
  ASSERT_TRUE(files.IsBackupTimerRunning());
  // A deadline that overflowed would lie in the past and fire on this first tick; the further
  // minute shows that the timer goes on waiting.
  Advance(1);
  Advance(kTicksPerMinute);
  EXPECT_TRUE(files.IsBackupTimerRunning());
  EXPECT_EQ(files._CommandCount, 1u);
}

TEST_F(AutoSaveCounting, NothingIsCountedWhileSuspendedOrSwitchedOff) {
  files.AutoSaveCommands = 2;
  try {
    // Suspensions nest. The throw below unwinds inner and then outer before the handler runs, so
    // the check after the handler sees both released.
    const AutoSaveSuspension outer;
    EXPECT_TRUE(files.IsAutoSaveSuspended());
    const AutoSaveSuspension inner;
    EXPECT_EQ(files.CheckAutoSave(), 0);
    throw std::runtime_error("file operation failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(files.IsAutoSaveSuspended()) << "resumed also when an exception left the operation";
  EXPECT_EQ(files._CommandCount, 0u);

  files.AutoSave = 0;
  EXPECT_EQ(files.CheckAutoSave(), 0);
  EXPECT_EQ(files._CommandCount, 0u);
  // The count is set by hand because CheckAutoSave adds nothing while AutoSave is 0; the undo then
  // takes it from 3 to 2.
  files._CommandCount = 3;
  files.CountCommand(0);
  EXPECT_EQ(files._CommandCount, 2u) << "the count still follows undos";

  EXPECT_TRUE(files.ResumeAutoSave()) << "an extra resume leaves the count at 0";
  EXPECT_FALSE(files.IsAutoSaveSuspended());
}

TEST_F(AutoSaveCounting, SavingTheSettingsSetsTheTimerState) {
  const std::string path = zoltest::MakeTempFolder("autosave") + "glPrefs.ini";
  files._CommandCount = 2;
  files.AutoSaveMinutes = 3;
  // Saving alone starts the timer here, since two changes are already counted; no further
  // CheckAutoSave is needed.
  files.SaveToFile(path);
  ASSERT_TRUE(files.IsBackupTimerRunning()) << "on, with changes counted and minutes set";
  Advance(3 * kTicksPerMinute);
  EXPECT_EQ(files._CommandCount, 0u);

  files._CommandCount = 1;
  files.AutoSaveMinutes = 4;
  files.SaveToFile(path);
  ASSERT_TRUE(files.IsBackupTimerRunning());
  // Minutes and count stay set, so the stop can come only from the switch.
  files.AutoSave = 0;
  files.SaveToFile(path);
  EXPECT_FALSE(files.IsBackupTimerRunning());
}

}  // namespace

namespace {

int gBackups = 0;
bool gHasDocument = true;

// Adds hooks that count the backups and say whether a document is open. The base SetUp runs first
// so that the test clock is in place before the settings are saved, and the hooks are emptied
// before the base TearDown.
class AutoSaveTimerBackups : public AutoSaveCounting {
 protected:
  void SetUp() override {
    AutoSaveCounting::SetUp();
    gBackups = 0;
    gHasDocument = true;
    FILEPREFS_SetHooks({[] { ++gBackups; }, [] { return gHasDocument; }, nullptr, nullptr});
    files.AutoSaveMinutes = 10;
    SaveSettings();
  }
  void TearDown() override {
    FILEPREFS_SetHooks({});
    AutoSaveCounting::TearDown();
  }
};

TEST_F(AutoSaveTimerBackups, AnExpiryInsideAFileOperationWaitsForItsEnd) {
  files.CheckAutoSave();
  {
    // The expiry falls inside this scope, so the backup is only marked pending and the count stays
    // at 1. Leaving the scope ends the suspension, and that writes the backup.
    const AutoSaveSuspension reading;
    Advance(10 * kTicksPerMinute);
    EXPECT_EQ(gBackups, 0) << "no backup of a half-read model";
    EXPECT_TRUE(files.IsBackupPending());
    EXPECT_EQ(files._CommandCount, 1u);
  }
  EXPECT_EQ(gBackups, 1) << "written once the operation ended";
  EXPECT_FALSE(files.IsBackupPending());
  EXPECT_EQ(files._CommandCount, 0u);

  // A save inside the operation makes the pending backup needless.
  files.CheckAutoSave();
  {
    const AutoSaveSuspension saving;
    Advance(10 * kTicksPerMinute);
    // The argument 1 stands for a save. It drops the pending backup, so the end of the scope adds
    // none and gBackups stays at 1.
    files.CountCommand(1);
  }
  EXPECT_EQ(gBackups, 1);

  // Without a document nothing is written, and the count is cleared.
  gHasDocument = false;
  files.CheckAutoSave();
  Advance(10 * kTicksPerMinute);
  EXPECT_EQ(gBackups, 1);
  EXPECT_EQ(files._CommandCount, 0u);
}

}  // namespace
