#include "files/filters/zolSATFilterC.h"

#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "acis/KernelExport.h"
#include "acis/KernelImport.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "files/ReplacedFile.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterPage.h"

namespace {

constexpr std::uint32_t kVersionText = 5611;

struct SatVersion {
  const char* entry;
  int major, minor;
};
constexpr SatVersion kVersions[zolSATFilterC::kVersionCount] = {
    {"1.5", 1, 5}, {"1.6", 1, 6}, {"1.7", 1, 7}, {"2.0", 2, 0},   {"2.1", 2, 1},   {"3.0", 3, 0},   {"4.0", 4, 0},  {"5.0", 5, 0},
    {"6.0", 6, 0}, {"7.0", 7, 0}, {"8.0", 8, 0}, {"10.0", 10, 0}, {"11.0", 11, 0}, {"12.0", 12, 0}, {"16.0", 16, 0}};

constexpr std::uint32_t kWrittenFittedText = 8040, kSurfacesText = 8041, kCurvesText = 8042;
constexpr std::uint32_t kFacesNotWrittenText = 8043, kEdgesNotWrittenText = 8044;

// What the export wrote as fitted splines, or not at all, in one box.
void ReportShortfall(const FileSpec& file, const kern::BrepShortfall& s) {
  if (!s.Any()) return;
  std::string text = LanguageTextWith(kWrittenFittedText, file.Name());
  const auto line = [&](std::uint32_t id, int count) {
    if (count > 0) text += "\n    " + LanguageTextWith(id, std::to_string(count));
  };
  line(kSurfacesText, s.facesApproximated);
  line(kCurvesText, s.edgesApproximated);
  line(kFacesNotWrittenText, s.facesLeftOut);
  line(kEdgesNotWrittenText, s.edgesLeftOut);
  if (!s.reason.empty()) text += "\n" + s.reason;
  Log::Warning(text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(1).c_str());
}

}  // namespace

std::int16_t ImportSat(const FileSpec& file, ImportTarget target) {
  const std::string path = file.GetFullPath(nullptr, 0);
  std::vector<kern::BodyPtr> bodies;
  ImportLosses losses;
  FilterImportSteps steps;
  steps.read = [&](std::string& reason) { return ReadKernelFileForImport(path, bodies, losses, reason); };
  steps.place = [&]() { return PlaceImportedBodies(bodies); };
  const std::int16_t result = RunFilterImportTo(file, target, steps);
  if (result) ReportPartialImport(file, losses);
  return result;
}

std::int16_t ExportSat(const FileSpec& file, std::int16_t set, int major, int minor) {
  KernelExportOptions options;
  options.plainCurves = true;
  options.text = true;
  options.filterMode = set;
  options.major = major;
  options.minor = minor;
  options.entityCount = 2 * (gEntList ? gEntList->Count() : 0);
  options.curvesAsWires = false;
  options.coloursAndEverySolid = true;
  options.documentUnits = true;
  kern::BrepShortfall shortfall;
  options.shortfall = &shortfall;
  bool any = false;
  const std::string failure = WriteReplacingFile(file, "wb", [&](std::FILE* out) {
    any = ExportSatFile(out, options);
    return any;
  });
  if (!any) {
    // Nothing of the export set is a body, curve or point: no file.
    ReportEmptyExport(file, "SAT");
    return 0;
  }
  if (!failure.empty()) {
    ReportFilterFailure(file, failure, false);
    return 0;
  }
  ReportShortfall(file, shortfall);
  return 1;
}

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
  return ImportSat(file, ImportTargetOf(modeFlag != 0));
}

std::int16_t zolSATFilterC::Export(FileSpec& file) {
  int major = 0, minor = 0;
  if (!SatVersionOfEntry(FlavorExport, major, minor)) KernelSaveVersion(&major, &minor);
  return ExportSat(file, modeFlag ? 3 : 4, major, minor);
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
