/*
 * Reads and writes BMP pictures in memory and in open streams. ParseBmpLayout checks the headers
 * and works out where everything lies; DecodeBmp relies on that layout and does no further bounds
 * checks on the bytes. ReadBmpStream parses twice, first the headers alone to learn how many bytes
 * to fetch, then the whole picture. Writing uses a single format, 32 bits per pixel with the
 * bottom row first.
 */
#include "base/BmpStream.h"

#include <algorithm>
#include <cstring>

#include "base/BmpBytes.h"

namespace {

using bmpbytes::U16;
using bmpbytes::U32;
// Low byte first, whatever the byte order of the machine; the casts drop the higher bits.
void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
  v.push_back(static_cast<std::uint8_t>(x));
  v.push_back(static_cast<std::uint8_t>(x >> 8));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

constexpr std::size_t kBmpFileHeaderBytes = 14;
// The longest header ParseBmpLayout accepts, 138 bytes with the file header; ReadBmpStream reads
// no more than this for its first look.
constexpr std::size_t kLongestHeader = kBmpFileHeaderBytes + 124;

}  // namespace

const char* BmpErrorText(BmpError e) {
  // Without a default label, compilers can warn when an enumerator has no text here.
  switch (e) {
    case BmpError::None: return "no error";
    case BmpError::NotBmp: return "not a BMP picture";
    case BmpError::Truncated: return "the picture's bytes end early";
    case BmpError::BadHeader: return "the picture's header is damaged";
    case BmpError::TooLarge: return "the picture is too large";
    case BmpError::Unsupported: return "the picture's format is not supported";
    case BmpError::Io: return "the picture cannot be read or written";
  }
  return "";
}

// size is the number of bytes readable at data, available the number the whole picture may take.
// They differ when only the headers have been read. L is filled step by step and is meaningful
// only after BmpError::None.
BmpError ParseBmpLayout(const std::uint8_t* data, std::size_t size, std::size_t available, BmpLayout& L) {
  if (!data || size < 2 || data[0] != 'B' || data[1] != 'M') return BmpError::NotBmp;
  if (size < kBmpFileHeaderBytes + 4) return BmpError::Truncated;
  const std::uint32_t total = U32(data + 2);
  L.pixelOffset = U32(data + 10);
  const std::uint32_t headerSize = U32(data + 14);
  int planes = 1;
  std::uint32_t compression = 0, colorsUsed = 0;
  if (headerSize == 12) {
    if (size < kBmpFileHeaderBytes + 12) return BmpError::Truncated;
    L.width = U16(data + 18);
    L.height = U16(data + 20);
    planes = U16(data + 22);
    L.bitsPerPixel = U16(data + 24);
  } else if (headerSize >= 40 && headerSize <= 124) {
    if (size < kBmpFileHeaderBytes + 40) return BmpError::Truncated;
    L.width = static_cast<std::int32_t>(U32(data + 18));
    L.height = static_cast<std::int32_t>(U32(data + 22));
    planes = U16(data + 26);
    L.bitsPerPixel = U16(data + 28);
    compression = U32(data + 30);
    colorsUsed = U32(data + 46);
  } else {
    return BmpError::BadHeader;
  }
  L.headerSize = static_cast<int>(headerSize);
  // Besides being no real height, INT32_MIN would overflow when DecodeBmp negates it as an int.
  if (planes != 1 || L.width <= 0 || L.height == 0 || L.height == INT32_MIN) return BmpError::BadHeader;
  const int bpp = L.bitsPerPixel;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return BmpError::Unsupported;
  if (compression != 0) return BmpError::Unsupported;
  const std::int64_t rows = L.height < 0 ? -static_cast<std::int64_t>(L.height) : L.height;
  if (!BmpSizeWithinLimits(L.width, rows)) return BmpError::TooLarge;
  if (bpp <= 8) {
    const std::uint32_t most = 1u << bpp;
    // Keeps the table within the 256 entries DecodeBmp has room for.
    if (colorsUsed > most) return BmpError::BadHeader;
    // A 12-byte header has no colour count and, like a count of 0, means a full table.
    L.colorCount = static_cast<int>(headerSize == 12 || colorsUsed == 0 ? most : colorsUsed);
  } else {
    L.colorCount = 0;
  }
  const std::uint64_t entry = headerSize == 12 ? 3 : 4;
  // An 8-bit picture with a 40-byte header and a full table ends its table at 14 + 40 + 4 * 256 =
  // 1078. Pixels starting earlier would overlap it.
  const std::uint64_t tableEnd = kBmpFileHeaderBytes + headerSize + entry * static_cast<std::uint64_t>(L.colorCount);
  if (L.pixelOffset < tableEnd) return BmpError::BadHeader;
  // Rounds up to whole 32-bit words: 33 pixels of 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
  L.rowBytes = (static_cast<std::uint64_t>(L.width) * static_cast<std::uint64_t>(bpp) + 31) / 32 * 4;
  const std::uint64_t end = static_cast<std::uint64_t>(L.pixelOffset) + L.rowBytes * static_cast<std::uint64_t>(rows);
  // The declared size must hold the pixels; 0 is what some writers leave.
  if (total != 0 && total < end) return BmpError::BadHeader;
  L.totalBytes = total != 0 ? total : end;
  // Also bounds the buffer ReadBmpStream allocates by the bytes that are really there.
  if (L.totalBytes > available) return BmpError::Truncated;
  return BmpError::None;
}

