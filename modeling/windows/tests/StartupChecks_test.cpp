// The first-run language choice and the update reminder of the start-up.
#include <gtest/gtest.h>

#include "StartupChecks.h"
#include "base/DataFolders.h"
#include "base/IniFile.h"

namespace {

TEST(StartupChecks, UpdateReminderIsDueFromDecember2010) {
  const struct {
    int year, month;
    bool due;
  } cases[] = {{110, 11, false}, {110, 12, true}, {109, 12, false}, {111, 1, true}, {125, 6, true}};
  for (const auto& c : cases) EXPECT_EQ(IsUpdateReminderDue(c.year, c.month), c.due) << c.year << "/" << c.month;
}

TEST(StartupChecks, FirstRunFlagDecidesWhetherTheChoiceIsOffered) {
  const std::string path = FILE_GetInstallInitPath();
  {
    IniFile all(path);
    all.SetBool("IString", "FirstTime", false);
  }
  EXPECT_EQ(ShowFirstRunLanguageChoice(), 0) << "chosen before: nothing to do";
  {
    IniFile all(path);
    all.SetBool("IString", "FirstTime", true);
  }
  EXPECT_EQ(ShowFirstRunLanguageChoice(), 0);
  IniFile all(path);
  EXPECT_TRUE(all.GetBool("IString", "FirstTime", false))
      << "without the selection dialog no choice was made: it is offered again later";
}

}  // namespace
