// Circles at realistic sizes: rebuilding the display polylines of 100,000
// circles at the finest display level, and a million closed-form
// circle/line intersections beside the same meetings found through the
// curves' kernel edges (compare items per second).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleIntersect.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/LineClass.h"
#include "kernel/Kernel.h"

namespace {

void BM_CircleDisplayRebuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<CircleClass>> circles;
  circles.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    circles.emplace_back(CircleClass::ConstructCenterRadiusXY({i * 0.01, (i % 100) * 0.5, 0}, 1 + (i % 7)));
    circles.back()->Header.DisplayLevel = 4;
  }
  for (auto _ : state)
    for (auto& c : circles) c->BuildDisplayPoints(0, 0, 0);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CircleDisplayRebuild)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CircleLineIntersect(benchmark::State& state) {
  std::unique_ptr<CircleClass> circle(CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 2));
  std::vector<std::array<Pt3D, 2>> lines;
  for (int i = 0; i < 1000; ++i) {
    const double y = -2.5 + 5.0 * i / 999;
    lines.push_back({Pt3D{-3, y, 0}, Pt3D{3, y + 0.1, 0}});
  }
  Pt3D out[2];
  int count = 0;
  for (auto _ : state) {
    for (int k = 0; k < 1000; ++k)
      for (const auto& line : lines) {
        CircleLineIntersect(circle.get(), line.data(), 0, &count, out);
        benchmark::DoNotOptimize(out);
      }
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_CircleLineIntersect)->Unit(benchmark::kMillisecond);

// The road every pair without a closed form takes: both curves as kernel
// edges. A thousand lines against the circle per round.
void BM_CircleLineIntersectKernel(benchmark::State& state) {
  kern::Start();
  std::unique_ptr<CircleClass> circle(CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 2));
  std::vector<std::unique_ptr<LineClass>> lines;
  for (int i = 0; i < 1000; ++i) {
    const double y = -2.5 + 5.0 * i / 999;
    const Pt3D ends[2] = {{-3, y, 0}, {3, y + 0.1, 0}};
    lines.emplace_back(LineClass::ConstructEmpty());
    lines.back()->AssignPoints(ends, 2);
    lines.back()->Regenerate();
  }
  Pt3D out[kCurveIntersectionRoom];
  for (auto _ : state) {
    int found = 0;
    for (const auto& line : lines) found += IntersectCurveEdges(circle.get(), line.get(), out, kCurveIntersectionRoom);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CircleLineIntersectKernel)->Unit(benchmark::kMillisecond);

}  // namespace
