// Drawing 1,000,000 polyline segments in one pass. Needs an X display (run it
// under xvfb-run); without one it skips itself.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "gl_bench_window.h"
#include "math/gl/GLDraw.h"

namespace {

constexpr int kSegments = 1000000;

void BM_GLPolylineMillionSegments(benchmark::State& state) {
  bench::GLBenchWindow window("ZolGLBench");
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  AppContext& context = window.context;
  ViewClass view = bench::GLBenchWindow::View({-400, -300, 0}, {400, 300, 0});
  // One point more than segments, since neighbours share their ends.
  std::vector<Pt3D> points(kSegments + 1);
  // The curve stays inside the view, x from -390 to 390 and y within 250 of zero. One wave takes
  // about 6,283 segments, so some 159 waves cross the window.
  for (int i = 0; i <= kSegments; ++i)
    points[i] = {-390 + 780.0 * i / kSegments, 250 * std::sin(i * 0.001), 0};
  GL_Control(4, &view, 1);
  for (auto _ : state) {
    GL_Control(1, &view, 1);
    // Set only between the pass's opening and closing GL_Control calls, and cleared again before
    // the next iteration.
    context.DrawingInGL = 1;
    GL_SetColor({0, 0, 0});
    GL_DrawPolyline(points.data(), kSegments + 1);
    GL_Control(2, &view, 1);
    context.DrawingInGL = 0;
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_GLPolylineMillionSegments)->Unit(benchmark::kMillisecond);

}  // namespace
