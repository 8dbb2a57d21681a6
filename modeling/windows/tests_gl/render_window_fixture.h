#pragma once
// The GL drawing window with the program's strings and folders staged and
// the renderer on, its pictures shown in render windows; skipped without a
// display. Fixtures derive, call SetUp first and return when it failed or
// skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "RenderWindowOutput.h"
#include "base/FileSpec.h"
#include "base/document/FileDialog.h"
#include "cad_entities/core/AppContext.h"
#include "display/view/ShadedRenderOptions.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderExecution.h"
#include "rurarivadev/RenderSession.h"
#include "ui/commands/RenderFileOutput.h"
#include "windows/system/RenderWindowSurface.h"
#include "windows/tests/ShellFixture.h"
#include "windows/tests_gl/gl_window_fixture.h"

class RenderWindowTest : public GLWindowOver<StagedShellTest> {
 protected:
  RenderWindowTest() {
    // Wireframe until the pictures are made: a shaded paint makes what the
    // render would otherwise make itself (facets, normals).
    options_.StaticMode = 2;
    gRenderOptions = &options_;
  }
  ~RenderWindowTest() override { gRenderOptions = savedOptions_; }
  void SetUp() override {
    GLWindowOver::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    globals->CurDrawWindow = glId;
    InstallRenderWindowSurfaces();
    InstallRenderWindowOutput();
    savedFlag_ = RND2_GetRenderFlag();
    RND2_SetRenderFlag(0);
    ASSERT_EQ(RND2_SetRendererOn(1), 1);
  }
  void TearDown() override {
    if (IsSkipped()) return;
    FileDialog::SetChooser(nullptr);
    SetRenderFileDialogRunner(nullptr);
    RND2_SetRendererOn(0);
    RND2_SetRenderFlag(savedFlag_);
    SetRenderOutputHooks({});
    SetRenderImageHooks({});
    LiSetWindowSurfaceHooks(nullptr, nullptr);
    GLWindowOver::TearDown();
  }

  // Every file box answers with the path as it stands when the box opens.
  static void ChooseFile(const std::string& path) {
    FileDialog::SetChooser([&path](bool, short, FileSpec& spec) {
      spec.SetFromPath(path.c_str());
      return true;
    });
  }

  ShadedRenderOptions options_;

 private:
  ShadedRenderOptions* savedOptions_ = gRenderOptions;
  std::int16_t savedFlag_ = 0;
};
