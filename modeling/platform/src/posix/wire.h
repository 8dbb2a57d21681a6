#pragma once
// Framing of the hand-over channel: big-endian u32 kind, u32 length, payload.
#include <array>
#include <cstdint>
#include <string>

namespace plat::detail {

inline std::array<char, 8> FrameHeader(std::uint32_t kind, std::uint32_t length) {
  std::array<char, 8> h{};
  for (int i = 0; i < 4; ++i) {
    h[static_cast<std::size_t>(i)] = static_cast<char>((kind >> (24 - 8 * i)) & 0xFF);
    h[static_cast<std::size_t>(4 + i)] = static_cast<char>((length >> (24 - 8 * i)) & 0xFF);
  }
  return h;
}

inline std::uint32_t ReadBigEndian32(const char* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

}  // namespace plat::detail
