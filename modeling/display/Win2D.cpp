/*
 * Draws lines, marks, text, fills and bitmaps in pixels on one current device. SetCurrentDC
 * chooses that device; the pen, colour and position live in gState beside it, and most drawing
 * calls do nothing while no device is set. Some fills, marks and texts turn into PostScript while
 * such a file is open, and the pen and colour calls give way to GL while that is active. Fonts,
 * labels and patterns are cached, and pattern fills need LoadPatterns to have run. The colour
 * dialog keeps its custom colours in the preferences file.
 */
#include "display/Win2D.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/misc/FontTable.h"
#include "display/BitmapResources.h"
#include "display/DisplaySettings.h"
#include "display/DrawOutput.h"
#include "display/PostScriptOut.h"
#include "math/gl/GLState.h"
#include "plat/font.h"
#include "plat/shell.h"
#include "plat/win32_values.h"

namespace {

// The pen attributes are kept here as well as on the device, so they can be applied again after a
// temporary change. rgb is the colour asked for, while colorValue is what is drawn after reduction
// to the display's depth.
struct DrawState {
  plat::Dc dc = 0;
  int gdiStyle = plat::PS_SOLID;
  int width = 0;
  std::uint32_t colorValue = kPaletteRelative;  // black
  RGBColor rgb;
  std::vector<RGBColor> saved;
  plat::Point pos;
  bool rubberBand = false;
};
DrawState gState;

// The font last selected and the device it went to. The index of -1 matches no valid font, so the
// first selection goes through.
struct FontCache {
  plat::Dc dc = 0;
  short index = -1, size = 0;
  std::uint8_t style = 0;
};
FontCache gFontCache;

struct CachedLabel {
  std::string text;
  bool bold = false;
  int width = 0, height = 0, offset = 0;  // offset: minus the ascent
  plat::Bitmap bitmap = 0;
};
std::vector<CachedLabel> gLabels;

// Slots 1 to 38 own a bitmap each; 0 and 39 borrow the one of the default pattern.
constexpr int kPatternSlots = 40;
constexpr int kDefaultPattern = 20;
plat::Bitmap gPatterns[kPatternSlots] = {};

RGBColor DefaultPalette(short index) { return index == 1 ? RGBColor{255, 255, 255} : RGBColor{0, 0, 0}; }
PaletteColorFn gPalette = DefaultPalette;
BitmapResourceFn gBitmapResources = nullptr;

// While a PostScript file is written the drawing code's fills, ellipses and
// texts go into it instead of the device.
bool PostScriptOutput() { return globals && globals->PostScriptOutput && PSFileOpen(); }
RGBColor PenRGB() { return RGBOfColorValue(gState.colorValue); }
constexpr RGBColor kPaper{255, 255, 255};
// A filled area on paper, in screen pixels.
void PaperPolygon(RGBColor color, int count, const plat::Point* points) {
  short xs[12], ys[12];
  // Twelve corners are the limit of the fixed arrays, which the cross of InvertTick uses up;
  // further points would be dropped.
  count = std::min(count, 12);
  for (int i = 0; i < count; ++i) {
    // The PostScript call takes shorts. Clamping keeps a far point on its own side, where a bare
    // cast could wrap 40000 to a negative number.
    xs[i] = static_cast<short>(std::clamp(points[i].x, -32768, 32767));
    ys[i] = static_cast<short>(std::clamp(points[i].y, -32768, 32767));
  }
  PS_FillScreenPolygon(color, 1, count, xs, ys);
}
// A mark on paper: an erase paints the paper, every other mode the pen colour.
void PaperRect(short mode, int left, int top, int right, int bottom) {
  const plat::Point corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  PaperPolygon(mode == 0 ? kPaper : PenRGB(), 4, corners);
}
// 0 while no display settings exist.
int ColorDepth() { return gDisplaySettings ? gDisplaySettings->ColorDepth : 0; }
// Each channel must exceed 120: a grey of 121 is light, while pure yellow is not because its blue
// is 0.
bool Light(RGBColor c) { return c.r > 120 && c.g > 120 && c.b > 120; }
// Drops the top byte, which holds flags such as the palette-relative one, and leaves the three
// colour bytes.
std::uint32_t Plain(std::uint32_t colorValue) { return colorValue & 0xFFFFFF; }

// Modes 2 and -2 draw by exclusive or, so drawing the same thing twice restores what lay beneath.
// Modes without a case of their own overwrite.
int WriteModeRop(int mode) {
  if (mode == 2 || mode == -2) return plat::R2_NOTXORPEN;
  if (mode == 10) return plat::R2_MERGEPEN;
  return plat::R2_COPYPEN;
}

// Style 0 draws no line, 1 a solid one, and 26 and 1000 to 1003 dots; other numbers become dashes.
int GdiStyleOf(short style) {
  switch (style) {
    case 0: return plat::PS_NULL;
    case 1: return plat::PS_SOLID;
    case 26:
    case 1000:
    case 1001:
    case 1002:
    case 1003: return plat::PS_DOT;
    default: return plat::PS_DASH;
  }
}

void ApplyPen() {
  if (!DrawOut::InGL()) SetPen(gState.gdiStyle, gState.width, gState.colorValue);
}

plat::Fill SolidFill(std::uint32_t colorValue) { return {plat::FillKind::Solid, Plain(colorValue), 0}; }
plat::Fill PatternFill(short index) {
  // A slot without a bitmap yields the empty fill instead of a pattern fill with a null handle.
  const plat::Bitmap b = PatternBitmap(index);
  return b ? plat::Fill{plat::FillKind::Pattern, 0, b} : plat::Fill{};
}

// An 8 x 8 monochrome pattern: clear bits take the text colour.
plat::Bitmap MakePattern(int slot) {
  const plat::Bitmap b = plat::CreateBitmap(8, 8, true);
  const plat::ImageView v = plat::BitmapPixels(b);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      *reinterpret_cast<std::uint32_t*>(v.bits + y * v.stride + x * 4) =
          FillPatternInk(slot, x, y) ? 0xFF000000u : 0xFFFFFFFFu;
  return b;
}

// One pixel in the pen colour under the current write mode, so that a
// single-pixel line drawn twice in an inverting mode is gone again.
void PlotPixel(int x, int y) {
  plat::PlotPixel(gState.dc, x, y);
}

void DrawPolyline(const plat::Point* pts, int n) {
  // Reads pts[0] unconditionally, so n must be at least 1. The last end pixel is not drawn, as
  // LineTo stops short of it; a closed figure covers it with its first segment.
  plat::MoveToEx(gState.dc, pts[0].x, pts[0].y);
  for (int i = 1; i < n; ++i) plat::LineTo(gState.dc, pts[i].x, pts[i].y);
}

}  // namespace

