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

using namespace plat;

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
std::map<Wnd, int> gThickness;

bool HasBar(std::uint32_t style) { return (style & (kMiniCaptionLeft | kMiniCaptionTop)) != 0; }

int FrameWidth(std::uint32_t style) {
  if (style & WS_THICKFRAME) return kSizingFrame;
  if (style & kDialogFrame) return 3 + kBorder;
  if (style & WS_BORDER) return kBorder;
  return 0;
}

bool Empty(Rect* out) {
  *out = {};
  return false;
}

int Thickness(Wnd wnd) {
  const auto it = gThickness.find(wnd);
  return it == gThickness.end() ? MiniCaption_ThicknessFor(kSystemCaptionHeight) : it->second;
}

// The window rectangle in screen coordinates: the surface covers all of it.
Rect WindowRectOf(Wnd wnd) { return ClientRectOnScreen(wnd); }

Rect LocalRectOf(Wnd wnd) {
  Rect r;
  return GetClientRect(wnd, &r) ? r : Rect{};
}

bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

Rect Inset(const Rect& r, int left, int top, int right, int bottom) {
  return {r.left + left, r.top + top, r.right - right, r.bottom - bottom};
}

void Fill(const ImageView& view, Rect r, std::uint32_t rgb) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, view.width);
  r.bottom = std::min(r.bottom, view.height);
  for (int y = r.top; y < r.bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(view.bits + static_cast<std::intptr_t>(y) * view.stride);
    for (int x = r.left; x < r.right; ++x) row[x] = 0xFF000000u | rgb;
  }
}

using PartFn = bool (*)(const Rect&, std::uint32_t, int, Rect*);

bool PartOf(Wnd wnd, PartFn part, Rect* out) {
  if (!out) return false;
  return part(WindowRectOf(wnd), GetWindowStyle(wnd), Thickness(wnd), out);
}

bool EndBoxRectFor(const Rect& window, std::uint32_t style, int thickness, Rect* out) {
  return MiniCaption_ZoomBoxRectFor(window, style | kMiniCaptionZoomBox, thickness, out);
}

void DrawCloseBoxAt(Wnd wnd, const ImageView& view, bool pressed) {
  Rect box;
  if (!MiniCaption_CloseBoxRectFor(LocalRectOf(wnd), GetWindowStyle(wnd), Thickness(wnd), &box)) return;
  const Rect outer = Inset(box, 1, 1, 1, 1);
  Fill(view, outer, pressed ? kBevelShadow : kBevelLight);
  const Rect moved = Inset(outer, 1, 1, 0, 0);
  Fill(view, moved, pressed ? kBevelLight : kBevelShadow);
  Fill(view, Inset(moved, 0, 0, 1, 1), kBoxFace);
}

void DrawZoomBoxAt(Wnd wnd, const ImageView& view, bool pressed) {
  Rect box;
  const int thickness = Thickness(wnd);
  if (!MiniCaption_ZoomBoxRectFor(LocalRectOf(wnd), GetWindowStyle(wnd), thickness, &box)) return;
  Fill(view, box, kBoxFace);
  Rect inner = box;
  int shift = 0;
  if (pressed) {
    const int edge = thickness >= 20 ? 2 : 1;
    Fill(view, {box.left, box.top, box.right, box.top + edge}, kBevelShadow);
    Fill(view, {box.left, box.top, box.left + edge, box.bottom}, kBevelShadow);
    inner = Inset(box, edge, edge, 0, 0);
    shift = 2 * edge;
  } else {
    const int shadow = thickness > 20 ? 2 : 1;
    Fill(view, {box.left, box.top, box.right, box.top + 1}, kBevelLight);
    Fill(view, {box.left, box.top, box.left + 1, box.bottom}, kBevelLight);
    Fill(view, {box.left, box.bottom - shadow, box.right, box.bottom}, kBevelShadow);
    Fill(view, {box.right - shadow, box.top, box.right, box.bottom}, kBevelShadow);
    inner = Inset(box, 1, 1, shadow, shadow);
  }
  Rect glyph = inner;
  const int excess = glyph.Width() - kSystemCaptionHeight / 2;
  if (excess >= 0) {
    const int cut = excess / 2 + 1;
    glyph = Inset(glyph, cut, cut, cut, cut);
  }
  const int rows = glyph.Height() / 2;
  const int centre = glyph.left + glyph.Width() / 2 + shift / 2;
  const int top = glyph.top + (glyph.Height() - rows) / 2 + shift / 2;
  for (int i = 1; i <= rows; ++i) {
    const int width = 2 * i - 1;
    Fill(view, {centre - width / 2, top + i - 1, centre - width / 2 + width, top + i}, kGlyph);
  }
}

