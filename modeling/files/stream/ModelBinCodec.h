#pragma once
// Binary form of the model stream: every value big-endian, floating-point
// values as their IEEE 754 bit patterns, whatever the host's byte order.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/stream/ModelStreamBytes.h"

using ModelStream = std::FILE;

bool HostIsLittleEndian();

void ModelBinClose(ModelStream* stream);

// Each value's bytes go through the stream's buffer (ModelStreamBytes.h);
// the values are defined here so that the typed calls of ModelStream.h
// compile to a copy into or out of that buffer.
// The low size bytes of bits, most significant first.
inline short ModelBinWriteBigEndian(ModelStream* stream, std::uint64_t bits, int size) {
  if (!stream) return 0;
  std::uint64_t ordered = bits << (64 - 8 * size);
  if constexpr (std::endian::native == std::endian::little) ordered = __builtin_bswap64(ordered);
  const bool put = ModelPutBytes(stream, &ordered, static_cast<std::size_t>(size));
  return put && !ferror_unlocked(stream) ? 1 : 0;
}

// Bytes missing at the end of the stream read as 0.
inline std::uint64_t ModelBinReadBigEndian(ModelStream* stream, int size) {
  if (!stream) return 0;
  std::uint64_t ordered = 0;
  ModelTakeBytes(stream, &ordered, static_cast<std::size_t>(size));
  if constexpr (std::endian::native == std::endian::little) ordered = __builtin_bswap64(ordered);
  return ordered >> (64 - 8 * size);
}

inline short ModelBinWriteChar(ModelStream* stream, std::int8_t value) {
  return ModelBinWriteBigEndian(stream, static_cast<std::uint8_t>(value), 1);
}
inline short ModelBinWriteShort(ModelStream* stream, std::int16_t value) {
  return ModelBinWriteBigEndian(stream, static_cast<std::uint16_t>(value), 2);
}
inline short ModelBinWriteInt(ModelStream* stream, std::int32_t value) {
  return ModelBinWriteBigEndian(stream, static_cast<std::uint32_t>(value), 4);
}
inline short ModelBinWriteULong(ModelStream* stream, std::uint32_t value) {
  return ModelBinWriteBigEndian(stream, value, 4);
}
inline short ModelBinWriteLong(ModelStream* stream, std::int32_t value) {
  return ModelBinWriteBigEndian(stream, static_cast<std::uint32_t>(value), 4);
}
// The integer holding a floating-point value's bits has the host's byte
// order, so writing it most significant byte first gives the big-endian
// IEEE pattern (sign and exponent word first) on any host.
inline short ModelBinWriteFloat(ModelStream* stream, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return ModelBinWriteBigEndian(stream, bits, 4);
}
inline short ModelBinWriteDouble(ModelStream* stream, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return ModelBinWriteBigEndian(stream, bits, 8);
}

inline std::int8_t ModelBinReadChar(ModelStream* stream) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(ModelBinReadBigEndian(stream, 1)));
}
inline std::int16_t ModelBinReadShort(ModelStream* stream) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(ModelBinReadBigEndian(stream, 2)));
}
inline std::int32_t ModelBinReadInt(ModelStream* stream) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ModelBinReadBigEndian(stream, 4)));
}
inline std::uint32_t ModelBinReadULong(ModelStream* stream) {
  return static_cast<std::uint32_t>(ModelBinReadBigEndian(stream, 4));
}
inline std::int32_t ModelBinReadLong(ModelStream* stream) { return ModelBinReadInt(stream); }
inline float ModelBinReadFloat(ModelStream* stream) {
  const auto bits = static_cast<std::uint32_t>(ModelBinReadBigEndian(stream, 4));
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
inline double ModelBinReadDouble(ModelStream* stream) {
  const std::uint64_t bits = ModelBinReadBigEndian(stream, 8);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Answers the count written.
int ModelBinWriteBytes(ModelStream* stream, const void* data, int length);
// Answers the count read, 0 for a length of 0 or less, -1 when nothing could
// be read at the end of the stream or after an error.
int ModelBinReadBytes(ModelStream* stream, void* buffer, int length);
