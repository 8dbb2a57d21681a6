#pragma once
// The mouse preferences (INI section "Mouse"): whether the wheel's zoom
// directions are swapped.
#include <cstdint>
#include <string>

#include "preferences/zolPrefsGroup.h"

class zolMousePrefsGroup : public zolPrefsGroup {
 public:
  static constexpr std::uint16_t kGroupId = 26;
  static constexpr const char* kSection = "Mouse";

  zolMousePrefsGroup();

  // "InvertMouse" from the factory file (FALSE when absent), then from the
  // preferences file with the factory value as default.
  void Load() override;
  void LoadSettings(const std::string& iniPath, const std::string& factoryPath);
  // Writes the key when it changed (always with ForceWrite, which is
  // cleared). The view commands follow the saved switch.
  void Save() override;
  void SaveToFile(const std::string& iniPath);

  std::uint8_t InvertMouse = 0;
  std::uint8_t StoredInvertMouse() const { return stored_; }

 private:
  std::uint8_t stored_ = 0;
};
