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
#include "files/NativeModel.h"
#include "files/stream/ModelFile.h"

namespace {

constexpr int kDimensions = 100000;
constexpr short kBinary = 1;

std::string PathFor(const char* name) { return std::string(P_tmpdir) + "/zol_bench_" + name + ".bin"; }

void Save(const std::string& path) {
  ModelStream* stream = ModelFileOpen(kModelStreamBinary, kModelFileWrite, path.c_str(), nullptr, 1);
  FILE_WriteModel(false, stream, kModelStreamBinary);
}

DimenClass* LinearDimension(int i) {
  auto* d = new DimenClass;
  d->Header.SetSubType(77);
  const Pt3D pts[3] = {{i * 0.1, 0, 0}, {i * 0.1 + 2, 0, 0}, {i * 0.1 + 1, 1, 0}};
  d->AssignPoints(pts, 3);
  d->Style.ToleranceType = 3;
  d->SetText("2X # THRU");
  return d;
}

// Writes the file of dimensions once.
void WriteDimensions(const std::string& path) {
  EntListClass list;
  LayerClass layers(true, false);
  gEntList = &list;
  gLayers = &layers;
  for (int i = 0; i < kDimensions; ++i) list.Append(LinearDimension(i));
  Save(path);
  list.DeleteAll();
  gEntList = nullptr;
  gLayers = nullptr;
}

void LoadAndSave(benchmark::State& state, bool generic) {
  const std::string source = PathFor("dimensions"), target = PathFor("dimensions_again");
  WriteDimensions(source);
  if (generic) FILE_RegisterRecordClass(EntKind::kDimension, nullptr);
  EntListClass list;
  LayerClass layers(true, false);
  gEntList = &list;
  gLayers = &layers;
  for (auto _ : state) {
    state.PauseTiming();
    layers.Reset(false, false);
    state.ResumeTiming();
    FileSpec spec(source.c_str());
    if (!FILE_ReadModel(&spec, kBinary, kOpenNewDocument) || list.Count() != kDimensions) {
      state.SkipWithError("the dimensions could not be read");
      break;
    }
    Save(target);
    state.PauseTiming();
    list.DeleteAll();
    state.ResumeTiming();
  }
  if (generic) FILE_RegisterRecordClass(EntKind::kDimension, []() -> EntData* { return new DimenClass; });
  gEntList = nullptr;
  gLayers = nullptr;
  std::remove(source.c_str());
  std::remove(target.c_str());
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
