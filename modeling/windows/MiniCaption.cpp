#include "windows/MiniCaption.h"

#include "plat/win32_values.h"
#include "plat/window.h"

using namespace plat;

namespace {

constexpr int kBorder = 1;
constexpr int kSizingFrame = 4;
constexpr std::uint32_t kDialogFrame = 0x80;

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

Rect WindowRectOf(Wnd wnd) {
  Rect r;
  GetClientRect(wnd, &r);
  Point origin{0, 0};
  ClientToScreen(wnd, &origin);
  return {origin.x, origin.y, origin.x + r.Width(), origin.y + r.Height()};
}

bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

int MiniCaption_ThicknessFor(int systemCaptionHeight) { return systemCaptionHeight / 2 + 1; }

int MiniCaption_GetThickness(Wnd) { return MiniCaption_ThicknessFor(kSystemCaptionHeight) + 1; }

void MiniCaption_AdjustWindowRect(Wnd wnd, Rect* rect) {
  if (!rect) return;
  const std::uint32_t style = GetWindowStyle(wnd);
  const int frame = FrameWidth(style);
  rect->left -= frame;
  rect->top -= frame;
  rect->right += frame;
  rect->bottom += frame;
  const int thickness = MiniCaption_ThicknessFor(kSystemCaptionHeight);
  if (style & kMiniCaptionLeft)
    rect->left -= thickness;
  else if (style & kMiniCaptionTop)
    rect->top -= thickness;
}

bool MiniCaption_CaptionRectFor(const Rect& window, std::uint32_t style, int thickness, Rect* out) {
  if (!out) return false;
  if (!HasBar(style)) return Empty(out);
  const int frame = FrameWidth(style);
  Rect r{window.left + frame, window.top + frame, window.right - frame, window.bottom - frame};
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

std::intptr_t MiniCaptionWndProc(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == WM_NCHITTEST) {
    const int def = static_cast<int>(DefWindowProc(wnd, message, wParam, lParam));
    const Point screen{PointX(lParam), PointY(lParam)};
    return MiniCaption_HitTestFor(WindowRectOf(wnd), GetWindowStyle(wnd), MiniCaption_ThicknessFor(kSystemCaptionHeight),
                                  screen, def);
  }
  return DefWindowProc(wnd, message, wParam, lParam);
}
