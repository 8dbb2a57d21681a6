#include "base/FileCommands.h"

#include <cstdio>
#include <string>

#include "base/FileSpec.h"
#include "base/Log.h"

namespace {

FileReportFn gReport = nullptr;

bool Unavailable(const char* text, const std::string& what = {}) {
  Log::Warning(what.empty() ? std::string(text) : std::string(text) + " (" + what + ")");
  FILE_Report(text);
  return false;
}

}  // namespace

void FILE_SetReportHandler(FileReportFn handler) { gReport = handler; }

void FILE_Report(const char* text) {
  if (gReport)
    gReport(text);
  else
    std::fprintf(stderr, "%s\n", text);
}

bool FILE_OpenPath(const char* folder, const char* name, bool) {
  if (!folder || !name || !*folder || !*name) return false;
  return Unavailable(kNothingRead, std::string(folder) + name);
}

bool FILE_OpenFile(const FileSpec& spec, short, short) {
  return Unavailable(kNothingRead, spec.GetFullPath() ? spec.GetFullPath() : "");
}

bool FILE_OpenCommand(short) { return Unavailable(kNothingRead); }
bool FILE_SaveCommand(short, short) { return Unavailable(kNothingWritten); }
bool FILE_RevertCommand(FileSpec spec) { return FILE_OpenFile(spec, 1, 102); }
bool FILE_ImportCommand() { return Unavailable(kNothingRead); }
bool FILE_ExportCommand() { return Unavailable(kNothingWritten); }
bool FILE_ConvertFilesCommand() { return Unavailable(kNothingRead); }
bool FILE_InsertPartScript() { return Unavailable(kNothingRead); }
short FILE_Command103() { return 0; }
