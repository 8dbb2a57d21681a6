#include "StartupChecks.h"

#include <ctime>
#include <string>
#include <tuple>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/HelpMenuFile.h"
#include "base/IniFile.h"
#include "base/IString.h"
#include "base/LanguageSettings.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/SkinFiles.h"
#include "dialogs/StartupDialogs.h"
#include "windows/system/HelpItems.h"

namespace {

constexpr const char* kSection = "IString";
constexpr const char* kFirstTime = "FirstTime";

// The language the stored choice stands for: "Auto" is the system's, so a
// choice of "Auto" on a system of the running language asks no restart.
std::string UserLanguage() { return ChosenLanguage(GetCurrentLanguage()); }

bool (*gStandIn)() = nullptr;

bool RunLanguageSelection() {
  if (gStandIn) return gStandIn();
  zolLanguageSelectDlgC dialog(0, kDlgModal);
  return dialog.RunModal();
}

bool FirstTime() {
  IniFile allUsers(FILE_GetInstallInitPath());
  return allUsers.GetBool(kSection, kFirstTime, true);
}

}  // namespace

short ShowFirstRunLanguageChoice() {
  const std::string before = UserLanguage();
  if (FirstTime()) {
    // Without the dialog no choice was made: the flag stays, so the choice
    // is offered on a later start.
    if (!RunLanguageSelection()) return 0;
    {
      IniFile allUsers(FILE_GetInstallInitPath());
      allUsers.SetBool(kSection, kFirstTime, false);
    }
    // Skin images cached for the earlier language are made anew.
    FILE_ClearSkinCache();
    return UserLanguage() != before ? 1 : 0;
  }
  return FirstTime() ? 2 : 0;
}

void SetLanguageChoiceStandIn(bool (*standIn)()) { gStandIn = standIn; }

bool IsUpdateReminderDue(const CalendarDate& built, const CalendarDate& today) {
  if (built.year <= 0) return false;
  const CalendarDate yearLater{built.year + 1, built.month, built.day};
  return std::tie(today.year, today.month, today.day) > std::tie(yearLater.year, yearLater.month, yearLater.day);
}

CalendarDate BuildDate() {
#ifdef ZOL_BUILD_DATE
  // Written by the build as YYYYMMDD.
  constexpr long kBuilt = ZOL_BUILD_DATE;
  return {static_cast<int>(kBuilt / 10000), static_cast<int>(kBuilt / 100 % 100), static_cast<int>(kBuilt % 100)};
#else
  return {};
#endif
}

void ShowUpdateReminder() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return;
  ShowUpdateReminderFor(BuildDate(), {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

bool ShowUpdateReminderFor(const CalendarDate& built, const CalendarDate& today) {
  if (!IsUpdateReminderDue(built, today)) return false;
  const LocalString caption(5952), text(5953);
  if (!RunMessageBoxDlgOnce(text.c_str(), caption.c_str(), 1, "DlgVersionToOld")) return true;
  bool hasUpdater = false;
  {
    IniFile help(HelpMenuFilePath(), false);
    hasUpdater = help.HasSection("Updater");
  }
  // An installation may come without an update service.
  if (!hasUpdater)
    Log::Info("The help settings name no \"Updater\": there is no update service to open.");
  else
    ExecuteHelpItem("Updater");
  return true;
}
