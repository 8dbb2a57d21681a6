// Redrawing a linked document of 100,000 entities, with nothing selected and
// with every entity selected (their handles drawn too): through the entity
// draw path in one GL pass, and through the view's redraw in wireframe
// promoted to the OpenGL scene, with its passes and overlays. Needs an X
// display (run it under xvfb-run); without one it skips itself.
#include <benchmark/benchmark.h>

#include "cad_entities/core/draw/EntityDrawing.h"
#include "display/view/ShadedRenderOptions.h"
#include "gl_bench_window.h"
#include "linked_document.h"

namespace {

// Runs redraw once per iteration over the document in an 800 x 600 window.
template <class Redraw>
void RunRedraw(benchmark::State& state, const char* windowClass, Redraw redraw) {
  const bool selected = state.range(0) != 0;
  bench::GLBenchWindow window(windowClass);
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  ViewClass view = bench::GLBenchWindow::View({-10, -10, 0}, {1010, 60, 0});
  view.depth = 100;
  gCurView = &view;
  window.context.CurDrawWindow = 0;
  ShadedRenderOptions options;
  gShadedOptions = &options;
  InstallEntityDrawing();
  {
    bench::LinkedDocument document;
    for (EntData* e : document.entities) e->Header.Selected = selected ? 1 : 0;
    GL_Control(4, &view, 0);
    for (auto _ : state) redraw(view, window.context);
    state.SetItemsProcessed(state.iterations() * bench::kEntities);
  }
  gShadedOptions = nullptr;
  gCurView = nullptr;
}

void BM_GLRedrawDocument(benchmark::State& state) {
  RunRedraw(state, "ZolGLRedrawBench", [](ViewClass& view, AppContext& context) {
    GL_Control(1, &view, 1);
    context.DrawingInGL = 1;
    DrawAllEntities(1);
    GL_Control(2, &view, 1);
    context.DrawingInGL = 0;
  });
}
BENCHMARK(BM_GLRedrawDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GLRedrawInMode(benchmark::State& state) {
  RunRedraw(state, "ZolGLRedrawInModeBench",
            [](ViewClass& view, AppContext&) { view.RedrawInMode(1, 0, 1, nullptr); });
}
BENCHMARK(BM_GLRedrawInMode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
