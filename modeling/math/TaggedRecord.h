#pragma once
// The tagged form of a stored value: its plain record inside a named section.
#include "files/stream/ModelStream.h"

template <typename T>
short WriteTaggedRecord(const T& value, ModelStream* stream, short kind, const char* tag) {
  if (!stream) return 0;
  ModelWriteSectionBegin(stream, kind, tag);
  value.Write(stream, kind);
  ModelWriteSectionEnd(stream, kind);
  return 1;
}

template <typename T>
short ReadTaggedRecord(T& value, ModelStream* stream, short kind) {
  if (!stream) return 0;
  ModelReadSectionBegin(stream, kind);
  value.Read(stream, kind);
  ModelReadSectionEnd(stream, kind);
  return 1;
}
