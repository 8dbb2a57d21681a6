#include "base/LanguageSettings.h"

#include <vector>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/IString.h"
#include "base/LanguageCompiler.h"
#include "base/msglog.h"
#include "base/SystemLanguage.h"

namespace {

constexpr const char* kSection = "IString";
constexpr const char* kFallbackLanguage = "English USA";
constexpr FileID kStringsIni = 19;
constexpr FileID kStrSysIdsIni = 30;
constexpr FolderID kStringsFolder = 9;

std::string StringsIniPath() { return FILE_GetFilePath(kStringsFolder, kStringsIni); }

// A language name read from a settings file is used only when it cannot lead
// out of the strings folder.
std::string CheckedLanguage(const std::string& language, const std::string& fallback) {
  if (IsValidLanguageName(language)) return language;
  AssertFailed("IsValidLanguageName (language)", "modeling/base/istring", __LINE__);
  return fallback;
}

void BuildEach(const std::vector<std::string>& languages, const char* platformFolder) {
  for (const auto& language : languages) IString::BuildLanguageFile(language, platformFolder);
}

}  // namespace

std::string GetDefaultLanguage() {
  IniFile ini(FILE_GetFilePath(kStringsFolder, kStrSysIdsIni));
  std::string language = ini.GetString("Common", "DefaultLanguage", kFallbackLanguage);
  if (language.size() > 99) language.resize(99);
  return CheckedLanguage(language, kFallbackLanguage);
}

std::string GetAutoLanguage() {
  const std::string code = GetUserLanguageCode();
  std::string language;
  if (!code.empty()) {
    IniFile ini(FILE_GetFilePath(kStringsFolder, kStrSysIdsIni));
    language = ini.GetString("Windows", code.c_str(), "");
    if (language.size() > 99) language.resize(99);
  }
  return language.empty() ? GetDefaultLanguage() : CheckedLanguage(language, GetDefaultLanguage());
}

std::string ChosenLanguage(const std::string& defaultLanguage) {
  IniFile ini(StringsIniPath());
  std::string language = ini.GetString(kSection, IString::NewLanguageKey(), defaultLanguage);
  if (language.size() > 255) language.resize(255);
  if (language == "Auto") return GetAutoLanguage();
  return CheckedLanguage(language, defaultLanguage);
}

void RunLanguageFileCreation(const std::string& chosenLanguage) {
  IniFile ini(StringsIniPath());
  auto listed = [] {
    std::vector<std::string> languages;
    ListLanguages(languages, true);
    return languages;
  };
  if (ini.GetBool(kSection, "CreateAllFiles", false)) {
    const auto languages = listed();
    BuildEach(languages, "win/");
    BuildEach(languages, "mac/");
    ini.SetBool(kSection, "CreateAllFiles", false);
  } else if (ini.GetBool(kSection, "CreateMacFiles", false)) {
    BuildEach(listed(), "mac/");
    ini.SetBool(kSection, "CreateMacFiles", false);
  } else if (ini.GetBool(kSection, "CreateWinFiles", false)) {
    BuildEach(listed(), "win/");
    ini.SetBool(kSection, "CreateWinFiles", false);
  } else if (ini.GetBool(kSection, "CreateFile", false)) {
    if (IString::BuildLanguageFile(chosenLanguage, "") && ini.GetBool(kSection, "OneShotCreateFile", true))
      ini.SetBool(kSection, "CreateFile", false);
  }
}

short IString::BuildLanguageFile(const std::string& language, const std::string& platformFolder) {
  if (!IsValidLanguageName(language)) {
    AssertFailed("IsValidLanguageName (language)", "modeling/base/istring", __LINE__);
    return 0;
  }
  const std::string outputFolder = FILE_GetFolderPath(kStringsFolder, platformFolder.empty() ? "win/" : platformFolder);
  std::string masterFolder;
  {
    IniFile ini(StringsIniPath());
    masterFolder = ini.GetString(kSection, "MasterFileFolder", "");
  }
  if (masterFolder.size() > 255) masterFolder.resize(255);
  if (masterFolder.empty()) masterFolder = outputFolder;
  for (char& c : masterFolder)
    if (c == '\\') c = '/';
  if (masterFolder.back() != '/') masterFolder += '/';
  const std::string master = FindMasterText(masterFolder + "Master_Strings_" + language);
  return CompileMasterText(master, outputFolder + MakeLanguageFileName(language), FILE_GetTempFilePath("StringErrors.log"));
}
