#pragma once
// A drawing window on the X display with its own OpenGL context, over a
// background that is not the white of a fresh surface, drawn without a
// pause after each swap; skipped without a display. Over the plain shell,
// or over the one with the program's strings and folders staged.
#include <gtest/gtest.h>

#include <cstdint>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLModuleState.h"
#include "plat/gl.h"
#include "plat/window.h"
#include "preferences/ColorPrefs.h"
#include "windows/tests/ShellFixture.h"

template <class Shell>
class GLWindowOver : public Shell {
 protected:
  void SetUp() override {
    // The first application of the process decides the platform: the X
    // display, where contexts can be made.
    if (!plat::test::EnsureApplication(true)) GTEST_SKIP() << "no X display";
    saved_ = GL_ModuleState();
    savedColors_ = gColorPrefs;
    colors_.Background = kBackground;
    colors_.EnableGradient = backgroundGradient;
    gColorPrefs = &colors_;
    Shell::SetUp();
    GL_StartLibrary(nullptr);
    GL_SetStarting(0);
    GL_Control(4, nullptr, 0);  // no pause after each swap
    glId = Window::OpenNew(0);
    ASSERT_GE(glId, 0);
    glWnd = GetViewWindowHandle(glId);
    Shell::Drain();
  }
  void TearDown() override {
    if (Shell::IsSkipped()) return;
    Shell::TearDown();
    GL_ModuleState() = saved_;
    gColorPrefs = savedColors_;
  }

  std::uint32_t Pixel(int x, int y) const { return plat::GetSurface(glWnd).Pixel(x, y) & 0xFFFFFF; }
  void Paint() const {
    plat::InvalidateRect(glWnd, nullptr, false);
    plat::UpdateWindow(glWnd);
  }
  // Whether any pixel of the 3 x 3 square around (x, y) differs from colour.
  bool AnyOtherAround(int x, int y, std::uint32_t colour) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Pixel(x + dx, y + dy) != colour) return true;
    return false;
  }
  // A horizontal line across the middle half of the window at row y.
  LineClass* AddLineAtRow(int y) const {
    short width = 0, height = 0;
    GetViewWindowSize(glId, &width, &height);
    Pt3D points[2];
    ViewClass::ScreenToModel(gWinView, width / 4, y, &points[0].x, &points[0].y, &points[0].z);
    ViewClass::ScreenToModel(gWinView, width * 3 / 4, y, &points[1].x, &points[1].y, &points[1].z);
    return CreateLineEntity(points, 2);
  }

  // Not the white of a fresh surface, so a paint shows.
  static constexpr RGBColor kBackground{40, 60, 90};
  static constexpr std::uint32_t kBackgroundPixel = 0x283C5A;
  short glId = -1;
  plat::Wnd glWnd = 0;
  // Set before SetUp for the background's gradient, off by default.
  bool backgroundGradient = false;

 private:
  GLContextState saved_;
  zolColorPrefsGroup colors_;
  zolColorPrefsGroup* savedColors_ = nullptr;
};

using GLWindowTest = GLWindowOver<ShellTest>;
