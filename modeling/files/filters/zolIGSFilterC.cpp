#include "files/filters/zolIGSFilterC.h"

#include <memory>
#include <vector>

#include "acis/KernelExport.h"
#include "acis/KernelImport.h"
#include "acis/ReaderProcess.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/EntList.h"
#include "files/FileSaveHelpers.h"
#include "files/filters/FilterExport.h"
#include "files/filters/IgesExport.h"
#include "files/filters/IgesImport.h"
#include "files/filters/FilterOptions.h"
#include "files/filters/FilterPage.h"
#include "kernel/Iges.h"

namespace {

constexpr std::uint32_t kDefaultSystemText = 784;
constexpr int kSystemBox = -1, kCurvesBox = -2, kIGSFilterUnitsBox = -3, kTrimBox = -4;
constexpr int kTargetTarvex3 = 3, kTargetTarvex27 = 4, kTargetProE = 5, kTargetAlias = 6;

std::vector<std::string> TargetSystems() {
  return {LanguageText(kDefaultSystemText), "AutoCAD", "SolidWorks", "Tarvex v3.0", "Tarvex v2.7", "Pro/E", "Alias"};
}
std::vector<std::string> SourceSystems() { return {LanguageText(kDefaultSystemText), "AutoCAD", "SolidWorks"}; }

// Trimming-curve choices: language texts and the values they stand for.
struct TrimChoice {
  std::uint32_t text;
  std::int32_t value;
};
constexpr TrimChoice kTrimChoices[] = {{4964, -1}, {4965, 2}, {4966, 3}};

int TrimEntryOf(std::int32_t value) {
  for (int i = 0; i < 3; ++i)
    if (kTrimChoices[i].value == value) return i;
  return 0;
}

FilterControlSpec IgesControlSpec(int key, FilterControlKind kind, int left, int top, int right, int bottom,
                                  std::string text, std::vector<std::string> items = {}) {
  return FilterControlSpec{key, kind, left, top, right, bottom, std::move(text), std::move(items)};
}

}  // namespace

zolIGSFilterC::zolIGSFilterC(FilterPage* page, std::int32_t lowerLayout)
    : zolFileFilterC(page, kFileTypeIges, kDescription, "igs", 1, 1, 1), lowerLayout_(lowerLayout) {}

std::int16_t zolIGSFilterC::Import(FileSpec* given) {
  FileSpec file;
  if (!TakeImportFile(given, file, kFileTypeIges)) return 0;
  return ImportIges(file, this, modeFlag != 0);
}

std::int16_t zolIGSFilterC::Export(FileSpec& file) {
  const std::int16_t set = FilterExportSet(modeFlag, 2);
  FILE_CollectExportEntities(set, true);
  const std::int16_t result = ExportIges(file, set, this);
  FILE_CollectExportEntities(set, false);
  return result;
}

std::int16_t zolIGSFilterC::FixLineEndings(const char* path, const char* lineEnd, bool) {
  return zolFileFilterC::FixLineEndings(path, lineEnd, true);
}

void zolIGSFilterC::BuildImportPage() {
  const int d = lowerLayout_ ? 217 : 0;
  page_->AddControl(
      IgesControlSpec(kSystemBox, FilterControlKind::GroupBox, 157, 21 + d, 280, 70 + d, LanguageText(782)));
  page_->AddControl(
      IgesControlSpec(kSystemList, FilterControlKind::DropDownList, 165, 38 + d, 272, 200 + d, "", SourceSystems()));
  page_->AddControl(
      IgesControlSpec(kTrimBox, FilterControlKind::GroupBox, 157, 75 + d, 280, 120 + d, LanguageText(4963)));
  std::vector<std::string> trims;
  for (const TrimChoice& c : kTrimChoices) trims.push_back(LanguageText(c.text));
  page_->AddControl(IgesControlSpec(kTrimList, FilterControlKind::DropDownList, 165, 92 + d, 272, 200 + d, "", trims));
  page_->AddControl(
      IgesControlSpec(kMsboCheck, FilterControlKind::CheckBox, 160, 125 + d, 280, 140 + d, LanguageText(785)));
  page_->AddControl(
      IgesControlSpec(kHiddenCheck, FilterControlKind::CheckBox, 160, 145 + d, 280, 160 + d, LanguageText(775)));
  page_->ShowControl(kHiddenCheck, false);
  page_->EnableControl(kHiddenCheck, false);
  importBuilt_ = true;
}

