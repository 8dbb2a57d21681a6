// The first-run language choice and the update reminder of the start-up.
#include <gtest/gtest.h>

#include "StartupChecks.h"
#include <string>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/IString.h"
#include "base/IniFile.h"

namespace {

TEST(StartupChecks, UpdateReminderIsDueFromDecember2010) {
  const struct {
    int year, month;
    bool due;
  } cases[] = {{110, 11, false}, {110, 12, true}, {109, 12, false}, {111, 1, true}, {125, 6, true}};
  for (const auto& c : cases) EXPECT_EQ(IsUpdateReminderDue(c.year, c.month), c.due) << c.year << "/" << c.month;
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
  };
  for (const auto& c : cases) {
    setFirstTime(c.first);
    gChosen = c.chosen;
    gOffered = 0;
    EXPECT_EQ(ShowFirstRunLanguageChoice(), c.answer) << c.why;
    EXPECT_EQ(gOffered, c.offered) << c.why;
    EXPECT_EQ(firstTime(), c.firstAfter) << c.why;
  }
  SetLanguageChoiceStandIn(nullptr);
}

}  // namespace
