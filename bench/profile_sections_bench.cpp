// A surface through 8 profiles closing a loop by adaptive cross sections,
// beside as many net surfaces of the profiles and the same sections as the
// adaptive build made, built alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/curves/ProfileSections.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

constexpr int kProfiles = 8;

struct Profiles {
  std::vector<std::unique_ptr<EntData>> owned;
  zolList loop;  // the first repeated at the end
  Profiles() {
    for (int i = 0; i < kProfiles; ++i) {
      const double a = 2 * M_PI * i / kProfiles, c = std::cos(a), s = std::sin(a), b = i % 2 ? 0.3 : 0.0;
      const std::vector<Pt3D> points{
          {2 * c, 2 * s, 0}, {(2 + b) * c, (2 + b) * s, 1}, {(2 - b / 2) * c, (2 - b / 2) * s, 3}, {2 * c, 2 * s, 4}};
      owned.emplace_back(BSplClass::ConstructFromPoints(points.data(), 4, BSplSubType::kThrough));
      owned.back()->Regenerate();
      loop.Add(owned.back().get());
    }
    loop.Add(owned.front().get());
  }
};

struct Session {
  AppContext context;
  Session() {
    globals = &context;
    InstallCurveKernelServices();
  }
  ~Session() { globals = nullptr; }
};

void BM_SurfaceThroughProfiles(benchmark::State& state) {
  if (KernelStart() != 1) return state.SkipWithError("no kernel");
  Session session;
  Profiles profiles;
  int rebuilds = 0;
  for (auto _ : state) {
    ASurfClass surface;
    if (SECT_SurfaceThroughProfiles(&profiles.loop, &surface, &rebuilds) != 1)
      state.SkipWithError("the surface was not made");
  }
  state.counters["rebuilds"] = rebuilds;
}
BENCHMARK(BM_SurfaceThroughProfiles)->Unit(benchmark::kMillisecond);

// The rebuilds alone: the nets through the sections the adaptive build ends
// with, as often as it rebuilt.
void BM_NetRebuildsAlone(benchmark::State& state) {
  if (KernelStart() != 1) return state.SkipWithError("no kernel");
  Session session;
  Profiles profiles;
  ProfileSectionBuild build;
  ASurfClass first;
  build.profiles = &profiles.loop;
  build.surface = &first;
  if (SECT_Build(build) != 1) return state.SkipWithError("the surface was not made");
  zolList open, sections;
  for (int i = 0; i < kProfiles; ++i) open.Add(profiles.loop.Get(i));
  for (const auto& section : build.sections) sections.Add(section.get());
  for (auto _ : state)
    for (int r = 0; r < build.rebuilds; ++r) {
      ASurfClass surface;
      if (NetSurfaceFromCurves(&open, &sections, &surface, false) != 1) state.SkipWithError("no net");
    }
  state.counters["rebuilds"] = build.rebuilds;
}
BENCHMARK(BM_NetRebuildsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
