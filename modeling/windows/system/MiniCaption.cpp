/*
 * Draws and operates the narrow caption bar, at the left or top edge, of windows whose surface
 * spans the whole window. The rectangle functions ending in "For" compute from a window rectangle,
 * style and thickness alone, so they serve screen coordinates for hit tests and local ones for
 * drawing. MiniCaption_RouteClientMouse hit-tests client mouse messages and resends those outside
 * the client area as non-client ones. MiniCaptionWndProc passes a press to OnLeftButtonDown, which
 * drags the window or tracks a box. The bar thickness is kept per window in gThickness from
 * WM_NCCREATE to WM_NCDESTROY.
 */
#include "windows/system/MiniCaption.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "plat/control.h"
#include "plat/pump.h"
#include "plat/surface_text.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/PaletteSnap.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr int kBorder = 1;
constexpr int kSizingFrame = 4;
constexpr std::uint32_t kDialogFrame = 0x80;

constexpr std::uint32_t kCaptionFace = 0x0A246A;  // the active caption colour
constexpr std::uint32_t kCaptionText = 0xFFFFFF;
constexpr std::uint32_t kBoxFace = 0xC0C0C0;
constexpr std::uint32_t kBevelLight = 0xFFFFFF;
constexpr std::uint32_t kBevelShadow = 0x808080;
constexpr std::uint32_t kGlyph = 0x000000;
constexpr std::uint32_t kOutlineGrey = 0x707070;
constexpr int kOutlineWidth = 3;
inline constexpr const char* kOutlineClass = "ZOL-CADD Outline";

// The "ibSize" property: bar thickness of each window, from creation on.
std::map<plat::Wnd, int> gThickness;

bool HasBar(std::uint32_t style) { return (style & (kMiniCaptionLeft | kMiniCaptionTop)) != 0; }

// The first matching style wins, so widths never add up: a sizing or dialog frame takes 4 pixels
// even when WS_BORDER is set too.
int FrameWidth(std::uint32_t style) {
  if (style & plat::WS_THICKFRAME) return kSizingFrame;
  if (style & kDialogFrame) return 3 + kBorder;
  if (style & plat::WS_BORDER) return kBorder;
  return 0;
}

// Lets a rectangle function clear its result and report failure in one return, so callers never
// read a stale rectangle.
bool Empty(plat::Rect* out) {
  *out = {};
  return false;
}

// A window without an entry gets the default, so the geometry also works before WM_NCCREATE and
// after WM_NCDESTROY.
int Thickness(plat::Wnd wnd) {
  const auto it = gThickness.find(wnd);
  return it == gThickness.end() ? MiniCaption_ThicknessFor(kSystemCaptionHeight) : it->second;
}

// The window rectangle in screen coordinates: the surface covers all of it.
plat::Rect WindowRectOf(plat::Wnd wnd) { return ClientRectOnScreen(wnd); }

// The rectangle for drawing, in the window's own coordinates; an empty one if the window can't be
// queried.
plat::Rect LocalRectOf(plat::Wnd wnd) {
  plat::Rect r;
  return plat::GetClientRect(wnd, &r) ? r : plat::Rect{};
}

// Right and bottom edges are exclusive, so a point on the border between two adjoining rectangles
// belongs to just one of them.
bool Inside(const plat::Rect& r, plat::Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Positive amounts shrink the rectangle, negative ones grow it, as MiniCaption_AdjustWindowRect
// uses it.
plat::Rect Inset(const plat::Rect& r, int left, int top, int right, int bottom) {
  return {r.left + left, r.top + top, r.right - right, r.bottom - bottom};
}

// Clips to the image, so callers may pass rectangles that stick out; an empty or inverted one
// paints nothing. The stride counts bytes, so the row address is computed before the cast to
// 32-bit pixels, and the top byte is set to full alpha.
void FillImageRect(const plat::ImageView& view, plat::Rect r, std::uint32_t rgb) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, view.width);
  r.bottom = std::min(r.bottom, view.height);
  for (int y = r.top; y < r.bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(view.bits + static_cast<std::intptr_t>(y) * view.stride);
    for (int x = r.left; x < r.right; ++x) row[x] = 0xFF000000u | rgb;
  }
}

