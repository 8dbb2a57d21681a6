/*
 * Passes blocks of bytes to and from the stream unchanged, and finds the host's byte order once
 * from a word in memory.
 */
#include "files/stream/ModelBinCodec.h"

#include <cstring>

#include "files/stream/ModelOpenStreams.h"
#include "files/stream/ModelStreamBytes.h"

bool HostIsLittleEndian() {
  static const bool little = [] {
    const std::uint32_t word = 0x01020304;
    unsigned char first = 0;
    std::memcpy(&first, &word, 1);
    // A big-endian host stores the 1 of 0x01020304 first, a little-endian host the 4.
    return first != 1;
  }();
  return little;
}

void ModelBinClose(ModelStream* stream) {
  if (stream) ModelStreamClose(stream);
}

int ModelBinWriteBytes(ModelStream* stream, const void* data, int length) {
  if (!stream || !data || length <= 0) return 0;
  return ModelPutBytes(stream, data, static_cast<size_t>(length)) ? length : 0;
}

int ModelBinReadBytes(ModelStream* stream, void* buffer, int length) {
  if (!stream || !buffer) return 0;
  if (length <= 0) return 0;
  const size_t count = ModelTakeBytes(stream, buffer, static_cast<size_t>(length));
  if (count == 0) return -1;
  // A block cut short answers the smaller count, so callers compare it with length.
  return static_cast<int>(count);
}
