/*
 * Carries a drawing between the exchange formats and the model, with an options page and a
 * settings file that feed both directions. CreateOptionsPage builds the controls once per
 * direction and loads the stored options, HandleOptionsEvent copies the controls into the public
 * option fields on commit, and SaveOptions writes those fields out. Import and Export then turn
 * the fields into the option records of the reader and the writer. The direction noted by
 * CreateOptionsPage decides which half of the options is committed, loaded or saved, so that call
 * has to come first.
 */
#include "files/filters/zolAutocadFilterC.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/FileTypes.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/msglog.h"
#include "files/DwgReader.h"
#include "files/DxfReader.h"
#include "files/ExchangeReaders.h"
#include "files/FileSaveHelpers.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterOptions.h"
#include "files/filters/FilterPage.h"

namespace {

// The boxes are only shown and hidden, never read. Negative keys keep them apart from the control
// keys 304 to 309 of the header.
constexpr int kImportBox = -1, kUnitsBox = -2, kExportBox = -3;
constexpr std::uint32_t kDwgOfferDxfText = 3204, kDwgExportTitle = 3205, kDwgNothingWrittenText = 9817;
constexpr const char* kImportLogName = "Import.txt";
constexpr std::uint32_t kLogQuestionText = 5766, kLogTitleText = 5783;
// The import page's units list ends with the entry that takes the unit
// from the drawing (code -1).
constexpr std::uint32_t kFromDrawingText = 3491;
// The highest unit entry that LoadOptions accepts from the settings file; a larger one falls back
// to 0.
constexpr std::int16_t kLastImportUnitEntry = 5;
// The export page's file versions: R12, R13, R14, 2000, 2004 and the newest
// (2018) at the entries older settings know, then 2007, 2010 and 2013.
constexpr std::uint32_t kVersionTexts[] = {9028, 9029, 9030, 5751, 5750, 777, 3203, 779, 778};
// The list shows them in the order of their years; the settings and the
// writer keep the entry numbers above.
constexpr int kVersionsByYear[] = {0, 1, 2, 3, 4, 6, 7, 8, 5};
// Compares the counts only. A new version needs its text at the end of kVersionTexts, so that
// stored entry numbers keep their meaning, and its number at the right year in kVersionsByYear.
static_assert(std::size(kVersionsByYear) == std::size(kVersionTexts));

// List entry 5 gives version 6 (2007) and entry 8 gives version 5 (2018). An entry out of range
// comes back unchanged, so a -1 for "no selection" stays negative and the callers can test for it.
int VersionOfListEntry(int entry) {
  return entry >= 0 && entry < static_cast<int>(std::size(kVersionsByYear)) ? kVersionsByYear[entry] : entry;
}
// The inverse of VersionOfListEntry by search: version 5 is found at entry 8. An unknown version
// selects entry 0.
int ListEntryOfVersion(int version) {
  for (int entry = 0; entry < static_cast<int>(std::size(kVersionsByYear)); ++entry)
    if (kVersionsByYear[entry] == version) return entry;
  return 0;
}

// Every control shares the columns 165 to 272, so callers give only the vertical extent.
FilterControlSpec Spec(int key, FilterControlKind kind, int top, int bottom, std::string text,
                       std::vector<std::string> items = {}) {
  return FilterControlSpec{key, kind, 165, top, 272, bottom, std::move(text), std::move(items)};
}

// The record's name with its extension replaced (or appended).
void ReplaceExtension(FileSpec& file, const std::string& extension) {
  std::string name = file.Name();
  // Only the last dot counts: "a.b.dwg" becomes "a.b.dxf", and "plan" becomes "plan.dxf".
  const std::size_t dot = name.rfind('.');
  name = (dot == std::string::npos ? name : name.substr(0, dot)) + "." + extension;
  file = FileSpec(file.Folder().c_str(), name.c_str());
}

}  // namespace

