// Importing an older 3D file of 100,000 lines and 10,000 arcs through the
// import road, against loading the same entities from a binary native model
// file in the same run (the baseline).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/FileSpec.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "files/NativeModel.h"
#include "files/stream/ModelFile.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldProductImport.h"
#include "files/tarvexread/tests/OldProductFileWriter.h"

namespace {

constexpr int kLines = 100000;
constexpr int kArcs = 10000;

std::string OldPath() { return std::string(P_tmpdir) + "/zol_bench_old.qm6"; }
std::string NativePath() { return std::string(P_tmpdir) + "/zol_bench_old_native.bin"; }

Pt3D LineStart(int i) { return {i * 0.1, 1.0 / 3.0, 2.0}; }
Pt3D LineEnd(int i) { return {-i * 1e-3, 5.0, 7.25}; }
Pt3D ArcCentre(int i) { return {i * 0.5, 0, 0}; }

bool WriteOldFile() {
  zoltest::OldProductFile file;
  file.models = {{"Body", kLines + kArcs, [](tarvex::OldFormatStream& s) {
                    for (int i = 0; i < kLines; ++i) {
                      tarvex::LineRecord line;
                      tarvex::LineRecord::Init(27, line);
                      line.start = LineStart(i);
                      line.end = LineEnd(i);
                      zoltest::PutRecord(s, line);
                    }
                    for (int i = 0; i < kArcs; ++i) {
                      tarvex::ArcRecord arc;
                      tarvex::ArcRecord::Init(28, arc);
                      arc.centre = ArcCentre(i);
                      arc.start = arc.centre + Pt3D(1, 0, 0);
                      arc.end = arc.centre + Pt3D(0, 1, 0);
                      arc.axis = Pt3D(0, 1, 0);
                      zoltest::PutRecord(s, arc);
                    }
                  }}};
  return file.Write(OldPath());
}

void WriteNativeFile() {
  for (int i = 0; i < kLines; ++i) gEntList->Append(LineClass::ConstructFromTwoPoints(LineStart(i), LineEnd(i)));
  for (int i = 0; i < kArcs; ++i) {
    const Pt3D c = ArcCentre(i);
    gEntList->Append(CircleClass::ConstructFromCenterPoint(CircleSubType::kCentreStartEndB, c, c, c + Pt3D(1, 0, 0),
                                                           c + Pt3D(0, 1, 0), Pt3D(0, 0, 1)));
  }
  ModelStream* stream = ModelFileOpen(kModelStreamBinary, kModelFileWrite, NativePath().c_str(), nullptr, 1);
  FILE_WriteModel(false, stream, kModelStreamBinary);
  gEntList->DeleteAll();
}

struct Document {
  Document() : layers(true, false) {
    gEntList = &list;
    gLayers = &layers;
  }
  ~Document() {
    list.DeleteAll();
    gEntList = nullptr;
    gLayers = nullptr;
  }
  EntListClass list;
  LayerClass layers;
};

void BM_ImportOldFile(benchmark::State& state) {
  Document document;
  if (!WriteOldFile()) {
    state.SkipWithError("the file could not be written");
    return;
  }
  for (auto _ : state) {
    std::string reason;
    if (!tarvex::ReadOldProduct(OldPath(), nullptr, reason) || tarvex::FinishOldProductImport() != kLines + kArcs) {
      state.SkipWithError("the file could not be imported");
      break;
    }
    state.PauseTiming();
    document.list.DeleteAll();
    document.layers.Reset(false, false);
    state.ResumeTiming();
  }
  std::remove(OldPath().c_str());
}

void BM_LoadNativeFile(benchmark::State& state) {
  Document document;
  WriteNativeFile();
  for (auto _ : state) {
    state.PauseTiming();
    document.layers.Reset(false, false);
    state.ResumeTiming();
    FileSpec spec(NativePath().c_str());
    if (!FILE_ReadModel(&spec, 1, kOpenNewDocument)) {
      state.SkipWithError("the model could not be read");
      break;
    }
    state.PauseTiming();
    document.list.DeleteAll();
    state.ResumeTiming();
  }
  std::remove(NativePath().c_str());
}

}  // namespace

BENCHMARK(BM_LoadNativeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOldFile)->Unit(benchmark::kMillisecond);
