// Fuzz target of journal files: any bytes read as a journal come apart into
// bounded lines, each an event that writes and reads back the same, a
// command with at most 20 fields of at most 79 characters, or skipped; never
// reading past the input or holding more than one bounded line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/JournalLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  if (!file) return 0;
  std::string line;
  for (JournalRead read; (read = ReadJournalLine(file, line)) != JournalRead::End;) {
    if (line.size() > kJournalMaxLine) std::abort();
    const JournalLine parsed = ParseJournalLine(line);
    if (parsed.kind == JournalLine::Kind::Event) {
      std::string again = FormatJournalEvent(parsed.record);
      again.pop_back();
      const JournalLine reread = ParseJournalLine(again);
      if (reread.kind != JournalLine::Kind::Event || !(reread.record == parsed.record)) std::abort();
    }
    if (parsed.kind == JournalLine::Kind::Command) {
      if (parsed.fields.empty() || parsed.fields.size() > kJournalMaxFields) std::abort();
      for (const std::string& field : parsed.fields)
        if (field.size() > kJournalMaxField) std::abort();
    }
  }
  std::fclose(file);
  return 0;
}
