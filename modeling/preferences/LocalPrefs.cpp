#include "preferences/LocalPrefs.h"

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/IString.h"
#include "base/LanguageText.h"
#include "preferences/PrefsVendor.h"

namespace {

constexpr std::uint32_t kLocalPrefsTitleText = 6971;
constexpr const char* kLocalPrefsSection = zolLocalPrefsGroup::kSection;
constexpr FolderID kStringsFolder = 9;
constexpr FileID kStringsIni = 19;

std::string CurrentLanguageOrDefault() {
  const std::string language = GetCurrentLanguage();
  return language.empty() ? "English USA" : language;
}

}  // namespace

zolLocalPrefsGroup::zolLocalPrefsGroup()
    : zolPrefsGroup(kVendorId, kGroupId, LanguageText(kLocalPrefsTitleText).c_str(), kVendorName) {
  ListLanguages(languageNames_, false);
}

std::string zolLocalPrefsGroup::StringsIniPath() { return FILE_GetFilePath(kStringsFolder, kStringsIni); }

void zolLocalPrefsGroup::Load() {
  SetSectionOverride(kLocalPrefsSection);
  const std::string path = GetIniFileName();
  const std::string factory = GetFactoryIniFileName();
  SetSectionOverride(nullptr);
  LoadSettings(path, factory, StringsIniPath());
}

void zolLocalPrefsGroup::LoadSettings(const std::string& iniPath, const std::string& factoryPath,
                                      const std::string& stringsPath) {
  const IniFile ini(iniPath, false);
  const IniFile factory(factoryPath, false);
  const bool fromFactory = factory.GetBool(kLocalPrefsSection, "CommaAsDecimal", false);
  CommaAsDecimal = storedComma_ = ini.GetBool(kLocalPrefsSection, "CommaAsDecimal", fromFactory) ? 1 : 0;
  const IniFile strings(stringsPath, false);
  configuredLanguage_ = strings.GetString(kLanguageSection, IString::NewLanguageKey(), CurrentLanguageOrDefault());
  if (configuredLanguage_.size() > kMaxLanguageText) configuredLanguage_.resize(kMaxLanguageText);
  ChosenLanguage = configuredLanguage_;
  if (startupLanguage_.empty()) startupLanguage_ = ChosenLanguage;
}

void zolLocalPrefsGroup::Save() {
  SetSectionOverride(kLocalPrefsSection);
  zolPrefsGroup::Save();
  const std::string path = GetIniFileName();
  SetSectionOverride(nullptr);
  if (!path.empty()) SaveToFile(path, StringsIniPath());
  ForceWrite = 0;
}

void zolLocalPrefsGroup::SaveToFile(const std::string& iniPath, const std::string& stringsPath) {
  if (CommaAsDecimal != storedComma_ || ForceWrite) {
    IniFile ini(iniPath);
    ini.SetBool(kLocalPrefsSection, "CommaAsDecimal", CommaAsDecimal != 0);
    storedComma_ = CommaAsDecimal;
  }
  if (ChosenLanguage != configuredLanguage_ && !stringsPath.empty()) {
    IniFile strings(stringsPath);
    strings.SetString(kLanguageSection, IString::NewLanguageKey(), ChosenLanguage.c_str());
    configuredLanguage_ = ChosenLanguage;
  }
}