// --- device and pen state ------------------------------------------------------

plat::Dc SetCurrentDC(plat::Dc dc) {
  // The old device is returned so that a caller can put it back. The stored pen is not sent to the
  // new device here; that happens at the next pen call.
  const plat::Dc old = gState.dc;
  gState.dc = dc;
  return old;
}

plat::Dc CurrentDC() { return gState.dc; }

// Sends the pen to the device without recording style, width or colour in gState, so a later
// ApplyPen brings the stored pen back. Text takes the same colour as lines.
void SetPen(int gdiStyle, int width, std::uint32_t colorValue) {
  if (DrawOut::InGL() || !gState.dc) return;
  plat::SetDcPen(gState.dc, gdiStyle, width, Plain(colorValue));
  plat::SetDcTextColor(gState.dc, Plain(colorValue));
  gState.rubberBand = false;
}

// Records style and width, then sets pen and write mode together. While GL is active or no device
// is set, nothing is recorded.
void SetPenStyle(short mode, short width, short style) {
  if (DrawOut::InGL() || !gState.dc) return;
  gState.gdiStyle = GdiStyleOf(style);
  gState.width = width;
  SetPen(gState.gdiStyle, gState.width, gState.colorValue);
  plat::SetDcWriteMode(gState.dc, WriteModeRop(mode));
  // The sign is dropped to fit the byte. No harm comes of it when DrawSnapMarker restores the
  // mode, because 2 and -2 map to the same operation.
  if (globals) globals->GdiPenStyle = static_cast<std::uint8_t>(std::abs(mode));
}

int SetPenWidth(int width) {
  const int old = gState.width;
  // Stored even without a device, so the width takes effect with the next pen that is applied.
  gState.width = width;
  ApplyPen();
  return old;
}

void SetPenColorValue(std::uint32_t colorValue) {
  gState.colorValue = colorValue;
  ApplyPen();
}

void SetDrawColorIndex(short index) {
  if (DrawOut::InGL()) {
    GL_SetColor(gPalette(index));
    return;
  }
  const int depth = ColorDepth();
  // Without colour, each index except 1 falls back to entry 0. At depth 1 the palette colour
  // decides instead: light colours use entry 1, the others entry 0.
  if (depth == 0 && index != 1) index = 0;
  if (depth == 1) index = Light(gPalette(index)) ? 1 : 0;
  SetPenColorValue(ColorValueOf(gPalette(index)));
}

void SetPenColor(RGBColor color) {
  gState.rgb = color;
  if (DrawOut::InGL()) {
    GL_SetColor(color);
    return;
  }
  const int depth = ColorDepth();
  RGBColor drawn = color;
  if (depth == 0)
    drawn = RGBColor{0, 0, 0};
  else if (depth == 1)
    drawn = Light(color) ? RGBColor{255, 255, 255} : RGBColor{0, 0, 0};
  SetPenColorValue(ColorValueOf(drawn));
}

// The colour is mapped in place, so the caller's variable may change. A null pointer saves the
// current colour and leaves the pen alone. Each push needs its own pop.
void PushPenColor(RGBColor* color) {
  gState.saved.push_back(gState.rgb);
  if (color) {
    MapColorForDisplay(color);
    SetPenColor(*color);
  }
}

void PopPenColor() {
  // A pop without a matching push does nothing.
  if (gState.saved.empty()) return;
  const RGBColor c = gState.saved.back();
  gState.saved.pop_back();
  SetPenColor(c);
}

void MapColorForDisplay(RGBColor* color) {
  if (!color) return;
  const int depth = ColorDepth();
  if (depth == 1)
    *color = Light(*color) ? RGBColor{255, 255, 255} : RGBColor{0, 0, 0};
  else if (depth == 0 && color->r != 255 && color->g != 255 && color->b != 255)
    *color = RGBColor{0, 0, 0};
}

// Returns the previous background colour for restoring, or black when there is no device. The
// background mode also becomes transparent, so the colour does not show behind text until that
// mode is changed.
RGBColor SetTextBkColor(RGBColor color) {
  if (!gState.dc) return {};
  plat::SetDcBkMode(gState.dc, plat::TRANSPARENT);
  return RGBOfColorValue(plat::SetDcBkColor(gState.dc, plat::Rgb(color.r, color.g, color.b)));
}

