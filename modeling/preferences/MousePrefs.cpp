#include "preferences/MousePrefs.h"

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "preferences/PrefsVendor.h"
#include "preferences/ViewPrefs.h"

namespace {

constexpr std::uint32_t kMousePrefsTitleText = 6066;
constexpr const char* kInvertKey = "InvertMouse";

}  // namespace

zolMousePrefsGroup::zolMousePrefsGroup()
    : zolPrefsGroup(kVendorId, kGroupId, LanguageText(kMousePrefsTitleText).c_str(), kVendorName) {}

void zolMousePrefsGroup::Load() { LoadSettings(SectionFileName(kSection), GetFactoryIniFileName()); }

void zolMousePrefsGroup::LoadSettings(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile ini(iniPath, false);
  const IniFile factory(factoryPath, false);
  const bool on = ini.GetBool(kSection, kInvertKey, factory.GetBool(kSection, kInvertKey, false));
  stored_ = InvertMouse = on ? 1 : 0;
  ViewPrefs().InvertMouse = InvertMouse;
}

void zolMousePrefsGroup::Save() {
  if (const std::string path = SaveVersionInSection(kSection); !path.empty()) SaveToFile(path);
  ForceWrite = 0;
  ViewPrefs().InvertMouse = InvertMouse;
}

void zolMousePrefsGroup::SaveToFile(const std::string& iniPath) {
  if (ForceWrite == 0 && InvertMouse == stored_) return;
  IniFile(iniPath).SetBool(kSection, kInvertKey, InvertMouse != 0);
  stored_ = InvertMouse;
}
