// Curve lists put end to end: 2,000 arcs of one closed loop, shuffled, with
// every third one running against the loop, sorted and sorted-and-oriented.
// Each arc's ends are taken once per call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveChain.h"

namespace {

constexpr int kArcs = 2000;

struct Loop {
  std::vector<std::unique_ptr<CircleClass>> arcs;
  std::vector<EntData*> shuffled;
};

Loop MakeLoop() {
  Loop loop;
  const double step = 360.0 / kArcs;
  for (int i = 0; i < kArcs; ++i) {
    loop.arcs.emplace_back(
        CircleClass::ConstructFromArcSpec({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 100, i * step, (i + 1) * step}));
    if (i % 3 == 0) loop.arcs.back()->ReverseDirection();
    loop.shuffled.push_back(loop.arcs.back().get());
  }
  std::mt19937 random(2024);
  std::shuffle(loop.shuffled.begin(), loop.shuffled.end(), random);
  return loop;
}

zolList ListOf(const std::vector<EntData*>& items) {
  zolList list;
  for (EntData* e : items) list.Add(e);
  return list;
}

void BM_CurveChainSort(benchmark::State& state) {
  Loop loop = MakeLoop();
  zolList in = ListOf(loop.shuffled);
  for (auto _ : state) {
    zolList out;
    CurveChain::Sort(&in, &out, 0.0001, 0);
    benchmark::DoNotOptimize(out.Count());
  }
  state.SetItemsProcessed(state.iterations() * kArcs);
}
BENCHMARK(BM_CurveChainSort)->Unit(benchmark::kMillisecond);

void BM_CurveChainSortAndOrient(benchmark::State& state) {
  Loop loop = MakeLoop();
  zolList in = ListOf(loop.shuffled);
  for (auto _ : state) {
    zolList out;
    CurveChain::SortAndOrient(&in, &out, 0.0001);
    benchmark::DoNotOptimize(out.Count());
  }
  state.SetItemsProcessed(state.iterations() * kArcs);
}
BENCHMARK(BM_CurveChainSortAndOrient)->Unit(benchmark::kMillisecond);

}  // namespace