// Box tracking and dragging take only mouse messages; everything else waits
// in the queue. The toolkit keeps the pointer with the pressed window.
template <typename OnMove>
Point TrackLeftButton(Wnd wnd, OnMove onMove) {
  for (;;) {
    Msg msg;
    if (!PeekMessage(msg, WM_MOUSEFIRST, WM_MOUSELAST, true)) {
      if (!IsWindow(wnd) || !(AsyncKeyState(VK_LBUTTON) & 0x8000)) return CursorPos();
      WaitMessage();
      continue;
    }
    Point screen{PointX(msg.lParam), PointY(msg.lParam)};
    if (msg.message == WM_MOUSEWHEEL || !ClientToScreen(msg.wnd, &screen)) screen = msg.pt;
    if (msg.message == WM_MOUSEMOVE) onMove(screen);
    if (msg.message == WM_LBUTTONUP) return screen;
  }
}

bool TrackBox(Wnd wnd, PartFn part, void (*draw)(Wnd, bool)) {
  Rect box;
  if (!PartOf(wnd, part, &box)) return false;
  draw(wnd, true);
  bool pressed = true;
  const Point release = TrackLeftButton(wnd, [&](Point p) {
    if (Inside(box, p) != pressed) {
      pressed = !pressed;
      draw(wnd, pressed);
    }
  });
  if (!IsWindow(wnd)) return false;
  if (pressed) draw(wnd, false);
  return Inside(box, release);
}

// The dragged outline: four thin windows, as nothing can draw across the
// screen itself.
class Outline {
 public:
  Outline() {
    RegisterClass(kOutlineClass, OutlineProc, 0, 0, 0, 0);
    for (Wnd& side : sides_)
      side = CreateWindow(kOutlineClass, "", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, {0, 0, 1, 1},
                          0, 0);
  }
  ~Outline() {
    for (Wnd side : sides_)
      if (side) DestroyWindow(side);
  }
  void Show(const Rect& r) {
    const std::array<Rect, 4> edges{Rect{r.left, r.top, r.right, r.top + kOutlineWidth},
                                    Rect{r.right - kOutlineWidth, r.top + 1, r.right, r.bottom},
                                    Rect{r.left, r.bottom - kOutlineWidth, r.right - 1, r.bottom},
                                    Rect{r.left, r.top + 1, r.left + kOutlineWidth, r.bottom - 1}};
    for (std::size_t i = 0; i < sides_.size(); ++i) {
      if (!sides_[i]) continue;
      MoveWindow(sides_[i], edges[i], false);
      Fill(GetSurface(sides_[i]), {0, 0, edges[i].Width(), edges[i].Height()}, kOutlineGrey);
      ShowWindow(sides_[i], SW_SHOWNA);
      FlushSurface(sides_[i], nullptr);
    }
  }

 private:
  static std::intptr_t OutlineProc(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == WM_PAINT) {
      Rect update;
      EndPaint(wnd, BeginPaint(wnd, &update));
      return 0;
    }
    return DefWindowProc(wnd, message, wParam, lParam);
  }
  std::array<Wnd, 4> sides_{};
};

