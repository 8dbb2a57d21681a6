#pragma once
// The record loop of the older format: one framed record (packed class
// index, packed length, body) at a time, dispatched to the reader of its
// record code or skipped by its length, the file position always put on
// the record's end.
#include <cstdint>

namespace tarvex {

struct OldFormatStream;

// Records inside records (groups, volumes, inline styles) nest no deeper.
constexpr int kMostRecordNesting = 64;

// Runs a record kind's steps (construct, exchange, convert, free) for the
// record whose body the stream is at. Record kinds register theirs.
using RecordReader = void (*)(std::int16_t code, OldFormatStream& stream);
void RegisterRecordReader(std::int16_t code, RecordReader reader);
void ClearRecordReaders();

// The body length of a raw length field: bit 20 marks an index into the
// block-length table (beyond it: the value's low 16 bits). -1 for a
// negative field.
std::int64_t ResolveRecordLength(const OldFormatStream& stream, std::int32_t value);

// The code of the record read (0 when skipped); on a framing error (a
// failed or negative header, a negative length, an end past the file,
// nesting past 64 levels) status becomes -1 and the answer is 0. Status is
// never set on success.
std::int16_t ReadNextRecord(OldFormatStream& stream, std::int16_t& status);

// Runs the reader of a dispatched code; nothing for the others. Always 0.
int DispatchRecord(std::int16_t code, OldFormatStream& stream);

// How the loop refreshes the memory figures of the status area (every 101
// records); the shell installs it.
struct RecordLoopHooks {
  void (*showMemoryStatus)() = nullptr;
};
void SetRecordLoopHooks(const RecordLoopHooks& hooks);

}  // namespace tarvex
