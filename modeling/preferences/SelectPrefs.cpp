// Reading and writing the selection's section of the preferences files.
#include <algorithm>
#include <cmath>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "preferences/DisplayPrefs.h"
#include "preferences/DrawingPrefs.h"
#include "preferences/PrefsVendor.h"

namespace {

constexpr const char* kSelectPrefsSection = zolSelectPrefsGroup::kSection;
// Inclusive limits. A value outside them is refused in favour of the fallback, not moved to the
// nearest limit.
constexpr std::int16_t kMinPickBox = 1, kMaxPickBox = 100;

// Null until SetSelectionAlphaHook is called; CurrentSelectionAlpha answers 128 until then.
float (*gSelectionAlpha)() = nullptr;

std::string SelectPrefsGroupTitle() {
  // If the language table has no such text, the section name keeps the group from having an empty
  // title.
  const std::string text = LanguageText(3505);
  return text.empty() ? kSelectPrefsSection : text;
}

// "TRUE" / "FALSE" or a number (0 off); anything else keeps the fallback.
std::int16_t SelectPrefsReadSwitch(const IniFile& ini, const char* key, std::int16_t fallback) {
  bool parsed = false;
  // The number is tried first, and parsed tells a real 0 from an unreadable value. "-3" gives 1,
  // "0" gives 0, and "TRUE" fails here and goes on to GetBool.
  const std::int32_t number = ini.GetINT32(kSelectPrefsSection, key, std::int32_t{fallback}, &parsed);
  if (parsed) return number != 0 ? 1 : 0;
  return ini.GetBool(kSelectPrefsSection, key, fallback != 0) ? 1 : 0;
}

std::int16_t SelectPrefsReadSwitch(const IniFile& user, const IniFile& factory, const char* key) {
  // The factory value, itself falling back to 1, is the fallback for the user file. User "0" over
  // factory TRUE gives 0; a missing user key gives 1.
  return SelectPrefsReadSwitch(user, key, SelectPrefsReadSwitch(factory, key, 1));
}

// A number outside the range or unreadable keeps the fallback.
std::int16_t ReadSize(const IniFile& ini, const char* key, std::int16_t fallback, std::int16_t low,
                      std::int16_t high) {
  bool parsed = false;
  const std::int32_t value = ini.GetINT32(kSelectPrefsSection, key, std::int32_t{fallback}, &parsed);
  // The range is tested on the 32-bit value before narrowing. 65544 would otherwise wrap to 8 and
  // look valid.
  if (!parsed || value < low || value > high) return fallback;
  return static_cast<std::int16_t>(value);
}

double SelectPrefsReadPercent(const IniFile& ini, double fallback) {
  const double value = ini.GetDFLOAT(kSelectPrefsSection, "SelectTransparency", fallback);
  // NaN would pass through clamp unchanged, so non-finite values are replaced first. Finite ones
  // are clamped, not refused: 130 becomes 100.
  if (!std::isfinite(value)) return fallback;
  return std::clamp(value, 0.0, 100.0);
}

bool SelectPrefsReadColor(const IniFile& ini, RGBColor* color) {
  std::uint8_t r = 0, g = 0, b = 0;
  // The bytes go to locals first, so on failure the caller's colour is untouched and another file
  // can be tried.
  if (!ini.GetRGB(kSelectPrefsSection, "SelectColor", &r, &g, &b)) return false;
  *color = RGBColor{r, g, b};
  return true;
}

}  // namespace

void SetSelectionAlphaHook(float (*alpha)()) { gSelectionAlpha = alpha; }

float CurrentSelectionAlpha() { return gSelectionAlpha ? gSelectionAlpha() : 128.0f; }

zolSelectPrefsGroup::zolSelectPrefsGroup() : zolPrefsGroup(1, kGroupId, SelectPrefsGroupTitle().c_str(), kVendorName) {}

void zolSelectPrefsGroup::Load() {
  // The override serves the version lookup and is cleared before the two-path Load, whose reads
  // name the section themselves.
  SetSectionOverride(kSelectPrefsSection);
  LoadVersion(GetIniFileName());
  SetSectionOverride(nullptr);
  Load(SectionFileName(kSelectPrefsSection), GetFactoryIniFileName());
}

