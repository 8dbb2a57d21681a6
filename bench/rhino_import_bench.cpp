// The 3DM import of a designer's models (written here by the library,
// 2, 8 and 20 MB: eight layers of their own colours, solids of every
// primitive kind, curves, meshes and points, bench/make3dm_bench.js), with
// and without joining faces into solids, against the library's own read of
// the same file in Node.js, in the same run. Without Node.js or the library
// (scripts/install-deps.sh) it skips.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "base/ChildProcess.h"
#include "base/FileSpec.h"
#include "base/MessageBoxDlg.h"
#include "bench_document.h"
#include "files/ExchangeReaders.h"
#include "files/RhinoImport.h"
#include "files/RhinoModel.h"
#include "test_paths.h"

namespace {

const std::string kLibrary = ZOL_STAGE_DIR "/bin/read3dm/node_modules";
const std::string kBench = ZOL_DATA_SOURCE_DIR "/../bench/";

bool Run(const std::string& script, const std::vector<std::string>& arguments) {
  std::vector<std::string> all{"-c", "exec node \"$@\"", "node", kBench + script};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const ChildResult run = RunChildProcess("/bin/sh", all, std::chrono::minutes(5));
  return run.outcome == ChildOutcome::Exited && run.exitCode == 0;
}

// The model of about that many megabytes; empty when it cannot be written.
const std::string& ModelFile(int megabytes) {
  static std::map<int, std::string> files;
  auto [at, made] = files.try_emplace(megabytes);
  if (made) {
    const std::string path = std::string(P_tmpdir) + "/rhino_import_bench_" + std::to_string(megabytes) + ".3dm";
    if (std::filesystem::exists(kLibrary + "/rhino3dm") &&
        Run("make3dm_bench.js", {kLibrary, path, std::to_string(megabytes)}))
      at->second = path;
  }
  return at->second;
}

bool Ready(benchmark::State& state, const std::string& file) {
  if (file.empty()) {
    state.SkipWithError("Node.js or the 3DM library is not installed");
    return false;
  }
  state.SetLabel(std::to_string(std::filesystem::file_size(file) >> 10) + " KB");
  return true;
}

void BM_RhinoReadLibraryAlone(benchmark::State& state) {
  const std::string& file = ModelFile(static_cast<int>(state.range(0)));
  if (!Ready(state, file)) return;
  for (auto _ : state)
    if (!Run("read3dm_alone_bench.js", {kLibrary, file})) return state.SkipWithError("the library's read failed");
}
BENCHMARK(BM_RhinoReadLibraryAlone)->Arg(2)->Arg(8)->Arg(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// Arguments: megabytes, and 1 to join each brep's faces into a solid.
void BM_RhinoImport(benchmark::State& state) {
  const std::string& file = ModelFile(static_cast<int>(state.range(0)));
  if (!Ready(state, file)) return;
  SetSilentMessages(true);
  static bench::BenchDocument document([] {});
  document.Publish();
  SetRhinoReaderScript(ZOL_STAGE_DIR "/bin/read3dm/read3dm.js");
  const FileSpec spec(file.c_str());
  const ImportRhinoOptions options{0, state.range(1) != 0};
  // Where the time goes: the reader process's part and the placing's.
  double readSeconds = 0, placeSeconds = 0;
  for (auto _ : state) {
    EntData* last = gEntList->LastEntity();
    std::string reason;
    const auto start = std::chrono::steady_clock::now();
    if (!ReadRhinoFile(spec, reason)) return state.SkipWithError(reason.c_str());
    const auto read = std::chrono::steady_clock::now();
    PlaceRhinoModel(spec, options);
    readSeconds += std::chrono::duration<double>(read - start).count();
    placeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - read).count();
    state.PauseTiming();
    bench::RemoveEntitiesAfter(last);
    state.ResumeTiming();
  }
  state.counters["read_ms"] = benchmark::Counter(1e3 * readSeconds, benchmark::Counter::kAvgIterations);
  state.counters["place_ms"] = benchmark::Counter(1e3 * placeSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RhinoImport)
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({20, 0})
    ->Args({20, 1})
    ->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
