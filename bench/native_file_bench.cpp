// Saving and loading a document of 100,000 entities in both forms of the
// native model file, plain entities and lines (which carry the curve block);
// the counters give megabytes a second. The baseline writes the bytes of the
// same file through stdio and flushes them to disk, and reads them back
// into memory: the speed of the disk and the C library alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <vector>
#include <algorithm>
#include <memory>
#include <string>

#include "base/FileSpec.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/curves/LineClass.h"
#include "files/NativeModel.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelLength.h"

namespace {

// Measures saving and loading of the native model file and, for comparison, stdio moving the same
// bytes. FILE_WriteModel and FILE_ReadModel are given no document and work through gEntList and
// gLayers, so a benchmark points these at its own list and layer table first. Each stream kind has
// one path in the temporary folder, shared by the benchmarks, which run one after another and
// remove the file when they finish.
constexpr int kEntities = 100000;

// Points the two globals at its own members for as long as it lives and sets them to null at the
// end. Two must not overlap, as the one destroyed first would clear the globals under the other.
struct Document {
  explicit Document(bool lines = false) : layers(true, false) {
    gEntList = &list;
    gLayers = &layers;
    for (int i = 0; i < kEntities; ++i) {
      EntData* entity = lines ? static_cast<EntData*>(LineClass::ConstructEmpty()) : new EntData;
      if (!lines) entity->Header.SetKind(EntKind::kUnclassed);
      // Entity 10 gets (1.0, 0.333..., 2.0) and (-0.01, 5.0, 7.25): a mix of short decimals, a
      // negative value and one with no finite decimal form.
      const Pt3D points[2] = {{i * 0.1, 1.0 / 3.0, 2.0}, {-i * 1e-3, 5.0, 7.25}};
      entity->AssignPoints(points, 2);
      list.Append(entity);
    }
  }
  ~Document() {
    list.DeleteAll();
    gEntList = nullptr;
    gLayers = nullptr;
  }
  EntListClass list;
  LayerClass layers;
};

std::string PathFor(short kind) {
  return std::string(P_tmpdir) + (kind == kModelStreamText ? "/zol_bench_model.txt" : "/zol_bench_model.bin");
}

// Writes whatever gEntList and gLayers point at, so a Document must be alive. The same kind has to
// choose the path, the stream and the writer's format.
void Save(short kind) {
  ModelStream* stream = ModelFileOpen(kind, kModelFileWrite, PathFor(kind).c_str(), nullptr, 1);
  FILE_WriteModel(false, stream, kind);
}

void Rate(benchmark::State& state, std::size_t bytes) {
  // A megabyte is 1e6 bytes here. kIsRate makes the library divide by the measured time:
  // 20,000,000 bytes in 10 passes over 2 seconds give 100.
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

void SaveDocument(benchmark::State& state, bool lines) {
  const auto kind = static_cast<short>(state.range(0));
  Document document(lines);
  for (auto _ : state) Save(kind);
  // Every pass overwrites the same file with the same document, so its length after the loop holds
  // for each pass.
  Rate(state, static_cast<std::size_t>(GetFileLength(PathFor(kind).c_str())));
  std::remove(PathFor(kind).c_str());
}

void LoadDocument(benchmark::State& state, bool lines) {
  const auto kind = static_cast<short>(state.range(0));
  // The reader numbers its formats separately from the stream kinds, hence the translation.
  const short fileType = kind == kModelStreamText ? 2 : 1;
  long bytes = 0;
  {
    // The inner block ends the source document before the globals are set below; its destructor
    // would otherwise null them again and leave the reader without a list.
    Document document(lines);
    Save(kind);
    bytes = GetFileLength(PathFor(kind).c_str());
  }
  EntListClass list;
  LayerClass layers(true, false);
  gEntList = &list;
  gLayers = &layers;
  for (auto _ : state) {
    // A document opened from a file starts from an empty layer table.
    state.PauseTiming();
    layers.Reset(false, false);
    state.ResumeTiming();
    FileSpec spec(PathFor(kind).c_str());
    if (!FILE_ReadModel(&spec, fileType, kOpenNewDocument)) {
      state.SkipWithError("the model could not be read");
      break;
    }
    state.PauseTiming();
    // Empties the list off the clock, so the next pass does not load on top of 100,000 entities.
    list.DeleteAll();
    state.ResumeTiming();
  }
  Rate(state, static_cast<std::size_t>(bytes));
  // Cleared while list and layers still exist, so the globals never point at destroyed locals.
  gEntList = nullptr;
  gLayers = nullptr;
  std::remove(PathFor(kind).c_str());
}

// Returns the bytes of a saved document of plain entities. The file stays on disk on purpose:
// BM_PlainRead reads it again, and both callers remove it.
std::vector<char> SavedBytes(short kind) {
  {
    Document document;
    Save(kind);
  }
  std::vector<char> bytes(static_cast<std::size_t>(GetFileLength(PathFor(kind).c_str())));
  std::FILE* file = std::fopen(PathFor(kind).c_str(), "rb");
  if (file) {
    // Shrinks the buffer to what was really read.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
  }
  return bytes;
}

void BM_PlainWrite(benchmark::State& state) {
  const auto kind = static_cast<short>(state.range(0));
  const std::vector<char> bytes = SavedBytes(kind);
  constexpr std::size_t kPiece = 64 * 1024;
  for (auto _ : state) {
    std::FILE* file = std::fopen(PathFor(kind).c_str(), "wb");
    // The last piece may be shorter: 150,000 bytes go out as 65,536, 65,536 and 18,928.
    for (std::size_t at = 0; at < bytes.size(); at += kPiece)
      std::fwrite(bytes.data() + at, 1, std::min(kPiece, bytes.size() - at), file);
    // The order matters: fflush hands the stdio buffer to the system, and fsync then waits for the
    // disk. The other way round, bytes still in the buffer would be missed.
    std::fflush(file);
    ::fsync(::fileno(file));
    std::fclose(file);
  }
  Rate(state, bytes.size());
  std::remove(PathFor(kind).c_str());
}

void BM_PlainRead(benchmark::State& state) {
  const auto kind = static_cast<short>(state.range(0));
  // Allocated once before the loop, so the timing covers opening, reading and closing only.
  std::vector<char> bytes = SavedBytes(kind);
  for (auto _ : state) {
    std::FILE* file = std::fopen(PathFor(kind).c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
  }
  Rate(state, bytes.size());
  std::remove(PathFor(kind).c_str());
}

void BM_SaveModel(benchmark::State& state) { SaveDocument(state, false); }
void BM_LoadModel(benchmark::State& state) { LoadDocument(state, false); }
void BM_SaveLines(benchmark::State& state) { SaveDocument(state, true); }
void BM_LoadLines(benchmark::State& state) { LoadDocument(state, true); }

BENCHMARK(BM_PlainWrite)->Arg(kModelStreamBinary)->Arg(kModelStreamText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Arg(kModelStreamBinary)->Arg(kModelStreamText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveModel)->Arg(kModelStreamBinary)->Arg(kModelStreamText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadModel)->Arg(kModelStreamBinary)->Arg(kModelStreamText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLines)->Arg(kModelStreamBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLines)->Arg(kModelStreamBinary)->Unit(benchmark::kMillisecond);

}  // namespace
