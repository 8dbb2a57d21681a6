// Coding and expanding the three planes of a 4096 x 4096 picture, against
// copying the same bytes; the planes should stay within 4 times the copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "base/ColorPlanes.h"

namespace {

constexpr int kSide = 4096;

std::vector<std::uint8_t> Picture() {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kSide) * kSide * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>((i / 3 / 40) * 7 + i % 3);
  return rgb;
}

void BM_PlanesCodeAndExpand(benchmark::State& state) {
  const auto rgb = Picture();
  std::vector<std::uint8_t> back;
  for (auto _ : state) {
    ColorPlane planes[3];
    SplitRGBPlanes(rgb.data(), rgb.size(), kSide, kSide, true, planes);
    JoinRGBPlanes(planes, kSide, kSide, true, back);
    benchmark::DoNotOptimize(back.data());
  }
}
BENCHMARK(BM_PlanesCodeAndExpand)->Unit(benchmark::kMillisecond);

void BM_CopySameBytes(benchmark::State& state) {
  const auto rgb = Picture();
  std::vector<std::uint8_t> a(rgb.size()), b(rgb.size());
  for (auto _ : state) {
    std::memcpy(a.data(), rgb.data(), rgb.size());
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