RGBColor* GetSysColorRGB(short role, RGBColor* out) {
  // Shared by the calls that pass no target: the returned pointer stays valid, but the next such
  // call overwrites its contents.
  static RGBColor kept;
  int sys = plat::COLOR_WINDOWTEXT;
  switch (role) {
    case 0:
    case 5: sys = plat::COLOR_BTNSHADOW; break;
    case 1: sys = plat::COLOR_WINDOW; break;
    case 2: sys = plat::COLOR_WINDOWFRAME; break;
    case 4: sys = plat::COLOR_3DDKSHADOW; break;
    case 6: sys = plat::COLOR_3DLIGHT; break;
    case 7: sys = plat::COLOR_BTNHIGHLIGHT; break;
    case 8: sys = plat::COLOR_BTNFACE; break;
    // Roles without a case of their own, 3 among them, get the window text colour.
    default: break;
  }
  RGBColor* target = out ? out : &kept;
  *target = RGBOfColorValue(plat::SysColor(sys));
  return target;
}

void SetDrawOrigin(int, int) {}

PenStateView CurrentPenState() {
  return {gState.gdiStyle, gState.width, gState.colorValue, gState.rgb, static_cast<int>(gState.saved.size()),
          gState.rubberBand};
}

// Null brings back the default palette, so gPalette can be called without a check.
void SetPaletteColorSource(PaletteColorFn fn) { gPalette = fn ? fn : DefaultPalette; }

// --- lines, points and marks ---------------------------------------------------

void MoveTo2D(int x, int y) {
  if (!gState.dc) return;
  plat::MoveToEx(gState.dc, x, y);
  // The position is kept here too, because LineTo2D must recognise a line of no length.
  gState.pos = {x, y};
}

void LineTo2D(int x, int y) {
  if (!gState.dc) return;
  // A line to the current position would draw nothing, since LineTo leaves out its end pixel; one
  // pixel is plotted instead.
  if (gState.pos.x == x && gState.pos.y == y)
    PlotPixel(x, y);
  else
    plat::LineTo(gState.dc, x, y);
  gState.pos = {x, y};
}

// Includes both ends: LineTo stops before the last pixel and PlotPixel adds it. From 10 to 13,
// LineTo covers 10, 11 and 12. A line of no length skips LineTo, so its pixel is drawn once and an
// inverting mode does not cancel itself.
void DrawLine(int x1, int y1, int x2, int y2) {
  if (!gState.dc) return;
  plat::MoveToEx(gState.dc, x1, y1);
  if (x1 != x2 || y1 != y2) plat::LineTo(gState.dc, x2, y2);
  PlotPixel(x2, y2);
  gState.pos = {x2, y2};
}

