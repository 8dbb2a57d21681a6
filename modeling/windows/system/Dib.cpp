/*
 * Builds, measures and draws device-independent bitmaps held in one byte block. BitmapToDIB writes
 * 32-bit blocks from pixels, and the header readers find width, depth, colour table and first row
 * in blocks of either header size. PrintDIB checks a block against its header, then has
 * DibBandSource work out each band's source part, converts those pixels and stretches them onto
 * the device. The window and bitmap functions copy their pixels into a block first and draw
 * through PrintDIB.
 */
#include "windows/system/Dib.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/Printer.h"
#include "windows/system/ProgramWindows.h"

namespace {

// Reads low byte first; a field beyond the end of the block reads as 0, so a short header gives
// zeros instead of stray memory.
std::uint32_t Read32(const Dib& dib, std::size_t at) {
  if (dib.size() < at + 4) return 0;
  return dib[at] | (dib[at + 1] << 8) | (dib[at + 2] << 16) | (static_cast<std::uint32_t>(dib[at + 3]) << 24);
}
std::uint16_t Read16(const Dib& dib, std::size_t at) {
  if (dib.size() < at + 2) return 0;
  return static_cast<std::uint16_t>(dib[at] | (dib[at + 1] << 8));
}
// No bounds are checked: the block must already have its full size.
void Write32(Dib& dib, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Write16(Dib& dib, std::size_t at, std::uint16_t v) {
  dib[at] = static_cast<std::uint8_t>(v);
  dib[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint32_t HeaderSize(const Dib& dib) { return Read32(dib, 0); }

// Rounds a row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// words, so 12 bytes for 9 in use.
std::size_t RowBytes(int width, int bits) {
  return ((static_cast<std::size_t>(bits) * static_cast<std::size_t>(width) + 31) / 32) * 4;
}

// The pixel at (x, row from the bottom) as 0xAARRGGBB.
std::uint32_t PixelAt(const Dib& dib, std::size_t bitsAt, std::size_t rowBytes, int bits, int x, int row) {
  // Position and row are not checked here; PrintDIB has made sure that the table and all rows lie
  // inside the block.
  const std::uint8_t* line = dib.data() + bitsAt + static_cast<std::size_t>(row) * rowBytes;
  auto fromTable = [&](std::uint32_t index) {
    const std::uint32_t entries = DIBNumColors(dib);
    // An index past the end of the table gives opaque black instead of reading pixel bytes as a
    // colour.
    if (index >= entries) return 0xFF000000u;
    const std::uint32_t entry = HeaderSize(dib) == kDibCoreHeaderSize ? 3 : 4;
    const std::uint8_t* c = dib.data() + HeaderSize(dib) + index * entry;
    return 0xFF000000u | (c[2] << 16) | (c[1] << 8) | c[0];
  };
  switch (bits) {
    // The leftmost pixel is in the highest bit: x = 10 is byte 1, shifted right by 5. With 4 bits,
    // even x takes the upper half of the byte.
    case 1: return fromTable((line[x / 8] >> (7 - x % 8)) & 1);
    case 4: return fromTable((line[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
    case 8: return fromTable(line[x]);
    case 24: return 0xFF000000u | (line[x * 3 + 2] << 16) | (line[x * 3 + 1] << 8) | line[x * 3];
    case 32: {
      std::uint32_t v;
      std::memcpy(&v, line + x * 4, 4);
      // The stored alpha is overridden, so every pixel comes out opaque.
      return v | 0xFF000000u;
    }
    default: return 0xFF000000u;
  }
}

}  // namespace

int DibWidth(const Dib& dib) {
  return HeaderSize(dib) == kDibCoreHeaderSize ? Read16(dib, 4) : static_cast<int>(Read32(dib, 4));
}
// A height with its top bit set comes out negative here, and PrintDIB refuses it.
int DibHeight(const Dib& dib) {
  return HeaderSize(dib) == kDibCoreHeaderSize ? Read16(dib, 6) : static_cast<int>(Read32(dib, 8));
}
int DibBitsPerPixel(const Dib& dib) { return HeaderSize(dib) == kDibCoreHeaderSize ? Read16(dib, 10) : Read16(dib, 14); }

std::uint32_t DIBNumColors(const Dib& dib) {
  if (HeaderSize(dib) == kDibInfoHeaderSize) {
    // A count in the header wins at any depth, so even a 24-bit block can carry a table that moves
    // its pixel rows.
    const std::uint32_t used = Read32(dib, 32);
    if (used) return used;
  }
  switch (DibBitsPerPixel(dib)) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

std::uint32_t PaletteSize(const Dib& dib) {
  return DIBNumColors(dib) * (HeaderSize(dib) == kDibCoreHeaderSize ? 3 : 4);
}

// An 8-bit block with a 40-byte header and no colour count gives 40 + 256 * 4 = 1064; a 4-bit one
// with the 12-byte header gives 12 + 16 * 3 = 60.
std::size_t FindDIBBits(const Dib& dib) { return HeaderSize(dib) + PaletteSize(dib); }

// Rounds up to the next listed depth: 1 plane of 15 bits becomes 16.
int DibBitsFor(int planes, int bitsPerPixel) {
  const int bits = planes * bitsPerPixel;
  if (bits <= 1) return 1;
  if (bits <= 4) return 4;
  if (bits <= 8) return 8;
  if (bits <= 16) return 16;
  if (bits <= 24) return 24;
  return 32;
}

Dib BitmapToDIB(const plat::ImageView& pixels) {
  if (!pixels.bits || pixels.width <= 0 || pixels.height <= 0) return {};
  const int bits = 32;
  const std::size_t rowBytes = RowBytes(pixels.width, bits);
  // Zero-filled, so the colour count at offset 32 stays 0 and FindDIBBits answers 40, just where
  // the rows are written.
  Dib dib(kDibInfoHeaderSize + rowBytes * static_cast<std::size_t>(pixels.height), 0);
  Write32(dib, 0, kDibInfoHeaderSize);
  Write32(dib, 4, static_cast<std::uint32_t>(pixels.width));
  Write32(dib, 8, static_cast<std::uint32_t>(pixels.height));
  Write16(dib, 12, 1);
  Write16(dib, 14, bits);
  Write32(dib, 20, static_cast<std::uint32_t>(rowBytes * pixels.height));
  for (int y = 0; y < pixels.height; ++y) {
    // The rows are turned over: the top source row goes last in the block, as the format stores
    // the bottom row first.
    std::uint8_t* row = dib.data() + kDibInfoHeaderSize + rowBytes * static_cast<std::size_t>(pixels.height - 1 - y);
    std::memcpy(row, pixels.bits + static_cast<std::ptrdiff_t>(y) * pixels.stride, rowBytes);
  }
  return dib;
}

LogicalPalette GetSystemPalette() {
  LogicalPalette palette;
  palette.entries.resize(1);
  return palette;
}

bool DrawBitmapAsDIB(plat::Dc dc, plat::Bitmap bitmap, int x, int y, int width, int height) {
  if (!dc || !bitmap || width <= 0 || height <= 0) return false;
  // The sums are formed in 64 bits, because the rectangle's right and bottom edges must fit an
  // int: x = 2147483000 with a width of 1000 is refused.
  constexpr long long kMost = std::numeric_limits<int>::max();
  if (static_cast<long long>(x) + width > kMost || static_cast<long long>(y) + height > kMost) return false;
  const Dib dib = BitmapToDIB(plat::BitmapPixels(bitmap));
  if (dib.empty()) return false;
  return PrintDIB(dc, dib, plat::Rect{x, y, x + width, y + height}) == kDibPrinted;
}

Dib CopyWindowToDIB(plat::Wnd wnd, const plat::Rect& rect) {
  const plat::ImageView surface = wnd ? plat::GetSurface(wnd) : plat::ImageView{};
  if (!surface.bits || rect.IsEmpty()) return {};
  const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
  const int right = std::min(rect.right, surface.width), bottom = std::min(rect.bottom, surface.height);
  if (right <= left || bottom <= top) return {};
  plat::ImageView part = surface;
  // The view is moved to the clipped corner but keeps the surface's stride, so each step still
  // lands on the next full window row.
  part.bits = surface.bits + static_cast<std::ptrdiff_t>(top) * surface.stride + left * 4;
  part.width = right - left;
  part.height = bottom - top;
  return BitmapToDIB(part);
}

bool DibBandSource(const plat::Rect& rect, const plat::Rect& band, int dibWidth, int dibHeight, DibBandCopy* copy) {
  if (rect.IsEmpty() || dibWidth <= 0 || dibHeight <= 0) return false;
  const plat::Rect clip{std::max(rect.left, band.left), std::max(rect.top, band.top),
                        std::min(rect.right, band.right), std::min(rect.bottom, band.bottom)};
  if (clip.IsEmpty()) return false;
  const double xScale = static_cast<double>(rect.Width()) / dibWidth;
  const double yScale = static_cast<double>(rect.Height()) / dibHeight;
  const auto rounded = [](double v) { return static_cast<int>(std::lround(v)); };
  const int x0 = rounded((clip.left - rect.left) / xScale), x1 = rounded((clip.right - rect.left) / xScale);
  const int top0 = rounded((clip.top - rect.top) / yScale), top1 = rounded((clip.bottom - rect.top) / yScale);
  if (x1 <= x0 || top1 <= top0) return false;  // the band shows less than one source pixel
  copy->destination = clip;
  copy->srcX = x0;
  copy->srcWidth = x1 - x0;
  copy->srcHeight = top1 - top0;
  copy->srcY = dibHeight - top0 - copy->srcHeight;
  return true;
}

int PrintDIB(plat::Dc dc, const Dib& dib, const plat::Rect& rect, const std::vector<plat::Rect>& bands) {
  if (dib.size() < kDibInfoHeaderSize) return kDibMissing;
  if (!dc) return kDibNoDevice;
  const int width = DibWidth(dib), height = DibHeight(dib), bits = DibBitsPerPixel(dib);
  const std::size_t bitsAt = FindDIBBits(dib);
  const std::size_t rowBytes = RowBytes(width, bits);
  const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
  constexpr std::uint32_t kMostColours = 65536;
  // The order matters: width and depth are settled before the division by rowBytes, and the offset
  // before the subtraction. The limit on colours catches counts whose table size would wrap in 32
  // bits: 0x40000001 * 4 comes out as 4. Dividing by the row size avoids a product that could
  // overflow.
  if (width <= 0 || height <= 0 || !knownDepth || DIBNumColors(dib) > kMostColours || bitsAt > dib.size() ||
      (dib.size() - bitsAt) / rowBytes < static_cast<std::size_t>(height))
    return kDibNoPixels;

  const std::vector<plat::Rect> whole{rect};
  for (const plat::Rect& band : bands.empty() ? whole : bands) {
    DibBandCopy copy;
    // A band that misses the rectangle is passed over and is no failure.
    if (!DibBandSource(rect, band, width, height, &copy)) continue;
    // The source part, top row first, as the drawing layer takes pixels.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(copy.srcWidth) * copy.srcHeight);
    for (int y = 0; y < copy.srcHeight; ++y) {
      // With srcY = 25 and srcHeight = 25, the first line taken is row 49, the topmost of the
      // picture.
      const int row = copy.srcY + copy.srcHeight - 1 - y;
      for (int x = 0; x < copy.srcWidth; ++x)
        pixels[static_cast<std::size_t>(y) * copy.srcWidth + x] = PixelAt(dib, bitsAt, rowBytes, bits, copy.srcX + x, row);
    }
    plat::ImageView view;
    view.width = copy.srcWidth;
    view.height = copy.srcHeight;
    view.stride = copy.srcWidth * 4;
    view.bits = reinterpret_cast<std::uint8_t*>(pixels.data());
    const plat::Bitmap bitmap = plat::CreateBitmapFromPixels(view);
    if (!bitmap) return kDibStretchFailed;
    const bool drawn = plat::StretchBitmap(dc, copy.destination, bitmap, plat::Rect{0, 0, copy.srcWidth, copy.srcHeight},
                                           plat::SRCCOPY);
    // Deleted before the result is looked at, so a failed stretch does not leave the bitmap
    // behind.
    plat::DeleteBitmap(bitmap);
    if (!drawn) return kDibStretchFailed;
  }
  return kDibPrinted;
}

// A source rectangle wholly outside the window's picture gives an empty block and so false, before
// the printer's device is used.
bool PrintWindowDIB(Printer* printer, int x, int y, int width, int height, short window, int srcX, int srcY,
                    int srcWidth, int srcHeight) {
  if (!printer || window < 0) return false;
  const Dib dib = CopyWindowToDIB(GetViewWindowHandle(window), plat::Rect{srcX, srcY, srcX + srcWidth, srcY + srcHeight});
  if (dib.empty()) return false;
  return PrintDIB(printer->dc, dib, plat::Rect{x, y, x + width, y + height}) == kDibPrinted;
}
