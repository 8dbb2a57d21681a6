#include "files/filters/zolVRMLFilterC.h"

#include <cstring>

#include "base/IniFile.h"
#include "files/FileSaveHelpers.h"
#include "files/filters/FilterExport.h"
#include "files/filters/FilterPage.h"
#include "files/filters/VrmlWriter.h"
#include "files/filters/zolSTLFilterC.h"

zolVRMLFilterC::zolVRMLFilterC(FilterPage* page, std::int32_t layout, const char* description)
    : zolFileFilterC(page, kTypeId, description, "wrl", 0, 1, 1), layout_(layout) {}

bool zolVRMLFilterC::OnlyVersion2() const {
  return std::strcmp(description_, "I-DEAS") == 0 || std::strcmp(description_, "Think3") == 0;
}

void zolVRMLFilterC::SetFlag() {
  textOutput_ = 1;
  if (page_) page_->TextOutputChanged();
}

std::int16_t zolVRMLFilterC::Export(FileSpec& file) {
  const std::int16_t set = FilterExportSet(modeFlag, 2);
  FILE_CollectExportEntities(set, true);
  const std::int16_t result = ExportVrml(file, set, this);
  FILE_CollectExportEntities(set, false);
  return result;
}

std::int16_t zolVRMLFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (forImport || !page_) return 0;
  const int d = layout_ ? 250 : 0;
  if (!built_) {
    page_->AddControl({kGroupBox, FilterControlKind::GroupBox, 169, 21 + d, 268, 80 + d, "VRML Format", {}});
    page_->AddControl({kVersion1Button, FilterControlKind::RadioButton, 181, 38 + d, 254, 55 + d, "Version 1.0", {}});
    page_->AddControl({kVersion2Button, FilterControlKind::RadioButton, 181, 56 + d, 254, 73 + d, "Version 2.0", {}});
    built_ = true;
    LoadOptions();
  }
  for (int key : {kGroupBox, kVersion1Button, kVersion2Button}) page_->ShowControl(key, true);
  page_->SetChecked(kVersion1Button, Version1 != 0);
  page_->SetChecked(kVersion2Button, Version1 == 0);
  page_->EnableControl(kVersion1Button, true);
  SetFlag();
  if (OnlyVersion2()) {
    page_->SetChecked(kVersion1Button, false);
    page_->EnableControl(kVersion1Button, false);
    page_->SetChecked(kVersion2Button, true);
  }
  return 1;
}

bool zolVRMLFilterC::HideOptionsPage() {
  if (page_ && built_ && !pageForImport_)
    for (int key : {kGroupBox, kVersion1Button, kVersion2Button}) page_->ShowControl(key, false);
  zolFileFilterC::HideOptionsPage();
  return true;
}

void zolVRMLFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_ || !built_ || pageForImport_) return;
  const bool commit = key == kFilterCommitKey && code == kFilterEventCommit;
  const bool radio = (key == kVersion1Button || key == kVersion2Button) && code == kFilterEventRadio;
  if (!commit && !radio) return;
  Version1 = page_->IsChecked(kVersion1Button) ? 1 : 0;
  if (radio) SetFlag();
}

void zolVRMLFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path);
  ini.SetBool(OptionsSection(), "ExportFormat", Version1 != 0);
}

void zolVRMLFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (!path.empty() && !pageForImport_) {
    IniFile ini(path, false);
    Version1 = ini.GetBool(OptionsSection(), "ExportFormat", true) ? 1 : 0;
  }
  SetFlag();
}

std::int16_t ExportVrml(FileSpec file, std::int16_t exportSet, const zolVRMLFilterC* filter) {
  const kern::StlMesh triangles = CollectExportMesh(exportSet);
  const bool version1 = filter ? filter->Version1 != 0 : true;
  return RunFilterExport(file, triangles.triangles.empty(), "There are no solids, surfaces or meshes to write.",
                         [&](const char* path) { return WriteVrml(triangles, path, version1); });
}