void DrawRectFrame(int left, int top, int right, int bottom) {
  if (!gState.dc) return;
  const plat::Point pts[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  DrawPolyline(pts, 5);
  // The frame is not meant to move the drawing position, so the device goes back to the one in
  // gState.
  plat::MoveToEx(gState.dc, gState.pos.x, gState.pos.y);
}

void DrawDottedLine(int x1, int y1, int x2, int y2) {
  if (!gState.dc) return;
  // The dotted pen bypasses gState and stays on the device until the next pen call applies the
  // stored one.
  SetPen(plat::PS_DOT, gState.width, gState.colorValue);
  DrawLine(x1, y1, x2, y2);
}

void SetPixelRGB(int x, int y, int red, int green, int blue) {
  if (gState.dc) plat::SetPixel(gState.dc, x, y, plat::Rgb(red, green, blue));
}

// A square of 5 by 5 pixels centred on the point, as the right and bottom edges of a rectangle are
// left out. Mode 0 erases, 1 fills with the pen colour and 2 inverts; other modes draw nothing.
void DrawPointMark(int x, int y, short mode) {
  if (PostScriptOutput()) {
    if (mode == 0 || mode == 1 || mode == 2) PaperRect(mode, x - 2, y - 2, x + 3, y + 3);
    return;
  }
  if (!gState.dc) return;
  const plat::Rect r{x - 2, y - 2, x + 3, y + 3};
  if (mode == 0) plat::FillRect(gState.dc, r, SolidFill(plat::GetDcBkColor(gState.dc)));
  if (mode == 1) plat::FillRect(gState.dc, r, SolidFill(gState.colorValue));
  if (mode == 2) plat::InvertRect(gState.dc, r);
}

// Smaller than DrawPointMark: 4 by 4 pixels, from x - 2 to x + 1. It accepts -2 as a second
// inverting mode.
void DrawDot2D(int x, int y, short mode) {
  if (PostScriptOutput()) {
    if (mode == 0 || mode == 1 || mode == 2 || mode == -2) PaperRect(mode, x - 2, y - 2, x + 2, y + 2);
    return;
  }
  if (!gState.dc) return;
  const plat::Rect r{x - 2, y - 2, x + 2, y + 2};
  if (mode == 0) plat::FillRect(gState.dc, r, SolidFill(plat::GetDcBkColor(gState.dc)));
  if (mode == 1) plat::FillRect(gState.dc, r, SolidFill(gState.colorValue));
  if (mode == 2 || mode == -2) plat::InvertRect(gState.dc, r);
}

void InvertTick(int x, int y) {
  // The two bars share their middle: the cross is inverted once everywhere.
  const plat::Point cross[] = {{x - 1, y - 3}, {x + 1, y - 3}, {x + 1, y - 1}, {x + 3, y - 1}, {x + 3, y + 1}, {x + 1, y + 1},
                               {x + 1, y + 3}, {x - 1, y + 3}, {x - 1, y + 1}, {x - 3, y + 1}, {x - 3, y - 1}, {x - 1, y - 1}};
  if (PostScriptOutput()) {
    // Paper has nothing to invert, so the cross is filled with the pen colour.
    PaperPolygon(PenRGB(), 12, cross);
    return;
  }
  if (!gState.dc) return;
  plat::InvertPolygonRegion(gState.dc, cross, 12);
}

void DrawSnapMarker(int x, int y, SnapShape shape) {
  if (!gState.dc) return;
  // Sets the device directly and leaves gState alone, which then supplies the user's pen for the
  // restore at the end. R2_NOT inverts, so drawing the marker again in the same place removes it.
  plat::SetDcPen(gState.dc, plat::PS_SOLID, 0, Plain(gState.colorValue));
  plat::SetDcWriteMode(gState.dc, plat::R2_NOT);
  if (shape == SnapShape::Diamond) {
    const plat::Point pts[] = {{x, y - 4}, {x - 4, y}, {x, y + 4}, {x + 4, y}, {x, y - 4}};
    DrawPolyline(pts, 5);
  } else {
    DrawLine(x - 3, y - 3, x + 3, y + 3);
    DrawLine(x - 3, y + 3, x + 3, y - 3);
  }
  plat::SetDcPen(gState.dc, gState.gdiStyle, gState.width, Plain(gState.colorValue));
  // Without globals no mode is known, and 0 gives plain overwriting.
  plat::SetDcWriteMode(gState.dc, WriteModeRop(globals ? globals->GdiPenStyle : 0));
}

void DrawXorMarker(int x, int y, short marker, short) {
  DrawSnapMarker(x, y, marker == kAlignMarker ? SnapShape::Diamond : SnapShape::Cross);
}

// --- text ---------------------------------------------------------------------------

int DrawTextAt(int x, int y, const char* text) {
  // The PostScript branch comes before the device check, so text reaches the file even when no
  // device is set.
  if (PostScriptOutput() && text) {
    PS_Text(PenRGB(), x, y, text);
    return 1;
  }
  if (!gState.dc || !text) return 0;
  plat::TextMetrics m;
  plat::GetDcTextMetrics(gState.dc, &m);
  // The caller's y is the baseline, while TextOut expects the top. With an ascent of 12, an
  // external leading of 1 and y = 100, the text starts at 87.
  return plat::TextOut(gState.dc, x, y - m.ascent - m.externalLeading, text) ? 1 : 0;
}

// Remembers the device as well as its mode, so the destructor restores the right one even if the
// current device changes within the scope.
TransparentTextScope::TransparentTextScope() : dc_(gState.dc) {
  if (dc_) previous_ = plat::SetDcBkMode(dc_, plat::TRANSPARENT);
}

TransparentTextScope::~TransparentTextScope() {
  if (dc_) plat::SetDcBkMode(dc_, previous_);
}

int DrawIntegerAt(int x, int y, long value, int fieldWidth) {
  char buf[64];
  // Pads on the left up to the field width: 42 in a field of 5 gets three spaces before it.
  // snprintf cuts whatever exceeds the buffer.
  std::snprintf(buf, sizeof buf, "%*ld", fieldWidth, value);
  return DrawTextAt(x, y, buf);
}

int DrawNumberAt(int x, int y, double value, int fieldWidth, int precision) {
  char buf[400];
  // The largest double has 309 digits before the point; with a sign, the point and 20 decimals it
  // still fits the 400 characters. The clamps keep a caller's width and precision within that
  // bound.
  std::snprintf(buf, sizeof buf, "%*.*f", std::clamp(fieldWidth, 0, 60), std::clamp(precision, 0, 20), value);
  return DrawTextAt(x, y, buf);
}

int DrawRealAt(int x, int y, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", value);
  return DrawTextAt(x, y, buf);
}

int TextWidth(const char* text, int* height) {
  // On this early return the height is left unwritten, so a caller should set it beforehand.
  if (!gState.dc || !text) return 0;
  const plat::Point e = plat::TextExtent(gState.dc, text);
  if (height) *height = e.y;
  return e.x;
}

int MeasureText(const FontChoice& font, const char* text, int* height) {
  // The measured font stays selected afterwards, ready for drawing the same text.
  SelectFont(font.font, font.size, font.style);
  return TextWidth(text, height);
}

void SelectLabelFont() {
  const FontChoice label;
  SelectFont(FontTable::InterfaceFontIndex(), label.size, label.style);
}

bool DrawTextInRect(const FontChoice& font, short alignment, int left, int top, int right, int bottom,
                    const char* text, bool wrap) {
  if (!gState.dc) return false;
  SelectFont(font.font, font.size, font.style);
  const std::uint32_t align = alignment == 1 ? plat::DT_CENTER : alignment == 2 ? plat::DT_RIGHT : plat::DT_LEFT;
  plat::DrawTextInRect(gState.dc, {left, top, right, bottom}, text, align | (wrap ? plat::DT_WORDBREAK : 0));
  return true;
}

// The first call for a text and weight renders it into a monochrome bitmap, and later calls just
// copy that. The cache grows with each new text until FreeLabelCache empties it.
void DrawCachedLabel(int x, int y, const char* text, bool bold) {
  if (!gState.dc || !text) return;
  auto it = std::find_if(gLabels.begin(), gLabels.end(),
                         [&](const CachedLabel& l) { return l.bold == bold && l.text == text; });
  if (it == gLabels.end()) {
    const FontTable::Entry* face = FontTable::At(FontTable::InterfaceFontIndex());
    plat::FontSpec spec;
    spec.face = face ? face->face : std::string();
    spec.pixelHeight = 10;
    spec.bold = bold;
    spec.aliased = true;
    // Measured on a scratch device: the label's own device needs the size.
    const plat::Bitmap probe = plat::CreateBitmap(1, 1, true);
    const plat::Dc probeDc = plat::CreateMemoryDc(probe);
    plat::SetDcFont(probeDc, spec);
    const plat::Point extent = plat::TextExtent(probeDc, text);
    plat::TextMetrics m;
    plat::GetDcTextMetrics(probeDc, &m);
    plat::DeleteDc(probeDc);
    plat::DeleteBitmap(probe);
    // The width is rounded up to a multiple of 16 and is at least 16: an extent of 33 becomes 48.
    // The height is at least 1, so an empty text still gets a valid bitmap.
    const int width = std::max(16, (extent.x + 15) / 16 * 16);
    const int height = std::max(1, extent.y);
    // The negative ascent becomes the offset, which makes the caller's y the baseline.
    CachedLabel label{text, bold, width, height, -m.ascent, plat::CreateBitmap(width, height, true)};
    if (!label.bitmap) return;
    const plat::Dc dc = plat::CreateMemoryDc(label.bitmap);
    plat::SetDcFont(dc, spec);
    plat::SetDcTextColor(dc, 0);
    plat::SetDcBkMode(dc, plat::TRANSPARENT);
    plat::TextOut(dc, 0, 0, text);
    plat::DeleteDc(dc);
    gLabels.push_back(std::move(label));
    // push_back may move the vector's storage, so the iterator is taken afresh.
    it = gLabels.end() - 1;
  }
  // Clear bits of a monochrome bitmap take the text colour and set bits the background colour.
  // Under SRCINVERT white flips the pixels beneath and black leaves them, so drawing the label
  // twice at one place removes it.
  const std::uint32_t oldBk = plat::SetDcBkColor(gState.dc, 0);
  plat::SetDcTextColor(gState.dc, plat::Rgb(255, 255, 255));
  plat::StretchBitmap(gState.dc, {x, y + it->offset, x + it->width, y + it->offset + it->height}, it->bitmap,
                      {0, 0, it->width, it->height}, plat::SRCINVERT);
  plat::SetDcBkColor(gState.dc, oldBk);
}

void FreeLabelCache() {
  // The cache entries hold plain handles without a destructor, so the bitmaps must be deleted
  // before the vector is cleared.
  for (const CachedLabel& l : gLabels) plat::DeleteBitmap(l.bitmap);
  gLabels.clear();
}

int CachedLabelCount() { return static_cast<int>(gLabels.size()); }

// --- fonts -------------------------------------------------------------------------

void BuildFontTable() {
  std::vector<FontTable::Family> families;
  for (const plat::FontFamily& f : plat::FontFamilies()) families.push_back({f.name, f.trueType});
  FontTable::Build(families);
}

// An index outside the table is ignored and the previous font stays. PostScript is told on each
// call, before the cache test, because the cache describes the device alone.
void SelectFont(short index, short size, std::uint8_t style) {
  if (index < 0 || index >= FontTable::Count()) return;
  if (PostScriptOutput()) PS_SetFont(FontTable::At(index)->face.c_str(), size, style & (kFontBold | kFontItalic));
  const bool same = gFontCache.dc == gState.dc && gFontCache.index == index && gFontCache.size == size &&
                    gFontCache.style == style;
  // kFontFresh forces the font onto the device even when the cache says it is there already.
  if (same && !(style & kFontFresh)) return;
  gFontCache = {gState.dc, index, size, style};
  if (!gState.dc) return;
  int height = size;
  // In print the size is scaled to the printer: size 10 at a print scale of 4 asks for 40 pixels.
  // The cache keeps the unscaled size.
  if (DrawOut::Printing() && globals) height = static_cast<int>(size * globals->PrintScale);
  plat::FontSpec spec;
  spec.face = FontTable::At(index)->face;
  spec.pixelHeight = height;
  spec.bold = style & kFontBold;
  spec.italic = style & kFontItalic;
  spec.underline = style & kFontUnderline;
  plat::SetDcFont(gState.dc, spec);
}

void GetFontAscentDescent(int* ascent, int* descent) {
  plat::TextMetrics m;
  plat::GetDcTextMetrics(gState.dc, &m);
  if (ascent) *ascent = m.ascent;
  if (descent) *descent = m.descent;
}

// --- areas ---------------------------------------------------------------------------

void FillRectStyle(short style, int left, int top, int right, int bottom, short pattern) {
  const plat::Dc dc = gState.dc;
  if (!dc) return;
  const plat::Rect r{left, top, right, bottom};
  // Styles 1, 2 and 7 fill with the background, the pen colour and white, -1 with the button face.
  // 3 inverts, 4 and 10 use a pattern, 5 draws a frame one pixel wide, 6 and 8 a rounded patterned
  // box and 9 an inverted frame. Other styles draw nothing.
  switch (style) {
    case -1: plat::FillRect(dc, r, SolidFill(plat::SysColor(plat::COLOR_BTNFACE))); break;
    case 1: plat::FillRect(dc, r, SolidFill(plat::GetDcBkColor(dc))); break;
    case 2: plat::FillRect(dc, r, SolidFill(gState.colorValue)); break;
    case 3: plat::InvertRect(dc, r); break;
    case 4:
    case 10: plat::FillRect(dc, r, PatternFill(pattern)); break;
    case 5: {
      const plat::Fill f = SolidFill(gState.colorValue);
      plat::FillRect(dc, {left, top, right, top + 1}, f);
      plat::FillRect(dc, {left, bottom - 1, right, bottom}, f);
      plat::FillRect(dc, {left, top, left + 1, bottom}, f);
      plat::FillRect(dc, {right - 1, top, right, bottom}, f);
      break;
    }
    case 6:
    case 8:
      plat::SetDcFill(dc, PatternFill(pattern));
      plat::RoundRect(dc, r, 10, 10);
      break;
    case 7: plat::FillRect(dc, r, SolidFill(plat::Rgb(255, 255, 255))); break;
    case 9:
      // Two bands of 2 pixels fill 4, so a rectangle this small has no inside left and is inverted
      // whole.
      if (r.Width() <= 4 || r.Height() <= 4) {
        plat::InvertRect(dc, r);
      } else {
        // Four bands that do not overlap, so every pixel is inverted once.
        plat::InvertRect(dc, {left, top, right, top + 2});
        plat::InvertRect(dc, {left, bottom - 2, right, bottom});
        plat::InvertRect(dc, {left, top + 2, left + 2, bottom - 2});
        plat::InvertRect(dc, {right - 2, top + 2, right, bottom - 2});
      }
      break;
    default: break;
  }
}

void DrawEllipse(short style, int left, int top, int right, int bottom, short pattern) {
  if (PostScriptOutput()) {
    // Style 5 is an outline, hence the false passed as the filled argument; style 1 paints the
    // paper colour. A pattern is not carried over: style 4 comes out in the plain pen colour.
    if (style == 1 || style == 2 || style == 4 || style == 5)
      PS_ScreenEllipse(style == 1 ? kPaper : PenRGB(), style != 5, left, top, right, bottom);
    return;
  }
  const plat::Dc dc = gState.dc;
  if (!dc) return;
  plat::Fill fill;
  switch (style) {
    case 1: fill = SolidFill(plat::GetDcBkColor(dc)); break;
    case 2: fill = SolidFill(gState.colorValue); break;
    case 4: fill = PatternFill(pattern); break;
    // The fill stays empty, so the pen draws just the outline.
    case 5: break;
    default: return;
  }
  plat::SetDcFill(dc, fill);
  plat::Ellipse(dc, {left, top, right, bottom});
}

void FillPolygonPattern(short pattern, int count, const short* xs, const short* ys, short mode) {
  if (PostScriptOutput()) {
    // On paper an erase paints the paper and an inverted area the colour.
    if (mode == 0)
      PS_FillScreenPolygon(kPaper, 1, count, xs, ys);
    else if (mode == 2 || mode == -2)
      PS_FillScreenPolygon(PenRGB(), 1, count, xs, ys);
    else if (mode == 1 || mode == 10)
      PS_FillScreenPolygon(PenRGB(), pattern, count, xs, ys);
    return;
  }
  if (!gState.dc || count < 1 || !xs || !ys) return;
  // Up to four points, enough for triangles and quadrilaterals, need no heap memory. Larger
  // polygons use an array that frees itself on return.
  plat::Point fixed[4];
  std::unique_ptr<plat::Point[]> more;
  plat::Point* pts = fixed;
  if (count > 4) {
    more.reset(new plat::Point[static_cast<std::size_t>(count)]);
    pts = more.get();
  }
  for (int i = 0; i < count; ++i) pts[i] = {xs[i], ys[i]};
  // The region must be painted as it is, whatever write mode lines are using, so the mode is set
  // to plain copying and restored after the fill.
  const int oldRop = plat::SetDcWriteMode(gState.dc, plat::R2_COPYPEN);
  if (mode == 0)
    plat::FillPolygonRegion(gState.dc, pts, count, PatternFill(kDefaultPattern));
  else if (mode == 1 || mode == 10)
    plat::FillPolygonRegion(gState.dc, pts, count, PatternFill(pattern));
  else if (mode == 2 || mode == -2)
    plat::InvertPolygonRegion(gState.dc, pts, count);
  plat::SetDcWriteMode(gState.dc, oldRop);
}

void FillTriangle(RGBColor color, const plat::Point points[3]) {
  if (PostScriptOutput() && points) {
    PaperPolygon(color, 3, points);
    return;
  }
  if (!gState.dc || !points) return;
  const plat::PenState oldPen = plat::GetDcPen(gState.dc);
  const std::uint32_t c = plat::Rgb(color.r, color.g, color.b);
  // On screen an outline in the same colour covers the edge pixels that a polygon fill leaves out.
  // In print there is no outline.
  plat::SetDcPen(gState.dc, DrawOut::Printing() ? plat::PS_NULL : plat::PS_SOLID, 1, c);
  plat::SetDcFill(gState.dc, {plat::FillKind::Solid, c, 0});
  plat::Polygon(gState.dc, points, 3);
  plat::SetDcPen(gState.dc, oldPen.style, oldPen.width, oldPen.color);
  // The pen goes back to what it was, but the fill is reset to empty and not to an earlier one.
  plat::SetDcFill(gState.dc, {});
}

void LoadPatterns() {
  // Freeing first lets this be called again without losing the bitmaps of the previous load.
  FreePatterns();
  for (int slot = 1; slot <= 38; ++slot) gPatterns[slot] = MakePattern(slot);
  gPatterns[0] = gPatterns[39] = gPatterns[kDefaultPattern];
}

void FreePatterns() {
  // Slots 0 and 39 are skipped because they share the default pattern's bitmap, which would
  // otherwise be deleted more than once. Zeroing the table afterwards makes a second call find no
  // stale handles.
  for (int slot = 1; slot <= 38; ++slot) plat::DeleteBitmap(gPatterns[slot]);
  std::fill(std::begin(gPatterns), std::end(gPatterns), 0);
}

plat::Bitmap PatternBitmap(short index) { return index >= 0 && index < kPatternSlots ? gPatterns[index] : 0; }

void SetBitmapResourceSource(BitmapResourceFn fn) { gBitmapResources = fn; }

plat::Bitmap LoadBitmapResource(int resource) { return gBitmapResources ? gBitmapResources(resource) : 0; }

namespace {

// A monochrome mask of the bitmap's rectangle: bits set where the key colour is.
plat::Bitmap KeyMask(plat::Bitmap bitmap, plat::Rect src, std::uint32_t key) {
  const plat::ImageView v = plat::BitmapPixels(bitmap);
  const plat::Bitmap mask = plat::CreateBitmap(src.Width(), src.Height(), true);
  const plat::ImageView m = plat::BitmapPixels(mask);
  if (!v.bits || !m.bits) return mask;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      // The mask starts at its own origin, so the source offset is added. The top byte is cut off
      // before comparing, as the key holds just the colour.
      const bool isKey = (v.Pixel(src.left + x, src.top + y) & 0xFFFFFF) == key;
      *reinterpret_cast<std::uint32_t*>(m.bits + y * m.stride + x * 4) = isKey ? 0xFFFFFFFFu : 0xFF000000u;
    }
  return mask;
}

}  // namespace

