/*
 * Prints a view by way of an off-screen picture. GL_PrintView opens the job and the page,
 * GL_PrintViewBitmap sizes the picture from the window's aspect and places it, and
 * GL_RenderViewBitmap draws it in a temporary window and OpenGL context. The context that was
 * current before is made current again, and the view's screen rectangle is put back, so the
 * drawing window can go on as before.
 */
#include "display/GLPrint.h"

#include <GL/gl.h>

#include <cstring>

#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"
#include "display/ViewDrawing.h"
#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/PassSetup.h"
#include "plat/gl.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/MainWindows.h"
#include "windows/system/Printer.h"

namespace {

constexpr long kMaxPrintPixels = 24000000;
constexpr const char* kPrintBitmapClass = "ZOL-GL PrintBitmap";

// The view's screen rectangle is the bitmap's while the view draws into it,
// and the window's again afterwards.
class ScreenRectScope {
 public:
  ScreenRectScope(ViewClass* view, int width, int height) : view_(view) {
    if (!view_) return;
    left_ = view_->screenLeft, right_ = view_->screenRight, top_ = view_->screenTop, bottom_ = view_->screenBottom;
    // The window limits are saved along with the rectangle, so that whatever SetScreenRect does to
    // them is undone as well.
    windowMin_ = view_->windowMin, windowMax_ = view_->windowMax;
    view_->SetScreenRect(0, static_cast<short>(width), 0, static_cast<short>(height));
  }
  ~ScreenRectScope() {
    if (!view_) return;
    view_->screenLeft = left_, view_->screenRight = right_, view_->screenTop = top_, view_->screenBottom = bottom_;
    view_->windowMin = windowMin_, view_->windowMax = windowMax_;
  }
  // A copy would restore the view a second time, at the wrong moment.
  ScreenRectScope(const ScreenRectScope&) = delete;
  ScreenRectScope& operator=(const ScreenRectScope&) = delete;

 private:
  ViewClass* view_;
  short left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  Pt3D windowMin_, windowMax_;
};

// Prefers the window OpenGL is drawing in, then the active MDI child; null when there is no MDI
// client either.
plat::Wnd ActiveDrawingWindow() {
  const plat::Wnd current = GL_GetCurrentWindow();
  if (current || !gMDIClientWindow) return current;
  return static_cast<plat::Wnd>(plat::SendMessage(gMDIClientWindow, plat::WM_MDIGETACTIVE, 0, 0));
}

}  // namespace

// Fits the width first and falls back to the height when the picture would be too tall. A 10000 x
// 7000 page at aspect 0.75 would need a height of 7500, so it takes 9333 x 7000; that is over 65
// million pixels, and one halving gives 4666 x 3500.
PrintBitmapSize GL_PrintBitmapSize(float windowAspect, int pageWidth, int pageHeight) {
  PrintBitmapSize size;
  if (pageWidth * windowAspect < pageHeight) {
    size.width = pageWidth;
    size.height = static_cast<int>(pageWidth * windowAspect);
  } else {
    size.width = windowAspect > 0 ? static_cast<int>(pageHeight / windowAspect) : 0;
    size.height = pageHeight;
  }
  while (static_cast<long>(size.width) * size.height > kMaxPrintPixels) {
    size.width >>= 1;
    size.height >>= 1;
  }
  return size;
}

// The aspect is taken from the bitmap itself, because truncation and halving may have moved it
// slightly from the window's. A 200 x 100 bitmap on a 1000 x 800 page becomes 1000 x 500 with 150
// left free above and below.
plat::Rect GL_PrintPlacement(int pageWidth, int pageHeight, int bitmapWidth, int bitmapHeight) {
  const float b = bitmapWidth > 0 ? static_cast<float>(bitmapHeight) / static_cast<float>(bitmapWidth) : 0.0f;
  int w, h;
  if (pageWidth * b < pageHeight) {
    w = pageWidth;
    h = static_cast<int>(pageWidth * b);
  } else {
    w = b > 0 ? static_cast<int>(pageHeight / b) : 0;
    h = pageHeight;
  }
  const int x = (pageWidth - w) / 2, y = (pageHeight - h) / 2;
  return {x, y, x + w, y + h};
}

