#pragma once
// A drawing window on the X display with its own OpenGL context over a plain
// background, the program's strings and folders staged, and the renderer on
// with its pictures shown in render windows; skipped without a display.
// Fixtures derive, call SetUp first and return when it failed or skipped.
#include <gtest/gtest.h>

#include <cstdint>

#include "RenderWindowOutput.h"
#include "cad_entities/core/AppContext.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLModuleState.h"
#include "plat/window.h"
#include "preferences/ColorPrefs.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderSession.h"
#include "ui/commands/RenderFileOutput.h"
#include "windows/system/RenderWindowSurface.h"
#include "windows/system/Window.h"
#include "windows/tests/ShellFixture.h"

class RenderWindowTest : public StagedShellTest {
 protected:
  void SetUp() override {
    if (!plat::test::EnsureApplication(true)) GTEST_SKIP() << "no X display";
    savedGL_ = GL_ModuleState();
    savedColors_ = gColorPrefs;
    colors_.Background = {40, 60, 90};
    colors_.EnableGradient = false;
    gColorPrefs = &colors_;
    savedOptions_ = gRenderOptions;
    // Wireframe until the pictures are made: a shaded paint makes what the
    // render would otherwise make itself (facets, normals).
    options_.StaticMode = 2;
    gRenderOptions = &options_;
    StagedShellTest::SetUp();
    GL_StartLibrary(nullptr);
    GL_SetStarting(0);
    GL_Control(4, nullptr, 0);  // no pause after each swap
    glId_ = Window::OpenNew(0);
    ASSERT_GE(glId_, 0);
    glWnd_ = GetViewWindowHandle(glId_);
    Drain();
    globals->CurDrawWindow = glId_;
    InstallRenderWindowSurfaces();
    InstallRenderWindowOutput();
    savedFlag_ = RND2_GetRenderFlag();
    RND2_SetRenderFlag(0);
    ASSERT_EQ(RND2_SetRendererOn(1), 1);
  }
  void TearDown() override {
    if (IsSkipped()) return;
    RND2_SetRendererOn(0);
    RND2_SetRenderFlag(savedFlag_);
    SetRenderOutputHooks({});
    SetRenderImageHooks({});
    LiSetWindowSurfaceHooks(nullptr, nullptr);
    StagedShellTest::TearDown();
    GL_ModuleState() = savedGL_;
    gColorPrefs = savedColors_;
    gRenderOptions = savedOptions_;
  }

  short glId_ = -1;
  ShadedRenderOptions options_;
  plat::Wnd glWnd_ = 0;

 private:
  GLContextState savedGL_;
  zolColorPrefsGroup colors_;
  zolColorPrefsGroup* savedColors_ = nullptr;
  ShadedRenderOptions* savedOptions_ = nullptr;
  std::int16_t savedFlag_ = 0;
};
