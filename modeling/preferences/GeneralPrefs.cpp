// Reading and writing the general switches and the nudge distance.
#include <cmath>

#include "base/IniFile.h"
#include "preferences/DrawingPrefs.h"

namespace {

void (*gViewConvention)(std::int16_t) = nullptr;

// The keys in the order of the files; AxisOnStartup and TriadOnStartup
// start the running switches right after they are read.
constexpr const char* kSwitchKeys[zolGeneralPrefsGroup::kSwitchCount] = {
    "ToolTips",      "ShortCutKeys",  "ToolCursors",    "AutoRegen",        "SaveDlgPos",
    "SavePalletPos", "Save Last Tool's Option", "AxisOnStartup", "TriadOnStartup", "AerospaceViewDefs"};
constexpr int kAxisOnStartup = 7, kTriadOnStartup = 8, kAerospace = 9;
constexpr const char* kNudgeKey = "NudgeDistance";

}  // namespace

void SetStandardViewConventionHook(void (*rebuild)(std::int16_t aerospace)) { gViewConvention = rebuild; }

std::int16_t* zolGeneralPrefsGroup::Switch(int index) {
  std::int16_t* const fields[kSwitchCount] = {&ToolTips,           &ShortCutKeys,  &ToolCursors,    &AutoRegen,
                                              &SaveDlgPos,         &SavePalletPos, &SaveLastToolOption,
                                              &AxisOnStartup,      &TriadOnStartup, &AerospaceViewDefs};
  return fields[index];
}

void zolGeneralPrefsGroup::Load() {
  SetSectionOverride(kSection);
  LoadVersion(GetIniFileName());
  SetSectionOverride(nullptr);
  Load(SectionFileName(kSection), GetFactoryIniFileName());
}

void zolGeneralPrefsGroup::Save() {
  if (const std::string path = SaveVersionInSection(kSection); !path.empty()) Save(path, ForceWrite != 0);
  ForceWrite = 0;
}

void zolGeneralPrefsGroup::Load(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile user(iniPath, false);
  const IniFile factory(factoryPath, false);
  for (int i = 0; i < kSwitchCount; ++i) {
    const bool fallback = factory.GetBool(kSection, kSwitchKeys[i], true);
    const std::int16_t value = user.GetBool(kSection, kSwitchKeys[i], fallback) ? 1 : 0;
    *Switch(i) = written_[i] = value;
    if (i == kAxisOnStartup) SetAxisShown(value);
    if (i == kTriadOnStartup) SetTriadShown(value);
  }
  double nudge = factory.GetDFLOAT(kSection, kNudgeKey, 0.0);
  if (!std::isfinite(nudge)) nudge = 0.0;
  const double own = user.GetDFLOAT(kSection, kNudgeKey, nudge);
  NudgeDistance = writtenNudge_ = std::isfinite(own) ? own : nudge;
}

void zolGeneralPrefsGroup::Save(const std::string& iniPath, bool force) {
  if (iniPath.empty()) return;
  IniFile user(iniPath);
  bool conventionWritten = false;
  for (int i = 0; i < kSwitchCount; ++i) {
    const std::int16_t value = *Switch(i) ? 1 : 0;
    if (!force && value == written_[i]) continue;
    user.SetBool(kSection, kSwitchKeys[i], value != 0);
    written_[i] = value;
    if (i == kAerospace) conventionWritten = true;
  }
  if (std::isfinite(NudgeDistance) && (force || NudgeDistance != writtenNudge_)) {
    user.SetDFLOAT(kSection, kNudgeKey, NudgeDistance);
    writtenNudge_ = NudgeDistance;
  }
  if (conventionWritten && gViewConvention) gViewConvention(AerospaceViewDefs ? 1 : 0);
}