using PartFn = bool (*)(const plat::Rect&, std::uint32_t, int, plat::Rect*);

// Gives the part in screen coordinates, ready to compare with pointer positions but not for
// drawing.
bool PartOf(plat::Wnd wnd, PartFn part, plat::Rect* out) {
  if (!out) return false;
  return part(WindowRectOf(wnd), plat::GetWindowStyle(wnd), Thickness(wnd), out);
}

// Forces the zoom box style bit, so the rectangle at the bar's far end is found even for a window
// without a zoom box.
bool EndBoxRectFor(const plat::Rect& window, std::uint32_t style, int thickness, plat::Rect* out) {
  return MiniCaption_ZoomBoxRectFor(window, style | kMiniCaptionZoomBox, thickness, out);
}

void DrawCloseBoxAt(plat::Wnd wnd, const plat::ImageView& view, bool pressed) {
  plat::Rect box;
  if (!MiniCaption_CloseBoxRectFor(LocalRectOf(wnd), plat::GetWindowStyle(wnd), Thickness(wnd), &box)) return;
  // Three nested fills leave one-pixel edges. For a box {1,1,10,10}, light fills {2,2,9,9}, shadow
  // {3,3,9,9} and the face {3,3,8,8}: light remains at left and top, shadow at right and bottom.
  // Pressed swaps the two colours.
  const plat::Rect outer = Inset(box, 1, 1, 1, 1);
  FillImageRect(view, outer, pressed ? kBevelShadow : kBevelLight);
  const plat::Rect moved = Inset(outer, 1, 1, 0, 0);
  FillImageRect(view, moved, pressed ? kBevelLight : kBevelShadow);
  FillImageRect(view, Inset(moved, 0, 0, 1, 1), kBoxFace);
}

void DrawZoomBoxAt(plat::Wnd wnd, const plat::ImageView& view, bool pressed) {
  plat::Rect box;
  const int thickness = Thickness(wnd);
  if (!MiniCaption_ZoomBoxRectFor(LocalRectOf(wnd), plat::GetWindowStyle(wnd), thickness, &box)) return;
  FillImageRect(view, box, kBoxFace);
  plat::Rect inner = box;
  int shift = 0;
  if (pressed) {
    const int edge = thickness >= 20 ? 2 : 1;
    FillImageRect(view, {box.left, box.top, box.right, box.top + edge}, kBevelShadow);
    FillImageRect(view, {box.left, box.top, box.left + edge, box.bottom}, kBevelShadow);
    inner = Inset(box, edge, edge, 0, 0);
    // Halved where it is used, so the pressed glyph moves right and down by one edge width on top
    // of the smaller inner area.
    shift = 2 * edge;
  } else {
    const int shadow = thickness > 20 ? 2 : 1;
    FillImageRect(view, {box.left, box.top, box.right, box.top + 1}, kBevelLight);
    FillImageRect(view, {box.left, box.top, box.left + 1, box.bottom}, kBevelLight);
    FillImageRect(view, {box.left, box.bottom - shadow, box.right, box.bottom}, kBevelShadow);
    FillImageRect(view, {box.right - shadow, box.top, box.right, box.bottom}, kBevelShadow);
    inner = Inset(box, 1, 1, shadow, shadow);
  }
  plat::Rect glyph = inner;
  // Trims the glyph area when it is at least half a system caption wide. An excess of 4 cuts 3
  // pixels from each side, and an excess of 0 still cuts 1.
  const int excess = glyph.Width() - kSystemCaptionHeight / 2;
  if (excess >= 0) {
    const int cut = excess / 2 + 1;
    glyph = Inset(glyph, cut, cut, cut, cut);
  }
  const int rows = glyph.Height() / 2;
  const int centre = glyph.left + glyph.Width() / 2 + shift / 2;
  const int top = glyph.top + (glyph.Height() - rows) / 2 + shift / 2;
  // Each row is two pixels wider than the one above and centred on the same column, giving a
  // triangle that points up: a glyph area 7 high has 3 rows of 1, 3 and 5 pixels.
  for (int i = 1; i <= rows; ++i) {
    const int width = 2 * i - 1;
    FillImageRect(view, {centre - width / 2, top + i - 1, centre - width / 2 + width, top + i}, kGlyph);
  }
}

