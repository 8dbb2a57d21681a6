#pragma once
// BMP pictures kept inside other files: the bytes of a BMP file written at a
// stream's position and read back from there, offsets counted from that
// position. The reader takes 1, 4, 8, 16, 24 and 32 bits per pixel and the
// old 12-byte core header; it refuses a header whose sizes or offsets do not
// fit the bytes present before it allocates anything for the pixels.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

struct BmpPicture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top-down
};

enum class BmpError { None, NotBmp, Truncated, BadHeader, TooLarge, Unsupported, Io };
const char* BmpErrorText(BmpError);

// Largest picture read: 32767 pixels a side and 64 Mi pixels.
constexpr std::int64_t kMaxBmpSide = 32767;
constexpr std::int64_t kMaxBmpPixels = std::int64_t{64} * 1024 * 1024;
// Width and number of rows (both positive) inside the limits above.
constexpr bool BmpSizeWithinLimits(std::int64_t width, std::int64_t rows) {
  return width > 0 && rows > 0 && width <= kMaxBmpSide && rows <= kMaxBmpSide && width * rows <= kMaxBmpPixels;
}

// Layout of the stream's start, checked against the bytes present.
struct BmpLayout {
  int width = 0, height = 0;  // height negative: rows top-down
  int bitsPerPixel = 0;
  int headerSize = 0;         // 12 or 40 and more
  int colorCount = 0;
  std::uint32_t pixelOffset = 0;
  std::uint64_t rowBytes = 0;
  std::uint64_t totalBytes = 0;  // the bytes the picture occupies from its start
};
BmpError ParseBmpLayout(const std::uint8_t* data, std::size_t size, std::size_t available, BmpLayout& layout);

BmpError DecodeBmp(const std::uint8_t* data, std::size_t size, BmpPicture& out);
// 32 bits per pixel, rows bottom-up, no colour table.
std::vector<std::uint8_t> EncodeBmp(const BmpPicture& picture);

// Reads the picture at the stream's position; on success the stream stands
// after it. On failure the stream is put back where it was.
BmpError ReadBmpStream(std::FILE* stream, BmpPicture& out);
bool WriteBmpStream(std::FILE* stream, const BmpPicture& picture);
