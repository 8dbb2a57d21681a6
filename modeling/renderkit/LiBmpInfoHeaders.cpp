#include "renderkit/LiBmpInfoHeaders.h"

#include <array>
#include <bit>

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kNoCompression = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// One colour channel's mask: the value under it scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint64_t largest = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    if (!m) return;
    shift = std::countr_zero(m);
    largest = m >> shift;
  }
  std::uint8_t Of(std::uint32_t pixel) const {
    if (!mask) return 0;
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
  }
};

// The palette indices of run-length pixels (8 bits, or 4 bits in pairs of
// nibbles), rows as stored, bottom first; pixels the runs leave out are 0.
// False when the runs end before the file says so (its end-of-picture code
// or its last row), or the picture is larger than 256 pixels a byte (a run
// of 255 takes two bytes).
bool Expand(const std::uint8_t* data, std::size_t size, std::size_t at, std::int32_t width, std::int32_t height,
            bool nibbles, std::vector<std::uint8_t>& indices) {
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  if (pixels > 256 * static_cast<std::uint64_t>(size - at)) return false;
  indices.assign(static_cast<std::size_t>(pixels), 0);
  std::int64_t x = 0, y = 0;
  const auto put = [&](unsigned index) {
    if (x < width && y < height) indices[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(index);
    ++x;
  };
  while (y < height) {
    if (at + 2 > size) return false;
    const unsigned count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      for (unsigned i = 0; i < count; ++i) put(nibbles ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
    } else if (value == 0) {  // end of the row
      x = 0;
      ++y;
    } else if (value == 1) {  // end of the picture
      return true;
    } else if (value == 2) {  // a move right and up
      if (at + 2 > size) return false;
      x += data[at];
      y += data[at + 1];
      at += 2;
    } else {  // that many pixels as they stand, to a whole word
      const std::size_t bytes = nibbles ? (value + 1) / 2 : value;
      if (at + bytes > size) return false;
      for (unsigned i = 0; i < value; ++i)
        put(nibbles ? (i % 2 == 0 ? data[at + i / 2] >> 4 : data[at + i / 2] & 15) : data[at + i]);
      at += bytes + (bytes & 1);
    }
  }
  return true;
}

}  // namespace

bool LiBmpHasLongInfoHeader(const std::uint8_t* data, std::size_t size) {
  if (!data || size < kFileHeader + 4 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint32_t header = U32(data + kFileHeader);
  return header == 52 || header == 56 || header == 108 || header == 124;
}

bool LiBmpLongInfoHeaderSize(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height) {
  if (size < kFileHeader + 12 || !LiBmpHasLongInfoHeader(data, size)) return false;
  const auto w = static_cast<std::int32_t>(U32(data + kFileHeader + 4));
  const auto h = static_cast<std::int32_t>(U32(data + kFileHeader + 8));
  if (w <= 0 || h == 0 || h == INT32_MIN) return false;
  width = static_cast<std::uint32_t>(w);
  height = static_cast<std::uint32_t>(h < 0 ? -h : h);
  return true;
}

bool LiReadBmpWithInfoHeader(const std::uint8_t* data, std::size_t size, std::int32_t largestSide,
                             LiBmpPicture& picture) {
  picture = LiBmpPicture{};
  if (!data || size < kFileHeader + 40 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint8_t* info = data + kFileHeader;
  const std::uint32_t headerSize = U32(info);
  if (headerSize < 40 || headerSize > size - kFileHeader) return false;
  const std::uint32_t pixelsAt = U32(data + 10);
  const auto width = static_cast<std::int32_t>(U32(info + 4));
  const auto storedHeight = static_cast<std::int32_t>(U32(info + 8));
  const std::uint16_t planes = U16(info + 12), bits = U16(info + 14);
  const std::uint32_t compression = U32(info + 16), coloursUsed = U32(info + 32);
  if (planes != 1 || width <= 0 || storedHeight == 0 || storedHeight == INT32_MIN) return false;
  const bool topDown = storedHeight < 0;
  const std::int32_t height = topDown ? -storedHeight : storedHeight;
  if (width > largestSide || height > largestSide) return false;

  // Colours of 16 and 32 bits by their masks; the defaults where none are given.
  std::uint32_t masks[4] = {0, 0, 0, 0};
  if (compression == kNoCompression) {
    if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  } else if (compression == kBitFields || compression == kAlphaBitFields) {
    if (bits != 16 && bits != 32) return false;
    // A 40-byte header is followed by its masks; longer ones hold them.
    const std::size_t masksAt = kFileHeader + 40;
    const std::size_t given = headerSize >= 56 ? 4 : headerSize >= 52 ? 3 : compression == kAlphaBitFields ? 4 : 3;
    if (masksAt + 4 * given > size) return false;
    for (std::size_t i = 0; i < given; ++i) masks[i] = U32(data + masksAt + 4 * i);
  } else if ((compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4)) {
    if (topDown) return false;
  } else {
    return false;
  }
  const bool runLength = compression == kRle8 || compression == kRle4;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;

  // The palette of 1, 4 and 8 bits follows the header, before the pixels.
  std::array<std::uint8_t, 256 * 3> palette{};
  if (bits <= 8) {
    const std::uint32_t most = 1u << bits;
    const std::uint32_t entries = coloursUsed == 0 || coloursUsed > most ? most : coloursUsed;
    const std::size_t paletteAt = kFileHeader + headerSize;
    const std::size_t paletteEnd = pixelsAt >= paletteAt && pixelsAt <= size ? pixelsAt : size;
    for (std::uint32_t i = 0; i < entries && paletteAt + 4 * (i + 1) <= paletteEnd; ++i)
      for (int c = 0; c < 3; ++c) palette[3 * i + static_cast<std::size_t>(c)] = data[paletteAt + 4 * i + 2 - c];
  }

  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  if (pixelsAt > size) return false;
  std::vector<std::uint8_t> indices;  // of run-length pixels, rows as stored
  if (runLength) {
    if (!Expand(data, size, pixelsAt, width, height, compression == kRle4, indices)) return false;
  } else if (stride * static_cast<std::uint64_t>(height) > size - pixelsAt) {
    return false;
  }

  const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  picture.width = width;
  picture.height = height;
  picture.hasAlpha = masks[3] != 0;
  picture.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::int32_t y = 0; y < height; ++y) {
    const std::int32_t stored = topDown ? y : height - 1 - y;
    const std::uint8_t* row = runLength ? nullptr : data + pixelsAt + stride * static_cast<std::uint64_t>(stored);
    std::uint8_t* out = &picture.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
    for (std::int32_t x = 0; x < width; ++x, out += 4) {
      out[3] = 255;
      if (bits <= 8) {
        const std::uint64_t bit = static_cast<std::uint64_t>(x) * bits;
        const unsigned index =
            runLength ? indices[static_cast<std::size_t>(stored) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]
                      : (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        for (int c = 0; c < 3; ++c) out[c] = palette[3 * index + static_cast<unsigned>(c)];
      } else if (bits == 24) {
        const std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
        out[0] = p[2], out[1] = p[1], out[2] = p[0];
      } else {
        const std::uint32_t pixel = bits == 16 ? U16(row + 2 * static_cast<std::size_t>(x))
                                               : U32(row + 4 * static_cast<std::size_t>(x));
        out[0] = red.Of(pixel), out[1] = green.Of(pixel), out[2] = blue.Of(pixel);
        if (picture.hasAlpha) out[3] = alpha.Of(pixel);
      }
    }
  }
  return true;
}
