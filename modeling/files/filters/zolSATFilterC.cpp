#include "files/filters/zolSATFilterC.h"

#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterPage.h"
#include "kernel/errors.h"

namespace {

constexpr std::uint32_t kVersionText = 5611;
constexpr int kVersionBox = -1;

struct SatVersion {
  const char* entry;
  int major, minor;
};
constexpr SatVersion kVersions[zolSATFilterC::kVersionCount] = {
    {"1.5", 1, 5}, {"1.6", 1, 6}, {"1.7", 1, 7}, {"2.0", 2, 0},   {"2.1", 2, 1},   {"3.0", 3, 0},   {"4.0", 4, 0},  {"5.0", 5, 0},
    {"6.0", 6, 0}, {"7.0", 7, 0}, {"8.0", 8, 0}, {"10.0", 10, 0}, {"11.0", 11, 0}, {"12.0", 12, 0}, {"16.0", 16, 0}};

std::string Unavailable() { return kern::ErrorText(kern::err::SatUnavailable); }

}  // namespace

bool SatVersionOfEntry(std::uint32_t entry, int& major, int& minor) {
  if (entry >= static_cast<std::uint32_t>(zolSATFilterC::kVersionCount)) return false;
  major = kVersions[entry].major;
  minor = kVersions[entry].minor;
  return true;
}

zolSATFilterC::zolSATFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolFileFilterC(page, kFileTypeSat, description, "sat", 1, 1, 1), lowerLayout_(lowerLayout) {}

std::int16_t zolSATFilterC::Import(FileSpec* given) {
  FileSpec file;
  if (!TakeImportFile(given, file, kFileTypeSat)) return 0;
  ReportFilterFailure(file, Unavailable(), true);
  return 0;
}

std::int16_t zolSATFilterC::Export(FileSpec& file) {
  ReportFilterFailure(file, Unavailable(), false);
  return 0;
}

std::int16_t zolSATFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (!page_ || forImport) return 0;
  if (!built_) {
    const int d = lowerLayout_ ? 250 : 0;
    std::vector<std::string> entries;
    for (const SatVersion& v : kVersions) entries.emplace_back(v.entry);
    page_->AddControl(FilterControlSpec{kVersionBox, FilterControlKind::GroupBox, 157, 21 + d, 280, 64 + d,
                                        LanguageText(kVersionText), {}});
    page_->AddControl(
        FilterControlSpec{kVersionList, FilterControlKind::DropDownList, 162, 37 + d, 275, 189 + d, "", entries});
    built_ = true;
    LoadOptions();
  }
  for (int key : {kVersionBox, kVersionList}) page_->ShowControl(key, true);
  page_->SelectItem(kVersionList, static_cast<int>(FlavorExport));
  return 1;
}

bool zolSATFilterC::HideOptionsPage() {
  if (!page_) return true;
  for (int key : {kVersionBox, kVersionList})
    if (page_->HasControl(key)) page_->ShowControl(key, false);
  return true;
}

void zolSATFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_ || pageForImport_ || key != kFilterCommitKey || code != kFilterEventCommit) return;
  const int entry = page_->SelectedItem(kVersionList);
  if (entry >= 0 && entry < kVersionCount) FlavorExport = static_cast<std::uint32_t>(entry);
}

void zolSATFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path, false);
  // A hand-edited entry outside the list keeps the newest version.
  const std::uint32_t entry = ini.GetUINT32(OptionsSection(), "FlavorExport", kNewestVersion);
  FlavorExport = entry < static_cast<std::uint32_t>(kVersionCount) ? entry : kNewestVersion;
}

void zolSATFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path);
  ini.SetUINT32(OptionsSection(), "FlavorExport", FlavorExport);
}
