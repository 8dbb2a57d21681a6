#pragma once
// The ".lng" file: every integer 32 bits, most significant byte first.
#include <cstdint>
#include <cstdio>
#include <string>

constexpr uint32_t kLanguageFileVersion = 1;

inline uint32_t ReadBigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

inline bool WriteBigEndian32(std::FILE* file, uint32_t value) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                  static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
  return std::fwrite(bytes, 1, 4, file) == 4;
}
