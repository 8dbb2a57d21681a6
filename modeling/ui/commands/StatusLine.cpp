#include "ui/commands/StatusLine.h"

#include <cstring>

#include "base/Log.h"
#include "plat/surface_text.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/SurfaceFill.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {
constexpr int kStatusHeight = 41;
constexpr int kMessageTextHeight = 12;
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
  const plat::Rect all{left, top, right, bottom};
  FillSurfaceRect(window, all, kBackground);
  if (message[0])
    plat::DrawSurfaceText(window, {messageOrigin, textLine - kMessageTextHeight / 2 - 2}, all, message,
                          kMessageTextHeight, false, 0x000000);
  plat::FlushSurface(window, nullptr);
}

void StatusLine::DrawCoordinateLabels() {
  static bool told = false;
  if (!told) Log::Trace("The status line's coordinate fields are not available yet.");
  told = true;
}
