/*
 * Moves the three keys of the Units section between the preferences file and the program-wide
 * values. Loading fills each edited value together with a stored twin. SaveToFile compares the
 * two, writes the keys that differ and then updates the twin, so a second save without an edit
 * writes nothing. Save adds the section version, clears ForceWrite and calls the installed hook
 * once a key was written.
 */
#include "preferences/UnitPrefs.h"

#include <algorithm>

#include "base/IString.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "preferences/PrefsVendor.h"

namespace {

constexpr std::uint32_t kUnitPrefsTitleText = 3498;
constexpr const char* kDigitsKey = "DisplayDecimalDigits";
constexpr const char* kAnglesKey = "DisplayDecimalAngles";

void (*gUnitsChanged)() = nullptr;

// The low byte of a stored number, as a signed value.
std::int16_t LowByte(std::int16_t value) { return static_cast<std::int8_t>(value & 0xFF); }

}  // namespace

void SetUnitPrefsChangedHook(void (*changed)()) { gUnitsChanged = changed; }

void UnitPrefsChanged() {
  if (gUnitsChanged) gUnitsChanged();
}

zolUnitPrefsGroupC::zolUnitPrefsGroupC()
    : zolPrefsGroup(kVendorId, kGroupId, LanguageText(kUnitPrefsTitleText).c_str(), kVendorName) {}

const char* zolUnitPrefsGroupC::UnitTypeKeyName() { return UnitTypeKeyName(GetCurrentLanguage()); }

const char* zolUnitPrefsGroupC::UnitTypeKeyName(const std::string& language) {
  const bool english =
      language.empty() || language == "English" || language == "English USA" || language == "English UK";
  return english ? "UnitType" : "UnitTypeG";
}

bool zolUnitPrefsGroupC::IsMetric() const { return IsMetricUnit(static_cast<LengthUnit>(UnitType)); }

void zolUnitPrefsGroupC::Load() { LoadSettings(SectionFileName(kSection), GetFactoryIniFileName()); }

void zolUnitPrefsGroupC::LoadSettings(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile ini(iniPath, false);
  const IniFile factory(factoryPath, false);
  const auto number = [&](const char* key, std::int16_t def) {
    const std::int16_t fromFactory = factory.GetINT32(kSection, key, def);
    // The factory value serves as default for the user's key, and the low byte is cut last: 259 is
    // 0x103 and counts as 3, while 255 becomes -1.
    return LowByte(ini.GetINT32(kSection, key, fromFactory));
  };
  // Clamping follows the cut to a signed byte, so a stored 255 ends as 0 and a 12 as 8. The twin
  // takes the clamped value too; the file therefore keeps its 12 until the digits are edited or a
  // write is forced.
  storedDigits_ = DisplayDecimalDigits = std::clamp(number(kDigitsKey, 3), kMinDecimals, kMaxDecimals);
  storedUnit_ = UnitType = number(UnitTypeKeyName(), 1);
  const bool angles = ini.GetBool(kSection, kAnglesKey, factory.GetBool(kSection, kAnglesKey, false));
  storedAngles_ = DisplayDecimalAngles = angles ? 1 : 0;
}

void zolUnitPrefsGroupC::Save() {
  const std::string path = SaveVersionInSection(kSection);
  // With an empty path SaveToFile is skipped, and the hook with it.
  const bool written = !path.empty() && SaveToFile(path);
  // SaveToFile reads the flag, so it is cleared after that call, and also when nothing could be
  // written.
  ForceWrite = 0;
  if (written) UnitPrefsChanged();
}

bool zolUnitPrefsGroupC::SaveToFile(const std::string& iniPath) {
  IniFile ini(iniPath);
  const bool force = ForceWrite != 0;
  bool written = false;
  if (force || DisplayDecimalDigits != storedDigits_) {
    ini.SetINT32(kSection, kDigitsKey, DisplayDecimalDigits);
    storedDigits_ = DisplayDecimalDigits;
    written = true;
  }
  if (force || UnitType != storedUnit_) {
    ini.SetINT32(kSection, UnitTypeKeyName(), UnitType);
    storedUnit_ = UnitType;
    written = true;
  }
  if (force || DisplayDecimalAngles != storedAngles_) {
    ini.SetBool(kSection, kAnglesKey, DisplayDecimalAngles != 0);
    storedAngles_ = DisplayDecimalAngles;
    written = true;
  }
  return written;
}
