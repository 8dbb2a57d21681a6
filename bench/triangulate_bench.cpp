/*
 * Times TriangulatePolygon on a closed wavy outline of 10,000 points, built once before the loop,
 * with one facet vector serving every pass.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "math/CurveGeometry.h"

namespace {

// A wavy closed outline of many points, large enough that every ear keeps
// a usable area.
std::vector<Pt3D> Outline(int n) {
  std::vector<Pt3D> points;
  points.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n;
    // Seven waves a turn hold the radius between 9500 and 10500; it stays positive while the angle
    // rises, so the outline never crosses itself and runs counterclockwise about +z.
    const double r = 10000 * (1 + 0.05 * std::sin(7 * a));
    points.push_back({r * std::cos(a), r * std::sin(a), 0});
  }
  return points;
}

void TriangulateOutline(benchmark::State& state) {
  const std::vector<Pt3D> outline = Outline(static_cast<int>(state.range(0)));
  std::vector<FacetRecord> facets;
  for (auto _ : state) {
    TriangulatePolygon(outline.data(), static_cast<int>(outline.size()), {0, 0, 1}, &facets);
    benchmark::DoNotOptimize(facets.data());
  }
  state.counters["facets"] = static_cast<double>(facets.size());
}

}  // namespace

BENCHMARK(TriangulateOutline)->Arg(10000)->Unit(benchmark::kMillisecond);