// For kinds 1, 3, 4, 16 and 18 the argument is a resource number and the loaded bitmap is deleted
// at the end. For 2, 19 and 216 it is a handle that stays with the caller. 216 then behaves as 16.
void DrawBitmapInRect(short kind, int left, int top, int right, int bottom, std::intptr_t bitmap, bool centre) {
  const plat::Dc dc = gState.dc;
  if (!dc || bitmap == 0 || bitmap == 1 || bitmap == -1) return;
  plat::Bitmap bmp = 0;
  bool owned = false;
  switch (kind) {
    case 1:
    case 3:
    case 4:
    case 16:
    case 18:
      // A negative resource number means its absolute value, drawn centred.
      if (bitmap < 0) centre = true;
      bmp = gBitmapResources ? gBitmapResources(static_cast<int>(std::abs(bitmap))) : 0;
      owned = true;
      break;
    case 216: kind = 16; [[fallthrough]];
    case 2:
    case 19: bmp = static_cast<plat::Bitmap>(bitmap); break;
    default: return;
  }
  int bw = 0, bh = 0;
  // Also the way out when no resource source is set or the load failed, as the handle is then 0.
  if (!plat::GetBitmapSize(bmp, &bw, &bh)) return;
  if (kind == 19) centre = true;
  const int rw = right - left, rh = bottom - top;
  // A bitmap of kind 3 that is too large for the rectangle is stretched into it instead of centred
  // beyond its edges.
  if (kind == 3 && centre && (bw > rw || bh > rh)) centre = false;
  plat::Rect dst{left, top, right, bottom};
  if (centre) {
    const int x = left + (rw - bw) / 2, y = top + (rh - bh) / 2;
    dst = {x, y, x + bw, y + bh};
  } else if (kind == 4) {
    // Kind 4 is drawn at its own size on top of the rectangle: its lower edge lies at top.
    dst = {left, top - bh, left + bw, top};
  }
  plat::Rect src{0, 0, bw, bh};
  // White background and, further down, black text colour decide how the monochrome mask is
  // expanded: key pixels become white and the rest black. Both background settings are restored at
  // the end.
  const std::uint32_t oldBk = plat::SetDcBkColor(dc, plat::Rgb(255, 255, 255));
  const int oldMode = plat::SetDcBkMode(dc, plat::OPAQUE);
  if (kind == 16 || kind == 18 || kind == 19) {
    std::uint32_t key = plat::Rgb(217, 217, 243);
    if (kind == 16) {
      // Kind 16 takes the colour of the bitmap's upper left pixel as transparent; 18 and 19 use
      // the fixed key above.
      key = plat::BitmapPixels(bmp).Pixel(0, 0) & 0xFFFFFF;
      key = plat::Rgb((key >> 16) & 0xFF, (key >> 8) & 0xFF, key & 0xFF);  // 0xRRGGBB to a colour value
    } else if (bw > 4 && bh > 4) {
      // Leaves out a border of 2 pixels. Source and target shrink alike, so a bitmap drawn at its
      // own size is not rescaled.
      dst = {dst.left + 2, dst.top + 2, dst.right - 2, dst.bottom - 2};
      src = {2, 2, bw - 2, bh - 2};
    }
    // The mask compares the bitmap's own 0xRRGGBB pixels.
    const std::uint32_t keyPixel = (static_cast<std::uint32_t>(plat::RedOf(key)) << 16) |
                                   (static_cast<std::uint32_t>(plat::GreenOf(key)) << 8) | plat::BlueOf(key);
    const plat::Bitmap mask = KeyMask(bmp, src, keyPixel);
    SetPenColor(RGBColor{0, 0, 0});
    plat::SetDcTextColor(dc, 0);
    // Transparency in three steps. Where the mask is white, the two inversions cancel and the old
    // picture D returns: (D ^ B) ^ B = D. Where it is black, the AND clears the pixel and the last
    // step leaves the bitmap's B. The order matters.
    plat::StretchBitmap(dc, dst, bmp, src, plat::SRCINVERT);
    plat::StretchBitmap(dc, dst, mask, {0, 0, src.Width(), src.Height()}, plat::SRCAND);
    plat::StretchBitmap(dc, dst, bmp, src, plat::SRCINVERT);
    plat::DeleteBitmap(mask);
  } else {
    plat::StretchBitmap(dc, dst, bmp, src, kind == 4 ? plat::SRCINVERT : plat::SRCCOPY);
  }
  plat::SetDcBkColor(dc, oldBk);
  plat::SetDcBkMode(dc, oldMode);
  if (owned) plat::DeleteBitmap(bmp);
}

