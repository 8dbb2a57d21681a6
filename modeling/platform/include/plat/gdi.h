#pragma once
// The 2D drawing facility: device contexts over window surfaces (GetDC,
// BeginPaint) and over bitmaps (CreateMemoryDc), each with its pen, fill,
// font, text and background colours, background mode, write mode and pen
// position. Everything is in device pixels; rectangles exclude their right
// and bottom edges. Colours are 0x00BBGGRR (red in the low byte); a
// palette-relative flag in the high byte is ignored.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plat/types.h"

namespace plat {

using Bitmap = std::int32_t;  // 0 = none

constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r & 0xFF) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
         (static_cast<std::uint32_t>(b & 0xFF) << 16);
}
constexpr int RedOf(std::uint32_t c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }

// --- bitmaps -----------------------------------------------------------
// A colour bitmap of that size filled white; a monochrome one has every bit
// set. Monochrome bitmaps take the destination's text colour for clear bits
// and its background colour for set bits when drawn on a colour device.
// None for sizes below 1 or above 32767.
Bitmap CreateBitmap(int width, int height, bool monochrome = false);
// A colour bitmap holding a copy of the pixels (0x00RRGGBB, rows top-down).
Bitmap CreateBitmapFromPixels(const ImageView& pixels);
// A colour bitmap decoded from an encoded picture (PNG); none when the data
// is not a picture the layer reads. Transparent pixels come out white.
Bitmap CreateBitmapFromImageData(const std::uint8_t* data, std::size_t size);
bool DeleteBitmap(Bitmap);
bool GetBitmapSize(Bitmap, int* width, int* height);
bool IsMonochrome(Bitmap);
// The bitmap's pixels (0xFFRRGGBB, rows top-down); empty for no bitmap.
ImageView BitmapPixels(Bitmap);
// A new colour bitmap with the top-left width x height pixels of the given one.
Bitmap CopyBitmap(Bitmap, int width, int height);
int LiveBitmaps();  // for leak checks

// --- device contexts ---------------------------------------------------
// A device drawing into the bitmap; DeleteDc ends it (the bitmap stays).
Dc CreateMemoryDc(Bitmap);
bool DeleteDc(Dc);
bool IsDc(Dc);
// Size of the device's drawing area; false for no device.
bool GetDeviceSize(Dc, int* width, int* height);
// Ends the device's open painter so that its pixels can be read elsewhere.
void FlushDc(Dc);

// --- state -------------------------------------------------------------
// Pen: style PS_*, width in pixels (0 and 1 give one pixel), colour.
bool SetDcPen(Dc, int style, int width, std::uint32_t color);
struct PenState {
  int style = 0, width = 0;
  std::uint32_t color = 0;
};
PenState GetDcPen(Dc);

enum class FillKind { None, Solid, Pattern };
struct Fill {
  FillKind kind = FillKind::None;
  std::uint32_t color = 0;  // Solid
  Bitmap pattern = 0;       // Pattern: tiled from the device's origin
};
bool SetDcFill(Dc, Fill);

int SetDcWriteMode(Dc, int rop2);  // R2_*; returns the previous one
int GetDcWriteMode(Dc);
std::uint32_t SetDcTextColor(Dc, std::uint32_t color);  // returns the previous one
std::uint32_t SetDcBkColor(Dc, std::uint32_t color);
std::uint32_t GetDcBkColor(Dc);
std::uint32_t GetDcTextColor(Dc);
int SetDcBkMode(Dc, int mode);  // TRANSPARENT or OPAQUE; returns the previous one
// Clip to the rectangle; a null rect removes the clip.
bool SetDcClip(Dc, const Rect* rect);

// --- primitives (false without a device) --------------------------------
bool MoveToEx(Dc, int x, int y, Point* previous = nullptr);
Point GetCurrentPosition(Dc);
// A line from the position to (x, y) without its last pixel, as the pen
// draws it; the position moves there.
bool LineTo(Dc, int x, int y);
bool SetPixel(Dc, int x, int y, std::uint32_t color);
// One pixel in the pen colour under the write mode (SetPixel ignores it).
bool PlotPixel(Dc, int x, int y);
// The pixel's colour; 0xFFFFFFFF outside the device or without one.
std::uint32_t GetPixel(Dc, int x, int y);
bool FillRect(Dc, Rect, Fill);
bool InvertRect(Dc, Rect);
// Outlined with the pen and filled with the device's fill.
bool Rectangle(Dc, Rect);
bool RoundRect(Dc, Rect, int cornerWidth, int cornerHeight);
bool Ellipse(Dc, Rect);
bool Polygon(Dc, const Point* points, int count);
// The polygon's region (alternate filling) filled, or inverted, without outline.
bool FillPolygonRegion(Dc, const Point* points, int count, Fill);
bool InvertPolygonRegion(Dc, const Point* points, int count);

// Copies source pixels (the bitmap's src rectangle, stretched over dst) with
// a raster code SRCCOPY, SRCAND, SRCINVERT, SRCPAINT or DSTINVERT.
bool StretchBitmap(Dc, Rect dst, Bitmap source, Rect src, std::uint32_t rop);
// The same from another device's pixels.
bool CopyDcPixels(Dc dst, Rect dstRect, Dc source, Point srcOrigin, std::uint32_t rop);

// --- text --------------------------------------------------------------
struct FontSpec {
  std::string face;      // empty: the system's sans-serif face
  int pixelHeight = 13;  // character height
  bool bold = false, italic = false, underline = false;
  bool aliased = false;  // no smoothing (for monochrome pictures)
};
bool SetDcFont(Dc, const FontSpec&);
FontSpec GetDcFont(Dc);
int FontsMade();  // how many fonts the layer has made so far
struct TextMetrics {
  int ascent = 0, descent = 0, height = 0, externalLeading = 0;
};
bool GetDcTextMetrics(Dc, TextMetrics*);
// Width and height of one line of text in the device's font.
Point TextExtent(Dc, const char* text);
// Draws with the text's cell top at (x, y), in the text colour, over the
// background colour when the mode is OPAQUE.
bool TextOut(Dc, int x, int y, const char* text);
// Text laid out in the rectangle: DT_LEFT/DT_CENTER/DT_RIGHT, DT_WORDBREAK.
bool DrawTextInRect(Dc, Rect, const char* text, std::uint32_t format);

// --- system colours -----------------------------------------------------
// Fixed classic values for the COLOR_* roles, the same on every desktop.
std::uint32_t SysColor(int role);

}  // namespace plat
