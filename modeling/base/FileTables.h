#pragma once
// The program's own files and folders, named by code: a FileID selects one of
// the configuration and data files, a FolderID one of the installed folders
// (-1 the program folder, -2 the Windows folder, which this system lacks).
// Folder texts end with '/'; a full path is a folder text followed by a name.
#include <string>

using FileID = short;
using FolderID = short;

constexpr FileID kLastFileID = 35;
constexpr FolderID kLastFolderID = 41;
constexpr FolderID kProgramFolderID = -1;
constexpr FolderID kWindowsFolderID = -2;
constexpr FolderID kEnvironFolderID = 2;

inline bool FILE_IsValidFolderID(FolderID folder) { return folder >= kWindowsFolderID && folder <= kLastFolderID; }

// The file's name; null for an invalid code (reported) and for 17, which names no file.
const char* FILE_GetIniFileName(FileID file);
std::string _QueryFolderSubPath(FolderID folder);
// The installed folder of the code; empty for an invalid code and for -2.
std::string _QueryAppFolderPath(FolderID folder);
const char* FILE_GetJournalDemosFolder();

bool FILE_IsLanguageFolder(FolderID folder);
bool FILE_IsDataFolder(FolderID folder);
bool FILE_IsUserFile(FileID file);
// Exact, case-sensitive comparison with the file table.
bool FILE_IsUserFileName(const std::string& name);
std::string FILE_DataSubFolder(const std::string& base, FolderID folder);

// The path of a file in a folder, computed once per pair and run.
std::string FILE_GetFilePath(FolderID folder, FileID file);
// The path of a name (or, when empty, the folder itself) in a folder; not cached.
std::string FILE_GetFolderPath(FolderID folder, const std::string& name);

// The file manager's folder-lookup flag, set while a dialog that reads its
// files is built; the previous value is answered.
short FILE_SetFolderLookupMode(short mode);
short FILE_GetFolderLookupMode();

// Empties the path cache of FILE_GetFilePath (tests; a run never needs it).
void FILE_ForgetCachedPaths();
