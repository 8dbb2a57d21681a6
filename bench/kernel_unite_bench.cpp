// Uniting many small cylinders into a plate, and saving and restoring the
// result in both kernel data forms.
#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "kernel/Storage.h"
#include "pinned_plate.h"

namespace {

using bench::PinnedPlate;

void BM_UnitePinsIntoPlate(benchmark::State& state) {
  kern::Start();
  for (auto _ : state) {
    kern::BodyPtr plate = PinnedPlate(static_cast<int>(state.range(0)));
    if (!plate) state.SkipWithError("unite failed");
    benchmark::DoNotOptimize(plate);
  }
}
BENCHMARK(BM_UnitePinsIntoPlate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SaveRestorePlate(benchmark::State& state) {
  kern::Start();
  static kern::BodyPtr plate = PinnedPlate(1000);
  if (!plate) {
    state.SkipWithError("unite failed");
    return;
  }
  const auto format = state.range(0) ? kern::DataFormat::Binary : kern::DataFormat::Text;
  for (auto _ : state) {
    std::stringstream data(std::ios::in | std::ios::out | std::ios::binary);
    std::vector<kern::BodyPtr> back;
    if (!kern::SaveBodies({plate.get()}, data, format).ok() ||
        !kern::RestoreBodies(data, format, back).ok())
      state.SkipWithError("save or restore failed");
    state.counters["bytes"] = static_cast<double>(data.str().size());
  }
}
BENCHMARK(BM_SaveRestorePlate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
