#pragma once
// The command line: files to open (at most 20) and the whole-argument
// switches "-unittest", "HIDE" and "SAVETOIGESAS".
#include <string>
#include <vector>

#include "plat/ipc.h"

struct OpenFileRecord {
  char folder[plat::kRecordFolderSize];
  char name[plat::kRecordNameSize];
};
static_assert(sizeof(OpenFileRecord) == plat::kOpenFileRecordSize);

constexpr int kMaxCommandLineFiles = 20;
constexpr int kCommandLineTokenSize = 260;

// The files named on the command line, until the start-up opens them.
extern std::vector<OpenFileRecord> gCmdLineFiles;

// The arguments after the program path.
void SetProcessArguments(std::vector<std::string> arguments);
const std::vector<std::string>& ProcessArguments();

// A switch counts only as a whole argument (any letter case), never inside a path.
bool IsHiddenMode();
bool IsBatchSaveMode();
// The only argument is exactly "-unittest".
bool IsUnitTestMode();
// The unit tests or the batch export: a process of its own that neither
// hands its work to a running instance nor takes files handed over, so
// that its exit code tells what it did.
bool IsBatchMode();

// The arguments other than the switches as one text, those holding a blank in
// double quotes.
std::string ArgumentText(const std::vector<std::string>& arguments);

void CollectCommandLineFiles(const char* text);
bool ParseCommandLineFile(const char*& cursor, OpenFileRecord& record);
// Splits a path into the record's folder and name parts and writes the full
// path back into path (at most 259 characters).
void ResolveFileRecord(char* path, OpenFileRecord& record);
bool IsPlainExistingFile(const char* path);
