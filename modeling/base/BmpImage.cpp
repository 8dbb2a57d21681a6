/*
 * Reads a BMP file in stages: headers, colour table, then pixels, plain or run-length encoded.
 * Load runs the stages in file order, because the table is read from where the header reader
 * stopped. The decoders write through a PixelSink, which turns file rows into top-down rows and
 * colour indices into grey or RGB bytes. The result is kept in local variables and moved into the
 * object at the end, so a failure on the way leaves the earlier image in place.
 */
#include "base/BmpImage.h"

#include <sys/types.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "base/BmpBytes.h"

namespace {

using bmpbytes::I16;
using bmpbytes::I32;
using bmpbytes::U16;
using bmpbytes::U32;

constexpr std::uint64_t kFileHeader = 14;
constexpr std::uint32_t kLongestInfoHeader = 64;

// unique_ptr does not call its deleter for null, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// What the headers say, checked.
struct Header {
  // rows is the height without its sign; the sign lives on in topDown.
  std::int64_t width = 0, rows = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = 0;
  std::uint32_t pixelOffset = 0;
  // Bytes of one row in the file, padding to a multiple of four included.
  std::uint64_t rowBytes = 0;
  std::uint32_t tableEntries = 0;
  std::uint32_t entrySize = 0;
};

struct Palette {
  std::array<std::uint8_t, 256 * 3> rgb{};  // entries past the table stay black
  bool grey = false;
};

// Leaves the stream at its start for ReadHeader. A size that cannot be found counts as 0, which
// makes Load refuse plain files as truncated.
std::uint64_t FileSize(std::FILE* f) {
  if (fseeko(f, 0, SEEK_END) != 0) return 0;
  const off_t end = ftello(f);
  std::rewind(f);
  return end > 0 ? static_cast<std::uint64_t>(end) : 0;
}

// Fills h and leaves the stream just behind the info header, where ReadPalette goes on. Fields of
// h may already be set when an error is returned, so h is to be used only after BmpError::None.
BmpError ReadHeader(std::FILE* f, Header& h) {
  // The 14-byte file header and the 4-byte size of the info header that follows it.
  std::uint8_t head[18] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, f);
  if (got < 2 || head[0] != 'B' || head[1] != 'M') return BmpError::NotBmp;
  if (got < sizeof head) return BmpError::Truncated;
  h.pixelOffset = U32(head + 10);
  const std::uint32_t infoSize = U32(head + 14);
  std::uint8_t info[kLongestInfoHeader] = {};
  int planes = 0;
  std::uint32_t colorsUsed = 0;
  std::int64_t width = 0, height = 0;
  if (infoSize == 12) {
    // Read to info + 4 because the size field is already consumed; offsets into info thus match
    // offsets in the header itself.
    if (std::fread(info + 4, 1, 8, f) != 8) return BmpError::Truncated;
    width = I16(info + 4);
    height = I16(info + 6);
    planes = U16(info + 8);
    h.bitsPerPixel = U16(info + 10);
    h.entrySize = 3;
  } else if (infoSize >= 16 && infoSize <= kLongestInfoHeader) {
    // The Windows header and the longer OS/2 ones share the first fields;
    // fields a short header leaves out stay 0.
    if (std::fread(info + 4, 1, infoSize - 4, f) != infoSize - 4) return BmpError::Truncated;
    width = I32(info + 4);
    height = I32(info + 8);
    planes = U16(info + 12);
    h.bitsPerPixel = U16(info + 14);
    h.compression = U32(info + 16);
    colorsUsed = U32(info + 32);
    h.entrySize = infoSize == 40 ? 4 : 3;
  } else {
    return infoSize > kLongestInfoHeader ? BmpError::Unsupported : BmpError::BadHeader;
  }
  // The colour table fills the room between the headers and the pixels.
  const std::uint64_t headers = kFileHeader + infoSize;
  if (h.pixelOffset < headers) return BmpError::BadHeader;
  // The table's length comes from the room it has, not from the colour count: with a 40-byte
  // header and pixels at 1078, (1078 - 54) / 4 = 256 entries.
  const std::uint64_t entries = (h.pixelOffset - headers) / h.entrySize;
  // Capped at 257, which fits 32 bits and still fails the test against 256 below.
  if (colorsUsed == 0 && h.bitsPerPixel <= 8) colorsUsed = static_cast<std::uint32_t>(std::min<std::uint64_t>(entries, 257));
  if (width == 0 || height == 0 || planes != 1 || entries > 256 || colorsUsed > 256) return BmpError::BadHeader;
  // The lowest 32-bit height has no positive counterpart that would fit Height.
  if (width < 0 || height == INT32_MIN) return BmpError::BadHeader;
  const int bpp = h.bitsPerPixel;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return BmpError::Unsupported;
  h.width = width;
  h.topDown = height < 0;
  h.rows = height < 0 ? -height : height;
  if (!BmpSizeWithinLimits(h.width, h.rows)) return BmpError::TooLarge;
  h.tableEntries = static_cast<std::uint32_t>(entries);
  // Rounds the row's bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, 119 / 32 =
  // 3, and 3 * 4 + 4 = 16 bytes. The width is at least 1 here, so subtracting 1 cannot wrap.
  h.rowBytes = (static_cast<std::uint64_t>(bpp) * static_cast<std::uint64_t>(h.width) - 1) / 32 * 4 + 4;
  if (bpp > 8) h.compression = 0;  // bit-field masks are not read: plain colour
  return BmpError::None;
}