// The frame's own answer before the bar's: client inside, border around it.
int DefaultHitTest(Wnd wnd, Point screen) {
  const Rect window = WindowRectOf(wnd);
  if (!Inside(window, screen)) return HTNOWHERE;
  const std::uint32_t style = GetWindowStyle(wnd);
  const int thickness = Thickness(wnd);
  if (Inside(MiniCaption_ClientRectFor(window, style, thickness), screen)) return HTCLIENT;
  Rect bar;
  if (MiniCaption_CaptionRectFor(window, style, thickness, &bar) && Inside(bar, screen)) return HTNOWHERE;
  return HTBORDER;
}

void OnLeftButtonDown(Wnd wnd, int hit, Point screen) {
  switch (hit) {
    case kHitCaption: {
      const Rect window = WindowRectOf(wnd);
      MiniCaption_DragWindow(wnd, window, {screen.x - window.left, screen.y - window.top});
      break;
    }
    case kHitSysMenu:
      if (MiniCaption_TrackCloseBox(wnd)) SendMessage(wnd, WM_CLOSE, 0, 0);
      break;
    case kHitMaxButton:
      if (MiniCaption_TrackZoomBox(wnd)) SendMessage(wnd, WM_COMMAND, kZoomBoxCommand, MakeLParam(screen.x, screen.y));
      break;
    default: break;
  }
}

}  // namespace

int MiniCaption_ThicknessFor(int systemCaptionHeight) { return systemCaptionHeight / 2 + 1; }

int MiniCaption_GetThickness(Wnd wnd) { return Thickness(wnd) + 1; }

void MiniCaption_AdjustWindowRect(Wnd wnd, Rect* rect) {
  if (!rect) return;
  const std::uint32_t style = GetWindowStyle(wnd);
  const int frame = FrameWidth(style);
  *rect = Inset(*rect, -frame, -frame, -frame, -frame);
  if (style & kMiniCaptionLeft)
    rect->left -= Thickness(wnd);
  else if (style & kMiniCaptionTop)
    rect->top -= Thickness(wnd);
}

bool MiniCaption_CaptionRectFor(const Rect& window, std::uint32_t style, int thickness, Rect* out) {
  if (!out) return false;
  if (!HasBar(style)) return Empty(out);
  const int frame = FrameWidth(style);
  Rect r = Inset(window, frame, frame, frame, frame);
  if (style & kMiniCaptionLeft)
    r.right = r.left + thickness;
  else
    r.bottom = r.top + thickness;
  *out = r;
  return true;
}

bool MiniCaption_CloseBoxRectFor(const Rect& window, std::uint32_t style, int thickness, Rect* out) {
  Rect bar;
  if (!out) return false;
  if (!(style & WS_SYSMENU) || !MiniCaption_CaptionRectFor(window, style, thickness, &bar)) return Empty(out);
  *out = {bar.left, bar.top, bar.left + thickness - 1, bar.top + thickness - 1};
  return true;
}

bool MiniCaption_ZoomBoxRectFor(const Rect& window, std::uint32_t style, int thickness, Rect* out) {
  Rect bar;
  if (!out) return false;
  if (!(style & kMiniCaptionZoomBox) || !MiniCaption_CaptionRectFor(window, style, thickness, &bar)) return Empty(out);
  if (style & kMiniCaptionLeft)
    *out = {bar.left, bar.bottom - (thickness - 1), bar.right, bar.bottom};
  else
    *out = {bar.right - (thickness - 1), bar.top, bar.right, bar.bottom};
  return true;
}

Rect MiniCaption_ClientRectFor(const Rect& window, std::uint32_t style, int thickness) {
  const int frame = FrameWidth(style);
  Rect r = Inset(window, frame, frame, frame, frame);
  if (style & kMiniCaptionLeft)
    r.left += thickness;
  else if (style & kMiniCaptionTop)
    r.top += thickness;
  return r;
}

