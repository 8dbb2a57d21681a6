#include "files/filters/zolVRMLFilterC.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/StatusMessage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LightClass.h"
#include "files/FileSaveHelpers.h"
#include "files/ReplacedFile.h"
#include "files/StlFile.h"
#include "files/filters/FilterPage.h"
#include "files/filters/VrmlWriter.h"
#include "preferences/ColorPrefs.h"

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

namespace {

constexpr std::uint32_t kVRMLFilterNothingSelectedText = 696, kVRMLFilterTitleText = 843, kVRMLFilterHeaderText = 844,
                        kLightsText = 845, kShapesText = 846, kVRMLFilterDoneText = 847;

bool gVersion1 = true;

bool Written(std::FILE* out, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

}  // namespace

std::int16_t ExportVrml(FileSpec file, std::int16_t exportSet, const zolVRMLFilterC* filter) {
  if (filter) gVersion1 = filter->Version1 != 0;
  const bool version1 = gVersion1;
  std::vector<EntData*> written;
  std::vector<VrmlLight> lights;
  const double unit = InchesToUnit(1.0, kDocumentUnit);
  if (gEntList) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      if (!entity || !entity->IsVisible()) continue;
      if (entity->Header.Kind == EntKind::kLight && version1) {
        const auto* light = static_cast<const LightClass*>(entity);
        VrmlLight l;
        l.kind = light->Kind();
        l.on = light->Block.On != 0;
        l.intensity = light->Block.Intensity;
        l.color = entity->GetColor();
        light->GetDirection(&l.direction);
        if (light->Pts && light->NumDefPts > 0)
          l.location = Pt3D(light->Pts[0].x * unit, light->Pts[0].y * unit, light->Pts[0].z * unit);
        lights.push_back(l);
      }
      if (exportSet != 3 || entity->Header.IsSelected(255)) written.push_back(entity);
    }
  }
  if (written.empty() && exportSet == 3) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kVRMLFilterNothingSelectedText).c_str(),
                   LanguageText(kVRMLFilterTitleText).c_str());
    return 0;
  }
  const std::string failure = WriteReplacingFile(file, "w", [&](std::FILE* out) {
    ProgressScope progress(kProgressDialog);
    const int total = static_cast<int>(written.size()) + 2;
    int current = 1;
    progress.Report(LanguageText(kVRMLFilterHeaderText).c_str(), total, 1, current++);
    const RGBColor background = gColorPrefs ? *gColorPrefs->GetBackgroundColor() : RGBColor{255, 255, 255};
    bool ok = Written(out, VrmlHeader(version1, kExchangeProductName, background));
    progress.Report(LanguageText(kLightsText).c_str(), total, 1, current++);
    for (const VrmlLight& l : lights) ok = ok && Written(out, VrmlLightText(l));
    const std::string shapesText = LanguageText(kShapesText);
    ReportStatusText(kStatusMessage, shapesText.c_str());
    for (EntData* entity : written) {
      progress.Report(shapesText.c_str(), total, 1, current++);
      FacetArrays facets;
      if (!GetEntityFacets(entity, 2, facets)) continue;
      // The colour the shaded window shows: its layer's when the layer has
      // one, and black or white pens as the greys they are shaded in.
      ok = ok && Written(out, VrmlShapeText(version1, ShadedFaceColor(entity->GetColor()), facets, unit));
    }
    if (version1) ok = ok && Written(out, "}\n");
    return ok;
  });
  if (!failure.empty()) {
    ReportFileNotCreated(file, failure, kVRMLFilterTitleText);
    return 0;
  }
  ReportStatusText(kStatusMessage, LanguageText(kVRMLFilterDoneText).c_str());
  return 1;
}
