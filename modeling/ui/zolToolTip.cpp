/*
 * Runs a single pop-up window from one shared state record. Creation must come before showing: it
 * makes the window and stores the font and text metrics that sizing needs. Showing keeps the text
 * in the state, because the drawing happens later, when WM_PAINT reaches ToolTipMessage. Callers
 * with client coordinates go through ShowToolTip, which converts them to screen coordinates and
 * passes on to ToolTipControl.
 */
#include "ui/zolToolTip.h"

#include <algorithm>
#include <string>

#include "display/ScopedDC.h"
#include "plat/control.h"
#include "plat/gdi.h"
#include "plat/screen.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::size_t kTextBuffer = 256;
// System colour roles of tooltips.
constexpr int kInfoText = 23, kInfoBackground = 24;
constexpr int kPointerWidth = 6, kPointerHeight = 16;

struct ToolTipState {
  plat::Wnd wnd = 0;
  plat::FontSpec font;
  plat::TextMetrics metrics;
  std::string text;  // at most kTextBuffer - 1 characters
  // The uncut text of the last ShowToolTip, for LastToolTip; the field above holds the copy that
  // is drawn.
  std::string shown;
};

ToolTipState& Tip() {
  static ToolTipState state;
  return state;
}

// 8 points at the screen's 96 pixels per inch.
plat::FontSpec ToolTipFont() {
  plat::FontSpec font;
  font.face = "MS Sans Serif";
  // The product comes first: 768 / 72 is 10, while 96 / 72 alone would already be cut to 1.
  font.pixelHeight = 8 * 96 / 72;
  return font;
}

void Create() {
  ToolTipState& tip = Tip();
  // A second call does nothing while the window lives; a handle whose window is gone is replaced.
  if (tip.wnd && plat::IsWindow(tip.wnd)) return;
  const plat::Wnd owner = plat::IsWindow(FrameWindow()) ? FrameWindow() : 0;
  // The size is provisional, as Show computes one for each text.
  tip.wnd = plat::CreateWindow(kToolTipClass, "", plat::WS_POPUP | plat::WS_BORDER, plat::WS_EX_TOPMOST,
                               {0, 0, 100, 20}, owner, 0);
  if (!tip.wnd) return;
  tip.font = ToolTipFont();
  tip.text.clear();
  if (const plat::Dc dc = plat::GetDC(tip.wnd)) {
    // A face the system lacks falls back on the default one.
    if (!plat::SetDcFont(dc, tip.font)) {
      tip.font.face.clear();
      plat::SetDcFont(dc, tip.font);
    }
    plat::GetDcTextMetrics(dc, &tip.metrics);
    plat::ReleaseDC(tip.wnd, dc);
  }
}

void Show(int x, int y, const char* text) {
  ToolTipState& tip = Tip();
  if (!tip.wnd || !text || !*text) return;
  const plat::Dc dc = plat::GetDC(tip.wnd);
  if (!dc) return;
  {
    // The inner block ends the ScopedDC before the device context is released.
    ScopedDC scope(dc);
    const plat::FontSpec previous = plat::GetDcFont(dc);
    plat::SetDcFont(dc, tip.font);
    tip.text.assign(text, std::min(std::char_traits<char>::length(text), kTextBuffer - 1));
    const plat::Point size = plat::TextExtent(dc, tip.text.c_str());
    // The text is centred, so the 10 extra leave 5 on each side: a text of 60 by 13 with no
    // external leading gives 70 by 15.
    plat::Rect rect{0, 0, size.x + 10, size.y + 2 - tip.metrics.externalLeading};
    PlaceToolTipRect(x, y, &rect);
    plat::MoveWindow(tip.wnd, rect, true);
    plat::InvalidateRect(tip.wnd, nullptr, true);
    // Shows the window without activating it, so the keyboard focus stays where it is.
    plat::ShowWindow(tip.wnd, plat::SW_SHOWNA);
    // Above the palettes, which stay on top of the frame themselves.
    plat::SetWindowZOrder(tip.wnd, true);
    plat::SetDcFont(dc, previous);
  }
  plat::ReleaseDC(tip.wnd, dc);
  // Paints at once instead of waiting for the message queue to run empty.
  plat::UpdateWindow(tip.wnd);
}

