// Interference of 50 solids (1,225 pairs): blocks set apart in a grid, whose
// boxes keep every pair from the kernel, and blocks in a row each cutting
// into the next, whose 49 touching pairs are cut by the kernel.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "bench_document.h"
#include "cad_entities/core/commands/VerifyReports.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Primitives.h"

namespace {

constexpr int kSolids = 50;

// Makes the blocks and appends them to the current document, so one must already be set up; a
// failed block gives an empty list, which the caller detects by its size.
std::vector<EntData*> MakeBlocks(bool overlapping) {
  std::vector<EntData*> solids;
  for (int i = 0; i < kSolids; ++i) {
    // Each block is 2 wide. Steps of 1.5 make block 0 (0 to 2) overlap block 1 (1.5 to 3.5) but
    // miss block 2, which starts at 3; steps of 3 leave gaps of 1.
    const double x = overlapping ? 1.5 * i : 3.0 * (i % 10);
    const double y = overlapping ? 0.0 : 3.0 * (i / 10);
    kern::BodyPtr body;
    if (!kern::Block({x, y, 0}, {x + 2, y + 2, 2}, body).ok()) return {};
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    gEntList->Append(solid);
    solids.push_back(solid);
  }
  return solids;
}

void RunInterference(benchmark::State& state, bool overlapping, std::size_t wantLines) {
  bench::BenchDocument doc([] {});
  const std::vector<EntData*> solids = MakeBlocks(overlapping);
  if (solids.size() != static_cast<std::size_t>(kSolids)) {
    state.SkipWithError("the blocks could not be made");
    return;
  }
  // Taken after the blocks are appended, so whatever follows it in the list came from a run and
  // can be removed without touching them.
  EntData* last = gEntList->LastEntity();
  std::size_t lines = 0;
  for (auto _ : state) {
    int failed = 0;
    std::vector<EntData*> added;
    lines = InterferenceOfSolids(solids, &failed, &added).size();
    state.PauseTiming();
    bench::RemoveEntitiesAfter(last);
    state.ResumeTiming();
  }
  // Checks the last iteration's count only.
  if (lines != wantLines) state.SkipWithError("unexpected number of interfering pairs");
  bench::RemoveEntitiesAfter(nullptr);
  // Pairs per iteration: 50 * 49 / 2 = 1,225.
  state.SetItemsProcessed(state.iterations() * kSolids * (kSolids - 1) / 2);
}

void BM_InterferenceDisjoint(benchmark::State& state) { RunInterference(state, false, 0); }
BENCHMARK(BM_InterferenceDisjoint)->Unit(benchmark::kMillisecond);

void BM_InterferenceChain(benchmark::State& state) { RunInterference(state, true, kSolids - 1); }
BENCHMARK(BM_InterferenceChain)->Unit(benchmark::kMillisecond);

}  // namespace
