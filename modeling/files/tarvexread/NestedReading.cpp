#include "files/tarvexread/NestedReading.h"

#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldSurfaceRecord.h"
#include "files/tarvexread/RecordLoop.h"

namespace tarvex {
namespace {

// A framed record takes its two packed header fields at least.
constexpr std::int64_t kSmallestRecord = 2;

}  // namespace

bool ReadRecordRun(OldFormatStream& stream, std::int32_t count) {
  for (std::int32_t r = 0; r < count; ++r) {
    std::int16_t status = 0;
    ReadNextRecord(stream, status);
    if (status != 0 || stream.endOfData) return false;
  }
  return true;
}

bool ReadCountedRecords(OldFormatStream& stream) {
  std::int32_t count = 0;
  if (ExchangeFields(stream, "i", &count) < 0 || count < 0 || count > BytesLeft(stream) / kSmallestRecord) return false;
  return ReadRecordRun(stream, count);
}

CollectingScope::CollectingScope()
    : context(CurrentImport()),
      collectList_(context.collectList),
      surfaceList_(context.surfaceList),
      uniqueList_(context.uniqueList),
      bodyList_(context.bodyList),
      discardMode_(context.discardMode),
      trims_(VolumeTrims()) {
  context.collectList = context.surfaceList = context.uniqueList = nullptr;
}

CollectingScope::~CollectingScope() {
  context.collectList = collectList_;
  context.surfaceList = surfaceList_;
  context.uniqueList = uniqueList_;
  context.bodyList = bodyList_;
  context.discardMode = discardMode_;
  VolumeTrims() = trims_;
}

}  // namespace tarvex
