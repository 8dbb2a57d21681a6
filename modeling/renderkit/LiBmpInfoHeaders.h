#pragma once
// BMP files whose info header is one of the later, longer kinds (52, 56,
// 108 or 124 bytes: colour masks, an alpha mask, a colour space), which
// programs write for pictures with alpha or a colour profile and which the
// image library refuses. Read here: uncompressed and bit-field pixels of
// 1, 4, 8, 16, 24 and 32 bits, rows stored bottom-up or top-down, and
// run-length pixels of 4 and 8 bits.
#include <cstddef>
#include <cstdint>
#include <vector>

struct LiBmpPicture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool hasAlpha = false;  // the file gives an alpha mask; else every alpha is 255
  std::vector<std::uint8_t> rgba;  // rows from the top, red, green, blue, alpha
};

// Whether the bytes begin a BMP file with one of those info headers.
bool LiBmpHasLongInfoHeader(const std::uint8_t* data, std::size_t size);
// The picture's size such a file's header gives (its first 26 bytes), the
// height without its sign; false when the bytes begin no such file.
bool LiBmpLongInfoHeaderSize(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height);

// The picture of a BMP file with a 40-byte or longer info header; false
// (picture empty) when the file is not one, uses a compression other than
// none, bit fields or run lengths, or ends before its pixels do. The picture's sides are
// at most largestSide.
bool LiReadBmpWithInfoHeader(const std::uint8_t* data, std::size_t size, std::int32_t largestSide,
                             LiBmpPicture& picture);
