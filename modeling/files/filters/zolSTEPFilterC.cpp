#include "files/filters/zolSTEPFilterC.h"

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntList.h"
#include "files/FileSaveHelpers.h"
#include "files/filters/FilterExport.h"
#include "files/filters/StepExport.h"
#include "files/filters/StepImport.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterPage.h"

namespace {

constexpr std::uint32_t kRepairText = 3212;

}  // namespace

zolSTEPFilterC::zolSTEPFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolFileFilterC(page, kFileTypeStep, description, "stp", 1, 1, 1), lowerLayout_(lowerLayout) {}

std::int16_t zolSTEPFilterC::Import(FileSpec* given) {
  FileSpec file;
  if (!TakeImportFile(given, file, kFileTypeStep)) return 0;
  return ImportStep(file, this, modeFlag != 0);
}

std::int16_t zolSTEPFilterC::Export(FileSpec& file) {
  const std::int16_t set = FilterExportSet(modeFlag, 2);
  FILE_CollectExportEntities(set, true);
  const std::int16_t result = ExportStep(file, set, this);
  FILE_CollectExportEntities(set, false);
  return result;
}

std::int16_t zolSTEPFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (!page_ || !forImport) return 0;
  if (!built_) {
    const int d = lowerLayout_ ? 250 : 0;
    page_->AddControl(FilterControlSpec{kRepairCheck, FilterControlKind::CheckBox, 163, 25 + d, 280, 41 + d,
                                        LanguageText(kRepairText), {}});
    built_ = true;
    LoadOptions();
  }
  page_->SetChecked(kRepairCheck, AutoRepair != 0);
  page_->EnableControl(kRepairCheck, true);
  page_->ShowControl(kRepairCheck, true);
  return 1;
}

bool zolSTEPFilterC::HideOptionsPage() {
  if (page_ && page_->HasControl(kRepairCheck)) page_->ShowControl(kRepairCheck, false);
  return true;
}

void zolSTEPFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_ || !pageForImport_ || key != kFilterCommitKey || code != kFilterEventCommit) return;
  AutoRepair = page_->IsChecked(kRepairCheck) ? 1 : 0;
}

void zolSTEPFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || !pageForImport_) return;
  IniFile ini(path, false);
  // Only 0 and 1 mean something; a hand-edited value keeps the default.
  const std::int16_t value = ini.GetINT32(OptionsSection(), "AutoRepair", std::int16_t{1});
  AutoRepair = value == 0 ? 0 : 1;
}

void zolSTEPFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || !pageForImport_) return;
  IniFile ini(path);
  ini.SetINT32(OptionsSection(), "AutoRepair", static_cast<std::int16_t>(AutoRepair ? 1 : 0));
}
