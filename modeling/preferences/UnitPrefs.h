#pragma once
// The unit preferences (INI section "Units"): the display unit, the decimal
// places and whether angles are shown as decimal degrees. The edited values
// are the program-wide ones (published by the manager as the unit record);
// the stored ones are what the file held when last read or written.
#include <cstdint>
#include <string>

#include "base/FoundationPrefs.h"
#include "preferences/zolPrefsGroup.h"

class zolUnitPrefsGroupC : public zolPrefsGroup, public zolUnitPrefsGroup {
 public:
  static constexpr std::uint16_t kGroupId = 11;
  static constexpr const char* kSection = "Units";
  static constexpr std::int16_t kMinDecimals = 0, kMaxDecimals = 8;

  zolUnitPrefsGroupC();

  // Each key from the factory file with the built-in default, then from the
  // preferences file with the factory value as default. Only the low byte of
  // a number counts; decimal places are kept within 0 to 8.
  void Load() override;
  void LoadSettings(const std::string& iniPath, const std::string& factoryPath);
  // Writes the keys whose edited value differs from the stored one (every
  // key with ForceWrite, which is cleared); when a key was written the
  // dependants of the units are told.
  void Save() override;
  // Whether a key was written.
  bool SaveToFile(const std::string& iniPath);

  // "UnitType" while the language is an English one (or none is loaded),
  // else "UnitTypeG"; without an argument, for the language in use.
  static const char* UnitTypeKeyName();
  static const char* UnitTypeKeyName(const std::string& language);
  bool IsMetric() const;
  // The decimal-angles switch, with -1 taken as off.
  std::int16_t GetDecimalAngles() const { return DisplayDecimalAngles == -1 ? 0 : DisplayDecimalAngles; }

  std::int16_t StoredUnitType() const { return storedUnit_; }
  std::int16_t StoredDecimalDigits() const { return storedDigits_; }
  std::int16_t StoredDecimalAngles() const { return storedAngles_; }

 private:
  std::int16_t storedUnit_ = 1;
  std::int16_t storedDigits_ = 3;
  std::int16_t storedAngles_ = 0;
};

// What follows a saved change of the units (pen pop-ups, text and dimension
// tools, the Edit Object dialog, the status line): installed by the shell;
// null removes it.
void SetUnitPrefsChangedHook(void (*changed)());
void UnitPrefsChanged();