// --- colour dialog ---------------------------------------------------------------

namespace {

constexpr FolderID kPrefsFolder = 2;
constexpr FileID kPrefsFile = 0;
constexpr const char* kCustomSection = "CustomColors";

std::string CustomKey(int i) {
  char key[16];
  // Pads the number to three digits: entry 7 is stored as RGB007.
  std::snprintf(key, sizeof key, "RGB%03ld", static_cast<long>(i));
  return key;
}

}  // namespace

void LoadCustomColors(std::uint32_t colors[16]) {
  IniFile ini(FILE_GetFilePath(kPrefsFolder, kPrefsFile), false);
  for (int i = 0; i < 16; ++i) {
    std::uint8_t r = 0, g = 0, b = 0;
    // A missing entry becomes kNoColorValue, which keeps an empty slot apart from a stored black.
    colors[i] = ini.GetRGB(kCustomSection, CustomKey(i).c_str(), &r, &g, &b) ? ColorValueOf(RGBColor{r, g, b})
                                                                             : kNoColorValue;
  }
}

void SaveCustomColors(const std::uint32_t colors[16]) {
  IniFile ini(FILE_GetFilePath(kPrefsFolder, kPrefsFile));
  for (int i = 0; i < 16; ++i) {
    // Setting the palette-relative bit before comparing recognises an empty slot whether or not
    // the bit was there. Its entry is deleted, so the next load finds the slot empty again.
    if ((colors[i] | kPaletteRelative) == kNoColorValue) {
      ini.DeleteEntry(kCustomSection, CustomKey(i).c_str());
    } else {
      const RGBColor c = RGBOfColorValue(colors[i]);
      ini.SetRGB(kCustomSection, CustomKey(i).c_str(), c.r, c.g, c.b);
    }
  }
}