// Entries are stored blue, green, red and turned round here. A table cut short by the end of the
// file is no error: the entries not read stay black. ReadHeader has limited tableEntries to 256,
// which keeps the writes inside rgb.
void ReadPalette(std::FILE* f, const Header& h, Palette& p) {
  std::uint32_t read = 0;
  std::uint8_t e[4];
  for (; read < h.tableEntries; ++read) {
    if (std::fread(e, 1, h.entrySize, f) != h.entrySize) break;
    p.rgb[3 * read] = e[2];
    p.rgb[3 * read + 1] = e[1];
    p.rgb[3 * read + 2] = e[0];
  }
  // Grey needs at least three entries, all with equal red, green and blue; a black and white table
  // of two entries therefore still gives three bytes per pixel.
  p.grey = read > 2;
  for (std::uint32_t i = 0; i < read && p.grey; ++i)
    p.grey = p.rgb[3 * i] == p.rgb[3 * i + 1] && p.rgb[3 * i] == p.rgb[3 * i + 2];
}

// Writes pixels into the image buffer by file row (0 = bottom of a bottom-up
// file) and column; everything outside the image is dropped.
class PixelSink {
 public:
  // Keeps references to the header and the palette, so both must outlive the sink.
  PixelSink(std::uint8_t* data, const Header& h, const Palette& pal, int outBytes)
      : data_(data), h_(h), pal_(pal), out_(outBytes) {}

  std::uint8_t* Row(std::int64_t fileRow) const {
    // In a bottom-up file of 10 rows, file row 0 lands in image row 9.
    const std::int64_t row = h_.topDown ? fileRow : h_.rows - 1 - fileRow;
    return data_ + static_cast<std::size_t>(row) * static_cast<std::size_t>(h_.width) * out_;
  }
  // The checked way in, for run-length data, whose runs and moves may lead outside the image.
  void PutIndex(std::int64_t fileRow, std::int64_t x, unsigned index) const {
    if (fileRow < 0 || fileRow >= h_.rows || x < 0 || x >= h_.width) return;
    PutIndexInRow(Row(fileRow), x, index);
  }
  // Checks neither row nor column: the caller must keep x within the width. The index is masked to
  // 0-255, so it always finds an entry in rgb.
  void PutIndexInRow(std::uint8_t* row, std::int64_t x, unsigned index) const {
    const std::uint8_t* c = pal_.rgb.data() + 3 * (index & 0xFF);
    // One byte per pixel is used only with a grey palette, where red stands for all three.
    if (out_ == 1) {
      row[x] = c[0];
    } else {
      std::uint8_t* d = row + 3 * x;
      d[0] = c[0];
      d[1] = c[1];
      d[2] = c[2];
    }
  }

 private:
  std::uint8_t* data_;
  const Header& h_;
  const Palette& pal_;
  int out_;
};

