#include "files/filters/zolNativeFilters.h"

#include <string>
#include <vector>

#include "base/FileVersions.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "files/FileSaveHelpers.h"
#include "files/filters/DraftingFile.h"
#include "files/filters/FilterPage.h"

namespace {

constexpr std::int16_t kCurrentSaveVersion = kDefaultSaveVersion;
constexpr std::int16_t kSaveVersions[] = {10, 9, 8, 7, 6, 5};
constexpr int kVersionBox = -1;
constexpr std::uint32_t kVersionBoxText = 791;
constexpr std::uint32_t kCurrentReleaseText = 5969;

std::vector<std::string> VersionEntries() {
  return {LanguageText(kCurrentReleaseText), "v8 SP1 (840)", "v7 SP2", "v6", "v5", "v4"};
}

// Puts the save version back to the current release when it ends.
class SaveVersionScope {
 public:
  explicit SaveVersionScope(std::int16_t version) {
    if (version) FILE_SetSaveVersion(version);
  }
  ~SaveVersionScope() { FILE_SetSaveVersion(kCurrentSaveVersion); }
  SaveVersionScope(const SaveVersionScope&) = delete;
  SaveVersionScope& operator=(const SaveVersionScope&) = delete;
};

// Puts the save version back to the current release when it ends; a
// negative version leaves it as it is.
class OlderSaveVersionScope {
 public:
  explicit OlderSaveVersionScope(std::int16_t version) {
    if (version >= 0) FILE_SetSaveVersion(version);
  }
  ~OlderSaveVersionScope() { FILE_SetSaveVersion(kCurrentSaveVersion); }
  OlderSaveVersionScope(const OlderSaveVersionScope&) = delete;
  OlderSaveVersionScope& operator=(const OlderSaveVersionScope&) = delete;
};

constexpr int kOlderVersionBox = -1;
constexpr const char* kOlderVersions[zolTWFilterC::kVersionCount] = {"TW 2000 SP1", "TW 2000", "TW 99 SP1", "TW 99",
                                                                     "TW 98"};

}  // namespace

zolPelmorFilterC::zolPelmorFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolFileFilterC(page, kFileTypeNative, description, "pn", 1, 1, 0), lowerLayout_(lowerLayout) {}

std::int16_t zolPelmorFilterC::SaveVersionOf(std::int32_t flavor) {
  return flavor >= 0 && flavor < 6 ? kSaveVersions[flavor] : 0;
}

std::int16_t zolPelmorFilterC::Import(FileSpec* file) { return zolFileFilterC::Import(file); }

std::int16_t zolPelmorFilterC::Export(FileSpec& file) {
  SaveVersionScope version(SaveVersionOf(FlavorExport));
  return zolFileFilterC::Export(file);
}

std::int16_t zolPelmorFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (forImport || !page_) return 0;
  const int d = lowerLayout_ ? 250 : 0;
  if (!built_) {
    page_->AddControl({kVersionBox, FilterControlKind::GroupBox, 157, 21 + d, 280, 70 + d, LanguageText(kVersionBoxText), {}});
    page_->AddControl({kVersionList, FilterControlKind::DropDownList, 165, 38 + d, 272, 200 + d, "", VersionEntries()});
    built_ = true;
    LoadOptions();
  }
  page_->ShowControl(kVersionBox, true);
  page_->ShowControl(kVersionList, true);
  page_->SelectItem(kVersionList, FlavorExport);
  return 1;
}

bool zolPelmorFilterC::HideOptionsPage() {
  if (page_ && built_) {
    page_->ShowControl(kVersionBox, false);
    page_->ShowControl(kVersionList, false);
  }
  return true;
}

void zolPelmorFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_ || pageForImport_ || !built_) return;
  if (key == kFilterCommitKey && code == kFilterEventCommit) {
    const int chosen = page_->SelectedItem(kVersionList);
    if (chosen >= 0) FlavorExport = chosen;
  }
}

void zolPelmorFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path);
  ini.SetUINT32(OptionsSection(), "FlavorExport", static_cast<std::uint32_t>(FlavorExport));
}

void zolPelmorFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path, false);
  FlavorExport = static_cast<std::int32_t>(ini.GetUINT32(OptionsSection(), "FlavorExport", 0u));
}

zolDraftFilterC::zolDraftFilterC(FilterPage* page) : zolFileFilterC(page, kFileTypeDraft, "Tarvex Draft", "trx", 0, 1, 0) {}

std::int16_t zolDraftFilterC::Import(FileSpec*) { return 0; }

std::int16_t zolDraftFilterC::Export(FileSpec& file) {
  const std::int16_t set = FilterExportSet(modeFlag, 2);
  FILE_CollectExportEntities(set, true);
  const std::int16_t result = WriteDraftingFile(file, set, this, 1);
  FILE_CollectExportEntities(set, false);
  return result;
}

bool zolDraftFilterC::HideOptionsPage() { return false; }

zolTWFilterC::zolTWFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolFileFilterC(page, kTypeId, description, "tw", 1, 1, 0), lowerLayout_(lowerLayout) {}

std::int16_t zolTWFilterC::SaveVersionOf(std::int32_t flavor) {
  return flavor >= 0 && flavor < kVersionCount ? static_cast<std::int16_t>(4 - flavor) : std::int16_t{-1};
}

std::int16_t zolTWFilterC::Import(FileSpec* file) { return zolFileFilterC::Import(file); }

std::int16_t zolTWFilterC::Export(FileSpec& file) {
  OlderSaveVersionScope version(SaveVersionOf(FlavorExport));
  return zolFileFilterC::Export(file);
}

std::int16_t zolTWFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (forImport || !page_) return 0;
  const int d = lowerLayout_ ? 250 : 0;
  if (!built_) {
    page_->AddControl(
        {kOlderVersionBox, FilterControlKind::GroupBox, 157, 21 + d, 280, 64 + d, LanguageText(kVersionBoxText), {}});
    page_->AddControl({kVersionList, FilterControlKind::DropDownList, 162, 37 + d, 275, 189 + d, "",
                       std::vector<std::string>(std::begin(kOlderVersions), std::end(kOlderVersions))});
    built_ = true;
    LoadOptions();
  }
  page_->ShowControl(kOlderVersionBox, true);
  page_->ShowControl(kVersionList, true);
  page_->SelectItem(kVersionList, FlavorExport);
  return 1;
}

bool zolTWFilterC::HideOptionsPage() {
  if (page_ && built_) {
    page_->ShowControl(kOlderVersionBox, false);
    page_->ShowControl(kVersionList, false);
  }
  return true;
}

void zolTWFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_ || pageForImport_ || !built_) return;
  if (key == kFilterCommitKey && code == kFilterEventCommit) {
    const int chosen = page_->SelectedItem(kVersionList);
    if (chosen >= 0) FlavorExport = chosen;
  }
}

void zolTWFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path);
  ini.SetUINT32(OptionsSection(), "FlavorExport", static_cast<std::uint32_t>(FlavorExport));
}

void zolTWFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path, false);
  const std::uint32_t stored = ini.GetUINT32(OptionsSection(), "FlavorExport", 0u);
  // A hand-edited value outside the list keeps the first entry.
  FlavorExport = stored < static_cast<std::uint32_t>(kVersionCount) ? static_cast<std::int32_t>(stored) : 0;
}
