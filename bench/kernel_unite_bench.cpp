// Uniting many small cylinders into a plate, and saving and restoring the
// result in both kernel data forms.
#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "kernel/Storage.h"

namespace {

constexpr int kColumns = 40;
constexpr double kPitch = 2.5;

std::vector<kern::BodyPtr> Pins(int count) {
  std::vector<kern::BodyPtr> pins;
  for (int i = 0; i < count; ++i) {
    const double x = 1.25 + kPitch * (i % kColumns), y = 1.25 + kPitch * (i / kColumns);
    kern::BodyPtr pin;
    if (!kern::CylinderCone({x, y, -1}, {x, y, 2}, 0.5, 1, 0.5, nullptr, pin).ok()) return {};
    pins.push_back(std::move(pin));
  }
  return pins;
}

// Pins are united pairwise first, so that no boolean sees the growing plate
// more than once, then joined to the plate in one boolean.
kern::BodyPtr PinnedPlate(int count) {
  std::vector<kern::BodyPtr> pins = Pins(count);
  while (pins.size() > 1) {
    std::vector<kern::BodyPtr> next;
    for (size_t i = 0; i + 1 < pins.size(); i += 2) {
      if (!kern::Unite(*pins[i + 1], *pins[i]).ok()) return nullptr;
      next.push_back(std::move(pins[i]));
    }
    if (pins.size() % 2) next.push_back(std::move(pins.back()));
    pins = std::move(next);
  }
  const int rows = (count + kColumns - 1) / kColumns;
  kern::BodyPtr plate;
  if (!kern::Block({0, 0, 0}, {kPitch * kColumns, kPitch * rows, 1}, plate).ok()) return nullptr;
  if (!pins.empty() && !kern::Unite(*pins.front(), *plate).ok()) return nullptr;
  return plate;
}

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