// Without a page there is no settings file, so the options keep their defaults from the header
// unless a caller sets them.
zolAutocadFilterC::zolAutocadFilterC() : zolFileFilterC(nullptr, kFileTypeDxf, "DXF", "dxf", 1, 1, 1) {}

// The type id here is kFileTypeAutodesk, so IsDwg() is false for this entry despite its extension.
zolAutocadFilterC::zolAutocadFilterC(FilterPage* page, std::int32_t lowerLayout)
    : zolFileFilterC(page, kFileTypeAutodesk, "Autodesk AutoCAD", "dwg", 1, 1, 0), lowerLayout_(lowerLayout) {}

zolAutocadFilterC::zolAutocadFilterC(FilterPage* page, std::int16_t typeId, const char* description,
                                     const char* extension, std::int16_t canImport, std::int16_t canExport,
                                     std::int16_t textOutput, std::int32_t lowerLayout)
    : zolFileFilterC(page, typeId, description, extension, canImport, canExport, textOutput),
      lowerLayout_(lowerLayout) {}

// The description is the only mark of this variant; changing that text where the filter is made
// would bring back the full version list.
bool zolAutocadFilterC::IsArchiCad() const { return std::strcmp(description_, "ArchiCAD") == 0; }

std::int16_t zolAutocadFilterC::Import(FileSpec* given) {
  FileSpec file;
  if (!TakeImportFile(given, file, GetTypeId())) return 0;
  return RunImport(file, false);
}

// Does not look at modeFlag: the import goes into the current document whatever the caller has
// set.
std::int16_t zolAutocadFilterC::ImportIntoCurrent(FileSpec& file) { return RunImport(file, true); }

// Shared by both import entries. The steps are lambdas over the locals below, so those locals have
// to outlive the run of the steps.
std::int16_t zolAutocadFilterC::RunImport(const FileSpec& file, bool intoCurrent) {
  DwgImportOptions options;
  options.unitCode = UnitCodeOfEntry(Units);
  options.createLayers = CreateLayers != 0;
  options.keepEmptyLayers = KeepEmptyLayers != 0;
  options.displayAllLayers = DisplayAllLayers != 0;
  options.isDwg = IsDwg();
  // The log closes as soon as the reading or the placing has ended. One box
  // tells what became of the import and where the log is: what a placed
  // import left out, or why the import failed.
  const std::string question = LanguageText(kLogQuestionText);
  LogSession log(kImportLogName, question, LanguageText(kLogTitleText));
  std::string logPath;
  bool logEnded = false;
  // May be called more than once: the first call closes the log and keeps its path, later calls
  // just return that path.
  const auto endLog = [&] {
    if (!logEnded) logPath = log.EndQuietly();
    logEnded = true;
    return logPath;
  };
  DwgImport import(options);
  // Filled by the place step and handed out by placeFailureReason, which is therefore meaningful
  // only after placing.
  std::string placeReason;
  FilterImportSteps steps;
  steps.read = [&](std::string& reason) {
    // The DWG reader's progress and seconds in the progress box, until it
    // ends.
    ProgressScope progress(kProgressDialog);
    return import.Read(file, reason, DwgReadSettingsShown());
  };
  steps.place = [&] {
    const int placed = import.Place(placeReason);
    // Closes the log here only when something was placed; otherwise that is left to the endLog
    // step given to the runner.
    if (placed > 0) endLog();
    return placed;
  };
  steps.placeFailureReason = [&] { return placeReason; };
  steps.endLog = endLog;
  steps.logQuestion = question;
  const std::int16_t result =
      intoCurrent ? RunImportIntoCurrent(file, steps) : RunFilterImport(file, modeFlag != 0, steps);
  // Losses are reported only for an import that succeeded, with the path that endLog stored.
  if (result) ReportPartialImport(file, import.Losses(), logPath, question);
  return result;
}

