/*
 * Tells whether a stream is still readable and whether a stored count can be true, judged by the
 * bytes left after the current position.
 */
#include "cad_entities/core/LayerStreamChecks.h"

#include <cstdio>

bool StreamIsSound(ModelStream* stream, short kind) {
  if (!stream || std::ferror(stream)) return false;
  return ModelStreamIsText(kind) || !std::feof(stream);
}

bool StreamCanHold(ModelStream* stream, std::int32_t count, long minBytes) {
  if (!stream || count < 0) return false;
  if (count == 0) return true;
  const long here = std::ftell(stream);
  if (here < 0 || std::fseek(stream, 0, SEEK_END) != 0) return false;
  const long end = std::ftell(stream);
  std::fseek(stream, here, SEEK_SET);
  // With 100 bytes left and 8 per record, 12 pass and 13 do not.
  return end >= here && static_cast<long>(count) <= (end - here) / minBytes;
}
