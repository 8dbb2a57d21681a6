// Drawing 1,000,000 polyline segments in one pass. Needs an X display (run it
// under xvfb-run); without one it skips itself.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "base/AppContext.h"
#include "display/View.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"

namespace {

constexpr int kSegments = 1000000;

void BM_GLPolylineMillionSegments(benchmark::State& state) {
  if (!plat::test::EnsureApplication(true)) {
    state.SkipWithError("no X display: run under xvfb-run");
    return;
  }
  AppContext context;
  globals = &context;
  plat::RegisterClass("ZolGLBench", nullptr, plat::CS_OWNDC, 16, 0, 0);
  const plat::Wnd window = plat::CreateWindow("ZolGLBench", "bench", plat::WS_POPUP, 0, {0, 0, 800, 600}, 0, 0);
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
  view.windowMin = {-400, -300, 0};
  view.windowMax = {400, 300, 0};
  view.eye = {0, 0, 10};
  std::vector<Pt3D> points(kSegments + 1);
  for (int i = 0; i <= kSegments; ++i)
    points[i] = {-390 + 780.0 * i / kSegments, 250 * std::sin(i * 0.001), 0};
  GL_Control(4, &view, 1);
  for (auto _ : state) {
    GL_Control(1, &view, 1);
    context.DrawingInGL = 1;
    GL_SetColor({0, 0, 0});
    GL_DrawPolyline(points.data(), kSegments + 1);
    GL_Control(2, &view, 1);
    context.DrawingInGL = 0;
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
  GL_ReleaseContext(window);
  plat::DestroyWindow(window);
  globals = nullptr;
}
BENCHMARK(BM_GLPolylineMillionSegments)->Unit(benchmark::kMillisecond);

}  // namespace
