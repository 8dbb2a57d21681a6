#pragma once
// Test helper: a temporary stream for one class record, and the marker line
// a test writes after the record to check that a reader stops right before
// what follows it.
#include <cstdio>
#include <cstring>
#include <memory>

namespace zoltest {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

inline FilePtr TempStream() { return FilePtr(std::tmpfile()); }

inline void WriteMarker(std::FILE* f) { std::fputs("AFTER\n", f); }

inline bool AtMarker(std::FILE* f) {
  char line[16] = {};
  return std::fgets(line, sizeof line, f) && std::strncmp(line, "AFTER", 5) == 0;
}

}  // namespace zoltest
