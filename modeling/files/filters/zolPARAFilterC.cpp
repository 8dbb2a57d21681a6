/*
 * Exports and imports Parasolid files by running a converter program between them and kernel SAT
 * text. Export writes part.sat into a private folder, converts it there and copies the result over
 * the target; Import copies the given file into such a folder, converts it to SAT and reads that
 * into the entity list. Each step must succeed before the next begins, and a failed conversion or
 * copy hands back a reason text. The options page sets FlavorExport and ExportFormat, which choose
 * the version code, the text flag and the extension.
 */
#include "files/filters/zolPARAFilterC.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "acis/KernelExport.h"
#include "acis/KernelImport.h"
#include "base/ChildProcess.h"
#include "base/FileReplace.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/ShellFolders.h"
#include "cad_entities/core/EntList.h"
#include "files/ExchangeReaders.h"
#include "files/FileSaveHelpers.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterPage.h"

namespace fs = std::filesystem;

namespace {

// Serves only to show and hide the box; the event handler does not look for it.
constexpr int kFormatBox = -2;
constexpr const char* kVersionNames[] = {"7.0", "7.1", "8.0", "9.0", "9.1", "10.0", "10.1", "11.0", "11.1", "12.0"};
// Runs parallel to kVersionNames, and VersionCode repeats the count of 10 as its limit, so all
// three change together.
constexpr const char* kVersionCodes[] = {"70", "71", "80", "90", "91", "100", "101", "110", "111", "120"};
// An index into kVersionCodes, not a version itself: 8 gives "111".
constexpr std::int32_t kImportVersion = 8;
constexpr auto kDefaultTimeout = std::chrono::minutes(5);

struct ConverterSetting {
  std::string path;
  std::chrono::milliseconds timeout = kDefaultTimeout;
};
// One setting shared by all filter objects, made on first use; UseConverter changes it for every
// later conversion.
ConverterSetting& Converter() {
  static ConverterSetting setting;
  return setting;
}

// A folder of the user's own (mode 0700) for one conversion, removed with
// everything in it at the end.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string pattern = (fs::path(GetTempFolder()) / "zolconvert-XXXXXX").string();
    // mkdtemp replaces the six X characters in the string itself, so pattern holds the real name
    // afterwards. On failure path_ stays empty, which is what Ok reports.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PrivateFolder() {
    // The error code form keeps a failed removal from throwing out of the destructor; the failure
    // is ignored.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  bool Ok() const { return !path_.empty(); }
  std::string File(const std::string& name) const { return (fs::path(path_) / name).string(); }

 private:
  std::string path_;
};

bool IsExecutable(const std::string& path) { return !path.empty() && ::access(path.c_str(), X_OK) == 0; }

// Runs the converter; false with the reason unless it exited with 0 and left
// a non-empty output file.
bool Convert(const std::string& input, const std::string& code, bool flag, const std::string& output,
             std::string& reason) {
  // The code goes as its own argument, without the blank that separates it
  // on a command line.
  const std::string version = code.substr(code.find_first_not_of(' ') == std::string::npos ? 0 : code.find_first_not_of(' '));
  // The converter is told the input but not where to write, for example "part.sat", "110", "1".
  // The caller must therefore pass as output the name the converter will use: the input's own with
  // the other extension.
  const ChildResult run = RunChildProcess(zolPARAFilterC::ConverterPath(), {input, version, flag ? "1" : "0"},
                                          Converter().timeout);
  // Only an exit with status 0 leaves the switch; every other outcome sets a reason and returns.
  switch (run.outcome) {
    case ChildOutcome::Exited:
      if (run.exitCode != 0) {
        reason = "The converter failed (exit status " + std::to_string(run.exitCode) + ").";
        return false;
      }
      break;
    case ChildOutcome::TimedOut: reason = "The converter did not finish in time and was stopped."; return false;
    case ChildOutcome::Cancelled: reason = "The conversion was cancelled."; return false;
    case ChildOutcome::NotStarted: reason = "The converter could not be started: " + run.error; return false;
    case ChildOutcome::Failed: reason = "The converter ended abnormally."; return false;
  }
  std::error_code ec;
  // An exit status of 0 is not enough, since an empty or absent result would otherwise go on to
  // replace the user's file or be imported.
  if (!fs::is_regular_file(output, ec) || fs::file_size(output, ec) == 0) {
    reason = "The converter wrote no output.";
    return false;
  }
  return true;
}