bool ChooseColorDialog(short paletteIndex, RGBColor* color, plat::Wnd owner) {
  if (!color) return false;
  std::uint32_t custom[16], before[16];
  LoadCustomColors(custom);
  std::copy(custom, custom + 16, before);
  // An index from 0 to 255 opens the dialog on that palette colour; any other index uses the
  // colour passed in.
  const RGBColor start = paletteIndex >= 0 && paletteIndex <= 255 ? gPalette(paletteIndex) : *color;
  std::uint32_t chosen = plat::Rgb(start.r, start.g, start.b);
  std::uint32_t plain[16];
  // The dialog works with plain colour values, so an empty slot travels as 0xFFFFFFFF and is
  // turned back below.
  for (int i = 0; i < 16; ++i) plain[i] = (custom[i] | kPaletteRelative) == kNoColorValue ? 0xFFFFFFFF : Plain(custom[i]);
  // Cancelling returns here, before the caller's colour or the stored custom colours are touched.
  if (!plat::ChooseColor(owner, &chosen, plain)) return false;
  *color = RGBOfColorValue(chosen);
  for (int i = 0; i < 16; ++i) custom[i] = plain[i] == 0xFFFFFFFF ? kNoColorValue : (kPaletteRelative | plain[i]);
  // The preferences file is written just when a custom colour differs from what was loaded.
  if (!std::equal(custom, custom + 16, before)) SaveCustomColors(custom);
  return true;
}

