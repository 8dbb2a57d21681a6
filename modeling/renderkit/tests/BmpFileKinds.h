#pragma once
// BMP files of every info header kind, written byte by byte for the readers'
// tests, and the picture each holds.
#include <cstdint>
#include <string>
#include <vector>

namespace bmpkinds {

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

struct Kind {
  const char* name;
  std::uint32_t headerSize;  // 40, 52, 56, 108 or 124
  int bits;                  // 1, 4, 8 (a palette), 16, 24, 32
  std::uint32_t compression;
  bool topDown;
  std::uint32_t masks[4];  // red, green, blue, alpha; for bit fields
  int tolerance;           // of each channel, for masks narrower than 8 bits
};

constexpr int kWidth = 5, kHeight = 3;

// The picture of a kind, rows from the top: a gradient (two colours for one
// bit), translucent below the top row when the kind has an alpha mask.
inline std::vector<std::uint8_t> Picture(const Kind& kind) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool odd = (x + y) % 2 == 1;
      const std::uint8_t colour[4] = {
          static_cast<std::uint8_t>(kind.bits == 1 ? (odd ? 255 : 0) : x * 50),
          static_cast<std::uint8_t>(kind.bits == 1 ? 0 : y * 100),
          static_cast<std::uint8_t>(kind.bits == 1 ? (odd ? 0 : 255) : 200 - x * 40),
          static_cast<std::uint8_t>(kind.masks[3] && kind.compression == kBitFields ? 255 - y * 100 : 255)};
      rgba.insert(rgba.end(), colour, colour + 4);
    }
  return rgba;
}

inline void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::uint32_t UnderMask(std::uint8_t value, std::uint32_t mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  const std::uint32_t largest = mask >> shift;
  return ((value * largest + 127) / 255) << shift;
}

// The file of a kind: its picture in the kind's layout.
inline std::string File(const Kind& kind) {
  const std::vector<std::uint8_t> picture = Picture(kind);
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::vector<int> index;
  if (kind.bits <= 8)
    for (std::size_t p = 0; p < picture.size(); p += 4) {
      const std::uint32_t c = std::uint32_t{picture[p]} << 16 | std::uint32_t{picture[p + 1]} << 8 | picture[p + 2];
      std::size_t i = 0;
      while (i < palette.size() && palette[i] != c) ++i;
      if (i == palette.size()) palette.push_back(c);
      index.push_back(static_cast<int>(i));
    }
  const bool masksAfterHeader = kind.compression == kBitFields && kind.headerSize == 40;
  const bool runLength = kind.compression == kRle8 || kind.compression == kRle4;
  const std::uint32_t row = (kWidth * kind.bits + 31) / 32 * 4;
  const std::uint32_t pixelsAt =
      14 + kind.headerSize + (masksAfterHeader ? 12 : 0) + 4 * static_cast<std::uint32_t>(palette.size());
  std::string out = "BM";
  Put(out, pixelsAt + row * kHeight, 4);
  Put(out, 0, 4);
  Put(out, pixelsAt, 4);
  Put(out, kind.headerSize, 4);
  Put(out, kWidth, 4);
  Put(out, static_cast<std::uint32_t>(kind.topDown ? -kHeight : kHeight), 4);
  Put(out, 1, 2);
  Put(out, static_cast<std::uint32_t>(kind.bits), 2);
  Put(out, kind.compression, 4);
  Put(out, row * kHeight, 4);
  Put(out, 2835, 4);
  Put(out, 2835, 4);
  Put(out, static_cast<std::uint32_t>(palette.size()), 4);
  Put(out, 0, 4);
  if (kind.headerSize >= 52 || masksAfterHeader)
    for (int m = 0; m < 3; ++m) Put(out, kind.masks[m], 4);
  if (kind.headerSize >= 56) Put(out, kind.masks[3], 4);
  if (kind.headerSize >= 108) {
    out += "BGRs";  // the colour space: sRGB, then unused end points and gammas
    out.resize(14 + kind.headerSize, '\0');
  }
  if (kind.headerSize == 124) out[14 + 108] = 4;  // intent: pictures
  for (std::uint32_t c : palette) Put(out, c, 4);
  // Run lengths: each row its first pixel as a run of one, the rest as they
  // stand, then the end of the row; the last row ends the picture.
  for (int stored = 0; runLength && stored < kHeight; ++stored) {
    const int y = kHeight - 1 - stored;
    const auto at = [&](int x) { return static_cast<std::uint32_t>(index[static_cast<std::size_t>(y * kWidth + x)]); };
    const bool nibbles = kind.compression == kRle4;
    std::string line;
    line += '\x01';
    line += static_cast<char>(nibbles ? at(0) << 4 | at(0) : at(0));
    line += '\0';
    line += static_cast<char>(kWidth - 1);
    std::string literal;
    for (int x = 1; x < kWidth; ++x) {
      if (!nibbles) literal += static_cast<char>(at(x));
      else if (x % 2 == 1) literal += static_cast<char>(at(x) << 4 | (x + 1 < kWidth ? at(x + 1) : 0));
    }
    if (literal.size() % 2) literal += '\0';
    line += literal;
    line += stored + 1 < kHeight ? std::string("\0\0", 2) : std::string("\0\1", 2);
    out += line;
  }
  for (int stored = 0; !runLength && stored < kHeight; ++stored) {
    const int y = kind.topDown ? stored : kHeight - 1 - stored;
    std::string line;
    std::uint32_t bitsLeft = 0, byte = 0;
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* p = &picture[static_cast<std::size_t>(y * kWidth + x) * 4];
      if (kind.bits <= 8) {
        byte = byte << kind.bits | static_cast<std::uint32_t>(index[static_cast<std::size_t>(y * kWidth + x)]);
        bitsLeft += static_cast<std::uint32_t>(kind.bits);
        if (bitsLeft == 8) line += static_cast<char>(byte), byte = 0, bitsLeft = 0;
      } else if (kind.bits == 24) {
        line += static_cast<char>(p[2]);
        line += static_cast<char>(p[1]);
        line += static_cast<char>(p[0]);
      } else {
        std::uint32_t value = 0;
        for (int c = 0; c < 4; ++c) value |= UnderMask(p[c], kind.masks[c]);
        Put(line, value, kind.bits / 8);
      }
    }
    if (bitsLeft) line += static_cast<char>(byte << (8 - bitsLeft));
    line.resize(row, '\0');
    out += line;
  }
  if (runLength) {  // the sizes of the file and of its runs
    std::string sizes;
    Put(sizes, static_cast<std::uint32_t>(out.size()), 4);
    out.replace(2, 4, sizes);
    sizes.clear();
    Put(sizes, static_cast<std::uint32_t>(out.size()) - pixelsAt, 4);
    out.replace(34, 4, sizes);
  }
  return out;
}

}  // namespace bmpkinds
