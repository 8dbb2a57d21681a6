#pragma once
// File and folder operations of the system, as the rest of the program uses them.
#include <string>

// Non-zero when the path names an existing regular file (symbolic links
// followed); readOnly receives whether the file may not be written.
bool IsRegularFile(const std::string& path, bool* readOnly = nullptr);
// The read-only mark of the regular file folder + name; false when it is no
// regular file.
bool IsFileReadOnly(const std::string& folder, const std::string& name);

// Copies source onto target (an existing target is overwritten); true when
// the copy succeeded and the target is then a regular file. With
// clearReadOnly the copy is made writable for its owner.
bool CopyFileVerified(const std::string& source, const std::string& target, bool clearReadOnly);

// Renames the file without ever replacing what the new name holds: false
// when the new name exists (or either name is empty), the old file kept.
bool RenameFileNoReplace(const std::string& oldPath, const std::string& newPath);

// Without force: true at once when the folder exists. Otherwise the result of
// creating the folder; its parent must exist.
bool CreateFolder(const std::string& path, bool force);

// Makes the folder and any missing parents, and leaves it to its owner alone
// (mode 0700); false when either step fails.
bool CreateOwnerOnlyFolder(const std::string& path);

// Deletes the folder with everything in it; false for an empty path.
bool DeleteFolderTree(const std::string& folder);

// True when the path names a folder that could be made the current folder.
bool SetCurrentFolderChecked(const std::string& path);

// Makes the file read-only (flag 1: every write bit off) or writable again
// (flag 0: the write bits the read-only marking took away, or the owner's);
// answers 1 only when the attribute changed. Files of other users are left.
short SetFileReadOnly(const std::string& path, short flag);

// Location codes of a folder; both are 0 on this platform.
bool ResolveFileFolder(const std::string& folder, short* volumeCode, long* folderCode);

// Appends the file's stamp: its last write time in local time as
// "%d%02d%02d%02d%02d%02d" (year, month, day, hour, minute, second), each
// date with the daylight-saving offset in effect at that date. False when
// the path is longer than 260 characters or the file cannot be read.
bool GetFileTimeStamp(const std::string& path, std::string& text);
// The stamp of a moment, as GetFileTimeStamp writes it.
std::string FileStampOf(long long secondsSinceEpoch);
