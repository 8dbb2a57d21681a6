#include "base/document/FileCommands.h"

#include <cstdio>
#include <string>

#include "base/document/FileDialog.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/FileSpec.h"
#include "base/Log.h"

namespace {

constexpr short kNativeBinary = 1;
constexpr short kOldProductType = 16;
constexpr short kModeImport = 102;
constexpr short kModeHandOver = 103;
constexpr std::uint32_t kOldProductMagic = 0x00ABCDE0;
constexpr std::uint32_t kOldProductLastVersion = 7;

FileReportFn gReport = nullptr;

bool Unavailable(const char* text) {
  Log::Warning(text);
  FILE_Report(text);
  return false;
}

std::uint32_t BigEndianWord(const unsigned char* b) {
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

// The older product's files have no reader yet: they are refused before a
// window is opened for them.
void OpenByKind(FileSpec& spec, short mode) {
  if (IsOldProductFile(spec)) {
    Unavailable(kNothingRead);
    return;
  }
  FILE_OpenFile(spec, kNativeBinary, mode);
}

}  // namespace

void FILE_SetReportHandler(FileReportFn handler) { gReport = handler; }

void FILE_Report(const char* text) {
  if (gReport)
    gReport(text);
  else
    std::fprintf(stderr, "%s\n", text);
}

bool IsOldProductFile(const FileSpec& spec) {
  char path[FileSpec::kTextSize * 2 + 2] = {};
  if (!spec.GetFullPath(path, sizeof path)) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  unsigned char bytes[8] = {};
  const bool complete = std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes;
  std::fclose(file);
  return complete && (BigEndianWord(bytes) & ~0xFu) == kOldProductMagic &&
         BigEndianWord(bytes + 4) <= kOldProductLastVersion;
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
  OpenByKind(spec, mode);
}

bool FILE_ImportCommand() { return Unavailable(kNoImportDialog); }
bool FILE_ExportCommand() { return Unavailable(kNoExportDialog); }
bool FILE_ConvertFilesCommand() { return Unavailable(kNoConvertDialog); }
bool FILE_InsertPartScript() { return Unavailable(kNoPartScripts); }
short FILE_Command103() { return 0; }
