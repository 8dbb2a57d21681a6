// Slices and point projections through the program's surface queries, each
// beside the modelling library doing the same work alone: a plane through
// the 1,000 pins of the pinned plate, turned into curve entities that know
// the face they lie on; and 10,000 points dropped onto a body of about 100
// faces, with the surface's derivatives at each foot.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Pln.hxx>

#include <memory>
#include <random>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/SurfaceOps.h"
#include "acis/TopologyIds.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "pinned_plate.h"

namespace {

constexpr int kPins = 1000;
// 24 pins stand out of the plate above and below: 4 faces each, 6 of the plate.
constexpr int kFewPins = 24;
constexpr int kPoints = 10000;
const gp_Pnt kPlanePoint(0, 0, 1.5);
const gp_Dir kPlaneNormal(0, 0, 1);

// A kernel surface bound to the pinned plate, its faces and edges numbered.
ASurfClass& Plate(int pins) {
  static std::unique_ptr<AppContext> context;
  static std::unique_ptr<ASurfClass> plates[2];
  std::unique_ptr<ASurfClass>& plate = plates[pins == kPins ? 0 : 1];
  if (!plate) {
    if (!globals) {
      context = std::make_unique<AppContext>();
      globals = context.get();
    }
    KernelStart();
    plate = std::make_unique<ASurfClass>();
    ReplaceAcisEntity(plate.get(), bench::PinnedPlate(pins).release(), 1);
  }
  return *plate;
}

const TopoDS_Shape& ShapeOf(ASurfClass& entity) { return kern::detail::Data(*entity.Body).shape; }

void BM_SliceEntityByPlane(benchmark::State& state) {
  ASurfClass& plate = Plate(kPins);
  for (auto _ : state) {
    zolList curves;
    const int made = SliceEntityByPlane(&plate, {0, 0, 1.5}, {0, 0, 1}, 0, &curves);
    state.counters["curves"] = made;
    state.PauseTiming();
    for (int i = 0; i < curves.Count(); ++i) delete static_cast<EntData*>(curves.Get(i));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SliceEntityByPlane)->Unit(benchmark::kMillisecond);

void BM_SliceEntityByPlane_LibraryAlone(benchmark::State& state) {
  const TopoDS_Shape shape = ShapeOf(Plate(kPins));
  for (auto _ : state) {
    BRepAlgoAPI_Section section(shape, gp_Pln(kPlanePoint, kPlaneNormal), Standard_False);
    section.SetRunParallel(Standard_False);
    section.ComputePCurveOn1(Standard_False);
    section.Approximation(Standard_True);
    section.Build();
    int edges = 0;
    for (TopExp_Explorer ex(section.Shape(), TopAbs_EDGE); ex.More(); ex.Next()) ++edges;
    state.counters["curves"] = edges;
  }
}
BENCHMARK(BM_SliceEntityByPlane_LibraryAlone)->Unit(benchmark::kMillisecond);

// Points about the body, above, below and beside it.
std::vector<Pt3D> Points() {
  std::mt19937 random(84);
  std::uniform_real_distribution<double> x(-5, 105), y(-5, 7.5), z(-3, 4);
  std::vector<Pt3D> points;
  for (int i = 0; i < kPoints; ++i) points.push_back({x(random), y(random), z(random)});
  return points;
}

void BM_ProjectPointToSurfaceEntity(benchmark::State& state) {
  ASurfClass& plate = Plate(kFewPins);
  const std::vector<Pt3D> points = Points();
  state.counters["faces"] = static_cast<double>(kern::Faces(*plate.Body).size());
  for (auto _ : state) {
    double sum = 0;
    for (const Pt3D& p : points) {
      Pt3D foot, du, dv;
      if (ProjectPointToSurfaceEntity(&plate, p, &foot, &du, &dv)) sum += foot.x + du.y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ProjectPointToSurfaceEntity)->Unit(benchmark::kMillisecond);

void BM_ProjectPointToSurfaceEntity_LibraryAlone(benchmark::State& state) {
  const TopoDS_Shape shape = ShapeOf(Plate(kFewPins));
  const std::vector<Pt3D> points = Points();
  for (auto _ : state) {
    double sum = 0;
    for (const Pt3D& p : points) {
      BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(gp_Pnt(p.x, p.y, p.z)).Shape(), shape);
      if (distance.IsDone() && distance.NbSolution() > 0) sum += distance.PointOnShape2(1).X();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ProjectPointToSurfaceEntity_LibraryAlone)->Unit(benchmark::kMillisecond);

}  // namespace