// Box tracking and dragging take only mouse messages; everything else waits
// in the queue. The toolkit keeps the pointer with the pressed window.
template <typename OnMove>
plat::Point TrackLeftButton(plat::Wnd wnd, OnMove onMove) {
  for (;;) {
    plat::Msg msg;
    if (!plat::PeekMessage(msg, plat::WM_MOUSEFIRST, plat::WM_MOUSELAST, true)) {
      // The release may never arrive as a message, for instance when the window is destroyed
      // during the press. Testing the window and the real button state whenever the queue is empty
      // keeps the loop from waiting forever.
      if (!plat::IsWindow(wnd) || !(plat::AsyncKeyState(plat::VK_LBUTTON) & 0x8000)) return plat::CursorPos();
      plat::WaitMessage();
      continue;
    }
    plat::Point screen{plat::PointX(msg.lParam), plat::PointY(msg.lParam)};
    // Mouse messages carry client coordinates, except the wheel, whose position is already on the
    // screen. For the wheel, or when the conversion fails, the position stored with the message is
    // used.
    if (msg.message == plat::WM_MOUSEWHEEL || !plat::ClientToScreen(msg.wnd, &screen)) screen = msg.pt;
    if (msg.message == plat::WM_MOUSEMOVE) onMove(screen);
    if (msg.message == plat::WM_LBUTTONUP) return screen;
  }
}

// Tracks a press on a box and returns true if the button is released inside it. The box is
// measured once, in screen coordinates, and redrawn only when the pointer crosses its edge.
bool TrackBox(plat::Wnd wnd, PartFn part, void (*draw)(plat::Wnd, bool)) {
  plat::Rect box;
  if (!PartOf(wnd, part, &box)) return false;
  draw(wnd, true);
  bool pressed = true;
  const plat::Point release = TrackLeftButton(wnd, [&](plat::Point p) {
    if (Inside(box, p) != pressed) {
      pressed = !pressed;
      draw(wnd, pressed);
    }
  });
  // The window may have been destroyed while the button was held; nothing may be drawn on it then,
  // and false keeps the caller from sending it a message.
  if (!plat::IsWindow(wnd)) return false;
  if (pressed) draw(wnd, false);
  // Judged by the release point rather than by the pressed flag, which reflects the last move
  // message seen.
  return Inside(box, release);
}

// The dragged outline: four thin windows, as nothing can draw across the
// screen itself.
class Outline {
 public:
  Outline() {
    plat::RegisterClass(kOutlineClass, OutlineProc, 0, 0, 0, 0);
    // The sides start as one-pixel windows that aren't shown until Show places them. One that
    // can't be created stays 0 and is passed over.
    for (plat::Wnd& side : sides_)
      side = plat::CreateWindow(kOutlineClass, "", plat::WS_POPUP, plat::WS_EX_TOOLWINDOW | plat::WS_EX_NOACTIVATE | plat::WS_EX_TOPMOST, {0, 0, 1, 1},
                          0, 0);
  }
  ~Outline() {
    for (plat::Wnd side : sides_)
      if (side) plat::DestroyWindow(side);
  }
  void Show(const plat::Rect& r) {
    const std::array<plat::Rect, 4> edges{plat::Rect{r.left, r.top, r.right, r.top + kOutlineWidth},
                                    plat::Rect{r.right - kOutlineWidth, r.top + 1, r.right, r.bottom},
                                    plat::Rect{r.left, r.bottom - kOutlineWidth, r.right - 1, r.bottom},
                                    plat::Rect{r.left, r.top + 1, r.left + kOutlineWidth, r.bottom - 1}};
    for (std::size_t i = 0; i < sides_.size(); ++i) {
      if (!sides_[i]) continue;
      plat::MoveWindow(sides_[i], edges[i], false);
      FillImageRect(plat::GetSurface(sides_[i]), {0, 0, edges[i].Width(), edges[i].Height()}, kOutlineGrey);
      plat::ShowWindow(sides_[i], plat::SW_SHOWNA);
      // Put on the screen at once, because the tracking loop takes nothing but mouse messages and
      // paint messages would wait until the drag ends.
      plat::FlushSurface(sides_[i], nullptr);
    }
  }