// out is not touched unless the layout is accepted; after that nothing can be refused.
BmpError DecodeBmp(const std::uint8_t* data, std::size_t size, BmpPicture& out) {
  BmpLayout L;
  const BmpError e = ParseBmpLayout(data, size, size, L);
  if (e != BmpError::None) return e;
  const int rows = L.height < 0 ? -L.height : L.height;
  const bool topDown = L.height < 0;
  // Entries past colorCount stay 0.
  std::uint32_t table[256] = {};
  const std::size_t entry = L.headerSize == 12 ? 3 : 4;
  const std::uint8_t* t = data + kBmpFileHeaderBytes + L.headerSize;
  for (int i = 0; i < L.colorCount; ++i, t += entry)
    table[i] = static_cast<std::uint32_t>(t[2]) << 16 | static_cast<std::uint32_t>(t[1]) << 8 | t[0];
  out.width = L.width;
  out.height = rows;
  out.pixels.assign(static_cast<std::size_t>(L.width) * static_cast<std::size_t>(rows), 0);
  const int bpp = L.bitsPerPixel;
  const std::uint32_t mask = bpp <= 8 ? (1u << bpp) - 1 : 0;
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* row = data + L.pixelOffset + L.rowBytes * static_cast<std::uint64_t>(r);
    // File row 0 is the bottom row unless the height is negative, so in a picture of 10 rows it
    // goes to row 9.
    std::uint32_t* dst = out.pixels.data() + static_cast<std::size_t>(topDown ? r : rows - 1 - r) * L.width;
    for (int x = 0; x < L.width; ++x) {
      std::uint32_t c = 0;
      switch (bpp) {
        case 1:
        case 4:
        case 8: {
          const std::size_t bit = static_cast<std::size_t>(x) * bpp;
          const std::uint32_t index = (row[bit / 8] >> (8 - bpp - bit % 8)) & mask;
          // A table may be shorter than the pixel depth allows: with 10 colours in a 4-bit
          // picture, indices 10 to 15 come out black.
          c = static_cast<int>(index) < L.colorCount ? table[index] : 0;
          break;
        }
        case 16: {
          const std::uint32_t v = U16(row + 2 * x);
          const std::uint32_t r5 = (v >> 10) & 31, g5 = (v >> 5) & 31, b5 = v & 31;
          // Scales five bits to the full range, so 31 becomes 255 and 16 becomes 131.
          c = ((r5 * 255 / 31) << 16) | ((g5 * 255 / 31) << 8) | (b5 * 255 / 31);
          break;
        }
        case 24: c = static_cast<std::uint32_t>(row[3 * x + 2]) << 16 | row[3 * x + 1] << 8 | row[3 * x]; break;
        // The bytes blue, green, red, and a fourth, read as a little-endian number, are already
        // 0xRRGGBB once the top byte is masked off.
        default: c = U32(row + 4 * x) & 0xFFFFFF; break;
      }
      dst[x] = c;
    }
  }
  return BmpError::None;
}