// Copies source over target through a complete new file.
bool ReplaceWith(const std::string& source, const std::string& target, std::string& reason) {
  FileReplacement replacement(target);
  if (!replacement.Ready()) {
    reason = replacement.Error();
    return false;
  }
  {
    // The inner block closes both streams before Commit, so the new file is complete on disk when
    // it takes the target's place.
    std::ifstream in(source, std::ios::binary);
    std::ofstream out(replacement.WritePath(), std::ios::binary | std::ios::trunc);
    // Inserting a buffer that yields no characters sets the stream's fail bit, so an empty source
    // would count as a failed copy; Convert has ruled that out before.
    out << in.rdbuf();
    // Forces buffered data out now, so that a full disk shows in the test below and not only when
    // the stream closes.
    out.flush();
    if (!in || !out) {
      replacement.Discard();
      reason = "The converted file could not be copied.";
      return false;
    }
  }
  if (!replacement.Commit()) {
    reason = replacement.Error();
    return false;
  }
  return true;
}

std::string WithExtension(std::string path, const char* extension) {
  // A dot counts only after the last slash: "/a.b/part" becomes "/a.b/part.x_t", while
  // "/a.b/part.sat" becomes "/a.b/part.x_t" by losing its old ending.
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
  return path + "." + extension;
}

}  // namespace

zolPARAFilterC::zolPARAFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description)
    : zolFileFilterC(page, kFileTypeParasolidText, description, "x_t", 1, 1, 0), lowerLayout_(lowerLayout) {}

std::string zolPARAFilterC::VersionCode(std::int32_t flavor) {
  // The code starts with a blank, which Convert strips again. Entry 0 gives " 70"; a value outside
  // the table, such as 12, gives " 110".
  return " " + std::string(flavor >= 0 && flavor < 10 ? kVersionCodes[flavor] : "110");
}

std::string zolPARAFilterC::ConverterPath() {
  if (!Converter().path.empty()) return Converter().path;
  return FILE_GetFolderPath(kProgramFolderID, "brisel");
}

void zolPARAFilterC::UseConverter(const std::string& path, std::chrono::milliseconds timeout) {
  Converter().path = path;
  // A time-out of zero or less selects the default of five minutes.
  Converter().timeout = timeout.count() > 0 ? timeout : std::chrono::milliseconds(kDefaultTimeout);
}

std::int16_t zolPARAFilterC::Export(FileSpec& file) {
  char target[FileSpec::kTextSize + 1] = {};
  if (!file.GetFullPath(target, sizeof target)) {
    ReportFilterFailure(file, "The file's path is too long.", false);
    return 0;
  }
  // Tested before any folder or SAT file is made, so a missing converter is reported as an
  // unavailable format and not as a failed start.
  if (!IsExecutable(ConverterPath())) {
    ReportFilterFailure(file, FormatUnavailableText("Parasolid"), false);
    return 0;
  }
  PrivateFolder folder;
  if (!folder.Ok()) {
    ReportFilterFailure(file, "No temporary folder could be made.", false);
    return 0;
  }
  const std::string sat = folder.File("part.sat");
  const std::int16_t set = modeFlag ? 3 : 4;
  KernelExportOptions options;
  options.filterMode = set;
  // The SAT version stays the same for every entry of the version list; the choice reaches only
  // the converter, through VersionCode.
  options.major = 6;
  options.minor = 0;
  options.entityCount = 0;
  bool written = false;
  if (std::FILE* out = std::fopen(sat.c_str(), "wb")) {
    written = ExportSatFile(out, options);
    // fclose stands first so that the file is closed even after a failed write, and its own result
    // counts because the last buffered data may fail only here.
    written = std::fclose(out) == 0 && written;
  }
  if (!written) {
    ReportFilterFailure(file, "The solids could not be written as kernel text.", false);
    return 0;
  }
  const char* extension = ExportFormat ? "x_t" : "x_b";
  const std::string converted = WithExtension(sat, extension);
  std::string reason;
  // The target's extension follows the format too: "bolt.x_t" exported as binary is written to
  // "bolt.x_b". ReplaceWith runs only after a good conversion, so a failed one leaves an existing
  // target alone.
  if (!Convert(sat, VersionCode(FlavorExport), ExportFormat != 0, converted, reason) ||
      !ReplaceWith(converted, WithExtension(target, extension), reason)) {
    ReportFilterFailure(file, reason, false);
    return 0;
  }
  return 1;
}

