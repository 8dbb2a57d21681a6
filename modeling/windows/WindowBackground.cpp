/*
 * Keeps the background colour of each window index in one shared state and sets it on the window's
 * device. For the status line SetWindowBkColor ignores the colour passed and uses the menu colour,
 * once, until ResetWindowBackgrounds starts afresh.
 */
#include "windows/WindowBackground.h"

#include <map>

#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/commands/StatusLine.h"
#include "windows/system/ProgramWindows.h"

namespace {

struct Backgrounds {
  bool statusLineFirst = true;
  RGBColor panel{240, 240, 240};
  std::map<short, RGBColor> colors;
};

Backgrounds& State() {
  static Backgrounds state;
  return state;
}

RGBColor MenuColor() {
  const std::uint32_t c = plat::SysColor(plat::COLOR_MENU);
  return RGBOfColorValue(c);
}

}  // namespace

void SetWindowBkColor(short index, RGBColor color) {
  Backgrounds& state = State();
  const bool statusLine = index == StatusLineWindowIndex();
  if (statusLine) {
    if (!state.statusLineFirst) return;
    state.statusLineFirst = false;
    // Taken before the window check below, so the panel gets its colour even while the status line
    // has no window.
    state.panel = MenuColor();
    gStatusBkColor = state.panel;
  }
  const plat::Wnd wnd = IsValidWindowIndex(index) ? GetViewWindowHandle(index) : 0;
  if (!wnd || !plat::IsWindow(wnd)) return;
  const RGBColor chosen = statusLine ? MenuColor() : color;
  // Recorded before a device is asked for, so GetWindowBkColor knows it even when none is had.
  state.colors[index] = chosen;
  if (const plat::Dc dc = plat::GetDC(wnd)) {
    plat::SetDcBkMode(dc, plat::TRANSPARENT);
    plat::SetDcBkColor(dc, plat::Rgb(chosen.r, chosen.g, chosen.b));
    plat::ReleaseDC(wnd, dc);
  }
}

bool GetWindowBkColor(short index, RGBColor* color) {
  const auto it = State().colors.find(index);
  if (it == State().colors.end()) return false;
  if (color) *color = it->second;
  return true;
}

RGBColor PanelBackground() { return State().panel; }

void ResetWindowBackgrounds() {
  State() = Backgrounds{};
  // The constant has red in its high byte: 0x112233 would split into 0x11, 0x22 and 0x33.
  gStatusBkColor = RGBOfColorValue(plat::Rgb((StatusLine::kBackground >> 16) & 0xFF, (StatusLine::kBackground >> 8) & 0xFF,
                                             StatusLine::kBackground & 0xFF));
}
