/*
 * Bounds a record by the length at its head, so that a reader can notice an overrun and step over
 * whatever it left unread.
 */
#include "files/stream/ModelRecordSpan.h"

#include <cstdio>

#include "files/stream/ModelLength.h"

ModelRecordSpan::ModelRecordSpan(ModelStream* stream, short kind) : stream_(stream) {
  if (!stream) return;
  // Position and bytes left are taken before the length is read, because the length counts its own
  // field: start 100 and length 40 end at 140.
  const long start = std::ftell(stream);
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, kind);
  end_ = start + length;
  fits_ = start >= 0 && length > 0 && length <= available;
}

bool ModelRecordSpan::Overran(short kind) const {
  return !stream_ || ModelReadPastEnd(stream_, kind) || std::ftell(stream_) > end_;
}

void ModelRecordSpan::SkipToEnd() const {
  if (fits_ && std::ftell(stream_) != end_) std::fseek(stream_, end_, SEEK_SET);
}