std::int16_t zolPARAFilterC::Import(FileSpec* given) {
  FileSpec file;
  if (!TakeImportFile(given, file, kFileTypeParasolidImport)) return 0;
  char source[FileSpec::kTextSize + 1] = {};
  const std::string path = file.GetFullPath(source, sizeof source) ? source : "";
  // Must outlive both steps: read leaves the converted SAT file in it and place reads it from
  // there.
  PrivateFolder folder;
  std::string satPath;
  FilterImportSteps steps;
  steps.read = [&](std::string& reason) {
    if (!IsExecutable(ConverterPath())) {
      reason = FormatUnavailableText("Parasolid");
      return false;
    }
    std::error_code ec;
    // Keeps the last three characters as the extension, so "gear.x_b" is copied to "part.x_b"; a
    // path of three characters or fewer, also the empty one of a failed GetFullPath, gets "x_t".
    const std::string copy = folder.File(std::string("part.") + (path.size() > 3 ? path.substr(path.size() - 3) : "x_t"));
    // Ok comes first because without a folder the copy's name would be relative and land in the
    // current directory.
    if (!folder.Ok() || !fs::copy_file(path, copy, ec)) {
      reason = "The file could not be read.";
      return false;
    }
    satPath = WithExtension(copy, "sat");
    return Convert(copy, VersionCode(kImportVersion), true, satPath, reason);
  };
  steps.place = [&]() {
    // Remembers the end of the list before the import, so that the loop below counts just the
    // elements added behind it.
    EntData* before = gEntList->LastEntity();
    FileSpec sat(satPath.c_str());
    if (!ImportSatFile(&sat, nullptr, true, nullptr)) return 0;
    int placed = 0;
    for (EntListElement* e = gEntList->NextAfter(before); e; e = e->Next()) ++placed;
    return placed;
  };
  return RunFilterImport(file, modeFlag != 0, steps);
}

void zolPARAFilterC::SetFormat(bool text) {
  // Sets the format but not typeId_, which follows when the page is committed.
  ExportFormat = text ? 1 : 0;
  textOutput_ = 0;
  if (page_) page_->TextOutputChanged();
}

std::int16_t zolPARAFilterC::CreateOptionsPage(bool forImport) {
  zolFileFilterC::CreateOptionsPage(forImport);
  if (forImport || !page_) return 0;
  const int d = lowerLayout_ ? 250 : 0;
  if (!built_) {
    page_->AddControl({kVersionBox, FilterControlKind::GroupBox, 157, 21 + d, 280, 70 + d, LanguageText(5612), {}});
    page_->AddControl({kVersionList, FilterControlKind::DropDownList, 165, 38 + d, 272, 200 + d, "",
                       std::vector<std::string>(std::begin(kVersionNames), std::end(kVersionNames))});
    page_->AddControl({kFormatBox, FilterControlKind::GroupBox, 157, 75 + d, 280, 125 + d, LanguageText(5111), {}});
    page_->AddControl({kAsciiRadio, FilterControlKind::RadioButton, 165, 90 + d, 278, 105 + d, "Ascii (.x_t)", {}});
    page_->AddControl({kBinaryRadio, FilterControlKind::RadioButton, 165, 107 + d, 278, 122 + d, "Binary (.x_b)", {}});
    built_ = true;
    LoadOptions();
  }
  for (int key : {kVersionBox, kVersionList, kFormatBox, kAsciiRadio, kBinaryRadio}) page_->ShowControl(key, true);
  page_->SelectItem(kVersionList, FlavorExport);
  page_->SetChecked(kAsciiRadio, ExportFormat == 1);
  page_->SetChecked(kBinaryRadio, ExportFormat != 1);
  // The value is unchanged here; the call clears textOutput_ and tells the page, which has to
  // happen at each opening.
  SetFormat(ExportFormat == 1);
  return 1;
}

bool zolPARAFilterC::HideOptionsPage() {
  if (page_ && built_)
    for (int key : {kVersionBox, kVersionList, kFormatBox, kAsciiRadio, kBinaryRadio}) page_->ShowControl(key, false);
  return true;
}

void zolPARAFilterC::HandleOptionsEvent(int key, int code) {
  if (!page_ || !built_ || pageForImport_) return;
  if ((key == kAsciiRadio || key == kBinaryRadio) && code == kFilterEventRadio) {
    // One radio button is enough to read, since the two exclude each other.
    SetFormat(page_->IsChecked(kAsciiRadio));
  } else if (key == kFilterCommitKey && code == kFilterEventCommit) {
    SetFormat(page_->IsChecked(kAsciiRadio));
    // A click on a radio button changes ExportFormat at once, but the file type waits for the
    // commit.
    typeId_ = ExportFormat ? kFileTypeParasolidText : kFileTypeParasolidBinary;
    const int chosen = page_->SelectedItem(kVersionList);
    if (chosen >= 0) FlavorExport = chosen;
  }
}

void zolPARAFilterC::SaveOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path);
  ini.SetUINT32(OptionsSection(), "FlavorExport", static_cast<std::uint32_t>(FlavorExport));
  ini.SetBool(OptionsSection(), "ExportFormat", ExportFormat != 0);
}

void zolPARAFilterC::LoadOptions() {
  const std::string path = SettingsFilePath();
  if (path.empty() || pageForImport_) return;
  IniFile ini(path, false);
  // Without a stored entry 8 is taken, which is "11.1". VersionCode deals with a stored number
  // outside the list.
  FlavorExport = static_cast<std::int32_t>(ini.GetUINT32(OptionsSection(), "FlavorExport", 8u));
  SetFormat(ini.GetBool(OptionsSection(), "ExportFormat", true));
}
