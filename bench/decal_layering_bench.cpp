// Laying decals over materials as the renderer builds each primitive's
// material: back to the material's own shaders, then three decals with
// materials of their own, on 10,000 materials, against assigning those
// materials (a material made from the library item, as an entity gets it).
// The layering should stay within twice the assigning.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"

namespace {

constexpr int kMaterials = 10000;
constexpr int kDecals = 3;

void BM_AssignMaterials(benchmark::State& state) {
  const zolRenderMaterial item("");
  for (auto _ : state) {
    std::vector<std::unique_ptr<zolRenderMaterial>> made;
    made.reserve(kMaterials);
    for (int i = 0; i < kMaterials; ++i) made.push_back(std::make_unique<zolRenderMaterial>(item));
    benchmark::DoNotOptimize(made.data());
  }
}

void BM_ApplyDecals(benchmark::State& state) {
  std::vector<std::unique_ptr<zolRenderMaterial>> materials;
  for (int i = 0; i < kMaterials; ++i) materials.push_back(std::make_unique<zolRenderMaterial>(""));
  std::vector<std::unique_ptr<zolRenderDecal>> decals;
  std::vector<std::unique_ptr<zolRenderProps>> own;
  for (int i = 0; i < kDecals; ++i) {
    decals.push_back(std::make_unique<zolRenderDecal>());
    own.push_back(std::make_unique<zolRenderProps>(new zolRenderMaterial("")));
    LINK_AddLink(decals.back().get(), own.back().get(), LINK_RENDER_PROPS, 0, LinkFlag::kDependency);
  }
  for (auto _ : state) {
    for (auto& m : materials) {
      m->ApplyDecals(nullptr);
      for (auto& d : decals) m->ApplyDecals(d.get());
    }
    benchmark::DoNotOptimize(materials.data());
  }
  for (auto& m : materials) m->ApplyDecals(nullptr);
  for (int i = 0; i < kDecals; ++i) LINK_Unlink(decals[static_cast<std::size_t>(i)].get(), own[static_cast<std::size_t>(i)].get());
}

}  // namespace

BENCHMARK(BM_AssignMaterials)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyDecals)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
