#include "StartupChecks.h"

#include <ctime>
#include <string>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/HelpMenuFile.h"
#include "base/IniFile.h"
#include "base/IString.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/msglog.h"
#include "base/SkinFiles.h"
#include "dialogs/StartupDialogs.h"
#include "windows/system/HelpItems.h"

namespace {

constexpr const char* kSection = "IString";
constexpr const char* kFirstTime = "FirstTime";
constexpr short kUserSettingsFolder = 9, kUserSettingsFile = 19;

std::string UserLanguage() {
  IniFile user(FILE_GetFilePath(kUserSettingsFolder, kUserSettingsFile));
  std::string language = user.GetString(kSection, IString::NewLanguageKey(), GetCurrentLanguage());
  if (language.size() > 255) language.resize(255);
  return language;
}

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

bool IsUpdateReminderDue(int yearsSince1900, int month) { return yearsSince1900 + month / 100.0 > 110.11; }

void ShowUpdateReminder() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local) || !IsUpdateReminderDue(local.tm_year, local.tm_mon + 1)) return;
  const LocalString caption(5952), text(5953);
  if (!RunMessageBoxDlgOnce(text.c_str(), caption.c_str(), 1, "DlgVersionToOld")) return;
  bool hasUpdater = false;
  {
    IniFile help(HelpMenuFilePath(), false);
    hasUpdater = help.HasSection("Updater");
  }
  if (!hasUpdater)
    AssertFailed("No 'Updater' section in the help.ini file", __FILE__, __LINE__);
  else
    ExecuteHelpItem("Updater");
}
