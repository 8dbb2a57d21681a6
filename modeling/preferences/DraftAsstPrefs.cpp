#include "preferences/DraftAsstPrefs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "preferences/PrefsVendor.h"

namespace {

constexpr std::uint32_t kDraftAsstPrefsTitleText = 3500;
constexpr const char* kHitRadiusKey = "HitRadius";
constexpr const char* kDraftAsstPrefsPercentKey = "PercentPoint";
constexpr const char* kAlignKey = "AlignAngle";
constexpr const char* kCreationKey = "CreationAngle";
constexpr const char* kLastActiveKey = "LastActiveSettings";
constexpr const char* kTheseKey = "TheseSettings";
constexpr const char* kDraftAsstPrefsSection = zolDraftAsstPrefsGroup::kSection;

constexpr double kDefaultAlign[] = {0, 90};
constexpr double kDefaultCreation[] = {45, -45};

std::string Title() {
  const std::string text = LanguageText(kDraftAsstPrefsTitleText);
  return text.empty() ? kDraftAsstPrefsSection : text;
}

std::string AngleKey(const char* key, int position) {
  char name[48];
  std::snprintf(name, sizeof name, "%s%02d", key, position);
  return name;
}

bool AngleDiffers(double a, double b) { return !(std::fabs(a - b) < zolDraftAsstPrefsGroup::kAngleTolerance); }

bool ReadSwitch(const IniFile& ini, const IniFile& factory, const char* key, bool def) {
  return ini.GetBool(kDraftAsstPrefsSection, key, factory.GetBool(kDraftAsstPrefsSection, key, def));
}

}  // namespace

zolDraftAsstPrefsGroup::zolDraftAsstPrefsGroup() : zolPrefsGroup(kVendorId, kGroupId, Title().c_str(), kVendorName) {}

zolDraftAsstPrefsGroup::~zolDraftAsstPrefsGroup() { Close(); }

void zolDraftAsstPrefsGroup::Close() {
  if (!loaded_) return;
  loaded_ = false;
  Save();
}

void zolDraftAsstPrefsGroup::Load() { LoadSettings(SectionFileName(kDraftAsstPrefsSection), GetFactoryIniFileName()); }

void zolDraftAsstPrefsGroup::LoadSettings(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile ini(iniPath, false);
  const IniFile factory(factoryPath, false);

  const std::uint32_t factoryRadius =
      factory.GetUINT32(kDraftAsstPrefsSection, kHitRadiusKey, std::uint32_t{kDefaultHitRadius});
  const std::uint32_t radius =
      std::clamp(ini.GetUINT32(kDraftAsstPrefsSection, kHitRadiusKey, factoryRadius), kMinHitRadius, kMaxHitRadius);
  storedHitRadius_ = static_cast<std::uint8_t>(radius);
  DraftAsstSetHitRadius(storedHitRadius_);

  double percent = ini.GetDFLOAT(kDraftAsstPrefsSection, kDraftAsstPrefsPercentKey,
                                 factory.GetDFLOAT(kDraftAsstPrefsSection, kDraftAsstPrefsPercentKey, 0.0));
  if (!std::isfinite(percent)) percent = 0;
  PointFraction = std::clamp(percent, 0.0, 100.0) / 100.0;

  ReadAngleList(ini, Settings.AlignAngles.data(), &Settings.AlignAngleCount, kAlignKey, kDefaultAlign, 2);
  ReadAngleList(ini, Settings.CreationAngles.data(), &Settings.CreationAngleCount, kCreationKey, kDefaultCreation, 2);

  LastActiveSettings = ReadSwitch(ini, factory, kLastActiveKey, true) ? 1 : 0;
  TheseSettings = ReadSwitch(ini, factory, kTheseKey, true) ? 1 : 0;
  for (int i = 0; i < DraftAsstSwitch::kCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    Switches[slot] = ReadSwitch(ini, factory, kSwitchKeys[slot], kDraftAsstDefaultSwitches[slot] != 0) ? 1 : 0;
  }

  DraftAsstTakeSettings(PointFraction, Settings, Switches);
  stored_ = DraftAsstCurrent().Angles;
  loaded_ = true;
}

