// The DXF import's closing pass over 1,000 two-line angular dimensions among
// 100,000 lines (each dimension's two private lines traded for the equal
// lines of the import), against finding the same 2,000 lines through a hash
// of their end points.
#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

#include "base/zolList.h"
#include "bench_document.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "files/DbDumper.h"

namespace {

constexpr int kLines = 100000;
constexpr int kDimensions = 1000;

EntData* Line(double x, double y0, double y1) {
  const Pt3D a(x, y0, 0), b(x, y1, 0);
  EntData* line = nullptr;
  EntApi::NewLineTwoPoints(&a, &b, &line);
  return line;
}

bench::BenchDocument& Document() {
  static bench::BenchDocument document([] {});
  return document;
}

// The lines, then the dimensions each on private copies of two of them.
void Fill(zolList* list) {
  for (int i = 0; i < kLines; ++i) EntApi::AddToList(list, Line(i, 0, 1));
  for (int d = 0; d < kDimensions; ++d) {
    auto* dimension = new EntData;
    dimension->Header.SetKind(EntKind::kDimension);
    const int at = d * (kLines / kDimensions);
    LINK_AddLink(Line(at, 0, 1), dimension, LINK_DIMENSION, 0, 1);
    LINK_AddLink(Line(at + 1, 1, 0), dimension, LINK_DIMENSION, 0, 1);
    EntApi::AddToList(list, dimension);
  }
}

void BM_RelinkDimensions(benchmark::State& state) {
  Document().Publish();
  for (auto _ : state) {
    state.PauseTiming();
    ExProtocolExtension registry;
    DumperContext context;
    auto dumper = std::make_unique<DbDumper>(registry, context);
    Fill(dumper->List());
    state.ResumeTiming();
    dumper->RelinkDimensions(dumper->List());
    state.PauseTiming();
    dumper.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RelinkDimensions)->Unit(benchmark::kMillisecond);

// The baseline: a hash of the lines' first points, built and asked 2,000 times.
void BM_HashOfEndPoints(benchmark::State& state) {
  Document().Publish();
  std::vector<Pt3D> starts;
  for (int i = 0; i < kLines; ++i) starts.emplace_back(i, 0, 0);
  for (auto _ : state) {
    std::unordered_map<long long, int> index;
    index.reserve(starts.size());
    for (int i = 0; i < kLines; ++i) index.emplace(static_cast<long long>(starts[i].x * 1e4), i);
    int found = 0;
    for (int d = 0; d < kDimensions; ++d) {
      const int at = d * (kLines / kDimensions);
      found += index.count(static_cast<long long>(at * 1e4)) + index.count(static_cast<long long>((at + 1) * 1e4));
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_HashOfEndPoints)->Unit(benchmark::kMillisecond);

}  // namespace
