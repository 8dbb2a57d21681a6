#include "files/stream/ModelBinCodec.h"

#include <cstring>

#include "files/stream/ModelOpenStreams.h"
#include "files/stream/ModelStreamBytes.h"

namespace {

constexpr int kLargestValue = 8;

short WriteBigEndian(ModelStream* stream, std::uint64_t bits, int size) {
  if (!stream) return 0;
  unsigned char bytes[kLargestValue];
  for (int i = size - 1; i >= 0; --i, bits >>= 8) bytes[i] = static_cast<unsigned char>(bits & 0xFF);
  const bool put = ModelPutBytes(stream, bytes, static_cast<std::size_t>(size));
  return put && !ferror_unlocked(stream) ? 1 : 0;
}

// Bytes missing at the end of the stream read as 0.
std::uint64_t ReadBigEndian(ModelStream* stream, int size) {
  std::uint64_t bits = 0;
  if (!stream) return bits;
  unsigned char bytes[kLargestValue] = {};
  ModelTakeBytes(stream, bytes, static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) bits = (bits << 8) | bytes[i];
  return bits;
}

}  // namespace

bool HostIsLittleEndian() {
  static const bool little = [] {
    const std::uint32_t word = 0x01020304;
    unsigned char first = 0;
    std::memcpy(&first, &word, 1);
    return first != 1;
  }();
  return little;
}

void ModelBinClose(ModelStream* stream) {
  if (stream) ModelStreamClose(stream);
}

short ModelBinWriteChar(ModelStream* stream, std::int8_t value) {
  return WriteBigEndian(stream, static_cast<std::uint8_t>(value), 1);
}
short ModelBinWriteShort(ModelStream* stream, std::int16_t value) {
  return WriteBigEndian(stream, static_cast<std::uint16_t>(value), 2);
}
short ModelBinWriteInt(ModelStream* stream, std::int32_t value) {
  return WriteBigEndian(stream, static_cast<std::uint32_t>(value), 4);
}
short ModelBinWriteULong(ModelStream* stream, std::uint32_t value) { return WriteBigEndian(stream, value, 4); }
short ModelBinWriteLong(ModelStream* stream, std::int32_t value) {
  return WriteBigEndian(stream, static_cast<std::uint32_t>(value), 4);
}

// The integer holding a floating-point value's bits has the host's byte
// order, so writing it most significant byte first gives the big-endian
// IEEE pattern (sign and exponent word first) on any host.
short ModelBinWriteFloat(ModelStream* stream, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return WriteBigEndian(stream, bits, 4);
}
short ModelBinWriteDouble(ModelStream* stream, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return WriteBigEndian(stream, bits, 8);
}

std::int8_t ModelBinReadChar(ModelStream* stream) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(ReadBigEndian(stream, 1)));
}
std::int16_t ModelBinReadShort(ModelStream* stream) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(ReadBigEndian(stream, 2)));
}
std::int32_t ModelBinReadInt(ModelStream* stream) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadBigEndian(stream, 4)));
}
std::uint32_t ModelBinReadULong(ModelStream* stream) { return static_cast<std::uint32_t>(ReadBigEndian(stream, 4)); }
std::int32_t ModelBinReadLong(ModelStream* stream) { return ModelBinReadInt(stream); }

float ModelBinReadFloat(ModelStream* stream) {
  const auto bits = static_cast<std::uint32_t>(ReadBigEndian(stream, 4));
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
double ModelBinReadDouble(ModelStream* stream) {
  const std::uint64_t bits = ReadBigEndian(stream, 8);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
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
  return static_cast<int>(count);
}
