/*
 * Keeps the frame's rectangle in the preferences file and fits it onto a work area. Reading
 * returns the rectangle when all four edges parse and form a plausible size, otherwise a default
 * layout with stored false. Fitting handles the horizontal and vertical spans through one helper
 * and leaves stored and maximized alone.
 */
#include "preferences/WindowLayout.h"

#include <algorithm>
#include <cstdint>

#include "base/IniFile.h"

namespace {

constexpr const char* kSection = "WindowLayout";
constexpr int kLargestSide = 65536;
constexpr int kFarthest = 1 << 20;

// One side of the rectangle moved into [low, high).
void FitSpan(int& start, int& end, int low, int high) {
  // Cutting the length to the area first keeps high - length from falling below low, which clamp
  // requires. In 0 to 1920 the span 1800 to 2200 keeps its length 400 and becomes 1520 to 1920.
  const int length = std::min(end - start, high - low);
  start = std::clamp(start, low, high - length);
  end = start + length;
}

}  // namespace

WindowLayout ReadWindowLayout(const std::string& iniPath) {
  IniFile ini(iniPath, false);
  WindowLayout layout;
  bool parsed[5] = {};
  layout.left = ini.GetINT32(kSection, "FrameLeft", static_cast<std::int32_t>(0), &parsed[0]);
  layout.top = ini.GetINT32(kSection, "FrameTop", static_cast<std::int32_t>(0), &parsed[1]);
  layout.right = ini.GetINT32(kSection, "FrameRight", static_cast<std::int32_t>(0), &parsed[2]);
  layout.bottom = ini.GetINT32(kSection, "FrameBottom", static_cast<std::int32_t>(0), &parsed[3]);
  layout.maximized = ini.GetINT32(kSection, "FrameMaximized", static_cast<std::int32_t>(0), &parsed[4]) != 0;
  // The maximized flag is left out: without it the rectangle still counts and the frame is taken
  // as not maximized.
  const bool complete = parsed[0] && parsed[1] && parsed[2] && parsed[3];
  // Tested before the subtractions below, this bound keeps each difference under 2 to the 21st, so
  // right - left cannot overflow on wild numbers from the file.
  const auto near = [](int v) { return v > -kFarthest && v < kFarthest; };
  const bool sane = near(layout.left) && near(layout.top) && near(layout.right) && near(layout.bottom) &&
                    layout.right > layout.left && layout.bottom > layout.top &&
                    layout.right - layout.left <= kLargestSide && layout.bottom - layout.top <= kLargestSide;
  if (!complete || !sane) return WindowLayout{};
  layout.stored = true;
  return layout;
}

void WriteWindowLayout(const std::string& iniPath, const WindowLayout& layout) {
  IniFile ini(iniPath);
  ini.SetINT32(kSection, "FrameLeft", static_cast<std::int32_t>(layout.left));
  ini.SetINT32(kSection, "FrameTop", static_cast<std::int32_t>(layout.top));
  ini.SetINT32(kSection, "FrameRight", static_cast<std::int32_t>(layout.right));
  ini.SetINT32(kSection, "FrameBottom", static_cast<std::int32_t>(layout.bottom));
  ini.SetINT32(kSection, "FrameMaximized", static_cast<std::int32_t>(layout.maximized ? 1 : 0));
}

bool FitWindowLayout(WindowLayout& layout, int areaLeft, int areaTop, int areaRight, int areaBottom) {
  // An empty area would give FitSpan no valid length; the layout is left unchanged.
  if (areaRight <= areaLeft || areaBottom <= areaTop) return false;
  FitSpan(layout.left, layout.right, areaLeft, areaRight);
  FitSpan(layout.top, layout.bottom, areaTop, areaBottom);
  return true;
}
