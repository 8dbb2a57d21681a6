#pragma once
// The analysis record of a solid or kernel surface: the colour and value
// buffers of its display vertices (derived from the geometry, never saved),
// the three show switches and their weights in percent.
#include <array>
#include <cstdint>
#include <vector>

struct ShadeRecord {
  // Layer order of the switches and weights.
  static constexpr int kCurvature = 0, kDraft = 1, kEnvMap = 2;

  struct Caches {
    // RGB bytes per display vertex; empty until computed.
    std::vector<std::uint8_t> curvatureColors;
    std::vector<std::uint8_t> draftColors;
    // Two values per display vertex: the principal curvatures.
    std::vector<double> values;
  } caches;
  std::int32_t cacheCount = 0;
  std::array<std::uint8_t, 3> flags{0, 0, 0};
  std::array<double, 3> percentages{100.0, 100.0, 100.0};

  bool AnyShown() const { return flags[0] || flags[1] || flags[2]; }
  // Drops the buffers; the switches and weights stay.
  void FreeCaches() {
    caches = Caches{};
    cacheCount = 0;
  }
};
