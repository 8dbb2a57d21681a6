#pragma once
// A binary model file of one record kind, written once and then read and
// saved again per iteration: with the kind's own reader, or with its
// records kept generic (no reader registered) as the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/FileSpec.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "files/NativeModel.h"
#include "files/stream/ModelFile.h"

namespace benchrecords {

inline std::string PathFor(const char* name) { return std::string(P_tmpdir) + "/zol_bench_" + name + ".bin"; }

inline void Save(const std::string& path) {
  ModelStream* stream = ModelFileOpen(kModelStreamBinary, kModelFileWrite, path.c_str(), nullptr, 1);
  FILE_WriteModel(false, stream, kModelStreamBinary);
}

// The file of count entities that make (i) gives, written once.
template <class Make>
void WriteRecords(const std::string& path, int count, Make make) {
  EntListClass list;
  LayerClass layers(true, false);
  gEntList = &list;
  gLayers = &layers;
  for (int i = 0; i < count; ++i) list.Append(make(i));
  Save(path);
  list.DeleteAll();
  gEntList = nullptr;
  gLayers = nullptr;
}

// Reads the file and saves it again per iteration; generic leaves the kind
// without a reader while it runs, then gives it back its factory.
inline void LoadAndSave(benchmark::State& state, const std::string& source, int count, short kind,
                        EntData* (*factory)(), bool generic) {
  constexpr short kBinary = 1;
  const std::string target = source + ".again";
  if (generic) FILE_RegisterRecordClass(kind, nullptr);
  EntListClass list;
  LayerClass layers(true, false);
  gEntList = &list;
  gLayers = &layers;
  for (auto _ : state) {
    state.PauseTiming();
    layers.Reset(false, false);
    state.ResumeTiming();
    FileSpec spec(source.c_str());
    if (!FILE_ReadModel(&spec, kBinary, kOpenNewDocument) || list.Count() != count) {
      state.SkipWithError("the records could not be read");
      break;
    }
    Save(target);
    state.PauseTiming();
    list.DeleteAll();
    state.ResumeTiming();
  }
  if (generic) FILE_RegisterRecordClass(kind, factory);
  gEntList = nullptr;
  gLayers = nullptr;
  std::remove(source.c_str());
  std::remove(target.c_str());
}

}  // namespace benchrecords
