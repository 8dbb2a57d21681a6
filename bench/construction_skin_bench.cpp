// A skin through 50 circles of changing radius: the construction surface
// rebuilt by its type (curves to wires, the kernel's skin, the body check
// and the binding), beside the modelling library's loft through the same
// circles made from scratch.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConstructionSurfaces.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/CurveNetworkSurfaces.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

constexpr int kCircles = 50;

double Radius(int k) { return 5 + std::sin(0.3 * k); }
double Height(int k) { return 1.0 * k; }

// The circles linked to a surface of the type by the link kind, rebuilt.
void SkinThroughLinkedCircles(benchmark::State& state, std::uint8_t type, std::uint8_t link) {
  if (KernelStart() != 1) return state.SkipWithError("no kernel");
  AppContext context;
  globals = &context;
  InstallCurveKernelServices();
  std::vector<std::unique_ptr<EntData>> circles;
  ASurfClass surface;
  surface.Header.SetSubType(type);
  for (int k = 0; k < kCircles; ++k) {
    circles.emplace_back(CircleClass::ConstructCenterRadiusXY({0, 0, Height(k)}, Radius(k)));
    LINK_AddLink(circles.back().get(), &surface, link, 0, LinkFlag::kDependency);
  }
  for (auto _ : state)
    if (!surface.Regenerate()) state.SkipWithError("the skin was not made");
  globals = nullptr;
}

void BM_SkinSurfaceThroughCircles(benchmark::State& state) {
  SkinThroughLinkedCircles(state, ASURF_RULED, LINK_PROFILE);
}
BENCHMARK(BM_SkinSurfaceThroughCircles)->Unit(benchmark::kMillisecond);

// The same circles linked as the sections of a skin (type 13).
void BM_SkinSurfaceThroughLinkedSections(benchmark::State& state) {
  SkinThroughLinkedCircles(state, ASURF_SKIN, LINK_SURFACE_SKIN);
}
BENCHMARK(BM_SkinSurfaceThroughLinkedSections)->Unit(benchmark::kMillisecond);

void BM_SkinSurfaceThroughCirclesLibrary(benchmark::State& state) {
  for (auto _ : state) {
    BRepOffsetAPI_ThruSections skin(Standard_False, Standard_False);
    skin.CheckCompatibility(Standard_False);
    for (int k = 0; k < kCircles; ++k) {
      const gp_Circ circle(gp_Ax2(gp_Pnt(0, 0, Height(k)), gp::DZ()), Radius(k));
      skin.AddWire(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire());
    }
    skin.Build();
    if (!skin.IsDone()) state.SkipWithError("the skin was not made");
    benchmark::DoNotOptimize(skin.Shape());
  }
}
BENCHMARK(BM_SkinSurfaceThroughCirclesLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