 private:
  static std::intptr_t OutlineProc(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == plat::WM_PAINT) {
      plat::Rect update;
      // Completes the paint cycle without drawing, so the grey filled in by Show stays.
      plat::EndPaint(wnd, plat::BeginPaint(wnd, &update));
      return 0;
    }
    return plat::DefWindowProc(wnd, message, wParam, lParam);
  }
  std::array<plat::Wnd, 4> sides_{};
};

// The frame's own answer before the bar's: client inside, border around it.
int DefaultHitTest(plat::Wnd wnd, plat::Point screen) {
  const plat::Rect window = WindowRectOf(wnd);
  if (!Inside(window, screen)) return plat::HTNOWHERE;
  const std::uint32_t style = plat::GetWindowStyle(wnd);
  const int thickness = Thickness(wnd);
  if (Inside(MiniCaption_ClientRectFor(window, style, thickness), screen)) return plat::HTCLIENT;
  plat::Rect bar;
  // The bar is reported as HTNOWHERE on purpose: MiniCaption_HitTestFor looks for its boxes and
  // caption under that answer alone.
  if (MiniCaption_CaptionRectFor(window, style, thickness, &bar) && Inside(bar, screen)) return plat::HTNOWHERE;
  return plat::HTBORDER;
}

void OnLeftButtonDown(plat::Wnd wnd, int hit, plat::Point screen) {
  switch (hit) {
    case kHitCaption: {
      const plat::Rect window = WindowRectOf(wnd);
      // The offset from the window's corner to the pointer stays fixed during the drag, so the
      // window doesn't jump to the pointer.
      MiniCaption_DragWindow(wnd, window, {screen.x - window.left, screen.y - window.top});
      break;
    }
    case kHitSysMenu:
      if (MiniCaption_TrackCloseBox(wnd)) plat::SendMessage(wnd, plat::WM_CLOSE, 0, 0);
      break;
    case kHitMaxButton:
      if (MiniCaption_TrackZoomBox(wnd)) plat::SendMessage(wnd, plat::WM_COMMAND, kZoomBoxCommand, plat::MakeLParam(screen.x, screen.y));
      break;
    default: break;
  }
}

}  // namespace

// Half the system caption plus one, in integers: 18 and 19 both give 10.
int MiniCaption_ThicknessFor(int systemCaptionHeight) { return systemCaptionHeight / 2 + 1; }

// One more than the thickness that the rectangle functions use, so don't pass this value to them.
int MiniCaption_GetThickness(plat::Wnd wnd) { return Thickness(wnd) + 1; }

// Turns a client rectangle into the window rectangle around it, the reverse of
// MiniCaption_ClientRectFor. With WS_BORDER, a top bar and thickness 10, {101,111,299,199} becomes
// {100,100,300,200}.
void MiniCaption_AdjustWindowRect(plat::Wnd wnd, plat::Rect* rect) {
  if (!rect) return;
  const std::uint32_t style = plat::GetWindowStyle(wnd);
  const int frame = FrameWidth(style);
  *rect = Inset(*rect, -frame, -frame, -frame, -frame);
  if (style & kMiniCaptionLeft)
    rect->left -= Thickness(wnd);
  else if (style & kMiniCaptionTop)
    rect->top -= Thickness(wnd);
}

// The bar lies inside the frame. For a window {100,100,300,200} with a one-pixel border and
// thickness 10, a top bar is {101,101,299,111} and a left bar {101,101,111,199}. If both style
// bits are set, left wins, here as in the other functions.
bool MiniCaption_CaptionRectFor(const plat::Rect& window, std::uint32_t style, int thickness, plat::Rect* out) {
  if (!out) return false;
  if (!HasBar(style)) return Empty(out);
  const int frame = FrameWidth(style);
  plat::Rect r = Inset(window, frame, frame, frame, frame);
  if (style & kMiniCaptionLeft)
    r.right = r.left + thickness;
  else
    r.bottom = r.top + thickness;
  *out = r;
  return true;
}

