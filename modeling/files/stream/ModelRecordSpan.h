#pragma once
// The extent of a class record that starts with its length field (which
// counts itself): read at construction, checked against the stream, and
// left at its end whatever was read of it.
#include "files/stream/ModelStream.h"

class ModelRecordSpan {
 public:
  ModelRecordSpan(ModelStream* stream, short kind);

  // Whether the length is positive and the record lies within the stream.
  bool Fits() const { return fits_; }
  // The stream position just past the record.
  long End() const { return end_; }
  // Whether reading went past the record or the stream.
  bool Overran(short kind) const;
  // Moves to the end of a record that fits; nothing otherwise.
  void SkipToEnd() const;

 private:
  ModelStream* stream_;
  long end_ = 0;
  bool fits_ = false;
};
