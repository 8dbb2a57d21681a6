#include "preferences/PathesPrefs.h"

#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"

namespace {

constexpr std::uint16_t kVendorId = 1;
constexpr std::uint32_t kTitleText = 5562;
constexpr const char* kVendorName = "Mervale Solutions, Inc.";
constexpr const char* kSection = zolPathesPrefsGroup::kSection;

}  // namespace

void zolPathesData::KeepOneChoice() {
  if (NetworkIsChecked == CustomIsChecked) {
    NetworkIsChecked = true;
    CustomIsChecked = false;
  }
}

zolPathesPrefsGroup::zolPathesPrefsGroup()
    : zolPrefsGroup(kVendorId, kGroupId, LanguageText(kTitleText).c_str(), kVendorName) {}

void zolPathesPrefsGroup::Load() {
  SetSectionOverride(kSection);
  const std::string path = GetIniFileName();
  const std::string factory = GetFactoryIniFileName();
  SetSectionOverride(nullptr);
  LoadSettings(path, factory);
}

void zolPathesPrefsGroup::LoadSettings(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile ini(iniPath, false);
  const IniFile factory(factoryPath, false);
  const auto flag = [&](const char* key, bool builtIn) {
    return ini.GetBool(kSection, key, factory.GetBool(kSection, key, builtIn));
  };
  const auto index = [&](const char* key) {
    return ini.GetINT32(kSection, key, factory.GetINT32(kSection, key, std::int32_t{0}));
  };
  Custom = ini.GetString(kSection, "Custom");
  if (Custom.size() > kMaxText) Custom.resize(kMaxText);
  NetworkIsChecked = flag("NetworkIsChecked", true);
  CustomIsChecked = flag("CustomIsChecked", false);
  ReplaceIsChecked = flag("ReplaceIsChecked", true);
  CurItemIndexFirstCB = index("CurItemIndexFirstCB");
  CurItemIndexSecondCB = index("CurItemIndexSecondCB");
  KeepOneChoice();
  searchedCustom_ = CustomIsChecked;
  searchedFolder_ = Custom;
}

void zolPathesPrefsGroup::Save() {
  SetSectionOverride(kSection);
  zolPrefsGroup::Save();
  const std::string path = GetIniFileName();
  SetSectionOverride(nullptr);
  if (!path.empty()) SaveToFile(path);
}

void zolPathesPrefsGroup::SaveToFile(const std::string& iniPath) {
  if (Custom.size() > kMaxText) Custom.resize(kMaxText);
  {
    IniFile ini(iniPath);
    ini.SetString(kSection, "Custom", Custom.c_str());
    ini.SetBool(kSection, "NetworkIsChecked", NetworkIsChecked);
    ini.SetBool(kSection, "CustomIsChecked", CustomIsChecked);
    ini.SetBool(kSection, "ReplaceIsChecked", ReplaceIsChecked);
    ini.SetINT32(kSection, "CurItemIndexFirstCB", CurItemIndexFirstCB);
    ini.SetINT32(kSection, "CurItemIndexSecondCB", CurItemIndexSecondCB);
  }
  const bool searchesCustom = CustomIsChecked && !Custom.empty();
  const bool searchedCustom = searchedCustom_ && !searchedFolder_.empty();
  if (searchesCustom != searchedCustom || (searchesCustom && Custom != searchedFolder_)) FILE_ForgetFolderLists();
  searchedCustom_ = CustomIsChecked;
  searchedFolder_ = Custom;
}