void zolSelectPrefsGroup::Save() {
  if (const std::string path = SaveVersionInSection(kSelectPrefsSection); !path.empty()) Save(path, ForceWrite != 0);
  // Force holds for one save and is cleared even when there was no path to write to.
  ForceWrite = 0;
}

void zolSelectPrefsGroup::Load(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile user(iniPath, false);
  const IniFile factory(factoryPath, false);
  // The factory colour is read only when the user file gives none. If neither does, SelectColor
  // keeps its present value.
  if (!SelectPrefsReadColor(user, &SelectColor)) SelectPrefsReadColor(factory, &SelectColor);
  NameTracking = SelectPrefsReadSwitch(user, factory, "NameTracking");
  AmbPopup = SelectPrefsReadSwitch(user, factory, "AmbPopup");
  EntireExtents = SelectPrefsReadSwitch(user, factory, "EntireExtents");
  // With 250 in the user file and 12 in the factory file the size is 12; if the factory held 0, it
  // would be 8.
  PickBoxSize = ReadSize(user, "PickBoxSize", ReadSize(factory, "PickBoxSize", 8, kMinPickBox, kMaxPickBox),
                         kMinPickBox, kMaxPickBox);
  SelectSize = ReadSize(user, "SelectSize", ReadSize(factory, "SelectSize", 1, 0, 100), 0, 100);
  // Turns an alpha of 0 to 255 into percent: the default 128 gives about 50.2.
  const double builtIn = std::clamp(CurrentSelectionAlpha() / 255.0 * 100.0, 0.0, 100.0);
  SelectTransparency = SelectPrefsReadPercent(user, SelectPrefsReadPercent(factory, builtIn));
  // Records the values as accepted, not as the file spells them. A refused size in the file
  // therefore stays there until the setting changes or a save is forced.
  written_ = Stored{SelectColor, NameTracking, AmbPopup, EntireExtents, PickBoxSize, SelectSize, SelectTransparency};
  ApplySelectionTransparency(SelectTransparency);
}

void zolSelectPrefsGroup::Save(const std::string& iniPath, bool force) {
  if (iniPath.empty()) return;
  IniFile ini(iniPath);
  if (force || !(SelectColor == written_.SelectColor)) {
    ini.SetRGB(kSelectPrefsSection, "SelectColor", SelectColor.r, SelectColor.g, SelectColor.b);
    written_.SelectColor = SelectColor;
  }
  const auto flag = [&](const char* key, std::int16_t value, std::int16_t* stored) {
    // Any nonzero value is folded to 1 before comparing, so a 5 in memory against a stored 1
    // causes no write.
    const std::int16_t on = value ? 1 : 0;
    if (!force && on == *stored) return;
    ini.SetBool(kSelectPrefsSection, key, on != 0);
    *stored = on;
  };
  const auto size = [&](const char* key, std::int16_t value, std::int16_t* stored) {
    if (!force && value == *stored) return;
    ini.SetINT32(kSelectPrefsSection, key, value);
    *stored = value;
  };
  flag("NameTracking", NameTracking, &written_.NameTracking);
  flag("AmbPopup", AmbPopup, &written_.AmbPopup);
  flag("EntireExtents", EntireExtents, &written_.EntireExtents);
  size("PickBoxSize", PickBoxSize, &written_.PickBoxSize);
  size("SelectSize", SelectSize, &written_.SelectSize);
  // The field itself is corrected, not just the written value. A NaN left in place would compare
  // unequal to the stored value at every save.
  SelectTransparency = std::isfinite(SelectTransparency) ? std::clamp(SelectTransparency, 0.0, 100.0) : 0.0;
  if (force || SelectTransparency != written_.SelectTransparency) {
    ini.SetDFLOAT(kSelectPrefsSection, "SelectTransparency", SelectTransparency);
    written_.SelectTransparency = SelectTransparency;
  }
  // Runs even when nothing was written, so the current value takes effect after each save that has
  // a path.
  ApplySelectionTransparency(SelectTransparency);
}
