#pragma once
// Device-independent bitmaps: one block holding a 40-byte information
// header, the colour table and the pixel rows (bottom-up, each row padded to
// 4 bytes), and printing such a block onto a device in bands.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "plat/gdi.h"
#include "plat/types.h"

using Dib = std::vector<std::uint8_t>;

constexpr std::uint32_t kDibInfoHeaderSize = 40;
constexpr std::uint32_t kDibCoreHeaderSize = 12;

// Colours in the table: the header's count of colours used when it has one,
// else 2, 16 or 256 for 1, 4 or 8 bits a pixel, 0 for more.
std::uint32_t DIBNumColors(const Dib& dib);
// Bytes of the colour table: 4 per colour, 3 for the older 12-byte header.
std::uint32_t PaletteSize(const Dib& dib);
// Offset of the first pixel row from the block's start.
std::size_t FindDIBBits(const Dib& dib);
int DibWidth(const Dib& dib);
int DibHeight(const Dib& dib);
int DibBitsPerPixel(const Dib& dib);

// Bits a pixel for a bitmap of planes × bits: 1, 4, 8, 16 or 24, and 32 for
// anything above 24.
int DibBitsFor(int planes, int bitsPerPixel);

// A 32-bit block of the pixels (0xAARRGGBB words); empty for no pixels.
Dib BitmapToDIB(const plat::ImageView& pixels);
// A logical palette: the version word and its entries (red, green, blue,
// flags).
struct PaletteEntry {
  std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
};
struct LogicalPalette {
  std::uint16_t version = 0x300;
  std::vector<PaletteEntry> entries;
};
// The display's palette. Displays here are true colour and keep no palette
// of their own: the answer is a palette of one black entry, the least a
// palette holds.
LogicalPalette GetSystemPalette();
// Draws the bitmap stretched into the rectangle (x, y, width, height) on the
// device, through a DIB of its pixels; false when the bitmap has no pixels,
// the rectangle is empty or the drawing failed.
bool DrawBitmapAsDIB(plat::Dc dc, plat::Bitmap bitmap, int x, int y, int width, int height);

// The part of a window's picture inside the rectangle (window pixels),
// clipped to the picture; empty when nothing is left.
Dib CopyWindowToDIB(plat::Wnd wnd, const plat::Rect& rect);

// One band's share of a DIB stretched into a rectangle: the destination
// part inside the band and the source pixels it shows (rows counted from
// the bottom, as the block stores them). False when the band misses.
struct DibBandCopy {
  plat::Rect destination;
  int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
};
bool DibBandSource(const plat::Rect& rect, const plat::Rect& band, int dibWidth, int dibHeight, DibBandCopy* copy);

// Codes of PrintDIB.
enum DibPrintResult : int {
  kDibPrinted = 0,
  kDibNoDevice = 6,
  kDibStretchFailed = 9,
  kDibMissing = 20,
  kDibNoPixels = 21,
};
// Draws the DIB stretched into the rectangle, band after band of the given
// list (the whole rectangle when the list is empty).
int PrintDIB(plat::Dc dc, const Dib& dib, const plat::Rect& rect, const std::vector<plat::Rect>& bands = {});

class Printer;
// The window's source rectangle printed into the destination through a DIB;
// false when no DIB could be made or it could not be drawn.
bool PrintWindowDIB(Printer* printer, int x, int y, int width, int height, short window, int srcX, int srcY,
                    int srcWidth, int srcHeight);
