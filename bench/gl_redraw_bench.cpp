// Redrawing a linked document of 100,000 entities through the entity draw
// path in one GL pass, with nothing selected and with every entity selected
// (their handles drawn too). Needs an X display (run it under xvfb-run);
// without one it skips itself.
#include <benchmark/benchmark.h>

#include "base/AppContext.h"
#include "display/View.h"
#include "linked_document.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLState.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"

namespace {

void BM_GLRedrawDocument(benchmark::State& state) {
  const bool selected = state.range(0) != 0;
  if (!plat::test::EnsureApplication(true)) {
    state.SkipWithError("no X display: run under xvfb-run");
    return;
  }
  AppContext context;
  globals = &context;
  plat::RegisterClass("ZolGLRedrawBench", nullptr, plat::CS_OWNDC, 16, 0, 0);
  const plat::Wnd window =
      plat::CreateWindow("ZolGLRedrawBench", "bench", plat::WS_POPUP, 0, {0, 0, 800, 600}, 0, 0);
  GL_StartLibrary(nullptr);
  GL_SetStarting(0);
  if (SYS_3DLibInit(window) != 1) {
    state.SkipWithError("no OpenGL context");
    globals = nullptr;
    return;
  }
  ViewClass view;
  view.screenRight = 800;
  view.screenBottom = 600;
  view.windowMin = {-10, -10, 0};
  view.windowMax = {1010, 60, 0};
  view.eye = {0, 0, 10};
  view.depth = 100;
  gCurView = &view;
  context.CurDrawWindow = 0;
  {
    bench::LinkedDocument document;
    for (EntData* e : document.entities) e->Header.Selected = selected ? 1 : 0;
    GL_Control(4, &view, 0);
    for (auto _ : state) {
      GL_Control(1, &view, 1);
      context.DrawingInGL = 1;
      DrawAllEntities(1);
      GL_Control(2, &view, 1);
      context.DrawingInGL = 0;
    }
    state.SetItemsProcessed(state.iterations() * bench::kEntities);
  }
  gCurView = nullptr;
  GL_ReleaseContext(window);
  plat::DestroyWindow(window);
  globals = nullptr;
}
BENCHMARK(BM_GLRedrawDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
