// An area light on a 200,000-triangle host: the light's regeneration (the
// copy of the host's faces, merged into one) and one draw of its symbol,
// against the host's own shaded draw in the same run. Needs an X display
// (run it under xvfb-run); without one it skips itself.
#include <benchmark/benchmark.h>

#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "display/LightClass.h"
#include "display/view/ShadedRenderOptions.h"
#include "gl_bench_window.h"

namespace {

constexpr int kTriangles = 200000;

MeshClass& Host() {
  static MeshClass* mesh = [] {
    auto* m = new MeshClass;
    for (int i = 0; i < kTriangles; ++i) {
      const double x = i % 500, y = i / 500;
      const Pt3D t[3] = {{x, y, 0.01 * (i % 7)}, {x + 1, y, 0}, {x, y + 1, 0}};
      m->AddTriangle(t);
    }
    return m;
  }();
  return *mesh;
}

template <class Step>
void RunShaded(benchmark::State& state, const char* windowClass, Step step) {
  bench::GLBenchWindow window(windowClass);
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  ViewClass view = bench::GLBenchWindow::View({-10, -10, 0}, {510, 410, 0});
  view.depth = 100;
  gCurView = gWinView = &view;
  ShadedRenderOptions options;
  options.CurrentMode = 3;
  gRenderOptions = &options;
  InstallEntityDrawing();
  MeshClass& host = Host();
  GL_Control(4, &view, 0);
  for (auto _ : state) {
    GL_Control(1, &view, 1);
    window.context.DrawingInGL = 1;
    step(host);
    GL_Control(2, &view, 1);
    window.context.DrawingInGL = 0;
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
  gRenderOptions = nullptr;
  gCurView = gWinView = nullptr;
}

void BM_HostShadedDraw(benchmark::State& state) {
  RunShaded(state, "ZolLightHostBench", [](MeshClass& host) { host.DrawGeometry(1); });
}
BENCHMARK(BM_HostShadedDraw)->Unit(benchmark::kMillisecond);

// Argument: 3 both, 1 the regeneration alone, 2 the draw alone (of a light
// regenerated once before).
void BM_AreaLightRegenerateAndDraw(benchmark::State& state) {
  const auto parts = state.range(0);
  LightClass light(LightKind::kArea, 1);
  LINK_AddLink(&Host(), &light, LINK_LIGHT_ATTACHED, 0, 0);
  light.Regenerate();
  RunShaded(state, "ZolAreaLightBench", [&light, parts](MeshClass&) {
    if (parts & 1) light.Regenerate();
    if (parts & 2) DrawLightGeometry(&light, 1);
  });
  LINK_RemoveLinks(&light, false, false);
}
BENCHMARK(BM_AreaLightRegenerateAndDraw)->Arg(3)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
