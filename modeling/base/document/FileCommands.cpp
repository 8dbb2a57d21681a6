#include "base/document/FileCommands.h"
#include "base/document/FileSaveDispatcher.h"

#include <cstdio>
#include <string>

#include "base/document/CatalogParts.h"
#include "base/document/FileDialog.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileExchangeTypes.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/NativeFileKinds.h"
#include "base/document/PartScript.h"
#include "base/FileSpec.h"
#include "base/FileTypes.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/PathNames.h"
#include "cad_entities/core/EntList.h"
#include "drafting/PictClass.h"
#include "files/tarvexread/OldFormatFile.h"
#include "undo/UndoManager.h"

namespace {

constexpr short kOldProductType = 16;
constexpr short kSurfaceGridType = 44;
constexpr short kModeImport = 102;
constexpr short kModeHandOver = 103;
constexpr short kPartScriptType = 60;
constexpr std::uint32_t kTextPartScriptUnreadable = 4114;
constexpr std::uint32_t kTextPartScriptNotOnePart = 4115;

FileReportFn gReport = nullptr;

bool Unavailable(const char* text) {
  Log::Warning(text);
  FILE_Report(text);
  return false;
}

// The type a file opens as: a surface grid by its extension, a picture
// for an image format's name, else a model in the form its name gives.
short OpenType(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const short byExtension = dot == std::string::npos ? 0 : FILE_FindFileTypeByExtension(name.c_str() + dot + 1);
  if (byExtension == kSurfaceGridType) return kSurfaceGridType;
  // An exchange file named by path (command line, dropped, recent) opens
  // through its reader.
  if (byExtension > 0 && FILE_TypeReader(byExtension)) return byExtension;
  if (ImageFormatFromFileName(name.c_str()) >= 0) return kOpenedPictureType;
  return FILE_NativeTypeForName(kNativeBinary, name);
}

// An older-product file opens through its reader (type 16) whatever its
// name; one too new says so before a window is opened for it.
void OpenByKind(FileSpec& spec, short mode) {
  std::int16_t status = 0;
  if (tarvex::IsOldProductFile(spec, &status)) {
    FILE_OpenFile(spec, kOldProductType, mode);
    return;
  }
  if (status == tarvex::OldFileStatus::kTooNew) {
    Log::Info("An older-product file too new to read: " + spec.Name());
    char path[FileSpec::kTextSize * 2 + 2] = {};
    if (spec.GetFullPath(path, sizeof path) && tarvex::CheckOldProductFile(path)) Unavailable(kNothingRead);
    return;
  }
  FILE_OpenFile(spec, OpenType(spec.Name()), mode);
}

}  // namespace

void FILE_SetReportHandler(FileReportFn handler) { gReport = handler; }

void FILE_Report(const char* text) {
  if (gReport)
    gReport(text);
  else
    std::fprintf(stderr, "%s\n", text);
}

void FILE_OpenNamedFile(const char* folder, const char* name, short importFlag) {
  if (!folder || !name || !*folder || !*name) return;
  FileSpec spec(folder, name);
  if (spec.Name().empty() || !spec.Exists()) return;
  // A file handed over by name is the document's own file.
  if (!importFlag) spec.Untitled = 0;
  AutoSaveSuspension suspension;
  OpenByKind(spec, importFlag ? kModeImport : kModeHandOver);
}

void FILE_OpenCommand(short mode) {
  AutoSaveSuspension suspension;
  FileSpec spec;
  if (!FileDialog::Open(spec, kNativeBinary)) return;
  const FileDocumentHooks& hooks = FILE_DocumentHooks();
  if (mode != kModeImport && hooks.showOpenDocument && hooks.showOpenDocument(spec)) return;
  OpenByKind(spec, mode);
}

namespace {

FilterDialogCommands& FilterDialogs() {
  static FilterDialogCommands commands;
  return commands;
}

}  // namespace

void FILE_SetFilterDialogCommands(const FilterDialogCommands& commands) { FilterDialogs() = commands; }

bool FILE_ImportCommand() {
  if (!FilterDialogs().runImport) return Unavailable(kNoImportDialog);
  return FilterDialogs().runImport();
}

bool FILE_ExportCommand() {
  if (!FilterDialogs().runExport) return Unavailable(kNoExportDialog);
  return FilterDialogs().runExport();
}
bool FILE_ConvertFilesCommand() {
  if (!FilterDialogs().runConvert) return Unavailable(kNoConvertDialog);
  return FilterDialogs().runConvert();
}
short FILE_Command103() { return 0; }

std::string FILE_PathInFolderOf(const FileSpec& file, const std::string& name) { return file.Folder() + name; }

std::string FILE_NameWithoutExtension(const FileSpec& file, std::size_t limit) {
  std::string name = file.Name();
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  if (name.size() > limit) name.erase(limit);
  return name;
}

std::string FILE_FolderOfPath(const std::string& path) { return FolderOfPath(path); }

namespace {

// The script's name up to the first ".c3d" in any of the letter cases the
// catalog writes.
std::string PartName(std::string name) {
  for (const char* extension : {".c3d", ".C3d", ".c3D", ".C3D"})
    if (const std::size_t at = name.find(extension); at != std::string::npos) name.erase(at);
  return name;
}

short RefusePart(std::uint32_t text, const std::string& detail) {
  Log::Warning("Part script: " + LanguageText(text) + (detail.empty() ? "" : " (" + detail + ")"));
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(kTextInsertPart).c_str());
  PartScript_Reset();
  return 0;
}

}  // namespace

short FILE_InsertPartScript() {
  AutoSaveSuspension suspension;
  FileSpec spec;
  if (!FileDialog::Open(spec, kPartScriptType)) return 0;
  if (!gEntList || !gUndo) {
    Log::Warning("A part can only be inserted into an open document.");
    return 0;
  }
  char path[FileSpec::kTextSize * 2 + 2] = {};
  if (!spec.GetFullPath(path, sizeof path)) return RefusePart(kTextPartScriptUnreadable, "path too long");
  PartScript_Reset();
  std::string reason;
  if (!PartScript_Read(path, &reason)) return RefusePart(kTextPartScriptUnreadable, reason);
  std::unique_ptr<EntData> part = PartScript_Finish(PartName(spec.Name()), true);
  if (!part) return RefusePart(kTextPartScriptNotOnePart, "");

  return PlaceNewPart(std::move(part)) ? 1 : 0;
}
