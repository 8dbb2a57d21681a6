// Saving and loading a solid whose face list holds 100,000 faces (a
// triangle each) in the binary model stream, full files keeping the facets.
// The baseline writes and reads the same values through the stream
// primitives in a plain loop; the counters give megabytes a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "cad_entities/solids/SolidClass.h"
#include "files/stream/ModelStream.h"
#include "preferences/PrefsMgr.h"

namespace {

constexpr int kFaces = 100000;
constexpr short kKind = kModelStreamBinary;

void FillFacets(SolidClass& solid) {
  EntityFacets& facets = solid.data.faceList;
  for (int face = 0; face < kFaces; ++face) {
    facets.StartFace(0, face, 3, 1);
    for (int i = 0; i < 3; ++i) facets.AddVertex(Pt3D{face * 0.5, i * 1.0, 1.0 / 3.0}, DPt3D(0.f, 0.6f, 0.8f));
    facets.AddFacet(0, 1, 2, -1);
  }
}

void Rate(benchmark::State& state, long bytes) {
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

void BM_SolidFacetsSaveLoad(benchmark::State& state) {
  PrefsMgr prefs;
  prefs.filePrefs.CompactFile = 0;
  SolidClass solid;
  FillFacets(solid);
  std::FILE* stream = std::tmpfile();
  long bytes = 0;
  for (auto _ : state) {
    std::rewind(stream);
    solid.SaveData(stream, kKind, 10);
    bytes = std::ftell(stream);
    std::rewind(stream);
    SolidClass loaded;
    loaded.LoadData(stream, kKind);
    if (!loaded.data.faceList.Faces() || loaded.data.faceList.Faces()->GetCount() != kFaces)
      state.SkipWithError("facets lost");
    benchmark::DoNotOptimize(loaded.data.faceList.Faces());
  }
  Rate(state, bytes);
  std::fclose(stream);
}
BENCHMARK(BM_SolidFacetsSaveLoad)->Unit(benchmark::kMillisecond);

// The same values: per face its id, colour, presence words, three vertices,
// three normals and one facet of eight words.
void BM_StreamPrimitivesLoop(benchmark::State& state) {
  std::FILE* stream = std::tmpfile();
  long bytes = 0;
  for (auto _ : state) {
    std::rewind(stream);
    for (int face = 0; face < kFaces; ++face) {
      ModelWriteShort(stream, kKind, 1);
      ModelWriteLong(stream, kKind, face);
      for (int i = 0; i < 3; ++i) ModelWriteChar(stream, kKind, -1);
      for (int i = 0; i < 4; ++i) ModelWriteULong(stream, kKind, i < 3);
      for (int list = 0; list < 2; ++list) {
        ModelWriteLong(stream, kKind, 3);
        for (int i = 0; i < 3; ++i) {
          ModelWriteFloat(stream, kKind, static_cast<float>(face * 0.5));
          ModelWriteFloat(stream, kKind, static_cast<float>(i));
          ModelWriteFloat(stream, kKind, 1.f / 3.f);
        }
      }
      ModelWriteLong(stream, kKind, 1);
      for (int w : {0, 1, 2, -1, 0, 1, 2, -1}) ModelWriteLong(stream, kKind, w);
    }
    bytes = std::ftell(stream);
    std::rewind(stream);
    long sum = 0;
    for (int face = 0; face < kFaces; ++face) {
      sum += ModelReadShort(stream, kKind) + ModelReadLong(stream, kKind);
      for (int i = 0; i < 3; ++i) sum += ModelReadChar(stream, kKind);
      for (int i = 0; i < 4; ++i) sum += static_cast<long>(ModelReadULong(stream, kKind));
      for (int list = 0; list < 2; ++list) {
        sum += ModelReadLong(stream, kKind);
        for (int i = 0; i < 9; ++i) sum += static_cast<long>(ModelReadFloat(stream, kKind));
      }
      for (int i = 0; i < 9; ++i) sum += ModelReadLong(stream, kKind);
    }
    benchmark::DoNotOptimize(sum);
  }
  Rate(state, bytes);
  std::fclose(stream);
}
BENCHMARK(BM_StreamPrimitivesLoop)->Unit(benchmark::kMillisecond);

}  // namespace
