#pragma once
// What the records that hold records (surfaces with trims, volumes, walls,
// hatches, clumps) share: reading a counted run of records, and setting
// the import's lists aside while their records are read.
#include <cstdint>

#include "files/tarvexread/ImportContext.h"

namespace tarvex {

struct OldFormatStream;
class TrimCollection;

// Reads count framed records; false on a framing error or the end of data.
bool ReadRecordRun(OldFormatStream& stream, std::int32_t count);
// An "i" count (at most what the bytes left can hold), then that many records.
bool ReadCountedRecords(OldFormatStream& stream);

// Saves the collecting lists, the discard mode, the body list and the
// volume's trim collection, clears the lists, and puts everything back at
// the end of its scope.
class CollectingScope {
 public:
  CollectingScope();
  ~CollectingScope();
  CollectingScope(const CollectingScope&) = delete;
  CollectingScope& operator=(const CollectingScope&) = delete;

  ImportContext& context;

 private:
  zolList* collectList_;
  zolList* surfaceList_;
  zolList* uniqueList_;
  zolList* bodyList_;
  std::int16_t discardMode_;
  TrimCollection* trims_;
};

}  // namespace tarvex