void Hide() {
  ToolTipState& tip = Tip();
  if (tip.wnd && plat::IsWindowVisible(tip.wnd)) plat::ShowWindow(tip.wnd, plat::SW_HIDE);
}

void Destroy() {
  ToolTipState& tip = Tip();
  if (!tip.wnd) return;
  tip.text.clear();
  const plat::Wnd wnd = tip.wnd;
  // The handle is cleared first, so a message that arrives during the destruction finds no window
  // to hide.
  tip.wnd = 0;
  plat::DestroyWindow(wnd);
}

void Paint(plat::Wnd wnd) {
  ToolTipState& tip = Tip();
  plat::Rect update;
  const plat::Dc dc = plat::BeginPaint(wnd, &update);
  if (!dc) return;
  plat::Rect client;
  plat::GetClientRect(wnd, &client);
  plat::FillRect(dc, client, {plat::FillKind::Solid, plat::SysColor(kInfoBackground), 0});
  // The thin border, drawn here: pop-ups of the desktop may come without one.
  plat::SetDcPen(dc, plat::PS_SOLID, 1, plat::SysColor(kInfoText));
  plat::SetDcFill(dc, {});
  plat::Rectangle(dc, client);
  if (!tip.text.empty()) {
    plat::SetDcFont(dc, tip.font);
    plat::SetDcTextColor(dc, plat::SysColor(kInfoText));
    plat::SetDcBkMode(dc, plat::TRANSPARENT);
    plat::Rect textRect = client;
    textRect.top -= 1;
    textRect.bottom -= 1;
    plat::DrawTextInRect(dc, textRect, tip.text.c_str(), plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
  }
  plat::EndPaint(wnd, dc);
}

}  // namespace

void ToolTipControl(short code, int x, int y, const char* text) {
  switch (code) {
    case kToolTipHide: Hide(); break;
    case kToolTipShow: Show(x, y, text); break;
    case kToolTipCreate: Create(); break;
    case kToolTipDestroy: Destroy(); break;
    default: break;
  }
}

void PlaceToolTipRect(int x, int y, plat::Rect* rect) {
  if (!rect) return;
  const int width = rect->Width(), height = rect->Height();
  plat::Rect area;
  if (!plat::WorkArea(&area)) area = {0, 0, 1 << 15, 1 << 15};
  // Right of and below the pointer's box; left of it when the work area
  // ends on the right, above it when it ends below.
  int left = x + kPointerWidth, top = y + kPointerHeight;
  if (top + height > area.bottom) top = y - height;
  // With a width of 50 and a work area ending at 1000, x = 980 would reach 1036, so left becomes
  // 930.
  if (left + width > area.right) left = x - width;
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp
  // requires; a tooltip wider than the area then starts at the area's left edge.
  left = std::clamp(left, area.left, std::max(area.left, area.right - width));
  top = std::clamp(top, area.top, std::max(area.top, area.bottom - height));
  *rect = {left, top, left + width, top + height};
}

std::intptr_t ToolTipMessage(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case plat::WM_KILLFOCUS:
    case plat::WM_DISPLAYCHANGE:
    case plat::WM_MOUSEMOVE: Hide(); return 0;
    case plat::WM_PAINT: Paint(wnd); return 0;
    default: return plat::DefWindowProc(wnd, message, wParam, lParam);
  }
}

plat::Wnd ToolTipWindow() { return Tip().wnd; }

void HideToolTip(short) {
  Tip().shown.clear();
  Hide();
}

void ShowToolTip(plat::Wnd window, std::int32_t, int x, int y, const char* text) {
  if (!text || !*text) {
    HideToolTip(1);
    return;
  }
  plat::Point at{x, y};
  if (window) plat::ClientToScreen(window, &at);
  Tip().shown = text;
  ToolTipControl(kToolTipShow, at.x, at.y, text);
}

const char* LastToolTip() { return Tip().shown.c_str(); }
