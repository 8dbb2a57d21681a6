// A drawing view's exact hidden lines made into curve entities, beside the
// modelling library's own hidden-line removal and its result shapes on the
// same shapes: a plate with 32 holes and 4 rounded corners (42 faces), the
// plate with 1,000 pins, and a 10 x 10 grid of blocks with rounded upright
// edges; and how soon a stop raised during the grid's run ends it.
#include <benchmark/benchmark.h>

#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <gp_Ax2.hxx>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/view/View.h"
#include "hlm/d3ehl.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/HiddenLineScene.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "kernel/src/BodyData.h"
#include "pinned_plate.h"

namespace {

struct Context {
  Context() {
    KernelStart();
    if (!globals) globals = &context;
  }
  AppContext context;
};

// The upright edges of a body (both ends at one x and y).
std::vector<kern::FilletEdge> UprightEdges(kern::Body& body, double radius, double low, double high) {
  std::vector<kern::FilletEdge> edges;
  for (const kern::Ref& edge : kern::Edges(body)) {
    double first = 0, last = 0;
    kern::Pt a, b;
    kern::EdgeParamRange(edge, first, last);
    kern::EdgePointAtParam(edge, first, a);
    kern::EdgePointAtParam(edge, last, b);
    const bool upright = std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
    if (upright && std::abs(std::min(a.z, b.z) - low) < 1e-9 && std::abs(std::max(a.z, b.z) - high) < 1e-9)
      edges.push_back({edge, radius, radius});
  }
  return edges;
}

kern::BodyPtr HolePlate() {
  kern::BodyPtr plate;
  if (!kern::Block({0, 0, 0}, {40, 20, 2}, plate).ok()) return nullptr;
  for (int i = 0; i < 32; ++i) {
    const double x = 2.5 + 5 * (i % 8), y = 2.5 + 5 * (i / 8);
    kern::BodyPtr hole;
    if (!kern::CylinderCone({x, y, -1}, {x, y, 3}, 1, 1, 1, nullptr, hole).ok() ||
        !kern::Subtract(*hole, *plate).ok())
      return nullptr;
  }
  // Only the four corner edges run the plate's full height outside holes.
  std::vector<kern::FilletEdge> corners;
  for (const kern::FilletEdge& e : UprightEdges(*plate, 1, 0, 2)) {
    kern::Pt a;
    double first = 0, last = 0;
    kern::EdgeParamRange(e.edge, first, last);
    kern::EdgePointAtParam(e.edge, first, a);
    if ((a.x < 1e-9 || a.x > 40 - 1e-9) && (a.y < 1e-9 || a.y > 20 - 1e-9)) corners.push_back(e);
  }
  kern::BodyPtr out;
  return kern::Fillet(*plate, corners, out).ok() ? std::move(out) : nullptr;
}

std::vector<kern::BodyPtr> BlockGrid() {
  std::vector<kern::BodyPtr> out;
  for (int i = 0; i < 100; ++i) {
    const double x = 15.0 * (i % 10), y = 15.0 * (i / 10);
    kern::BodyPtr block, rounded;
    if (!kern::Block({x, y, 0}, {x + 10, y + 10, 10}, block).ok() ||
        !kern::Fillet(*block, UprightEdges(*block, 2, 0, 10), rounded).ok())
      return {};
    out.push_back(std::move(rounded));
  }
  return out;
}

// Argument: 0 the holed plate, 1 the pinned plate (one run: seconds), 2 the
// grid.
std::vector<kern::BodyPtr> Shapes(int which) {
  std::vector<kern::BodyPtr> out;
  if (which == 2) return BlockGrid();
  kern::BodyPtr one = which == 0 ? HolePlate() : bench::PinnedPlate(1000);
  if (one) out.push_back(std::move(one));
  return out;
}

// Solids bound to the shapes, and a drawing view from above at a slant.
struct Scene {
  explicit Scene(int which) {
    for (kern::BodyPtr& body : Shapes(which)) {
      auto* solid = new SolidClass;
      ReplaceAcisEntity(solid, body.release(), 1);
      solids.emplace_back(solid);
      sources.Add(solid);
    }
    view.eye = Pt3D(200, -150, 250);
    view.target = Pt3D(50, 50, 0);
    view.hiddenLineKit = 1;
  }
  std::vector<std::unique_ptr<SolidClass>> solids;
  zolList sources;
  ViewClass view;
};

void ClearResults(zolList& results) {
  for (int i = 0; i < results.Count(); ++i) delete static_cast<EntData*>(results.Get(i));
  results.Clear();
}

void BM_DrawingViewHiddenLines(benchmark::State& state) {
  static Context context;
  Scene scene(static_cast<int>(state.range(0)));
  if (scene.solids.empty()) return state.SkipWithError("the shapes could not be made");
  const std::uint8_t styles[5] = {255, 255, 0, 255, 255};
  for (auto _ : state) {
    zolList results;
    if (HLM_ComputeDrawingView(&scene.view, 1, 0, 0, &scene.sources, &results, styles, 0) != 1)
      state.SkipWithError("the run failed");
    state.counters["curves"] = results.Count();
    ClearResults(results);
  }
}
BENCHMARK(BM_DrawingViewHiddenLines)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingViewHiddenLines)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The library alone: the whole hide and the visible, hidden, outline and
// smooth-edge result shapes.
void BM_DrawingViewHiddenLinesLibrary(benchmark::State& state) {
  static Context context;
  const std::vector<kern::BodyPtr> bodies = Shapes(static_cast<int>(state.range(0)));
  if (bodies.empty()) return state.SkipWithError("the shapes could not be made");
  for (auto _ : state) {
    Handle(HLRBRep_Algo) algorithm = new HLRBRep_Algo();
    for (const kern::BodyPtr& body : bodies) algorithm->Add(kern::detail::Data(*body).shape, 0);
    const gp_Pnt target(50, 50, 0);
    algorithm->Projector(HLRAlgo_Projector(gp_Ax2(target, gp_Dir(gp_Vec(target, gp_Pnt(200, -150, 250))))));
    algorithm->Update();
    algorithm->Hide();
    HLRBRep_HLRToShape shapes(algorithm);
    benchmark::DoNotOptimize(shapes.VCompound());
    benchmark::DoNotOptimize(shapes.HCompound());
    benchmark::DoNotOptimize(shapes.OutLineVCompound());
    benchmark::DoNotOptimize(shapes.OutLineHCompound());
    benchmark::DoNotOptimize(shapes.Rg1LineVCompound());
  }
}
BENCHMARK(BM_DrawingViewHiddenLinesLibrary)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawingViewHiddenLinesLibrary)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The scene alone on the same shapes: where the driver's time goes besides
// the entities it makes.
void BM_HiddenLineSceneOnly(benchmark::State& state) {
  static Context context;
  const std::vector<kern::BodyPtr> bodies = Shapes(static_cast<int>(state.range(0)));
  if (bodies.empty()) return state.SkipWithError("the shapes could not be made");
  std::vector<kern::Body*> raw;
  for (const kern::BodyPtr& body : bodies) raw.push_back(body.get());
  const double eye[3] = {200, -150, 250}, target[3] = {50, 50, 0};
  for (auto _ : state) {
    kern::D3EW_scene scene;
    scene.set_view(eye, target, 0);
    scene.set_option(kern::hlm_option::LOCAL_OUTLINE, 1);
    scene.add_bodies(raw.data(), static_cast<int>(raw.size()));
    if (scene.compute_hidden_line(nullptr) != 0) state.SkipWithError("the scene failed");
    int edges = 0;
    for (kern::Body* body : raw) edges += scene.edge_array(body, nullptr, 3, 0, nullptr);
    state.counters["edges"] = edges;
  }
}
BENCHMARK(BM_HiddenLineSceneOnly)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HiddenLineSceneOnly)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

using Clock = std::chrono::steady_clock;
Clock::time_point gStopAt;

// The time from a stop raised 50 ms into the grid's run to the run's end.
void BM_DrawingViewStopLatency(benchmark::State& state) {
  static Context context;
  Scene scene(2);
  if (scene.solids.empty()) return state.SkipWithError("the shapes could not be made");
  SetHlmInterruptByteHook([]() -> std::uint8_t { return Clock::now() >= gStopAt ? 1 : 0; });
  for (auto _ : state) {
    zolList results;
    gStopAt = Clock::now() + std::chrono::milliseconds(50);
    const short result = HLM_ComputeDrawingView(&scene.view, 1, 0, 0, &scene.sources, &results, nullptr, 0);
    const double latency = std::chrono::duration<double>(Clock::now() - gStopAt).count();
    if (result != 0) state.SkipWithError("the run was not stopped");
    state.counters["latency_s"] = latency;
    ClearResults(results);
  }
  SetHlmInterruptByteHook(nullptr);
}
BENCHMARK(BM_DrawingViewStopLatency)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