int MiniCaption_HitTestFor(const Rect& window, std::uint32_t style, int thickness, Point screen, int defaultHit) {
  if (HasBar(style) && defaultHit == HTNOWHERE) {
    Rect part;
    if (MiniCaption_CloseBoxRectFor(window, style, thickness, &part) && Inside(part, screen)) return kHitSysMenu;
    if (MiniCaption_ZoomBoxRectFor(window, style, thickness, &part) && Inside(part, screen)) return kHitMaxButton;
    if (MiniCaption_CaptionRectFor(window, style, thickness, &part) && Inside(part, screen)) return kHitCaption;
    return defaultHit;
  }
  // Palette windows are never resized by their borders.
  if (defaultHit == 4 || (defaultHit >= 8 && defaultHit <= 17)) return HTNOWHERE;
  return defaultHit;
}

Point MiniCaption_MinTrackSize(std::uint32_t style, int thickness) {
  const int closeBox = (style & WS_SYSMENU) ? thickness - 1 : 0;
  if (style & kMiniCaptionLeft) return {thickness + 2 * kSizingFrame - 1, closeBox + 2 * thickness};
  return {closeBox + 2 * thickness, thickness + 2 * kSizingFrame - 1};
}

bool MiniCaption_GetCaptionRect(Wnd wnd, Rect* out) { return PartOf(wnd, MiniCaption_CaptionRectFor, out); }
bool MiniCaption_GetCloseBoxRect(Wnd wnd, Rect* out) { return PartOf(wnd, MiniCaption_CloseBoxRectFor, out); }
bool MiniCaption_GetZoomBoxRect(Wnd wnd, Rect* out) { return PartOf(wnd, MiniCaption_ZoomBoxRectFor, out); }
bool MiniCaption_GetEndBoxRect(Wnd wnd, Rect* out) { return PartOf(wnd, EndBoxRectFor, out); }

void MiniCaption_DrawCaption(Wnd wnd) {
  const std::uint32_t style = GetWindowStyle(wnd);
  const int thickness = Thickness(wnd);
  Rect bar, zoom;
  if (!MiniCaption_CaptionRectFor(LocalRectOf(wnd), style, thickness, &bar)) return;
  const ImageView view = GetSurface(wnd);
  if (!view.bits) return;
  Rect face = bar;
  if (MiniCaption_ZoomBoxRectFor(LocalRectOf(wnd), style, thickness, &zoom)) {
    if (style & kMiniCaptionLeft)
      face.bottom = zoom.top;
    else
      face.right = zoom.left;
  }
  Fill(view, face, kCaptionFace);
  char title[256] = {};
  if (GetWindowText(wnd, title, sizeof title) > 0) {
    const std::string text = std::string("   ") + title;
    const bool bold = thickness >= 20;
    const Point extent = SurfaceTextExtent(text.c_str(), thickness, bold);
    const Point at{std::max(bar.left, bar.left + (bar.Width() - extent.x) / 2), bar.top + (bar.Height() - extent.y) / 2};
    DrawSurfaceText(wnd, at, bar, text.c_str(), thickness, bold, kCaptionText);
  }
  DrawCloseBoxAt(wnd, view, false);
  DrawZoomBoxAt(wnd, view, false);
  FlushSurface(wnd, nullptr);
}

void MiniCaption_DrawCloseBox(Wnd wnd, bool pressed) {
  const ImageView view = GetSurface(wnd);
  if (!view.bits) return;
  DrawCloseBoxAt(wnd, view, pressed);
  FlushSurface(wnd, nullptr);
}

void MiniCaption_DrawZoomBox(Wnd wnd, bool pressed) {
  const ImageView view = GetSurface(wnd);
  if (!view.bits) return;
  DrawZoomBoxAt(wnd, view, pressed);
  FlushSurface(wnd, nullptr);
}

bool MiniCaption_TrackCloseBox(Wnd wnd) { return TrackBox(wnd, MiniCaption_CloseBoxRectFor, MiniCaption_DrawCloseBox); }
bool MiniCaption_TrackZoomBox(Wnd wnd) { return TrackBox(wnd, MiniCaption_ZoomBoxRectFor, MiniCaption_DrawZoomBox); }