// A square of thickness - 1 at the bar's top left corner, which is the same corner for both bar
// positions: {101,101,110,110} in the example of the caption rectangle.
bool MiniCaption_CloseBoxRectFor(const plat::Rect& window, std::uint32_t style, int thickness, plat::Rect* out) {
  plat::Rect bar;
  if (!out) return false;
  if (!(style & plat::WS_SYSMENU) || !MiniCaption_CaptionRectFor(window, style, thickness, &bar)) return Empty(out);
  *out = {bar.left, bar.top, bar.left + thickness - 1, bar.top + thickness - 1};
  return true;
}

// Sits at the far end of the bar: its bottom for a left bar, its right end for a top bar. It is
// thickness - 1 long and spans the full bar thickness, so the same example gives {290,101,299,111}
// for a top bar.
bool MiniCaption_ZoomBoxRectFor(const plat::Rect& window, std::uint32_t style, int thickness, plat::Rect* out) {
  plat::Rect bar;
  if (!out) return false;
  if (!(style & kMiniCaptionZoomBox) || !MiniCaption_CaptionRectFor(window, style, thickness, &bar)) return Empty(out);
  if (style & kMiniCaptionLeft)
    *out = {bar.left, bar.bottom - (thickness - 1), bar.right, bar.bottom};
  else
    *out = {bar.right - (thickness - 1), bar.top, bar.right, bar.bottom};
  return true;
}

plat::Rect MiniCaption_ClientRectFor(const plat::Rect& window, std::uint32_t style, int thickness) {
  const int frame = FrameWidth(style);
  plat::Rect r = Inset(window, frame, frame, frame, frame);
  if (style & kMiniCaptionLeft)
    r.left += thickness;
  else if (style & kMiniCaptionTop)
    r.top += thickness;
  return r;
}

int MiniCaption_HitTestFor(const plat::Rect& window, std::uint32_t style, int thickness, plat::Point screen, int defaultHit) {
  if (HasBar(style) && defaultHit == plat::HTNOWHERE) {
    plat::Rect part;
    // The boxes lie within the bar, so they must be tested before the caption, which would
    // otherwise claim their points.
    if (MiniCaption_CloseBoxRectFor(window, style, thickness, &part) && Inside(part, screen)) return kHitSysMenu;
    if (MiniCaption_ZoomBoxRectFor(window, style, thickness, &part) && Inside(part, screen)) return kHitMaxButton;
    if (MiniCaption_CaptionRectFor(window, style, thickness, &part) && Inside(part, screen)) return kHitCaption;
    return defaultHit;
  }
  // Palette windows are never resized by their borders.
  if (defaultHit == 4 || (defaultHit >= 8 && defaultHit <= 17)) return plat::HTNOWHERE;
  return defaultHit;
}

// Leaves room for the close box and two thicknesses along the bar. With a close box and thickness
// 10, a top bar gives 9 + 20 = 29 wide and 10 + 8 - 1 = 17 high; a left bar swaps the two.
plat::Point MiniCaption_MinTrackSize(std::uint32_t style, int thickness) {
  const int closeBox = (style & plat::WS_SYSMENU) ? thickness - 1 : 0;
  if (style & kMiniCaptionLeft) return {thickness + 2 * kSizingFrame - 1, closeBox + 2 * thickness};
  return {closeBox + 2 * thickness, thickness + 2 * kSizingFrame - 1};
}

bool MiniCaption_GetCaptionRect(plat::Wnd wnd, plat::Rect* out) { return PartOf(wnd, MiniCaption_CaptionRectFor, out); }
bool MiniCaption_GetCloseBoxRect(plat::Wnd wnd, plat::Rect* out) { return PartOf(wnd, MiniCaption_CloseBoxRectFor, out); }
bool MiniCaption_GetZoomBoxRect(plat::Wnd wnd, plat::Rect* out) { return PartOf(wnd, MiniCaption_ZoomBoxRectFor, out); }
bool MiniCaption_GetEndBoxRect(plat::Wnd wnd, plat::Rect* out) { return PartOf(wnd, EndBoxRectFor, out); }

