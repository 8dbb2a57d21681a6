/*
 * Loads and saves the drag-copy modes and the long-move settings, and decides whether a given move
 * needs confirming. LoadSettings sets the edited and stored values alike, with the factory file
 * supplying defaults for the user file; SaveToFile writes the edited values that differ and then
 * stores them. IsLargeMove works from the edited values, so a change counts before it is saved.
 */
#include "preferences/CopyingPrefs.h"

#include <cmath>

#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "preferences/PrefsVendor.h"

namespace {

constexpr const char* kSection = "Copying";
constexpr std::uint32_t kCopyingPrefsTitleText = 5390;

constexpr const char* kSolidKey = "SolidDragCopyMode";
constexpr const char* kSurfaceKey = "SurfaceDragCopyMode";
constexpr const char* kConfirmKey = "ConfirmMove";
constexpr const char* kPercentKey = "MovePercent";
constexpr const char* kMinLengthKey = "MinLength";

// A length in the file that is no number, or not finite, counts as absent.
double FiniteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

zolCopyingPrefsGroup* gCopyingPrefs = nullptr;

const zolCopyingPrefsGroup* CurrentCopyingPrefs() { return gCopyingPrefs; }

zolCopyingPrefsGroup::zolCopyingPrefsGroup()
    : zolPrefsGroup(kVendorId, kGroupId, LanguageText(kCopyingPrefsTitleText).c_str(), kVendorName) {}

void zolCopyingPrefsGroup::Load() {
  LoadSettings(SectionFileName(kSection), GetFactoryIniFileName());
}

void zolCopyingPrefsGroup::LoadSettings(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile ini(iniPath, false);
  const IniFile factory(factoryPath, false);
  const auto mode = [&](const char* key) {
    // The modes pass through 16 bits here and again in SaveToFile, while the percentage keeps 32.
    const std::uint16_t fromFactory = factory.GetUINT32(kSection, key, std::uint16_t{0});
    return static_cast<std::uint32_t>(ini.GetUINT32(kSection, key, fromFactory));
  };
  storedSolidMode_ = SolidDragCopyMode = mode(kSolidKey);
  storedSurfaceMode_ = SurfaceDragCopyMode = mode(kSurfaceKey);
  const std::uint16_t confirm = ini.GetUINT32(kSection, kConfirmKey, factory.GetUINT32(kSection, kConfirmKey, std::uint16_t{0}));
  // Any nonzero number in the file becomes 1.
  storedConfirm_ = ConfirmMove = confirm ? 1 : 0;
  const std::uint32_t percent = factory.GetUINT32(kSection, kPercentKey, std::uint32_t{0});
  storedPercent_ = MovePercent = ini.GetUINT32(kSection, kPercentKey, percent);
  // A bad factory length becomes 0 and a bad user length becomes the factory's, so MinLength is
  // finite after a load. A NaN would differ even from its own stored copy and be written on every
  // save.
  const double minFactory = FiniteOr(factory.GetDFLOAT(kSection, kMinLengthKey, 0.0), 0.0);
  storedMinLength_ = MinLength = FiniteOr(ini.GetDFLOAT(kSection, kMinLengthKey, minFactory), minFactory);
}

void zolCopyingPrefsGroup::Save() {
  // Without a path the stored values stay as they are, so the edits still count as unsaved.
  if (const std::string path = SaveVersionInSection(kSection); !path.empty()) SaveToFile(path);
}

void zolCopyingPrefsGroup::SaveToFile(const std::string& iniPath) {
  IniFile ini(iniPath);
  const bool force = ForceWrite != 0;
  if (force || SolidDragCopyMode != storedSolidMode_) {
    ini.SetUINT32(kSection, kSolidKey, static_cast<std::uint16_t>(SolidDragCopyMode));
    storedSolidMode_ = SolidDragCopyMode;
  }
  if (force || SurfaceDragCopyMode != storedSurfaceMode_) {
    ini.SetUINT32(kSection, kSurfaceKey, static_cast<std::uint16_t>(SurfaceDragCopyMode));
    storedSurfaceMode_ = SurfaceDragCopyMode;
  }
  if (force || ConfirmMove != storedConfirm_) {
    ini.SetUINT32(kSection, kConfirmKey, static_cast<std::uint16_t>(ConfirmMove ? 1 : 0));
    storedConfirm_ = ConfirmMove;
  }
  if (force || MovePercent != storedPercent_) {
    ini.SetUINT32(kSection, kPercentKey, MovePercent);
    storedPercent_ = MovePercent;
  }
  if (force || MinLength != storedMinLength_) {
    ini.SetDFLOAT(kSection, kMinLengthKey, MinLength);
    storedMinLength_ = MinLength;
  }
}

// Changes only the edited values; the file follows at the next save, which finds them different
// from the stored ones. They are not the load defaults: with both files empty, a load gives 0
// percent and length 0.
void zolCopyingPrefsGroup::SetFactorySettings() {
  SolidDragCopyMode = SurfaceDragCopyMode = 0;
  ConfirmMove = 0;
  MovePercent = 100;
  MinLength = 1.0;
}

bool zolCopyingPrefsGroup::IsLargeMove(double distance, double selectionSize) const {
  if (!ConfirmMove || !std::isfinite(distance)) return false;
  // With MovePercent 50 and a selection size of 10 the limit is 5: a move of 5 is not large, a
  // move of 6 goes on to the length test. A size that is not finite counts as 0, which leaves the
  // minimum length to decide.
  const double bySize = static_cast<double>(MovePercent) / 100.0 * (std::isfinite(selectionSize) ? selectionSize : 0.0);
  if (bySize >= distance) return false;
  const std::int16_t unit = CurrentUnitPrefs().UnitType;
  // The distance is in inches, so MinLength is converted before the comparison. The limit itself
  // is not large: with inches and a MinLength of 1, a move of exactly 1 raises no question.
  const double minimum = unit == kUnitInch ? MinLength : UnitToInches(MinLength, unit);
  return distance > minimum;
}