void GL_SetupPrintView(ViewClass* view, short mode, int width, int height) {
  if (!view) return;
  // Lines still waiting were meant for the state set so far, so they go out before any of it
  // changes.
  GL_FlushLines();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  Window2D win;
  double z = 0;
  ViewClass::ScreenToPlane(view, 0, 0, &win.left, &win.top, &z);
  ViewClass::ScreenToPlane(view, width, height, &win.right, &win.bottom, &z);
  GL_SetPassCamera(view, win, false);
  GL_SetPassModeState(mode);
  GL_ClearToBackground();
  glPointSize(3);
  glLineWidth(1);
  GL_DisableCap(GL_LINE_STIPPLE);
  // Pixel rows handed to OpenGL are taken as tightly packed, with no padding to a 4-byte boundary.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GL_DisableCap(GL_LINE_SMOOTH);
  GL_DisableCap(GL_BLEND);
  GL_LoadPassClipPlanes();
}

bool GL_RenderViewBitmap(ViewClass* view, short mode, int width, int height, std::vector<std::uint32_t>* pixels) {
  if (!view || width <= 0 || height <= 0) return false;
  // The window class is registered once per run, on the first call.
  static const bool registered = plat::RegisterClass(kPrintBitmapClass, nullptr, plat::CS_OWNDC, 16, 0, 0);
  (void)registered;
  const plat::Wnd bitmap = plat::CreateWindow(kPrintBitmapClass, "", plat::WS_POPUP, 0, {0, 0, width, height}, 0, 0);
  if (!bitmap) return false;
  const plat::GlContext context = plat::GlCreate(bitmap);
  if (!context) {
    plat::DestroyWindow(bitmap);
    return false;
  }
  GL_FlushLines();
  // Remembered before the switch, as the caller may be in the middle of using its own context.
  const plat::GlContext previous = plat::GlCurrent();
  bool drawn = false;
  if (plat::GlMakeCurrent(context)) {
    glViewport(0, 0, width, height);
    GL_SetupPrintView(view, mode, width, height);
    {
      ScreenRectScope screen(gCurView, width, height);
      if (globals) globals->DrawingInGL = 1;
      DrawViewEntities(view, mode, 0);
      if (globals) globals->DrawingInGL = 0;
    }
    GL_FlushLines();
    glFlush();
    // Waits until the drawing is complete before the surface is read back.
    glFinish();
    drawn = plat::GlSwap(context);
    if (drawn && pixels) {
      const plat::ImageView image = plat::GetSurface(bitmap);
      pixels->resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      // Copied row by row because the surface's stride may be larger than width * 4, while the
      // result has no gaps.
      for (int y = 0; y < height; ++y)
        std::memcpy(pixels->data() + static_cast<std::size_t>(y) * width,
                    image.bits + static_cast<std::ptrdiff_t>(y) * image.stride, static_cast<std::size_t>(width) * 4);
    }
  }
  // The context is released before it is deleted, and the window it was made for goes last. This
  // also runs when the context could not be made current; drawn is then still false.
  plat::GlMakeCurrent(0);
  plat::GlDelete(context);
  if (previous) plat::GlMakeCurrent(previous);
  GL_FlushLines();  // settings sent before belong to the other context
  plat::DestroyWindow(bitmap);
  return drawn;
}

void GL_PrintViewBitmap(ViewClass* view, short mode, plat::Wnd window, Printer* printer) {
  if (!printer) return;
  plat::Rect client;
  plat::GetClientRect(window, &client);
  // Also keeps the aspect below from dividing by zero.
  if (client.Width() <= 0) return;
  const float aspect = static_cast<float>(client.Height()) / static_cast<float>(client.Width());
  const PrintBitmapSize size = GL_PrintBitmapSize(aspect, printer->pageWidth, printer->pageHeight);
  std::vector<std::uint32_t> pixels;
  if (!GL_RenderViewBitmap(view, mode, size.width, size.height, &pixels)) return;
  // The image only points into pixels, which must live until StretchImage returns.
  const plat::ImageView image{size.width, size.height, size.width * 4, reinterpret_cast<std::uint8_t*>(pixels.data())};
  const plat::Rect page = GL_PrintPlacement(printer->pageWidth, printer->pageHeight, size.width, size.height);
  if (!printer->StretchImage(page, image))
    GL_ReportSystemError("Failed in StretchDIBits()", "the picture could not be copied to the page");
}

void GL_PrintView(ViewClass* view, short mode) {
  Printer* printer = Printer::Begin("OpenGL");
  if (!printer) return;
  const plat::Wnd window = ActiveDrawingWindow();
  const short started = Printer::StartPage(printer);
  if (started) {
    GL_PrintViewBitmap(view, mode, window, printer);
    Printer::EndPage(printer, started);
  }
  // The job is ended even when no page could be started; started is then 0.
  Printer::End(printer, started);
}
