/*
 * Finds the settings file of the filters, with a path that can be overridden for the whole
 * process, and translates between length unit codes and the entries of the units list.
 */
#include "files/filters/FilterOptions.h"

#include "base/FileTables.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"

namespace {

constexpr FolderID kFilterOptionsSettingsFolder = 2;
constexpr FileID kSettingsFile = 1;
constexpr std::uint32_t kFirstUnitText = 3486;
constexpr std::uint32_t kLastUnitText = 3490;

// Built on first use, so it is ready even when called while other statics are being set up.
std::string& SettingsOverride() {
  static std::string path;
  return path;
}

}  // namespace

std::string FilterSettingsFilePath() {
  if (!SettingsOverride().empty()) return SettingsOverride();
  return FILE_GetFilePath(kFilterOptionsSettingsFolder, kSettingsFile);
}

// An empty path takes the override away again.
void UseFilterSettingsFile(const std::string& path) { SettingsOverride() = path; }

std::int16_t UnitCodeOfEntry(int entry) {
  switch (entry) {
    case 0: return kUnitInch;
    case 1: return kUnitFoot;
    case 2: return kUnitMillimetre;
    case 3: return kUnitCentimetre;
    case 4: return kUnitMetre;
    default: return -1;
  }
}

// Not a strict inverse of UnitCodeOfEntry: feet with inches shows entry 1, which reads back as
// plain feet, and an unlisted unit shows entry 0, inches.
int UnitEntryOfCode(std::int16_t unitCode) {
  switch (unitCode) {
    case kUnitFoot:
    case kUnitFeetInches: return 1;
    case kUnitMillimetre: return 2;
    case kUnitCentimetre: return 3;
    case kUnitMetre: return 4;
    default: return 0;
  }
}

int DocumentUnitEntry() { return UnitEntryOfCode(GetDocumentUnit()); }

// The five texts, 3486 to 3490, must stay in the order of entries 0 to 4 used above.
std::vector<std::string> UnitEntries() { return LanguageTexts(kFirstUnitText, kLastUnitText); }

// Both ends are included; a first above last gives an empty list.
std::vector<std::string> LanguageTexts(std::uint32_t first, std::uint32_t last) {
  std::vector<std::string> texts;
  for (std::uint32_t id = first; id <= last; ++id) texts.push_back(LanguageText(id));
  return texts;
}
