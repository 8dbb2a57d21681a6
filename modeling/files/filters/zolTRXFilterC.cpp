#include "files/filters/zolTRXFilterC.h"

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "files/FileSaveHelpers.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterPage.h"
#include "files/tarvexread/OldProductExport.h"
#include "files/tarvexread/OldProductImport.h"

namespace {

constexpr std::uint32_t kLayersText = 792;
constexpr int kSwitchCount = 5;
constexpr int kKeys[kSwitchCount] = {zolTRXFilterC::kCreateLayers, zolTRXFilterC::kKeepEmptyLayers,
                                     zolTRXFilterC::kDisplayAllLayers, zolTRXFilterC::kAutoHeal,
                                     zolTRXFilterC::kAutoFeatRec};
constexpr const char* kNames[kSwitchCount] = {"CreateLayers", "KeepEmptyLayers", "DisplayAllLayers", "AutoHeal",
                                              "AutoFeatRec"};
constexpr std::uint32_t kTexts[kSwitchCount] = {772, 773, 774, 785, 775};

}  // namespace

namespace {

FilterImportSteps OldProductSteps(const FileSpec& file, const zolTRXFilterC* filter) {
  FilterImportSteps steps;
  steps.read = [file, filter](std::string& reason) {
    char path[FileSpec::kTextSize * 2 + 2] = {};
    if (!file.GetFullPath(path, sizeof path)) {
      reason = "The file's path could not be formed.";
      return false;
    }
    if (!filter) return tarvex::ReadOldProduct(path, nullptr, reason);
    tarvex::OldImportSettings settings;
    settings.createLayers = filter->CreateLayers;
    settings.keepEmptyLayers = filter->KeepEmptyLayers;
    settings.displayAllLayers = filter->DisplayAllLayers;
    settings.autoHeal = filter->AutoHeal;
    settings.sheetViews = filter->ReadSheetViews;
    return tarvex::ReadOldProduct(path, &settings, reason);
  };
  steps.place = [file] {
    const int placed = tarvex::FinishOldProductImport();
    if (placed > 0) ReportPartialImport(file, tarvex::OldProductLosses());
    return placed;
  };
  return steps;
}

}  // namespace

std::int16_t ImportOldProduct(FileSpec file, const zolTRXFilterC* filter) {
  FilterImportSteps steps = OldProductSteps(file, filter);
  if (!filter) return RunImportIntoCurrent(file, steps);
  steps.undoName = filter->UndoName;
  return RunFilterImport(file, filter->modeFlag != 0, steps);
}

std::int16_t ExportOldProduct(FileSpec file, std::int16_t mode, const zolTRXFilterC*, int flatten) {
  char path[FileSpec::kTextSize * 2 + 2] = {};
  if (!file.GetFullPath(path, sizeof path)) {
    ReportFilterFailure(file, "The file's path could not be formed.", false);
    return 0;
  }
  tarvex::OldExportOutcome outcome;
  const std::int16_t written = tarvex::ExportOldProduct(path, mode, static_cast<std::int16_t>(flatten), &outcome);
  if (!written) {
    ReportFilterFailure(file, outcome.failure, false);
    return 0;
  }
  ReportPartialExport(file, {outcome.leftOutKinds, outcome.writtenAsPieces, outcome.layerClipped,
                             outcome.historySteps, outcome.asVolumes, outcome.volumeFaces, outcome.volumeEdges});
  return 1;
}

zolTRXFilterC::zolTRXFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolFileFilterC(page, kTypeId, description, "qm6", 1, 1, 0), lowerLayout_(lowerLayout) {}

std::int16_t zolTRXFilterC::Import(FileSpec* given) {
  FileSpec file;
  if (!TakeImportFile(given, file, kImportTypeId)) return 0;
  return ImportOldProduct(file, this);
}

