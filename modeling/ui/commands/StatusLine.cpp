#include "ui/commands/StatusLine.h"

#include <cstring>
#include <string>

#include "base/FoundationPrefs.h"
#include "base/LengthText.h"
#include "base/Log.h"
#include "base/UnitLabels.h"
#include "display/view/View.h"
#include "plat/surface_text.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/SurfaceFill.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {
constexpr int kStatusHeight = 41;
constexpr int kMessageTextHeight = 12;
constexpr int kCoordinateWidth = 110;
constexpr std::int16_t kShowAgain = 2;
}  // namespace

short StatusLineWindowIndex() {
  for (short id = 0; id < kMaxWindowRecords; ++id)
    if (const Window* record = Window::Get(id); record && record->kind == kStatusLineWindow) return id;
  return -1;
}

void CreateStatusLineWindow() {
  const plat::Wnd frame = FrameWindow();
  if (!frame || StatusLineWindowIndex() >= 0) return;
  plat::Rect client;
  if (!plat::GetClientRect(frame, &client)) return;
  short id = -1;
  if (!Window::New(0, 0, static_cast<short>(client.Width()), kStatusHeight, kStatusLineWindow, 0, &id)) {
    Log::Warning("The status-line window could not be created.");
    return;
  }
  plat::ShowWindow(GetViewWindowHandle(id), plat::SW_SHOWNORMAL);
}

StatusLine::StatusLine() : windowIndex(StatusLineWindowIndex()) {}

plat::Wnd StatusLine::GetWindow() const { return windowIndex >= 0 ? GetViewWindowHandle(windowIndex) : 0; }

void StatusLine::SetMessage(const char* text) {
  std::strncpy(message, text ? text : "", kMessageSize - 1);
  message[kMessageSize - 1] = '\0';
}

void StatusLine::Draw() {
  const plat::Wnd window = GetWindow();
  if (!window) return;
  FollowWindowSize();
  const plat::Rect all{left, top, right, bottom};
  FillSurfaceRect(window, all, kBackground);
  if (message[0])
    plat::DrawSurfaceText(window, {messageOrigin, textLine - kMessageTextHeight / 2 - 2}, all, message,
                          kMessageTextHeight, false, 0x000000);
  for (int axis = 0; axis < 3; ++axis) {
    if (!coordinates[axis][0]) continue;
    const int x = right - (3 - axis) * kCoordinateWidth;
    plat::DrawSurfaceText(window, {x, textLine - kMessageTextHeight / 2 - 2}, all, coordinates[axis],
                          kMessageTextHeight, false, 0x000000);
  }
  plat::FlushSurface(window, nullptr);
}

void StatusLine::FollowWindowSize() {
  // The frame resizes the window after the line was laid out: the fields
  // stand from the window's right edge, so they follow its width.
  short l = 0, t = 0, r = 0, b = 0;
  GetViewWindowRect(windowIndex, &l, &t, &r, &b);
  const auto width = static_cast<std::int16_t>(r - l), height = static_cast<std::int16_t>(b - t);
  if (width <= 0 || height <= 0 || (right - left == width && bottom - top == height)) return;
  left = 0;
  top = 0;
  right = width;
  bottom = height;
  textLine = static_cast<std::int16_t>(height / 2 + 2);
}

void StatusLine::DrawCoordinateLabels() {
  static bool told = false;
  if (!told) Log::Trace("The status line's coordinate fields are not available yet.");
  told = true;
}

void StatusLine::ShowCoordinates(std::int16_t mode, std::int16_t x, std::int16_t y) {
  if (mode != kShowAgain) {
    if (!gCurView) return;
    ViewClass::ScreenToPlane(gCurView, x, y, &cursor[0], &cursor[1], &cursor[2]);
  }
  const std::int16_t places = CurrentUnitPrefs().DisplayDecimalDigits;
  static constexpr const char* kAxes[3] = {"X ", "Y ", "Z "};
  bool changed = false;
  for (int axis = 0; axis < 3; ++axis) {
    const std::string text = kAxes[axis] + LengthDisplayText(cursor[axis], kDocumentUnit, kUnitMark, places);
    changed = changed || text != coordinates[axis];
    std::strncpy(coordinates[axis], text.c_str(), kCoordinateSize - 1);
    coordinates[axis][kCoordinateSize - 1] = '\0';
  }
  if (changed || mode == kShowAgain) Draw();
}