// Gives no bytes for an empty picture or one with fewer pixels than its size calls for. Four bytes
// per pixel make every row a multiple of four, so no padding is written.
std::vector<std::uint8_t> EncodeBmp(const BmpPicture& p) {
  std::vector<std::uint8_t> v;
  if (p.width <= 0 || p.height <= 0 || p.pixels.size() < static_cast<std::size_t>(p.width) * p.height) return v;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(p.width) * 4 * static_cast<std::uint32_t>(p.height);
  v.reserve(54 + imageSize);
  v.push_back('B');
  v.push_back('M');
  // The whole file: a 2 by 2 picture has 16 bytes of pixels and 70 in all.
  Put32(v, 40 + imageSize + 14);
  Put16(v, 0);
  Put16(v, 0);
  Put32(v, 40 + 14);
  Put32(v, 40);
  Put32(v, static_cast<std::uint32_t>(p.width));
  Put32(v, static_cast<std::uint32_t>(p.height));
  Put16(v, 1);
  Put16(v, 32);
  Put32(v, 0);
  Put32(v, imageSize);
  Put32(v, 0);
  Put32(v, 0);
  Put32(v, 0);
  Put32(v, 0);
  // The height is written as positive, which means bottom row first, so the rows are walked
  // backwards.
  for (int r = p.height - 1; r >= 0; --r)
    for (int x = 0; x < p.width; ++x) Put32(v, p.pixels[static_cast<std::size_t>(r) * p.width + x] & 0xFFFFFF);
  return v;
}

// The picture starts at the current position, which need not be the start of the file. On success
// the stream stands just behind the picture's totalBytes, ready for whatever follows; once the
// headers have been read, a failure puts it back to where it was.
BmpError ReadBmpStream(std::FILE* f, BmpPicture& out) {
  if (!f) return BmpError::Io;
  const long start = std::ftell(f);
  if (start < 0 || std::fseek(f, 0, SEEK_END) != 0) return BmpError::Io;
  const long end = std::ftell(f);
  std::fseek(f, start, SEEK_SET);
  if (end < start) return BmpError::Io;
  const std::size_t available = static_cast<std::size_t>(end - start);
  // The headers first: sizes are checked against the bytes present before
  // anything is allocated for the pixels.
  std::uint8_t head[kLongestHeader];
  const std::size_t got = std::fread(head, 1, std::min(available, sizeof head), f);
  BmpLayout L;
  BmpError e = ParseBmpLayout(head, got, available, L);
  if (e == BmpError::None) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(L.totalBytes));
    // Goes back because the headers are part of the bytes DecodeBmp expects.
    std::fseek(f, start, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
      e = BmpError::Truncated;
    } else {
      e = DecodeBmp(bytes.data(), bytes.size(), out);
    }
    if (e == BmpError::None) return e;
  }
  std::fseek(f, start, SEEK_SET);
  return e;
}

// The picture is encoded in full first, so one that cannot be encoded writes nothing and answers
// false.
bool WriteBmpStream(std::FILE* f, const BmpPicture& picture) {
  if (!f) return false;
  const std::vector<std::uint8_t> bytes = EncodeBmp(picture);
  return !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}