std::int16_t zolTRXFilterC::Export(FileSpec& file) {
  const std::int16_t set = FilterExportSet(modeFlag, 2);
  FILE_CollectExportEntities(set, true);
  const std::int16_t result = ExportOldProduct(file, set, this, 0);
  FILE_CollectExportEntities(set, false);
  return result;
}

void zolTRXFilterC::EnableDependents() {
  const bool layers = page_->IsChecked(kCreateLayers);
  page_->EnableControl(kKeepEmptyLayers, layers);
  page_->EnableControl(kDisplayAllLayers, layers);
}

std::int16_t zolTRXFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (!forImport || !page_) return 0;
  const int d = lowerLayout_ ? 250 : 0;
  if (!built_) {
    page_->AddControl({kGroupBox, FilterControlKind::GroupBox, 156, 21 + d, 281, 98 + d, LanguageText(kLayersText), {}});
    const int tops[kSwitchCount] = {38, 57, 76, 108, 128};
    for (int i = 0; i < kSwitchCount; ++i) {
      const int left = i < 3 ? 162 : 163;
      const int bottom = i < 3 ? tops[i] + 13 : tops[i] + 16;
      page_->AddControl({kKeys[i], FilterControlKind::CheckBox, left, tops[i] + d, i < 3 ? 277 : 280, bottom + d,
                         LanguageText(kTexts[i]), {}});
    }
    built_ = true;
    LoadOptions();
  }
  const std::int16_t values[kSwitchCount] = {CreateLayers, KeepEmptyLayers, DisplayAllLayers, AutoHeal, AutoFeatRec};
  page_->ShowControl(kGroupBox, true);
  for (int i = 0; i < kSwitchCount - 1; ++i) {
    page_->ShowControl(kKeys[i], true);
    page_->SetChecked(kKeys[i], values[i] != 0);
  }
  EnableDependents();
  // Feature recognition is not offered.
  page_->SetChecked(kAutoFeatRec, false);
  page_->EnableControl(kAutoFeatRec, false);
  page_->ShowControl(kAutoFeatRec, false);
  return 1;
}

bool zolTRXFilterC::HideOptionsPage() {
  if (page_ && built_ && pageForImport_) {
    page_->ShowControl(kGroupBox, false);
    for (int key : kKeys) page_->ShowControl(key, false);
  }
  zolFileFilterC::HideOptionsPage();
  return true;
}

void zolTRXFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_ || !built_ || !pageForImport_) return;
  if (key == kFilterCommitKey && code == kFilterEventCommit) {
    std::int16_t* switches[kSwitchCount] = {&CreateLayers, &KeepEmptyLayers, &DisplayAllLayers, &AutoHeal,
                                            &AutoFeatRec};
    for (int i = 0; i < kSwitchCount; ++i) *switches[i] = page_->IsChecked(kKeys[i]) ? 1 : 0;
  } else if (key == kCreateLayers && code == kFilterEventClick) {
    EnableDependents();
  } else if (key == kAutoHeal && code == kFilterEventClick) {
    page_->EnableControl(kAutoFeatRec, page_->IsChecked(kAutoHeal));
  }
}

void zolTRXFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || !pageForImport_) return;
  IniFile ini(path);
  const std::int16_t values[kSwitchCount] = {CreateLayers, KeepEmptyLayers, DisplayAllLayers, AutoHeal, AutoFeatRec};
  for (int i = 0; i < kSwitchCount; ++i) ini.SetINT32(OptionsSection(), kNames[i], values[i]);
}

void zolTRXFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || !pageForImport_) return;
  IniFile ini(path, false);
  std::int16_t* switches[kSwitchCount] = {&CreateLayers, &KeepEmptyLayers, &DisplayAllLayers, &AutoHeal, &AutoFeatRec};
  const std::int16_t defaults[kSwitchCount] = {1, 0, 1, 1, 1};
  for (int i = 0; i < kSwitchCount; ++i)
    *switches[i] = ini.GetINT32(OptionsSection(), kNames[i], defaults[i]) != 0 ? 1 : 0;
}