void zolIGSFilterC::BuildExportPage() {
  const int d = lowerLayout_ ? 217 : 0;
  page_->AddControl(
      IgesControlSpec(kSystemBox, FilterControlKind::GroupBox, 157, 21 + d, 280, 110 + d, LanguageText(782)));
  page_->AddControl(
      IgesControlSpec(kSystemList, FilterControlKind::DropDownList, 165, 38 + d, 272, 200 + d, "", TargetSystems()));
  page_->AddControl(
      IgesControlSpec(kMsboCheck, FilterControlKind::CheckBox, 165, 60 + d, 278, 75 + d, LanguageText(783)));
  page_->AddControl(
      IgesControlSpec(kNurbsCheck, FilterControlKind::CheckBox, 165, 80 + d, 278, 95 + d, LanguageText(786)));
  page_->AddControl(
      IgesControlSpec(kCurvesBox, FilterControlKind::GroupBox, 157, 115 + d, 280, 165 + d, LanguageText(787)));
  page_->AddControl(
      IgesControlSpec(kCurves2d, FilterControlKind::RadioButton, 165, 130 + d, 278, 145 + d, LanguageText(788)));
  page_->AddControl(
      IgesControlSpec(kCurves3d, FilterControlKind::RadioButton, 165, 147 + d, 278, 162 + d, LanguageText(789)));
  page_->AddControl(
      IgesControlSpec(kIGSFilterUnitsBox, FilterControlKind::GroupBox, 157, 170 + d, 280, 205 + d, LanguageText(3603)));
  page_->AddControl(
      IgesControlSpec(kUnitsList, FilterControlKind::DropDownList, 165, 185 + d, 272, 300 + d, "", UnitEntries()));
  exportBuilt_ = true;
}

void zolIGSFilterC::ShowTarget(int t) {
  const bool tarvex27 = t == kTargetTarvex27;
  page_->SetControlText(kMsboCheck, LanguageText(tarvex27 ? 790 : 783));
  page_->SetChecked(kMsboCheck, (tarvex27 ? WriteSilhouette : WriteMSBO) != 0);
  page_->ShowControl(kMsboCheck, t != kTargetTarvex3 && t != kTargetAlias);
  page_->SetChecked(kNurbsCheck, WriteTrimmedSurfacesAsNurbs != 0);
  page_->ShowControl(kNurbsCheck, !tarvex27);
  if (t == kTargetProE) Write2dCurves = 2;
  if (t == kTargetTarvex3 || Write2dCurves == 1) {
    Write2dCurves = 1;
    page_->SetChecked(kCurves2d, true);
    page_->SetChecked(kCurves3d, false);
  } else {
    Write2dCurves = 2;
    page_->SetChecked(kCurves2d, false);
    page_->SetChecked(kCurves3d, true);
  }
  const bool curves = t != kTargetTarvex3 && t != kTargetTarvex27 && t != kTargetProE;
  for (int key : {kCurvesBox, kCurves2d, kCurves3d}) page_->ShowControl(key, curves);
}

std::int16_t zolIGSFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (!page_) return 0;
  if (forImport) {
    if (!importBuilt_) {
      BuildImportPage();
      LoadOptions();
    }
    for (int key : {kSystemBox, kSystemList, kTrimBox, kTrimList, kMsboCheck}) page_->ShowControl(key, true);
    page_->SelectItem(kSystemList, FlavorImport);
    page_->SetChecked(kMsboCheck, AutoHeal != 0);
    page_->SelectItem(kTrimList, TrimEntryOf(TrimCrvOpt));
    return 1;
  }
  if (!exportBuilt_) {
    BuildExportPage();
    LoadOptions();
  }
  for (int key : {kSystemBox, kSystemList, kIGSFilterUnitsBox, kUnitsList}) page_->ShowControl(key, true);
  page_->SelectItem(kSystemList, FlavorExport);
  ShowTarget(FlavorExport);
  Units = static_cast<std::int16_t>(DocumentUnitEntry());
  page_->SelectItem(kUnitsList, Units);
  return 1;
}

bool zolIGSFilterC::HideOptionsPage() {
  if (!page_) return true;
  for (int key : {kSystemBox, kSystemList, kMsboCheck, kHiddenCheck, kNurbsCheck, kCurvesBox, kCurves2d, kCurves3d,
                  kIGSFilterUnitsBox, kUnitsList, kTrimBox, kTrimList})
    if (page_->HasControl(key)) page_->ShowControl(key, false);
  return true;
}

void zolIGSFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_) return;
  const bool commit = key == kFilterCommitKey && code == kFilterEventCommit;
  if (pageForImport_) {
    if (!commit) return;
    FlavorImport = page_->SelectedItem(kSystemList) < 0 ? 0 : page_->SelectedItem(kSystemList);
    AutoHeal = page_->IsChecked(kMsboCheck) ? 1 : 0;
    const int trim = page_->SelectedItem(kTrimList);
    TrimCrvOpt = trim >= 0 && trim < 3 ? kTrimChoices[trim].value : -1;
    return;
  }
  const int target = page_->SelectedItem(kSystemList);
  if (commit) {
    FlavorExport = target < 0 ? 0 : target;
    (target == kTargetTarvex27 ? WriteSilhouette : WriteMSBO) = page_->IsChecked(kMsboCheck) ? 1 : 0;
    WriteTrimmedSurfacesAsNurbs = page_->IsChecked(kNurbsCheck) ? 1 : 0;
    Write2dCurves = page_->IsChecked(kCurves2d) ? 1 : 2;
    const int units = page_->SelectedItem(kUnitsList);
    Units = static_cast<std::int16_t>(units < 0 ? 0 : units);
    return;
  }
  if (key == kSystemList && code == kFilterEventChoice) {
    ShowTarget(target < 0 ? 0 : target);
  } else if (key == kMsboCheck && code == kFilterEventClick) {
    (target == kTargetTarvex27 ? WriteSilhouette : WriteMSBO) = page_->IsChecked(kMsboCheck) ? 1 : 0;
  } else if (key == kNurbsCheck && code == kFilterEventClick) {
    WriteTrimmedSurfacesAsNurbs = page_->IsChecked(kNurbsCheck) ? 1 : 0;
  } else if ((key == kCurves2d || key == kCurves3d) && code == kFilterEventRadio) {
    Write2dCurves = key == kCurves2d ? 1 : 2;
  }
}

void zolIGSFilterC::LoadImportKeys(const std::string& path) {
  IniFile ini(path, false);
  const char* s = OptionsSection();
  FlavorImport = static_cast<std::int32_t>(ini.GetUINT32(s, "FlavorImport", 0u));
  AutoHeal = ini.GetINT32(s, "AutoHeal", std::int16_t{1});
  TrimCrvOpt = static_cast<std::int32_t>(ini.GetUINT32(s, "TrimCrvOpt", static_cast<std::uint32_t>(-1)));
}

void zolIGSFilterC::LoadExportKeys(const std::string& path) {
  IniFile ini(path, false);
  const char* s = OptionsSection();
  FlavorExport = static_cast<std::int32_t>(ini.GetUINT32(s, "FlavorExport", 0u));
  WriteMSBO = ini.GetINT32(s, "WriteMSBO", std::int16_t{1});
  Write2dCurves = ini.GetINT32(s, "Write2dCurves", std::int16_t{1});
  WriteSilhouette = ini.GetINT32(s, "WriteSilhouette", std::int16_t{0});
  WriteTrimmedSurfacesAsNurbs = ini.GetINT32(s, "WriteTrimmedSurfacesAsNurbs", std::int16_t{1});
  Units = ini.GetINT32(s, "Units", std::int16_t{0});
}

void zolIGSFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  if (pageForImport_) {
    LoadImportKeys(path);
  } else {
    LoadExportKeys(path);
  }
}

void zolIGSFilterC::LoadAllOptions() {
  const std::string path = FilterSettingsFilePath();
  if (path.empty()) return;
  LoadImportKeys(path);
  LoadExportKeys(path);
}

void zolIGSFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  IniFile ini(path);
  const char* s = OptionsSection();
  if (pageForImport_) {
    ini.SetUINT32(s, "FlavorImport", static_cast<std::uint32_t>(FlavorImport));
    ini.SetINT32(s, "AutoHeal", AutoHeal);
    ini.SetUINT32(s, "TrimCrvOpt", static_cast<std::uint32_t>(TrimCrvOpt));
    return;
  }
  ini.SetUINT32(s, "FlavorExport", static_cast<std::uint32_t>(FlavorExport));
  ini.SetINT32(s, "WriteMSBO", WriteMSBO);
  ini.SetINT32(s, "Write2dCurves", Write2dCurves);
  ini.SetINT32(s, "WriteSilhouette", WriteSilhouette);
  ini.SetINT32(s, "WriteTrimmedSurfacesAsNurbs", WriteTrimmedSurfacesAsNurbs);
  ini.SetINT32(s, "Units", Units);
}
