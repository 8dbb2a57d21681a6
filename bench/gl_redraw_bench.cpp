// Redrawing a linked document of 100,000 entities through the entity draw
// path in one GL pass, with nothing selected and with every entity selected
// (their handles drawn too). Needs an X display (run it under xvfb-run);
// without one it skips itself.
#include <benchmark/benchmark.h>

#include "cad_entities/core/draw/EntityDrawing.h"
#include "gl_bench_window.h"
#include "linked_document.h"

namespace {

void BM_GLRedrawDocument(benchmark::State& state) {
  const bool selected = state.range(0) != 0;
  bench::GLBenchWindow window("ZolGLRedrawBench");
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  AppContext& context = window.context;
  ViewClass view = bench::GLBenchWindow::View({-10, -10, 0}, {1010, 60, 0});
  view.depth = 100;
  gCurView = &view;
  context.CurDrawWindow = 0;
  InstallEntityDrawing();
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
}
BENCHMARK(BM_GLRedrawDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
