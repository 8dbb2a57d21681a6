#pragma once
// The localisation preferences: the decimal comma (INI section
// "Localization"), which number texts follow at once, and the language of
// the user interface, kept as "Language_new" of section "IString" in the
// string settings file, which the string table reads at its next start.
#include <cstdint>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "preferences/zolPrefsGroup.h"

class zolLocalPrefsGroup : public zolPrefsGroup, public zolLocalPrefs {
 public:
  static constexpr std::uint16_t kGroupId = 18;
  static constexpr const char* kSection = "Localization";
  static constexpr const char* kLanguageSection = "IString";
  static constexpr std::size_t kMaxLanguageText = 254;

  // The names offered are the installed languages, listed once here.
  zolLocalPrefsGroup();

  // "CommaAsDecimal" from the factory file with FALSE as default, then from
  // the preferences file; the configured language with the string table's
  // current language as default. The first load fixes the start-up language.
  void Load() override;
  void LoadSettings(const std::string& iniPath, const std::string& factoryPath, const std::string& stringsPath);
  // The flag when it changed (or ForceWrite); "Language_new" only when the
  // chosen language differs from the configured one.
  void Save() override;
  void SaveToFile(const std::string& iniPath, const std::string& stringsPath);

  // The language of this run, as the first load found it.
  const std::string& StartupLanguage() const { return startupLanguage_; }
  const std::string& ConfiguredLanguage() const { return configuredLanguage_; }
  const std::vector<std::string>& LanguageNames() const { return languageNames_; }

  // The language chosen on the page: a listed name or "Auto".
  std::string ChosenLanguage;

  // The string settings file ("Strings.ini" of the strings folder).
  static std::string StringsIniPath();

 private:
  std::string startupLanguage_, configuredLanguage_;
  std::int16_t storedComma_ = 0;
  std::vector<std::string> languageNames_;
};
