/*
 * Reads and changes file attributes through stat and chmod, judging read-only by the owner's write
 * bit alone.
 */
#include "windows/SystemFiles.h"

#include <sys/stat.h>

bool IsRegularFile(const char* path, bool* readOnly) {
  struct stat info {};
  if (!path || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (readOnly) *readOnly = (info.st_mode & S_IWUSR) == 0;
  return true;
}

short SetFileReadOnly(const char* path, short flag) {
  struct stat info {};
  if (!path || stat(path, &info) != 0) return 0;
  const bool isReadOnly = (info.st_mode & S_IWUSR) == 0;
  if (isReadOnly == (flag != 0)) return 0;
  // Read-only clears all three write bits, writable sets just the owner's: 0664 becomes 0444, then
  // 0644.
  const mode_t mode = flag ? info.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : info.st_mode | S_IWUSR;
  return chmod(path, mode & 07777) == 0 ? 1 : 0;
}

bool ResolveFileFolder(const char*, short* volumeCode, long* folderCode) {
  if (volumeCode) *volumeCode = 0;
  if (folderCode) *folderCode = 0;
  return true;
}