void MiniCaption_DrawCaption(plat::Wnd wnd) {
  const std::uint32_t style = plat::GetWindowStyle(wnd);
  const int thickness = Thickness(wnd);
  plat::Rect bar, zoom;
  if (!MiniCaption_CaptionRectFor(LocalRectOf(wnd), style, thickness, &bar)) return;
  const plat::ImageView view = plat::GetSurface(wnd);
  if (!view.bits) return;
  plat::Rect face = bar;
  // The face stops where the zoom box begins, as that box paints its own background.
  if (MiniCaption_ZoomBoxRectFor(LocalRectOf(wnd), style, thickness, &zoom)) {
    if (style & kMiniCaptionLeft)
      face.bottom = zoom.top;
    else
      face.right = zoom.left;
  }
  FillImageRect(view, face, kCaptionFace);
  char title[256] = {};
  if (plat::GetWindowText(wnd, title, sizeof title) > 0) {
    const std::string text = std::string("   ") + title;
    const bool bold = thickness >= 20;
    const plat::Point extent = plat::SurfaceTextExtent(text.c_str(), thickness, bold);
    // Centres the title, but never starts it left of the bar. In a bar 100 wide, a text of 60
    // starts 20 in; one of 140 would start at -20 and is held at the edge, so its beginning stays
    // visible.
    const plat::Point at{std::max(bar.left, bar.left + (bar.Width() - extent.x) / 2), bar.top + (bar.Height() - extent.y) / 2};
    plat::DrawSurfaceText(wnd, at, bar, text.c_str(), thickness, bold, kCaptionText);
  }
  // Drawn after the title, so a long text can't cover the boxes.
  DrawCloseBoxAt(wnd, view, false);
  DrawZoomBoxAt(wnd, view, false);
  plat::FlushSurface(wnd, nullptr);
}

void MiniCaption_DrawCloseBox(plat::Wnd wnd, bool pressed) {
  const plat::ImageView view = plat::GetSurface(wnd);
  if (!view.bits) return;
  DrawCloseBoxAt(wnd, view, pressed);
  plat::FlushSurface(wnd, nullptr);
}

void MiniCaption_DrawZoomBox(plat::Wnd wnd, bool pressed) {
  const plat::ImageView view = plat::GetSurface(wnd);
  if (!view.bits) return;
  DrawZoomBoxAt(wnd, view, pressed);
  plat::FlushSurface(wnd, nullptr);
}

bool MiniCaption_TrackCloseBox(plat::Wnd wnd) { return TrackBox(wnd, MiniCaption_CloseBoxRectFor, MiniCaption_DrawCloseBox); }
bool MiniCaption_TrackZoomBox(plat::Wnd wnd) { return TrackBox(wnd, MiniCaption_ZoomBoxRectFor, MiniCaption_DrawZoomBox); }

// Moves an outline with the pointer while the window itself stays put, and leaves the final place
// in the rectangle passed in. With an offset of 30, a pointer at x 180 puts the left edge at 150
// before snapping. Snapping may shift the corner, but the size is kept.
bool MiniCaption_TrackOutline(plat::Wnd wnd, plat::Rect* window, plat::Point offset) {
  if (!window) return false;
  Outline outline;
  outline.Show(*window);
  const short index = WindowIdFromHandle(wnd);
  const short width = static_cast<short>(window->Width()), height = static_cast<short>(window->Height());
  TrackLeftButton(wnd, [&](plat::Point p) {
    short left = static_cast<short>(p.x - offset.x), top = static_cast<short>(p.y - offset.y);
    SnapWindowPosition(index, &left, &top, width, height);
    *window = {left, top, left + width, top + height};
    outline.Show(*window);
  });
  // False when the window vanished during the drag, so that MiniCaption_DragWindow doesn't move
  // it.
  return plat::IsWindow(wnd);
}

void MiniCaption_DragWindow(plat::Wnd wnd, plat::Rect window, plat::Point offset) {
  // The outline windows are destroyed when the tracking returns, before the window is moved. A
  // click without movement leads to the same rectangle.
  if (MiniCaption_TrackOutline(wnd, &window, offset)) plat::MoveWindow(wnd, window, true);
}