// Needs rowBytes bytes at src and a whole image row at dst. Indexed pixels go through the palette,
// the deeper ones are written directly with blue and red swapped.
void DecodeRow(const std::uint8_t* src, std::uint8_t* dst, const Header& h, const PixelSink& sink) {
  const std::int64_t w = h.width;
  switch (h.bitsPerPixel) {
    case 1:
    case 4:
    case 8: {
      const int bpp = h.bitsPerPixel;
      const unsigned mask = (1u << bpp) - 1;
      for (std::int64_t x = 0; x < w; ++x) {
        const std::uint64_t bit = static_cast<std::uint64_t>(x) * bpp;
        // The leftmost pixel sits in the highest bits. For 4 bits and x = 3, bit is 12: byte 1,
        // shifted by 8 - 4 - 4 = 0, gives the low half.
        sink.PutIndexInRow(dst, x, (src[bit / 8] >> (8 - bpp - bit % 8)) & mask);
      }
      break;
    }
    case 16:
      for (std::int64_t x = 0; x < w; ++x, dst += 3) {
        const unsigned v = U16(src + 2 * x);
        // Five bits are moved up without filling the low three, so the brightest value 31 becomes
        // 248.
        dst[0] = static_cast<std::uint8_t>(((v >> 10) & 31) << 3);
        dst[1] = static_cast<std::uint8_t>(((v >> 5) & 31) << 3);
        dst[2] = static_cast<std::uint8_t>((v & 31) << 3);
      }
      break;
    case 24:
      for (std::int64_t x = 0; x < w; ++x, dst += 3, src += 3) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
      }
      break;
    default:
      for (std::int64_t x = 0; x < w; ++x, dst += 4, src += 4) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
        dst[3] = src[3];
      }
      break;
  }
}

// Uncompressed rows, bottom row first in the file (top row first when the
// height is negative).
bool DecodePlain(std::FILE* f, const Header& h, const PixelSink& sink) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(h.rowBytes));
  for (std::int64_t r = 0; r < h.rows; ++r) {
    if (std::fread(row.data(), 1, row.size(), f) != row.size()) return false;
    DecodeRow(row.data(), sink.Row(r), h, sink);
  }
  return true;
}

// Run-length encoded 1-, 4- and 8-bit pixels: runs of one byte's pixels,
// literal runs padded to 16 bits, and escapes for the end of a row, the end
// of the image and a move.
void DecodeRle(std::FILE* f, const Header& h, const PixelSink& sink) {
  const int bpp = h.bitsPerPixel;
  const unsigned mask = (1u << bpp) - 1;
  const int perByte = 8 / bpp;
  // Pixel i (0 = leftmost) of a byte.
  auto pixelOf = [&](unsigned byte, int i) { return (byte >> (8 - bpp * (i % perByte + 1))) & mask; };
  std::int64_t x = 0, y = 0;
  while (y < h.rows) {
    const int n = std::getc(f);
    const int v = std::getc(f);
    if (n == EOF || v == EOF) return;
    if (n > 0) {
      // A run past the right edge does not wrap into the next row: x goes on counting and PutIndex
      // drops the pixels.
      for (int i = 0; i < n; ++i) sink.PutIndex(y, x++, pixelOf(static_cast<unsigned>(v), i));
      continue;
    }
    if (v == 0) {
      x = 0;
      ++y;
    } else if (v == 1) {
      return;
    } else if (v == 2) {
      const int dx = std::getc(f), dy = std::getc(f);
      if (dx == EOF || dy == EOF) return;
      x += dx;
      y += dy;
    } else {
      // v is 3 to 255 here, so the bytes fit literal. Five 4-bit pixels take (5 + 1) / 2 = 3
      // bytes, an odd number, so one padding byte is skipped below.
      const int bytes = (v + perByte - 1) / perByte;
      std::uint8_t literal[256];
      if (std::fread(literal, 1, static_cast<std::size_t>(bytes), f) != static_cast<std::size_t>(bytes)) return;
      for (int i = 0; i < v; ++i) sink.PutIndex(y, x++, pixelOf(literal[i / perByte], i));
      if (bytes % 2 != 0 && std::getc(f) == EOF) return;
    }
  }
}

}  // namespace

BmpImage::BmpImage(const char* path) { Load(path); }

BmpImage::BmpImage(const BmpImage& other) { *this = other; }

