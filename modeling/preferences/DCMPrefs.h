#pragma once
// The constraint-colour preferences (INI section "DCM"): the colours with
// which constraint sketches are drawn by state (1 over-defined, 2
// under-defined, 3 fully defined, 4 fixed) and whether the sketches'
// constraint layer is shown. The current values belong to the constraint
// code; the group loads them into it, writes them back when they differ
// from what the file holds, and keeps only the stored copies.
#include <array>
#include <cstdint>
#include <string>

#include "math/RGBColor.h"
#include "preferences/zolPrefsGroup.h"

class zolDCMPrefsGroup : public zolPrefsGroup {
 public:
  static constexpr std::uint16_t kGroupId = 19;
  static constexpr const char* kSection = "DCM";
  static constexpr int kStates = 4;
  static constexpr const char* kShowLayerKey = "ShowConstrLayer";
  // By state 1 to 4.
  static constexpr const char* kColorKeys[kStates] = {"OverDefined", "UnderDefined", "FullyDefined", "FixedDefined"};
  static constexpr RGBColor kDefaultColors[kStates] = {{200, 200, 0}, {0, 0, 255}, {0, 255, 0}, {125, 125, 125}};

  // The stored colours start as the built-in ones, the stored switch as the
  // constraint code's.
  zolDCMPrefsGroup();

  // Each colour from the preferences file, else the factory file, else as it
  // was; the switch from the preferences file over the factory file over
  // off. The constraint code then takes all five (the switch shows or hides
  // the constraint layer).
  void Load() override;
  void LoadSettings(const std::string& iniPath, const std::string& factoryPath);
  // Writes each value of the constraint code that differs from the stored
  // one (every value with ForceWrite, which is cleared).
  void Save() override;
  void SaveToFile(const std::string& iniPath);

  // The constraint code's values; states outside 1 to 4 give black and set
  // nothing.
  static RGBColor GetStateColor(int state);
  static void SetStateColor(int state, const RGBColor& color);
  static std::int16_t GetShowConstrLayer();
  static void SetShowConstrLayer(std::int16_t show);

  RGBColor StoredColor(int state) const;
  std::int16_t StoredShowConstrLayer() const { return storedShow_; }

 private:
  std::array<RGBColor, kStates> stored_{kDefaultColors[0], kDefaultColors[1], kDefaultColors[2], kDefaultColors[3]};
  std::int16_t storedShow_ = 0;
};

// The constraint code sits above the preferences: the program installs its
// accessors. A null member leaves that value to a stand-in that only keeps it.
struct ConstraintColorHooks {
  RGBColor (*getStateColor)(int state) = nullptr;
  void (*setStateColor)(int state, const RGBColor& color) = nullptr;
  std::int16_t (*getShowLayer)() = nullptr;
  void (*setShowLayer)(std::int16_t show) = nullptr;
};
void SetConstraintColorHooks(const ConstraintColorHooks& hooks);