std::int16_t zolAutocadFilterC::Export(FileSpec& given) {
  // A copy, because the DXF offer may change the extension and the caller's record should keep its
  // name.
  FileSpec file = given;
  // Set 3 is the selection, set 2 the whole model.
  const std::int16_t set = FilterExportSet(modeFlag, 2);
  // DWG files cannot be written: every DWG export offers DXF instead, and
  // says so when the offer is declined.
  if (IsDwg()) {
    const std::string title = LanguageText(kDwgExportTitle);
    if (!ShowMessageBox(kMessageBoxQuestion, LanguageText(kDwgOfferDxfText).c_str(), title.c_str())) {
      ShowMessageBox(kMessageBoxInformation, LanguageText(kDwgNothingWrittenText).c_str(), title.c_str());
      return 0;
    }
    // Falls back to a fixed extension when the file type has none registered, whether null or
    // empty.
    const char* dxf = FILE_GetFileTypeExtension(kFileTypeDxf, nullptr, 0);
    ReplaceExtension(file, dxf && *dxf ? dxf : "dxf");
  }
  const bool writeDxf = true;
  int version = ExportVersion;
  // With the export page built, the list itself decides, even if its choice was not committed to
  // ExportVersion. List entry 6, for example, is version 7 (2010). Without that page the field is
  // used as it stands.
  if (page_ && exportBuilt_) {
    version = VersionOfListEntry(page_->SelectedItem(kVersionList));
    if (version < 0) {
      Log::Warning("Cannot get current item");
      version = 0;
    }
  }
  // Paired with the call after ExportDwg, which runs on success and failure alike. The declined
  // DWG offer returns before this point, so it leaves no collection open.
  FILE_CollectExportEntities(set, true);
  DwgExportOptions options;
  options.exportSet = set;
  options.writeDxf = writeDxf;
  options.unitCode = UnitCodeOfEntry(Units);
  options.versionEntry = version;
  std::string reason;
  const std::int16_t result = ExportDwg(options, file, reason);
  FILE_CollectExportEntities(set, false);
  if (!result) ReportFilterFailure(file, reason, false);
  return result;
}

void zolAutocadFilterC::BuildImportPage() {
  // The lower layout moves the whole group down by 250: the first box goes from 21..110 to
  // 271..360.
  const int d = lowerLayout_ ? 250 : 0;
  const bool dwg = IsDwg();
  page_->AddControl(Spec(kImportBox, FilterControlKind::GroupBox, 21 + d, 110 + d, LanguageText(dwg ? 771 : 780)));
  page_->AddControl(Spec(kCreateLayers, FilterControlKind::CheckBox, 38 + d, 53 + d, LanguageText(772)));
  page_->AddControl(Spec(kKeepEmptyLayers, FilterControlKind::CheckBox, 56 + d, 71 + d, LanguageText(773)));
  page_->AddControl(Spec(kDisplayAllLayers, FilterControlKind::CheckBox, 74 + d, 89 + d, LanguageText(774)));
  // Created with the others, but CreateOptionsPage keeps it hidden and unchecked, and no option is
  // read from it.
  page_->AddControl(Spec(kSpareCheck, FilterControlKind::CheckBox, 92 + d, 107 + d, LanguageText(775)));
  page_->AddControl(Spec(kUnitsBox, FilterControlKind::GroupBox, 115 + d, 160 + d, LanguageText(dwg ? 3206 : 3202)));
  std::vector<std::string> units = UnitEntries();
  // Has to stay last, behind the entries shared with the export page, so that those keep the same
  // numbers in both lists.
  units.push_back(LanguageText(kFromDrawingText));
  page_->AddControl(Spec(kUnitsList, FilterControlKind::DropDownList, 132 + d, 250 + d, "", units));
  importBuilt_ = true;
}