// False means that the caller should handle the message as ordinary client input, and the result
// is then left unset. True means that it fell outside the client area and is done; result must not
// be null.
bool MiniCaption_RouteClientMouse(plat::Wnd wnd, std::uint32_t message, std::intptr_t lParam, std::intptr_t* result) {
  std::uint32_t nonClient = 0;
  switch (message) {
    case plat::WM_MOUSEMOVE: nonClient = plat::WM_NCMOUSEMOVE; break;
    case plat::WM_LBUTTONDOWN: nonClient = plat::WM_NCLBUTTONDOWN; break;
    case plat::WM_LBUTTONDBLCLK: nonClient = plat::WM_NCLBUTTONDBLCLK; break;
    case plat::WM_RBUTTONDOWN: nonClient = plat::WM_NCRBUTTONDOWN; break;
    // Button releases and middle button messages have no counterpart here: outside the client area
    // they are swallowed with a result of 0.
    case plat::WM_LBUTTONUP:
    case plat::WM_RBUTTONUP:
    case plat::WM_MBUTTONDOWN:
    case plat::WM_MBUTTONUP: break;
    default: return false;
  }
  plat::Point screen{plat::PointX(lParam), plat::PointY(lParam)};
  if (!plat::ClientToScreen(wnd, &screen)) return false;
  // Sent to the window rather than computed here, so a window procedure that answers WM_NCHITTEST
  // in its own way is respected.
  const auto hit = static_cast<int>(plat::SendMessage(wnd, plat::WM_NCHITTEST, 0, plat::MakeLParam(screen.x, screen.y)));
  if (hit == plat::HTCLIENT) return false;
  *result = nonClient ? plat::SendMessage(wnd, nonClient, static_cast<std::uintptr_t>(hit), plat::MakeLParam(screen.x, screen.y)) : 0;
  return true;
}

std::intptr_t MiniCaptionWndProc(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const std::uint32_t style = plat::GetWindowStyle(wnd);
  switch (message) {
    case plat::WM_NCCREATE: gThickness[wnd] = MiniCaption_ThicknessFor(kSystemCaptionHeight); return 1;
    // Dropped so that a later window given the same handle value doesn't inherit the entry.
    case plat::WM_NCDESTROY: gThickness.erase(wnd); return 0;
    case plat::WM_NCCALCSIZE:
      // Rewritten in place: the rectangle comes in as the window's and goes out as the client
      // area's.
      if (auto* rect = reinterpret_cast<plat::Rect*>(lParam)) *rect = MiniCaption_ClientRectFor(*rect, style, Thickness(wnd));
      return 0;
    case plat::WM_NCHITTEST: {
      const plat::Point screen{plat::PointX(lParam), plat::PointY(lParam)};
      return MiniCaption_HitTestFor(WindowRectOf(wnd), style, Thickness(wnd), screen, DefaultHitTest(wnd, screen));
    }
    case plat::WM_NCPAINT:
    case plat::WM_NCACTIVATE:
      // The bar looks the same whether active or not, so activation just repaints it, and the
      // answer 1 lets the change go ahead.
      if (HasBar(style)) MiniCaption_DrawCaption(wnd);
      return message == plat::WM_NCACTIVATE ? 1 : 0;
    case plat::WM_SETTEXT:
      // Stored before the repaint, because MiniCaption_DrawCaption reads the title back from the
      // window.
      plat::SetWindowText(wnd, reinterpret_cast<const char*>(lParam));
      if (HasBar(style)) MiniCaption_DrawCaption(wnd);
      return 1;
    case plat::WM_NCLBUTTONDOWN:
      if (!HasBar(style)) return plat::DefWindowProc(wnd, message, wParam, lParam);
      OnLeftButtonDown(wnd, static_cast<int>(wParam), {plat::PointX(lParam), plat::PointY(lParam)});
      return 0;
    case plat::WM_NCLBUTTONDBLCLK:
      // A double click on the close box closes the window at once, without tracking the button;
      // elsewhere on the bar it does nothing.
      if (HasBar(style) && static_cast<int>(wParam) == kHitSysMenu) plat::SendMessage(wnd, plat::WM_CLOSE, 0, 0);
      return 0;
    default: return plat::DefWindowProc(wnd, message, wParam, lParam);
  }
}
