/*
 * Frames a curve record by its length field: the first call works out where the record ends, the
 * caller reads the items, and the second call checks them and moves the stream there.
 */
#include "cad_entities/curves/CurveRecordFrame.h"

#include <cstdio>

#include "cad_entities/core/EntData.h"
#include "files/stream/ModelLength.h"

bool ReadCurveRecordStart(ModelStream* stream, short mode, long* end) {
  const long start = std::ftell(stream);
  // The length counts from the start of the field itself: a record at 100 with length 40 ends at
  // 140, and after a 4-byte field 36 bytes must remain.
  const long length = ModelReadLength(stream, mode);
  if (start < 0 || length <= 0 || length - (std::ftell(stream) - start) > ModelBytesLeft(stream)) return false;
  *end = start + length;
  return true;
}

short FinishCurveRecord(ModelStream* stream, short mode, long end) {
  if (ModelReadPastEnd(stream, mode) || std::ftell(stream) > end) return kEntLoadFailed;
  return std::fseek(stream, end, SEEK_SET) == 0 ? kEntKeep : kEntLoadFailed;
}
