// Painting of palettes and of the 3D boxes other windows share.
#include <cstdio>
#include <string>
#include <utility>

#include "base/IString.h"
#include "display/Win2D.h"
#include "plat/control.h"
#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "preferences/SkinPrefs.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolPictures.h"
#include "windows/system/MiniCaption.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

// Look of a pressed icon button: above 1 a pressed box with the picture moved one pixel right and
// down, otherwise inverted pixels. The boxed kind ignores it and gets a second frame.
std::uint8_t ButtonFaceStyle = 2;

namespace {

constexpr RGBColor kPaletteDrawBlack{0, 0, 0};
constexpr RGBColor kRowBackground{217, 217, 243};
constexpr RGBColor kSkinnedBackground{117, 117, 143};
constexpr RGBColor kMarkGrey{64, 64, 64};
constexpr RGBColor kBoxGrey{128, 128, 128};
constexpr RGBColor kGlyphGrey{90, 90, 90};
constexpr RGBColor kArrowGrey{60, 60, 60};
constexpr int kCheckOnText = 1613;
constexpr int kCheckOffText = 1614;
constexpr int kPaletteFontHeight = 11;

// Skin items of the buttons
constexpr short kSkinHorizontalOff = 0;
constexpr short kSkinVerticalOff = 1;
constexpr short kSkinHorizontalOn = 3;
constexpr short kSkinVerticalOn = 4;
constexpr short kSkinTextList = 7;
constexpr short kSkinBackground = 9;

// Where the palette's grid starts inside its window's surface (past the
// frame and the caption bar), added to every point painted for it.
plat::Point gOrigin{0, 0};

std::uint32_t ColorOf(RGBColor c) { return plat::Rgb(c.r, c.g, c.b); }

RGBColor SysRGB(short role) {
  RGBColor c;
  GetSysColorRGB(role, &c);
  return c;
}

// Unpacks a number with red in the high byte: 0x102030 gives red 16, green 32, blue 48.
RGBColor MenuColor() {
  const std::uint32_t v = StatusLine::kBackground;
  return RGBColor{static_cast<std::uint8_t>((v >> 16) & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
                  static_cast<std::uint8_t>(v & 0xFF)};
}

// Right and bottom are one past the last pixel, while Frame takes the last pixel itself: for a
// cell 20 wide at x = 0, DrawIconItem fills up to 20 and frames up to 19.
void Fill(int l, int t, int r, int b, RGBColor c) {
  if (const plat::Dc dc = CurrentDC()) plat::FillRect(dc, {l, t, r, b}, {plat::FillKind::Solid, ColorOf(c), 0});
}

void Line(int x1, int y1, int x2, int y2, RGBColor c) {
  const plat::Dc dc = CurrentDC();
  if (!dc) return;
  plat::SetDcPen(dc, plat::PS_SOLID, 0, ColorOf(c));
  plat::MoveToEx(dc, x1, y1);
  plat::LineTo(dc, x2, y2);
  // LineTo stops short of its end point, as in GDI, so the last pixel is set by hand. Without it
  // the bottom right corner of a bevel, where two lines end, would stay unpainted.
  plat::SetPixel(dc, x2, y2, ColorOf(c));
}

void Frame(int l, int t, int r, int b, RGBColor c) {
  Line(l, t, r, t, c);
  Line(r, t, r, b, c);
  Line(r, b, l, b, c);
  Line(l, b, l, t, c);
}

void Triangle(int x1, int y1, int x2, int y2, int x3, int y3, RGBColor c) {
  const plat::Point pts[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  FillTriangle(c, pts);
}

void Invert(int l, int t, int r, int b) {
  if (const plat::Dc dc = CurrentDC()) plat::InvertRect(dc, {l, t, r, b});
}

// The picture at its own size, centred in the rectangle; nothing when the
// program has no picture of that id.
void DrawPictureCentred(int picture, int l, int t, int r, int b) {
  const plat::Dc dc = CurrentDC();
  const plat::Bitmap bmp = dc ? ToolPicture(picture) : 0;
  int w = 0, h = 0;
  if (!bmp || !plat::GetBitmapSize(bmp, &w, &h)) return;
  // In a cell 24 wide a picture of 16 starts 4 pixels in; one of 30 starts 3 pixels before the
  // cell and spills over on both sides.
  const int x = l + (r - l - w) / 2, y = t + (b - t - h) / 2;
  plat::StretchBitmap(dc, {x, y, x + w, y + h}, bmp, {0, 0, w, h}, plat::SRCCOPY);
}

void DrawPictureStretched(int picture, int l, int t, int r, int b) {
  const plat::Dc dc = CurrentDC();
  const plat::Bitmap bmp = dc ? ToolPicture(picture) : 0;
  int w = 0, h = 0;
  if (!bmp || !plat::GetBitmapSize(bmp, &w, &h)) return;
  plat::StretchBitmap(dc, {l, t, r, b}, bmp, {0, 0, w, h}, plat::SRCCOPY);
}

void DrawPaletteText(int x, int baseline, const std::string& text) {
  const plat::Dc dc = CurrentDC();
  if (!dc || text.empty()) return;
  plat::FontSpec font;
  font.pixelHeight = kPaletteFontHeight;
  plat::SetDcFont(dc, font);
  plat::TextMetrics m;
  plat::GetDcTextMetrics(dc, &m);
  plat::SetDcTextColor(dc, ColorOf(kPaletteDrawBlack));
  plat::SetDcBkMode(dc, plat::TRANSPARENT);
  // Callers give the baseline but TextOut takes the top, so the ascent comes off: baseline 20 with
  // ascent 9 starts at 11.
  plat::TextOut(dc, x, baseline - m.ascent, text.c_str());
}

bool SkinItemChanged(short item) {
  const zolSkinPrefsGroup* skins = CurrentSkinGroup();
  return skins && skins->IsItemEnabled(item) != 0;
}

// Makes the palette's window the drawing target for its lifetime and gives
// the previous target back at the end; nested targets on the same window
// reuse the open one.
class PaletteTarget {
 public:
  // dc_ is filled only when this object opens the target itself; after an early return it stays 0
  // and the destructor does nothing. DrawItem called from Draw thus paints through Draw's context
  // and origin. The check of rec->palette is needed because a palette without a window may carry
  // another window's id.
  explicit PaletteTarget(const PopUpClass& p) : wnd_(GetViewWindowHandle(p.WindowId)), savedOrigin_(gOrigin) {
    const Window* rec = Window::Get(p.WindowId);
    if (!wnd_ || !rec || rec->palette != &p) return;
    const plat::Dc current = CurrentDC();
    if (current && plat::WindowFromDC(current) == wnd_) return;
    dc_ = plat::GetDC(wnd_);
    if (!dc_) return;
    previous_ = SetCurrentDC(dc_);
    gOrigin = PaletteGridOrigin(p);
  }
  ~PaletteTarget() {
    if (!dc_) return;
    // The previous target comes back before this one is released, so CurrentDC does not go on
    // naming a released context.
    SetCurrentDC(previous_);
    plat::ReleaseDC(wnd_, dc_);
    plat::FlushSurface(wnd_, nullptr);
    gOrigin = savedOrigin_;
  }
  PaletteTarget(const PaletteTarget&) = delete;
  PaletteTarget& operator=(const PaletteTarget&) = delete;
  // Asks about the current target rather than dc_, so it also holds for a nested object that
  // opened nothing.
  bool Ready() const { return CurrentDC() != 0 && plat::WindowFromDC(CurrentDC()) == wnd_ && wnd_ != 0; }

 private:
  plat::Wnd wnd_ = 0;
  plat::Dc dc_ = 0;
  plat::Dc previous_ = 0;
  plat::Point savedOrigin_;
};

// The picture a button shows: its own, or the selected tool's picture of the
// sub-palette it stands for.
short ButtonPicture(const PopUpClass& p, short i) {
  // -1 in ItemValues marks a button without a sub-palette. The button's own picture also stands
  // when the sub-palette is not found, holds text rows or has no valid selection. Only one level
  // is followed.
  short picture = p.Icons[static_cast<std::size_t>(i)];
  if (p.ItemValues[static_cast<std::size_t>(i)] == -1) return picture;
  PopUpClass* sub = nullptr;
  // A sub-palette of text rows has no picture to lend.
  if (PopUpClass::Find(p.ChildId[static_cast<std::size_t>(i)], &sub) && sub->Kind != POPUP_STRS &&
      sub->Selection >= 0 && sub->Selection < sub->NumItems)
    picture = sub->Icons[static_cast<std::size_t>(sub->Selection)];
  return picture;
}

// For text rows Icons holds the kind of row, not a picture, and ItemData its value. A check row
// gets a mark for exactly 1.0 or 0.0 and none for other values. A numeric row gets its number
// seven characters wide with three decimals: 2.5 becomes two spaces and 2.500.
std::string RowText(const PopUpClass& p, short i) {
  const auto at = static_cast<std::size_t>(i);
  std::string text = p.Labels[at];
  const short type = p.Icons[at];
  if (type == kCheckRow) {
    const int id = p.ItemData[at] == 1.0 ? kCheckOnText : p.ItemData[at] == 0.0 ? kCheckOffText : 0;
    const LocalString mark(static_cast<std::uint32_t>(id));
    if (id && mark.c_str()) text += mark.c_str();
  } else if (type == kNumericRow || type == -kNumericRow) {
    char number[64];
    std::snprintf(number, sizeof number, "%7.3f", p.ItemData[at]);
    text += number;
  }
  return text;
}

// A raised button is a framed box from edge to edge and returns early; the other icon kinds get a
// black frame first and their pressed look on top. The box and frame functions take the last
// pixel, hence the - 1 in the corners.
void DrawIconItem(const PopUpClass& p, short active, short i, int x, int y, int w, int h, short picture) {
  const bool hasSub = p.ItemValues[static_cast<std::size_t>(i)] >= 0;
  Fill(x, y, x + w, y + h, p.BackColor);
  if (picture != kNoPicture) DrawPictureCentred(picture, x, y, x + w, y + h);
  if (p.Kind == POPUP_ICONS_RAISED) {
    if (!active) {
      DrawFramedBox(static_cast<short>(x), static_cast<short>(y), static_cast<short>(x + w - 1),
                    static_cast<short>(y + h - 1), hasSub ? 1 : 0);
      // The box just drawn filled its inside and covered the picture, so the picture is drawn
      // again on top.
      if (picture != kNoPicture) DrawPictureCentred(picture, x, y, x + w, y + h);
    } else if (ButtonFaceStyle > 1) {
      DrawFramedBox(static_cast<short>(x), static_cast<short>(y), static_cast<short>(x + w - 1),
                    static_cast<short>(y + h - 1), hasSub ? 11 : 10);
      if (picture != kNoPicture) DrawPictureCentred(picture, x + 1, y + 1, x + w + 1, y + h + 1);
    } else {
      Invert(x, y, x + w, y + h);
    }
    return;
  }
  Frame(x, y, x + w - 1, y + h - 1, kPaletteDrawBlack);
  if (hasSub)
    DrawSubPaletteMark(static_cast<short>(x), static_cast<short>(x + w), static_cast<short>(y + h), kPaletteDrawBlack);
  if (!active) return;
  if (p.Kind == POPUP_ICONS_BOXED) {
    Frame(x + 1, y + 1, x + w - 2, y + h - 2, kPaletteDrawBlack);
  } else if (ButtonFaceStyle > 1) {
    DrawFramedBox(static_cast<short>(x), static_cast<short>(y), static_cast<short>(x + w - 1),
                  static_cast<short>(y + h - 1), 10);
    if (picture != kNoPicture) DrawPictureCentred(picture, x + 1, y + 1, x + w + 1, y + h + 1);
  } else {
    Invert(x, y, x + w, y + h);
  }
}

// Uses the skin's button when the skin changes this item, and the plain picture when it does not
// or when DrawSkinButton returns 0. A palette with as many rows as columns, such as a single
// button, counts as vertical.
void DrawSkinnedItem(const PopUpClass& p, short active, short i, int x0, int y0, int w, int h, short picture) {
  const auto at = static_cast<std::size_t>(i);
  // In a bordered palette the pictures sit half the border in, so that the
  // border shows on all four sides; without a border they fill their cells.
  const bool bordered = p.FrameStyle != kFrameNone && p.FrameStyle != kFrameMargins;
  const int inset = bordered ? kFrameBorderWidth / 2 : 0;
  const int x = x0 + inset, y = y0 + inset;
  const bool on = p.ItemData[at] != 0.0 || active;
  const bool horizontal = p.GetNumRows() < p.GetNumCols();
  const short skinItem = horizontal ? (on ? kSkinHorizontalOn : kSkinHorizontalOff) : (on ? kSkinVerticalOn : kSkinVerticalOff);
  bool drawn = false;
  if (SkinItemChanged(skinItem))
    drawn = DrawSkinButton(picture, skinItem, on ? 2 : 1, x0, y0, static_cast<short>(w + 1), static_cast<short>(h + 1),
                           p.SkinStyle) != 0;
  if (!drawn && picture != kNoPicture) DrawPictureCentred(on ? picture + kOnPictureOffset : picture, x, y, x + w, y + h);
  if (p.ItemValues[at] >= 0)
    DrawSubPaletteMark(static_cast<short>(x0 + 1), static_cast<short>(x0 + 1 + w), static_cast<short>(y0 + 1 + h),
                       kMarkGrey);
}

void DrawRow(const PopUpClass& p, short active, short i, int x, int y, int w, int h) {
  const short rows = p.GetNumRows();
  const int listBottom = gOrigin.y + h * (rows + 1);
  // The skin's list picture covers the whole list, so even one row means painting the background
  // and all rows again. That removes a highlight on any other row; only row i can get one at the
  // end.
  if (SkinItemChanged(kSkinTextList)) {
    const short picture = p.NumItems > 0 ? p.ItemValues[0] : -1;
    if (!DrawSkinButton(picture, kSkinTextList, 3, x, gOrigin.y, static_cast<short>(w),
                        static_cast<short>(listBottom - gOrigin.y), p.SkinStyle))
      Fill(x, gOrigin.y, x + w, listBottom, kRowBackground);
    for (short r = 0; r < p.NumItems; ++r) {
      short rx = 0, ry = 0;
      p.ItemOrigin(r, &rx, &ry);
      DrawPaletteText(gOrigin.x + 7, gOrigin.y + ry + h - 2, RowText(p, r));
    }
  } else {
    // Reaches 4 pixels into the next row to wipe the old highlight, which ends at y + h + 3. Draw
    // goes from the first row down, so the next row paints over the overlap.
    Fill(x, y, x + w, i == p.NumItems - 1 ? listBottom : y + h + 4, kRowBackground);
    DrawPaletteText(gOrigin.x + 7, y + h - 2, RowText(p, i));
  }
  if (active) Invert(x + 2, y + 2, x + w - 2, y + h + 3);
}

}  // namespace

// Finds the grid's start in the window's own coordinates. The window rectangle is moved to 0, 0
// first: one from 300, 200 to 420, 380 is handed on as 120 by 180, so its place on the screen does
// not count.
plat::Point PaletteGridOrigin(const PopUpClass& p) {
  const plat::Wnd wnd = GetViewWindowHandle(p.WindowId);
  plat::Rect window{};
  if (!wnd || !plat::GetWindowRect(wnd, &window)) return {0, 0};
  const plat::Rect local{0, 0, window.right - window.left, window.bottom - window.top};
  const plat::Rect client =
      MiniCaption_ClientRectFor(local, plat::GetWindowStyle(wnd), MiniCaption_GetThickness(wnd) - 1);
  return {client.left, client.top};
}

void EnsureSkinReady() {
  static bool ready = false;
  if (ready) return;
  // Set before the work, so that an item drawn during the refresh would return at once instead of
  // starting it again.
  ready = true;
  // The first item drawn in a run: the skin's pictures are made afresh.
  ClearSkinPictCache();
  RefreshPaletteSkins();
}


// An x of -1 means stay in place, and y is then ignored. Otherwise the position is stored even
// when the palette has no window of its own. Items are painted as not active, so a highlight has
// to be asked for afterwards through DrawItem or RedrawItem.
void PopUpClass::Draw(short mode, short x, short y) {
  // Window id 0 of a palette without a window names some other window.
  const Window* rec = Window::Get(WindowId);
  const bool ownWindow = rec && rec->palette == this;
  if (x != -1) {
    if (ownWindow) MoveViewWindow(WindowId, x, y, 0);
    PosX = x;
    PosY = y;
  }
  if (ownWindow) Window::SetDrawPort(WindowId, mode);
  PaletteTarget target(*this);
  if (!target.Ready()) return;
  const int l = gOrigin.x, t = gOrigin.y, r = l + GetPixelWidth(), b = t + GetHeight();
  if (Kind != POPUP_STRS && Kind != POPUP_SKINNED && Kind != POPUP_SKINNED_TOGGLE) Fill(l, t, r, b, BackColor);
  switch (Kind) {
    case POPUP_STRS:
      if (NumItems == 0 || ItemValues[0] == -1)
        Fill(l, t, r, b, kRowBackground);
      else
        DrawPictureStretched(ItemValues[0], l, t, r, b);
      break;
    case POPUP_SKINNED:
    case POPUP_SKINNED_TOGGLE:
      // A skin that changes the background (item 9) would give its colour here.
      if (!SkinItemChanged(kSkinBackground)) Fill(l, t, r, b, kSkinnedBackground);
      break;
    default: break;
  }
  if (Kind != POPUP_CUSTOM && Kind != POPUP_INERT)
    for (short i = 0; i < NumItems; ++i) DrawItem(0, i);
  // Comes last, while the target is still open, so what it paints lies over the items. The custom
  // and inert kinds get only their background before it.
  if (OnDraw) OnDraw(this);
}

void PopUpClass::DrawItem(short active, short i) {
  if (i < 0 || i >= NumItems) return;
  EnsureSkinReady();
  PaletteTarget target(*this);
  if (!target.Ready()) return;
  short ix = 0, iy = 0;
  ItemOrigin(i, &ix, &iy);
  const int x = gOrigin.x + ix, y = gOrigin.y + iy, w = ButtonWidth, h = ButtonHeight;
  const short picture = ButtonPicture(*this, i);
  switch (Kind) {
    case POPUP_ICONS:
    case POPUP_ICONS_BOXED:
    case POPUP_ICONS_RAISED: DrawIconItem(*this, active, i, x, y, w, h, picture); break;
    case POPUP_SKINNED: DrawSkinnedItem(*this, active, i, x, y, w, h, picture); break;
    case POPUP_SKINNED_TOGGLE:
      // ItemData alone chooses between the two pictures; active has no effect on this kind.
      if (picture != kNoPicture)
        DrawPictureCentred(ItemData[static_cast<std::size_t>(i)] != 0.0 ? picture + kOnPictureOffset : picture, x, y,
                           x + w, y + h);
      if (ItemValues[static_cast<std::size_t>(i)] >= 0)
        DrawSubPaletteMark(static_cast<short>(x), static_cast<short>(x + w), static_cast<short>(y + h), kMarkGrey);
      break;
    case POPUP_STRS: DrawRow(*this, active, i, x, y, w, h); break;
    default: break;
  }
}

// Modes 1 and 2 repaint the whole palette, mode 3 one item. With active equal to 1, mode 3 goes on
// to the selected item of a shown sub-palette, and down from there in the same way. A sub-palette
// whose selection is out of range paints nothing but is still marked active.
void PopUpClass::RedrawItem(short mode, short active, short i) {
  if (mode == 1 || mode == 2) {
    Draw(0, -1, -1);
  } else if (mode == 3 && i >= 0 && i < NumItems) {
    DrawItem(active, i);
    const short value = ItemValues[static_cast<std::size_t>(i)];
    PopUpClass* sub = nullptr;
    // The test against this keeps a palette whose item names the palette itself from calling
    // itself without end.
    if (value >= 0 && active == 1 && Find(value, &sub) && sub != this && sub->IsShown)
      sub->RedrawItem(3, 1, sub->Selection);
  }
  if (active) IsActive = 1;
}

// A triangle pointing right near the lower right corner, sized by 13 percent of the width. With x0
// = 0, x1 = 24 and yb = 24, d is 3, the tip lies at 23, 21 and the back edge at x = 20 from 18 to
// 24. Below 8 pixels of width d is 0 and the triangle shrinks to a point.
void DrawSubPaletteMark(short x0, short x1, short yb, RGBColor color) {
  const int d = static_cast<int>((x1 - x0) * 0.13);
  const int x = x1 - d / 2;
  const int y = yb - static_cast<int>(d * 1.3);
  Triangle(x, y, x - d, y - d, x - d, y + d, color);
}

void DrawButtonFrame(short l, short t, short r, short b) { Frame(l, t, r, b, kPaletteDrawBlack); }

// Accepts the corners in either order. Styles 10 and 11 are pressed, with one colour on all four
// inner edges. 1 and 11 carry the small corner arrow, 2 an arrow down, 3 a large one to the left,
// 4 a large one to the right; other numbers give just the box.
void DrawFramedBox(short l, short t, short r, short b, short style) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  const bool pressed = style == 10 || style == 11;
  Fill(l, t, r - 1, b, style == 15 || pressed ? kBoxGrey : MenuColor());
  Frame(l, t, r, b, SysRGB(2));
  const RGBColor topLeft = pressed ? SysRGB(0) : SysRGB(1);
  Line(l + 1, t + 1, l + 1, b - 2, topLeft);
  Line(l + 1, t + 1, r - 2, t + 1, topLeft);
  Line(l + 2, b - 2, r - 2, b - 2, SysRGB(0));
  Line(r - 2, t + 2, r - 2, b - 2, SysRGB(0));
  const int m = (t + b) / 2;
  switch (style) {
    case 1:
    case 11:
      Triangle(r - 7, b - 7, r - 3, b - 5, r - 7, b - 3, pressed ? kPaletteDrawBlack : kGlyphGrey);
      break;
    case 2: Triangle(r - 9, b - 7, r - 4, b - 7, r - 6, b - 3, SysRGB(0)); break;
    case 3: Triangle(l + 4, m, r - 4, t + 4, r - 4, b - 4, kArrowGrey); break;
    case 4: Triangle(l + 4, t + 4, r - 4, m, l + 4, b - 4, kArrowGrey); break;
    default: break;
  }
}

// Works inward: each ring is painted on the current edges, which then shrink by one pixel. Swapped
// corners draw nothing, unlike in DrawFramedBox. With 0x100 and neither 1 nor 2 set, a box from 0
// to 20 loses three rings and its face runs from 3 to 17.
void DrawBeveledRect(short left, short top, short right, short bottom, std::uint32_t flags) {
  int l = left, t = top, r = right, b = bottom;
  if (r < l || b < t) return;
  const bool noEdges = (flags & 0x4000) != 0;
  if (flags & 0x100) {
    if (!noEdges) Frame(l, t, r, b, SysRGB(2));
    // Shrinks even when 0x4000 leaves the lines out, so face and arrow keep their place with or
    // without edges.
    ++l, ++t, --r, --b;
  }
  const bool pressed = (flags & 8) != 0;
  struct Level {
    RGBColor first, second;
  };
  Level levels[2];
  int count = 0;
  if (flags & 1) {
    count = 0;
  } else if (flags & 2) {
    levels[0] = pressed ? Level{SysRGB(0), SysRGB(7)} : Level{SysRGB(7), SysRGB(0)};
    count = 1;
  } else {
    levels[0] = pressed ? Level{SysRGB(4), SysRGB(7)} : Level{SysRGB(7), SysRGB(4)};
    levels[1] = pressed ? Level{SysRGB(0), SysRGB(6)} : Level{SysRGB(6), SysRGB(0)};
    count = 2;
  }
  for (int i = 0; i < count; ++i) {
    if (!noEdges) {
      Line(l, t, l, b, levels[i].first);
      Line(l, t, r, t, levels[i].first);
      Line(r, t, r, b, levels[i].second);
      Line(l, b, r, b, levels[i].second);
    }
    ++l, ++t, --r, --b;
  }
  const RGBColor face = (flags & 0x40) ? kBoxGrey : (flags & 0x20) ? MenuColor() : SysRGB(8);
  Fill(l, t, r + 1, b + 1, face);
  const int m = (t + b) / 2;
  const bool variant = (flags & 0x2000) != 0;
  // One arrow at most, 0x800 before 0x400 before 0x200. The variant bit is needed for the down
  // arrow, suppresses the left one, and for 0x200 picks the small corner arrow over the large one.
  // Positions count from the shrunken edges.
  if (flags & 0x800) {
    if (variant) Triangle(r - 9, b - 7, r - 4, b - 7, r - 6, b - 3, SysRGB(0));
  } else if (flags & 0x400) {
    if (!variant) Triangle(l + 4, m, r - 4, t + 4, r - 4, b - 4, kArrowGrey);
  } else if (flags & 0x200) {
    if (variant)
      Triangle(r - 7, b - 7, r - 3, b - 5, r - 7, b - 3, pressed ? kPaletteDrawBlack : kGlyphGrey);
    else
      Triangle(l + 4, t + 4, r - 4, m, l + 4, b - 4, kArrowGrey);
  }
}
