/*
 * Moves values between dialog items and program variables, centres dialogs over the frame and
 * counts monitors. Reading and writing both look up the control first and then branch on the same
 * kind numbers, except that kind 5, the dialog's title, can only be written. Numbers are read from
 * the item's text, and a real number is written with the decimal places of the current unit
 * preferences. Centring is split into plain arithmetic on rectangles and a step that queries the
 * screen and moves the window.
 */
#include "windows/system/WindowUtilities.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "base/FoundationPrefs.h"
#include "plat/control.h"
#include "plat/pump.h"
#include "plat/screen.h"
#include "plat/shell.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/ProgramWindows.h"

namespace {

std::string ItemText(plat::Wnd item) {
  char buf[256] = {};
  plat::GetWindowText(item, buf, sizeof buf);
  return buf;
}

// The number at the start of the text after blanks, as "%d" or "%lf" read it.
template <class T>
bool ParseLeading(const std::string& text, T* value) {
  // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first.
  // Text after the number is allowed: "  +12 mm" gives 12, while "mm" or a number too large for T
  // gives false.
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  const char* first = text.data() + i;
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), *value);
  return ec == std::errc() && end != first;
}

}  // namespace

void GetDlgItemValue(plat::Wnd dialog, int item, int kind, short* integer, double* real, std::string* text) {
  const plat::Wnd control = plat::GetDlgItem(dialog, item);
  const std::string value = kind == 4 ? std::string() : ItemText(control);
  switch (kind) {
    case 1:
      if (integer) {
        *integer = 0;
        long v = 0;
        if (ParseLeading(value, &v)) *integer = static_cast<short>(v);
      }
      break;
    case 2:
      if (real) {
        // Read as a double: the value is a double, whatever the text.
        *real = 0;
        double v = 0;
        if (ParseLeading(value, &v)) *real = v;
      }
      break;
    case 3:
      if (text) *text = value;
      break;
    case 4:
      if (integer) *integer = static_cast<short>(plat::SendMessage(control, plat::BM_GETCHECK, 0, 0));
      break;
    default: break;
  }
}

std::string CompactRealText(double value, int places) {
  // The C form under every locale.
  char buf[400];
  // The longest fixed form of a double has 309 digits before the point; with sign, point and at
  // most 15 places that makes 326 characters, which buf holds.
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, std::clamp(places, 0, 15));
  std::string s = error == std::errc() ? std::string(buf, end) : std::string("0");
  if (s.find('.') != std::string::npos) {
    // Done only when there is a point, or 100 would shrink to 1. 2.500 becomes 2.5; 3.000 becomes
    // "3." and then loses its point.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

void SetDlgItemValue(plat::Wnd dialog, int item, int kind, long integer, double real, const char* text) {
  const plat::Wnd control = plat::GetDlgItem(dialog, item);
  switch (kind) {
    case 1: plat::SetWindowText(control, std::to_string(integer).c_str()); break;
    case 2:
      plat::SetWindowText(control, CompactRealText(real, CurrentUnitPrefs().DisplayDecimalDigits).c_str());
      break;
    case 3:
      if (text) plat::SetWindowText(control, text);
      break;
    case 4: plat::SendMessage(control, plat::BM_SETCHECK, static_cast<std::uintptr_t>(integer), 0); break;
    case 5:
      if (text) plat::SetWindowText(dialog, text);
      break;
    default: break;
  }
}

plat::Point CenteredPosition(plat::Rect f, plat::Rect w, int sx, int sy) {
  int x = f.left + (f.Width() - w.Width()) / 2;
  int y = f.top + (f.Height() - w.Height()) / 2;
  // The bound 0 is applied last, so a window 1200 wide on a screen of 1000 starts at 0 and not at
  // -200.
  x = std::max(0, std::min(sx - w.Width(), x));
  y = std::max(0, std::min(sy - w.Height(), y));
  return {x, y};
}

bool CenterDialogOnFrame(plat::Wnd window) {
  plat::Rect frame, rect, screen;
  if (!plat::GetWindowRect(FrameWindow(), &frame) || !plat::GetWindowRect(window, &rect) || !plat::ScreenRect(&screen))
    return false;
  const plat::Point p = CenteredPosition(frame, rect, screen.Width(), screen.Height());
  return plat::MoveWindow(window, {p.x, p.y, p.x + rect.Width(), p.y + rect.Height()}, true);
}

int CountMonitors(int* count) {
  const int n = plat::MonitorCount();
  if (count) *count = n;
  return 1;
}
