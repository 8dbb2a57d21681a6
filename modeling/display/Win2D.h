#pragma once
// The 2D drawing layer: one current device and one pen state for the whole
// program. Palette buttons, the status line, owner-drawn controls, selection
// frames, snap markers and rubber bands draw through it in device pixels.
// Every primitive does nothing (and answers 0) while no device is current.
// While a PostScript file is written (PostScript output on), fills,
// ellipses, point marks, fonts and texts go into the file instead.
//
// Colour values hold red in the low byte, then green and blue, and the
// palette-relative flag 2 in the high byte.
#include <cstdint>
#include <string>

#include "math/RGBColor.h"
#include "plat/gdi.h"

constexpr std::uint32_t kPaletteRelative = 0x02000000;
constexpr std::uint32_t kNoColorValue = 0x02FFFFFF;
constexpr std::uint32_t ColorValueOf(RGBColor c) { return kPaletteRelative | plat::Rgb(c.r, c.g, c.b); }
constexpr RGBColor RGBOfColorValue(std::uint32_t v) {
  return RGBColor{static_cast<std::uint8_t>(plat::RedOf(v)), static_cast<std::uint8_t>(plat::GreenOf(v)),
                  static_cast<std::uint8_t>(plat::BlueOf(v))};
}

// A font by table index, size in pixels and style bits (1 bold, 2 italic,
// 4 underline, 0x80 make a new font even when the choice is the cached one).
struct FontChoice {
  short size = 10;
  short font = 0;
  std::uint8_t style = 0;
};
constexpr std::uint8_t kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontFresh = 0x80;

// --- device and pen state ------------------------------------------------
plat::Dc SetCurrentDC(plat::Dc dc);  // returns the previous one
plat::Dc CurrentDC();
void SetPen(int gdiStyle, int width, std::uint32_t colorValue);
// mode: 2 or -2 XOR-like (drawing twice restores), 10 merge, others copy;
// style: the program's line-style index (0 none, 1 solid, 26 and 1000..1003
// dotted, others dashed). The mode's absolute value is kept in the
// application context.
void SetPenStyle(short mode, short width, short style);
int SetPenWidth(int width);
void SetPenColorValue(std::uint32_t colorValue);
void SetDrawColorIndex(short index);
void SetPenColor(RGBColor color);
void PushPenColor(RGBColor* color);
void PopPenColor();
void MapColorForDisplay(RGBColor* color);
RGBColor SetTextBkColor(RGBColor color);
// Roles: 0, 5 button shadow; 1 window; 2 frame; 4 dark shadow; 6 light;
// 7 highlight; 8 button face; others window text.
RGBColor* GetSysColorRGB(short role, RGBColor* out);
void SetDrawOrigin(int x, int y);

// The pen state, for checks.
struct PenStateView {
  int gdiStyle = 0, width = 0;
  std::uint32_t colorValue = 0;
  RGBColor rgb;
  int saved = 0;
  bool rubberBand = false;
};
PenStateView CurrentPenState();
// The palette colour of an index for SetDrawColorIndex; black for every
// index until the display installs the document's palette.
using PaletteColorFn = RGBColor (*)(short index);
void SetPaletteColorSource(PaletteColorFn fn);

// --- lines, points and marks ---------------------------------------------
void MoveTo2D(int x, int y);
void LineTo2D(int x, int y);
void DrawLine(int x1, int y1, int x2, int y2);
void DrawRectFrame(int left, int top, int right, int bottom);
void DrawDottedLine(int x1, int y1, int x2, int y2);
void SetPixelRGB(int x, int y, int red, int green, int blue);
void DrawPointMark(int x, int y, short mode);
// The 4 x 4 square from (x - 2, y - 2): mode 0 cleared to the background,
// 1 filled in the drawing colour, 2 and -2 inverted, others nothing.
void DrawDot2D(int x, int y, short mode);
// An inverted cross of two 6 x 2 bars; drawing it twice removes it.
void InvertTick(int x, int y);
enum class SnapShape { Diamond, Cross };
void DrawSnapMarker(int x, int y, SnapShape shape);
// A snap marker drawn inverted with a solid pen of width 1: the diamond for
// the alignment marker (18), an X for every other; the pen and the write
// mode are restored afterwards. Drawing it twice removes it.
constexpr short kAlignMarker = 18;
void DrawXorMarker(int x, int y, short marker, short mode);

