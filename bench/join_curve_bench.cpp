// Join Curve over many selected lines: a zigzag chain whose every joint is
// open by 0.003 (within the nearby-ends tolerance), listed shuffled, closed
// in one undo group. Near ends are found through sorted ends, so ten times
// the lines should take about ten times as long.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "bench_document.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/CurveEditTools.h"

namespace {

std::vector<std::array<Pt3D, 2>> ChainEnds(int count) {
  std::vector<std::array<Pt3D, 2>> ends;
  for (int i = 0; i < count; ++i) {
    const double x = i;
    const double y = (i % 2) ? 1.0 : 0.0;
    ends.push_back({Pt3D{x, y, 0}, Pt3D{x + 1, 1.0 - y + 0.003, 0}});
  }
  return ends;
}

void Place(const std::vector<LineClass*>& lines, const std::vector<std::array<Pt3D, 2>>& ends) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i]->AssignPoints(ends[i].data(), 2);
    lines[i]->Regenerate();
  }
}

void BM_JoinCurveNearbyEnds(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bench::BenchDocument doc([] {});
  const std::vector<std::array<Pt3D, 2>> ends = ChainEnds(n);
  std::vector<LineClass*> lines;
  for (int i = 0; i < n; ++i) {
    lines.push_back(LineClass::ConstructEmpty());
    gEntList->Append(lines.back());
  }
  std::vector<EntData*> selected(lines.begin(), lines.end());
  std::mt19937 random(47);
  std::shuffle(selected.begin(), selected.end(), random);
  for (auto _ : state) {
    state.PauseTiming();
    Place(lines, ends);
    gUndo->Reset();
    state.ResumeTiming();
    benchmark::DoNotOptimize(JoinNearbyEnds(selected, curveedit::kNearbyEnds));
  }
  gUndo->Reset();
  bench::RemoveEntitiesAfter(nullptr);
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_JoinCurveNearbyEnds)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
