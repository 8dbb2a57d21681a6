// A half circle carried along two waving rails whose speed turns often
// enough for the full 99 stations: the surface rebuilt from its links
// (stations placed, grouped and skinned), beside the kernel's skin alone
// through the wires of the same station groups.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "acis/EntityWires.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/RailStations.h"
#include "cad_entities/curves/TwoRailSections.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Skins.h"

namespace {

constexpr int kRailPoints = 120;

// A rail along y waving in z, shifted by x.
std::unique_ptr<EntData> WavingRail(double x) {
  std::vector<Pt3D> points;
  for (int i = 0; i < kRailPoints; ++i) {
    const double y = 0.5 * i;
    points.push_back({x, y, 0.3 * std::sin(1.7 * y)});
  }
  std::unique_ptr<BSplClass> rail(
      BSplClass::ConstructFromPoints(points.data(), static_cast<int>(points.size()), BSplSubType::kThrough));
  if (rail) rail->Regenerate();
  return rail;
}

std::unique_ptr<EntData> HalfCircle() {
  return std::unique_ptr<EntData>(CircleClass::ConstructFromArcSpec({{2, 0, 0}, {0, 1, 0}, {1, 0, 0}, 2, 0, 180}));
}

struct Scene {
  AppContext context;
  std::unique_ptr<EntData> rail1 = WavingRail(0), rail2 = WavingRail(4), section = HalfCircle();
  Scene() {
    globals = &context;
    InstallCurveKernelServices();
  }
  ~Scene() { globals = nullptr; }
};

void BM_SweepSectionsAlongRails(benchmark::State& state) {
  if (KernelStart() != 1) return state.SkipWithError("no kernel");
  Scene scene;
  ASurfClass surface;
  surface.Header.SetSubType(ASURF_SWEPT3);
  surface.Options[0] = kRailStationWay;
  for (EntData* input : {scene.rail1.get(), scene.rail2.get(), scene.section.get()})
    LINK_AddLink(input, &surface, LINK_SWEEP_SURF, 0, LinkFlag::kDependency);
  RailStations stations;
  PlaceRailStations(scene.rail1.get(), scene.rail2.get(), {scene.section.get()}, 0, &stations);
  state.counters["stations"] = static_cast<double>(stations.groups.size());
  for (auto _ : state)
    if (!surface.Regenerate()) state.SkipWithError("the sweep was not made");
  LINK_RemoveLinks(&surface, false, false);
}
BENCHMARK(BM_SweepSectionsAlongRails)->Unit(benchmark::kMillisecond);

void BM_SkinThroughTheStationsKernel(benchmark::State& state) {
  if (KernelStart() != 1) return state.SkipWithError("no kernel");
  Scene scene;
  RailStations stations;
  if (!PlaceRailStations(scene.rail1.get(), scene.rail2.get(), {scene.section.get()}, 0, &stations))
    return state.SkipWithError("no stations");
  std::vector<kern::BodyPtr> wires;
  std::vector<const kern::Body*> views;
  for (const auto& group : stations.groups) {
    wires.push_back(MakeEntityWireBody(group.get()));
    views.push_back(wires.back().get());
  }
  // As the surface skins them: an open sheet, sections taken as they start.
  kern::SkinOptions options;
  options.solid = false;
  options.align = false;
  for (auto _ : state) {
    kern::BodyPtr sheet;
    if (!kern::SkinWires(views, options, sheet).ok()) state.SkipWithError("the skin was not made");
    benchmark::DoNotOptimize(sheet);
  }
  state.counters["stations"] = static_cast<double>(stations.groups.size());
}
BENCHMARK(BM_SkinThroughTheStationsKernel)->Unit(benchmark::kMillisecond);

}  // namespace
