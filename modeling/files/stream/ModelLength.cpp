#include "files/stream/ModelLength.h"

#include <cstdio>

#include "files/stream/ModelTextCodec.h"

namespace {

constexpr int kTextFieldWidth = 12;

char TextSeparator() { return ModelTextSectionLevel() > 0 ? ' ' : '\n'; }

}  // namespace

long ModelWriteLengthBegin(ModelStream* stream, short kind) {
  if (!stream) return -1;
  const long position = std::ftell(stream);
  if (position < 0) return -1;
  if (ModelStreamIsText(kind)) {
    if (std::fprintf(stream, "%*s%c", kTextFieldWidth, "", TextSeparator()) < 0) return -1;
  } else if (ModelStreamIsBinary(kind)) {
    if (!ModelWriteLong(stream, kind, 0)) return -1;
  } else {
    return -1;
  }
  return position;
}

short ModelWriteLengthEnd(ModelStream* stream, short kind, long position) {
  if (!stream || position < 0) return 0;
  const long end = std::ftell(stream);
  if (end < position) return 0;
  const long length = end - position;
  if (std::fseek(stream, position, SEEK_SET) != 0) return 0;
  short ok = 0;
  if (ModelStreamIsText(kind))
    ok = std::fprintf(stream, "%11ld ", length) == kTextFieldWidth ? 1 : 0;
  else if (ModelStreamIsBinary(kind))
    ok = ModelWriteLong(stream, kind, static_cast<std::int32_t>(length));
  if (std::fseek(stream, end, SEEK_SET) != 0) return 0;
  return ok;
}

long ModelReadLength(ModelStream* stream, short kind) { return ModelReadLong(stream, kind); }