// --- rectangles ---------------------------------------------------------------------

void NormalizeRect(plat::Rect* rect, int x1, int y1, int x2, int y2) {
  if (!rect) return;
  *rect = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void DrawFrameOnDC(plat::Dc dc, int x1, int y1, int x2, int y2) {
  // Uses the pen already on the given device and leaves gState alone. The last line returns to the
  // start, so each corner is covered although LineTo omits its end pixel.
  if (!dc) return;
  plat::MoveToEx(dc, x1, y1);
  plat::LineTo(dc, x2, y1);
  plat::LineTo(dc, x2, y2);
  plat::LineTo(dc, x1, y2);
  plat::LineTo(dc, x1, y1);
}

bool FillPatternInk(int slot, int x, int y) {
  // Pattern 1 is the solid fill: bands, markers and arrowheads use it.
  if (slot == 1) return true;
  // Wraps the coordinates to the 8 by 8 tile, so any position may be asked for.
  x &= 7;
  y &= 7;
  bool ink = false;
  switch (slot % 8) {
    case 0: ink = (x + y) % 2 == 0; break;            // half tone
    case 1: ink = y % 4 == 0; break;                  // horizontal
    case 2: ink = x % 4 == 0; break;                  // vertical
    case 3: ink = (x + y) % 4 == 0; break;            // diagonal
    case 4: ink = (x - y + 8) % 4 == 0; break;        // other diagonal
    case 5: ink = x % 4 == 0 || y % 4 == 0; break;    // grid
    case 6: ink = (x + y) % 4 == 0 || (x - y + 8) % 4 == 0; break;
    default: ink = x % 4 == 0 && y % 4 == 0; break;   // dots
  }
  // From slot 24 on, ink survives just in the upper left and lower right quarters of the tile.
  // Slot 25 has the lines of remainder 1 in rows 0 and 4: row 0 keeps x from 0 to 3, row 4 keeps x
  // from 4 to 7.
  if (slot >= 24 && ink) ink = (x / 4 + y / 4) % 2 == 0;  // lighter variants
  return ink;
}
