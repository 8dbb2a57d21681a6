#pragma once
// A pass test over an entity list of its own, drawn by the entity display,
// in the drawing window of the pass.
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "display/view/ShadedRenderOptions.h"
#include "math/gl/tests_gl/gl_fixture.h"

namespace zoltest {

class EntityScenePassTest : public GLPassTest {
 protected:
  void SetUp() override {
    GLPassTest::SetUp();
    if (IsSkipped()) return;
    InstallEntityDrawing();
    gEntList = &list_;
    gRenderOptions = &options_;
    globals->CurDrawWindow = 0;
    globals->GLAvailable = 1;
  }
  void TearDown() override {
    list_.Clear(true);
    gEntList = nullptr;
    gRenderOptions = nullptr;
    SetEntityDrawing({});
    GLPassTest::TearDown();
  }

  EntListClass list_;
  ShadedRenderOptions options_;
};

}  // namespace zoltest
