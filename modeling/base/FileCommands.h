#pragma once
// The file manager's commands as the menus and the shell call them. Reading
// and writing model files is not available yet: every command that would read
// or write says so to the user and answers failure.
#include <cstdint>

class FileSpec;

// How the commands speak to the user; the application installs a message box,
// otherwise the text goes to standard error.
using FileReportFn = void (*)(const char* text);
void FILE_SetReportHandler(FileReportFn handler);
void FILE_Report(const char* text);

// Opens folder + name as a new document (intoCurrent false) or into the
// current one. Nothing happens for a missing or empty argument.
bool FILE_OpenPath(const char* folder, const char* name, bool intoCurrent);
bool FILE_OpenFile(const FileSpec& spec, short kind, short mode);
bool FILE_OpenCommand(short kind);
bool FILE_SaveCommand(short which, short kind);
bool FILE_RevertCommand(FileSpec spec);
bool FILE_ImportCommand();
bool FILE_ExportCommand();
bool FILE_ConvertFilesCommand();
bool FILE_InsertPartScript();
short FILE_Command103();

inline constexpr const char* kNothingRead = "No model file reader is available yet: nothing was read.";
inline constexpr const char* kNothingWritten = "No model file writer is available yet: nothing was written.";
