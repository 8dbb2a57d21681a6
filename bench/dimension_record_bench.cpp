// Dimensions in the native model file: 100,000 linear dimensions with three
// texts each loaded from a binary file and saved again, against the same
// file read with its dimension records kept generic (bytes copied, not
// understood) and saved again. Beside them, the value texts of those
// dimensions rebuilt.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/FileSpec.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "dimensions/DimenClass.h"
#include "record_file_bench.h"

namespace {

constexpr int kDimensions = 100000;

DimenClass* LinearDimension(int i) {
  auto* d = new DimenClass;
  d->Header.SetSubType(77);
  const Pt3D pts[3] = {{i * 0.1, 0, 0}, {i * 0.1 + 2, 0, 0}, {i * 0.1 + 1, 1, 0}};
  d->AssignPoints(pts, 3);
  d->Style.ToleranceType = 3;
  d->SetText("2X # THRU");
  return d;
}

void LoadAndSave(benchmark::State& state, bool generic) {
  const std::string source = benchrecords::PathFor("dimensions");
  benchrecords::WriteRecords(source, kDimensions, LinearDimension);
  benchrecords::LoadAndSave(state, source, kDimensions, EntKind::kDimension,
                            []() -> EntData* { return new DimenClass; }, generic);
}

void BM_DimensionsGeneric(benchmark::State& state) { LoadAndSave(state, true); }
void BM_Dimensions(benchmark::State& state) { LoadAndSave(state, false); }

void BM_BuildValueText(benchmark::State& state) {
  std::vector<DimenClass*> dimensions;
  for (int i = 0; i < kDimensions; ++i) dimensions.push_back(LinearDimension(i));
  for (auto _ : state)
    for (DimenClass* d : dimensions) d->BuildValueText();
  for (DimenClass* d : dimensions) delete d;
}

BENCHMARK(BM_DimensionsGeneric)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dimensions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildValueText)->Unit(benchmark::kMillisecond);

}  // namespace
