// The face list of a face material on a 5,000-face solid whose other face
// material covers every second face: build the list, switch every face on
// and write it with the take-over, against one plain pass over the ids
// through a hash set.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "rurarivadev/FaceMaterialIds.h"

namespace {

constexpr int kFaces = 5000;

std::vector<std::int32_t> SolidIds() {
  std::vector<std::int32_t> ids(kFaces);
  for (int i = 0; i < kFaces; ++i) ids[static_cast<std::size_t>(i)] = 1000 + i;
  return ids;
}

void BM_PlainHashPass(benchmark::State& state) {
  const std::vector<std::int32_t> ids = SolidIds();
  for (auto _ : state) {
    std::unordered_set<std::int32_t> seen;
    for (std::int32_t id : ids) seen.insert(id);
    benchmark::DoNotOptimize(seen.size());
  }
}
BENCHMARK(BM_PlainHashPass);

void BM_BuildSelectAllWrite(benchmark::State& state) {
  const std::vector<std::int32_t> solid = SolidIds();
  std::vector<std::int32_t> covered;
  for (int i = 0; i < kFaces; i += 2) covered.push_back(1000 + i);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::int32_t> own, other = covered;
    state.ResumeTiming();
    std::vector<facematerial::FaceEntry> entries;
    facematerial::BuildEntries(&solid, own, &entries);
    for (facematerial::FaceEntry& e : entries) e.on = 1;
    std::vector<facematerial::OtherMaterial> others = {{&other, nullptr}};
    if (facematerial::HasChange(true, entries, own))
      facematerial::WriteEntries(entries, &own, others, [] { return true; });
    benchmark::DoNotOptimize(own.size());
  }
}
BENCHMARK(BM_BuildSelectAllWrite);

}  // namespace
