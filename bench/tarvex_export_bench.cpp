// Exporting 100,000 lines as an older 3D file through the export road, and
// converting one cubic of 10,000 control points into its Bezier record,
// against saving the same lines as a binary native model file in the same
// run (the baseline).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/curves/LineClass.h"
#include "files/NativeModel.h"
#include "files/stream/ModelFile.h"
#include "files/tarvexread/OldProductExport.h"
#include "files/tarvexread/OldSplineWriter.h"

namespace {

constexpr int kLines = 100000;
constexpr int kSplinePoints = 10000;

std::string OldPath() { return std::string(P_tmpdir) + "/zol_bench_export.qm6"; }
std::string NativePath() { return std::string(P_tmpdir) + "/zol_bench_export_native.bin"; }

struct Lines {
  Lines() : layers(true, false) {
    gEntList = &list;
    gLayers = &layers;
    for (int i = 0; i < kLines; ++i) list.Append(LineClass::ConstructFromTwoPoints({i * 0.1, 1.0 / 3.0, 2.0}, {-i * 1e-3, 5.0, 7.25}));
  }
  ~Lines() {
    list.DeleteAll();
    gEntList = nullptr;
    gLayers = nullptr;
  }
  EntListClass list;
  LayerClass layers;
};

void BM_NativeSaveBaseline(benchmark::State& state) {
  Lines lines;
  for (auto _ : state) {
    ModelStream* stream = ModelFileOpen(kModelStreamBinary, kModelFileWrite, NativePath().c_str(), nullptr, 1);
    FILE_WriteModel(false, stream, kModelStreamBinary);
  }
  std::remove(NativePath().c_str());
}
BENCHMARK(BM_NativeSaveBaseline)->Unit(benchmark::kMillisecond);

void BM_ExportLines(benchmark::State& state) {
  Lines lines;
  for (auto _ : state) benchmark::DoNotOptimize(tarvex::ExportOldProduct(OldPath(), tarvex::ExportModeCode::kAll, 0));
  std::remove(OldPath().c_str());
}
BENCHMARK(BM_ExportLines)->Unit(benchmark::kMillisecond);

void BM_BezierOfLongCubic(benchmark::State& state) {
  tarvex::BSplineData data;
  data.degree = 3;
  for (int i = 0; i < kSplinePoints; ++i) data.points.emplace_back(i, (i % 7) * 0.5, 0);
  for (int i = 0; i < 4; ++i) data.knots.push_back(0);
  for (int i = 1; i < kSplinePoints - 3; ++i) data.knots.push_back(i);
  for (int i = 0; i < 4; ++i) data.knots.push_back(kSplinePoints - 3);
  for (auto _ : state) {
    auto record = std::make_unique<tarvex::SplineRecord>();
    tarvex::SplineRecord::Init(69, *record);
    tarvex::FillSplineRecord(data, *record);
    benchmark::DoNotOptimize(tarvex::ToBezierForm(std::move(record)));
  }
}
BENCHMARK(BM_BezierOfLongCubic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
