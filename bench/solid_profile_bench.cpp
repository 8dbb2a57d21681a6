// The extrusion and revolve features rebuilt from a 64-sided profile beside
// the same sweeps made by the modelling library alone. On a shared machine
// compare instructions per call, e.g. callgrind with --collect-atstart=no and
// --toggle-collect on RebuildProfileOperation, *::RawPrism( or *::RawRevol(.
#include <benchmark/benchmark.h>

#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax1.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/ProfileBodies.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidProfileFeatures.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr int kSides = 64;
constexpr std::uint8_t kRevolve = 1, kExtrude = 4;

struct Context {
  Context() {
    KernelStart();
    if (!globals) globals = &context;
  }
  AppContext context;
};

// A solid holding a 64-sided sheet centred at (30, 0, 0) in the xy plane,
// and a feature of the subtype over it.
struct Feature {
  explicit Feature(std::uint8_t subtype) {
    std::vector<Pt3D> corners;
    for (int i = 0; i < kSides; ++i) {
      const double a = 2 * std::numbers::pi * i / kSides;
      corners.push_back({30 + 10 * std::cos(a), 10 * std::sin(a), 0});
    }
    profile.reset(new SolidClass);
    ReplaceAcisEntity(profile.get(), CoverProfileWire(MakePolylineWire(corners, true).get(), {0, 0, 1}).release(), 1);
    feature.reset(new SolidClass);
    feature->Header.SubType = subtype;
    if (subtype == kExtrude) {
      LINK_AddLink(profile.get(), feature.get(), LINK_SOLID_EXTRUDE_VEC, 0, 0);
      feature->data.params[0] = 10;
      feature->data.params[6] = 1;
    } else {
      LINK_AddLink(profile.get(), feature.get(), LINK_SOLID_LATHE_AXIS, 0, 0);
      const Pt3D axis[2] = {{0, 0, 0}, {0, 1, 0}};
      feature->AssignPoints(axis, 2);
      feature->data.params[0] = 270;
    }
  }
  TopoDS_Face Face() const {
    TopExp_Explorer ex(kern::detail::Data(*GetAcisEntity(profile.get())).shape, TopAbs_FACE);
    return TopoDS::Face(ex.Current());
  }
  std::unique_ptr<SolidClass> profile, feature;
};

void Rebuild(benchmark::State& state, std::uint8_t subtype) {
  static Context context;
  Feature f(subtype);
  for (auto _ : state)
    if (RebuildProfileOperation(f.feature.get()) != 1) state.SkipWithError("rebuild failed");
}

void BM_RebuildExtrudeFeature(benchmark::State& state) { Rebuild(state, kExtrude); }
BENCHMARK(BM_RebuildExtrudeFeature)->Unit(benchmark::kMillisecond);

// One raw sweep per call, kept out of line so that an instruction counter
// can be pointed at it alone.
[[gnu::noinline]] bool RawPrism(const TopoDS_Face& face) {
  BRepPrimAPI_MakePrism prism(face, gp_Vec(0, 0, 10), Standard_True);
  if (!prism.IsDone()) return false;
  benchmark::DoNotOptimize(prism.Shape());
  return true;
}

[[gnu::noinline]] bool RawRevol(const TopoDS_Face& face) {
  BRepPrimAPI_MakeRevol revolve(face, gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), 1.5 * std::numbers::pi,
                                Standard_True);
  if (!revolve.IsDone()) return false;
  benchmark::DoNotOptimize(revolve.Shape());
  return true;
}

void BM_RawPrism(benchmark::State& state) {
  static Context context;
  Feature f(kExtrude);
  const TopoDS_Face face = f.Face();
  for (auto _ : state)
    if (!RawPrism(face)) state.SkipWithError("prism failed");
}
BENCHMARK(BM_RawPrism)->Unit(benchmark::kMillisecond);

void BM_RebuildRevolveFeature(benchmark::State& state) { Rebuild(state, kRevolve); }
BENCHMARK(BM_RebuildRevolveFeature)->Unit(benchmark::kMillisecond);

void BM_RawRevol(benchmark::State& state) {
  static Context context;
  Feature f(kRevolve);
  const TopoDS_Face face = f.Face();
  for (auto _ : state)
    if (!RawRevol(face)) state.SkipWithError("revolve failed");
}
BENCHMARK(BM_RawRevol)->Unit(benchmark::kMillisecond);

}  // namespace
