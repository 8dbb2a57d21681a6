// 1,000,000 segments through the pen polyline: in OpenGL against the bare
// GL polyline (BM_GLPolylineMillionSegments, measured here as the GL
// benchmarks make it, within 1.2 times), and on a
// 1280 x 1024 2D picture against one batch of painter lines (within 1.5
// times). The GL cases need an X display (run under xvfb-run); without one
// they skip themselves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "display/DrawUtil.h"
#include "display/view/View.h"
#include "gl_bench_window.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "plat/gdi.h"
#include "plat/test.h"

namespace {

constexpr int kSegments = 1000000;

// Returns kSegments + 1 points, since n joined segments need n + 1 ends. Multiplying by the double
// width first keeps the division from being an integer one: Wave(-390, 780, 250) starts at x =
// -390, reaches 0 at i = 500,000 and ends at 390. The sine runs through 1,000 radians, about 159
// waves.
std::vector<Pt3D> Wave(double left, double width, double amplitude) {
  std::vector<Pt3D> points(kSegments + 1);
  for (int i = 0; i <= kSegments; ++i)
    points[i] = {left + width * i / kSegments, amplitude * std::sin(i * 0.001), 0};
  return points;
}

void BM_GLPolylineMillionSegments(benchmark::State& state) {
  bench::GLBenchWindow window("ZolGLBench");
  // A non-null error means there is no usable window; returning here skips the case before any GL
  // call.
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  AppContext& context = window.context;
  ViewClass view = bench::GLBenchWindow::View({-400, -300, 0}, {400, 300, 0});
  const std::vector<Pt3D> points = Wave(-390, 780, 250);
  GL_Control(4, &view, 1);
  for (auto _ : state) {
    // Calls 1 and 2 bracket the drawing of each pass and DrawingInGL is set only between them,
    // while call 4 is made once before the loop.
    GL_Control(1, &view, 1);
    context.DrawingInGL = 1;
    GL_SetColor({0, 0, 0});
    GL_DrawPolyline(points.data(), kSegments + 1);
    GL_Control(2, &view, 1);
    context.DrawingInGL = 0;
  }
  // Reports segments per second, so the cases can be compared directly.
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_GLPolylineMillionSegments)->Unit(benchmark::kMillisecond);

void BM_DrawPolylineGLMillionSegments(benchmark::State& state) {
  bench::GLBenchWindow window("ZolGLBench");
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  AppContext& context = window.context;
  ViewClass view = bench::GLBenchWindow::View({-400, -300, 0}, {400, 300, 0});
  std::vector<Pt3D> points = Wave(-390, 780, 250);
  // DrawPolyline takes no view argument, so the current view is set before the loop and cleared
  // before the local view dies.
  gCurView = &view;
  GL_Control(4, &view, 1);
  for (auto _ : state) {
    GL_Control(1, &view, 1);
    context.DrawingInGL = 1;
    GL_SetColor({0, 0, 0});
    DrawUtil::DrawPolyline(kSegments + 1, points.data(), nullptr, DrawUtil::kModelPoints);
    GL_Control(2, &view, 1);
    context.DrawingInGL = 0;
  }
  gCurView = nullptr;
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_DrawPolylineGLMillionSegments)->Unit(benchmark::kMillisecond);

// An off-screen bitmap with a view on it. The window spans 1280 by 1024 model units, the same
// figures as the bitmap's pixels, so one unit covers about one pixel.
struct Picture {
  Picture() {
    plat::test::EnsureApplication();
    bitmap = plat::CreateBitmap(1280, 1024);
    dc = plat::CreateMemoryDc(bitmap);
    view.screenRight = 1280;
    view.screenBottom = 1024;
    view.windowMin = {-640, -512, 0};
    view.windowMax = {640, 512, 0};
  }
  ~Picture() {
    // The device context goes first because it was made on the bitmap.
    plat::DeleteDc(dc);
    plat::DeleteBitmap(bitmap);
  }
  plat::Bitmap bitmap = 0;
  plat::Dc dc = 0;
  ViewClass view;
};

// The points are projected in place, so each pass draws a fresh copy, as
// the entities do.
void BM_DrawPolyline2DMillionSegments(benchmark::State& state) {
  Picture pic;
  AppContext context;
  globals = &context;
  gCurView = &pic.view;
  const std::vector<Pt3D> points = Wave(-630, 1260, 500);
  std::vector<Pt3D> scratch;
  // The previous context is kept and put back before pic deletes its own, so the current one is
  // not left pointing at a deleted context.
  const plat::Dc old = SetCurrentDC(pic.dc);
  SetPenStyle(1, 1, 1);
  for (auto _ : state) {
    // After the first pass the vector reuses its storage, so the timing includes a copy of the
    // points but no new allocation.
    scratch = points;
    DrawUtil::DrawPolyline(kSegments + 1, scratch.data(), nullptr, DrawUtil::kModelPoints);
    // Flushed inside the loop so that drawing still pending is counted in its own pass.
    plat::FlushDc(pic.dc);
  }
  SetCurrentDC(old);
  gCurView = nullptr;
  globals = nullptr;
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_DrawPolyline2DMillionSegments)->Unit(benchmark::kMillisecond);

// Projects the points before the loop, so only the painting is timed. Inner points are stored
// twice, as the end of one segment and the start of the next: 1,000,000 segments make 2,000,000
// ends.
void BM_PainterMillionSegments(benchmark::State& state) {
  Picture pic;
  const std::vector<Pt3D> points = Wave(-630, 1260, 500);
  std::vector<plat::Point> ends;
  ends.reserve(2 * kSegments);
  for (int i = 0; i < kSegments; ++i) {
    short x = 0, y = 0;
    pic.view.ModelToScreen(points[i].x, points[i].y, 0, &x, &y);
    ends.push_back({x, y});
    pic.view.ModelToScreen(points[i + 1].x, points[i + 1].y, 0, &x, &y);
    ends.push_back({x, y});
  }
  for (auto _ : state) plat::test::PainterLines(pic.bitmap, ends.data(), kSegments);
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_PainterMillionSegments)->Unit(benchmark::kMillisecond);

}  // namespace
