// Creating, walking and deleting many entities, and writing and reading
// their common records.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "cad_entities/core/EntList.h"

namespace {

constexpr int kEntities = 100000;

// Every entity gets the same kind and the same two points, so all of them cost the same to make
// and to write.
void FillList(EntListClass& list) {
  const Pt3D pts[2] = {{0, 0, 0}, {1, 2, 3}};
  for (int i = 0; i < kEntities; ++i) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kSolid);
    e->AssignPoints(pts, 2);
    list.Append(e);
  }
}

void BM_CreateWalkDelete(benchmark::State& state) {
  for (auto _ : state) {
    EntListClass list;
    FillList(list);
    long shown = 0;
    for (EntListElement* e = list.Head(); e; e = e->Next()) shown += e->GetEnt()->Header.Shown;
    benchmark::DoNotOptimize(shown);
    // Deletion is inside the timed pass, as creation and the walk are.
    list.Clear(true);
  }
}
BENCHMARK(BM_CreateWalkDelete)->Unit(benchmark::kMillisecond);

void BM_CommonRecords(benchmark::State& state) {
  const short mode = static_cast<short>(state.range(0));
  EntListClass list;
  FillList(list);
  // One entity receives every record read, so the reading half does not time the construction of
  // 100,000 entities.
  EntData loaded;
  for (auto _ : state) {
    std::FILE* stream = std::tmpfile();
    for (EntListElement* e = list.Head(); e; e = e->Next()) EntData::WriteBinaryHeader(stream, mode, e->GetEnt(), 10);
    std::rewind(stream);
    // The records are read back by count, so this loop has to run as often as FillList appended,
    // and in the mode they were written in.
    for (int i = 0; i < kEntities; ++i) EntData::ReadBinaryHeader(stream, mode, &loaded);
    std::fclose(stream);
  }
}
BENCHMARK(BM_CommonRecords)->Arg(kModelStreamBinary)->Arg(kModelStreamText)->Unit(benchmark::kMillisecond);

}  // namespace