void zolAutocadFilterC::BuildExportPage() {
  const int d = lowerLayout_ ? 250 : 0;
  const bool dwg = IsDwg();
  // ArchiCAD gets this one entry, R12; the loop adds the other versions in the order of their
  // years.
  std::vector<std::string> versions{LanguageText(kVersionTexts[0])};
  if (!IsArchiCad())
    for (std::size_t i = 1; i < std::size(kVersionsByYear); ++i)
      versions.push_back(LanguageText(kVersionTexts[kVersionsByYear[i]]));
  page_->AddControl(Spec(kExportBox, FilterControlKind::GroupBox, 21 + d, 70 + d, LanguageText(dwg ? 776 : 781)));
  page_->AddControl(Spec(kVersionList, FilterControlKind::DropDownList, 38 + d, 200 + d, "", versions));
  page_->AddControl(Spec(kUnitsBox, FilterControlKind::GroupBox, 75 + d, 120 + d, LanguageText(dwg ? 3206 : 3202)));
  // No "from the drawing" entry here, since an export has no source drawing to take a unit from.
  page_->AddControl(Spec(kUnitsList, FilterControlKind::DropDownList, 92 + d, 250 + d, "", UnitEntries()));
  exportBuilt_ = true;
}

std::int16_t zolAutocadFilterC::CreateOptionsPage(bool forImport) {
  // Called for its side effect: it records the direction that LoadOptions reads below. Its result
  // is not used.
  zolFileFilterC::CreateOptionsPage(forImport);
  if (!page_) {
    Log::Warning("_pDlg==NULL in AutocadFilter");
    return 0;
  }
  if (forImport) {
    // The settings are read only when the controls are first built. Showing the page again keeps
    // the values the fields hold by then.
    if (!importBuilt_) {
      BuildImportPage();
      LoadOptions();
    }
    for (int key : {kImportBox, kCreateLayers, kKeepEmptyLayers, kDisplayAllLayers, kUnitsBox, kUnitsList})
      page_->ShowControl(key, true);
    page_->ShowControl(kSpareCheck, false);
    page_->SetChecked(kSpareCheck, false);
    page_->SetChecked(kCreateLayers, CreateLayers != 0);
    page_->SetChecked(kKeepEmptyLayers, KeepEmptyLayers != 0);
    page_->SetChecked(kDisplayAllLayers, DisplayAllLayers != 0);
    // Both switches concern layers made by the import, so they can be changed only while layers
    // are created.
    page_->EnableControl(kKeepEmptyLayers, CreateLayers != 0);
    page_->EnableControl(kDisplayAllLayers, CreateLayers != 0);
    page_->SelectItem(kUnitsList, Units);
    return 1;
  }
  if (!exportBuilt_) {
    BuildExportPage();
    LoadOptions();
  }
  for (int key : {kExportBox, kVersionList, kUnitsBox, kUnitsList}) page_->ShowControl(key, true);
  // The field holds a version number, the list wants a position: version 5 selects entry 8. The
  // ArchiCAD list has only entry 0.
  page_->SelectItem(kVersionList, IsArchiCad() ? 0 : ListEntryOfVersion(ExportVersion));
  // Each showing of the export page starts from the document's unit. Units is shared with the
  // import side, so an earlier value is overwritten.
  Units = static_cast<std::int16_t>(DocumentUnitEntry());
  page_->SelectItem(kUnitsList, Units);
  return 1;
}

bool zolAutocadFilterC::HideOptionsPage() {
  if (!page_) {
    Log::Warning("_pDlg==NULL in AutocadFilter");
    return true;
  }
  // Covers both directions; HasControl skips the controls of a page that was not built.
  for (int key : {kImportBox, kCreateLayers, kKeepEmptyLayers, kDisplayAllLayers, kSpareCheck, kUnitsBox, kUnitsList,
                  kExportBox, kVersionList})
    if (page_->HasControl(key)) page_->ShowControl(key, false);
  return true;
}

void zolAutocadFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_) return;
  // The fields change only on commit. Until then the choices live in the controls alone.
  const bool commit = key == kFilterCommitKey && code == kFilterEventCommit;
  if (pageForImport_) {
    // A click only enables or greys the two dependent switches.
    if (key == kCreateLayers && code == kFilterEventClick) {
      const bool on = page_->IsChecked(kCreateLayers);
      page_->EnableControl(kKeepEmptyLayers, on);
      page_->EnableControl(kDisplayAllLayers, on);
    } else if (commit) {
      CreateLayers = page_->IsChecked(kCreateLayers) ? 1 : 0;
      KeepEmptyLayers = page_->IsChecked(kKeepEmptyLayers) ? 1 : 0;
      DisplayAllLayers = page_->IsChecked(kDisplayAllLayers) ? 1 : 0;
      const int units = page_->SelectedItem(kUnitsList);
      // No selection (a negative entry) is stored as entry 0.
      Units = static_cast<std::int16_t>(units < 0 ? 0 : units);
    }
    return;
  }
  if (!commit) return;
  const int version = VersionOfListEntry(page_->SelectedItem(kVersionList));
  if (version < 0) Log::Warning("Cannot get current item");
  ExportVersion = static_cast<std::int16_t>(version < 0 ? 0 : version);
  const int units = page_->SelectedItem(kUnitsList);
  Units = static_cast<std::int16_t>(units < 0 ? 0 : units);
}

// Writes the fields, not the controls, so the commit event has to come first. The export unit is
// not saved, as it follows the document.
void zolAutocadFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  IniFile ini(path);
  const char* s = OptionsSection();
  if (pageForImport_) {
    ini.SetINT32(s, "CreateLayers", CreateLayers);
    ini.SetINT32(s, "KeepEmptyLayers", KeepEmptyLayers);
    ini.SetINT32(s, "DisplayAllLayers", DisplayAllLayers);
    ini.SetUINT32(s, "Units", static_cast<std::uint32_t>(Units));
  } else {
    ini.SetINT32(s, "ExportVersion", ExportVersion);
  }
}

void zolAutocadFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return;
  IniFile ini(path, false);
  const char* s = OptionsSection();
  if (pageForImport_) {
    // Any stored value other than 0 counts as on and is held as 1.
    CreateLayers = ini.GetINT32(s, "CreateLayers", std::int16_t{1}) ? 1 : 0;
    KeepEmptyLayers = ini.GetINT32(s, "KeepEmptyLayers", std::int16_t{0}) ? 1 : 0;
    DisplayAllLayers = ini.GetINT32(s, "DisplayAllLayers", std::int16_t{1}) ? 1 : 0;
    const std::uint32_t units = ini.GetUINT32(s, "Units", 0u);
    // Compared unsigned, so a negative number written through the cast in SaveOptions reads as a
    // huge value and becomes 0, just as 6 does.
    Units = static_cast<std::int16_t>(units <= static_cast<std::uint32_t>(kLastImportUnitEntry) ? units : 0);
  } else {
    const std::int16_t version = ini.GetINT32(s, "ExportVersion", std::int16_t{0});
    // Entries 0 to 8 pass; anything else would index past kVersionTexts and becomes 0, R12.
    ExportVersion = version >= 0 && version < static_cast<std::int16_t>(std::size(kVersionTexts)) ? version
                                                                                                 : std::int16_t{0};
  }
}

zolDXFFilterC::zolDXFFilterC() = default;

zolDXFFilterC::zolDXFFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolAutocadFilterC(page, kFileTypeDxf, description, "dxf", 1, 1, 1, lowerLayout) {}

// The type id kFileTypeDwg makes IsDwg() true, which selects the DWG texts on the pages and the
// DXF offer in Export.
zolDWGFilterC::zolDWGFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolAutocadFilterC(page, kFileTypeDwg, description, "dwg", 1, 1, 0, lowerLayout) {}
