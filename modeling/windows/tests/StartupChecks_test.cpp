// The first-run language choice and the update reminder of the start-up.
#include <gtest/gtest.h>

#include "StartupChecks.h"
#include <cstdlib>
#include <string>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/IString.h"
#include "base/IniFile.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "testing/log_capture.h"
#include "windows/tests/ShellFixture.h"

namespace {

TEST(StartupChecks, UpdateReminderIsDueOnlyMoreThanAYearAfterTheBuild) {
  const CalendarDate built{2026, 3, 15};
  const struct {
    CalendarDate today;
    bool due;
  } cases[] = {{{2026, 12, 31}, false}, {{2027, 3, 15}, false}, {{2027, 3, 16}, true},
               {{2027, 2, 28}, false}, {{2030, 1, 1}, true},  {{2010, 12, 1}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsUpdateReminderDue(built, c.today), c.due) << c.today.year << "-" << c.today.month << "-" << c.today.day;
  EXPECT_FALSE(IsUpdateReminderDue({}, {2030, 1, 1})) << "a build of unknown date never asks";
  // This program's own build date is known and lies before today.
  const CalendarDate own = BuildDate();
  EXPECT_GE(own.year, 2024);
  EXPECT_FALSE(IsUpdateReminderDue(own, own));
}

// The reminder asks only when it is due; a yes with a help file that names
// no update service is no error.
using StartupReminderTest = StagedShellTest;

TEST_F(StartupReminderTest, TheReminderAsksWhenDueAndAHelpFileWithoutUpdaterIsNoError) {
  static int asked = 0;
  asked = 0;
  SetMessageBoxDlgOnceAnswerer([](const char*, const char*, int, bool*) { return ++asked, 1; });
  zoltest::LogCapture errors(Log::Level::Error);
  EXPECT_FALSE(ShowUpdateReminderFor({2026, 3, 15}, {2026, 12, 31}));
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(ShowUpdateReminderFor({2026, 3, 15}, {2027, 6, 1}));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(errors.Contains("Updater")) << "no assertion";
  SetMessageBoxDlgOnceAnswerer(nullptr);
}

// The language the stand-in for the selection dialog chooses; empty: the
// dialog cannot be shown.
std::string gChosen;
int gOffered = 0;

bool ChooseLanguage() {
  ++gOffered;
  if (gChosen.empty()) return false;
  IniFile user(FILE_GetFilePath(9, 19));
  user.SetString("IString", IString::NewLanguageKey(), gChosen.c_str());
  return true;
}

TEST(StartupChecks, FirstRunFlagDecidesWhetherTheChoiceIsOfferedAndWhatItAnswers) {
  // The folder shared by all users comes with the installation.
  FILE_CreateFolderPath(FILE_GetCommonDataFolder());
  const std::string path = FILE_GetInstallInitPath();
  const auto setFirstTime = [&](bool first) {
    IniFile all(path);
    all.SetBool("IString", "FirstTime", first);
  };
  const auto firstTime = [&] { return IniFile(path).GetBool("IString", "FirstTime", true); };
  SetLanguageChoiceStandIn(ChooseLanguage);
  IniFile(FILE_GetFilePath(9, 19)).SetString("IString", IString::NewLanguageKey(), "English USA");

  const struct {
    const char* why;
    bool first;
    std::string chosen;
    short answer;
    int offered;
    bool firstAfter;
  } cases[] = {
      {"chosen before: nothing to do", false, "Deutsch", 0, 0, false},
      {"another language: the program starts again", true, "Deutsch", 1, 1, false},
      {"the same language: it goes on", true, "Deutsch", 0, 1, false},
      {"no dialog, no choice: offered again later", true, "", 0, 1, true},
      {"back to English USA: the program starts again", true, "English USA", 1, 1, false},
      {"Auto on a system whose language runs: it goes on", true, "Auto", 0, 1, false},
  };
  // The system's language is the default one.
  const char* const savedLocale = std::getenv("LC_ALL");
  const std::string locale = savedLocale ? savedLocale : "";
  setenv("LC_ALL", "C", 1);
  for (const auto& c : cases) {
    setFirstTime(c.first);
    gChosen = c.chosen;
    gOffered = 0;
    EXPECT_EQ(ShowFirstRunLanguageChoice(), c.answer) << c.why;
    EXPECT_EQ(gOffered, c.offered) << c.why;
    EXPECT_EQ(firstTime(), c.firstAfter) << c.why;
  }
  SetLanguageChoiceStandIn(nullptr);
  if (savedLocale)
    setenv("LC_ALL", locale.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

}  // namespace