void zolDraftAsstPrefsGroup::Save() {
  if (const std::string path = SaveVersionInSection(kDraftAsstPrefsSection); !path.empty()) SaveToFile(path);
  ForceWrite = 0;
}

void zolDraftAsstPrefsGroup::SaveToFile(const std::string& iniPath) {
  IniFile ini(iniPath);
  const bool force = ForceWrite != 0;
  const DraftAsstState current = DraftAsstCurrent();
  if (force || current.HitRadius != storedHitRadius_) {
    ini.SetUINT32(kDraftAsstPrefsSection, kHitRadiusKey, static_cast<std::uint16_t>(current.HitRadius));
    storedHitRadius_ = current.HitRadius;
  }
  if (LastActiveSettings) {
    Settings = current.Angles;
    PointFraction = current.PointFraction;
    Switches = current.Switches;
  }
  ini.SetDFLOAT(kDraftAsstPrefsSection, kDraftAsstPrefsPercentKey, PointFraction * 100.0);
  const bool align = WriteAngleList(ini, Settings.AlignAngles.data(), Settings.AlignAngleCount, kAlignKey,
                                    stored_.AlignAngles.data(), stored_.AlignAngleCount, force);
  const bool creation = WriteAngleList(ini, Settings.CreationAngles.data(), Settings.CreationAngleCount, kCreationKey,
                                       stored_.CreationAngles.data(), stored_.CreationAngleCount, force);
  if (align || creation) stored_ = Settings;
  ini.SetBool(kDraftAsstPrefsSection, kLastActiveKey, LastActiveSettings != 0);
  ini.SetBool(kDraftAsstPrefsSection, kTheseKey, TheseSettings != 0);
  for (int i = 0; i < DraftAsstSwitch::kCount; ++i)
    ini.SetBool(kDraftAsstPrefsSection, kSwitchKeys[static_cast<std::size_t>(i)],
                Switches[static_cast<std::size_t>(i)] != 0);
}

void zolDraftAsstPrefsGroup::ReadAngleList(const IniFile& ini, double* angles, std::int16_t* count, const char* key,
                                           const double* defaults, std::int16_t defaultCount) {
  *count = 0;
  double value = ini.GetDFLOAT(kDraftAsstPrefsSection, AngleKey(key, 0).c_str(), kListEnd);
  while (value != kListEnd && std::isfinite(value) && *count < kMaxAngles) {
    angles[(*count)++] = value;
    if (*count < kMaxAngles) value = ini.GetDFLOAT(kDraftAsstPrefsSection, AngleKey(key, *count).c_str(), kListEnd);
  }
  if (*count == 0) {
    *count = defaultCount;
    std::copy(defaults, defaults + defaultCount, angles);
  }
}

bool zolDraftAsstPrefsGroup::WriteAngleList(IniFile& ini, const double* angles, std::int16_t count, const char* key,
                                            const double* storedAngles, std::int16_t storedCount, bool force) {
  count = std::clamp<std::int16_t>(count, 0, kMaxAngles);
  bool changed = force || count != storedCount;
  for (int i = 0; !changed && i < count; ++i) changed = AngleDiffers(angles[i], storedAngles[i]);
  if (!changed) return false;
  for (int i = 0; i < count; ++i) ini.SetDFLOAT(kDraftAsstPrefsSection, AngleKey(key, i).c_str(), angles[i]);
  // A shorter list leaves no old angles behind to be read after its end.
  for (int i = count; i < kMaxAngles; ++i) {
    const std::string name = AngleKey(key, i);
    if (i < storedCount || !ini.GetString(kDraftAsstPrefsSection, name.c_str()).empty())
      ini.SetString(kDraftAsstPrefsSection, name.c_str(), "");
  }
  return true;
}
