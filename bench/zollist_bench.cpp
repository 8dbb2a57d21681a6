/*
 * Measures how the cost of appending a million elements to a zolList changes with its growth
 * setting, once for pointers and once for 24-byte structs. Each iteration builds and destroys its
 * own list, so every growth from empty is timed.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/zolList.h"

namespace {

void BM_PointerListGrowth(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const int step = static_cast<int>(state.range(1));
  for (auto _ : state) {
    zolList list;
    list.SetGrowStep(step);
    // The integers from 1 up stand in for pointers and are never dereferenced here, so allocating
    // elements does not enter the timing; i + 1 keeps null out.
    for (int i = 0; i < items; ++i) list.Add(reinterpret_cast<void*>(static_cast<std::intptr_t>(i + 1)));
    benchmark::DoNotOptimize(list.GetData());
  }
  state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_PointerListGrowth)->Args({1000000, 10})->Args({1000000, -1})->Unit(benchmark::kMillisecond);

void BM_ValueListGrowth(benchmark::State& state) {
  struct Item {
    double x, y, z;
  };
  const int items = static_cast<int>(state.range(0));
  for (auto _ : state) {
    zolList list(static_cast<int>(sizeof(Item)), static_cast<int>(state.range(1)));
    Item item{1.0, 2.0, 3.0};
    for (int i = 0; i < items; ++i) list.Add(&item);
    benchmark::DoNotOptimize(list.GetData());
  }
  state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_ValueListGrowth)->Args({1000000, 10})->Args({1000000, -1})->Unit(benchmark::kMillisecond);

}  // namespace
