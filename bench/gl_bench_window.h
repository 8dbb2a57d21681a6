#pragma once
// A drawing window (800 × 600 unless asked otherwise) with its OpenGL context and an application
// context, for the GL benchmarks. Needs an X display (run under xvfb-run);
// without one, or without a context, Error() names why.
#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLState.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"

namespace bench {

class GLBenchWindow {
 public:
  explicit GLBenchWindow(const char* className, int width = 800, int height = 600) {
    if (!plat::test::EnsureApplication(true)) {
      error_ = "no X display: run under xvfb-run";
      return;
    }
    globals = &context;
    plat::RegisterClass(className, nullptr, plat::CS_OWNDC, 16, 0, 0);
    window_ = plat::CreateWindow(className, "bench", plat::WS_POPUP, 0, {0, 0, width, height}, 0, 0);
    GL_StartLibrary(nullptr);
    GL_SetStarting(0);
    if (SYS_3DLibInit(window_) != 1) error_ = "no OpenGL context";
    else hasContext_ = true;
  }
  ~GLBenchWindow() {
    if (hasContext_) GL_ReleaseContext(window_);
    if (window_) plat::DestroyWindow(window_);
    if (globals == &context) globals = nullptr;
  }
  GLBenchWindow(const GLBenchWindow&) = delete;
  GLBenchWindow& operator=(const GLBenchWindow&) = delete;

  const char* Error() const { return error_; }

  // A view looking down the z axis that shows the box between the corners
  // in the whole window, at one scale across and down as every window view
  // is, the box centred.
  static ViewClass View(const Pt3D& windowMin, const Pt3D& windowMax, int width = 800, int height = 600) {
    ViewClass view;
    view.screenRight = static_cast<short>(width);
    view.screenBottom = static_cast<short>(height);
    view.eye = {0, 0, 10};
    view.SetWindowFromBox(windowMin.x, windowMin.y, view.nearDepth, windowMax.x, windowMax.y, view.farDepth);
    return view;
  }

  AppContext context;

 private:
  plat::Wnd window_{};
  bool hasContext_ = false;
  const char* error_ = nullptr;
};

}  // namespace bench