bool MiniCaption_TrackOutline(Wnd wnd, Rect* window, Point offset) {
  if (!window) return false;
  Outline outline;
  outline.Show(*window);
  const short index = WindowIdFromHandle(wnd);
  const short width = static_cast<short>(window->Width()), height = static_cast<short>(window->Height());
  TrackLeftButton(wnd, [&](Point p) {
    short left = static_cast<short>(p.x - offset.x), top = static_cast<short>(p.y - offset.y);
    SnapWindowPosition(index, &left, &top, width, height);
    *window = {left, top, left + width, top + height};
    outline.Show(*window);
  });
  return IsWindow(wnd);
}

void MiniCaption_DragWindow(Wnd wnd, Rect window, Point offset) {
  if (MiniCaption_TrackOutline(wnd, &window, offset)) MoveWindow(wnd, window, true);
}

bool MiniCaption_RouteClientMouse(Wnd wnd, std::uint32_t message, std::intptr_t lParam, std::intptr_t* result) {
  std::uint32_t nonClient = 0;
  switch (message) {
    case WM_MOUSEMOVE: nonClient = WM_NCMOUSEMOVE; break;
    case WM_LBUTTONDOWN: nonClient = WM_NCLBUTTONDOWN; break;
    case WM_LBUTTONDBLCLK: nonClient = WM_NCLBUTTONDBLCLK; break;
    case WM_RBUTTONDOWN: nonClient = WM_NCRBUTTONDOWN; break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: break;
    default: return false;
  }
  Point screen{PointX(lParam), PointY(lParam)};
  if (!ClientToScreen(wnd, &screen)) return false;
  const auto hit = static_cast<int>(SendMessage(wnd, WM_NCHITTEST, 0, MakeLParam(screen.x, screen.y)));
  if (hit == HTCLIENT) return false;
  *result = nonClient ? SendMessage(wnd, nonClient, static_cast<std::uintptr_t>(hit), MakeLParam(screen.x, screen.y)) : 0;
  return true;
}

std::intptr_t MiniCaptionWndProc(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const std::uint32_t style = GetWindowStyle(wnd);
  switch (message) {
    case WM_NCCREATE: gThickness[wnd] = MiniCaption_ThicknessFor(kSystemCaptionHeight); return 1;
    case WM_NCDESTROY: gThickness.erase(wnd); return 0;
    case WM_NCCALCSIZE:
      if (auto* rect = reinterpret_cast<Rect*>(lParam)) *rect = MiniCaption_ClientRectFor(*rect, style, Thickness(wnd));
      return 0;
    case WM_NCHITTEST: {
      const Point screen{PointX(lParam), PointY(lParam)};
      return MiniCaption_HitTestFor(WindowRectOf(wnd), style, Thickness(wnd), screen, DefaultHitTest(wnd, screen));
    }
    case WM_NCPAINT:
    case WM_NCACTIVATE:
      if (HasBar(style)) MiniCaption_DrawCaption(wnd);
      return message == WM_NCACTIVATE ? 1 : 0;
    case WM_SETTEXT:
      SetWindowText(wnd, reinterpret_cast<const char*>(lParam));
      if (HasBar(style)) MiniCaption_DrawCaption(wnd);
      return 1;
    case WM_NCLBUTTONDOWN:
      if (!HasBar(style)) return DefWindowProc(wnd, message, wParam, lParam);
      OnLeftButtonDown(wnd, static_cast<int>(wParam), {PointX(lParam), PointY(lParam)});
      return 0;
    case WM_NCLBUTTONDBLCLK:
      if (HasBar(style) && static_cast<int>(wParam) == kHitSysMenu) SendMessage(wnd, WM_CLOSE, 0, 0);
      return 0;
    default: return DefWindowProc(wnd, message, wParam, lParam);
  }
}
