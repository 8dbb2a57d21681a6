#include "windows/PictureCaptureShell.h"

#include <optional>

#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"
#include "files/filters/PictureCapture.h"
#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/commands/ToolCursor.h"
#include "windows/CurrentWindow.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

constexpr short kBusyCursor = 87;
constexpr short kNormalCursor = 38;

bool WindowSize(int& width, int& height) {
  const Window* rec = CurrentDrawingWindow();
  if (!rec) return false;
  short w = 0, h = 0;
  GetViewWindowSize(rec->index, &w, &h);
  width = w;
  height = h;
  return w > 0 && h > 0;
}

// The view as it was before the picture's fit.
std::optional<ViewClass> gViewBefore;

void DrawView(bool fitAll) {
  Window* rec = CurrentDrawingWindow();
  if (!rec) return;
  gViewBefore.reset();
  if (fitAll && gCurView) {
    gViewBefore = *gCurView;
    gCurView->DoCommand(ViewClass::kFitCommand);
  }
  Window::Paint(rec);
}

void RestoreView() {
  Window* rec = CurrentDrawingWindow();
  if (gViewBefore && rec && gCurView) {
    *gCurView = *gViewBefore;
    Window::Paint(rec);
  }
  gViewBefore.reset();
}

// Copies the window's pixels through a memory device, so that nothing else
// (the clipboard above all) is touched.
bool Capture(BmpPicture& out) {
  const Window* rec = CurrentDrawingWindow();
  int width = 0, height = 0;
  if (!rec || !WindowSize(width, height)) return false;
  const plat::Wnd wnd = GetViewWindowHandle(rec->index);
  const plat::Dc dc = wnd ? plat::GetDC(wnd) : plat::Dc{};
  if (!dc) return false;
  bool done = false;
  const plat::Bitmap bitmap = plat::CreateBitmap(width, height);
  if (const plat::Dc memory = plat::CreateMemoryDc(bitmap)) {
    done = plat::CopyDcPixels(memory, {0, 0, width, height}, dc, {0, 0}, plat::SRCCOPY);
    plat::DeleteDc(memory);
  }
  plat::ReleaseDC(wnd, dc);
  if (done) {
    const plat::ImageView pixels = plat::BitmapPixels(bitmap);
    done = pixels.width == width && pixels.height == height;
    if (done) {
      out.width = width;
      out.height = height;
      out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
              pixels.Pixel(x, y) & 0x00FFFFFFu;
    }
  }
  plat::DeleteBitmap(bitmap);
  return done;
}

}  // namespace

void InstallPictureCapture() {
  PictureCaptureHooks hooks;
  hooks.windowSize = WindowSize;
  // The window's own pixels are read, which palettes and floating dialogs
  // never cover: they need not be hidden.
  hooks.busyCursor = [](bool busy) { SetCursorIndex(busy ? kBusyCursor : kNormalCursor); };
  hooks.drawView = DrawView;
  hooks.restoreView = RestoreView;
  hooks.capture = Capture;
  SetPictureCaptureHooks(hooks);
}
