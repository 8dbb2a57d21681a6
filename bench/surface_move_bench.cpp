// Moving 10,000 kernel surfaces that carry their facets along, against the
// same moves followed by the faceting they would need if the facets were
// made again (a forced rebuild of the display).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FacetBodies.h"

namespace {

constexpr int kSurfaces = 10000;

using Surfaces = std::vector<std::unique_ptr<ASurfClass>>;

bool MakeSurfaces(Surfaces& out) {
  for (int i = 0; i < kSurfaces; ++i) {
    const double x = (i % 100) * 5.0, y = (i / 100) * 5.0;
    kern::BodyPtr wire, sheet;
    if (!kern::PolylineWire({{x, y, 0}, {x + 4, y, 0}, {x + 4, y + 4, 0}, {x, y + 4, 0}, {x, y, 0}}, wire).ok() ||
        !kern::CoverPlanarWire(*wire, sheet).ok())
      return false;
    auto surface = std::make_unique<ASurfClass>();
    if (!ReplaceAcisEntity(surface.get(), sheet.release(), 1) || !surface->EnsureFacets()) return false;
    out.push_back(std::move(surface));
  }
  return true;
}

template <bool kRefacet>
void BM_MoveSurfaces(benchmark::State& state) {
  if (KernelStart() != 1) {
    state.SkipWithError("no kernel");
    return;
  }
  AppContext context;
  globals = &context;
  Surfaces surfaces;
  if (!MakeSurfaces(surfaces)) {
    state.SkipWithError("the surfaces could not be made");
    return;
  }
  XformRequest request;
  request.mode = kXformQuiet;
  request.xform.Translate(0.5, 0, 0);
  for (auto _ : state) {
    for (auto& surface : surfaces) {
      surface->Transform(request);
      if (kRefacet) {
        surface->FreeData();
        surface->EnsureFacets();
      }
    }
  }
  if (!surfaces.front()->Facets.HasFaces()) state.SkipWithError("the facets were lost");
  state.SetItemsProcessed(state.iterations() * kSurfaces);
  globals = nullptr;
}
BENCHMARK(BM_MoveSurfaces<false>)->Name("MoveCarryingFacets")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveSurfaces<true>)->Name("MoveThenRefacet")->Unit(benchmark::kMillisecond);

}  // namespace
