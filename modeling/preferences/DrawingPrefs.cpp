#include "preferences/DrawingPrefs.h"

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MenuState.h"
#include "preferences/PrefsVendor.h"

namespace {

// The title of the language file, or the section's name without one.
std::string GroupTitle(std::uint32_t textId, const char* section) {
  const std::string text = LanguageText(textId);
  return text.empty() ? section : text;
}

constexpr std::int32_t kWorkPlaneMenu = 133;
constexpr int kTriadItem = 16;
constexpr std::int32_t kViewMenu = 132;
constexpr int kAxisItem = 32;
constexpr int kGridItem = 17;
}  // namespace

zolSelectPrefsGroup* gSelectPrefs = nullptr;
zolGeneralPrefsGroup* gGeneralPrefs = nullptr;
zolGridPrefsGroup* gGridPrefs = nullptr;

const zolSelectPrefsGroup& CurrentSelectPrefs() {
  static const zolSelectPrefsGroup defaults;
  return gSelectPrefs ? *gSelectPrefs : defaults;
}
const zolGeneralPrefsGroup& CurrentGeneralPrefs() {
  static const zolGeneralPrefsGroup defaults;
  return gGeneralPrefs ? *gGeneralPrefs : defaults;
}
const zolGridPrefsGroup& CurrentGridPrefs() {
  static const zolGridPrefsGroup defaults;
  return gGridPrefs ? *gGridPrefs : defaults;
}

zolGeneralPrefsGroup::zolGeneralPrefsGroup()
    : zolPrefsGroup(1, kGroupId, GroupTitle(3502, kSection).c_str(), kVendorName) {}

zolGridPrefsGroup::zolGridPrefsGroup()
    : zolPrefsGroup(1, kGroupId, GroupTitle(3503, kSection).c_str(), kVendorName) {}

void zolGridPrefsGroup::LoadLate() {
  LoadLate(SectionFileName(kSection), GetFactoryIniFileName(), IsMetricUnit(kDocumentUnit));
}

void zolGridPrefsGroup::Save() {
  if (const std::string path = SaveVersionInSection(kSection); !path.empty()) Save(path, ForceWrite != 0);
  ForceWrite = 0;
}

void zolGeneralPrefsGroup::SetTriadShown(std::int16_t value) {
  TriadShown = value;
  MenuCheckItem(kWorkPlaneMenu, kTriadItem, value != 0);
}

void zolGeneralPrefsGroup::SetAxisShown(std::int16_t value) {
  AxisShown = value;
  MenuCheckItem(kViewMenu, kAxisItem, value != 0);
}

std::int16_t zolGridPrefsGroup::SetGridOn(std::int16_t on) {
  const std::int16_t previous = GridOn;
  GridOn = on;
  MenuCheckItem(kWorkPlaneMenu, kGridItem, GridOn != 0);
  return previous;
}

std::int16_t zolGridPrefsGroup::ToggleGrid() {
  SetGridOn(GridOn ? 0 : 1);
  return GridOn;
}
