#pragma once
// File services of the application shell.

// True when the path names an existing regular file; the flag receives
// whether the file is read-only (no write permission for its owner).
bool IsRegularFile(const char* path, bool* readOnly = nullptr);

// Makes the file read-only (flag 1) or writable for its owner (flag 0);
// answers 1 only when the attribute changed.
short SetFileReadOnly(const char* path, short flag);

// Location codes of a folder; both are 0 on this platform.
bool ResolveFileFolder(const char* folder, short* volumeCode, long* folderCode);
