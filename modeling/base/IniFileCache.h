#pragma once
// The process-wide cache of parsed INI files behind IniFile handles: one
// record per file, shared by every handle that names the same file.

#include <memory>
#include <string>
#include <vector>

#include "base/IniDocument.h"

class IniFileData {
 public:
  explicit IniFileData(std::string fileName);
  // Writes the document back to its file when it was changed.
  ~IniFileData();
  IniFileData(const IniFileData&) = delete;
  IniFileData& operator=(const IniFileData&) = delete;

  Ini::Document doc;
  std::string m_fn;
  int refCount = 1;
  bool isDirty = false;
  // Set when reading stopped at a syntax error: the document then lacks the
  // rest of the file and must not replace it on disk.
  bool readIncomplete = false;
  // The lines that are not blank from the one reading stopped at on.
  int linesNotRead = 0;
  // The file's last line has no line end.
  bool lastLineUnended = false;
};

namespace IniFileCache {

// The cached record of the file (compared with PathsEqual) with one more
// handle on it, or a new record read from the file.
IniFileData* Acquire(const std::string& fileName);

// Drops one handle; the last release of a changed record writes the file and
// forgets the record, so that the next handle reads the file again.
void Release(IniFileData* data);

// Forgets the unchanged record of the file when no handle holds it, so that
// the next handle reads the file again: for readers of many files that are
// read once (libraries of small files), whose records would otherwise stay.
void Forget(const std::string& fileName);

}  // namespace IniFileCache
