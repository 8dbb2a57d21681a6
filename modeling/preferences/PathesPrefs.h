#pragma once
// The folder preferences (INI section "Pathes"): where the network data
// location lies, the default network folder or a custom one, and the choices
// of the render library copy. The folder search reads the published part
// (base/FoundationPrefs.h) at every lookup.
#include <cstdint>
#include <string>

#include "base/FoundationPrefs.h"
#include "preferences/zolPrefsGroup.h"

// The settings the group and its page hold alike; the four display texts are
// the page's and are never stored.
struct zolPathesData : zolPathesPrefs {
  static constexpr std::size_t kMaxText = 511;
  std::string programRoot, networkFolder, allUsersFolder, userFolder;
  bool NetworkIsChecked = true;
  bool ReplaceIsChecked = true;
  // Copy source 0 "User", 1 "All Users"; target 0 "All Users", 1 "Network".
  // Any other value selects nothing and the copy is refused.
  std::int32_t CurItemIndexFirstCB = 0;
  std::int32_t CurItemIndexSecondCB = 0;

  // Exactly one of the two choices: when both are equal, the network one.
  void KeepOneChoice();
};

class zolPathesPrefsGroup : public zolPrefsGroup, public zolPathesData {
 public:
  static constexpr std::uint16_t kGroupId = 24;
  static constexpr const char* kSection = "Pathes";

  zolPathesPrefsGroup();

  // Every key from the factory file first with the built-in default, then
  // from the preferences file with the factory value as default ("Custom"
  // from the preferences file only, cut to 511 characters).
  void Load() override;
  void LoadSettings(const std::string& iniPath, const std::string& factoryPath);
  // Writes all six keys, always. A changed choice of the network location
  // makes the folder search list its folders again.
  void Save() override;
  void SaveToFile(const std::string& iniPath);

 private:
  bool searchedCustom_ = false;
  std::string searchedFolder_;
};
