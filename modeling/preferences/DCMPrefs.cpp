/*
 * Carries the constraint colours and the layer switch between the INI files and the constraint
 * code. The static accessors use the installed hooks or, where one is null, values kept here.
 * LoadSettings fills the stored copies and pushes them out through the setters; SaveToFile fetches
 * the current values through the getters and writes those that differ. Install the hooks before
 * constructing or loading a group, as installing them later does not hand over values already
 * loaded.
 */
#include "preferences/DCMPrefs.h"

#include "base/IniFile.h"
#include "preferences/PrefsVendor.h"

namespace {

constexpr const char* kDCMPrefsSection = zolDCMPrefsGroup::kSection;
// Load and save go through the states in this order.
constexpr int kStateOrder[] = {2, 1, 3, 4};

ConstraintColorHooks gDCMPrefsHooks;

struct StandIn {
  std::array<RGBColor, zolDCMPrefsGroup::kStates> colors{};
  std::int16_t show = 0;
};
// One set for the whole process, as the accessors are static. It starts with RGBColor{} colours;
// the built-in ones reach it only through LoadSettings.
StandIn& Kept() {
  static StandIn kept;
  return kept;
}

bool KnownState(int state) { return state >= 1 && state <= zolDCMPrefsGroup::kStates; }
// Maps states 1 to 4 to indexes 0 to 3. Check KnownState first: state 0 would wrap round to a huge
// index.
std::size_t Slot(int state) { return static_cast<std::size_t>(state - 1); }

}  // namespace

void SetConstraintColorHooks(const ConstraintColorHooks& hooks) { gDCMPrefsHooks = hooks; }

RGBColor zolDCMPrefsGroup::GetStateColor(int state) {
  if (!KnownState(state)) return RGBColor{};
  return gDCMPrefsHooks.getStateColor ? gDCMPrefsHooks.getStateColor(state) : Kept().colors[Slot(state)];
}

void zolDCMPrefsGroup::SetStateColor(int state, const RGBColor& color) {
  if (!KnownState(state)) return;
  // Each hook is tested by itself, so a getter and its setter belong together; with only one
  // installed, reads and writes would go to different places.
  if (gDCMPrefsHooks.setStateColor)
    gDCMPrefsHooks.setStateColor(state, color);
  else
    Kept().colors[Slot(state)] = color;
}

std::int16_t zolDCMPrefsGroup::GetShowConstrLayer() {
  return gDCMPrefsHooks.getShowLayer ? gDCMPrefsHooks.getShowLayer() : Kept().show;
}

void zolDCMPrefsGroup::SetShowConstrLayer(std::int16_t show) {
  show = show ? 1 : 0;
  if (gDCMPrefsHooks.setShowLayer)
    gDCMPrefsHooks.setShowLayer(show);
  else
    Kept().show = show;
}

zolDCMPrefsGroup::zolDCMPrefsGroup()
    : zolPrefsGroup(kVendorId, kGroupId, "DCM", kVendorName), storedShow_(GetShowConstrLayer() ? 1 : 0) {}

RGBColor zolDCMPrefsGroup::StoredColor(int state) const { return KnownState(state) ? stored_[Slot(state)] : RGBColor{}; }

void zolDCMPrefsGroup::Load() { LoadSettings(SectionFileName(kDCMPrefsSection), GetFactoryIniFileName()); }

void zolDCMPrefsGroup::LoadSettings(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile ini(iniPath, false);
  const IniFile factory(factoryPath, false);
  for (int state : kStateOrder) {
    std::uint8_t r = 0, g = 0, b = 0;
    const char* key = kColorKeys[Slot(state)];
    // The factory file is asked only when the user file has no such colour. If neither has it, the
    // stored colour stays, so loading again does not bring back the built-in one.
    if (ini.GetRGB(kDCMPrefsSection, key, &r, &g, &b) || factory.GetRGB(kDCMPrefsSection, key, &r, &g, &b))
      stored_[Slot(state)] = RGBColor{r, g, b};
  }
  const bool show =
      ini.GetBool(kDCMPrefsSection, kShowLayerKey, factory.GetBool(kDCMPrefsSection, kShowLayerKey, false));
  storedShow_ = show ? 1 : 0;
  // The setters run after both files have been read, and the layer switch goes last, when the
  // colours are in place.
  for (int state : kStateOrder) SetStateColor(state, stored_[Slot(state)]);
  SetShowConstrLayer(storedShow_);
}

void zolDCMPrefsGroup::Save() {
  if (const std::string path = SaveVersionInSection(kDCMPrefsSection); !path.empty()) SaveToFile(path);
  ForceWrite = 0;
}

void zolDCMPrefsGroup::SaveToFile(const std::string& iniPath) {
  IniFile ini(iniPath);
  const bool force = ForceWrite != 0;
  for (int state : kStateOrder) {
    const RGBColor current = GetStateColor(state);
    RGBColor& stored = stored_[Slot(state)];
    if (!force && current == stored) continue;
    stored = current;
    ini.SetRGB(kDCMPrefsSection, kColorKeys[Slot(state)], current.r, current.g, current.b);
  }
  // A hook may return any nonzero value for on; folded to 1, it equals a stored 1 and causes no
  // needless write.
  const std::int16_t show = GetShowConstrLayer() ? 1 : 0;
  if (force || show != storedShow_) {
    storedShow_ = show;
    ini.SetBool(kDCMPrefsSection, kShowLayerKey, show != 0);
  }
}
