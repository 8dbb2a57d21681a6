// Circles at realistic sizes: rebuilding the display polylines of 100,000
// circles at the finest display level, and a million closed-form
// circle/line intersections (the kernel has no circle edges to compare with
// yet).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleIntersect.h"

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

}  // namespace
