/*
 * Refreshes the picking settings of the selection group from one file, over the values in memory.
 * Each present value is its own fallback, so a missing or unreadable key changes nothing. The
 * colour switch comes from "Misc", under the same key that PrefsMgr::Load reads.
 */
#include "base/IniFile.h"
#include "preferences/DrawingPrefs.h"

namespace {

constexpr const char* kSelectSection = "Select";
constexpr std::int16_t kMinPickBox = 1, kMaxPickBox = 100;

// A number (0 off) or TRUE / FALSE; anything else keeps the value.
std::int16_t ReadSwitch(const IniFile& ini, const char* key, std::int16_t value) {
  bool parsed = false;
  const std::int32_t number = ini.GetINT32(kSelectSection, key, std::int32_t{value}, &parsed);
  if (parsed) return number != 0 ? 1 : 0;
  return ini.GetBool(kSelectSection, key, value != 0) ? 1 : 0;
}

}  // namespace

void zolSelectPrefsGroup::LoadPickSwitches(const std::string& iniPath) {
  const IniFile ini(iniPath, false);
  AmbPopup = ReadSwitch(ini, "AmbPopup", AmbPopup);
  EntireExtents = ReadSwitch(ini, "EntireExtents", EntireExtents);
  SelectByColor = ini.GetBool("Misc", "SelectMode", SelectByColor != 0) ? 1 : 0;
  bool parsed = false;
  const std::int32_t box = ini.GetINT32(kSelectSection, "PickBoxSize", std::int32_t{PickBoxSize}, &parsed);
  // 1 and 100 are accepted; 0 or 101 leaves the present size. The test precedes the narrowing to
  // 16 bits, so a large number cannot wrap into range.
  if (parsed && box >= kMinPickBox && box <= kMaxPickBox) PickBoxSize = static_cast<std::int16_t>(box);
}
