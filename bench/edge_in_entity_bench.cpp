// 10,000 edge-in-entity questions about the edges of a body of about 100
// faces asked of that body, beside the same kernel edge relations asked
// directly: the mode test adds nothing and no file is written.
#include <benchmark/benchmark.h>

#include <vector>

#include "acis/AcisKernel.h"
#include "acis/EdgeInEntity.h"
#include "kernel/CurveRelations.h"
#include "kernel/Kernel.h"
#include "kernel/Topology.h"
#include "pinned_plate.h"

namespace {

constexpr int kCalls = 10000;
// 24 pins through the plate: 4 faces each, 6 of the plate.
constexpr int kPins = 24;

kern::Body& Plate() {
  static kern::BodyPtr plate;
  if (!plate) {
    KernelStart();
    plate = bench::PinnedPlate(kPins);
  }
  return *plate;
}

// The plate's edges, one per call, round and round.
std::vector<kern::Ref> CallEdges() {
  const std::vector<kern::Ref> edges = kern::Edges(Plate());
  std::vector<kern::Ref> calls;
  for (int i = 0; i < kCalls; ++i) calls.push_back(edges[static_cast<std::size_t>(i) % edges.size()]);
  return calls;
}

void BM_EdgeInEntity(benchmark::State& state) {
  kern::Body& plate = Plate();
  const std::vector<kern::Ref> calls = CallEdges();
  for (auto _ : state) {
    int within = 0;
    for (const kern::Ref& edge : calls) within += EdgeInEntity(edge, &plate, EdgeInMode::kWithin);
    benchmark::DoNotOptimize(within);
  }
}
BENCHMARK(BM_EdgeInEntity)->Unit(benchmark::kMillisecond);

void BM_KernelEdgeRelation(benchmark::State& state) {
  kern::Body& plate = Plate();
  const std::vector<kern::Ref> calls = CallEdges();
  for (auto _ : state) {
    int within = 0;
    for (const kern::Ref& edge : calls) {
      kern::EdgeRelationRecord relation;
      if (kern::EdgeRelation(edge, plate, kern::ResAbs(), relation).ok())
        within += relation.contact == kern::EdgeContact::Within;
    }
    benchmark::DoNotOptimize(within);
  }
}
BENCHMARK(BM_KernelEdgeRelation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
