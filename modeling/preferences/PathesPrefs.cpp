/*
 * Moves the choice of network location between memory and its INI section, layering the user file
 * over the factory file over built-in values. Load and Save resolve file names under a temporary
 * section override, then hand plain paths to LoadSettings and SaveToFile. Loading and saving both
 * record the custom folder last in force, and saving compares against that record to decide
 * whether the folder search must start over.
 */
#include "preferences/PathesPrefs.h"

#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "preferences/PrefsVendor.h"

namespace {

constexpr std::uint32_t kPathesPrefsTitleText = 5562;
constexpr const char* kPathesPrefsSection = zolPathesPrefsGroup::kSection;

}  // namespace

void zolPathesData::KeepOneChoice() {
  // Equal flags mean both or neither are set, so true/true and false/false both end as network
  // true, custom false. Flags that differ are already one valid choice and stay as they are.
  if (NetworkIsChecked == CustomIsChecked) {
    NetworkIsChecked = true;
    CustomIsChecked = false;
  }
}

zolPathesPrefsGroup::zolPathesPrefsGroup()
    : zolPrefsGroup(kVendorId, kGroupId, LanguageText(kPathesPrefsTitleText).c_str(), kVendorName) {}

void zolPathesPrefsGroup::Load() {
  SetSectionOverride(kPathesPrefsSection);
  const std::string path = GetIniFileName();
  const std::string factory = GetFactoryIniFileName();
  SetSectionOverride(nullptr);
  LoadSettings(path, factory);
}

void zolPathesPrefsGroup::LoadSettings(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile ini(iniPath, false);
  const IniFile factory(factoryPath, false);
  // The factory lookup supplies the default for the user lookup: with no key in the user file and
  // FALSE in the factory file the answer is false, even for a built-in true.
  const auto flag = [&](const char* key, bool builtIn) {
    return ini.GetBool(kPathesPrefsSection, key, factory.GetBool(kPathesPrefsSection, key, builtIn));
  };
  const auto index = [&](const char* key) {
    return ini.GetINT32(kPathesPrefsSection, key, factory.GetINT32(kPathesPrefsSection, key, std::int32_t{0}));
  };
  Custom = ini.GetString(kPathesPrefsSection, "Custom");
  if (Custom.size() > kMaxText) Custom.resize(kMaxText);
  NetworkIsChecked = flag("NetworkIsChecked", true);
  CustomIsChecked = flag("CustomIsChecked", false);
  ReplaceIsChecked = flag("ReplaceIsChecked", true);
  CurItemIndexFirstCB = index("CurItemIndexFirstCB");
  CurItemIndexSecondCB = index("CurItemIndexSecondCB");
  // A file can hold both flags set or neither. The repair comes before the snapshot below, so the
  // snapshot describes a valid choice.
  KeepOneChoice();
  searchedCustom_ = CustomIsChecked;
  searchedFolder_ = Custom;
}

void zolPathesPrefsGroup::Save() {
  SetSectionOverride(kPathesPrefsSection);
  // The base save and the path lookup both run under the override. An empty path skips the write,
  // and the record of the last location then stays as it was too.
  zolPrefsGroup::Save();
  const std::string path = GetIniFileName();
  SetSectionOverride(nullptr);
  if (!path.empty()) SaveToFile(path);
}

void zolPathesPrefsGroup::SaveToFile(const std::string& iniPath) {
  if (Custom.size() > kMaxText) Custom.resize(kMaxText);
  {
    // The inner block destroys the file object before the folder lists are dropped below.
    IniFile ini(iniPath);
    ini.SetString(kPathesPrefsSection, "Custom", Custom.c_str());
    ini.SetBool(kPathesPrefsSection, "NetworkIsChecked", NetworkIsChecked);
    ini.SetBool(kPathesPrefsSection, "CustomIsChecked", CustomIsChecked);
    ini.SetBool(kPathesPrefsSection, "ReplaceIsChecked", ReplaceIsChecked);
    ini.SetINT32(kPathesPrefsSection, "CurItemIndexFirstCB", CurItemIndexFirstCB);
    ini.SetINT32(kPathesPrefsSection, "CurItemIndexSecondCB", CurItemIndexSecondCB);
  }
  // A custom choice with an empty folder counts as no custom location. Changing "A" to "B" while
  // custom is chosen drops the lists; editing the text while the network is chosen does not.
  const bool searchesCustom = CustomIsChecked && !Custom.empty();
  const bool searchedCustom = searchedCustom_ && !searchedFolder_.empty();
  if (searchesCustom != searchedCustom || (searchesCustom && Custom != searchedFolder_)) FILE_ForgetFolderLists();
  searchedCustom_ = CustomIsChecked;
  searchedFolder_ = Custom;
}
