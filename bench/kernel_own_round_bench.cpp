// The layer's own rolling-ball round and tangent loft beside the modelling
// library's fillet and plain loft on the same input, in the same run: the
// round of a block's edge of radius 1.5, and a loft through three circles,
// its own tangent to the sides of the cylinders whose rims the end and
// middle circles are.
#include <benchmark/benchmark.h>

#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>
#include <vector>

#include "kernel/FaceQueries.h"
#include "kernel/Kernel.h"
#include "kernel/Lofts.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/RollingBall.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr double kRound = 1.5;

struct BlockEdge {
  kern::BodyPtr block;
  kern::Ref edge;
};

// The block 10 x 8 x 6 and its edge along y at x = 10, z = 6.
BlockEdge TopEdge() {
  BlockEdge b;
  if (!kern::Block({0, 0, 0}, {10, 8, 6}, b.block).ok()) return b;
  for (const kern::Ref& e : kern::Edges(*b.block)) {
    kern::Pt m;
    if (kern::EdgePointAt(e, 0.5, m).ok() && std::hypot(m.x - 10, m.y - 4, m.z - 6) < 1e-9) b.edge = e;
  }
  return b;
}

void BM_RollingBallRound(benchmark::State& state) {
  if (!kern::Start().ok()) return state.SkipWithError("no kernel");
  const BlockEdge b = TopEdge();
  if (b.edge.IsNull()) return state.SkipWithError("no edge");
  for (auto _ : state) {
    kern::BodyPtr out;
    if (!kern::RollingBallFillet(*b.block, b.edge, kRound, out).ok()) return state.SkipWithError("no round");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_RollingBallRound)->Unit(benchmark::kMillisecond);

void BM_LibraryFilletOfTheEdge(benchmark::State& state) {
  if (!kern::Start().ok()) return state.SkipWithError("no kernel");
  const BlockEdge b = TopEdge();
  if (b.edge.IsNull()) return state.SkipWithError("no edge");
  const TopoDS_Shape shape = kern::detail::Data(*b.block).shape;
  const TopoDS_Edge edge = TopoDS::Edge(kern::detail::Resolve(b.edge));
  for (auto _ : state) {
    BRepFilletAPI_MakeFillet fillet(shape);
    fillet.Add(kRound, edge);
    fillet.Build();
    if (!fillet.IsDone()) return state.SkipWithError("no fillet");
    benchmark::DoNotOptimize(fillet.Shape());
  }
}
BENCHMARK(BM_LibraryFilletOfTheEdge)->Unit(benchmark::kMillisecond);

struct Rims {
  std::vector<kern::BodyPtr> cylinders;
  std::vector<kern::LoftSection> sections;
};

// Rims of radius 2 at z 2, 3 at z 4 and 1 at z 6, each of a cylinder whose
// side the loft is to leave or meet tangentially.
Rims ThreeRims() {
  Rims rims;
  const double radius[] = {2, 3, 1}, low[] = {0, 4, 6}, high[] = {2, 4.5, 8}, at[] = {2, 4, 6};
  for (int i = 0; i < 3; ++i) {
    kern::BodyPtr cylinder;
    if (!kern::CylinderCone({0, 0, low[i]}, {0, 0, high[i]}, radius[i], 1, radius[i], nullptr, cylinder).ok()) return {};
    kern::LoftSection section;
    for (const kern::Ref& e : kern::Edges(*cylinder)) {
      kern::Pt m;
      if (kern::EdgeCurveKind(e) == 2 && kern::EdgePointAt(e, 0.5, m).ok() && std::fabs(m.z - at[i]) < 1e-9)
        section.edges = {e};
    }
    for (const kern::Ref& f : kern::Faces(*cylinder))
      if (kern::FaceSurfaceKind(f) != 1) section.face = f;
    rims.sections.push_back(section);
    rims.cylinders.push_back(std::move(cylinder));
  }
  return rims;
}

void BM_TangentLoftThroughThreeRims(benchmark::State& state) {
  if (!kern::Start().ok()) return state.SkipWithError("no kernel");
  const Rims rims = ThreeRims();
  if (rims.sections.size() != 3) return state.SkipWithError("no rims");
  for (auto _ : state) {
    kern::BodyPtr out;
    if (!kern::LoftSections(rims.sections, out).ok()) return state.SkipWithError("no loft");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_TangentLoftThroughThreeRims)->Unit(benchmark::kMillisecond);

void BM_LibrarySmoothLoftThroughThreeRims(benchmark::State& state) {
  if (!kern::Start().ok()) return state.SkipWithError("no kernel");
  const Rims rims = ThreeRims();
  if (rims.sections.size() != 3) return state.SkipWithError("no rims");
  std::vector<TopoDS_Wire> wires;
  for (const kern::LoftSection& s : rims.sections) {
    BRepBuilderAPI_MakeWire wire(TopoDS::Edge(kern::detail::Resolve(s.edges.front())));
    wires.push_back(wire.Wire());
  }
  for (auto _ : state) {
    BRepOffsetAPI_ThruSections loft(Standard_False, Standard_False);
    for (const TopoDS_Wire& w : wires) loft.AddWire(w);
    loft.Build();
    if (!loft.IsDone()) return state.SkipWithError("no loft");
    benchmark::DoNotOptimize(loft.Shape());
  }
}
BENCHMARK(BM_LibrarySmoothLoftThroughThreeRims)->Unit(benchmark::kMillisecond);

}  // namespace