// --- text ------------------------------------------------------------------
int DrawTextAt(int x, int baselineY, const char* text);
// While the holder lives, text drawn into the current device leaves what
// lies behind it showing, as a drawing window's device draws it; the
// device's background mode comes back afterwards.
class TransparentTextScope {
 public:
  TransparentTextScope();
  ~TransparentTextScope();
  TransparentTextScope(const TransparentTextScope&) = delete;
  TransparentTextScope& operator=(const TransparentTextScope&) = delete;

 private:
  plat::Dc dc_ = 0;
  int previous_ = 0;
};
int DrawIntegerAt(int x, int y, long value, int fieldWidth);
int DrawNumberAt(int x, int y, double value, int fieldWidth, int precision);
int DrawRealAt(int x, int y, double value);
int TextWidth(const char* text, int* height = nullptr);
int MeasureText(const FontChoice& font, const char* text, int* height = nullptr);
void SelectLabelFont();
// alignment 1 centred, 2 right, others left; words wrap unless told not
// to (the text then breaks at its "\n" only).
bool DrawTextInRect(const FontChoice& font, short alignment, int left, int top, int right, int bottom,
                    const char* text, bool wrap = true);
// The label is inverted onto the device: drawing it twice removes it.
void DrawCachedLabel(int x, int baselineY, const char* text, bool bold);
inline void DrawXorText(int x, int baselineY, const char* text, bool bold) {
  DrawCachedLabel(x, baselineY, text, bold);
}
void FreeLabelCache();
int CachedLabelCount();

// --- fonts -----------------------------------------------------------------
// Fills the font table from the system's families.
void BuildFontTable();
// Selects the table's font into the current device, with a one-entry cache;
// while printing the size is scaled by the print scale.
void SelectFont(short index, short size, std::uint8_t style);
void GetFontAscentDescent(int* ascent, int* descent);

// --- areas -------------------------------------------------------------------
// Styles: -1 button face, 0 none, 1 background, 2 pen colour, 3 invert,
// 4 and 10 pattern, 5 frame, 6 and 8 rounded and patterned, 7 white,
// 9 a 2-pixel inverted band inside the rectangle.
void FillRectStyle(short style, int left, int top, int right, int bottom, short pattern);
// Styles: 1 background, 2 pen colour, 4 pattern, 5 outline only.
void DrawEllipse(short style, int left, int top, int right, int bottom, short pattern);
// Modes: 0 pattern 20, 1 and 10 the pattern, 2 and -2 invert.
void FillPolygonPattern(short pattern, int count, const short* xs, const short* ys, short mode);
void FillTriangle(RGBColor color, const plat::Point points[3]);
void LoadPatterns();
// Whether pixel (x, y) of the 8 x 8 fill pattern in that slot is inked
// (x and y repeat every 8 pixels).
bool FillPatternInk(int slot, int x, int y);
void FreePatterns();
plat::Bitmap PatternBitmap(short index);

// Kinds 2 and 19: a bitmap handle the caller keeps (19 centred and keyed
// with the colour 217, 217, 243), 216 as 16 (keyed with the top-left
// pixel's colour), 4 at its own size above (left, top); others stretched or,
// when centred, at their own size. Resource kinds (1, 3, 4, 16, 18) need the
// program's bitmap resources, which the bitmap source gives.
void DrawBitmapInRect(short kind, int left, int top, int right, int bottom, std::intptr_t bitmap, bool centre);
// A bitmap resource of the program into the rectangle of the current
// device: kind 1 stretched, 0x10 with the colour of its top-left pixel
// transparent; nothing for resource 0. The flags are not used.
void DrawBitmapResource(short kind, int left, int top, int right, int bottom, std::int32_t resource,
                        std::uint32_t flags);
// The whole window repainted before the call returns.
void InvalidateWindowNow(plat::Wnd window, bool erase);
using BitmapResourceFn = plat::Bitmap (*)(int resource);  // a new bitmap the caller deletes, or 0
void SetBitmapResourceSource(BitmapResourceFn fn);

// --- colour dialog -----------------------------------------------------------
// The 16 remembered colours live in "glPrefs.ini", section "CustomColors".
void LoadCustomColors(std::uint32_t colors[16]);
void SaveCustomColors(const std::uint32_t colors[16]);
// palette index 0..255 starts from that palette colour, others from the
// record's colour. True when the user chose a colour.
bool ChooseColorDialog(short paletteIndex, RGBColor* color, plat::Wnd owner);

// --- rectangles ----------------------------------------------------------------
void NormalizeRect(plat::Rect* rect, int x1, int y1, int x2, int y2);
void DrawFrameOnDC(plat::Dc dc, int x1, int y1, int x2, int y2);