// The pixels are copied before any member changes, so an allocation that throws leaves this image
// as it was.
BmpImage& BmpImage::operator=(const BmpImage& other) {
  if (this == &other) return *this;
  std::unique_ptr<std::uint8_t[]> copy;
  if (other.Data) {
    copy.reset(new std::uint8_t[other.dataSize_]);
    std::memcpy(copy.get(), other.Data.get(), other.dataSize_);
  }
  Data = std::move(copy);
  dataSize_ = other.dataSize_;
  Width = other.Width;
  Height = other.Height;
  BytesPerPixel = other.BytesPerPixel;
  lastError_ = other.lastError_;
  return *this;
}

BmpImage::~BmpImage() {
  Data.reset();
  dataSize_ = 0;
  Width = Height = 0;
  BytesPerPixel = 0;
}

// The order of the checks matters: limits and file size are tested before the pixel buffer is
// allocated, and the members are set only after decoding has succeeded.
bool BmpImage::Load(const char* path) {
  lastError_ = BmpError::None;
  if (!path) return IsValid();
  File f(std::fopen(path, "rb"));
  if (!f) {
    lastError_ = BmpError::Io;
    return false;
  }
  const std::uint64_t fileSize = FileSize(f.get());
  Header h;
  lastError_ = ReadHeader(f.get(), h);
  if (lastError_ != BmpError::None) return false;
  const bool rle = h.bitsPerPixel <= 8 && h.compression != 0;
  // Plain rows must all be there before the image is allocated; a
  // run-length file may be short, its size is bounded by the limits alone.
  if (!rle && (h.pixelOffset > fileSize || (fileSize - h.pixelOffset) / h.rowBytes < static_cast<std::uint64_t>(h.rows))) {
    lastError_ = BmpError::Truncated;
    return false;
  }
  Palette palette;
  ReadPalette(f.get(), h, palette);
  // The palette decides only up to 8 bits; a table in front of deeper pixels has no effect on the
  // format.
  const int outBytes = h.bitsPerPixel == 32 ? 4 : (h.bitsPerPixel <= 8 && palette.grey ? 1 : 3);
  const auto size = static_cast<std::size_t>(h.width * h.rows * outBytes);
  // Plain rows fill every byte; run-length pictures start black.
  std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size]);
  if (!data) {
    lastError_ = BmpError::TooLarge;
    return false;
  }
  if (rle) std::memset(data.get(), 0, size);
  // The table may have ended early or left a few bytes unread before the pixels, so the position
  // is set anew.
  if (fseeko(f.get(), static_cast<off_t>(h.pixelOffset), SEEK_SET) != 0) {
    lastError_ = BmpError::Io;
    return false;
  }
  const PixelSink sink(data.get(), h, palette, outBytes);
  if (rle) {
    DecodeRle(f.get(), h, sink);
  } else if (!DecodePlain(f.get(), h, sink)) {
    lastError_ = BmpError::Truncated;
    return false;
  }
  Data = std::move(data);
  dataSize_ = size;
  Width = static_cast<std::int32_t>(h.width);
  Height = static_cast<std::int32_t>(h.rows);
  BytesPerPixel = static_cast<std::int16_t>(outBytes);
  return IsValid();
}

// When it answers false, the output values are left untouched.
bool BmpImage::GetPixelRGBA(int x, int y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, std::uint8_t& a) const {
  // A negative coordinate becomes a very large unsigned number, so one comparison covers both
  // ends.
  if (!IsValid() || static_cast<unsigned>(x) >= static_cast<unsigned>(Width) ||
      static_cast<unsigned>(y) >= static_cast<unsigned>(Height))
    return false;
  const std::uint8_t* p = Data.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                                         static_cast<std::size_t>(x)) * static_cast<std::size_t>(BytesPerPixel);
  if (BytesPerPixel == 1) {
    r = g = b = p[0];
  } else {
    r = p[0];
    g = p[1];
    b = p[2];
  }
  a = BytesPerPixel == 4 ? p[3] : 255;
  return true;
}

bool BmpImage::GetPixel(int x, int y, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) const {
  std::uint8_t a = 0;
  return GetPixelRGBA(x, y, r, g, b, a);
}
