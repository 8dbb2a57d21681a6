#pragma once
// The shading record an entity keeps for the renderer: three cached arrays
// with their count (derived from the geometry, never saved), three flags and
// three percentages.
#include <array>
#include <cstdint>
#include <vector>

struct ShadeRecord {
  std::array<std::vector<float>, 3> caches;
  std::int32_t cacheCount = 0;
  std::array<std::uint8_t, 3> flags{0, 0, 0};
  std::array<double, 3> percentages{100.0, 100.0, 100.0};

  // Drops the cached arrays; the flags and percentages stay.
  void FreeCaches() {
    for (auto& cache : caches) std::vector<float>().swap(cache);
    cacheCount = 0;
  }
};
