// Projection and pixel conversion of a million model points through a view,
// parallel and in perspective: the view's rounded, clamped conversion beside
// the plain nearest-integer conversion it replaced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "display/view/View.h"

namespace {

constexpr int kPoints = 1000000;

std::vector<Pt3D> Points() {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-600.0, 600.0);
  std::vector<Pt3D> points(kPoints);
  for (Pt3D& p : points) p = {coordinate(random), coordinate(random), coordinate(random)};
  return points;
}

ViewClass MakeView(bool perspective) {
  ViewClass view;
  view.eye = {300, -400, 500};
  view.target = {0, 0, 0};
  view.up = {0, 0, 1};
  view.screenRight = 1280;
  view.screenBottom = 1024;
  view.SetWindowFromBox(-500, -500, -500, 500, 500, 500);
  view.perspective = perspective ? 1 : 0;
  return view;
}

void BM_ProjectAndModelToScreen(benchmark::State& state) {
  const std::vector<Pt3D> source = Points();
  const ViewClass view = MakeView(state.range(0) != 0);
  std::vector<Pt3D> points(source.size());
  for (auto _ : state) {
    points = source;
    ViewClass::Project(&view, kPoints, points.data(), 0);
    long sum = 0;
    for (const Pt3D& p : points) {
      short sx = 0, sy = 0;
      view.ModelToScreen(p.x, p.y, p.z, &sx, &sy);
      sum += sx + sy;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ProjectAndModelToScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The conversion before: scales from the rectangle and the box for every
// point, clamped to the 16-bit range, nearest integer away from zero.
void BM_ProjectAndPlainRounding(benchmark::State& state) {
  const std::vector<Pt3D> source = Points();
  const ViewClass view = MakeView(state.range(0) != 0);
  std::vector<Pt3D> points(source.size());
  for (auto _ : state) {
    points = source;
    ViewClass::Project(&view, kPoints, points.data(), 0);
    long sum = 0;
    for (const Pt3D& p : points) {
      const double xs = (view.screenRight - view.screenLeft) / (view.windowMax.x - view.windowMin.x);
      const double ys = (view.screenBottom - view.screenTop) / (view.windowMax.y - view.windowMin.y);
      const double x = std::clamp((p.x - view.windowMin.x) * xs + view.screenLeft, -32736.0, 32735.0);
      const double y = std::clamp(view.screenBottom - (p.y - view.windowMin.y) * ys, -32736.0, 32735.0);
      sum += static_cast<short>(std::lround(x)) + static_cast<short>(std::lround(y));
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ProjectAndPlainRounding)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
